#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "util/INI.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolder.h"

namespace {

class INITest : public ::testing::Test {
protected:
    TempFolder folder;
    std::string Settings(const std::string& bytes) { return folder.Write("Kinevra.ini", bytes); }
    std::string File() { return folder.Read("Kinevra.ini"); }
};

TEST_F(INITest, SettingsFileLivesInTheProgramDirectory) {
    EXPECT_EQ(SettingsFilePath(), folder.Path("Kinevra.ini"));
    INI ini;
    EXPECT_EQ(ini.ConfigName(), folder.Path("Kinevra.ini"));
    EXPECT_EQ(ini.Section(), "");
    EXPECT_EQ(ini.KeyName(), "");
    EXPECT_EQ(ini.KeyValue(), "");
}

// One object reads the file once for all its keys, and still sees every change made to the file
// meanwhile: by another writer, by its own KeySave, by replacing or removing the file, or by
// pointing the object at another file.
TEST_F(INITest, AnObjectSeesEveryChangeOfTheFileItRead) {
    Settings("[S]\r\nA=1\r\nB=2\r\n");
    INI ini;
    EXPECT_EQ(ini.KeyGet("S", "A", "d"), "1");
    SaveToIni("S", "A", "changed");
    EXPECT_EQ(ini.KeyGet("NA", "A", "d"), "changed");
    ini.KeySave("3", "NA", "B");
    EXPECT_EQ(ini.KeyGet("NA", "B", "d"), "3");
    Settings("[S]\r\nA=in place, longer\r\n");
    EXPECT_EQ(ini.KeyGet("NA", "A", "d"), "in place, longer");
    EXPECT_EQ(ini.KeyGet("NA", "B", "d"), "d");
    EXPECT_EQ(ini.SectionGet("S"), std::vector<std::string>{"A=in place, longer"});
    std::filesystem::remove(folder.Path("Kinevra.ini"));
    EXPECT_EQ(ini.KeyGet("NA", "A", "d"), "d");
    EXPECT_FALSE(ini.Exists("NA", "S"));
    const std::string other = folder.Write("other.ini", "[S]\r\nA=other\r\n");
    EXPECT_TRUE(ini.Exists(other, "S"));
    EXPECT_EQ(ini.KeyGet("NA", "A", "d"), "other");
}

// Every new object reads what the file holds now, though the parse of a text is shared: values
// of one length written again and again, in place and through the writer, come back with the
// inode, size and (coarse) times they had.
TEST_F(INITest, ANewObjectReadsTheFileAsItIsNow) {
    for (int i = 0; i < 200; ++i) {
        const std::string value = std::to_string(1000 + i);
        if (i % 2 == 0) Settings("[S]\r\nA=" + value + "\r\n");
        else SaveToIni("S", "A", value);
        INI ini;
        ASSERT_EQ(ini.KeyGet("S", "A", "d"), value) << i;
        ASSERT_EQ(strFromIni("S", "A"), value) << i;
    }
    // Two objects on the same text read alike.
    INI a, b;
    EXPECT_EQ(a.KeyGet("S", "A", "d"), b.KeyGet("S", "A", "d"));
}

// A section of thousands of keys reads the same through one object as key by key.
TEST_F(INITest, ManyKeysReadAsTheyStand) {
    std::string text = "[Distance]\r\nCount=20000\r\n";
    for (int i = 0; i < 20000; ++i) text += "Unit" + std::to_string(i) + "=u" + std::to_string(i) + "\r\n";
    text += "[distance]\r\nUnit5=second section\r\n";
    Settings(text);
    INI ini;
    ini.SetSection("Distance");
    for (int i = 0; i < 20000; i += 997) EXPECT_EQ(ini.KeyGet("NA", "UNIT" + std::to_string(i), ""), "u" + std::to_string(i));
    EXPECT_EQ(ini.KeyGet("NA", "Unit5", ""), "u5");  // the first section of that name
    EXPECT_EQ(strFromIni("DISTANCE", "unit19999"), "u19999");
}

TEST_F(INITest, KeyGetReturnsTheValueOrTheDefault) {
    Settings(
        "[General]\r\nModelDirectory=/models/\r\nEmpty=\r\n  Padded  =  a b  \r\nQuoted=\"x y\"\r\n"
        "[Other]\r\nModelDirectory=other\r\n");
    const struct {
        const char* section;
        const char* key;
        const char* def;
        const char* expected;
    } cases[] = {
        {"General", "ModelDirectory", "d", "/models/"},
        {"general", "MODELDIRECTORY", "d", "/models/"},  // names compared without case
        {"Other", "ModelDirectory", "d", "other"},
        {"General", "Missing", "", ""},
        {"General", "Missing", "0", "0"},
        {"General", "Empty", "0", ""},  // present with nothing after "=": not the default
        {"Missing", "ModelDirectory", "dflt", "dflt"},
        {"General", "Padded", "", "a b"},
        {"General", "Quoted", "", "x y"},
    };
    for (const auto& c : cases) {
        INI ini;
        EXPECT_EQ(ini.KeyGet(c.section, c.key, c.def), c.expected) << c.section << "/" << c.key;
        EXPECT_EQ(ini.KeyValue(), c.expected);
    }
}

TEST_F(INITest, MissingFileGivesTheDefaultEverywhere) {
    INI ini;
    EXPECT_EQ(ini.KeyGet("General", "ExportDirectory", folder.Dir()), folder.Dir());
    EXPECT_FALSE(ini.Exists("NA", "General"));
    EXPECT_TRUE(ini.SectionGet("General").empty());
    EXPECT_EQ(strFromIni("Recent Files", "File1"), "");
}

// The "NA" convention: exactly "NA" keeps the field, anything else (even "") replaces it.
TEST_F(INITest, NAKeepsSectionKeyAndValue) {
    Settings("[Force]\r\nCount=2\r\nUNIT0=N\r\n[NA]\r\nCount=99\r\n[]\r\nCount=7\r\n");
    INI ini;
    ini.SetSection("Force");
    EXPECT_EQ(ini.KeyGet("NA", "Count", ""), "2");
    EXPECT_EQ(ini.Section(), "Force");
    EXPECT_EQ(ini.KeyGet("NA", "NA", ""), "2");  // key kept too
    EXPECT_EQ(ini.KeyName(), "Count");
    EXPECT_EQ(ini.KeyGet("NA", "Unit0", ""), "N");

    // A section literally named "NA" cannot be reached; in lower case it is an ordinary name.
    EXPECT_EQ(ini.KeyGet("NA", "Count", "none"), "2");
    INI lower;
    EXPECT_EQ(lower.KeyGet("na", "Count", ""), "99");
    EXPECT_EQ(lower.Section(), "na");

    // The empty text is no "keep": it selects the section named "".
    EXPECT_EQ(ini.KeyGet("", "Count", ""), "7");
    EXPECT_EQ(ini.Section(), "");
}

TEST_F(INITest, KeySaveWithNAWritesTheValueLastRead) {
    Settings("[Solution]\r\nSteps=12\r\n");
    INI ini;
    ini.KeyGet("Solution", "Steps", "");
    ini.KeySave("NA", "Copy", "Steps");
    EXPECT_EQ(ini.KeyValue(), "12");
    ini.KeySave("5", "NA", "NA");  // into Copy/Steps again
    INI check;
    EXPECT_EQ(check.KeyGet("Copy", "Steps", ""), "5");
    EXPECT_EQ(check.KeyGet("Solution", "Steps", ""), "12");
}

TEST_F(INITest, LongValuesAndDefaultsAreCutByTheBuffers) {
    const std::string v254(254, 'a'), v300(300, 'b');
    Settings("[S]\r\nExact=" + v254 + "\r\nLong=" + v300 + "\r\n");
    INI ini;
    EXPECT_EQ(ini.KeyGet("S", "Exact", ""), v254);
    EXPECT_EQ(ini.KeyGet("S", "Long", ""), v300.substr(0, 254));
    EXPECT_EQ(ini.KeyGet("S", "Missing", v300), v300.substr(0, 254));
    // The recent-file reader has a buffer one longer.
    EXPECT_EQ(strFromIni("S", "Long"), v300.substr(0, 255));

    std::string buf(4, '.');
    EXPECT_EQ(PrivateProfile::GetString("S", "Exact", "", buf, folder.Path("Kinevra.ini")), 3);
    EXPECT_EQ(buf, std::string("aaa\0", 4));
    std::string none;
    EXPECT_EQ(PrivateProfile::GetString("S", "Exact", "", none, folder.Path("Kinevra.ini")), 0);
}

TEST_F(INITest, WritesCreateFileSectionAndKey) {
    INI ini;
    ini.KeySave("/data/", "General", "ModelDirectory");
    EXPECT_EQ(File(), "[General]\r\nModelDirectory=/data/\r\n");
    ini.KeySave("/exp/", "NA", "ExportDirectory");
    ini.KeySave("a.kvm", "Recent Files", "File1");
    EXPECT_EQ(File(),
              "[General]\r\nModelDirectory=/data/\r\nExportDirectory=/exp/\r\n"
              "[Recent Files]\r\nFile1=a.kvm\r\n");
    EXPECT_EQ(folder.Entries(), 1);  // no temporary file left behind
}

TEST_F(INITest, WriteReplacesInPlaceAndKeepsEveryOtherLine) {
    Settings(
        "; catalogue\n[Components]\nCount=18\n\n[general]\nmodeldirectory = old\nPlotDirectory=p\n\n"
        "[PlotDefaults]\nX=1\n");
    INI ini;
    ini.KeySave("new", "General", "ModelDirectory");
    ini.KeySave("e", "General", "ExportDirectory");
    EXPECT_EQ(File(),
              "; catalogue\r\n[Components]\r\nCount=18\r\n\r\n[general]\r\nModelDirectory=new\r\n"
              "PlotDirectory=p\r\nExportDirectory=e\r\n\r\n[PlotDefaults]\r\nX=1\r\n");
    EXPECT_EQ(ini.KeyGet("General", "modelDIRECTORY", ""), "new");
}

TEST_F(INITest, WriteRefusesTextThatWouldBreakTheLayout) {
    Settings("[S]\r\nK=v\r\n");
    const std::string before = File();
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {{"S", "K", "two\r\nlines"}, {"S", "K", "lf\n"}, {"S]", "K", "v"},
                 {"S", "K=", "v"},           {"S", "", "v"},     {"S", "[T", "v"}, {"A\nB", "K", "v"}};
    for (const auto& c : cases) {
        int code = 0;
        EXPECT_FALSE(PrivateProfile::WriteString(c.section, c.key, c.value, folder.Path("Kinevra.ini"), &code));
        EXPECT_NE(code, 0);
        INI ini;
        ini.KeySave(c.value, c.section, c.key);  // ignored silently
    }
    EXPECT_EQ(File(), before);
    int code = 0;
    EXPECT_FALSE(PrivateProfile::WriteString("S", "K", "v", folder.Dir(), &code));  // not a file
    EXPECT_EQ(code, EISDIR);
}

TEST_F(INITest, ExistsLeavesTheSectionBufferInKeyValue) {
    Settings("[Force]\r\nCount=1\r\nUnit0=N\r\n[Empty]\r\n");
    INI ini;
    ini.KeyGet("Force", "Count", "");
    EXPECT_TRUE(ini.Exists("NA", "NA"));
    EXPECT_EQ(ini.KeyValue().size(), 255u);
    EXPECT_EQ(ini.KeyValue().substr(0, 17), std::string("Count=1\0Unit0=N\0\0", 17));
    EXPECT_FALSE(ini.Exists("NA", "Empty"));
    EXPECT_FALSE(ini.Exists("NA", "Missing"));
    EXPECT_FALSE(ini.Exists(folder.Path("other.ini"), "Force"));
    EXPECT_EQ(ini.ConfigName(), folder.Path("other.ini"));
}

TEST_F(INITest, SectionGetListsTheEntriesAndCutsAtItsBuffer) {
    std::string big = "[Big]\r\n";
    for (int i = 0; i < 200; ++i) big += "Key" + std::to_string(i) + "=value\r\n";
    Settings("[Force]\r\nCount=2\r\n;note\r\nUnit0 = N\r\n\r\n[NA]\r\nx=1\r\n" + big);
    INI ini;
    EXPECT_TRUE(ini.SectionGet("").empty());  // no current section yet
    EXPECT_EQ(ini.SectionGet("Force"), (std::vector<std::string>{"Count=2", "Unit0=N"}));
    EXPECT_EQ(ini.SectionGet(""), (std::vector<std::string>{"Count=2", "Unit0=N"}));
    EXPECT_EQ(ini.SectionGet("NA"), (std::vector<std::string>{"x=1"}));
    EXPECT_TRUE(ini.SectionGet("Missing").empty());

    // 200 entries of 11 or 12 characters do not fit 2048: the list stops at the cut.
    std::vector<std::string> cut = ini.SectionGet("Big");
    size_t chars = 0;
    for (const auto& e : cut) chars += e.size() + 1;
    EXPECT_LT(cut.size(), 200u);
    EXPECT_EQ(chars - 1, 2046u);  // buffer size - 2 characters copied, the last entry cut short
    EXPECT_EQ(cut.front(), "Key0=value");
    EXPECT_NE(cut.back(), "Key" + std::to_string(cut.size() - 1) + "=value");
}

TEST_F(INITest, SaveToIniReportsAFailedWrite) {
    ScriptedPrompt prompt;
    SaveToIni("Recent Files", "File1", "a.kvm");
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_EQ(strFromIni("Recent Files", "File1"), "a.kvm");

    modSafeFunctions::SetAppDirectory(folder.Path("gone"));  // a folder that does not exist
    SaveToIni("Recent Files", "File1", "b.kvm");
    ASSERT_EQ(prompt.messages.size(), 1u);
    const auto& m = prompt.messages[0];
    EXPECT_EQ(m.title, "Error");
    EXPECT_EQ(m.icon, MsgIcon::Critical);
    EXPECT_EQ(m.text,
              "There was a problem writing to the INI_File:\r" + folder.Path("gone/Kinevra.ini") +
                  "\rCould not put the value 'b.kvm'\rinto the parameter 'File1'\rin section [Recent Files]\r"
                  "Error # 2 occurred.\rNo such file or directory");
}

}  // namespace
