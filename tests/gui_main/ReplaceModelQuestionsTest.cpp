// Every command that replaces the model (File > New, File > Open, a recent file, Convert Ostrel
// File, Exit) on a changed model with an editor holding a typed edit: the editor's question
// comes first, then the save question, and each answer does what it says. Cancel to either ends
// the command with the model as it was; No to the editor drops its edit, Yes applies it; No to the
// save question goes on without saving, Yes saves and goes on.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <optional>
#include <string>

#include "app/ModelTables.h"
#include "app/clsModel.h"
#include "app/gui/WindowRegistry.h"
#include "app/gui/frmMain.h"
#include "app/modFileIO.h"
#include "editors/vehicle/VehicleParameters.h"
#include "editors/vehicle/gui/frmVehicle.h"
#include "tests/gui_main/MainWindowFixture.h"
#include "tests/support/ExampleModelFile.h"
#include "tests/support/gui/WindowTestHelpers.h"
#include "ui_frmMain.h"
#include "util/RegistryStore.h"

namespace {

enum class Command { New, Open, Recent, Convert, Exit };

const char* Name(Command c) {
    switch (c) {
    case Command::New: return "File > New";
    case Command::Open: return "File > Open";
    case Command::Recent: return "a recent file";
    case Command::Convert: return "Convert Ostrel File";
    case Command::Exit: return "Exit";
    }
    return "";
}

const char* Name(MsgResult r) {
    switch (r) {
    case MsgResult::Yes: return "Yes";
    case MsgResult::No: return "No";
    default: return "Cancel";
    }
}

struct QuestionCase {
    Command command;
    MsgResult editor;  // the editor's "Would you like to save changes made?"
    MsgResult save;    // the save question (File > New asks Yes or No only)
};

void PrintTo(const QuestionCase& c, std::ostream* os) {
    *os << Name(c.command) << ", editor " << Name(c.editor) << ", save " << Name(c.save);
}

class ReplaceModelQuestionsTest : public FreshMainWindow, public ::testing::WithParamInterface<QuestionCase> {
protected:
    void SetUp() override {
        FreshMainWindow::SetUp();
        RegistryStore::SetFile(dir.Path("Registry.dat"));  // Exit stores the window's place
        mine = dir.Path("mine.kvm");
        other = dir.Path("other.kvm");
        std::filesystem::copy_file(ExampleModelPath(ExampleModels::kRearSolidAxle), mine);
        std::filesystem::copy_file(ExampleModelPath(ExampleModels::kRearLeafSpringAxle), other);
        win->RecentFileAddToMenu(other);
        CurrentModel.SetModelFile(mine);
        modFileIO::OpenModelFile();
        ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
    }
    void TearDown() override {
        FreshMainWindow::TearDown();
        RegistryStore::SetFile("");
    }

    std::string mine, other;
};

// The file holds the model's C.G. height (the vehicle record's first value).
float SavedCGHeight(const std::string& path) {
    CurrentModel.SetModelFile(path);
    modFileIO::OpenModelFile();
    return VehicleValues[1];
}

TEST_P(ReplaceModelQuestionsTest, EachAnswerToEitherQuestionDoesWhatItSays) {
    const QuestionCase& c = GetParam();
    const std::string shown = std::string(Name(c.command)) + ", editor " + Name(c.editor) + ", save " + Name(c.save);
    const bool isNew = c.command == Command::New;

    // A change applied in the vehicle window, and a second one typed and not applied.
    win->VelkBut_Click(5);
    WindowTest::Settle();
    auto* vehicle = qobject_cast<frmVehicle*>(WindowRegistry::Find("frmVehicle"));
    ASSERT_NE(vehicle, nullptr);
    WindowTest::Activate(win);
    QLineEdit* cg = vehicle->FieldBox(VehicleParameters::kCGHeight);
    WindowTest::TypeInto(cg, "612.5");
    QTest::mouseClick(vehicle->cmdApply, Qt::LeftButton);
    ASSERT_EQ(VehicleValues[1], 612.5f) << prompt.All();
    ASSERT_TRUE(ModelChanged);
    WindowTest::TypeInto(cg, "700");
    ASSERT_EQ(VehicleValues[1], 612.5f) << "typing alone applies nothing";

    const std::string unsaved = dir.Read("mine.kvm");
    int dialogs = 0;
    clsFileOpenSaveDialog::testAnswer = [&](const clsFileOpenSaveDialog&, long) {
        ++dialogs;
        return std::optional<std::vector<std::string>>({other});
    };
    prompt.Clear();
    prompt.Answer(c.editor);
    prompt.Answer(c.save);
    switch (c.command) {
    case Command::New: win->ui()->mnuFileNew->trigger(); break;
    case Command::Open: win->ui()->mnuFileOpen->trigger(); break;
    case Command::Recent: win->ui()->mnuRecentFile1->trigger(); break;
    case Command::Convert: win->ui()->mnuFileConvertOstrelFile->trigger(); break;
    case Command::Exit: win->ui()->mnuFileExit->trigger(); break;
    }
    WindowTest::Settle();

    ASSERT_GE(prompt.messages.size(), 1u) << shown;
    EXPECT_EQ(prompt.messages[0].text, "Would you like to save changes made?") << shown;
    if (c.editor == MsgResult::Cancel) {
        // The command ends at once: the editor keeps its typed edit, the model its change.
        EXPECT_EQ(prompt.messages.size(), 1u) << shown << prompt.All();
        EXPECT_EQ(dialogs, 0) << shown;
        EXPECT_TRUE(win->isVisible()) << shown;
        EXPECT_EQ(CurrentModel.ModelFile(), mine) << shown;
        EXPECT_EQ(VehicleValues[1], 612.5f) << shown;
        EXPECT_TRUE(ModelChanged) << shown;
        ASSERT_EQ(WindowRegistry::Find("frmVehicle"), vehicle) << shown;
        EXPECT_EQ(cg->text(), "700") << shown;
        return;
    }
    const float kept = c.editor == MsgResult::Yes ? 700.0f : 612.5f;
    ASSERT_GE(prompt.messages.size(), 2u) << shown << prompt.All();
    const std::string& question = prompt.messages[1].text;
    if (isNew) EXPECT_EQ(question, "Would you like to save the current model?") << shown;
    else if (c.command == Command::Exit)
        EXPECT_EQ(question, "The model [" + mine + "] has changed.\r\nDo you want to save the changes?") << shown;
    else EXPECT_EQ(question, "Do you want to save the model?") << shown;

    if (c.save == MsgResult::Cancel) {
        // The command ends, and the model is as the editor's answer left it.
        EXPECT_EQ(prompt.messages.size(), 2u) << shown << prompt.All();
        EXPECT_EQ(dialogs, 0) << shown << ": the open dialog came after Cancel";
        EXPECT_TRUE(win->isVisible()) << shown;
        EXPECT_EQ(CurrentModel.ModelFile(), mine) << shown;
        EXPECT_EQ(VehicleValues[1], kept) << shown;
        EXPECT_TRUE(ModelChanged) << shown;
        EXPECT_EQ(dir.Read("mine.kvm"), unsaved) << shown << ": nothing was saved";
        return;
    }
    // Yes saved the model as the editor's answer left it; No left the file as it was.
    const float onDisk = c.save == MsgResult::Yes ? kept : 550.0f;
    const bool goesOn = !(isNew && c.save == MsgResult::Yes);  // Yes to File > New keeps the saved model open
    switch (c.command) {
    case Command::New:
        EXPECT_EQ(CurrentModel.ModelFile(), goesOn ? dir.Path(kDefaultTemplateName) : mine) << shown;
        break;
    case Command::Open:
        EXPECT_EQ(dialogs, 1) << shown;
        EXPECT_EQ(CurrentModel.ModelFile(), other) << shown;
        break;
    case Command::Recent: EXPECT_EQ(CurrentModel.ModelFile(), other) << shown; break;
    case Command::Convert:
        EXPECT_TRUE(prompt.Saw("The Ostrel import plug-in could not be loaded")) << shown << prompt.All();
        break;
    case Command::Exit: EXPECT_FALSE(win->isVisible()) << shown; break;
    }
    EXPECT_EQ(SavedCGHeight(mine), onDisk) << shown;
}

std::vector<QuestionCase> Cases() {
    std::vector<QuestionCase> cases;
    for (Command command : {Command::New, Command::Open, Command::Recent, Command::Convert, Command::Exit})
        for (MsgResult editor : {MsgResult::Cancel, MsgResult::No, MsgResult::Yes})
            for (MsgResult save : {MsgResult::Cancel, MsgResult::No, MsgResult::Yes}) {
                // After the editor's Cancel nothing more is asked; File > New asks Yes or No.
                if (editor == MsgResult::Cancel ? save != MsgResult::Cancel
                                                : command == Command::New && save == MsgResult::Cancel)
                    continue;
                cases.push_back({command, editor, save});
            }
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<QuestionCase>& info) {
    static const char* const commands[] = {"New", "Open", "Recent", "Convert", "Exit"};
    return std::string(commands[static_cast<int>(info.param.command)]) + "_Editor" + Name(info.param.editor) + "_Save" +
           Name(info.param.save);
}

INSTANTIATE_TEST_SUITE_P(Commands, ReplaceModelQuestionsTest, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
