/*
 * Checks clsRegistry, the RegistryStore file beneath it and UserSettings, all working on one store
 * file that the fixture selects before each test. Values go in through SetValue, which chooses the
 * stored type itself, or through Raw, which loads a Hive, puts exact bytes in it and saves. They
 * come out through GetValue as a variant converted by type, or from a freshly loaded Hive when the
 * bytes on disk matter. UserSettings keeps its texts in the same store under the current user's
 * root, so damage to the file affects both interfaces.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>

#include "util/KvError.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolder.h"
#include "util/RegistryStore.h"
#include "util/UserSettings.h"
#include "util/clsRegistry.h"

namespace {

// Every test works on a store file of its own.
class RegistryTest : public ::testing::Test {
protected:
    // The fixture does not create "sub", so the first successful write has to make the folder as
    // well as the file.
    void SetUp() override { RegistryStore::SetFile(dir.Path("sub/Registry.dat")); }
    // The file name is static state of the store, so without this it would outlive the fixture and
    // its folder.
    void TearDown() override { RegistryStore::SetFile(""); }

    // Writes raw bytes of a given type, as another program could have stored them.
    void Raw(uint32_t root, const std::string& key, const std::string& name, int32_t type, const std::string& data) {
        // The whole store is loaded, changed and saved, so values from earlier calls stay. A
        // failing ASSERT leaves only this helper; the calling test goes on.
        RegistryStore::Hive hive;
        ASSERT_TRUE(hive.Load());
        RegistryStore::Hive::Put(hive.Create(root, key), {name, type, data});
        ASSERT_TRUE(hive.Save());
    }

    TempFolder dir{false};
    // Starts at HKEY_CLASSES_ROOT, which the Hive calls below address by its number 0x80000000.
    clsRegistry reg;
};

template <class T>
T As(const RegistryValue& v) {
    // A wrong kind is recorded as a failure and answered with an empty T, so std::get does not
    // throw and the remaining checks still run.
    if (!std::holds_alternative<T>(v)) ADD_FAILURE() << "value of another kind (index " << v.index() << ")";
    return std::holds_alternative<T>(v) ? std::get<T>(v) : T{};
}

TEST_F(RegistryTest, RootKeyStartsAtClassesRootAndInitMovesEveryCall) {
    EXPECT_EQ(reg.RootKey(), HKEY_CLASSES_ROOT);
    // The same key and value name are later written under the other root; the last read gives
    // "classes" only if the two roots are kept apart.
    ASSERT_TRUE(reg.SetValue("Software\\Kv", "a", std::string("classes"), REG_SZ));
    reg.Init(HKEY_CURRENT_USER);
    EXPECT_EQ(reg.RootKey(), HKEY_CURRENT_USER);
    EXPECT_FALSE(reg.KeyExists("Software\\Kv"));
    ASSERT_TRUE(reg.SetValue("Software\\Kv", "a", std::string("user"), REG_SZ));
    EXPECT_EQ(As<std::string>(reg.GetValue("software\\KV", "A", 0)), "user");  // names without case
    reg.SetRootKey(HKEY_CLASSES_ROOT);
    EXPECT_EQ(As<std::string>(reg.GetValue("Software\\Kv", "a", 0)), "classes");
}

TEST_F(RegistryTest, EmptyKeyNameIsRefusedWhereAKeyIsNeeded) {
    const std::function<void()> members[] = {
        [&] { reg.CreateKey(""); },
        [&] { reg.DeleteKey(""); },
        [&] { reg.DeleteValue("", "x"); },
        [&] { reg.KeyExists(""); },
        [&] { reg.SetValue("", "x", std::string("v"), REG_SZ); },
        [&] { reg.ValueType("", "x"); },
    };
    // Caught by hand because the source and the message are checked along with the number.
    for (const auto& m : members) {
        try {
            m();
            ADD_FAILURE() << "no error raised";
        } catch (const KvError& e) {
            EXPECT_EQ(e.Number(), kRegInvalidKeyName);
            EXPECT_EQ(e.Source(), "Kinevra.CRegistry");
            EXPECT_STREQ(e.what(), "Invalid KeyName value");
        }
    }
    EXPECT_EQ(kRegInvalidKeyName, -2147203503);
    EXPECT_FALSE(std::filesystem::exists(dir.Path("sub/Registry.dat")));  // nothing written

    // The readers take an empty name as the root key itself.
    Raw(0x80000000u, "", "rootvalue", REG_SZ, std::string("r\0", 2));
    EXPECT_EQ(As<std::string>(reg.GetValue("", "rootvalue", 0)), "r");
}

TEST_F(RegistryTest, MissingKeyOrValueGivesTheDefaultOfWhateverKind) {
    // The default comes back in the kind it was given, even a double, which no stored type is read
    // as in these tests.
    EXPECT_EQ(As<double>(reg.GetValue("No\\Such", "x", 2.5)), 2.5);
    ASSERT_TRUE(reg.CreateKey("Has\\Key"));
    EXPECT_EQ(As<std::string>(reg.GetValue("Has\\Key", "missing", std::string("dflt"))), "dflt");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(reg.GetValue("Has\\Key", "missing", {})));
    // A missing value and a missing key both answer 0, which is also the number of REG_NONE.
    EXPECT_EQ(reg.ValueType("Has\\Key", "missing"), 0);
    EXPECT_EQ(reg.ValueType("No\\Such", "x"), 0);
}

TEST_F(RegistryTest, ValuesReadBackConvertedByTheirType) {
    struct Case {
        const char* name;
        int32_t type;
        std::string bytes;
    };
    // Lengths are given explicitly because a std::string built from a plain literal would stop at
    // the first NUL.
    const Case cases[] = {
        {"sz", REG_SZ, std::string("abc\0", 4)},
        {"multi", REG_MULTI_SZ, std::string("a\0b\0\0", 5)},
        {"big", REG_DWORD_BIG_ENDIAN, std::string("\0\0\1\2", 4)},
        {"dword", REG_DWORD, std::string("\x07\x01\0\0", 4)},
        {"bin", REG_BINARY, std::string("\x01\x02\xFF", 3)},
        {"link", REG_LINK, std::string("xy", 2)},
        {"empty", REG_SZ, std::string()},  // stored with no bytes at all
    };
    for (const Case& c : cases) Raw(0x80000000u, "T", c.name, c.type, c.bytes);

    EXPECT_EQ(As<std::string>(reg.GetValue("T", "sz", 0)), "abc");
    // Text types lose exactly one closing NUL: the five bytes of the list become four, so each
    // entry keeps its own terminator.
    EXPECT_EQ(As<std::string>(reg.GetValue("T", "multi", 0)), std::string("a\0b\0", 4));
    // Big-endian 00 00 01 02 is 1 * 256 + 2 = 258, while the little-endian 07 01 00 00 below is 7
    // + 256 = 263.
    EXPECT_EQ(As<int32_t>(reg.GetValue("T", "big", 0)), 258);
    EXPECT_EQ(As<int32_t>(reg.GetValue("T", "dword", 0)), 263);
    EXPECT_EQ(As<std::vector<uint8_t>>(reg.GetValue("T", "bin", 0)), (std::vector<uint8_t>{1, 2, 255}));
    // A type without a conversion of its own comes back as raw bytes, like REG_BINARY.
    EXPECT_EQ(As<std::vector<uint8_t>>(reg.GetValue("T", "link", 0)).size(), 2u);
    // An empty text value is the empty text, not a failure.
    EXPECT_EQ(As<std::string>(reg.GetValue("T", "empty", std::string("dflt"))), "");
    for (const Case& c : cases) EXPECT_EQ(reg.ValueType("T", c.name), c.type) << c.name;
}

TEST_F(RegistryTest, ExpandableTextsReadWithTheirReferencesExpanded) {
    setenv("KV_REG_TEST", "/opt/kv", 1);
    ASSERT_TRUE(reg.SetValue("T", "path", std::string("%KV_REG_TEST%/bin"), REG_SZ));
    EXPECT_EQ(reg.ValueType("T", "path"), REG_EXPAND_SZ);
    EXPECT_EQ(As<std::string>(reg.GetValue("T", "path", 0)), "/opt/kv/bin");
    // An unknown reference stays as written, percent signs included, and the scan goes on behind
    // it to expand the next one.
    EXPECT_EQ(ExpandEnvironment("%KV_NOT_SET_ANYWHERE%x%KV_REG_TEST%"), "%KV_NOT_SET_ANYWHERE%x/opt/kv");
    // The variable belongs to the whole process, so it is taken away again before other tests run.
    unsetenv("KV_REG_TEST");
}

TEST_F(RegistryTest, TextTypeFollowsThePercentSigns) {
    struct Case {
        const char* text;
        int32_t asked;
        int32_t stored;
    } cases[] = {
        {"%A%", REG_SZ, REG_EXPAND_SZ},   // something between two "%"
        {"100%", REG_EXPAND_SZ, REG_SZ},  // a single "%"
        {"%%", REG_EXPAND_SZ, REG_SZ},    // side by side
        {"plain", REG_EXPAND_SZ, REG_SZ},
    };
    // Each pass writes over the same value, so the stored type must change along with the text.
    for (const Case& c : cases) {
        ASSERT_TRUE(reg.SetValue("T", "v", std::string(c.text), c.asked));
        EXPECT_EQ(reg.ValueType("T", "v"), c.stored) << c.text;
    }
}

TEST_F(RegistryTest, WrittenBytesAreTheStoredLayout) {
    ASSERT_TRUE(reg.SetValue("T", "empty", std::string(), REG_SZ));
    // Asked for as big-endian but stored as a plain DWORD. With the big-endian type kept, the
    // bytes 07 00 00 00 would read back as 117440512 instead of 7.
    ASSERT_TRUE(reg.SetValue("T", "seven", int32_t{7}, REG_DWORD_BIG_ENDIAN));
    // The 16-bit value is widened with its sign; filling with zeros would store 65534.
    ASSERT_TRUE(reg.SetValue("T", "short", int16_t{-2}, REG_DWORD));
    ASSERT_TRUE(reg.SetValue("T", "bin", std::vector<uint8_t>{9, 8}, REG_BINARY));
    // Loading a separate Hive shows the bytes as they lie in the file, without GetValue's
    // conversion in between.
    RegistryStore::Hive hive;
    ASSERT_TRUE(hive.Load());
    RegistryStore::Key* key = hive.Find(0x80000000u, "T");
    ASSERT_NE(key, nullptr);
    auto bytes = [&](const char* n) { return RegistryStore::Hive::FindValue(*key, n)->Data; };
    EXPECT_EQ(bytes("empty"), std::string(1, '\0'));
    EXPECT_EQ(bytes("seven"), std::string("\x07\0\0\0", 4));  // type 4, no reversal
    EXPECT_EQ(RegistryStore::Hive::FindValue(*key, "seven")->Type, REG_DWORD);
    EXPECT_EQ(bytes("short"), std::string("\xFE\xFF\xFF\xFF", 4));
    EXPECT_EQ(bytes("bin"), std::string("\x09\x08", 2));
}

TEST_F(RegistryTest, UnknownTypeOrAMisfitValueWritesNothingButCreatesTheKey) {
    // The key is created before type and value are checked, so a false result still leaves an
    // empty key behind. Each call uses a key of its own so that the loop below proves this for
    // every case.
    EXPECT_FALSE(reg.SetValue("A\\B", "v", std::string("x"), REG_NONE));
    EXPECT_FALSE(reg.SetValue("A\\C", "v", std::string("x"), REG_LINK));
    EXPECT_FALSE(reg.SetValue("A\\D", "v", std::string("x"), REG_BINARY));
    EXPECT_FALSE(reg.SetValue("A\\E", "v", std::string("x"), REG_DWORD));
    for (const char* k : {"A\\B", "A\\C", "A\\D", "A\\E"}) {
        EXPECT_TRUE(reg.KeyExists(k)) << k;
        EXPECT_EQ(reg.ValueType(k, "v"), 0) << k;
    }
}

TEST_F(RegistryTest, KeysAreCreatedListedAndDeleted) {
    Table<std::string> names;
    // The list is emptied even when the key does not exist, so callers do not see entries of an
    // earlier call.
    names.Append("stale");
    EXPECT_EQ(reg.GetAllSubKeys("Missing", names), 0);
    EXPECT_EQ(names.Count(), 0);

    // Creating a deep key also creates the keys above it, here "Top" and "Top\zeta".
    ASSERT_TRUE(reg.CreateKey("Top\\zeta\\deep"));
    ASSERT_TRUE(reg.CreateKey("Top\\Alpha"));
    // Shares its beginning with "Alpha" but is a sibling, not a child. Only direct sub-keys are
    // counted, so "deep" is absent and the total is 3.
    ASSERT_TRUE(reg.CreateKey("Top\\AlphaBeta"));
    ASSERT_TRUE(reg.CreateKey("Top\\Alpha"));  // an existing key just opens
    ASSERT_EQ(reg.GetAllSubKeys("Top", names), 3);
    EXPECT_EQ(names[1], "Alpha");
    EXPECT_EQ(names[2], "AlphaBeta");
    EXPECT_EQ(names[3], "zeta");  // written case kept, ordered without case

    EXPECT_FALSE(reg.DeleteKey("Top\\zeta"));  // still has a sub-key
    // Keys have to be deleted from the deepest upwards, since one with sub-keys is refused.
    // Deleting a key that is already gone gives false, not an error.
    EXPECT_TRUE(reg.DeleteKey("Top\\zeta\\deep"));
    EXPECT_TRUE(reg.DeleteKey("top\\ZETA"));
    EXPECT_FALSE(reg.DeleteKey("Top\\zeta"));
    EXPECT_FALSE(reg.KeyExists("Top\\zeta"));
    EXPECT_EQ(reg.GetAllSubKeys("Top", names), 2);
}

TEST_F(RegistryTest, ValueNamesListTheDefaultValueAsEmptyText) {
    ASSERT_TRUE(reg.SetValue("K", "first", std::string("1"), REG_SZ));
    ASSERT_TRUE(reg.SetValue("K", "", std::string("default"), REG_SZ));
    ASSERT_TRUE(reg.SetValue("K", "second", int32_t{2}, REG_DWORD));
    Table<std::string> names;
    // Names come in the order they were written; sorting would put the empty name first.
    ASSERT_EQ(reg.GetAllValueNames("K", names), 3);
    EXPECT_EQ(names[1], "first");
    EXPECT_EQ(names[2], "");
    EXPECT_EQ(names[3], "second");
    EXPECT_EQ(As<std::string>(reg.GetValue("K", "", 0)), "default");

    EXPECT_TRUE(reg.DeleteValue("K", "FIRST"));
    EXPECT_FALSE(reg.DeleteValue("K", "first"));
    EXPECT_FALSE(reg.DeleteValue("NoKey", "first"));
    EXPECT_EQ(reg.GetAllValueNames("K", names), 2);
    EXPECT_EQ(reg.GetAllValueNames("NoKey", names), 0);
}

// A damaged store is said once, with its path and what is wrong, and never written over however
// often it is read or written; a pipe in its place is not read (it would wait for ever).
TEST_F(RegistryTest, DamagedStoreIsSaidOnceAndNeverWrittenOver) {
    std::filesystem::create_directories(dir.Path("sub"));
    ASSERT_TRUE(UserSettings::SaveSetting("Kinevra", "Settings", "MainLeft", "150"));
    const std::string good = dir.Read("sub/Registry.dat");
    const struct {
        const char* what;
        std::string bytes;  // "" for a named pipe
        const char* why;
    } cases[] = {
        {"not a store", "not a store\r\nK zz\r\n", "its first line is not \"KINEVRA REGISTRY 1\"."},
        {"a line cut short", good.substr(0, good.size() - 5), "line 6 is not a key or a value."},
        {"a line of another kind", good + "X 1 2\r\n", "line 7 is not a key or a value."},
        {"a named pipe", "", "it is not a file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.Path(std::string(c.what) + ".dat");
        if (c.bytes.empty()) {
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        } else {
            dir.Write(std::string(c.what) + ".dat", c.bytes);
        }
        // Each case has a file name of its own, and each such file is expected to bring one
        // message.
        RegistryStore::SetFile(path);
        ScriptedPrompt prompt;
        // Readers and writers of both classes take turns. All of them meet the same damaged file,
        // answer with false or the default, and share a single message.
        EXPECT_FALSE(reg.KeyExists("Any"));
        EXPECT_FALSE(reg.SetValue("Any", "v", std::string("x"), REG_SZ));
        EXPECT_FALSE(reg.CreateKey("Any"));
        EXPECT_EQ(UserSettings::GetSetting("Kinevra", "Settings", "MainLeft", "none"), "none");
        EXPECT_FALSE(UserSettings::SaveSetting("Kinevra", "Settings", "MainLeft", "10"));
        EXPECT_FALSE(UserSettings::CheckStore());
        ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
        EXPECT_EQ(prompt.Last(), "The stored settings cannot be read: " + path + "\r\n" + c.why +
                                     "\r\nKinevra leaves the file as it is and does not write it: window places and the "
                                     "translator's folders are not kept until the file is repaired or removed (removed, "
                                     "the settings start afresh).");
        if (!c.bytes.empty()) {
            EXPECT_EQ(dir.Read(std::string(c.what) + ".dat"), c.bytes);
        }
        // Removed, the settings start afresh.
        std::filesystem::remove(path);
        // Removing the file is enough: the next write succeeds without SetFile being called again,
        // and no second message appears.
        EXPECT_TRUE(UserSettings::SaveSetting("Kinevra", "Settings", "MainLeft", "10"));
        EXPECT_EQ(UserSettings::GetSetting("Kinevra", "Settings", "MainLeft", "none"), "10");
        EXPECT_EQ(prompt.messages.size(), 1u) << prompt.All();
    }
}

TEST_F(RegistryTest, StoreKeepsNamesAndBytesAcrossReloads) {
    // The length of 25 includes the NUL. The line break, quotes and NUL would upset a file read
    // line by line unless they are encoded, as would the space and "=" in the names.
    const std::string odd("line\r\nbreak \"quoted\" \0nul", 25);
    ASSERT_TRUE(reg.SetValue("Sp ace\\Ke=y", "na me", std::vector<uint8_t>(odd.begin(), odd.end()), REG_BINARY));
    RegistryStore::Hive hive;
    ASSERT_TRUE(hive.Load());
    // Looked up in upper case, yet the stored path keeps the case it was created with.
    RegistryStore::Key* key = hive.Find(0x80000000u, "SP ACE\\KE=Y");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->Path, "Sp ace\\Ke=y");
    EXPECT_EQ(RegistryStore::Hive::FindValue(*key, "na me")->Data, odd);
}

TEST_F(RegistryTest, UserSettingsReadBackAsWritten) {
    EXPECT_EQ(UserSettings::GetSetting("Kinevra", "Settings", "MainLeft", "none"), "none");
    ASSERT_TRUE(UserSettings::SaveSetting("Kinevra", "Settings", "MainLeft", "1500"));
    ASSERT_TRUE(UserSettings::SaveSetting("Kinevra", "Settings", "Path", "%HOME%/x"));
    EXPECT_EQ(UserSettings::GetSetting("Kinevra", "Settings", "MainLeft"), "1500");
    EXPECT_EQ(UserSettings::GetSetting("Kinevra", "Settings", "Path"), "%HOME%/x");  // not expanded
    // UserSettings writes below "Software", application and section under the current user, so the
    // fixture's reg, still at the classes root, would not find the value.
    clsRegistry user;
    user.Init(HKEY_CURRENT_USER);
    EXPECT_EQ(user.ValueType("Software\\Kinevra\\Settings", "MainLeft"), REG_SZ);
}

// A window's place is stored in twips by every writer and read back in pixels; a stored text
// that is no screen position (damaged, beyond any screen) counts as missing: the default 100
// twips, with no overflow and no float-to-int conversion out of range.
TEST_F(RegistryTest, AWindowPlaceIsStoredInTwipsAndADamagedOneIsTheDefault) {
    // One pixel is 15 twips: 240 * 15 = 3600 and 230 * 15 = 3450.
    ASSERT_TRUE(UserSettings::StoreWindowPlace(240, 230));
    EXPECT_EQ(UserSettings::GetSetting("Kinevra", "Settings", "MainLeft"), "3600");
    EXPECT_EQ(UserSettings::GetSetting("Kinevra", "Settings", "MainTop"), "3450");
    EXPECT_EQ(UserSettings::StoredWindowPlace().Left, 240);
    EXPECT_EQ(UserSettings::StoredWindowPlace().Top, 230);

    // The default of 100 twips is 6.67 pixels, rounded to 7, so a 7 here means the text was
    // refused. " 22.5 " is 1.5 pixels and rounds to 2; blanks around a number are accepted,
    // letters after it are not. 15000000 twips, a million pixels, is still accepted, and one pixel
    // more (15000015) is not.
    const struct {
        const char* stored;
        int pixels;
    } cases[] = {
        {"1500", 100}, {"-1500", -100}, {" 22.5 ", 2}, {"15000000", 1000000}, {"1e309", 7}, {"1e30", 7}, {"-1e30", 7},
        {"15000015", 7}, {"abc", 7}, {"12abc", 7}, {"", 7}, {"nan", 7}, {"inf", 7},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(UserSettings::SaveSetting("Kinevra", "Settings", "MainLeft", c.stored));
        EXPECT_EQ(UserSettings::StoredWindowPlace().Left, c.pixels) << c.stored;
        // Left and top are judged separately, so a damaged left does not discard the stored top.
        EXPECT_EQ(UserSettings::StoredWindowPlace().Top, 230) << c.stored;
    }
    std::filesystem::remove(dir.Path("sub/Registry.dat"));  // both keys missing
    EXPECT_EQ(UserSettings::StoredWindowPlace().Left, 7);
    EXPECT_EQ(UserSettings::StoredWindowPlace().Top, 7);
}

}  // namespace
