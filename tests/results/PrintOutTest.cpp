/*
 * Checks the printed result pages by laying them out with made-up font metrics and reading back
 * where each text landed. A print-out function fills a PrintDocument, whose pages keep the texts
 * with position and font size; Lines turns it into plain lines for checks of content, and Find
 * picks out single texts for checks of place. The inputs are the global results of the fixture's
 * model, which has five load cases with the first two unreported. Tests that need more rows,
 * another unit label or stale results change those globals before they print.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/modMCS.h"
#include "results/ResultPrintOuts.h"
#include "tests/results/ResultsFixture.h"

namespace {

using namespace ResultPrintOuts;

// Fixed metrics that make the columns easy to check: 0.1 in per character, 0.2 in per line at
// 10 points (both scale with the size).
class GridMetrics : public PrintMetrics {
public:
    // All characters are equally wide here, so a text of n characters at 10 points ends n * 0.1 in
    // after its start.
    double TextWidth(const std::string& t, double size) const override { return t.size() * AverageCharWidth(size); }
    double TextHeight(double size) const override { return 0.02 * size; }
    double AverageCharWidth(double size) const override { return 0.01 * size; }
};

// A line counts once its line feed is reached; text after the last line feed is left out.
std::vector<std::string> Lines(const PrintDocument& doc) {
    std::vector<std::string> out;
    std::string text = doc.PlainText(), line;
    for (char ch : text) {
        if (ch == '\n') {
            out.push_back(line);
            line.clear();
        } else {
            line += ch;
        }
    }
    return out;
}

// Gives the first text that matches exactly, or null. Pages count from 0, and a page that does not
// exist throws. The pointer leads into the document, so it must not outlive it.
const PrintedText* Find(const PrintDocument& doc, const std::string& text, size_t page = 0) {
    for (const PrintedText& t : doc.Pages().at(page).texts)
        if (t.text == text) return &t;
    return nullptr;
}

class PrintOutTest : public ResultsTest {
protected:
    GridMetrics metrics;
};

TEST_F(PrintOutTest, PrintCasesOfEachOption) {
    // c = 5 cases, u = 2 unreported.
    EXPECT_EQ(BuildPrintCases(kAllCases, 4, {}), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(BuildPrintCases(kExtremeCases, 4, {}), (std::vector<int>{3, 4, 5}));
    // The user's selection holds 0-based positions among the reported cases. With 2 unreported
    // ones before them, position 0 is case 3 and position 2 is case 5.
    EXPECT_EQ(BuildPrintCases(kUserSelected, 4, {0, 2}), (std::vector<int>{3, 5}));
    EXPECT_TRUE(BuildPrintCases(kUserSelected, 4, {}).empty());
    EXPECT_EQ(BuildPrintCases(kCurrentCase, 4, {}), (std::vector<int>{4}));
    const struct {
        std::vector<const char*> names;
        // First, middle and last reported case, with repeats kept. The middle is the first plus
        // half the reported count, rounded down: four reported cases from 3 on give 3 + 2 = 5, two
        // from 1 on give 1 + 1 = 2.
        std::vector<int> extreme;
    } cases[] = {
        {{"a"}, {1, 1, 1}},
        {{"a", "b"}, {1, 2, 2}},
        {{" ", " ", "a", "b", "c", "d"}, {3, 5, 6}},
    };
    for (const auto& c : cases) {
        LoadCases.Reset();
        for (const char* n : c.names) LoadCases.Append(n);
        EXPECT_EQ(BuildPrintCases(kExtremeCases, 1, {}), c.extreme);
    }
}

TEST_F(PrintOutTest, SdfPrintOutHasTitleBlockCaseHeadingAndSelectedRows) {
    PrintDocument doc(metrics);
    PrintSDFOut(doc, {4}, "05/03/2024");
    const auto lines = Lines(doc);
    // Three title lines, the case, the heading and 12 selected rows. Stopping here on a short
    // print-out keeps the indexing below in range.
    ASSERT_GE(lines.size(), 5u + 12);
    EXPECT_EQ(lines[0], "Sdf Output");
    EXPECT_EQ(lines[1], folder.Path("front.kvm") + "     Date Printed 05/03/2024");
    EXPECT_EQ(lines[2], "Solved in Ride");
    EXPECT_EQ(lines[3], "Design 0.0 mm");  // the empty line prints nothing
    EXPECT_EQ(lines[4], "Sdf Names Left Right Average Comment Units");
    // The columns run left, right, average, which are value slots 1, 3 and 2. SDF 55 comes first
    // because rows follow the display order, not the SDF number.
    EXPECT_EQ(lines[5], SdfNames[55] + " " + modMCS::FormatValue(SdfValues(4, 55, 1)) + " " +
                            modMCS::FormatValue(SdfValues(4, 55, 3)) + " " + modMCS::FormatValue(SdfValues(4, 55, 2)) +
                            " Over " + SdfUnitText(55));
    EXPECT_EQ(lines.size(), 5u + 12);
    // Lines start at 0.25 in; columns at their tab positions; the title block from 0.5 in.
    EXPECT_DOUBLE_EQ(Find(doc, "Sdf Output")->x, 0.25);
    EXPECT_DOUBLE_EQ(Find(doc, "Sdf Output")->y, 0.5);
    // Tab columns count from 1, so column 35 starts 34 characters from the edge.
    EXPECT_DOUBLE_EQ(Find(doc, "Left")->x, 34 * 0.1);
    EXPECT_DOUBLE_EQ(Find(doc, "Units")->x, 104 * 0.1);
    // Title 0.5, file 0.7, caption 0.9, empty 1.1, case 1.3, heading 1.5.
    EXPECT_NEAR(Find(doc, "Design 0.0 mm")->y, 1.3, 1e-9);
    EXPECT_NEAR(Find(doc, "Sdf Names")->y, 1.5, 1e-9);
}

TEST_F(PrintOutTest, APageBreakRepeatsTheHeadingButNotTheTitleOrTheCase) {
    // Selecting every row makes 85 per case, 170 for the two cases. A page holds fewer than 50
    // lines, so the print-out has to break several times.
    for (int r = 1; r <= 85; ++r) SdfRunTypeFlags[kGroupRide][r] = 1;
    PrintDocument doc(metrics);
    PrintSDFOut(doc, {3, 4}, "d");
    ASSERT_GE(doc.Pages().size(), 3u);
    const auto& second = doc.Pages()[1].texts;
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second[0].text, "Sdf Names");
    EXPECT_DOUBLE_EQ(second[0].y, 0.5);
    EXPECT_EQ(Find(doc, "Sdf Output", 1), nullptr);
    // The test follows a line: no line starts at or below 10.0 + one line.
    for (const PrintedPage& p : doc.Pages())
        for (const PrintedText& t : p.texts) EXPECT_LT(t.y, 10.0 + 1e-9) << t.text;
    // Page 1: the heading at 1.5, rows from 1.7 up to the one that starts at 9.9.
    size_t rowsOnFirst = 0;
    // The first text of a row stands at exactly 0.25, so each row is counted once, and 1.6 cuts
    // off the heading at 1.5. From 1.7 to 9.9 in steps of 0.2 there are 42 rows.
    for (const PrintedText& t : doc.Pages()[0].texts)
        if (t.x == 0.25 && t.y > 1.6) ++rowsOnFirst;
    EXPECT_EQ(rowsOnFirst, 42u);
}

TEST_F(PrintOutTest, NothingSelectedOrNoCasePrintsTheTitleBlockAlone) {
    PrintDocument doc(metrics);
    PrintSDFOut(doc, {}, "d");
    EXPECT_EQ(Lines(doc), (std::vector<std::string>{"Sdf Output", folder.Path("front.kvm") + "     Date Printed d",
                                                     "Solved in Ride"}));
    PrintDocument outside(metrics);
    // Cases 0 and 9 lie outside the five load cases and are skipped without a case line or
    // heading.
    PrintLoadOut(outside, {0, 9}, "d");
    EXPECT_EQ(Lines(outside).size(), 3u);
    // Results of another model: the case and its heading, no values.
    ModelSolved = false;
    PrintDocument stale(metrics);
    PrintSDFOut(stale, {3}, "d");
    EXPECT_EQ(Lines(stale).size(), 5u);
}

TEST_F(PrintOutTest, LoadPrintOutWithSubscriptHeadings) {
    PrintDocument doc(metrics);
    PrintLoadOut(doc, {3}, "d");
    const auto lines = Lines(doc);
    EXPECT_EQ(lines[0], "Load Output");
    EXPECT_EQ(lines[3], "Jounce 10.0 mm");
    // A subscript is a text of its own, so plain text shows a blank between "F" and "X".
    EXPECT_EQ(lines[4], "Point Names F X F Y F Z M XX M YY M ZZ");
    EXPECT_EQ(lines[5], "UCA Bushing");
    EXPECT_EQ(lines[6], "Frame Mount 3,101.0 3,102.0 3,103.0 7.76E-04 3,105.0 3,106.0");
    // The second body of a point gets the same loads with opposite signs.
    EXPECT_EQ(lines[7], "Ground -3,101.0 -3,102.0 -3,103.0 -7.76E-04 -3,105.0 -3,106.0");
    EXPECT_EQ(lines[8].substr(0, 17), "UCA Front 3,107.0");
    EXPECT_EQ(lines[9].substr(0, 10), "Upper Arm ");
    EXPECT_EQ(lines[10], "Ball \"Joint\"");
    // A joint takes five lines, its name and four lines of values, and three joints are printed.
    EXPECT_EQ(lines.size(), 5u + 3 * 5);
    // The subscripts: two thirds of 10 points (6), ending at the bottom of the full line, and
    // the size and line position restored after them.
    const PrintedText* sub = Find(doc, "XX");
    ASSERT_NE(sub, nullptr);
    // Two thirds of 10 is 6.67, which goes down to 6 and not up to 7.
    EXPECT_EQ(sub->fontSize, 6);
    const PrintedText* m = Find(doc, "Point Names");
    // Equal bottoms put the smaller text lower: it is 0.12 in high against 0.2 in, so it starts
    // 0.08 in further down.
    EXPECT_NEAR(sub->y + metrics.TextHeight(6), m->y + metrics.TextHeight(10), 1e-9);
    EXPECT_EQ(Find(doc, "UCA Bushing")->fontSize, 10);
    EXPECT_DOUBLE_EQ(Find(doc, "F")->x, 34 * 0.1);
}

TEST_F(PrintOutTest, DisplacementPrintOutLeavesOutGroundFixedPoints) {
    ModelUnits.AngleLabel = "rad";
    PrintDocument doc(metrics);
    PrintDisplacementOut(doc, {3}, "d");
    const auto lines = Lines(doc);
    EXPECT_EQ(lines[0], "Displacement Output");
    EXPECT_EQ(lines[3], "Jounce 10.0 mm");
    EXPECT_EQ(lines[4], "Body");
    EXPECT_EQ(lines[5], "Point X (mm) Y (mm) Z (mm) XX (rad) YY (rad) ZZ (rad)");
    EXPECT_EQ(lines[6], "Ground");
    EXPECT_EQ(lines[7], "Frame Mount");
    EXPECT_EQ(lines[8], "Global 90.38 380.75 311.13");
    EXPECT_EQ(lines[9], "Relative 0.375 0.750 1.125 1.7762 3.4950 5.2139");  // degrees under "rad"
    EXPECT_EQ(lines[10], "Upper Arm");
    const std::string all = doc.PlainText();
    // The marker is matched by letter case: names ending in "(GND)" are left out, while "(gnd)"
    // below is printed.
    EXPECT_EQ(all.find("UCA Rear (GND)"), std::string::npos);
    EXPECT_EQ(all.find("Rack End (GND)"), std::string::npos);
    EXPECT_NE(all.find("Spindle (gnd)"), std::string::npos);
    EXPECT_EQ(lines.back(), "Spare Body");  // a body without points keeps its name line
    EXPECT_DOUBLE_EQ(Find(doc, "Z (mm)")->x, 64 * 0.1);
    EXPECT_DOUBLE_EQ(Find(doc, "ZZ (rad)")->x, 109 * 0.1);
}

TEST_F(PrintOutTest, ATextPastItsTabColumnMovesToTheNextLine) {
    PrintDocument doc(metrics);
    doc.CurrentX = 0.25;
    doc.Print(std::string(40, 'n'));  // ends at 4.25 in, past column 35 (3.4 in)
    doc.Tab(35);
    doc.Print("Left");
    EXPECT_DOUBLE_EQ(Find(doc, "Left")->x, 3.4);
    // The document starts at height 0, so the next line is one line height down, at 0.2 in.
    EXPECT_DOUBLE_EQ(Find(doc, "Left")->y, 0.2);
}

// A face wider than the one the tab columns were counted for (as DejaVu Sans is next to Arial):
// its letters are wider than its average character.
class WideMetrics : public GridMetrics {
public:
    // At 10 points a letter takes 0.082 in but a tab column counts 0.068 in, so a text of 34
    // letters needs 2.79 in where its columns offer 2.31 in.
    double TextWidth(const std::string& t, double size) const override { return t.size() * 0.0082 * size; }
    double AverageCharWidth(double size) const override { return 0.0068 * size; }
    double PrintableWidth() const override { return 7.5; }
};

TEST_F(PrintOutTest, InAWideFaceTheColumnsCloseUpToStayOnThePaperAndApart) {
    WideMetrics wide;
    ModelUnits.AngleLabel = "DEG";
    for (int r = 1; r <= 85; ++r) SdfRunTypeFlags[kGroupRide][r] = 1;
    for (int type : {kPrintSdf, kPrintLoad, kPrintDisplacement}) {
        // The direct calls keep the tab columns as they are, while Print below fits them to the
        // paper. The first layout serves as the yardstick for the second.
        PrintDocument unfitted(wide);
        if (type == kPrintSdf) PrintSDFOut(unfitted, {3, 4}, "d");
        if (type == kPrintLoad) PrintLoadOut(unfitted, {3, 4}, "d");
        if (type == kPrintDisplacement) PrintDisplacementOut(unfitted, {3, 4}, "d");
        if (type != kPrintSdf) {
            // The displacement heading "ZZ (DEG)" starts at 109 * 0.068 = 7.41 in and ends at 8.07
            // in, beyond the 7.5 in of paper. The SDF heading "Units" ends at 7.48 in, so that
            // type is not held to this.
            ASSERT_GT(unfitted.RightEdge(), wide.PrintableWidth()) << type << ": the fixture must run past the edge";
        }

        PrintDocument doc(wide);
        Print(type, doc, {3, 4}, "d");
        EXPECT_LE(doc.RightEdge(), wide.PrintableWidth() + 1e-9) << type;
        if (type != kPrintSdf) {
            EXPECT_LT(doc.TabScale, 1.0) << type;
        }
        // The names' column keeps its place.
        EXPECT_DOUBLE_EQ(Find(doc, type == kPrintSdf ? "Left" : type == kPrintLoad ? "F" : "X (mm)")->x, 34 * 0.068);
        // A text that reaches past its tab column moves to the next line, so columns closed up too
        // far would show as extra lines.
        EXPECT_EQ(Lines(doc).size(), Lines(unfitted).size()) << type << ": no line wraps";
        // No two texts of a line overlap; the columns keep at least a blank between them.
        for (const PrintedPage& page : doc.Pages())
            for (size_t k = 1; k < page.texts.size(); ++k) {
                const PrintedText& a = page.texts[k - 1];
                const PrintedText& b = page.texts[k];
                // Bottom edges are compared, not tops, so that a subscript still counts as part of
                // its line. Neighbours on different lines are passed over.
                if (std::fabs(a.y + wide.TextHeight(a.fontSize) - b.y - wide.TextHeight(b.fontSize)) > 1e-9) continue;
                EXPECT_GE(b.x + 1e-9, a.x + wide.TextWidth(a.text, a.fontSize)) << a.text << " | " << b.text;
            }
        if (type == kPrintSdf) {
            const PrintedText* comment = Find(doc, "Comment");
            const PrintedText* units = Find(doc, "Units");
            ASSERT_TRUE(comment && units);
            // Checked on its own because the loop above accepts texts that touch, and these two
            // headings need a full blank between them.
            EXPECT_GE(units->x + 1e-9, comment->x + wide.TextWidth("Comment", 10) + wide.TextWidth(" ", 10));
        }
        if (type == kPrintDisplacement) {
            // The last column has to be moved inward, not dropped, to fit.
            EXPECT_NE(Find(doc, "ZZ (DEG)"), nullptr);
        }
    }
}

TEST_F(PrintOutTest, CaptionsAndTitlesOfThePrintKinds) {
    EXPECT_EQ(Caption(kPrintSdf), "SDF Print Selection");
    EXPECT_EQ(Caption(kPrintLoad), "Load Print Selection");
    EXPECT_EQ(Caption(kPrintDisplacement), "Displacement Print Selection");
    // These are the first lines that the print-outs above begin with.
    EXPECT_EQ(Title(kPrintSdf), "Sdf Output");
    EXPECT_EQ(Title(kPrintLoad), "Load Output");
    EXPECT_EQ(Title(kPrintDisplacement), "Displacement Output");
}

}  // namespace
