// The solid-axle example turned into the leaf-spring one in the windows alone, as a user does it:
// File > Open, Add/Remove Enabled in the project information, the links, the Panhard rod and the
// coil springs deleted in the Assemblies, Points and Bodies windows, the leaf springs of the
// leaf-spring example typed into the leaf-spring window, the joins its OK asks for made (a ground
// point at the eye with a bushing to it, the shackle link), and a ride run from the toolbar. The
// run solves, and its design wheel load and wheel rate are the leaf-spring example's.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <string>
#include <utility>

#include "app/ModelTables.h"
#include "app/modMCSLookups.h"
#include "app/modPoints.h"
#include "editors/components/gui/frmAssembly3.h"
#include "editors/components/gui/frmComponents3.h"
#include "editors/geometry/gui/frmAddPoints.h"
#include "editors/geometry/gui/frmPart.h"
#include "editors/geometry/gui/frmPoint.h"
#include "editors/vehicle/LeafSpring.h"
#include "editors/vehicle/gui/frmCover2.h"
#include "editors/vehicle/gui/frmLeafSpring.h"
#include "solver/ResultTables.h"
#include "solver/Run.h"
#include "solver/SolverState.h"
#include "solver/gui/frmLoads.h"
#include "tests/gui_main/MainWindowFixture.h"
#include "tests/support/ExampleModelFile.h"
#include "tests/support/RunResults.h"
#include "ui_frmAssembly3.h"
#include "ui_frmComponents3.h"
#include "ui_frmLoads.h"
#include "ui_frmMain.h"
#include "ui_frmPart.h"
#include "ui_frmPoint.h"

namespace {


class LeafSpringWalkTest : public FreshMainWindow {
protected:
    // A click on the grid row that shows the name (column 0), as a user picks a row.
    static void ClickRow(QTableWidget* t, const QString& name) {
        for (int r = 0; r < t->rowCount(); ++r) {
            if (t->isRowHidden(r) || !t->item(r, 0) || t->item(r, 0)->text() != name) continue;
            t->scrollToItem(t->item(r, 0));
            QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(r, 0)).center());
            return;
        }
        ADD_FAILURE() << "no row " << name.toStdString();
    }
    static void ClickEntry(QTreeWidget* list, const QString& name) {
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = list->topLevelItem(i);
            if (item->text(0) != name) continue;
            list->scrollToItem(item);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
            return;
        }
        ADD_FAILURE() << "no entry " << name.toStdString();
    }
    // Types the values into the cells of one grid row through the cell editors, from the row's
    // first cell to the right with Shift+Right, as the grids' keys move the edit.
    static void TypeRow(frmLeafSpring& w, QTableWidget* grid, int row, const std::vector<std::string>& values) {
        grid->setCurrentCell(row, 0);
        for (size_t c = 0; c < values.size(); ++c) {
            QLineEdit* editor = w.txtParam[c];
            ASSERT_TRUE(editor->isVisible()) << row << "," << c;
            editor->selectAll();
            QTest::keyClicks(editor, QString::fromStdString(values[c]));
            if (c + 1 < values.size()) QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
        }
    }
    // Every message since the last look must be one of the expected questions.
    void OnlyAsked(const std::string& question, const char* step) {
        for (const auto& m : prompt.messages)
            EXPECT_EQ(m.text.rfind(question, 0), 0u) << step << ": " << m.text;
        prompt.Clear();
    }
};

TEST_F(LeafSpringWalkTest, TheSolidAxleRebuiltOnTheLeafSpringsOfTheWindowsSolvesAsTheLeafExample) {
    // The leaf-spring example's design values, from its own ride run.
    const std::string leaf = dir.Path("leaf.kvm"), axle = dir.Path("axle.kvm");
    std::filesystem::copy_file(ExampleModelPath(ExampleModels::kRearLeafSpringAxle), leaf);
    std::filesystem::copy_file(ExampleModelPath(ExampleModels::kRearSolidAxle), axle);
    CurrentModel.SetModelFile(leaf);
    modFileIO::OpenModelFile();
    StopSolution = false;
    modRun::RunHooks hooks;
    ASSERT_EQ(modRun::SolveModel(hooks), modRun::RunOutcome::Completed) << prompt.All();
    const auto [exampleLoad, exampleRate] = WheelLoadAndRateIn("Z 310.00");
    ASSERT_GT(exampleLoad, 3000);
    prompt.Clear();

    // File > Open the solid axle.
    clsFileOpenSaveDialog::testAnswer = [&](const clsFileOpenSaveDialog&, long) {
        return std::optional<std::vector<std::string>>({axle});
    };
    win->ui()->mnuFileOpen->trigger();
    clsFileOpenSaveDialog::testAnswer = nullptr;
    ASSERT_EQ(CurrentModel.ModelFile(), axle);
    ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
    WindowTest::Activate(win);

    // Add/Remove Enabled, in the project information.
    auto* cover = SideBar<frmCover2>(0, "frmCover2");
    ASSERT_NE(cover, nullptr);
    QTest::mouseClick(cover->chkAddRemoveEnable, Qt::LeftButton);
    QTest::mouseClick(cover->cmdOK, Qt::LeftButton);
    WindowTest::Settle();
    ASSERT_TRUE(AddRemoveEnabled) << prompt.All();
    prompt.Clear();

    // The assemblies of the links, the Panhard rod and the coil springs go.
    auto* assemblies = SideBar<frmAssembly3>(4, "frmAssembly3");
    ASSERT_NE(assemblies, nullptr);
    for (const char* name : {"LOWER LINK FRONT BUSHING", "LOWER LINK REAR BUSHING", "UPPER LINK FRONT BUSHING",
                             "UPPER LINK REAR BUSHING", "PANHARD ROD", "RIDE SPRING"}) {
        ClickEntry(assemblies->ui()->lvwAssemblies, name);
        prompt.Answer(MsgResult::Yes);
        QTest::mouseClick(assemblies->ui()->cmdDeleteAssembly, Qt::LeftButton);
    }
    QTest::mouseClick(assemblies->ui()->cmdOK, Qt::LeftButton);
    WindowTest::Settle();
    OnlyAsked("Would you like to delete", "assemblies");
    EXPECT_EQ(Assemblies.Count(), 3) << "the damper pair and the axle weld";

    // Their points, with the graphic elements drawn with them.
    auto* points = SideBar<frmPoint>(2, "frmPoint");
    ASSERT_NE(points, nullptr);
    for (const char* name : {"LOWER LINK FRONT", "LOWER LINK REAR", "UPPER LINK FRONT", "UPPER LINK REAR",
                             "PANHARD ROD AXLE END", "PANHARD ROD FRAME END", "SPRING BOTTOM", "SPRING TOP"}) {
        ClickRow(points->ui()->MSHFlexGrid1, name);
        prompt.Answer(MsgResult::Yes);
        QTest::mouseClick(points->ui()->cmdDeletePoint, Qt::LeftButton);
    }
    EXPECT_TRUE(prompt.Saw("The graphic elements Lower Link and Lower Link Front Bushing are drawn with it")) << prompt.All();
    QTest::mouseClick(points->ui()->cmdOK, Qt::LeftButton);
    WindowTest::Settle();
    OnlyAsked("Are you sure you want to delete - ", "points");
    for (const GraphicRecord& g : Graphics)
        for (int n : {static_cast<int>(g.Point1), static_cast<int>(g.Point2)})
            if (n != 0) {
                EXPECT_GT(modPoints::FindPointIndex(n), 0) << g.Name << " is drawn with a deleted point";
            }

    // The link bodies.
    auto* bodies = SideBar<frmPart>(1, "frmPart");
    ASSERT_NE(bodies, nullptr);
    for (const char* name : {"LOWER LINK", "UPPER LINK"}) {
        ClickRow(bodies->ui()->MSHFlexGrid1, name);
        prompt.Answer(MsgResult::Yes);
        QTest::mouseClick(bodies->ui()->cmdDeletePart, Qt::LeftButton);
    }
    QTest::mouseClick(bodies->ui()->cmdOK, Qt::LeftButton);
    WindowTest::Settle();
    OnlyAsked("Are you sure you want to delete - ", "bodies");
    EXPECT_LT(modMCS::FindBody(std::string("LOWER LINK")), 1);
    EXPECT_LT(modMCS::FindBody(std::string("UPPER LINK(SYM)")), 1);

    // The leaf springs of the leaf example, typed into the leaf-spring window.
    prompt.Answer(MsgResult::Yes);  // "This Model currently doesn't have a Leaf Spring."
    auto* springs = SideBar<frmLeafSpring>(7, "frmLeafSpring");
    ASSERT_NE(springs, nullptr);
    OnlyAsked("This Model currently doesn't have a Leaf Spring.", "leaf spring");
    const LeafSpring::Entries e = ExampleModels::RearLeafSprings();
    for (int r = 0; r < LeafSpring::kKeyRows; ++r) {
        const auto& row = e.KeyPoints[static_cast<size_t>(r)];
        TypeRow(*springs, springs->grdPointLocation, r, {row[0], row[1], row[2]});
    }
    TypeRow(*springs, springs->grdPointLocation, 6, {"0"});
    const std::pair<int, const LeafSpring::HalfEntries*> halves[2] = {{1, &e.Front}, {2, &e.Rear}};
    for (const auto& [tab, half] : halves) {
        springs->tabLeafSpring->setCurrentIndex(tab);
        QTableWidget* grid = tab == 1 ? springs->grdFrontHalf : springs->grdRearHalf;
        for (int r = 0; r < LeafSpring::kStationRows; ++r) {
            const auto& row = half->Stations[static_cast<size_t>(r)];
            TypeRow(*springs, grid, r, {row.begin(), row.end()});
        }
        grid->scrollToBottom();  // the last row scrolled into view would move the edit up one row
        TypeRow(*springs, grid, 11, {half->ElasticModulus});
        TypeRow(*springs, grid, 12, {half->ShearModulus});
    }
    QTest::mouseClick(springs->cmdOK, Qt::LeftButton);
    WindowTest::Settle();
    ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
    const std::string made = prompt.Last();
    EXPECT_NE(made.find("- 5 key points (eye, clamps, shackle), the clamps on the axle body AXLE"), std::string::npos) << made;
    EXPECT_NE(made.find("- its eye BUSHING CENTER AT FRONT EYE to the frame (a bushing to a ground point)\r\n"
                        "- its shackle end SPRING AT SHACKLE to SHACKLE AT FRAME (a link: the shackle)"),
              std::string::npos)
        << made;
    EXPECT_EQ(made.find("CLAMP POINT to"), std::string::npos) << "no clamp needs a join: " << made;
    prompt.Clear();

    // The joins the OK asked for: a ground point at the eye, a bushing to it, the shackle link.
    points = SideBar<frmPoint>(2, "frmPoint");
    ASSERT_NE(points, nullptr);
    points->execDialog = [](QDialog& d) {
        WindowTest::Activate(&d);
        for (const char* keys : {"FH", "FRONT HANGER", "G", "2100", "500"}) {
            QTest::keyClicks(QApplication::focusWidget(), keys);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QTest::keyClicks(QApplication::focusWidget(), "420");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return d.result();
    };
    QTest::mouseClick(points->ui()->cmdAddPoint, Qt::LeftButton);
    QTest::mouseClick(points->ui()->cmdOK, Qt::LeftButton);
    WindowTest::Settle();
    ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
    ASSERT_EQ(modPoints::PointBody(modPoints::FindPointNumber("FRONT HANGER", "-9999")), -1) << "on the ground";

    auto* components = SideBar<frmComponents3>(3, "frmComponents3");
    ASSERT_NE(components, nullptr);
    EnterComponents(*components, {
                                     {"Eye Bushing", "Bushing", {"8000", "2000", "8000", "200000", "5000", "200000"}},
                                     {"Shackle", "Link", {"130.384048104053"}},
                                 });
    Ui::frmComponents3* cu = components->ui();
    QTest::mouseClick(cu->cmdOK, Qt::LeftButton);
    WindowTest::Settle();

    assemblies = SideBar<frmAssembly3>(4, "frmAssembly3");
    ASSERT_NE(assemblies, nullptr);
    Ui::frmAssembly3* au = assemblies->ui();
    const struct {
        const char *name, *component, *first, *second;
    } joins[] = {
        {"FRONT EYE BUSHING", "Eye Bushing", "   (FH) FRONT HANGER", "   (FBC) BUSHING CENTER AT FRONT EYE"},
        {"SHACKLE", "Shackle", "   (SAF) SHACKLE AT FRAME", "   (SAS) SPRING AT SHACKLE"},
    };
    for (const auto& j : joins) {
        QTest::mouseClick(au->cmdAddAssembly, Qt::LeftButton);
        WindowTest::TypeInto(au->txtAssemblyName, j.name);
        Choose(au->cboComponent, j.component);
        Choose(au->cboFirstPoint, j.first);
        Choose(au->cboSecondPoint, j.second);
        QTest::mouseClick(au->cmdApply, Qt::LeftButton);
        ASSERT_TRUE(prompt.messages.empty()) << j.name << ": " << prompt.All();
    }
    QTest::mouseClick(au->cmdOK, Qt::LeftButton);
    WindowTest::Settle();

    // A ride run from the toolbar; the load-case dialog is modal: Ride and Solve once it is up.
    ModelSolved = false;
    bool solved = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dlg = qobject_cast<frmLoads*>(w)) {
                QTest::mouseClick(dlg->ui()->optRide, Qt::LeftButton);
                QTest::mouseClick(dlg->ui()->cmdSolve, Qt::LeftButton);
                solved = true;
            }
    });
    win->tbToolBar_ButtonClick("Execute");
    WindowTest::Settle();
    ASSERT_TRUE(solved);
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    ASSERT_TRUE(ModelSolved);
    const auto [load, rate] = WheelLoadAndRateIn("Z 310.00");
    EXPECT_NEAR(load, exampleLoad, 0.01 * exampleLoad);
    EXPECT_NEAR(rate, exampleRate, 0.01 * exampleRate);
}

}  // namespace
