#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>

#include "util/KvError.h"
#include "tests/support/TempFolder.h"
#include "util/modSafeFunctions.h"

using namespace modSafeFunctions;

namespace {

TEST(AppDirectoryTest, FolderOfTheRunningProgramWithOneSeparator) {
    SetAppDirectory("");
    char exe[PATH_MAX + 1] = {};
    ASSERT_GT(readlink("/proc/self/exe", exe, PATH_MAX), 0);
    std::string expected = std::filesystem::path(exe).parent_path().string() + "/";
    EXPECT_EQ(AppDirectory(), expected);
}

TEST(AppDirectoryTest, OverrideGetsExactlyOneSeparator) {
    SetAppDirectory("/tmp/Tools/Susp");
    EXPECT_EQ(AppDirectory(), "/tmp/Tools/Susp/");
    SetAppDirectory("/tmp/Tools/Susp/");
    EXPECT_EQ(AppDirectory(), "/tmp/Tools/Susp/");
    SetAppDirectory("/");
    EXPECT_EQ(AppDirectory(), "/");
    SetAppDirectory("");
    EXPECT_NE(AppDirectory(), "/tmp/Tools/Susp/");
}

TEST(SafeWriteFileTest, ReplacesTheFileAndLeavesNoTemporaryBehind) {
    TempFolder t;
    std::string p = t.Write("a.txt", "old contents that are longer");
    SafeWriteFile(p, "new\r\n");
    EXPECT_EQ(t.Read("a.txt"), "new\r\n");
    SafeWriteFile(t.Path("b.txt"), "");
    EXPECT_EQ(t.Read("b.txt"), "");
    EXPECT_EQ(t.Entries(), 2);
}

TEST(SafeWriteFileTest, FailureRaisesAClearErrorAndKeepsWhatWasThere) {
    TempFolder t;
    std::filesystem::create_directory(t.Path("sub"));
    t.Write("sub/keep.txt", "keep");
    int code = 0;
    std::string text;
    // The target is a folder: the rename fails and the folder is left as it was.
    EXPECT_FALSE(TrySafeWriteFile(t.Path("sub"), "x", &code, &text));
    EXPECT_NE(code, 0);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(t.Read("sub/keep.txt"), "keep");
    EXPECT_EQ(t.Entries(), 1);

    try {
        SafeWriteFile(t.Path("missing/file.txt"), "x");
        FAIL() << "no error";
    } catch (const KvError& e) {
        EXPECT_NE(std::string(e.what()).find(t.Path("missing/file.txt")), std::string::npos) << e.what();
    }
}

TEST(SplitLinesTest, EveryLineEndCountsAndNoEmptyLineAfterTheLast) {
    using V = std::vector<std::string>;
    EXPECT_EQ(SplitLines(""), V{});
    EXPECT_EQ(SplitLines("a\r\nb\r\n"), (V{"a", "b"}));
    EXPECT_EQ(SplitLines("a\nb"), (V{"a", "b"}));
    EXPECT_EQ(SplitLines("a\rb\r\n\r\nc"), (V{"a", "b", "", "c"}));
    EXPECT_EQ(SplitLines("\r\n"), (V{""}));
}

}  // namespace
