// The axis convention's rules: names, presets, the right-handed completion of two letters and
// the matrix the boxes store.
#include <gtest/gtest.h>

#include "editors/vehicle/AxisLetters.h"

namespace {

using AxisLetters::Boxes;
using AxisLetters::LetterBoxModel;

// Rows and columns count from 1. Everything is cleared first, so entries not listed are 0.
AxisMatrixType Matrix(std::initializer_list<std::tuple<int, int, float>> entries) {
    AxisMatrixType m;
    AxisLetters::WritePreset(m, 0);  // all zero
    for (auto [r, c, v] : entries) m(r, c) = v;
    return m;
}

AxisMatrixType Preset(int i) {
    AxisMatrixType m;
    AxisLetters::WritePreset(m, i);
    return m;
}

// Exact comparison is enough because the matrices here hold only 0, 1 and -1.
bool Same(const AxisMatrixType& a, const AxisMatrixType& b) {
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            if (a(r, c) != b(r, c)) return false;
    return true;
}

TEST(AxisConventionTest, NamesAndPresetButtonsOfStoredMatrices) {
    // The name and the button are derived separately: an empty row 1 already gives "N/A" with
    // button 1, and button 3 serves both its own preset and any other custom matrix. The identity
    // is recognised by its diagonal, so the extra -1 at (1, 2) changes nothing.
    struct Case {
        const char* what;
        AxisMatrixType m;
        const char* name;
        int button;
    } cases[] = {
        {"the system's own", Preset(1), "Kinevra", 1},
        {"identity", Preset(2), "Ostrel", 2},
        {"Vantiro/Haulvex", Preset(3), "Custom", 3},
        {"all zero", Matrix({}), "N/A", 1},
        {"identity diagonal with extra entries", Matrix({{1, 1, 1}, {2, 2, 1}, {3, 3, 1}, {1, 2, -1}}), "Ostrel", 2},
        {"X up, Y to the left, Z rearward", Matrix({{3, 1, 1}, {1, 2, 1}, {2, 3, 1}}), "Custom", 3},
        {"row 1 zero, others set", Matrix({{2, 1, 1}, {3, 3, 1}}), "N/A", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AxisLetters::CoordinateSystemName(c.m), c.name);
        EXPECT_EQ(AxisLetters::PresetForMatrix(c.m), c.button);
    }
    // The presets' entries.
    EXPECT_TRUE(Same(Preset(1), Matrix({{1, 2, -1}, {2, 1, 1}, {3, 3, 1}})));
    EXPECT_TRUE(Same(Preset(2), Matrix({{1, 1, 1}, {2, 2, 1}, {3, 3, 1}})));
    EXPECT_TRUE(Same(Preset(3), Matrix({{1, 2, 1}, {2, 1, -1}, {3, 3, 1}})));
}

TEST(AxisConventionTest, ThirdBoxCompletesARightHandedSet) {
    // Boxes n and n + 3 are opposite directions. With X in 0 and Y in 1, the third axis is X x Y
    // and falls into box 2; with Z in 1 instead, the missing Y is Z x X and points the other way,
    // into box 5. A result of 0 means no placement, though it is also a valid box number.
    struct Case {
        int picked;
        const char* pickedLetter;
        int fixed;
        const char* fixedLetter;
        int expected;
    } cases[] = {
        {0, "X", 1, "Y", 2},  // the examples of the convention
        {0, "X", 1, "Z", 5},
        {3, "X", 4, "Y", 2},
        {2, "Y", 1, "Z", 3},
        {3, "X", 4, "Z", 5},  // Z x X = -lateral
        {1, "y", 3, "x", 5},  // letters compared in upper case
        {0, "X", 3, "Y", 0},  // one direction
        {2, "X", 2, "Y", 0},  // the same box
        {0, "X", 1, "X", 0},  // equal letters
        {0, "X", 1, "Q", 0},  // no letter
        {0, "X", 1, "", 0},
    };
    for (const Case& c : cases) {
        Boxes b;
        // The fixed letter goes in first, so when both numbers name the same box the picked letter
        // is the one that remains.
        b[static_cast<size_t>(c.fixed)] = c.fixedLetter;
        b[static_cast<size_t>(c.picked)] = c.pickedLetter;
        EXPECT_EQ(AxisLetters::CoorindateToChange(b, c.picked, c.fixed), c.expected)
            << c.pickedLetter << " in " << c.picked << ", " << c.fixedLetter << " in " << c.fixed;
    }
}

TEST(AxisConventionTest, FixedBoxIsTheFirstFilledOneInThePickedBoxsOrder) {
    Boxes b;
    EXPECT_EQ(AxisLetters::FindFixed(b, 3), 0) << "none filled";
    b[5] = "Y";
    b[2] = "?";  // any text counts
    EXPECT_EQ(AxisLetters::FindFixed(b, 0), 2);
    EXPECT_EQ(AxisLetters::FindFixed(b, 1), 2);
    // Boxes 2 and 5 are both filled now, and box 4 meets 5 first while boxes 0 and 1 meet 2 first.
    // The search order therefore depends on the picked box and is not simply the lowest number.
    EXPECT_EQ(AxisLetters::FindFixed(b, 4), 5);
    b[4] = "Z";
    EXPECT_EQ(AxisLetters::FindFixed(b, 3), 4);
    EXPECT_EQ(AxisLetters::FindFixed(b, 2), 4);
}

TEST(AxisConventionTest, TypingXIntoBoxThreeTurnsTheVantiroPresetIntoTheSystemsOwn) {
    LetterBoxModel boxes;
    boxes.ShowAxisLetters(Preset(3));
    EXPECT_EQ(boxes.Texts(), (Boxes{"X", "", "Y", "", "Z", ""}));

    boxes.SetText(3, "x");  // the user types a lower-case x
    // 88 is the key code of X. The X has already left box 0; Z in box 4 is the fixed letter, and X
    // in 3 with Z in 4 puts the third axis in box 5, so Y moves there from box 2.
    boxes.KeyUp(3, 88);
    EXPECT_EQ(boxes.Texts(), (Boxes{"", "", "", "X", "Z", "Y"}));
    // Lines are numbered by letter, 0 to 2 for X to Z, and each answers with the box its letter is
    // in.
    EXPECT_EQ(boxes.LineBox(0), 3);
    EXPECT_EQ(boxes.LineBox(1), 5);
    EXPECT_EQ(boxes.LineBox(2), 4);

    AxisMatrixType stored;
    std::array<std::string, 4> labels;
    // The label array is counted from 1, so the first of the three labels lands in slot 1.
    AxisLetters::StoreAxisMatrix(boxes.Texts(), {"U", "V", "W"}, stored, labels);
    EXPECT_TRUE(Same(stored, Preset(1)));
    EXPECT_EQ(labels[1], "U");
    EXPECT_EQ(labels[3], "W");
}

TEST(AxisConventionTest, ShownLettersOfEachPresetAndOfACustomMatrix) {
    // A matrix column stands for a letter, its row and sign for the box: row 1 is box 2 or, when
    // negative, 5; row 2 is box 3 or 0; row 3 is box 4 or 1. In the identity, X therefore shows in
    // box 2, Y in 3 and Z in 4.
    struct Case {
        AxisMatrixType m;
        Boxes shown;
    } cases[] = {
        {Preset(1), {"", "", "", "X", "Z", "Y"}},
        {Preset(2), {"", "", "X", "Y", "Z", ""}},
        {Matrix({{3, 1, 1}, {1, 2, 1}, {2, 3, 1}}), {"", "", "Y", "Z", "X", ""}},
    };
    for (const Case& c : cases) {
        LetterBoxModel boxes;
        boxes.ShowAxisLetters(c.m);
        EXPECT_EQ(boxes.Texts(), c.shown);
        // Showing a second convention over the first leaves exactly its three letters.
        boxes.ShowAxisLetters(Preset(2));
        EXPECT_EQ(boxes.Texts(), (Boxes{"", "", "X", "Y", "Z", ""}));
    }
}

TEST(AxisConventionTest, StoredMatrixTakesOnlyUpperCaseLettersAndLeavesMissingAxesZero) {
    struct Case {
        const char* what;
        Boxes boxes;
        AxisMatrixType expected;
    } cases[] = {
        {"the system's own", {"", "", "", "X", "Z", "Y"}, Preset(1)},
        {"a pasted lower-case letter", {"", "", "", "x", "Z", "Y"}, Matrix({{1, 2, -1}, {3, 3, 1}})},
        {"a deleted letter", {"", "", "", "X", "", "Y"}, Matrix({{1, 2, -1}, {2, 1, 1}})},
        {"forward, down, right", {"X", "Z", "", "", "", "Y"}, Matrix({{2, 1, -1}, {3, 3, -1}, {1, 2, -1}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from the identity so that any entry the call fails to clear shows up. A letter
        // that is missing or in lower case leaves its whole column zero; storing does not complete
        // the set.
        AxisMatrixType stored = Preset(2);
        std::array<std::string, 4> labels;
        AxisLetters::StoreAxisMatrix(c.boxes, {"X", "Y", "Z"}, stored, labels);
        EXPECT_TRUE(Same(stored, c.expected));
    }
}

TEST(AxisConventionTest, ALetterRemovesItselfFromTheOtherBoxesAndALoneLetterInBoxZeroIsEmptiedAgain) {
    LetterBoxModel boxes;
    boxes.SetText(2, "Y");
    boxes.SetText(4, "y");  // pasted: keeps its case, moves the line, clears the other Y
    EXPECT_EQ(boxes.Texts(), (Boxes{"", "", "", "", "y", ""}));
    EXPECT_EQ(boxes.LineBox(1), 4);

    LetterBoxModel lone;
    // With no other box filled, the search for a fixed letter and the completion both answer 0,
    // the very box just typed into, so the Z is lost.
    lone.KeyUp(0, 90);  // Z into box 0 with nothing on the other directions
    EXPECT_EQ(lone.Text(0), "") << "the completion writes into box 0 when no placement exists";

    LetterBoxModel other;
    other.SetText(3, "A");
    other.KeyUp(3, 65);  // not X, Y or Z: only the text changed
    EXPECT_EQ(other.Texts(), (Boxes{"", "", "", "A", "", ""}));
}

}  // namespace
