// What the user types into the load-case dialog's boxes: a number of the program's format makes
// the cases, which save and come back as written; anything else is refused by the box's caption
// with the cases and the settings left alone.
#include "tests/loads/LoadsFixture.h"
#include "tests/support/ModelRoundTrip.h"

using namespace modLoadCases;

namespace {

class LoadsTypedEntryTest : public LoadsTest {};

TEST_F(LoadsTypedEntryTest, EveryShownBoxAsTypedMakesCasesOrIsRefusedByItsCaption) {
    const std::string single = "is beyond the range of the value it is stored in (-3.402823E+38 to 3.402823E+38).";
    struct Case {
        const char* runType;
        int box;  // 0 jounce, 1 rebound, 2 wheel centre, 3 steps, 4.. custom values X ..
        std::string text;
        std::string refusal;  // "" when the cases are made
        const char* lastCase;
    } cases[] = {
        {kRunRide, 0, "45", "", "Z 345.00"},
        {kRunRide, 0, " 4 5 ", "", "Z 345.00"},
        {kRunRide, 0, "", "A number is required in Peak Displacement in Jounce.", ""},
        {kRunRide, 1, "  ", "A number is required in Peak Displacement in Rebound.", ""},
        {kRunRide, 3, "", "A number is required in Number of Steps in Half Cycle.", ""},
        {kRunCustom, 6, "", "A number is required in Z.", ""},
        {kRunRide, 0, "abc", "The entry \"abc\" in Peak Displacement in Jounce is not a number.", ""},
        {kRunRide, 0, "12,5", "The entry \"12,5\" in Peak Displacement in Jounce is not a number.", ""},
        {kRunRide, 0, "1e309", "The entry \"1e309\" in Peak Displacement in Jounce " + single, ""},
        {kRunRide, 0, "1e308", "The entry \"1e308\" in Peak Displacement in Jounce " + single, ""},
        {kRunRide, 1, "60mm", "The entry \"60mm\" in Peak Displacement in Rebound is not a number.", ""},
        {kRunRide, 2, "-3.5e38", "The entry \"-3.5e38\" in Wheel Center Initial Z Displacement " + single, ""},
        {kRunRide, 3, "3,0", "The entry \"3,0\" in Number of Steps in Half Cycle is not a number.", ""},
        {kRunRoll, 0, "NaN", "The entry \"NaN\" in Peak Roll Angle is not a number.", ""},
        {kRunLatForcePar, 0, "1e39", "The entry \"1e39\" in Peak Force Applied " + single, ""},
        {kRunCustom, 4, "1e308", "The entry \"1e308\" in X " + single, ""},
        {kRunCustom, 5, "abc", "The entry \"abc\" in Y is not a number.", ""},
        {kRunCustom, 4, "100", "", "X 100.00 N "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.runType) + " box " + std::to_string(c.box) + " \"" + c.text + "\"");
        // The reopened file of the case before set the units and axes from the settings file.
        ResetModelForTest();
        ModelUnits.ForceLabel = "N";
        ModelUnits.DistanceLabel = "mm";
        ModelUnits.AngleLabel = "DEG";
        AxisMatrix = AxisMatrixType{};
        AxisLabels = {"", "X", "Y", "Z"};
        modMCS::UpdateSymmetryAxis();
        BuildCorner();
        modCreateDelete::CreateCaseStatement("USER CASE", kKeep);
        CurrentRunType = kRunUserDefined;
        LoadsApplied = false;
        LoadInputs in;
        in.RunType = c.runType;
        in.PeakUpper = "90";
        in.PeakLower = "60";
        in.WheelCenter = "300";
        in.NumSteps = "3";
        in.ApplyPoint = "   (P) LOWER BALL JOINT";
        in.Values = {"0", "0", "0", "0", "0", "0"};  // as the dialog's custom boxes open
        std::string* boxes[] = {&in.PeakUpper, &in.PeakLower, &in.WheelCenter, &in.NumSteps};
        *(c.box < 4 ? boxes[c.box] : &in.Values[static_cast<size_t>(c.box - 4)]) = c.text;
        const std::string settingsBefore = folder.Read("Kinevra.ini");
        prompt.Clear();

        const bool applied = Apply(in);
        if (!c.refusal.empty()) {
            EXPECT_FALSE(applied);
            EXPECT_EQ(prompt.All(), c.refusal + "\n");
            EXPECT_EQ(CaseNames(), (std::vector<std::string>{"USER CASE"}));
            EXPECT_EQ(CurrentRunType, kRunUserDefined);
            EXPECT_EQ(folder.Read("Kinevra.ini"), settingsBefore);
        } else {
            ASSERT_TRUE(applied) << prompt.All();
            EXPECT_EQ(LoadCases[LoadCases.Count()], c.lastCase);
        }
        // The model saves either way, and its cases come back as they were.
        const std::vector<std::string> names = CaseNames();
        const std::vector<Statement> statements = Statements();
        ASSERT_TRUE(SaveAndReopen(folder.Path("typed.kvx"))) << prompt.All();
        EXPECT_EQ(CaseNames(), names);
        EXPECT_EQ(Statements(), statements);
    }
}

}  // namespace
