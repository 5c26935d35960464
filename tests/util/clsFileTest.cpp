/*
 * Runs clsFile against the real file system: an instance gets its path through Init or
 * SetPathFileName, and the other members act on whatever path was set last. Errors are checked by
 * number through RaisedError, which runs a callable and can also hand back the error's source.
 * Several tests reuse one instance by calling Init again, and their later steps rely on files that
 * earlier steps created, moved or deleted, so the order of statements within a test matters.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "util/KvError.h"
#include "tests/support/RaisedError.h"
#include "tests/support/TempFolder.h"
#include "util/clsFile.h"

namespace {

TEST(clsFileTest, FreshInstanceRefusesEveryMemberButThePath) {
    clsFile f;
    EXPECT_EQ(f.PathFileName(), "");
    // PathFileName is left out because it answers before Init. The targets passed here do not
    // matter: the expected number shows that the missing path is reported before any argument is
    // looked at.
    const std::function<void()> members[] = {
        [&] { f.Attributes(); },         [&] { f.SetContents("x"); }, [&] { f.Contents(); },
        [&] { f.FileName(); },           [&] { f.FileExt(); },        [&] { f.FilePath(); },
        [&] { f.ReadOnly(); },           [&] { f.ShortFileName(); },  [&] { f.Size(); },
        [&] { f.Copy("/tmp/x"); },       [&] { f.Delete(); },         [&] { f.Exists(); },
        [&] { f.IdenticalWith("/tmp"); }, [&] { f.Move("/tmp/x"); },
    };
    for (const auto& m : members) EXPECT_EQ(RaisedError(m), kCFileNotInitialized);
    // Pins the number itself, so renumbering the constant fails here even though the loop above
    // would still pass.
    EXPECT_EQ(kCFileNotInitialized, -2147204083);
}

TEST(clsFileTest, EmptyPathIsRefusedAndTheOldOneKept) {
    clsFile f;
    f.Init("/tmp/a.txt");
    std::string source;
    EXPECT_EQ(RaisedError([&] { f.Init(""); }, &source), kCFileInvalidName);
    EXPECT_EQ(source, "Kinevra.CFile");
    EXPECT_EQ(RaisedError([&] { f.SetPathFileName(""); }), kCFileInvalidName);
    EXPECT_EQ(f.PathFileName(), "/tmp/a.txt");

    // The constructor's text replaces the first part of the error source, giving
    // "OstrelImport.CFile" where the default is "Kinevra.CFile".
    clsFile plugin("OstrelImport");
    EXPECT_EQ(RaisedError([&] { plugin.Exists(); }, &source), kCFileNotInitialized);
    EXPECT_EQ(source, "OstrelImport.CFile");
}

TEST(clsFileTest, ExistsForFilesFoldersAndMatchingPatterns) {
    TempFolder t;
    t.Write("model.kvm", "x");
    const struct {
        std::string path;
        bool exists;
    } cases[] = {
        {t.Path("model.kvm"), true},  {t.Dir(), true},          {t.Path("*.kvm"), true},
        {t.Path("m?del.kvm"), true},  {t.Path("*.kvx"), false}, {t.Path("other.kvm"), false},
    };
    for (const auto& c : cases) {
        clsFile f;
        f.Init(c.path);
        EXPECT_EQ(f.Exists(), c.exists) << c.path;
    }
}

TEST(clsFileTest, AttributesAndReadOnlyFollowTheFile) {
    TempFolder t;
    clsFile f;
    f.Init(t.Write("a.txt", "abc"));
    EXPECT_EQ(f.Attributes() & kAttrReadOnly, 0);
    EXPECT_FALSE(f.ReadOnly());
    // Mode 0444 takes away every write bit. The instance gets no new Init, so ReadOnly has to look
    // at the file on each call instead of remembering the earlier answer.
    chmod(t.Path("a.txt").c_str(), 0444);
    EXPECT_TRUE(f.ReadOnly());
    EXPECT_EQ(f.Attributes() & kAttrDirectory, 0);
    EXPECT_EQ(f.Size(), 3);

    f.Init(t.Dir());
    EXPECT_NE(f.Attributes() & kAttrDirectory, 0);
    // Init accepts a path with nothing behind it; the missing file shows only when a member needs
    // it.
    f.Init(t.Path("missing.txt"));
    EXPECT_EQ(RaisedError([&] { f.Attributes(); }), kCFileNotFound);
    EXPECT_EQ(RaisedError([&] { f.ReadOnly(); }), kCFileNotFound);
    EXPECT_EQ(RaisedError([&] { f.Size(); }), kCFileNotFound);
    EXPECT_EQ(RaisedError([&] { f.ShortFileName(); }), kCFileNotFound);
}

TEST(clsFileTest, NameParts) {
    // The extension is what follows the last dot of the whole path, not of the name, so
    // "C:\my.dir\file" gives "dir\file". The folder comes without its closing separator and is
    // empty when the path has none.
    const struct {
        const char* path;
        const char* name;
        const char* ext;
        const char* folder;
    } cases[] = {
        {"C:\\dir\\file.txt", "file.txt", "txt", "C:\\dir"},
        {"C:\\dir\\file", "file", "", "C:\\dir"},
        {"C:\\my.dir\\file", "file", "dir\\file", "C:\\my.dir"},
        {"/home/eng/Front.kvm", "Front.kvm", "kvm", "/home/eng"},
        {"Front.kvm", "Front.kvm", "kvm", ""},
    };
    for (const auto& c : cases) {
        clsFile f;
        f.Init(c.path);
        EXPECT_EQ(f.FileName(), c.name) << c.path;
        EXPECT_EQ(f.FileExt(), c.ext) << c.path;
        EXPECT_EQ(f.FilePath(), c.folder) << c.path;
    }
}

TEST(clsFileTest, WholeTextWrittenWithCrLfAndReadBackJoined) {
    TempFolder t;
    clsFile f;
    f.Init(t.Path("w.txt"));
    // One CR LF is added on writing, so three characters become five bytes, and reading drops it
    // again.
    f.SetContents("abc");
    EXPECT_EQ(t.Read("w.txt"), "abc\r\n");
    EXPECT_EQ(f.Contents(), "abc");

    // Contents joins the lines with CR LF and puts none after the last, so the three bytes of
    // "a\nb" come back as four characters, while an empty line in the middle survives.
    const struct {
        const char* bytes;
        const char* text;
    } cases[] = {{"a\r\nb\r\n", "a\r\nb"}, {"a\nb", "a\r\nb"}, {"", ""}, {"a\r\n\r\nb", "a\r\n\r\nb"}};
    for (const auto& c : cases) {
        f.Init(t.Write("r.txt", c.bytes));
        EXPECT_EQ(f.Contents(), c.text);
    }
    f.Init(t.Path("none.txt"));
    EXPECT_EQ(RaisedError([&] { f.Contents(); }), kCFileNotFound);
    // A folder passes the existence check and fails only when read, hence the general failure
    // number.
    f.Init(t.Dir());
    EXPECT_EQ(RaisedError([&] { f.Contents(); }), kCFileFailure);
}

TEST(clsFileTest, CopyReplacesMoveKeepsTheOldPathDeleteRemoves) {
    TempFolder t;
    clsFile f;
    f.Init(t.Write("a.txt", "A"));
    // Longer than the new contents on purpose: a copy that did not cut the old file off would
    // leave "Ald B".
    t.Write("b.txt", "old B");
    f.Copy(t.Path("b.txt"));
    EXPECT_EQ(t.Read("b.txt"), "A");

    f.Move(t.Path("c.txt"));
    EXPECT_EQ(f.PathFileName(), t.Path("a.txt"));
    EXPECT_FALSE(f.Exists());
    EXPECT_EQ(t.Read("c.txt"), "A");

    // A move does not replace an existing file.
    f.Init(t.Path("c.txt"));
    EXPECT_EQ(RaisedError([&] { f.Move(t.Path("b.txt")); }), kCFileMoveFailed);
    EXPECT_EQ(t.Read("c.txt"), "A");

    f.Delete();
    EXPECT_FALSE(f.Exists());
    EXPECT_EQ(RaisedError([&] { f.Delete(); }), kCFileNotFound);
    f.Init(t.Dir());
    EXPECT_EQ(RaisedError([&] { f.Delete(); }), kCFileDeleteFailed);

    // Checks come in order: empty argument before existence.
    f.Init(t.Path("missing.txt"));
    EXPECT_EQ(RaisedError([&] { f.Copy(""); }), kCFileInvalidName);
    EXPECT_EQ(RaisedError([&] { f.Copy(t.Path("x.txt")); }), kCFileNotFound);
    EXPECT_EQ(RaisedError([&] { f.Move(""); }), kCFileInvalidName);
    EXPECT_EQ(t.Entries(), 1);  // b.txt only: no temporary files left
}

TEST(clsFileTest, IdenticalWithComparesBytesInBlocks) {
    TempFolder t;
    // The last 7232 bytes start at offset 32768, where the letter cycle stands at "i" (32768 % 26
    // = 8), so the remainder does not repeat the start of the first block.
    std::string bytes(40000, 'x');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
    std::string tailDiffers = bytes, headDiffers = bytes;
    tailDiffers[39999] = '#';  // in the 7232-byte remainder
    headDiffers[10] = '#';
    clsFile f;
    f.Init(t.Write("a.bin", bytes));
    t.Write("same.bin", bytes);
    t.Write("tail.bin", tailDiffers);
    t.Write("head.bin", headDiffers);
    t.Write("short.bin", bytes.substr(1));

    EXPECT_TRUE(f.IdenticalWith(t.Path("a.bin")));
    EXPECT_TRUE(f.IdenticalWith(t.Path("same.bin")));
    EXPECT_FALSE(f.IdenticalWith(t.Path("tail.bin")));
    EXPECT_FALSE(f.IdenticalWith(t.Path("head.bin")));
    EXPECT_FALSE(f.IdenticalWith(t.Path("short.bin")));
    EXPECT_EQ(RaisedError([&] { f.IdenticalWith(""); }), kCFileInvalidName);
    EXPECT_EQ(RaisedError([&] { f.IdenticalWith(t.Path("none.bin")); }), kCFileNotFound);
    // Both sides now name the same missing file; equal paths do not short-cut to true.
    f.Init(t.Path("none.bin"));
    EXPECT_EQ(RaisedError([&] { f.IdenticalWith(t.Path("none.bin")); }), kCFileNotFound);
}

}  // namespace
