// The stabilizer-bar generator on a copy of the front double wishbone example (mm, N).
#include <gtest/gtest.h>

#include <cmath>

#include "app/ProgramState.h"
#include "app/modCreateDelete.h"
#include "app/modMCSStabar.h"
#include "app/modPoints.h"
#include "app/SdfTables.h"
#include "editors/vehicle/StabilizerBar.h"
#include "solver/LoadCases.h"
#include "util/NumberFormat.h"
#include "util/modSafeFunctions.h"
#include "solver/ResultTables.h"
#include "solver/Run.h"
#include "solver/SolverState.h"
#include "tests/support/ExampleModelFile.h"
#include "tests/support/FileIoFixture.h"
#include "tests/vehicle/VehicleFixture.h"
#include "tools/ExampleModels.h"

namespace {

using StabilizerBar::Entries;

// Runs the stabilizer-bar generator against the global model tables and checks the records it
// leaves behind. SetUp reopens the example before a test; the test then edits a copy of the Bar()
// entries, passes it to Apply, and looks up the resulting points, components and assemblies by
// name. The newBar flag travels in and out of Apply: true asks for a build, a successful build
// turns it false, and false asks for an update of the items already there. StabarEffectiveness
// lives outside the model file, so it has to be reset by hand.
class StabilizerBarTest : public WithSavedModel<FileIoTest> {
protected:
    void SetUp() override {
        FileIoTest::SetUp();
        ExampleModels::PrepareProgramState();
        OpenExampleModel(ExampleModels::kFrontDoubleWishbone);
        // A message left over from opening the example would spoil the tests that expect an empty
        // prompt or look at its messages.
        ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
        // Cleared after the example is opened, so a later true value comes from the call under
        // test.
        ModelChanged = false;
        // Reset here as well as in TearDown, because opening a model does not bring this value in
        // from the file.
        StabarEffectiveness = 100.0f;
    }
    void TearDown() override {
        StabarEffectiveness = 100.0f;
        FileIoTest::TearDown();
    }
    static Entries Bar() { return ExampleModels::FrontStabilizerBar(); }
    // Turns a failed lookup (index below 1) into an exception that names the point, instead of
    // indexing the table with it. The result refers to the table's own row, so look the point up
    // again after a call that may add or delete points.
    static const PointRecord& P(const std::string& name) {
        const int i = modPoints::FindPointIndex(name);
        if (i < 1) throw std::runtime_error("no point " + name);
        return Points[i];
    }
    // The name must exist here and in A(), because the lookup result goes straight into the table
    // as an index.
    static const ComponentRecord& C(const std::string& name) { return Components[modMCS::FindComponent(name)]; }
    static const AssemblyRecord& A(const std::string& name) { return Assemblies[modMCS::FindAssembly(name)]; }
    // Equality over the five table sizes shows that nothing was added or removed on balance. It
    // does not notice changed values; tests that need this compare records or the saved model.
    struct Counts {
        int bodies, points, components, assemblies, graphics;
        bool operator==(const Counts&) const = default;
    };
    static Counts Count() {
        // The values fill Counts by position, so their order must match its members.
        return {Bodies.Count(), Points.Count(), Components.Count(), Assemblies.Count(), Graphics.Count()};
    }
};

TEST_F(StabilizerBarTest, FirstApplyBuildsTheWholeBarAndASecondOneOnlyUpdates) {
    const Counts before = Count();
    bool newBar = true;
    ASSERT_TRUE(StabilizerBar::Apply(Bar(), newBar)) << prompt.All();
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    // The build turned the flag false, so the later Apply in this test goes down the update path
    // with the same variable.
    EXPECT_FALSE(newBar);
    EXPECT_TRUE(ModelChanged);
    const Counts built = Count();
    // The sums count mirrored twins. Two bodies with twins give 4, and five points with twins give
    // 10: bend, bushing, link, ground mount and the link's arm point. The bushing, end and link
    // assemblies with twins give 6, and the single centre assembly makes 7.
    EXPECT_EQ(built.bodies, before.bodies + 4);
    EXPECT_EQ(built.points, before.points + 10);
    EXPECT_EQ(built.components, before.components + 3);
    EXPECT_EQ(built.assemblies, before.assemblies + 7);
    EXPECT_EQ(built.graphics, before.graphics + 7);
    for (const char* b : {"Stabar End", "Stabar End(SYM)", "Stabar at Bushing", "Stabar at Bushing(SYM)"})
        EXPECT_GE(modMCS::FindBody(std::string(b)), 1) << b;

    const ComponentRecord& tube = C("Stabar Center");
    EXPECT_EQ(tube.ComponentType, kCompTubeBeam);
    // The two diameters are stored with a minus sign, so 25 and 20 become -25 and -20. LoadEntries
    // gives them back without it, as checked at the end of this test.
    const double tubeParams[6] = {-25, -20, 0, 0, 206000, 0.3};
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(tube.Param(k), tubeParams[k - 1]) << "P" << k;
    const ComponentRecord& bushing = C("Stabar Bushing");
    EXPECT_EQ(bushing.ComponentType, 15);
    // The fifth value differs from the rest, so filling all six parameters with one number would
    // fail here.
    const double bushingParams[6] = {100, 100, 100, 100, 0, 100};
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(bushing.Param(k), bushingParams[k - 1]) << "P" << k;
    const ComponentRecord& link = C("Stabar Link");
    EXPECT_EQ(link.ComponentType, kCompSpringDamper);
    // The link's length comes from the distance between its two end points, which lie 20 and 190
    // mm apart along two axes: the root of 400 + 36100 is about 191.05. The tolerance covers
    // rounding in the square root.
    EXPECT_NEAR(link.Param(1), std::sqrt(20.0 * 20 + 190.0 * 190), 1e-9);
    EXPECT_EQ(link.Param(2), 10000.0);

    // The bend 200 in front of P2 (X rearward), the bushing 50 from it along the lateral axis.
    EXPECT_EQ(P("Stabar at Bend").X, -140);
    EXPECT_EQ(P("Stabar at Bushing").X, -140);
    // The bushing lies inboard of the bend: 540 - 50 = 490 on this side, -490 on the twin's.
    EXPECT_EQ(P("Stabar at Bushing").Y, 540 - 50.0);
    EXPECT_EQ(P("Stabar at Bushing(SYM)").Y, -(540 - 50.0)) << "twins mirrored by the relative points";
    const PointRecord& mount = P("Stabar at Bushing(GND)");
    // Points on the ground body carry negative numbers, so the sign shows where the mount belongs.
    EXPECT_LT(mount.PointNumber, 0);
    // The mount refers to the bushing point by number instead of being placed on its own, which is
    // what lets it follow when the bar moves.
    EXPECT_EQ(mount.RelativePoint, P("Stabar at Bushing").PointNumber);
    EXPECT_EQ(mount.RelativeType, 1);
    EXPECT_EQ(modPoints::PointBody(P("Link at Arm").PointNumber), modMCS::BodyNumberByName("LOWER ARM"));
    EXPECT_EQ(P("Link at Arm").Letter, "LA");

    // Assemblies refer to points by point number, not by table index. The twin's reference is the
    // symmetric number of the same mount.
    EXPECT_EQ(A("Stabar Bushing").Connection, mount.PointNumber);
    EXPECT_EQ(A("Stabar Bushing(SYM)").Connection, modPoints::SymmetricNumber(mount.PointNumber));
    EXPECT_EQ(A("Stabar Center").Position, P("Stabar at Bushing").PointNumber);
    EXPECT_EQ(A("Stabar Link(SYM)").Show, 0);

    // A second Apply builds nothing new.
    Entries moved = Bar();
    // Length is signed. P2 has X = 60, so the example's bar gives 60 - 200 = -140 and this one
    // gives 60 - 180 = -120.
    moved.Length = "-180";
    ASSERT_TRUE(StabilizerBar::Apply(moved, newBar)) << prompt.All();
    EXPECT_TRUE(Count() == built);
    EXPECT_EQ(P("Stabar at Bend").X, -120);
    EXPECT_EQ(P("Stabar at Bushing").X, -120);

    // Read back as the window shows it.
    const Entries back = StabilizerBar::LoadEntries();
    EXPECT_EQ(back.Length, "-180");
    // The boxes hold formatted text, so the stored 0.3 comes back with two decimals while the
    // diameters come back without any.
    EXPECT_EQ(back.Poisson, "0.30");
    EXPECT_EQ(back.OuterDiameter, "25");
    EXPECT_EQ(back.InnerDiameter, "20");
    // -1 stands for the ground body, matching the (GND) mount built above.
    EXPECT_EQ(back.BushingBody, -1);
    EXPECT_TRUE(back.Connect);
}

TEST_F(StabilizerBarTest, ChangingTheArmOrTheBushingBodyMovesOnlyTheirItems) {
    bool newBar = true;
    ASSERT_TRUE(StabilizerBar::Apply(Bar(), newBar));
    const int knuckle = modMCS::BodyNumberByName("KNUCKLE");
    Entries e = Bar();
    e.ArmBody = knuckle;
    // The tables are global and Apply edits them in place, so full copies are needed to compare
    // row by row afterwards.
    const Table<PointRecord> pointsBefore = Points;
    const Table<AssemblyRecord> assembliesBefore = Assemblies;
    const Table<ComponentRecord> componentsBefore = Components;
    const int tubeBefore = A("Stabar End").Position;
    ASSERT_TRUE(StabilizerBar::Apply(e, newBar)) << prompt.All();
    // Only the link's points and the link's assemblies change.
    ASSERT_EQ(Points.Count(), pointsBefore.Count());
    for (int i = 1; i <= Points.Count(); ++i) {
        // A prefix match skips both the arm point and its (SYM) twin, the two points that may
        // change here.
        if (Points[i].Name.rfind("Link at Arm", 0) == 0) continue;
        EXPECT_EQ(Points[i].PointNumber, pointsBefore[i].PointNumber) << Points[i].Name;
        EXPECT_EQ(Points[i].X, pointsBefore[i].X) << Points[i].Name;
        EXPECT_EQ(Points[i].RelativePoint, pointsBefore[i].RelativePoint) << Points[i].Name;
    }
    for (int i = 1; i <= Assemblies.Count(); ++i) {
        if (Assemblies[i].Name.rfind("Stabar Link", 0) == 0) continue;
        EXPECT_EQ(Assemblies[i].Position, assembliesBefore[i].Position) << Assemblies[i].Name;
        EXPECT_EQ(Assemblies[i].Connection, assembliesBefore[i].Connection) << Assemblies[i].Name;
    }
    for (int i = 1; i <= Components.Count(); ++i)
        for (int k = 1; k <= 6; ++k) EXPECT_EQ(Components[i].Param(k), componentsBefore[i].Param(k)) << Components[i].Name;
    // Read after the Apply, since the arm point was left out of the comparison above and its
    // number may have changed with its body.
    const int arm = P("Link at Arm").PointNumber;
    EXPECT_EQ(modPoints::PointBody(arm), knuckle);
    EXPECT_EQ(P("Link at Arm(SYM)").PointNumber, modPoints::SymmetricNumber(arm));
    EXPECT_EQ(A("Stabar Link").Position, arm);
    EXPECT_EQ(A("Stabar Link(SYM)").Position, modPoints::SymmetricNumber(arm));
    EXPECT_EQ(A("Stabar End").Position, tubeBefore);

    // Number and name are set together because the name becomes part of the mount's point name, as
    // the lookup below shows.
    e.BushingBody = modMCS::BodyNumberByName("UPPER ARM");
    e.BushingBodyName = "UPPER ARM";
    ASSERT_TRUE(StabilizerBar::Apply(e, newBar)) << prompt.All();
    // The old ground mount must be gone, not left beside the new one. A missing name gives -1.
    EXPECT_EQ(modPoints::FindPointIndex(std::string("Stabar at Bushing(GND)")), -1);
    const PointRecord& mount = P("Stabar at Bushing(UPPER ARM)");
    EXPECT_EQ(modPoints::PointBody(mount.PointNumber), e.BushingBody);
    EXPECT_EQ(A("Stabar Bushing").Connection, mount.PointNumber);
    EXPECT_EQ(A("Stabar Bushing(SYM)").Connection, modPoints::SymmetricNumber(mount.PointNumber));
    EXPECT_EQ(A("Stabar Center").Connection, P("Stabar at Bushing(SYM)").PointNumber) << "re-created between the bushings";
}

TEST_F(StabilizerBarTest, RemoveLeavesNoBarItemAndClearingConnectSeparatesTheHalves) {
    const Counts before = Count();
    bool newBar = true;
    Entries e = Bar();
    e.Connect = false;
    ASSERT_TRUE(StabilizerBar::Apply(e, newBar));
    EXPECT_FALSE(modMCS::HasStabarCenter());
    EXPECT_EQ(Graphics.Count(), before.graphics) << "no bar graphics while separated";
    // One fewer than the seven of a connected bar, because the centre assembly that joins the
    // halves is left out.
    EXPECT_EQ(Assemblies.Count(), before.assemblies + 6);

    StabilizerBar::Remove();
    EXPECT_TRUE(Count() == before);
    EXPECT_FALSE(StabilizerBar::HasBar());
    // The first Apply turned the flag false and Remove() does not take it, so the caller must ask
    // for a new build again.
    newBar = true;
    ASSERT_TRUE(StabilizerBar::Apply(Bar(), newBar)) << "a new bar from the same entries";
    EXPECT_TRUE(modMCS::HasStabarCenter());
}

TEST_F(StabilizerBarTest, TheCheckRefusesMissingOrImpossibleEntries) {
    // Red is compared as an ordered list and Message as the full text, so the order in which the
    // boxes are checked is part of what is tested. Text that is not a number gets its own sentence
    // without the heading about missing information. When both kinds occur, the missing part comes
    // first and a blank line separates them.
    struct Case {
        const char* what;
        void (*edit)(Entries&);
        std::vector<std::string> red;
        const char* message;
    } cases[] = {
        {"letters in a coordinate", [](Entries& e) { e.P1[1] = "abc"; }, {"P1Y"},
         "The entry \"abc\" in P1 Y is not a number."},
        {"a blank coordinate and letters in the outer diameter",
         [](Entries& e) {
             e.P2[0] = "  ";
             e.OuterDiameter = "2S";
         },
         {"P2X", "OuterDiameter"},
         "Missing Information is marked by red entries\r\nA number is required in P2 X.\r\n\r\nThe entry \"2S\" in O.D. is "
         "not a number."},
        {"a zero modulus", [](Entries& e) { e.Modulus = "0"; }, {"Modulus"},
         "Missing Information is marked by red entries\r\nThe entry \"0\" in Modulus of Elasticity must be above 0."},
        {"a negative inner diameter", [](Entries& e) { e.InnerDiameter = "-1"; }, {"InnerDiameter"},
         "Missing Information is marked by red entries\r\nThe entry \"-1\" in I.D. must not be below 0."},
        {"no body", [](Entries& e) { e.ArmBody = modMCS::kNoBody; }, {"ArmBody"},
         "Missing Information is marked by red entries\r\nA body is required in Body to Attach Link."},
        // An empty inner diameter is missing, and no diameter can be compared with it.
        {"an empty inner diameter", [](Entries& e) { e.InnerDiameter = ""; }, {"InnerDiameter"},
         "Missing Information is marked by red entries\r\nA number is required in I.D."},
        {"an empty outer diameter", [](Entries& e) { e.OuterDiameter = ""; }, {"OuterDiameter"},
         "Missing Information is marked by red entries\r\nA number is required in O.D."},
        {"a bend beyond what a point can hold",
         [](Entries& e) {
             // LongitudinalAxis counts from 1 and P2 from 0, hence the subtraction. Either value
             // alone fits a Single, but their sum of 6.8e38 does not, so the refusal must come
             // from the computed bend and not from a single box.
             e.P2[static_cast<size_t>(modMCS::LongitudinalAxis(false) - 1)] = "3.4e38";
             e.Length = "3.4e38";
         },
         {"Length"},
         "The entry \"3.4e38\" in Length puts the bend beyond the range of a point coordinate "
         "(-3.402823E+38 to 3.402823E+38)."},
        {"inner not below outer", [](Entries& e) { e.InnerDiameter = "25"; }, {"InnerDiameter"},
         StabilizerBar::kDiameterMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh entries for each case keep one edit from leaking into the next.
        Entries e = Bar();
        c.edit(e);
        const StabilizerBar::Check check = StabilizerBar::CheckEntries(e);
        EXPECT_FALSE(check.Ok);
        EXPECT_EQ(check.Red, c.red);
        EXPECT_EQ(check.Message, c.message);
    }
    const StabilizerBar::Check empty = StabilizerBar::CheckEntries(Entries());
    // Six coordinates plus Length, modulus, Poisson's ratio, effectiveness and the two diameters
    // make 12; the arm and bushing body lists make 14.
    EXPECT_EQ(empty.Red.size(), 14u) << "the twelve boxes and both lists";
    // Searching backwards from position 0 tests for a prefix, so the sentences after the first one
    // are left open.
    EXPECT_EQ(empty.Message.rfind(std::string(StabilizerBar::kMissingMessage) + "\r\nA number is required in P1 X.", 0), 0u)
        << empty.Message;
    EXPECT_EQ(empty.Message.find(StabilizerBar::kDiameterMessage), std::string::npos) << "no diameter to compare";
    EXPECT_FALSE(empty.DiameterError);

    const Counts before = Count();
    bool newBar = true;
    Entries bad = Bar();
    bad.OuterDiameter = "x";
    EXPECT_FALSE(StabilizerBar::Apply(bad, newBar));
    // A refused build leaves the flag true, so the next attempt is still a build and not an update
    // of a bar that does not exist.
    EXPECT_TRUE(newBar);
    EXPECT_TRUE(Count() == before);
    EXPECT_EQ(prompt.messages.back().title, "Error");
}

TEST_F(StabilizerBarTest, EveryBoxTakesANumberItsFieldHoldsOrIsRefusedByNameWithTheModelUnchanged) {
    struct Box {
        const char* caption;
        // Returns a reference so that one accessor can write the typed text and later read the
        // same box from the loaded entries.
        std::string& (*text)(Entries&);
        bool single;  // stored as a Single (coordinates, diameters, effectiveness)
    } boxes[] = {
        {"P1 X", [](Entries& e) -> std::string& { return e.P1[0]; }, true},
        {"P2 Z", [](Entries& e) -> std::string& { return e.P2[2]; }, true},
        {"Length", [](Entries& e) -> std::string& { return e.Length; }, true},
        {"Modulus of Elasticity", [](Entries& e) -> std::string& { return e.Modulus; }, false},
        {"Poisson's Ratio", [](Entries& e) -> std::string& { return e.Poisson; }, false},
        {"Effectiveness", [](Entries& e) -> std::string& { return e.Effectiveness; }, true},
        {"O.D.", [](Entries& e) -> std::string& { return e.OuterDiameter; }, true},
        {"I.D.", [](Entries& e) -> std::string& { return e.InnerDiameter; }, true},
    };
    // The baseline is taken after a save and reopen, so it and the later comparisons start from
    // the same file.
    const std::string start = dir.Path("start.kvm");
    ASSERT_TRUE(Save(start)) << prompt.All();
    Open(start);
    const std::string before = SavedModel();
    for (const Box& box : boxes) {
        // 1e309 and 400 nines exceed a Double, whose limit is about 1.8e308, while 1e308 fits a
        // Double but not a Single. Of the 8 boxes times 7 texts, 56 rounds, two are accepted:
        // 1e308 in the modulus and in Poisson's ratio.
        for (const std::string& typed : std::vector<std::string>{"abc", "12,5", "", "1e309", std::string(400, '9'), "1e308", "\"25\""}) {
            // Shortened so that the 400 digits do not flood the test log.
            SCOPED_TRACE(std::string(box.caption) + " <- [" + typed.substr(0, 12) + "]");
            Open(start);
            // Reopening the file does not restore this value, so it is reset by hand in each
            // round.
            StabarEffectiveness = 100.0f;
            prompt.Clear();
            Entries e = Bar();
            box.text(e) = typed;
            bool newBar = true;
            // The only typed text a box may keep is a Double field's 1e308; the diameters must
            // still be in order.
            const bool accepted = typed == "1e308" && !box.single;
            ASSERT_EQ(StabilizerBar::Apply(e, newBar), accepted) << prompt.All();
            if (!accepted) {
                ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
                const std::string& m = prompt.messages[0].text;
                // An empty box is reported under the general heading; other bad text must be
                // reported with the caption of its box.
                EXPECT_NE(m.find(typed.empty() ? StabilizerBar::kMissingMessage : box.caption), std::string::npos) << m;
                if (!typed.empty()) {
                    EXPECT_NE(m.find(modSafeFunctions::QuoteItem(typed)), std::string::npos) << m;
                }
                EXPECT_TRUE(newBar);
                // Comparing the whole saved text catches changed values that the record counts
                // would miss. EXPECT_TRUE keeps a failure from printing two complete models.
                EXPECT_TRUE(SavedModel() == before) << "the model changed";
                continue;
            }
            const std::string saved = SavedModel();
            ASSERT_EQ(saved.rfind("Save failed", 0), std::string::npos) << saved;
            // Opens the file that SavedModel() has just written, so the value has gone through the
            // file and not only through the tables.
            Open(LastSaved());
            Entries back = StabilizerBar::LoadEntries();
            EXPECT_EQ(Val(box.text(back)), 1e308);
        }
    }
}

TEST_F(StabilizerBarTest, ABuildThatCannotBeCompletedIsRefusedAndLeavesTheModelAsItWas) {
    const Counts before = Count();
    bool newBar = true;
    // The entries are valid, so the refusal has to come from the build itself and not from
    // CheckEntries. Counts and flag must then be as before, with no half-built bar left.
    AxisMatrix.M[1][0] = AxisMatrix.M[1][1] = AxisMatrix.M[1][2] = 0;  // no fore-aft axis
    EXPECT_FALSE(StabilizerBar::Apply(Bar(), newBar));
    EXPECT_TRUE(prompt.Saw("a fore-aft axis")) << prompt.All();
    EXPECT_TRUE(Count() == before);
    EXPECT_TRUE(newBar);
}

TEST_F(StabilizerBarTest, AnUpdateRefusesWhenAnItemWasDeletedElsewhere) {
    bool newBar = true;
    ASSERT_TRUE(StabilizerBar::Apply(Bar(), newBar));
    // Deletes the point behind the generator's back. With newBar now false, the second Apply looks
    // for the existing items and must name the one it misses.
    modCreateDelete::DeletePointStatement(modPoints::FindPointIndex(std::string("Stabar at Link")));
    // Counted after the deletion, so a match shows that the refused update neither recreated the
    // point nor removed more.
    const Counts before = Count();
    EXPECT_FALSE(StabilizerBar::Apply(Bar(), newBar));
    EXPECT_TRUE(prompt.Saw("\"Stabar at Link\"")) << prompt.All();
    EXPECT_TRUE(Count() == before);
}

TEST_F(StabilizerBarTest, ATwinAssemblyIsRenamedOnlyWhenItIsTheMirror) {
    bool newBar = true;
    ASSERT_TRUE(StabilizerBar::Apply(Bar(), newBar));
    const int twin = modMCS::FindAssembly(std::string("Stabar Link(SYM)"));
    // Only the name is spoiled. The record still mirrors "Stabar Link", which is how the update
    // recognises it and gives the name back.
    Assemblies[twin].Name = "renamed";
    ASSERT_TRUE(StabilizerBar::Apply(Bar(), newBar));
    EXPECT_EQ(Assemblies[twin].Name, "Stabar Link(SYM)");

    // A record after "Stabar Bushing" that is not its mirror keeps its name.
    const int b = modMCS::FindAssembly(std::string("Stabar Bushing"));
    Assemblies[b + 1].Name = "SOMETHING ELSE";
    // The twin normally sits right after its bushing assembly. A foreign position makes it no
    // longer the mirror, so being in that row is not enough for Apply to claim it.
    Assemblies[b + 1].Position = 1;
    ASSERT_TRUE(StabilizerBar::Apply(Bar(), newBar));
    EXPECT_EQ(Assemblies[b + 1].Name, "SOMETHING ELSE");
    EXPECT_EQ(Assemblies[b + 1].Position, 1) << "a record that is not the bar's own is left alone";
}

// The suspension roll rate of a roll run, in its middle case (the rate at design).
double RollRate(ScriptedPrompt& prompt) {
    modLoadCases::LoadInputs in;
    in.RunType = modLoadCases::kRunRoll;
    EXPECT_TRUE(modLoadCases::LoadRunTypeInputs(in)) << prompt.All();
    EXPECT_TRUE(modLoadCases::Apply(in)) << prompt.All();
    // A global flag, cleared so that a value from an earlier run cannot carry over into this one.
    StopSolution = false;
    modRun::RunHooks window;
    EXPECT_EQ(modRun::SolveModel(window), modRun::RunOutcome::Completed) << prompt.All();
    // Stays 0 when the name is not in the list, which the check after the loop reports.
    int sdf = 0;
    for (int i = 1; i <= kSdfCount; ++i)
        if (SdfNames[i] == "Suspension Roll Rate") sdf = i;
    EXPECT_GT(sdf, 0);
    // Cases count from 1, so with an odd number this is the middle one: 21 / 2 + 1 = 11.
    return SdfValues(LoadCases.Count() / 2 + 1, sdf, 2);
}

TEST_F(StabilizerBarTest, TheBarsEffectivenessScalesTheRollRate) {
    const double without = RollRate(prompt);
    bool newBar = true;
    ASSERT_TRUE(StabilizerBar::Apply(Bar(), newBar)) << prompt.All();
    const double full = RollRate(prompt);
    Entries half = Bar();
    // Half the effectiveness must land strictly between no bar and the full bar. The second Apply
    // is an update, since newBar is false by now.
    half.Effectiveness = "50";
    ASSERT_TRUE(StabilizerBar::Apply(half, newBar)) << prompt.All();
    EXPECT_EQ(StabarEffectiveness, 50.0f);
    const double halfRate = RollRate(prompt);
    // An infinite rate would pass the greater-than checks below, so finiteness is tested
    // separately.
    EXPECT_TRUE(std::isfinite(without) && std::isfinite(full));
    EXPECT_GT(full, without * 1.05) << "the bar stiffens roll";
    EXPECT_GT(halfRate, without);
    EXPECT_LT(halfRate, full);
    ASSERT_TRUE(Save(dir.Path("bar.kvm")));
    // The first letter is left out so that the search finds the word with a capital or a small e.
    EXPECT_EQ(ReadBytes(dir.Path("bar.kvm")).find("ffectiveness"), std::string::npos);
    // Set to 100 by hand before opening. If the file held the 50 in force when it was saved,
    // opening it would bring that back.
    StabarEffectiveness = 100.0f;
    Open(dir.Path("bar.kvm"));
    EXPECT_EQ(StabarEffectiveness, 100.0f) << "the file does not hold it";
}

}  // namespace
