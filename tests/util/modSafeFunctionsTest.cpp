#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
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

// A save through a symbolic link replaces the link's final target and keeps the link, for
// absolute, relative and chained links; a loop of links is refused and writes nothing.
TEST(SafeWriteFileTest, WritesThroughSymbolicLinks) {
    namespace fs = std::filesystem;
    TempFolder t;
    fs::create_directory(t.Path("models"));
    const std::string target = t.Write("models/front.kvm", "old");
    const struct {
        const char* what;
        std::string link;
        std::string pointsTo;
    } cases[] = {
        {"absolute", t.Path("abs.kvm"), target},
        {"relative", t.Path("rel.kvm"), "models/front.kvm"},
        {"a link to a link", t.Path("chain.kvm"), "abs.kvm"},
    };
    for (const auto& c : cases) fs::create_symlink(c.pointsTo, c.link);
    int written = 0;
    for (const auto& c : cases) {
        const std::string text = "new " + std::to_string(++written);
        ASSERT_TRUE(TrySafeWriteFile(c.link, text)) << c.what;
        EXPECT_TRUE(fs::is_symlink(c.link)) << c.what;
        EXPECT_EQ(fs::read_symlink(c.link).string(), c.pointsTo) << c.what;
        EXPECT_EQ(t.Read("models/front.kvm"), text) << c.what;
    }
    // Nothing but the links and the target's folder beside the links, nothing but the target in it.
    EXPECT_EQ(t.Entries(), 4);
    int inModels = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(t.Path("models"))) ++inModels;
    EXPECT_EQ(inModels, 1);

    fs::create_symlink("loop2", t.Path("loop1"));
    fs::create_symlink("loop1", t.Path("loop2"));
    int code = 0;
    EXPECT_FALSE(TrySafeWriteFile(t.Path("loop1"), "x", &code));
    EXPECT_EQ(code, ELOOP);
    EXPECT_TRUE(fs::is_symlink(t.Path("loop1")));
    EXPECT_EQ(t.Entries(), 6);
}

// The temporary files of a save that was killed are removed by the next save in that folder;
// a save's own naming only, and only files older than the program's start.
TEST(SafeWriteFileTest, RemovesStaleTemporaryFilesOfItsOwnNaming) {
    namespace fs = std::filesystem;
    TempFolder t;
    const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const struct {
        const char* name;
        bool old;
        bool removed;
    } cases[] = {
        {".front.kvm.kvsave-a1B2c3", true, true},      // killed while saving another file
        {".Kinevra.ini.kvsave-ZZZZZZ", true, true},
        {".front.kvm.kvsave-a1B2c4", false, false},    // newer than the start: a save under way
        {".front.kvm.kvsave-a1B2c", true, false},      // not six characters
        {".bashrc.backup", true, false},               // a user's file
        {"front.kvm.kvsave-a1B2c3", true, false},      // not hidden
        {".front.kvm.XyZ123", true, false},            // not the save's mark
    };
    for (const auto& c : cases) {
        t.Write(c.name, "half a model");
        if (c.old) fs::last_write_time(t.Path(c.name), hourAgo);
    }
    fs::create_directory(t.Path(".dir.kvsave-QQQQQQ"));
    fs::last_write_time(t.Path(".dir.kvsave-QQQQQQ"), hourAgo);

    SafeWriteFile(t.Path("rear.kvm"), "model");
    for (const auto& c : cases) EXPECT_EQ(fs::exists(t.Path(c.name)), !c.removed) << c.name;
    EXPECT_TRUE(fs::is_directory(t.Path(".dir.kvsave-QQQQQQ")));
    EXPECT_EQ(t.Read("rear.kvm"), "model");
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
