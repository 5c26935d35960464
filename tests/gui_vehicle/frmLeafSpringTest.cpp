// The leaf-spring window: its grids, editing in place, Apply through the generator and the
// grids filled again from the model.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <tuple>
#include <vector>

#include "app/modMCSLookups.h"
#include "app/modPoints.h"
#include "editors/vehicle/gui/frmLeafSpring.h"
#include "tests/gui_vehicle/VehicleWindowFixture.h"
#include "tests/support/ExampleModelFile.h"
#include "tools/ExampleModels.h"
#include "util/GridText.h"

namespace {

// Drives the window through its in-place editors, so that the key filter, the cell formatting and
// the moves between cells take part. All three grids share one set of editors, one for each
// column.
class LeafSpringWindowTest : public VehicleWindowTest {
protected:
    std::unique_ptr<frmLeafSpring> OpenWindow() {
        auto w = std::make_unique<frmLeafSpring>();
        w->show();
        WindowTest::Settle();
        return w;
    }
    // Types into a cell through its editor; the editor opens when the cell becomes current.
    static void Type(frmLeafSpring& w, QTableWidget* grid, int row, int column, const QString& text) {
        grid->setCurrentCell(row, column);
        QLineEdit* editor = w.txtParam[static_cast<size_t>(column)];
        // A cell that cannot be edited shows no editor, and typing would then go nowhere; the
        // check names the cell at fault.
        EXPECT_TRUE(editor->isVisible()) << row << "," << column;
        editor->selectAll();
        QTest::keyClicks(editor, text);
    }
    // Meant for cells that have an item; unlike a lookup of arbitrary cells, it does not test for
    // null.
    static QString Cell(QTableWidget* g, int r, int c) { return g->item(r, c)->text(); }
    // Fills ten stations and the two moduli of an empty half. Row r gets X = 60r, 0, r squared, 12
    // and 60, so the last one, row 9, reads 540, 0, 81, 12, 60. Row 10 is left alone.
    static void FillHalf(frmLeafSpring& w, QTableWidget* grid) {
        for (int r = 0; r < 10; ++r) {
            grid->setCurrentCell(r, 0);
            for (const QString& v : {QString::number(60 * r), QString("0"), QString::number(r * r), QString("12"),
                                     QString("60")}) {
                // The column is read from the grid instead of being counted, so the typing follows
                // wherever the Shift+Right before it really went.
                const int c = grid->currentColumn();
                QTest::keyClicks(w.txtParam[static_cast<size_t>(c)], v);
                // After the fifth value there is no column left to move to; the next pass sets its
                // own row.
                if (c < 4) QTest::keyClick(w.txtParam[static_cast<size_t>(c)], Qt::Key_Right, Qt::ShiftModifier);
            }
        }
        grid->scrollToBottom();  // the last row scrolled into view would move the edit up one row
        Type(w, grid, 11, 0, "200000");
        Type(w, grid, 12, 0, "80000");
    }
};

TEST_F(LeafSpringWindowTest, OpensEmptyOnAModelWithoutTablesAndShowsItsLayout) {
    auto w = OpenWindow();
    EXPECT_EQ(w->windowTitle(), "Leaf Spring");
    // The model has no leaf-spring tables, so the window takes the spring as a new one.
    EXPECT_TRUE(w->NewLeafSpring());
    EXPECT_TRUE(w->cmdApply->isEnabled());
    EXPECT_EQ(w->tabLeafSpring->tabText(0), "&Key Point Locations");
    EXPECT_EQ(w->grdPointLocation->rowCount(), 7);
    EXPECT_EQ(w->grdPointLocation->verticalHeaderItem(0)->text(), "1.) Bushing Center @ Front Eye");
    EXPECT_EQ(w->grdPointLocation->verticalHeaderItem(6)->text(), "Seat Angle");
    EXPECT_EQ(Cell(w->grdPointLocation, 6, 1), "DEG");
    EXPECT_EQ(w->grdFrontHalf->rowCount(), 13);
    EXPECT_EQ(w->grdFrontHalf->horizontalHeaderItem(3)->text(), "Effective Thickness");
    // "Effective Thickness" shows whole, a word a line.
    for (QTableWidget* g : {w->grdFrontHalf, w->grdRearHalf}) {
        // The heading is wrapped at the blank, so each word needs its own width and the header
        // needs the height of two lines.
        const QFontMetrics fm = g->horizontalHeader()->fontMetrics();
        EXPECT_TRUE(g->horizontalHeader()->defaultAlignment().toInt() & Qt::TextWordWrap);
        EXPECT_GE(g->columnWidth(3), fm.horizontalAdvance("Effective") + 4);
        EXPECT_GE(g->columnWidth(3), fm.horizontalAdvance("Thickness") + 4);
        EXPECT_GE(g->horizontalHeader()->height(), 2 * fm.height());
    }
    EXPECT_EQ(Cell(w->grdFrontHalf, 11, 1), "N mm^2");
    EXPECT_TRUE(w->imgSpringPoints->isVisible());
    EXPECT_FALSE(w->imgSpring->isVisible());

    // A grey cell of the key-point grid opens no editor on entering it.
    w->grdPointLocation->setCurrentCell(5, 1);
    for (QLineEdit* e : w->txtParam) EXPECT_FALSE(e->isVisible());
    // Typing formats the cell; letters do not reach it.
    Type(*w, w->grdPointLocation, 0, 0, "1234a");
    EXPECT_EQ(Cell(w->grdPointLocation, 0, 0), "1,234.00");
    w->tabLeafSpring->setCurrentIndex(1);
    EXPECT_FALSE(w->txtParam[0]->isVisible()) << "switching tabs hides the editor";
    EXPECT_TRUE(w->imgSpring->isVisible());
    // The shown text is rounded to two decimals, so 0.1256 becomes 0.13.
    Type(*w, w->grdFrontHalf, 0, 0, "0.1256");
    EXPECT_EQ(Cell(w->grdFrontHalf, 0, 0), "0.13");
}

TEST_F(LeafSpringWindowTest, ApplyGeneratesTheSpringAndTheWindowReadsItBack) {
    auto w = OpenWindow();
    // X, Y and Z of the five key points, in the order of the grid's first five rows. Row 5 is
    // skipped, and row 6 takes the seat angle.
    const char* key[5][3] = {{"-600", "500", "420"}, {"-60", "500", "300"}, {"60", "500", "300"},
                             {"620", "500", "460"}, {"600", "500", "380"}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c) Type(*w, w->grdPointLocation, r, c, key[r][c]);
    Type(*w, w->grdPointLocation, 6, 0, "5.73");
    w->tabLeafSpring->setCurrentIndex(1);
    FillHalf(*w, w->grdFrontHalf);
    w->tabLeafSpring->setCurrentIndex(2);
    FillHalf(*w, w->grdRearHalf);
    EXPECT_EQ(Cell(w->grdRearHalf, 9, 0), "540.00");
    EXPECT_EQ(Cell(w->grdRearHalf, 9, 4), "60.00");
    WindowTest::Shot(w.get(), "frmLeafSpring-rear");
    w->tabLeafSpring->setCurrentIndex(0);
    WindowTest::Shot(w.get(), "frmLeafSpring-keypoints");
    w->cmdOK_Click();
    WindowTest::Settle();
    // OK says what was made and what must still be joined: on a model without a leaf spring, the
    // eye and the shackle; the clamps went on the axle, a body of that name on a model without
    // a wheel centre.
    ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
    EXPECT_EQ(prompt.messages[0].title, "Leaf Spring");
    // Searching backwards from position 0 can only match at the start, so a result of 0 means that
    // the message begins with this text.
    EXPECT_EQ(prompt.Last().rfind("The leaf spring window made, each with its mirror twin:\r\n- the bodies LEAF SPRING "
                                  "FRONT and LEAF SPRING REAR\r\n- 5 key points (eye, clamps, shackle), the clamps on "
                                  "the axle body AXLE",
                                  0),
              0u)
        << prompt.Last();
    for (const char* join : {"its eye BUSHING CENTER AT FRONT EYE to the frame",
                             "its shackle end SPRING AT SHACKLE to SHACKLE AT FRAME"})
        EXPECT_NE(prompt.Last().find(join), std::string::npos) << join;
    // The clamps already sit on the axle body, so they must not be listed among the joins still to
    // be made.
    EXPECT_EQ(prompt.Last().find("its clamp"), std::string::npos) << prompt.Last();
    // Two bodies, each with its mirror twin, make four.
    EXPECT_EQ(Components.Count(), 4);
    EXPECT_EQ(Assemblies.Count(), 4);
    ASSERT_EQ(LeafSpringTables.Count(), 4);
    EXPECT_EQ(LeafSpringTables[3].LeafCount, 10);
    EXPECT_TRUE(ModelChanged);

    Reopen();
    auto again = OpenWindow();
    EXPECT_FALSE(again->NewLeafSpring());
    EXPECT_EQ(Cell(again->grdPointLocation, 0, 0), "-600.00");
    EXPECT_EQ(Cell(again->grdPointLocation, 6, 0), "5.73");
    // Stations read back from the model come without the two decimals that typing gives them:
    // "540" here, "540.00" before. The key points are formatted both times.
    EXPECT_EQ(Cell(again->grdFrontHalf, 9, 0), "540");
    EXPECT_EQ(Cell(again->grdFrontHalf, 11, 0), "200000");
    EXPECT_EQ(Cell(again->grdRearHalf, 12, 0), "80000");
    // Counted before the second Apply, which must find the points it made earlier and update them
    // instead of adding more.
    const int points = Points.Count();
    again->cmdApply_Click();
    EXPECT_EQ(Points.Count(), points) << "a second Apply makes nothing new";
}

TEST_F(LeafSpringWindowTest, DownOnTheElasticModulusMovesTheEditToTheShearModulusAndStaysThere) {
    auto w = OpenWindow();
    w->tabLeafSpring->setCurrentIndex(1);
    QTableWidget* g = w->grdFrontHalf;
    // Going from row 11 to row 12 is only a hard case when the grid has to scroll for it. In a
    // grid that shows all its rows the test would prove nothing.
    ASSERT_LT(g->viewport()->height(), g->rowCount() * g->rowHeight(0)) << "the grid must scroll for this";
    Type(*w, g, 11, 0, "206000");
    ASSERT_EQ(g->currentRow(), 11);
    // The move scrolls the grid while the editor is being placed. If the edit slipped back to row
    // 11, the text typed next would land in the elastic modulus.
    QTest::keyClick(w->txtParam[0], Qt::Key_Down);
    WindowTest::Settle();
    EXPECT_EQ(g->currentRow(), 12) << "the row the key asked for";
    EXPECT_TRUE(w->txtParam[0]->isVisible());
    QTest::keyClicks(w->txtParam[0], "79000");
    EXPECT_EQ(Cell(g, 11, 0), "206,000.00") << "the elastic modulus is not overwritten";
    EXPECT_EQ(Cell(g, 12, 0), "79,000.00");

    // Up from the top of the grid's view, scrolled to the end, keeps its row as well.
    g->setCurrentCell(5, 2);
    QTest::keyClick(w->txtParam[2], Qt::Key_Up);
    WindowTest::Settle();
    EXPECT_EQ(g->currentRow(), 4);
}

TEST_F(LeafSpringWindowTest, TheStationGridsSayTheyAreInTheClampFrame) {
    auto w = OpenWindow();
    EXPECT_FALSE(w->lblStationFrame->isVisible());
    // Tab 1 holds the front half and tab 2 the rear half. Only the three coordinate columns carry
    // the clamp note, since the columns after them hold no positions.
    for (int tab : {1, 2}) {
        w->tabLeafSpring->setCurrentIndex(tab);
        QTableWidget* g = tab == 1 ? w->grdFrontHalf : w->grdRearHalf;
        for (int c = 0; c < 3; ++c) EXPECT_TRUE(g->horizontalHeaderItem(c)->text().contains("(clamp)")) << c;
        EXPECT_TRUE(w->lblStationFrame->isVisible());
        EXPECT_TRUE(w->lblStationFrame->text().contains("not in model axes"));
    }
    EXPECT_EQ(w->grdPointLocation->horizontalHeaderItem(0)->text(), "X") << "key points stay in model axes";
    WindowTest::Shot(w.get(), "frmLeafSpring-stations");
}

TEST_F(LeafSpringWindowTest, OKOnARefusedCellKeepsTheWindow) {
    auto w = OpenWindow();
    // The text goes straight into the item, past the editor. 1e309 is beyond the largest Double,
    // about 1.8e308, so no number can be made of it.
    w->grdPointLocation->item(0, 0)->setText("1e309");
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    WindowTest::Settle();
    // The message counts rows from 1, so the grid's row 0 is reported as row 1.
    EXPECT_TRUE(prompt.Saw("Key Point Locations, row 1, column \"X\"")) << prompt.All();
    EXPECT_TRUE(w->isVisible());
    // The entries are checked before anything is made, so a refusal leaves no half-built spring
    // behind.
    EXPECT_EQ(Points.Count(), 0);
}

TEST_F(LeafSpringWindowTest, OpensOnTheLeafSpringExample) {
    OpenExampleModel(ExampleModels::kRearLeafSpringAxle);
    ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
    auto w = OpenWindow();
    EXPECT_FALSE(w->NewLeafSpring());
    EXPECT_EQ(Cell(w->grdPointLocation, 0, 0), "2,100.00");
    EXPECT_EQ(Cell(w->grdPointLocation, 6, 0), "0.00");
    EXPECT_EQ(Cell(w->grdFrontHalf, 9, 0), "514.59");  // the free leaf, arched beyond the design shape
    EXPECT_EQ(Cell(w->grdRearHalf, 11, 0), "206000");
    WindowTest::Shot(w.get(), "frmLeafSpring-example-keypoints");
    w->tabLeafSpring->setCurrentIndex(1);
    WindowTest::Shot(w.get(), "frmLeafSpring-example-front");
    // Applying the example's own values again changes none of its items.
    const int points = Points.Count(), components = Components.Count();
    w->cmdApply_Click();
    EXPECT_EQ(Points.Count(), points);
    EXPECT_EQ(Components.Count(), components);
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

// Stations typed into the leaf example's grids that cannot give a leaf its beam can solve are
// refused at OK by the cell to mend; the window stays and the model keeps its spring.
TEST_F(LeafSpringWindowTest, OKRefusesStationsThatCannotGiveASoundLeafByTheirCell) {
    // The first case moves station 1 off the clamp, the second turns X back below the row before
    // it, and the third empties rows 6 to 10 so that five of ten stations remain. Each refusal
    // names the cell to mend, in the last case the end of the shortened leaf.
    const struct {
        const char* what;
        int tab;
        std::vector<std::tuple<int, int, const char*>> cells;  // row, column, text ("" empties)
        const char* refusal;
    } cases[] = {
        {"the first station 110 from the clamp", 1, {{0, 0, "110"}},
         "The entry \"110.00\" in Front half of Leaf, row 1, column \"X\" puts station 1 away from the clamp"},
        {"X in model axes on the front half", 1, {{1, 0, "-57.18"}},
         "The entry \"-57.18\" in Front half of Leaf, row 2, column \"X\" does not lie beyond the X of row 1"},
        {"five stations, half the leaf", 2,
         {{5, 0, ""}, {5, 1, ""}, {5, 2, ""}, {5, 3, ""}, {5, 4, ""}, {6, 0, ""}, {6, 1, ""}, {6, 2, ""}, {6, 3, ""},
          {6, 4, ""}, {7, 0, ""}, {7, 1, ""}, {7, 2, ""}, {7, 3, ""}, {7, 4, ""}, {8, 0, ""}, {8, 1, ""}, {8, 2, ""},
          {8, 3, ""}, {8, 4, ""}, {9, 0, ""}, {9, 1, ""}, {9, 2, ""}, {9, 3, ""}, {9, 4, ""}},
         "The entry \"227.42\" in Rear half of Leaf, row 5, column \"X\" ends the leaf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenExampleModel(ExampleModels::kRearLeafSpringAxle);
        // Saves the example under the test's own path and clears the changed mark, so a mark found
        // later can only come from the OK below.
        Reopen();
        prompt.Clear();
        // Kept to be compared exactly afterwards: a refused OK may not rewrite the stations even
        // with nearly equal values.
        const double firstX = LeafSpringTables[1].Station[0][0], secondX = LeafSpringTables[1].Station[1][0];
        auto w = OpenWindow();
        w->tabLeafSpring->setCurrentIndex(c.tab);
        QTableWidget* g = c.tab == 1 ? w->grdFrontHalf : w->grdRearHalf;
        for (const auto& [row, column, text] : c.cells) {
            g->setCurrentCell(row, column);
            QLineEdit* editor = w->txtParam[static_cast<size_t>(column)];
            ASSERT_TRUE(editor->isVisible());
            editor->selectAll();
            // An empty text in the table means that the cell is to be emptied, which takes a
            // Delete because there is no character to type.
            if (*text) QTest::keyClicks(editor, text);
            else QTest::keyClick(editor, Qt::Key_Delete);
        }
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        WindowTest::Settle();
        ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
        EXPECT_EQ(prompt.Last().rfind(c.refusal, 0), 0u) << prompt.Last();
        EXPECT_TRUE(w->isVisible()) << "the window stays for a correction";
        EXPECT_FALSE(ModelChanged);
        EXPECT_EQ(LeafSpringTables[1].Station[0][0], firstX);
        EXPECT_EQ(LeafSpringTables[1].Station[1][0], secondX);
        EXPECT_EQ(LeafSpringTables[3].LeafCount, 10);
    }
}

// What a user types into a key-point cell (a Single) and a station cell (a Double) of the leaf
// spring example through the cells' editors, the key filter in between, leaving the cell by Tab
// or a click into another cell before clicking Apply.
struct TypedCellCase {
    bool station;        // front half, row 3, Z; else the key points, row 1, X
    const char* typed;
    WindowTest::Leave leave;
    const char* refusal;  // a part of the message; nullptr when nothing is refused
    bool kept;            // the keys never reached the cell: the model keeps its value
    // Looked at only when the entry is neither refused nor kept. It is compared exactly, which
    // works for the key point's Single because 2150.25 is a sum of powers of two that fits it.
    double stored;
};

// Takes its helpers from the window's fixture and runs the same steps once for each case of the
// list at the end.
class LeafSpringTypingTest : public LeafSpringWindowTest, public ::testing::WithParamInterface<TypedCellCase> {};

TEST_P(LeafSpringTypingTest, EveryEntryIsRefusedByItsCellOrStoredAsTyped) {
    const TypedCellCase& c = GetParam();
    // Goes into the failure messages, so that a failing case can be told by its cell, its text and
    // the way the cell was left.
    const std::string shown = std::string(c.station ? "station " : "key point ") + c.typed + " left by " +
                              WindowTest::Name(c.leave);
    OpenExampleModel(ExampleModels::kRearLeafSpringAxle);
    Reopen();  // the example as a model of the test's own, so that Apply and Save touch no shipped file
    // Looks the value up anew on each call, finding the key point by its name, because Reopen
    // loads the model again and an index or reference taken earlier might no longer fit.
    auto value = [&] {
        return c.station ? LeafSpringTables[1].Station[2][2]
                         : Points[modPoints::FindPointIndex(std::string(LeafSpring::kKeyPointNames[0]))].X;
    };
    const double before = value();
    auto w = OpenWindow();
    // The test depends on the editor losing the focus, so the window must be active before the
    // cell is entered.
    WindowTest::Activate(w.get());
    if (c.station) w->tabLeafSpring->setCurrentIndex(1);
    QTableWidget* g = c.station ? w->grdFrontHalf : w->grdPointLocation;
    const int row = c.station ? 2 : 0, column = c.station ? 2 : 0;
    // Cell rectangles are given in the coordinates of the viewport, so the click has to go to the
    // viewport and not to the grid around it.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, column)).center());
    QLineEdit* editor = w->txtParam[static_cast<size_t>(column)];
    ASSERT_TRUE(editor->isVisible()) << shown;
    editor->selectAll();
    if (*c.typed) QTest::keyClicks(editor, c.typed);
    else QTest::keyClick(editor, Qt::Key_Delete);
    if (c.leave == WindowTest::Leave::Tab) {
        QTest::keyClick(editor, Qt::Key_Tab);
    } else {
        // The neighbour in the same row is sure to be near the cell just edited, so leaving by a
        // click needs no scrolling of rows.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, column + 1)).center());
        EXPECT_EQ(g->currentColumn(), column + 1) << shown;
    }
    // Both ways of leaving must have ended the edit before Apply is clicked, so that Apply reads
    // the cell and not a text still being typed.
    EXPECT_FALSE(editor->hasFocus()) << shown;
    QTest::mouseClick(w->cmdApply, Qt::LeftButton);
    // A refused entry must bring exactly one message and leave the model as it was. There is
    // nothing to save then, so the case ends here.
    if (c.refusal) {
        ASSERT_EQ(prompt.messages.size(), 1u) << shown << prompt.All();
        EXPECT_NE(prompt.Last().find(c.refusal), std::string::npos) << shown << ": " << prompt.Last();
        EXPECT_EQ(value(), before) << shown;
        EXPECT_FALSE(ModelChanged) << shown;
        return;
    }
    EXPECT_TRUE(prompt.messages.empty()) << shown << prompt.All();
    const double want = c.kept ? before : c.stored;
    EXPECT_EQ(value(), want) << shown;
    // The second comparison runs through the file, so the written text must give back the same
    // number to the last bit.
    Reopen();
    EXPECT_EQ(value(), want) << shown << " after saving and reopening";
}

using WindowTest::Leave;
// Names only the place. The cases that use it check that the right cell is refused and leave the
// reason in the message open.
constexpr const char* kKeyCell = "in Key Point Locations, row 1, column \"X\" ";
// The same texts go to a Single and a Double. 1e308 and 3.4028235e38 fit a Double and are stored
// as stations, but as key points they lie beyond the largest Single, about 3.40282347e38. 1e309 is
// too large for both. "abc" never passes the key filter, so the old value stays, while the comma
// of "12,5" does pass and is refused on Apply.
INSTANTIATE_TEST_SUITE_P(
    Cells, LeafSpringTypingTest,
    ::testing::Values(
        TypedCellCase{false, "abc", Leave::Tab, nullptr, true, 0},
        TypedCellCase{false, "12,5", Leave::Click, "The entry \"12,5\" in Key Point Locations, row 1, column \"X\" is not a number.",
                      false, 0},
        TypedCellCase{false, "1e309", Leave::Tab, "The entry \"1e309\" in Key Point Locations, row 1, column \"X\" is beyond",
                      false, 0},
        TypedCellCase{false, "1e308", Leave::Click, kKeyCell, false, 0},
        TypedCellCase{false, "3.4028235e38", Leave::Tab, kKeyCell, false, 0},
        TypedCellCase{false, "", Leave::Click, "A number is required in Key Point Locations, row 1, column \"X\".", false, 0},
        TypedCellCase{false, "2150.25", Leave::Tab, nullptr, false, 2150.25},
        TypedCellCase{true, "abc", Leave::Click, nullptr, true, 0},
        TypedCellCase{true, "12,5", Leave::Tab, "The entry \"12,5\" in Front half of Leaf, row 3, column \"Z\" is not a number.",
                      false, 0},
        TypedCellCase{true, "1e309", Leave::Click, "The entry \"1e309\" in Front half of Leaf, row 3, column \"Z\" is beyond",
                      false, 0},
        TypedCellCase{true, "1e308", Leave::Tab, nullptr, false, 1e308},
        TypedCellCase{true, "3.4028235e38", Leave::Click, nullptr, false, 3.4028235e38},
        TypedCellCase{true, "", Leave::Tab, "A number is required in Front half of Leaf, row 3, column \"Z\".", false, 0},
        TypedCellCase{true, "-12.5", Leave::Click, nullptr, false, -12.5}));

}  // namespace
