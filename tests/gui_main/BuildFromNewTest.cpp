// The main window's editors as a new user meets them: each at the main window's first-start
// size, and the road from File > New through the editors of the side bar alone (bodies,
// points, components with a rack, assemblies with a twin, vehicle data), a ride run and Save As.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <cmath>
#include <filesystem>

#include "app/ModelTables.h"
#include "app/clsModel.h"
#include "app/gui/FormFactory.h"
#include "app/gui/WindowRegistry.h"
#include "app/gui/frmMain.h"
#include "app/modFileIO.h"
#include "app/modMCS.h"
#include "app/modMCSLookups.h"
#include "app/modPoints.h"
#include "editors/components/gui/frmAssembly3.h"
#include "editors/components/gui/frmComponents3.h"
#include "editors/geometry/gui/frmAddPart.h"
#include "editors/geometry/gui/frmAddPoints.h"
#include "editors/geometry/gui/frmPart.h"
#include "editors/geometry/gui/frmPoint.h"
#include "editors/vehicle/VehicleParameters.h"
#include "editors/vehicle/gui/frmVehicle.h"
#include "solver/ResultTables.h"
#include "solver/gui/frmLoads.h"
#include "solver/gui/frmRun2.h"
#include "tests/gui_main/MainWindowFixture.h"
#include "tests/support/ExampleModelFile.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolder.h"
#include "tests/support/gui/WindowTestHelpers.h"
#include "tools/ExampleModels.h"
#include "ui_frmAddPart.h"
#include "ui_frmAddPoints.h"
#include "ui_frmAssembly3.h"
#include "ui_frmComponents3.h"
#include "ui_frmLoads.h"
#include "util/gui/clsFileOpenSaveDialog.h"

namespace {

// Two tests drive a real main window through its side bar. The first opens the nine editors one at
// a time on an example model and compares their button rectangles with the MDI area. The second
// starts from an empty model, and each stage picks by name what an earlier one left in the global
// tables: points need their bodies, assemblies need points and components, and the ride run needs
// them all. Modal dialogs are answered by lambdas put into the editors' handlers, and program
// messages collect in prompt, which the stages check before going on.
class BuildFromNewTest : public FreshMainWindow {
protected:
    // Selecting everything first makes the typed keys replace the old text instead of joining it;
    // typing also sends the box real key events, which setText would not.
    static void Type(QLineEdit* box, const QString& text) {
        box->selectAll();
        QTest::keyClicks(box, text);
    }

};

// The buttons of the window that the MDI area does not show whole.
std::vector<std::string> CutOffButtons(QMdiArea* area, QWidget* form) {
    std::vector<std::string> cut;
    // The viewport's rectangle starts at 0,0 in its own coordinates, so button positions must be
    // mapped to the viewport before the two can be compared.
    const QRect visible = area->viewport()->rect();
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
        // Visibility is asked relative to the form, so a button the form itself hides, such as one
        // on a tab page not in front, is not reported. Unnamed buttons and those with a "qt_" name
        // belong to Qt's own widgets.
        if (!b->isVisibleTo(form) || b->objectName().isEmpty() || b->objectName().startsWith("qt_")) continue;
        const QRect r(b->mapTo(area->viewport(), QPoint(0, 0)), b->size());
        // A partly covered button counts as cut off: in a viewport 800 wide (x 0 to 799), a button
        // at x 760 with width 60 reaches 819 and is listed.
        if (!visible.contains(r)) cut.push_back(b->objectName().toStdString());
    }
    return cut;
}

// Every editor of the side bar, opened on a whole model in the main window at its first-start
// size, shows all its buttons: none lies outside the part of the window the user can see.
TEST_F(BuildFromNewTest, EveryEditorShowsAllItsButtonsAtTheFirstStartSize) {
    OpenExampleModel(ExampleModels::kFrontDoubleWishbone);
    AddRemoveEnabled = true;
    // Taken before any editor opens, so an editor that makes the main window grow fails the size
    // check below instead of passing with the extra room.
    const QSize firstStart = win->size();
    for (int button = 0; button < 9; ++button) {
        const std::string form = frmMain::kSideBarForms[button];
        SCOPED_TRACE(form);
        win->VelkBut_Click(button);
        WindowTest::Settle();
        QWidget* w = WindowRegistry::Find(form);
        ASSERT_NE(w, nullptr) << prompt.All();
        ASSERT_EQ(win->size(), firstStart);
        // The names are gathered into one string so that a single failure lists every cut-off
        // button of the form.
        std::string names;
        for (const std::string& n : CutOffButtons(win->mdiArea(), w)) names += n + " ";
        EXPECT_EQ(names, "") << "cut off at " << firstStart.width() << " x " << firstStart.height();
        WindowTest::Shot(win, ("first-start-" + form).c_str());
        // Unloading each editor before the next one opens keeps them from sharing the MDI area
        // while they are measured.
        FormFactory::Unload(form);
        WindowTest::Settle();
    }
}

TEST_F(BuildFromNewTest, ASuspensionBuiltInTheWindowsAloneSolvesAndSaves) {
    win->mnuFileNew_Click();
    ASSERT_TRUE(AddRemoveEnabled);
    // Drops whatever File > New said, so the later checks for an empty prompt speak only of the
    // steps from here on.
    prompt.Clear();

    // Bodies: the knuckle with its mirror, and the rack.
    auto* bodies = SideBar<frmPart>(1, "frmPart");
    ASSERT_NE(bodies, nullptr);
    for (const auto& [name, symmetric] : {std::pair{"KNUCKLE", true}, std::pair{"RACK", false}}) {
        // Plain copies, because a lambda cannot capture structured bindings before C++20.
        const QString text = name;
        const bool sym = symmetric;
        // The Add button's handler passes its dialog to this function instead of running it
        // modally, so the test can fill it in and press OK without blocking. The captures are by
        // value because the function stays stored in the editor after this loop pass ends.
        bodies->execDialog = [text, sym](QDialog& d) {
            auto& dialog = dynamic_cast<frmAddPart&>(d);
            dialog.show();
            dialog.ui()->cmbPart->setEditText(text);
            dialog.ui()->chkSymmetry->setChecked(sym);
            dialog.cmdOK_Click();
            return dialog.result();
        };
        bodies->cmdAddPart_Click();
    }
    bodies->cmdOK_Click();
    WindowTest::Settle();
    ASSERT_GT(modMCS::FindBody(std::string("KNUCKLE(SYM)")), 0) << prompt.All();
    ASSERT_EQ(modMCS::BodyNumberByName("RACK"), 81);

    // Points, each typed into the point dialog.
    auto* points = SideBar<frmPoint>(2, "frmPoint");
    ASSERT_NE(points, nullptr);
    // HUB MOUNT on the ground has the same coordinates as WHEEL CENTER on the knuckle, so the hub
    // bushing added later joins two points that coincide in the design position. Only one side is
    // entered; no (SYM) point is typed.
    const struct {
        const char *body, *name, *letter, *x, *y, *z;
    } entered[] = {
        {"KNUCKLE", "WHEEL CENTER", "WC", "0", "775", "300"},
        {"KNUCKLE", "UPPER BALL JOINT", "UB", "10", "700", "520"},
        {"KNUCKLE", "LOWER BALL JOINT", "LB", "0", "730", "140"},
        {"KNUCKLE", "OUTER TIE ROD END", "OT", "140", "690", "190"},
        {"Ground", "HUB MOUNT", "HM", "0", "775", "300"},
        {"RACK", "INNER TIE ROD END", "IT", "150", "358", "208"},
    };
    for (const auto& p : entered) {
        points->execDialog = [p](QDialog& d) {
            auto& dialog = dynamic_cast<frmAddPoints&>(d);
            dialog.show();
            Ui::frmAddPoints* ui = dialog.ui();
            // findText gives -1 for a body that is not listed, which would clear the choice, so
            // the bodies must be applied before this stage.
            ui->cboMainPart->setCurrentIndex(ui->cboMainPart->findText(p.body));
            ui->cmbPointName->setEditText(p.name);
            ui->txtPointLetter->setText(p.letter);
            ui->txtCoordX->setText(p.x);
            ui->txtCoordY->setText(p.y);
            ui->txtCoordZ->setText(p.z);
            dialog.cmdOK_Click();
            return dialog.result();
        };
        points->cmdAddPoint_Click();
    }
    points->cmdOK_Click();
    WindowTest::Settle();
    // RACK was added without the symmetry box, yet its point must still have a twin.
    ASSERT_GT(modPoints::FindPointIndex(std::string("INNER TIE ROD END(SYM)")), 0) << prompt.All();
    // An index below 1 means not found. RACK CENTER is never typed in this test; the rack
    // component has to bring it, and the RACK join below depends on it.
    ASSERT_LT(modPoints::FindPointIndex(std::string("RACK CENTER")), 1) << "no rack yet";

    // Components: the hub bushing, the tie rod and the rack.
    auto* components = SideBar<frmComponents3>(3, "frmComponents3");
    ASSERT_NE(components, nullptr);
    WindowTest::Activate(win);
    EnterComponents(*components, {
                                     {"HUB BUSH", "Bushing", {"2000", "3000", "50", "5000000", "5000000", "5000000"}},
                                     {"Tie Rod", "Tie Rod", {"330"}},
                                     {"RACK", "Rack", {}},
                                 });
    WindowTest::Shot(components, "new-model-components");
    ASSERT_TRUE(prompt.messages.empty()) << prompt.All();

    // Assemblies, straight after the rack's Apply (the side bar closes the components window):
    // the rack's points are offered without touching Points or the rack again.
    auto* assemblies = SideBar<frmAssembly3>(4, "frmAssembly3");
    ASSERT_NE(assemblies, nullptr);
    Ui::frmAssembly3* au = assemblies->ui();
    // The point texts must match the combo entries exactly, with the three leading spaces and the
    // letters in brackets.
    const struct {
        const char *name, *component, *first, *second;
        bool nonSymmetric;
    } joins[] = {
        {"HUB BUSH", "HUB BUSH", "   (HM) HUB MOUNT", "   (WC) WHEEL CENTER", false},
        {"Tie Rod", "Tie Rod", "   (OT) OUTER TIE ROD END", "   (IT) INNER TIE ROD END", false},
        {"RACK", "RACK", "   (RC) RACK CENTER(GND)", "   (RC) RACK CENTER", true},
    };
    for (const auto& j : joins) {
        assemblies->cmdAddAssembly_Click();
        Type(au->txtAssemblyName, j.name);
        Choose(au->cboComponent, j.component);
        if (j.nonSymmetric) {
            // Clicked rather than set, so the box's click handling runs as well. Checked, it
            // leaves the assembly without a twin, as the count below shows.
            au->chkSymmetric->click();
            ASSERT_TRUE(au->chkSymmetric->isChecked());
        }
        Choose(au->cboFirstPoint, j.first);
        Choose(au->cboSecondPoint, j.second);
        ASSERT_TRUE(assemblies->cmdApply_Click()) << j.name << prompt.All();
    }
    EXPECT_EQ(au->lvwAssemblies->topLevelItemCount(), 3);
    WindowTest::Shot(assemblies, "new-model-assemblies");
    assemblies->cmdOK_Click();
    WindowTest::Settle();
    // HUB BUSH and Tie Rod each have a twin and RACK has none: 2 + 2 + 1 = 5. The list above shows
    // 3 entries, since twins are in the table but not in the list.
    ASSERT_EQ(Assemblies.Count(), 5) << "two pairs and the rack";
    const int rack = modMCS::FindAssembly(std::string("RACK"));
    ASSERT_GT(rack, 0);
    // Reference1 holds a point number while FindPointIndex returns a table index, so the index is
    // turned into its PointNumber before comparing.
    EXPECT_EQ(Assemblies[rack].Reference1, Points[modPoints::FindPointIndex(std::string("INNER TIE ROD END"))].PointNumber)
        << "the rack rule chose the inner tie-rod end";
    EXPECT_EQ(Assemblies[modMCS::FindAssembly(std::string("Tie Rod(SYM)"))].Show, 0);

    // Vehicle data.
    auto* vehicle = SideBar<frmVehicle>(5, "frmVehicle");
    ASSERT_NE(vehicle, nullptr);
    Type(vehicle->FieldBox(VehicleParameters::kWheelbase), "2700");
    Type(vehicle->FieldBox(VehicleParameters::kCGHeight), "550");
    Type(vehicle->FieldBox(VehicleParameters::kTireSLR), "300");
    Type(vehicle->FieldBox(VehicleParameters::kTireRate), "250");
    vehicle->cmdOK_Click();
    WindowTest::Settle();
    EXPECT_EQ(VehicleValues[2], 2700.0f);
    ASSERT_TRUE(prompt.messages.empty()) << prompt.All();

    // A ride run from the load-case dialog through the solve window.
    const auto previousSolve = frmLoads::solveHandler;
    frmLoads::solveHandler = [] { frmRun2::RunSolve(nullptr); };
    {
        frmLoads dlg;
        dlg.ui()->optRide->setChecked(true);
        dlg.ui()->txtNumSteps->setText("2");
        dlg.cmdSolve_Click();
    }
    frmLoads::solveHandler = previousSolve;
    EXPECT_TRUE(ModelSolved) << prompt.All();
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    ASSERT_GT(LoadCases.Count(), 2);
    const int wc = modPoints::FindPointIndex(std::string("WHEEL CENTER"));
    const int twin = modPoints::FindPointIndex(std::string("WHEEL CENTER(SYM)"));
    // Load cases count from 1. The two wheel centers must mirror each other in every case:
    // coordinate 3 is equal and coordinate 2 has the opposite sign, as 775 faces -775 in the
    // design position.
    for (int c = 1; c <= LoadCases.Count(); ++c) {
        EXPECT_NEAR(CasePointPositions(c, wc, 3), CasePointPositions(c, twin, 3), 1e-3) << LoadCases[c];
        EXPECT_NEAR(CasePointPositions(c, wc, 2), -CasePointPositions(c, twin, 2), 1e-3) << LoadCases[c];
    }

    // File > Save As, and the file reads back as built.
    const std::string saved = dir.Path("my suspension.kvm");
    clsFileOpenSaveDialog::testAnswer = [&](const clsFileOpenSaveDialog&, long) {
        return std::optional<std::vector<std::string>>({saved});
    };
    ASSERT_TRUE(win->mnuFileSaveAs_Click()) << prompt.All();
    ASSERT_TRUE(std::filesystem::exists(saved));
    EXPECT_FALSE(ModelChanged);
    // Emptying the tables first makes the checks below depend on what the file holds, not on what
    // the built model left in memory.
    modMCS::ClearModel();
    CurrentModel.SetModelFile(saved);
    modFileIO::OpenModelFile();
    EXPECT_EQ(Assemblies.Count(), 5) << prompt.All();
    EXPECT_GT(modPoints::FindPointIndex(std::string("RACK CENTER")), 0);
    EXPECT_EQ(VehicleValues[2], 2700.0f);
}

}  // namespace
