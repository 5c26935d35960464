// Every editor opened from the main window's side bar that holds typed edits not yet applied asks
// "Would you like to save changes made?" when its window's close button closes it: Cancel keeps
// the window and the edit, No drops the edit, Yes applies it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <functional>
#include <string>

#include "app/ModelTables.h"
#include "app/clsModel.h"
#include "app/gui/WindowRegistry.h"
#include "app/gui/frmMain.h"
#include "app/modFileIO.h"
#include "app/modMCS.h"
#include "app/modMCSLookups.h"
#include "app/modPoints.h"
#include "editors/components/gui/frmAssembly3.h"
#include "editors/geometry/gui/frmAddPoints.h"
#include "editors/geometry/gui/frmPoint.h"
#include "editors/vehicle/LeafSpring.h"
#include "editors/vehicle/gui/frmCover2.h"
#include "editors/vehicle/gui/frmLeafSpring.h"
#include "editors/vehicle/gui/frmStaBar.h"
#include "editors/vehicle/gui/frmVehicle.h"
#include "tests/support/ExampleModelFile.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolder.h"
#include "tests/support/gui/WindowTestHelpers.h"
#include "tools/ExampleModels.h"
#include "ui_frmAddPoints.h"
#include "ui_frmAssembly3.h"
#include "ui_frmGraphics.h"
#include "ui_frmPoint.h"
#include "view3d/viewer/gui/frmGraphics.h"

namespace {

// One parameterised test runs for each row of kEditors. SetUp opens a copy of the row's example
// model and builds a main window; the test then opens the editor by its side bar button, lets the
// row's edit function type without applying, and closes the MDI frame under a scripted answer. The
// row's applied function reads the global model tables, through PointX where the edit is a
// coordinate, and so tells whether the edit got through. An answer has to be queued in prompt
// before the frame is closed, because the question is asked during close().
double PointX(const char* name) {
    const int i = modPoints::FindPointIndex(std::string(name));
    return i > 0 ? Points[i].X : -1;
}

// The form name is both the key used to find the open window in WindowRegistry and the name of the
// test case, so it must match what sideBarButton opens.
struct EditorCase {
    const char* form;
    int sideBarButton;
    const char* example;
    // Types into a box of the open editor.
    std::function<void(QWidget*)> edit;
    // Whether the model holds the typed edit.
    std::function<bool()> applied;
};

void Type(QLineEdit* box, const char* text) { WindowTest::TypeInto(box, text); }

// Each typed value must differ from what the example already holds, or applied would be true
// before anything is saved. The fractions used (.5 and .25) are exact in binary, so comparing with
// == is sound.
const EditorCase kEditors[] = {
    {"frmCover2", 0, ExampleModels::kFrontStabilizerBar,
     [](QWidget* w) { Type(dynamic_cast<frmCover2*>(w)->txtEngineerName, "A. Tester"); },
     [] { return ProjectHeader.EngineerName == "A. Tester"; }},
    {"frmPoint", 2, ExampleModels::kFrontStabilizerBar,
     [](QWidget* w) {
         // This editor's coordinates are typed in a second dialog. Its OK hands the edit back to
         // frmPoint only; the model must still be unchanged until frmPoint itself is applied.
         auto* points = dynamic_cast<frmPoint*>(w);
         points->execDialog = [](QDialog& d) {
             auto& dialog = dynamic_cast<frmAddPoints&>(d);
             WindowTest::Activate(&dialog);
             Type(dialog.ui()->txtCoordX, "777");
             QTest::mouseClick(dialog.ui()->cmdOK, Qt::LeftButton);
             return dialog.result();
         };
         // The double-click handler takes no row, so the current cell has to be on WHEEL CENTER
         // before it is called.
         QTableWidget* t = points->ui()->MSHFlexGrid1;
         for (int r = 0; r < t->rowCount(); ++r)
             if (t->item(r, PointGrid::kColName)->text() == "WHEEL CENTER") t->setCurrentCell(r, 0);
         points->MSHFlexGrid1_DblClick();
     },
     [] { return PointX("WHEEL CENTER") == 777; }},
    {"frmAssembly3", 4, ExampleModels::kFrontStabilizerBar,
     [](QWidget* w) { Type(dynamic_cast<frmAssembly3*>(w)->ui()->txtAssemblyName, "RENAMED ARM"); },
     [] { return modMCS::FindAssembly(std::string("RENAMED ARM")) > 0; }},
    {"frmVehicle", 5, ExampleModels::kFrontStabilizerBar,
     [](QWidget* w) { Type(dynamic_cast<frmVehicle*>(w)->FieldBox(VehicleParameters::kCGHeight), "612.5"); },
     [] { return VehicleValues[1] == 612.5f; }},
    {"frmGraphics", 6, ExampleModels::kFrontStabilizerBar,
     [](QWidget* w) { Type(dynamic_cast<frmGraphics*>(w)->ui()->txtParameter1, "655"); },
     [] { return Graphics[1].Param1 == 655.0f; }},
    {"frmLeafSpring", 7, ExampleModels::kRearLeafSpringAxle,
     [](QWidget* w) {
         auto* leaf = dynamic_cast<frmLeafSpring*>(w);
         QTableWidget* g = leaf->grdPointLocation;
         // visualRect is in viewport coordinates, so the click goes to the viewport. It puts the
         // edit on row 0, column 0, the X of the first key point, which applied reads back.
         QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 0)).center());
         leaf->txtParam[0]->selectAll();
         QTest::keyClicks(leaf->txtParam[0], "2150.25");
     },
     [] { return PointX(LeafSpring::kKeyPointNames[0]) == 2150.25; }},
    {"frmStaBar", 8, ExampleModels::kFrontStabilizerBar,
     [](QWidget* w) { Type(dynamic_cast<frmStaBar*>(w)->txtP1[0], "61.5"); },
     [] { return PointX("Link at Arm") == 61.5; }},
};

class EditorCloseQuestionTest : public ::testing::TestWithParam<EditorCase> {
protected:
    void SetUp() override {
        dir.ProvideResources({"Kinevra.ini", kDefaultTemplateName, kMaterialLibraryFileName});
        ExampleModels::PrepareProgramState();
        const std::string model = dir.Path("model.kvm");
        // Working on a copy keeps the shared example file out of reach of anything the test does.
        std::filesystem::copy_file(ExampleModelPath(GetParam().example), model);
        CurrentModel.SetModelFile(model);
        modFileIO::OpenModelFile();
        ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
        AddRemoveEnabled = true;
        // Cleared after the model is opened, so the flag later reports only what the editor did.
        ModelChanged = false;
        main = new frmMain();
        MainWindow = main;
        main->resize(1100, 800);
        WindowTest::Activate(main);
    }
    void TearDown() override {
        // If a check failed midway, an editor may still hold an edit; No lets it close without
        // applying, where Cancel would keep it open.
        prompt.defaultAnswer = MsgResult::No;
        WindowRegistry::CloseAll();
        WindowTest::Settle();
        delete main;
        // The model tables and flags are global, so they are reset for the next case.
        modMCS::ClearModel();
        AddRemoveEnabled = ModelChanged = false;
        CurrentModel = clsModel();
    }
    // The editor as the side bar opens it, and its frame in the main window.
    QWidget* Open() {
        main->VelkBut_Click(GetParam().sideBarButton);
        WindowTest::Settle();
        QWidget* w = WindowRegistry::Find(GetParam().form);
        // A fatal assertion cannot be used in a function that returns a value, so callers must
        // check for null themselves.
        EXPECT_NE(w, nullptr) << GetParam().form;
        return w;
    }
    // The close button belongs to the frame, not to the editor inside it. The result is null if
    // the editor is not an MDI child.
    static QMdiSubWindow* Frame(QWidget* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); }

    TempFolder dir;
    ScriptedPrompt prompt;
    frmMain* main = nullptr;
};

TEST_P(EditorCloseQuestionTest, ItsCloseButtonAsksAboutTypedEdits) {
    const EditorCase& c = GetParam();
    QWidget* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(Frame(w), nullptr) << "an MDI child";
    EXPECT_TRUE(Frame(w)->close()) << "nothing edited: it closes without a question";
    WindowTest::Settle();
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();

    // The first window was closed, so its pointer must not be used again.
    w = Open();
    c.edit(w);
    // Guards the checks below: if typing alone changed the model, neither Cancel nor No could be
    // told from Yes.
    ASSERT_FALSE(c.applied()) << "nothing is applied by typing alone";
    prompt.Clear();
    prompt.Answer(MsgResult::Cancel);
    EXPECT_FALSE(Frame(w)->close());
    ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
    EXPECT_EQ(prompt.Last(), "Would you like to save changes made?");
    EXPECT_EQ(prompt.messages[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_TRUE(w->isVisible()) << "Cancel keeps the window";
    EXPECT_FALSE(c.applied());

    // Nothing is typed again here; the edit that Cancel kept is the one No has to drop.
    prompt.Answer(MsgResult::No);
    EXPECT_TRUE(Frame(w)->close());
    WindowTest::Settle();
    EXPECT_FALSE(c.applied()) << "No drops the edit";
    EXPECT_FALSE(ModelChanged);
    EXPECT_EQ(WindowRegistry::Find(c.form), nullptr);

    w = Open();
    c.edit(w);
    prompt.Clear();
    prompt.Answer(MsgResult::Yes);
    EXPECT_TRUE(Frame(w)->close());
    WindowTest::Settle();
    // Looks for the question among the messages instead of counting them, so others raised while
    // applying do not fail the test.
    EXPECT_TRUE(prompt.Saw("Would you like to save changes made?")) << prompt.All();
    EXPECT_TRUE(c.applied()) << "Yes applies the edit: " << prompt.All();
    EXPECT_TRUE(ModelChanged);
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique, so
// no form may appear twice in kEditors.
std::string EditorName(const ::testing::TestParamInfo<EditorCase>& info) { return info.param.form; }

INSTANTIATE_TEST_SUITE_P(SideBar, EditorCloseQuestionTest, ::testing::ValuesIn(kEditors), EditorName);

}  // namespace
