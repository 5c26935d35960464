/*
 * Catches four fatal signals, translates each into an exception code and reports that code's text
 * as a KvError before ending the process. InstallExceptionFilter registers onFault, which runs
 * codeOf, TopLevelExceptionFilter and the reporter in turn. The installed flag, the reporter and
 * the call counter are process-wide state without locking.
 */
#include "util/modMExceptionHandler.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace modMExceptionHandler {
bool FilterInstalled = false;

namespace {
FatalReporter g_reporter = nullptr;
int g_platformCalls = 0;
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
alignas(16) char g_altStack[64 * 1024];

// The signal alone does not tell arithmetic faults apart, so SIGFPE is split by si_code:
// FPE_INTDIV gives 0xC0000094, later shown as "Integer Divide By Zero". A stack overflow arrives
// as SIGSEGV and is therefore reported as "Access Violation".
uint32_t codeOf(int sig, const siginfo_t* info) {
    switch (sig) {
    case SIGSEGV: return 0xC0000005;
    case SIGBUS: return 0x80000002;
    case SIGILL: return 0xC000001D;
    case SIGFPE:
        switch (info ? info->si_code : 0) {
        case FPE_INTDIV: return 0xC0000094;
        case FPE_INTOVF: return 0xC0000095;
        case FPE_FLTDIV: return 0xC000008E;
        case FPE_FLTOVF: return 0xC0000091;
        case FPE_FLTUND: return 0xC0000093;
        case FPE_FLTRES: return 0xC000008F;
        case FPE_FLTINV: return 0xC0000090;
        default: return 0xC0000090;
        }
    default: return 0;
    }
}

void onFault(int sig, siginfo_t* info, void*) {
    // A second fault while reporting ends the process the ordinary way.
    std::signal(sig, SIG_DFL);
    ExceptionRecord rec{codeOf(sig, info), nullptr};
    KvError err = TopLevelExceptionFilter(rec);
    if (g_reporter) g_reporter(err);
    const char* prefix = "Kinevra: run-time error 10000 (ExceptionHandler): ";
    ssize_t ignored = write(STDERR_FILENO, prefix, strlen(prefix));
    ignored = write(STDERR_FILENO, err.what(), strlen(err.what()));
    ignored = write(STDERR_FILENO, "\n", 1);
    (void)ignored;
    // Returning would run the faulting instruction again. _exit also skips exit handlers and
    // static destructors, which could trip over the damaged state.
    _exit(3);
}
}  // namespace

std::string ExceptionCodeText(uint32_t code) {
    switch (code) {
    case 0x80000001: return "Guard Page Violation";
    case 0x80000002: return "Data Type Misalignment";
    case 0x80000003: return "Breakpoint";
    case 0x80000004: return "Single Step";
    case 0xC0000005: return "Access Violation";
    case 0xC0000006: return "In Page Error";
    case 0xC0000008: return "Invalid Handle";
    case 0xC000001D: return "Illegal Instruction";
    case 0xC0000025: return "Non Continueable Exception";
    case 0xC0000026: return "Invalid Disposition";
    case 0xC000008C: return "Array Bounds Exceeded";
    case 0xC000008D: return "Float Denormal Operand";
    case 0xC000008E: return "Divide By Zero";
    case 0xC000008F: return "Floating Point Inexact Result";
    case 0xC0000090: return "Invalid Operation";
    case 0xC0000091: return "Float Overflow";
    case 0xC0000092: return "Float Stack Check";
    case 0xC0000093: return "Float Underflow";
    case 0xC0000094: return "Integer Divide By Zero";
    case 0xC0000095: return "Integer Overflow";
    case 0xC0000096: return "Privileged Instruction";
    case 0xC00000FD: return "Stack Overflow";
    case 0xC000013A: return "Control-C Exit";
    default: {
        char buf[32];
        // The text takes 20 characters and its terminator, so it fits the buffer.
        std::snprintf(buf, sizeof buf, "Unknown (&H%08X)", static_cast<unsigned>(code));
        return buf;
    }
    }
}

KvError TopLevelExceptionFilter(const ExceptionRecord& record) {
    const ExceptionRecord* r = &record;
    while (r->nested) r = r->nested;
    return KvError(ExceptionCodeText(r->code), 10000, "ExceptionHandler");
}

void InstallExceptionFilter() {
    if (FilterInstalled) return;
    ++g_platformCalls;
    stack_t ss{};
    ss.ss_sp = g_altStack;
    ss.ss_size = sizeof g_altStack;
    sigaltstack(&ss, nullptr);  // lets a stack overflow be reported too
    struct sigaction sa{};
    sa.sa_sigaction = onFault;
    // SA_SIGINFO selects the three-argument handler that codeOf needs for si_code. SA_ONSTACK
    // moves the handler to the alternate stack, which sigaltstack registers for the calling thread
    // only.
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    for (int s : kSignals) sigaction(s, &sa, nullptr);
    FilterInstalled = true;
}

void RemoveExceptionFilter() {
    if (!FilterInstalled) return;
    ++g_platformCalls;
    // This sets the system's default action, not a handler that was in place before the install.
    // The alternate stack stays registered, which is harmless to its memory because that is
    // static.
    for (int s : kSignals) std::signal(s, SIG_DFL);
    FilterInstalled = false;
}

void SetFatalReporter(FatalReporter reporter) { g_reporter = reporter; }

int PlatformCalls() { return g_platformCalls; }
}  // namespace modMExceptionHandler
