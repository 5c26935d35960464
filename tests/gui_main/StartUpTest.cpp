// The program started as a user starts it (the start procedure, its message boxes and its main
// window) in a program folder of its own with the shipped files, its per-user settings store in
// a folder of its own. Every message box it shows is read and answered with OK, as a user does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/ModelTables.h"
#include "app/clsModel.h"
#include "app/clsUnitConvertion.h"
#include "app/gui/FormFactory.h"
#include "app/gui/Module1Main.h"
#include "app/gui/WindowRegistry.h"
#include "app/gui/frmMain.h"
#include "app/modMCS.h"
#include "editors/components/gui/frmComponents3.h"
#include "tests/support/ExampleModelFile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/gui/WindowTestHelpers.h"
#include "tools/ExampleModels.h"
#include "ui_frmComponents3.h"
#include "util/RegistryStore.h"
#include "util/UserPrompt.h"
#include "util/UserSettings.h"
#include "util/gui/QtUserPrompt.h"
#include "util/gui/clsFileOpenSaveDialog.h"

namespace {

namespace fs = std::filesystem;

class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.ProvideResources({"Kinevra.ini", kDefaultTemplateName, kMaterialLibraryFileName});
        storeBefore_ = RegistryStore::FilePath();
        store = dir.Path("config/Kinevra/Registry.dat");
        fs::create_directories(fs::path(store).parent_path());
        RegistryStore::SetFile(store);
        prompt_ = InstallPrompt(nullptr);
        InstallPrompt(prompt_);
        ForceUnits.Clear();
        DistanceUnits.Clear();
        answering_.setInterval(20);
        QObject::connect(&answering_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                messages.push_back(FromQt(box->text()));
                box->accept();
            }
        });
        answering_.start();
    }
    void TearDown() override {
        clsFileOpenSaveDialog::testAnswer = nullptr;
        Quit();
        answering_.stop();
        InstallPrompt(prompt_);
        RegistryStore::SetFile(storeBefore_);
        modMCS::ClearModel();
        CurrentModel = clsModel();
        ModelChanged = false;
        AddRemoveEnabled = false;
    }

    // The program's start procedure, as its entry runs it.
    void Start() {
        messages.clear();
        Module1::Main();
        WindowTest::Settle();
        ASSERT_NE(MainWindow, nullptr);
    }
    // The user closes the main window.
    void Quit() {
        if (!MainWindow) return;
        MainWindow->close();
        WindowTest::Settle();
        delete MainWindow;
        MainWindow = nullptr;
        WindowRegistry::CloseAll();
        WindowTest::Settle();
    }
    // The settings file with the text from..to replaced.
    void EditSettings(const std::string& from, const std::string& to) {
        std::string ini = dir.Read("Kinevra.ini");
        const size_t at = ini.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        ini.replace(at, from.size(), to);
        dir.Write("Kinevra.ini", ini);
    }
    std::string All() const {
        std::string s;
        for (const std::string& m : messages) s += "[" + m + "]\n";
        return s;
    }
    std::string StoreBytes() const {
        std::ifstream in(store, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TempFolder dir;
    std::string store;
    std::vector<std::string> messages;

private:
    QTimer answering_;
    UserPrompt* prompt_ = nullptr;
    std::string storeBefore_;
};

// A store the program wrote, cut short or overwritten by something else: the start says once that
// the stored settings cannot be read and where they are; the program runs on, and closing it,
// which stores the window's place, leaves the file as it was.
TEST_F(StartUpTest, ASettingsStoreThatCannotBeReadIsSaidOnceAndLeftAsItIs) {
    // A store as the program writes it: the window's place and a translator folder.
    ASSERT_TRUE(UserSettings::StoreWindowPlace(120, 80));
    ASSERT_TRUE(UserSettings::SaveSetting(kAppTitle, "Settings", "VantiroDatabase", "/data/vantiro"));
    const std::string good = StoreBytes();
    ASSERT_GT(good.size(), 60u);

    const struct {
        const char* what;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"cut short inside a value", good.substr(0, good.size() - 7), "is not a key or a value"},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "its first line is not \"KINEVRA REGISTRY 1\""},
        {"emptied", "", "its first line is not \"KINEVRA REGISTRY 1\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case a store file of its own, as each program run meets its file afresh.
        store = dir.Path(std::string("config/") + c.what + "/Registry.dat");
        fs::create_directories(fs::path(store).parent_path());
        RegistryStore::SetFile(store);
        dir.Write(fs::relative(store, dir.Dir()).string(), c.bytes);
        Start();
        ASSERT_EQ(messages.size(), 1u) << All();
        EXPECT_EQ(messages[0].rfind("The stored settings cannot be read: " + store + "\r\n", 0), 0u) << messages[0];
        EXPECT_NE(messages[0].find(c.why), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find("leaves the file as it is"), std::string::npos) << messages[0];
        // The translator reads its folder: the default, without a second message.
        EXPECT_EQ(UserSettings::GetSetting(kAppTitle, "Settings", "VantiroDatabase", "none"), "none");
        Quit();
        EXPECT_EQ(messages.size(), 1u) << All();
        EXPECT_EQ(StoreBytes(), c.bytes) << "the store is never written over";
    }

    // The store as written: no word, and closing keeps the window's place.
    store = dir.Path("config/good/Registry.dat");
    fs::create_directories(fs::path(store).parent_path());
    RegistryStore::SetFile(store);
    dir.Write("config/good/Registry.dat", good);
    Start();
    EXPECT_TRUE(messages.empty()) << All();
    const QPoint placed = MainWindow->pos();
    Quit();
    EXPECT_TRUE(messages.empty()) << All();
    EXPECT_EQ(UserSettings::GetSetting(kAppTitle, "Settings", "MainLeft"), std::to_string(placed.x() * 15));
    EXPECT_EQ(UserSettings::GetSetting(kAppTitle, "Settings", "VantiroDatabase"), "/data/vantiro");
}

// A catalogue of Kinevra.ini that cannot be read is named at the start by file, section and key.
// The Components window then says once that its catalogue cannot be read; showing each component
// says nothing more, and Apply names the catalogue instead of failing without a word.
TEST_F(StartUpTest, ACatalogueThatCannotBeReadIsNamedAtTheStartAndOnceByTheComponentsWindow) {
    const std::string components = "[Components]\r\nCount=18\r\n";
    const struct {
        const char* what;
        std::string from, to;
        const char* named;
        bool componentsWindow;  // the components window has no type to offer
    } cases[] = {
        {"a count in words", components, "[Components]\r\nCount=eighteen\r\n",
         "Kinevra.ini, section [Components], key Count: \"eighteen\" is not a number of entries", true},
        {"the section cut away", components, "[Cut]\r\nCount=18\r\n",
         "Kinevra.ini, section [Components], key Count: missing or empty", true},
        {"a type code in words", "CompType5=5\r\n", "CompType5=five\r\n",
         "Kinevra.ini, section [Components], key CompType5: \"five\" is not a component type code; entry 5 (Tie Rod) is "
         "left out.",
         false},
        {"the graphic elements cut away", "[GraphicElements]\r\n", "[Cut]\r\n",
         "Kinevra.ini, section [GraphicElements], key Element1: missing or empty", false},
    };
    const std::string shipped = dir.Read("Kinevra.ini");
    const std::string example = dir.Path(ExampleModels::kFrontDoubleWishbone);
    fs::copy_file(ExampleModelPath(ExampleModels::kFrontDoubleWishbone), example);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write("Kinevra.ini", shipped);
        EditSettings(c.from, c.to);
        Start();
        ASSERT_EQ(messages.size(), 1u) << All();
        EXPECT_EQ(messages[0].rfind("The catalogues of Kinevra.ini cannot all be read:\r\n", 0), 0u) << messages[0];
        EXPECT_NE(messages[0].find(c.named), std::string::npos) << messages[0];

        // File > Open the example, then the side bar's Components button.
        clsFileOpenSaveDialog::testAnswer = [&](const clsFileOpenSaveDialog&, long) {
            return std::optional<std::vector<std::string>>(std::vector<std::string>{example});
        };
        MainWindow->mnuFileOpen_Click();
        WindowTest::Settle();
        ASSERT_EQ(CurrentModel.ModelFile(), example) << All();
        messages.clear();
        MainWindow->VelkBut_Click(3);
        WindowTest::Settle();
        auto* window = qobject_cast<frmComponents3*>(WindowRegistry::Find("frmComponents3"));
        ASSERT_NE(window, nullptr);
        if (std::string(c.what).find("graphic") != std::string::npos) {
            EXPECT_TRUE(messages.empty()) << All();
            Quit();
            continue;
        }
        ASSERT_EQ(messages.size(), 1u) << All();
        EXPECT_EQ(messages[0].rfind("The component catalogue of Kinevra.ini cannot all be read:\r\n", 0), 0u) << messages[0];
        EXPECT_NE(messages[0].find(c.named), std::string::npos) << messages[0];

        // Every component shown in turn: nothing more is said.
        QTreeWidget* list = window->ui()->lvwComponents;
        ASSERT_EQ(list->topLevelItemCount(), 7);
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QRect r = list->visualItemRect(list->topLevelItem(i));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        }
        EXPECT_EQ(messages.size(), 1u) << All();

        if (c.componentsWindow) {
            EXPECT_EQ(window->ui()->cboComponentType->count(), 0);
            // An edit applied: refused by the catalogue's name, nothing stored.
            const std::vector<ComponentRecord> before(Components.begin(), Components.end());
            QTest::keyClicks(window->ui()->txtParam_1, "5");
            QTest::mouseClick(window->ui()->cmdApply, Qt::LeftButton);
            ASSERT_EQ(messages.size(), 2u) << All();
            EXPECT_EQ(messages[1],
                      "Kinevra.ini lists no component type in its section [Components]: no component can be applied "
                      "until the catalogue is mended.");
            ASSERT_EQ(Components.Count(), static_cast<int>(before.size()));
            for (int i = 1; i <= Components.Count(); ++i) EXPECT_EQ(Components[i].P[0], before[i - 1].P[0]);
            window->Editor().DropEdits();
        } else {
            EXPECT_EQ(window->ui()->cboComponentType->findText("Tie Rod"), -1) << "the entry left out";
            EXPECT_NE(window->ui()->cboComponentType->findText("Bushing"), -1);
        }
        ModelChanged = false;
        Quit();
    }
}

}  // namespace
