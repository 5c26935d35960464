#pragma once
// Turns a processor exception that nothing handles (invalid memory access, arithmetic fault,
// illegal instruction, stack overflow) into the program's error 10000, source "ExceptionHandler",
// whose text names the exception. After such a fault the program must not go on: the error is
// reported and the program ends.
#include <cstdint>
#include <string>

#include "util/KvError.h"

namespace modMExceptionHandler {
extern bool FilterInstalled;

// Installs the process-wide filter once; a second call does nothing.
void InstallExceptionFilter();
// Removes it when installed; otherwise does nothing.
void RemoveExceptionFilter();

// One exception record: its code and the nested record it was raised from (null for none).
struct ExceptionRecord {
    uint32_t code = 0;
    const ExceptionRecord* nested = nullptr;
};

// The name of an exception code ("Access Violation", ..., "Unknown (&H00000001)").
std::string ExceptionCodeText(uint32_t code);
// The error the filter raises for a record: the innermost record of the chain names it.
KvError TopLevelExceptionFilter(const ExceptionRecord& record);

// Where a fault is reported: the windows layer shows the error and ends the program. Called
// from the fault handler itself, so it must not return into the faulting code; when no
// reporter is set (or it returns) the text goes to standard error and the process ends.
using FatalReporter = void (*)(const KvError& error);
void SetFatalReporter(FatalReporter reporter);

// Counts the calls to the platform's install/remove (for tests).
int PlatformCalls();
}  // namespace modMExceptionHandler
