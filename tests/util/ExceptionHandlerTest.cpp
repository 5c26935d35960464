/*
 * Follows a platform exception code to the error the program reports: its text, the nested record
 * it is taken from, and the exit when a real fault is raised. Whether the filter is installed is
 * state shared by the whole process, so the install test counts platform calls as a difference and
 * leaves the filter removed.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "util/modMExceptionHandler.h"

using namespace modMExceptionHandler;

TEST(ExceptionHandlerTest, CodesAreNamed) {
    struct Case {
        uint32_t code;
        const char* text;
    } cases[] = {
        {0xC0000005, "Access Violation"},     {0xC0000094, "Integer Divide By Zero"},
        {0xC000008E, "Divide By Zero"},       {0xC00000FD, "Stack Overflow"},
        {0x80000001, "Guard Page Violation"}, {0xC000013A, "Control-C Exit"},
        {1, "Unknown (&H00000001)"},          {0xDEADBEEF, "Unknown (&HDEADBEEF)"},
    };
    for (const Case& c : cases) EXPECT_EQ(ExceptionCodeText(c.code), c.text) << std::hex << c.code;
}

TEST(ExceptionHandlerTest, InnermostRecordNamesTheError) {
    // The outer record links to this one, and the chain is followed to its end, so 0xC0000005
    // gives the text.
    ExceptionRecord inner{0xC0000005, nullptr};
    ExceptionRecord outer{0xC0000094, &inner};
    KvError e = TopLevelExceptionFilter(outer);
    EXPECT_EQ(e.Number(), 10000);
    EXPECT_EQ(e.Source(), "ExceptionHandler");
    EXPECT_STREQ(e.what(), "Access Violation");
}

TEST(ExceptionHandlerTest, InstallAndRemoveAreIdempotent) {
    int before = PlatformCalls();
    InstallExceptionFilter();
    InstallExceptionFilter();
    // The repeated install makes no platform call of its own.
    EXPECT_EQ(PlatformCalls(), before + 1);
    RemoveExceptionFilter();
    RemoveExceptionFilter();
    EXPECT_EQ(PlatformCalls(), before + 2);
    InstallExceptionFilter();
    EXPECT_TRUE(FilterInstalled);
    RemoveExceptionFilter();
    EXPECT_FALSE(FilterInstalled);
}

TEST(ExceptionHandlerDeathTest, FaultIsReportedAndEndsTheProgram) {
    // This style runs the statement in a newly started copy of the test program, so the fault
    // cannot end this one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // ExitedWithCode needs an ordinary exit with 3; death by the signal itself would fail.
    EXPECT_EXIT(
        {
            InstallExceptionFilter();
            std::raise(SIGSEGV);
        },
        ::testing::ExitedWithCode(3), "Access Violation");
}
