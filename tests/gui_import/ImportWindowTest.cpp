// The import dialog, the plug-in module as the program loads it, and File > Convert Ostrel File.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPluginLoader>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "app/ModelTables.h"
#include "app/clsModel.h"
#include "app/gui/WindowRegistry.h"
#include "app/gui/frmMain.h"
#include "plugins/import/OstrelImportInterface.h"
#include "plugins/import/OstrelObjects.h"
#include "plugins/import/gui/frmImportOstrel.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolder.h"
#include "tests/support/gui/WindowTestHelpers.h"
#include "tools/ExampleModels.h"
#include "ui_frmImportOstrel.h"
#include "util/modSafeFunctions.h"

namespace {

// Both paths are built from directories fixed at compile time, so the tests do not depend on the
// folder they are started from.
const std::string kPluginFile = std::string(KINEVRA_BINARY_DIR) + "/plugins/libOstrelImport.so";
const std::string kOrl = std::string(KINEVRA_TEST_DATA_DIR) + "/ostrel/front.orl";

// A program folder with the settings file and the plug-in with its two files in plugins/.
class ImportWindowTest : public ::testing::Test {
protected:
    // Tests work on copies in a temporary folder, which lets one of them damage the settings file
    // without touching the shared resources. The plugins folder has to exist before the copying
    // starts, because copy_file does not create parent folders and throws when it fails.
    void SetUp() override {
        dir.ProvideResources({"Kinevra.ini", "Material.Mat", "Model_Template.kvx"});
        std::filesystem::create_directories(dir.Path("plugins"));
        for (const char* name : {"OstrelImport.ini", "Model_Template.wqz"})
            std::filesystem::copy_file(std::string(KINEVRA_RESOURCE_DIR) + "/plugins/" + name, dir.Path("plugins/") + name);
        std::filesystem::copy_file(kPluginFile, dir.Path("plugins/libOstrelImport.so"));
        // The dialog tests use the import code directly, without loading the module from its
        // folder, so the code has to be told where its settings file and template are.
        OstrelImport::SetLibraryFolder(dir.Path("plugins"));
    }
    // The folder setting outlives the fixture, so it is reset while the temporary folder it names
    // still exists.
    void TearDown() override { OstrelImport::SetLibraryFolder(""); }

    TempFolder dir;
    ScriptedPrompt prompt;
};

class DialogTest : public ImportWindowTest {
protected:
    // Fixture members are built before SetUp runs, so the dialog exists before the plug-in folder
    // has been filled or announced. That works as long as it reads the settings when a conversion
    // starts and not in its constructor. ui refers into dialog and must stay declared after it.
    frmImportOstrel dialog;
    Ui::frmImportOstrel& ui = *dialog.ui();
};

TEST_F(DialogTest, BothNamesAreRequired) {
    // The 40 and "kept" are markers: a conversion that got under way would overwrite them, so
    // finding them at the end shows that the refusal came first.
    ui.pbarStatus->setValue(40);
    ui.txtStatus->setPlainText("kept");
    for (const auto& names : {std::pair<const char*, const char*>{"", "x.kvm"}, {"x.orl", ""}}) {
        // Without clearing, the second pass would find both messages in All() and fail.
        prompt.Clear();
        ui.txtFileName->setText(names.first);
        ui.txtNewFileName->setText(names.second);
        dialog.cmdConverter_Click();
        EXPECT_EQ(prompt.All(), "Import File Name and Kinevra File Name Required.\n");
    }
    EXPECT_EQ(ui.pbarStatus->value(), 40);
    EXPECT_EQ(ui.txtStatus->toPlainText(), "kept");
}

TEST_F(DialogTest, AConversionShowsItsStepsAndProgressAndStaysOpen) {
    std::vector<int> progress;
    // The signal fires when the value changes, so the list records the steps in order and leaves
    // out the value the bar starts with.
    QObject::connect(ui.pbarStatus, &QProgressBar::valueChanged, [&](int v) { progress.push_back(v); });
    ui.txtFileName->setText(QString::fromStdString(kOrl));
    ui.txtNewFileName->setText(QString::fromStdString(dir.Path("front.kvm")));
    dialog.show();
    dialog.cmdConverter_Click();
    ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();  // the note on what is not converted
    EXPECT_NE(prompt.Last().find("Type-8 elements and Graphic elements are NOT Translated,"), std::string::npos);
    EXPECT_EQ(ui.txtStatus->toPlainText().toStdString(),
              "Reading Modal Data Sheet Section\nReading Parameters Section\nReading Units Section\n"
              "Reading Bodies Section\nReading Components Section\nReading Assemblies Section\n"
              "Converting Body Numbering System\nConverting Point Numbering System\nCreate Ground Points\n"
              "Create Extra Points\nSaving Model");
    // Eleven values for the eleven status lines above, in steps of 10 except for the jump from 60
    // to 80 after the assemblies have been read. QProgressBar ignores values outside its range, so
    // the last step also needs a maximum of at least 120.
    EXPECT_EQ(progress, (std::vector<int>{10, 20, 30, 40, 50, 60, 80, 90, 100, 110, 120}));
    EXPECT_TRUE(std::filesystem::exists(dir.Path("front.kvm")));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(ui.cmdExit->isEnabled());
    // The file was written, but "open" was not ticked, so no name is handed over and the dialog
    // stays for another conversion.
    EXPECT_EQ(dialog.KinevraFileName(), "");
    WindowTest::Shot(&dialog, "frmImportOstrel");
}

TEST_F(DialogTest, AMissingFileIsNamedAndNothingIsHandedOver) {
    ui.txtFileName->setText(QString::fromStdString(dir.Path("missing.orl")));
    ui.txtNewFileName->setText(QString::fromStdString(dir.Path("out.kvm")));
    // The tick is set for both attempts below. The first shows that it has no effect without a
    // written file, the second that the same dialog can still succeed once the input name is
    // corrected.
    ui.chkOpenFile->setChecked(true);
    dialog.show();
    dialog.cmdConverter_Click();
    EXPECT_TRUE(prompt.Saw("File selected doesn't exist\r\nCheck the filename.")) << prompt.All();
    EXPECT_EQ(dialog.KinevraFileName(), "");
    EXPECT_TRUE(dialog.isVisible());  // nothing was written, so nothing is opened
    EXPECT_FALSE(std::filesystem::exists(dir.Path("out.kvm")));

    ui.txtFileName->setText(QString::fromStdString(kOrl));
    dialog.cmdConverter_Click();
    // With the box ticked, success passes on the output name and hides the dialog, the reverse of
    // what happens without the tick.
    EXPECT_EQ(dialog.KinevraFileName(), dir.Path("out.kvm"));
    EXPECT_FALSE(dialog.isVisible());
}

// A settings file with a unit line missing: the conversion says which file, section and key,
// stops, and writes nothing (the program would read millimetres as metres).
TEST_F(DialogTest, ADamagedSettingsFileEndsTheConversionWithoutAFile) {
    std::string ini;
    ASSERT_TRUE(modSafeFunctions::ReadWholeFile(dir.Path("plugins/OstrelImport.ini"), ini));
    // "Unit1=mm" has 8 characters; erasing 10 takes the two-character line ending with it, so the
    // whole line goes. If the text were absent, find would return npos and erase would throw, so
    // the test cannot run on an undamaged file by mistake.
    ini.erase(ini.find("Unit1=mm"), 10);
    dir.Write("plugins/OstrelImport.ini", ini);
    ui.txtFileName->setText(QString::fromStdString(kOrl));
    ui.txtNewFileName->setText(QString::fromStdString(dir.Path("out.kvm")));
    ui.chkOpenFile->setChecked(true);
    dialog.show();
    dialog.cmdConverter_Click();
    EXPECT_TRUE(prompt.Saw("OstrelImport.ini, section [Distance], key Unit1: missing or empty.")) << prompt.All();
    EXPECT_TRUE(prompt.Saw("nothing was written")) << prompt.All();
    // The note on what is not translated belongs to a completed conversion, so it must not appear
    // after one that was stopped.
    EXPECT_FALSE(prompt.Saw("Type-8"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path("out.kvm")));
    EXPECT_EQ(dialog.KinevraFileName(), "");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(ui.cmdExit->isEnabled());
}

// Answers the module's own message boxes and fills in its dialog, from the event loop the
// modal dialog runs.
class ModalDriver {
public:
    // The driver has to exist before the call that opens the dialog, because that call blocks
    // until the dialog closes and the timer is the one thing left that can act. It stops when the
    // driver goes out of scope.
    explicit ModalDriver(std::function<void(QDialog*)> onDialog) : onDialog_(std::move(onDialog)) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
        timer_.start();
    }
    int boxes = 0;

private:
    void Tick() {
        QWidget* modal = QApplication::activeModalWidget();
        // QMessageBox is itself a QDialog, so it is tested first. A box opened over the import
        // dialog is the active modal widget, and the dialog gets its turn again once the box is
        // accepted.
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            ++boxes;
            box->accept();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->objectName() == "frmImportOstrel") {
            // The timer fires every 20 ms while the dialog is up, and remembering the dialog
            // limits the callback to one call. Otherwise the fields would be refilled and the
            // button clicked again on later ticks.
            if (dialog != last_) {
                last_ = dialog;
                onDialog_(dialog);
            }
        }
    }
    QTimer timer_;
    QDialog* last_ = nullptr;
    std::function<void(QDialog*)> onDialog_;
};

TEST_F(ImportWindowTest, TheModuleCarriesItsIdentityAndGivesAnObjectPerCommand) {
    QPluginLoader loader(QString::fromStdString(dir.Path("plugins/libOstrelImport.so")));
    // The plug-in's own data is nested under "MetaData" inside the object Qt returns, and it can
    // be read without creating the factory.
    const QJsonObject meta = loader.metaData().value("MetaData").toObject();
    EXPECT_EQ(meta.value("Class").toObject().value("Id").toString(), OstrelImportIdentity::kClassId);
    EXPECT_EQ(meta.value("Interface").toObject().value("Id").toString(), OstrelImportIdentity::kInterfaceId);
    EXPECT_EQ(meta.value("TypeLibrary").toObject().value("Version").toString(), "2.0");
    EXPECT_EQ(meta.value("ProgId").toString(), "OstrelImport.clsMain");
    auto* factory = qobject_cast<OstrelImportFactory*>(loader.instance());
    // A library that fails to load gives a null instance, which the cast passes on, and the
    // loader's error text then explains why.
    ASSERT_TRUE(factory) << loader.errorString().toStdString();

    std::vector<std::string> seen;
    QString failure;
    // First command: convert with "Open File In Kinevra" ticked.
    {
        auto first = factory->CreateInstance();
        // A living object keeps the module in use. The braces end its life, and the same question
        // is answered with true right after them.
        EXPECT_FALSE(factory->CanUnloadNow());
        ModalDriver driver([&](QDialog* d) {
            d->findChild<QLineEdit*>("txtFileName")->setText(QString::fromStdString(kOrl));
            d->findChild<QLineEdit*>("txtNewFileName")->setText(QString::fromStdString(dir.Path("first.kvm")));
            d->findChild<QCheckBox*>("chkOpenFile")->setChecked(true);
            // The click is queued so that Tick returns before the conversion begins. Called
            // directly, the conversion would open its message boxes while the timer's handler was
            // still running, and that handler is what has to answer them.
            QMetaObject::invokeMethod(d->findChild<QPushButton*>("cmdConverter"), "click", Qt::QueuedConnection);
        });
        ASSERT_TRUE(first->StartOstrelImport(&failure));
        EXPECT_EQ(first->KinevraFileName().toStdString(), dir.Path("first.kvm"));
        EXPECT_GE(driver.boxes, 1);
    }
    EXPECT_TRUE(factory->CanUnloadNow());
    // Second command: a new object and a dialog that starts empty; closed without converting.
    {
        auto second = factory->CreateInstance();
        ModalDriver driver([&](QDialog* d) {
            // The fields are read before anything is entered, so leftovers from the first command
            // would show up here.
            seen.push_back(d->findChild<QLineEdit*>("txtFileName")->text().toStdString());
            seen.push_back(d->findChild<QLineEdit*>("txtNewFileName")->text().toStdString());
            seen.push_back(d->findChild<QCheckBox*>("chkOpenFile")->isChecked() ? "ticked" : "unticked");
            seen.push_back(std::to_string(d->findChild<QProgressBar*>("pbarStatus")->value()));
            QMetaObject::invokeMethod(d->findChild<QPushButton*>("cmdExit"), "click", Qt::QueuedConnection);
        });
        ASSERT_TRUE(second->StartOstrelImport(&failure));
        EXPECT_EQ(second->KinevraFileName(), "");
    }
    // Exactly four entries also means that the callback ran once.
    EXPECT_EQ(seen, (std::vector<std::string>{"", "", "unticked", "0"}));
}

TEST_F(ImportWindowTest, ConvertFromTheFileMenuOpensTheConvertedModel) {
    ExampleModels::PrepareProgramState();
    CurrentModel.SetModelFile(dir.Path("Model_Template.kvx"));
    auto* win = new frmMain();
    // The global is set before the load handler runs, so code that reaches the main window through
    // it finds this one.
    MainWindow = win;
    win->MDIForm_Load();

    // A changed model: Cancel on the question ends the command before the plug-in runs.
    ModelChanged = true;
    // The answer is laid in before the command runs, because the question is asked in the middle
    // of it.
    prompt.Answer(MsgResult::Cancel);
    bool dialogShown = false;
    {
        ModalDriver driver([&](QDialog* d) {
            dialogShown = true;
            // The dialog is not expected here. Should it open all the same, rejecting it lets the
            // command return, and the test fails on dialogShown instead of hanging in the modal
            // loop.
            d->reject();
        });
        win->mnuFileConvertOstrelFile_Click();
    }
    EXPECT_FALSE(dialogShown);
    EXPECT_TRUE(ModelChanged);
    EXPECT_EQ(prompt.Last(), "Do you want to save the model?");

    // No: the changes are dropped only when the converted model opens.
    prompt.Clear();
    prompt.Answer(MsgResult::No);
    {
        ModalDriver driver([&](QDialog* d) {
            d->findChild<QLineEdit*>("txtFileName")->setText(QString::fromStdString(kOrl));
            d->findChild<QLineEdit*>("txtNewFileName")->setText(QString::fromStdString(dir.Path("converted.kvm")));
            d->findChild<QCheckBox*>("chkOpenFile")->setChecked(true);
            QMetaObject::invokeMethod(d->findChild<QPushButton*>("cmdConverter"), "click", Qt::QueuedConnection);
        });
        win->mnuFileConvertOstrelFile_Click();
    }
    EXPECT_EQ(CurrentModel.ModelFile(), dir.Path("converted.kvm"));
    // Answering No does not save anything; the flag is down because the model that was opened in
    // its place has no changes.
    EXPECT_FALSE(ModelChanged);
    EXPECT_EQ(Points.Count(), 42);
    // The plug-in does show its note, but in a message box of its own that the driver accepts, so
    // it does not reach prompt as it does in the dialog tests.
    EXPECT_EQ(prompt.messages.size(), 1u) << prompt.All();  // only the save question
    // Child windows are closed and their pending events handled while the main window still
    // exists; it is deleted after that, and the global pointer is cleared so that it does not
    // dangle.
    WindowRegistry::CloseAll();
    QApplication::processEvents();
    delete win;
    MainWindow = nullptr;
}

}  // namespace
