// The project information's rules without its window: dates, Apply with its unit rule, the log
// book and where the suspension picture is found.
#include <gtest/gtest.h>

#include <fstream>

#include "editors/vehicle/ProjectInfo.h"
#include "editors/vehicle/SuspensionPicture.h"
#include "tests/vehicle/VehicleFixture.h"

namespace {

using ProjectInfo::LogRow;

TEST(StartDateTest, AStoredDateIsShownAsMonthDayYearAndAnythingElseAsToday) {
    // The fallback date is handed in, so the expected texts do not depend on the day the test
    // runs.
    const std::string today = "12/19/2026";
    struct Case {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"3/7/2024", "03/07/2024"}, {"03-07-2024", "03/07/2024"}, {"2024-03-07", "03/07/2024"},
        {"02/29/2024", "02/29/2024"}, {"02/29/2023", today.c_str()}, {"13/01/2024", today.c_str()},
        {"", today.c_str()},          {"next week", today.c_str()}, {"1/2/24", today.c_str()},
    };
    // Month comes first unless the text starts with a four-digit year. A day that does not exist,
    // such as February 29 in 2023, a month 13 and a two-digit year all count as no date.
    for (const Case& c : cases) EXPECT_EQ(ProjectInfo::StartDateText(c.stored, today), c.shown) << c.stored;
    // The value changes daily, so only the length of MM/DD/YYYY is checked.
    EXPECT_EQ(ProjectInfo::Today().size(), 10u);
}

TEST(PictureFileTest, OnlyTheFileNamePartOfAPathIsKept) {
    // Both kinds of slash end a folder name, whatever the platform the test runs on, as a stored
    // path may come from another one.
    EXPECT_EQ(ProjectInfo::BareFileName("C:\\Pictures\\car.jpg"), "car.jpg");
    EXPECT_EQ(ProjectInfo::BareFileName("/home/me/car.jpg"), "car.jpg");
    EXPECT_EQ(ProjectInfo::BareFileName("\\Template.jpg"), "Template.jpg");
    EXPECT_EQ(ProjectInfo::BareFileName("car.jpg"), "car.jpg");
}

TEST(PictureFileTest, ThePictureIsLookedUpInTheModelFolderWithTheProgramFoldersTemplateAsFallback) {
    TempFolder program(false), model(false);
    // The same name is put into both folders, so the first case shows that the model folder wins.
    // Template.jpg is created in neither: the fallback path is returned without a check that the
    // file exists.
    std::ofstream(model.Path("axle.jpg")) << "x";
    std::ofstream(program.Path("axle.jpg")) << "x";
    struct Case {
        const char* pictureFile;
        std::string expected;
    } cases[] = {
        {"axle.jpg", model.Path("axle.jpg")},
        {"..\\elsewhere\\axle.jpg", model.Path("axle.jpg")},  // never outside the model folder
        {"\\Template.jpg", program.Path("Template.jpg")},
        {"missing.jpg", program.Path("Template.jpg")},
        {"", program.Path("Template.jpg")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SuspensionPicture::PicturePath(model.Dir(), c.pictureFile, program.Dir()), c.expected) << c.pictureFile;

    // Each side is the picture's size times 15 plus a fixed margin: 300 * 15 = 4500 and 200 * 15 =
    // 3000, with 360 added to the width and 660 to the height.
    const SuspensionPicture::Size s = SuspensionPicture::WindowSize(300, 200, 15);
    EXPECT_EQ(s.Width, 4500 + 360);
    EXPECT_EQ(s.Height, 3000 + 660);
}

TEST(LogBookTest, EmptyRowsAreDroppedAndTextsComeBackAsTyped) {
    // LogBook is global and these tests have no fixture to empty it, so rows left by an earlier
    // test would be counted.
    LogBook.Reset();
    // Only the second row is dropped, so the row with 3.14159 becomes record 2. Records count from
    // 1 and the returned rows from 0, hence rows[1] below.
    ProjectInfo::StoreLogBook({{"01/02/2026", "007", "42"}, {"", "", ""}, {"", "", "3.14159"}, {" ", "", ""}});
    ASSERT_EQ(LogBook.Count(), 3) << "a cell of blanks counts as text";
    EXPECT_EQ(LogBook[1].Engineer, "007");
    EXPECT_EQ(LogBook[1].Comment, "42");
    EXPECT_EQ(LogBook[2].Comment, "3.14159");
    EXPECT_EQ(LogBook[3].Date, " ");
    const std::vector<LogRow> rows = ProjectInfo::LogRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], (LogRow{"", "", "3.14159"}));

    LogBook.Reset();
    EXPECT_EQ(ProjectInfo::LogRows().size(), 1u) << "an empty log book shows one empty row";
}

// The returned number is the index of the row written, counted from 0. A cell of spaces is blank
// here, unlike in StoreLogBook, and only a lone blank row is reused: with two of them the comment
// goes into a third.
TEST(LogBookTest, AddCommentFillsTheSingleBlankRowOrAddsOne) {
    struct Case {
        const char* what;
        std::vector<LogRow> rows;
        int used;
        size_t count;
    } cases[] = {
        {"the single blank row", {{"", " ", ""}}, 0, 1},
        {"a single row with a comment", {{"", "", "note"}}, 1, 2},
        {"two blank rows", {{"", "", ""}, {"", "", ""}}, 2, 3},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ProjectInfo::AddCommentRow(c.rows, "05/06/2026", "Ann"), c.used);
        ASSERT_EQ(c.rows.size(), c.count);
        EXPECT_EQ(c.rows[static_cast<size_t>(c.used)][0], "05/06/2026");
        EXPECT_EQ(c.rows[static_cast<size_t>(c.used)][1], "Ann");
    }

    // The comment dialog looks only at the date of the single row.
    std::vector<LogRow> rows{{"", "", "kept"}};
    // The date is empty, so the row is overwritten and its comment "kept" is lost; AddCommentRow
    // would have added a row instead. The date "d" now in place makes the second call add row 1.
    EXPECT_EQ(ProjectInfo::AddCommentDialogRow(rows, {"d", "e", "c"}), 0);
    EXPECT_EQ(rows[0], (LogRow{"d", "e", "c"}));
    EXPECT_EQ(ProjectInfo::AddCommentDialogRow(rows, {"d2", "e2", "c2"}), 1);
}

class ProjectInfoApplyTest : public TemplateModelTest {};

TEST_F(ProjectInfoApplyTest, ApplyWritesTheHeaderPositionLogUnitsAndAxes) {
    // Starting from the loaded entries keeps the model's values in the fields this test does not
    // set.
    ProjectInfo::Entries e = ProjectInfo::Load();
    e.CompanyName = "Works";
    e.EngineerName = "Ann";
    e.StartDate = "not a date";  // stored unchecked
    e.SuspensionType = "My Own Type";
    e.Front = false;
    e.AddRemove = true;
    e.ForceIndex = 0;     // kN
    e.DistanceIndex = 3;  // in
    e.AngleIndex = 1;     // RAD
    // The blank log row is dropped on the way, which leaves one record. The six texts are the axis
    // boxes, whose filled positions decide the coordinate system; the last three are the custom
    // letters, found again in AxisLabels from index 1.
    ProjectInfo::Apply(e, {{"a", "b", "c"}, {"", "", ""}}, {"", "", "X", "Y", "Z", ""}, {"U", "V", "W"});
    EXPECT_EQ(ProjectHeader.CompanyName, "Works");
    EXPECT_EQ(ProjectHeader.StartDate, "not a date");
    EXPECT_EQ(ProjectHeader.SuspensionTypeName, "My Own Type");
    EXPECT_EQ(ProjectHeader.PositionText, "Rear Suspension");
    EXPECT_EQ(SuspensionPosition, kRear);
    EXPECT_TRUE(AddRemoveEnabled);
    EXPECT_EQ(LogBook.Count(), 1);
    EXPECT_EQ(ModelUnits.ForceLabel, "kN");
    EXPECT_EQ(ModelUnits.DistanceLabel, "in");
    EXPECT_EQ(ModelUnits.AngleLabel, "RAD");
    EXPECT_EQ(ModelUnits.AngleIndex, 1);
    EXPECT_EQ(AxisLetters::CoordinateSystemName(AxisMatrix), "Ostrel");
    EXPECT_EQ(AxisLabels[2], "V");
    EXPECT_FALSE(ModelChanged) << "the window marks the model changed when it closes";
}

TEST_F(ProjectInfoApplyTest, ATextTheModelFileCannotCarryIsRefusedByItsBoxAndNothingIsStored) {
    using Edit = void (*)(ProjectInfo::Entries&, std::vector<LogRow>&, std::array<std::string, 3>&);
    // Each edit puts a double quote into one text and leaves the other two arguments alone. Rows
    // are indexed from 0 here but named from 1 in the message.
    const std::pair<Edit, const char*> cases[] = {
        {[](auto& e, auto&, auto&) { e.CompanyName = "The \"Works\""; }, "Company Name"},
        {[](auto& e, auto&, auto&) { e.EngineerName = "Ann \"A\""; }, "Engineer's Name"},
        {[](auto& e, auto&, auto&) { e.SuspensionType = "12\" arm"; }, "Suspension Type"},
        {[](auto& e, auto&, auto&) { e.StartDate = "\""; }, "Start Date"},
        {[](auto&, auto& log, auto&) { log[1][2] = "bump stop 2\" shorter"; }, "the log book, row 2, column \"Comment\""},
        {[](auto&, auto& log, auto&) { log[0][1] = "\"Ann\""; }, "the log book, row 1, column \"Engineer\""},
        {[](auto&, auto&, auto& labels) { labels[2] = "W\""; }, "Custom Letter Mapping Z"},
    };
    const std::string before = SavedModel();
    for (const auto& [edit, box] : cases) {
        SCOPED_TRACE(box);
        prompt.Clear();
        ProjectInfo::Entries e = ProjectInfo::Load();
        // A valid change goes along with the bad text in the other cases. If Apply stored fields
        // before it had checked all of them, this name would show up in the saved model.
        e.CompanyName = "Works";
        std::vector<LogRow> log{{"01/02/2026", "Ann", "first"}, {"01/03/2026", "Ann", "second"}};
        std::array<std::string, 3> labels{"U", "V", "W"};
        edit(e, log, labels);
        EXPECT_FALSE(ProjectInfo::Apply(e, log, {"", "", "X", "Y", "Z", ""}, labels));
        ASSERT_EQ(prompt.messages.size(), 1u);
        EXPECT_TRUE(prompt.Saw(std::string(" in ") + box + " holds a double quote")) << prompt.All();
        EXPECT_TRUE(SavedModel() == before) << "the model changed";
    }
    // Without the quote the same entries are stored and the model saves.
    ProjectInfo::Entries e = ProjectInfo::Load();
    // Single quotes are accepted; only the double quote is refused.
    e.CompanyName = "The 'Works'";
    EXPECT_TRUE(ProjectInfo::Apply(e, {{"01/02/2026", "Ann", "12 in. arm"}}, {"", "", "X", "Y", "Z", ""}, {"U", "V", "W"}));
    EXPECT_EQ(SavedModel().rfind("Save failed", 0), std::string::npos);
}

TEST_F(ProjectInfoApplyTest, AUnitWhoseListHasNoSelectionKeepsTheStoredUnit) {
    ModelUnits.ForceLabel = "daN";  // in no list
    ModelUnits.ForceFactor = 0.1;
    ModelUnits.ForceIndex = 7;
    ProjectInfo::Entries e = ProjectInfo::Load();
    // An index of -1 stands for a list without a selection. Label, factor and index must then all
    // stay as they were, since replacing only some of them would leave a unit whose name and
    // factor disagree.
    e.ForceIndex = -1;
    e.DistanceIndex = 1;
    e.AngleIndex = 0;
    ProjectInfo::Apply(e, {}, {"", "", "", "X", "Z", "Y"}, {"X", "Y", "Z"});
    EXPECT_EQ(ModelUnits.ForceLabel, "daN");
    EXPECT_EQ(ModelUnits.ForceFactor, 0.1);
    EXPECT_EQ(ModelUnits.ForceIndex, 7);
    EXPECT_EQ(ModelUnits.DistanceLabel, "mm");
    EXPECT_EQ(ModelUnits.AngleLabel, "DEG");
    // Applying an empty list of rows empties the log book; it does not mean that the log is left
    // alone.
    EXPECT_EQ(LogBook.Count(), 0);
}

TEST_F(ProjectInfoApplyTest, CataloguesOfTheSettingsFile) {
    const std::vector<std::string> types = ProjectInfo::SuspensionTypes();
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.front(), "Short-Long Arm");
    // The order matters as well as the content, because AngleIndex is a position in this list: 0
    // is DEG and 1 is RAD.
    EXPECT_EQ(ProjectInfo::AngleUnits(), (std::vector<std::string>{"DEG", "RAD"}));
    const ProjectInfo::Status s = ProjectInfo::ModelStatus();
    EXPECT_EQ(s.Stabar, "OFF");
    EXPECT_EQ(s.Coordinates, "Kinevra");
}

}  // namespace
