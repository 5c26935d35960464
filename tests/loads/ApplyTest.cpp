// The load-case dialog's core: inputs from and to the settings file, Apply for each run type,
// its refusals, and the wheel constraint.
#include "util/INI.h"
#include "tests/loads/LoadsFixture.h"

using namespace modLoadCases;

namespace {

// The tests share the corner model built in SetUp: point 101 is the wheel centre, at X 700 and
// height 300, and 105 is the lower ball joint with its mirror 4105. Apply works on global tables
// and on Kinevra.ini, so a test sees its effect there and in the inputs it passes, which Apply may
// change.
class ApplyTest : public LoadsTest {
protected:
    void SetUp() override {
        LoadsTest::SetUp();
        BuildCorner();
    }
    // A valid set of inputs that the other tests start from, changing the run type and a few
    // texts. Texts left alone stay in place, so a roll or force run can carry ride values it does
    // not use.
    static LoadInputs Ride() {
        LoadInputs in;
        in.RunType = kRunRide;
        in.PeakUpper = "90";
        in.PeakLower = "60";
        in.WheelCenter = "300";
        in.NumSteps = "3";
        in.Increment = true;
        return in;
    }
    static std::string Setting(const std::string& section, const std::string& key) {
        INI ini;
        return ini.KeyGet(section, key, "<none>");
    }
    // Counts the assembly and its (SYM) twin together, so 2 is the complete pair and 0 means the
    // constraint is off.
    static int WheelConstraintAssemblies() {
        int n = 0;
        for (const AssemblyRecord& a : Assemblies)
            if (a.Name == "WHEEL CONSTRAINT" || a.Name == "WHEEL CONSTRAINT(SYM)") ++n;
        return n;
    }
};

TEST_F(ApplyTest, RideReplacesTheCasesAndStoresItsInputs) {
    // This case must be gone after Apply. If the new cases were appended to it, the count below
    // would be 11 and the indexes would shift by one.
    modCreateDelete::CreateCaseStatement("OLD", kKeep);
    LoadInputs in = Ride();
    ASSERT_TRUE(Apply(in)) << prompt.All();
    // Three steps each way give 2 * 3 + 1 = 7 main cases, and three intermediate cases come before
    // them. Case 4 is therefore the lowest position, 300 - 60 = 240, and case 10 the highest, 300
    // + 90 = 390. Each case has two statements on average, hence 20.
    EXPECT_EQ(LoadCases.Count(), 10);
    EXPECT_EQ(LoadStatements.Count(), 20);
    EXPECT_EQ(LoadCases[4], "Z 240.00");
    EXPECT_EQ(LoadCases[10], "Z 390.00");
    EXPECT_EQ(CurrentRunType, "Ride");
    EXPECT_TRUE(LoadsApplied);
    EXPECT_EQ(Setting("Solution", "Increment"), "1");
    // The key names depend on the run type: the upper peak is Jounce for a ride, PeakUpper for a
    // roll and Left for steering.
    EXPECT_EQ(Setting("Ride", "Jounce"), "90");
    EXPECT_EQ(Setting("Ride", "Rebound"), "60");
    EXPECT_EQ(Setting("Ride", "NumSteps"), "3");
}

TEST_F(ApplyTest, RollTurnsThePeakAngleIntoWheelTravel) {
    // Both spellings must be taken as degrees, while the case names keep the label as it is
    // written.
    for (const char* label : {"DEG", "deg"}) {
        ModelUnits.AngleLabel = label;
        LoadInputs in = Ride();
        in.RunType = kRunRoll;
        in.PeakUpper = "6";
        in.PeakLower = "-6";
        in.Increment = false;
        ASSERT_TRUE(Apply(in)) << prompt.All();
        const std::string l = label;
        EXPECT_EQ(CaseNames(), (std::vector<std::string>{"-6.00 " + l, "-4.00 " + l, "-2.00 " + l,
                                                         "0.00 " + l, "2.00 " + l, "4.00 " + l,
                                                         "6.00 " + l}));
        // One step is 6 / 3 = 2 degrees, or 2 / 57.3 * 700 = 24.43 of travel. The first case is -6
        // degrees, three steps from level, so its two statements are 300 + 73.30 and 300 - 73.30:
        // the two sides move in opposite directions.
        const double step = 2 / 57.3 * 700;  // Lateral is the wheel centre's X
        EXPECT_NEAR(LoadStatements[1].Value, 300 + 3 * step, 1e-4);
        EXPECT_NEAR(LoadStatements[2].Value, 300 - 3 * step, 1e-4);
        EXPECT_EQ(Setting("Roll", "PeakUpper"), "6");
    }
    ModelUnits.AngleLabel = "RAD";  // any other label: the steps are only multiplied by Lateral
    LoadInputs in = Ride();
    in.RunType = kRunRoll;
    in.PeakUpper = "0.03";
    in.NumSteps = "1";
    in.Increment = false;
    ASSERT_TRUE(Apply(in));
    // PeakLower is still "60" from Ride(), yet the first case lies at -0.03, giving 300 + 21 =
    // 321. The sweep is thus symmetrical about zero and set by PeakUpper.
    EXPECT_NEAR(LoadStatements[1].Value, 300 + 0.03 * 700, 1e-4);
    EXPECT_EQ(LoadCases[3], "0.03 RAD");
}

TEST_F(ApplyTest, SteeringWithARecirculatingBallGear) {
    AddComponent(9, 6, "GEAR", {4, 0, 0, 0, 0, 1});
    LoadInputs in = Ride();
    in.RunType = kRunSteering;
    // Makes the run drive the GEAR component, number 9 here, so the element number checked below
    // is a component's and not a point's.
    in.RecirculatingBall = true;
    in.PeakUpper = "57.3";
    in.NumSteps = "1";
    in.Increment = false;
    ASSERT_TRUE(Apply(in)) << prompt.All();
    // The names show degrees while the statements hold radians: 57.3 / 57.3 = 1 for the last case.
    EXPECT_EQ(CaseNames(), (std::vector<std::string>{"X -57.30 DEG", "X 0.00 DEG", "X 57.30 DEG"}));
    // The peak is read in single precision, so the last input is 1 radian to float accuracy.
    EXPECT_EQ(LoadStatements[7].ElementNumber, 9);
    EXPECT_EQ(LoadStatements[7].Axis, 1);
    EXPECT_NEAR(LoadStatements[7].Value, 1, 1e-7);
    EXPECT_EQ(Setting("Steering", "Left"), "57.3");
    EXPECT_EQ(CurrentRunType, "Steering");
}

TEST_F(ApplyTest, ForceRunsAddTheWheelConstraintOnceAndRideRemovesItsAssemblies) {
    // Two force runs follow each other on the same model, so the second one finds the constraint
    // already there and must not add another.
    for (const char* run : {kRunLatForcePar, kRunAlignTorqueOpp}) {
        LoadInputs in = Ride();
        in.RunType = run;
        in.PeakUpper = "300";
        in.WheelCenter = "";  // not read by force runs
        ASSERT_TRUE(Apply(in)) << prompt.All();
        EXPECT_EQ(CurrentRunType, run);
        EXPECT_EQ(LoadCases.Count(), 9);  // N - 1 intermediate, 2N + 1 main
    }
    int wc = 0;
    // A second match turns wc into -1 and further matches keep it there, so the check for a
    // positive value fails both when there is no such component and when there are several.
    for (int c = 1; c <= Components.Count(); ++c)
        if (Components[c].Name == "WHEEL CONSTRAINT") wc = wc ? -1 : c;
    ASSERT_GT(wc, 0) << "exactly one component";
    const ComponentRecord& comp = Components[wc];
    EXPECT_EQ(comp.ComponentType, 11);
    EXPECT_EQ(comp.Param(3), 100);
    EXPECT_EQ(comp.Param(1) + comp.Param(2) + comp.Param(4) + comp.Param(5) + comp.Param(6), 0);
    EXPECT_EQ(comp.Show, 0);
    // Must hold before the lookups below, because their results are used directly as indexes into
    // Assemblies.
    ASSERT_EQ(WheelConstraintAssemblies(), 2);
    const AssemblyRecord& a = Assemblies[modMCS::FindAssembly(std::string("WHEEL CONSTRAINT"))];
    EXPECT_EQ(a.Component, comp.Number);
    EXPECT_EQ(a.Position, 102);
    EXPECT_EQ(a.Connection, -101);
    EXPECT_EQ(a.Letter, "TP");
    EXPECT_EQ(a.Show, 0);
    const AssemblyRecord& t = Assemblies[modMCS::FindAssembly(std::string("WHEEL CONSTRAINT(SYM)"))];
    // The twin is the mirror of the first assembly: its position is 102 + 4000 and its connection
    // is -101 - 500.
    EXPECT_EQ(t.Position, 4102);
    EXPECT_EQ(t.Connection, -601);

    // A twin that went missing is appended again.
    modCreateDelete::DeleteAssmStatement(modMCS::FindAssembly(std::string("WHEEL CONSTRAINT(SYM)")));
    // One of the pair is still present, so the call has to add just the other; adding both would
    // give 3.
    SetWheelConstraint(true);
    EXPECT_EQ(WheelConstraintAssemblies(), 2);

    LoadInputs ride = Ride();
    ASSERT_TRUE(Apply(ride));
    EXPECT_EQ(WheelConstraintAssemblies(), 0);
    // Ride takes away the two assemblies but leaves the component they refer to.
    EXPECT_GT(modMCS::FindComponent(std::string("WHEEL CONSTRAINT")), 0);
}

TEST_F(ApplyTest, CustomClearsTheFixOfZeroValuesAndFollowsTheConstraintBox) {
    LoadInputs in;
    in.RunType = kRunCustom;
    in.NumSteps = "2";
    in.Values = {"100", "0", "0", "0", "40.0", "0"};
    // X and Y are ticked, but Y has the value 0. Apply clears that tick in the caller's own
    // inputs, which is why Fix[1] is checked on the same object.
    in.Fix = {true, true, false, false, false, false};
    // The text has the form used by the list of points: three spaces, the point's letter in
    // brackets, then its name. Apply resolves it to point 105.
    in.ApplyPoint = "   (P) LOWER BALL JOINT";
    in.TCPVerticalConstraint = true;
    in.Increment = true;
    ASSERT_TRUE(Apply(in)) << prompt.All();
    EXPECT_FALSE(in.Fix[1]);
    // The count is 2 although one tick is left in Fix after Apply, so do not take it for the
    // number of ticks that remain.
    EXPECT_EQ(CustomFixedCount, 2);
    EXPECT_EQ(CurrentRunType, "Custom");
    // The first case is the intermediate step that brings up the fixed X. After it X stays at 100
    // while YY rises by 40 / 2 = 20 a step.
    EXPECT_EQ(CaseNames(), (std::vector<std::string>{" ", "X 100.00 N YY 20.00 N ",
                                                     "X 100.00 N YY 40.00 N "}));
    EXPECT_EQ(LoadStatements[1].ElementNumber, 105);
    EXPECT_EQ(WheelConstraintAssemblies(), 2);
    // The tick is stored as it stands after the clearing, not as it was entered.
    EXPECT_EQ(Setting("Custom", "YFix"), "0");
    EXPECT_EQ(Setting("Custom", "XFix"), "1");
    EXPECT_EQ(Setting("Custom", "My"), "40.0");  // stored as typed

    in.TCPVerticalConstraint = false;
    ASSERT_TRUE(Apply(in));
    EXPECT_EQ(WheelConstraintAssemblies(), 0);
}

TEST_F(ApplyTest, UserDefinedKeepsTheCasesAndTheWheelConstraint) {
    // Set up beforehand to show that this run type neither adds nor removes the constraint, unlike
    // ride and the force runs.
    SetWheelConstraint(true);
    modCreateDelete::CreateCaseStatement("MY CASE", kKeep);
    int index = kKeep;
    modCreateDelete::CreateLoadStatement(1, 101, 3, 12.5, 1, index);
    LoadInputs in;
    in.RunType = kRunUserDefined;
    in.NumSteps = "0";  // not read
    ASSERT_TRUE(Apply(in));
    EXPECT_EQ(CaseNames(), (std::vector<std::string>{"MY CASE"}));
    EXPECT_EQ(Statements(), (std::vector<Statement>{{1, 101, 3, 12.5, 1}}));
    EXPECT_EQ(WheelConstraintAssemblies(), 2);
    EXPECT_EQ(CurrentRunType, "UserDefined");
    EXPECT_TRUE(LoadsApplied);
    EXPECT_EQ(Setting("Solution", "Increment"), "0");
    // The inputs of the other run types are not stored by a user-defined run; the Increment
    // setting still is.
    EXPECT_EQ(Setting("Ride", "NumSteps"), "<none>");
}

// Apply has to finish its checks before it changes anything. A refusal halfway through would lose
// the user's cases or leave settings that do not match the model.
TEST_F(ApplyTest, RefusedInputsLeaveTheModelAndTheSettingsAlone) {
    AddComponent(8, kCompRack, "RACK");
    struct Row {
        const char* what;
        std::function<void(LoadInputs&)> edit;
        const char* message;
    };
    // The step counts meet different limits: 0.4 rounds to 0, 40000 is above 32767, and 12000 fits
    // 16 bits but would need 2 * 12000 + 1 = 24001 main cases, so it has its own message.
    const Row rows[] = {
        {"zero steps", [](LoadInputs& in) { in.NumSteps = "0"; }, "Number of Steps"},
        {"steps not a number", [](LoadInputs& in) { in.NumSteps = "abc"; }, "Number of Steps"},
        {"steps that round to 0", [](LoadInputs& in) { in.NumSteps = "0.4"; }, "Number of Steps"},
        {"negative steps", [](LoadInputs& in) { in.NumSteps = "-2"; }, "Number of Steps"},
        {"steps beyond 16 bits", [](LoadInputs& in) { in.NumSteps = "40000"; }, "Number of Steps"},
        {"too many cases", [](LoadInputs& in) { in.NumSteps = "12000"; }, "Too many steps"},
        {"steps too large to read", [](LoadInputs& in) { in.NumSteps = "1E999"; },
         "The entry \"1E999\" in Number of Steps in Half Cycle is beyond the range"},
        {"wheel centre not a number", [](LoadInputs& in) { in.WheelCenter = "abc"; },
         "The entry \"abc\" in Wheel Center Initial Z Displacement is not a number."},
        {"empty wheel centre", [](LoadInputs& in) { in.WheelCenter = ""; },
         "A number is required in Wheel Center Initial Z Displacement."},
        {"roll without lateral offset",
         [](LoadInputs& in) {
             in.RunType = kRunRoll;
             // The angle is multiplied by this X, so at 0 no angle would move the wheel. The edit
             // changes the shared model and is undone at the end of the loop.
             Points[modPoints::FindPointIndex(std::string("WHEEL CENTER"))].X = 0;
         },
         "Roll run needs"},
        {"custom without apply point",
         [](LoadInputs& in) {
             in.RunType = kRunCustom;
             in.ApplyPoint = "   (P) NO SUCH POINT";
             in.Values = {"0", "0", "100", "0", "0", "0"};
         },
         "Apply Point Required."},
        {"custom with all six loads zero",
         [](LoadInputs& in) {
             in.RunType = kRunCustom;
             in.ApplyPoint = "   (P) LOWER BALL JOINT";
             // The texts differ but each reads as zero, so the refusal has to go by value and not
             // by comparing with "0".
             in.Values = {"0", "0 ", "0.0", " 0", "0", "-0"};
         },
         "All six custom loads are zero"},
        {"steering without its gear",
         [](LoadInputs& in) {
             in.RunType = kRunSteering;
             // The model has a rack, but with this choice the rack does not count and a GEAR is
             // required.
             in.RecirculatingBall = true;
         },
         "No GEAR component"},
        {"unknown run type", [](LoadInputs& in) { in.RunType = "Sideways"; }, "Unknown run type"},
    };
    for (const Row& r : rows) {
        LoadCases.Reset();
        LoadStatements.Reset();
        modCreateDelete::CreateCaseStatement("USER CASE", kKeep);
        int index = kKeep;
        modCreateDelete::CreateLoadStatement(1, 105, 2, 7, 0, index);
        // The constraint is on because an accepted ride would remove it; a change in the assembly
        // count then gives away a refusal that came too late.
        SetWheelConstraint(true);
        CurrentRunType = "UserDefined";
        // Starts as false so that a refused Apply that still set it would be seen.
        LoadsApplied = false;
        const std::string settingsBefore = folder.Read("Kinevra.ini");
        const int assembliesBefore = Assemblies.Count();
        prompt.Clear();

        // Starts from inputs that would be accepted, so the row's single edit is the reason for
        // the refusal.
        LoadInputs in = Ride();
        r.edit(in);
        EXPECT_FALSE(Apply(in)) << r.what;
        ASSERT_EQ(prompt.messages.size(), 1u) << r.what << "\n" << prompt.All();
        EXPECT_NE(prompt.Last().find(r.message), std::string::npos) << r.what << ": " << prompt.Last();
        EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Exclamation) << r.what;
        EXPECT_EQ(CaseNames(), (std::vector<std::string>{"USER CASE"})) << r.what;
        EXPECT_EQ(Statements(), (std::vector<Statement>{{1, 105, 2, 7, 0}})) << r.what;
        EXPECT_EQ(Assemblies.Count(), assembliesBefore) << r.what;
        EXPECT_EQ(CurrentRunType, "UserDefined") << r.what;
        EXPECT_FALSE(LoadsApplied) << r.what;
        EXPECT_EQ(folder.Read("Kinevra.ini"), settingsBefore) << r.what;
        Points[modPoints::FindPointIndex(std::string("WHEEL CENTER"))].X = 700;
    }
}

TEST_F(ApplyTest, InputsComeBackFromTheSettingsFileOrTheirDefaults) {
    struct Row {
        const char* run;
        const char* upper;
        const char* lower;
        const char* steps;
    };
    // Nothing has been applied yet, so these are the defaults. An aligning-torque run has no lower
    // peak, and a custom run starts with one step and no peaks.
    const Row defaults[] = {
        {kRunRide, "90", "90", "3"},
        {kRunRoll, "6", "-6", "3"},
        {kRunSteering, "75", "75", "3"},
        {kRunAlignTorquePar, "25", "", "3"},
        {kRunCustom, "", "", "1"},
    };
    for (const Row& r : defaults) {
        LoadInputs in;
        in.RunType = r.run;
        ASSERT_TRUE(LoadRunTypeInputs(in)) << r.run;
        EXPECT_EQ(in.PeakUpper, r.upper) << r.run;
        EXPECT_EQ(in.PeakLower, r.lower) << r.run;
        EXPECT_EQ(in.NumSteps, r.steps) << r.run;
        EXPECT_FALSE(in.Increment) << r.run;
        // Making a std::string compares the texts; two plain character pointers would be compared
        // by address.
        if (r.run != std::string(kRunAlignTorquePar)) {
            EXPECT_EQ(in.WheelCenter, "300.00") << r.run;
        }
    }

    LoadInputs saved = Ride();
    saved.PeakUpper = "85.0";  // texts as typed
    ASSERT_TRUE(Apply(saved));
    LoadInputs back;
    back.RunType = kRunRide;
    ASSERT_TRUE(LoadRunTypeInputs(back));
    EXPECT_EQ(back.PeakUpper, "85.0");
    EXPECT_EQ(back.PeakLower, "60");
    EXPECT_TRUE(back.Increment);

    // A force button clears the intermediate-steps box, so Apply stores "0".
    back.RunType = kRunLongitudinal;
    ASSERT_TRUE(LoadRunTypeInputs(back));
    EXPECT_FALSE(back.Increment);
    ASSERT_TRUE(Apply(back));
    EXPECT_EQ(Setting("Solution", "Increment"), "0");

    LoadInputs custom;
    custom.RunType = kRunCustom;
    custom.NumSteps = "4";
    custom.Values = {"1", "2", "3", "4", "5", "6"};
    // None of the six values is zero, so Apply clears no tick and the array can come back
    // unchanged. The values differ from each other, so two swapped axes would show.
    custom.Fix = {false, true, false, true, false, true};
    custom.ApplyPoint = "   (P) LOWER BALL JOINT";
    ASSERT_TRUE(Apply(custom));
    LoadInputs customBack;
    customBack.RunType = kRunCustom;
    ASSERT_TRUE(LoadRunTypeInputs(customBack));
    EXPECT_EQ(customBack.Values, custom.Values);
    EXPECT_EQ(customBack.Fix, custom.Fix);
    EXPECT_EQ(customBack.NumSteps, "4");
}

TEST_F(ApplyTest, LateralForcePeakIsThreeEighthsOfTheAxleWeight) {
    // Items 7 and 8 are the front and rear weights: 800 * 3 / 8 = 300 and 1000 * 3 / 8 = 375. The
    // position text chooses between them.
    VehicleValues[7] = 800;
    VehicleValues[8] = 1000;
    LoadInputs in;
    in.RunType = kRunLatForceOpp;
    ASSERT_TRUE(LoadRunTypeInputs(in));
    EXPECT_EQ(in.PeakUpper, "300");
    ProjectHeader.PositionText = "Rear Suspension";
    // PeakUpper still holds "300" from the first call, so this also shows that filling the inputs
    // overwrites what is there.
    ASSERT_TRUE(LoadRunTypeInputs(in));
    EXPECT_EQ(in.PeakUpper, "375");
}

TEST_F(ApplyTest, MissingWheelCenterIsReportedWhenTheInputsAreFilled) {
    // Item 1 holds the wheel centre's point number, and -1 stands for a point that was not found.
    VehicleKeyPoints[1] = -1;
    LoadInputs in;
    in.RunType = kRunRide;
    EXPECT_FALSE(LoadRunTypeInputs(in));
    EXPECT_EQ(prompt.Last(), "Model not Complete.\r\nMissing Wheel Center");
    in.RunType = kRunUserDefined;  // needs no wheel centre
    prompt.Clear();
    EXPECT_TRUE(LoadRunTypeInputs(in));
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(ApplyTest, OpeningChoosesTheRunTypeGearAndApplyPoint) {
    struct Row {
        const char* current;
        bool rack, gear;
        const char* opens;
        bool steering, recirc;
    };
    // Steering opens again only with a rack or a gear in the model, and with both the rack is
    // chosen. A stored force run opens as Ride.
    const Row rows[] = {
        {"Steering", false, false, "Ride", false, false},
        {"Steering", false, true, "Steering", true, true},
        {"Steering", true, true, "Steering", true, false},
        {"LatForceOpp", true, false, "Ride", true, false},
        {"Roll", false, false, "Roll", false, false},
        {"Custom", false, false, "Custom", false, false},
        {"UserDefined", false, false, "UserDefined", false, false},
    };
    for (const Row& r : rows) {
        // Takes out what an earlier row added; otherwise its rack or gear would enable steering in
        // the later rows.
        for (const char* name : {"RACK", "GEAR"}) {
            const int c = modMCS::FindComponent(std::string(name));
            if (c > 0) modCreateDelete::DeleteCompStatement(c);
        }
        if (r.rack) AddComponent(30, kCompRack, "RACK");
        if (r.gear) AddComponent(31, 6, "GEAR");
        CurrentRunType = r.current;
        const OpeningState s = OpenLoads();
        EXPECT_EQ(s.RunType, r.opens) << r.current;
        EXPECT_EQ(s.SteeringEnabled, r.steering) << r.current;
        EXPECT_EQ(s.RecirculatingBall, r.recirc) << r.current;
    }
    EXPECT_EQ(VehicleKeyPoints[1], 101);  // the key points are located again

    int index = kKeep;
    modCreateDelete::CreateLoadStatement(1, 105, 1, 5, 0, index);
    EXPECT_EQ(OpenLoads().ApplyPoint, "");  // one statement preselects nothing
    index = kKeep;
    modCreateDelete::CreateLoadStatement(1, 4105, 1, 5, 0, index);
    // With a second statement, on the mirror point 4105, the dialog shows the point of the first
    // one, 105, as its text.
    EXPECT_EQ(OpenLoads().ApplyPoint, "   (P) LOWER BALL JOINT");
    EXPECT_FALSE(OpenLoads().TCPVerticalConstraint);
    SetWheelConstraint(true);
    // The box is not remembered separately: it follows the constraint assemblies found in the
    // model.
    EXPECT_TRUE(OpenLoads().TCPVerticalConstraint);
}

}  // namespace
