// The sub-frame generator on plain rows, on the template with a symmetric "SUBFRAME" body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/ProgramState.h"
#include "app/modCreateDelete.h"
#include "app/modMCSLookups.h"
#include "app/modPoints.h"
#include "editors/vehicle/SubFrame.h"
#include "solver/ResultTables.h"
#include "solver/Run.h"
#include "solver/SolverState.h"
#include "tests/support/ExampleModelFile.h"
#include "tests/vehicle/SubFrameFixture.h"
#include "tests/vehicle/VehicleFixture.h"
#include "tools/ExampleModels.h"
#include "util/NumberFormat.h"
#include "util/modSafeFunctions.h"

namespace {

using SubFrame::Entries;

// Feeds plain rows to the sub-frame generator and checks the named points, components, assemblies
// and graphics it leaves in the global tables. Rows() makes the entries for a first OK; later ones
// start from Reloaded(), which reads the model back as the window does, and pass the edited rows
// to Generate again. The base fixtures supply a template without points, the symmetric SUBFRAME
// body and a free sub-frame, so table positions and counts can be checked exactly.
class SubFrameTest : public WithSubFrameBody<TemplateModelTest> {
protected:
    // Row i gets location i, rate i repeated in all six columns, and symmetry flag i. Flags beyond
    // the given list keep their default.
    static Entries Rows(std::vector<SubFrame::Location> at, std::vector<double> rates, std::vector<bool> sym) {
        Entries e;
        e.Locations = std::move(at);
        for (double r : rates) {
            // Gives text with six decimals, such as "100.000000". Load() later returns "100",
            // because it formats the stored number anew.
            const std::string t = std::to_string(r);
            e.RateRows.push_back({t, t, t, t, t, t});
        }
        for (size_t i = 0; i < sym.size(); ++i) e.Symmetric[i] = sym[i];
        return e;
    }
    // The next OK as the window gives it: the rows it reads back, edited.
    static Entries Reloaded() { return SubFrame::Load(); }
    // Table rows count from 1, so Names(1) lists all points in table order.
    static std::vector<std::string> Names(int from) {
        std::vector<std::string> v;
        for (int i = from; i <= Points.Count(); ++i) v.push_back(Points[i].Name);
        return v;
    }
    template <class T>
    static std::vector<std::string> NamesOf(const Table<T>& t) {
        std::vector<std::string> v;
        for (const T& r : t) v.push_back(r.Name);
        return v;
    }
    static bool Has(const std::string& point) { return modPoints::FindPointIndex(point) > 0; }
    static bool HasAssembly(const std::string& a) { return modMCS::FindAssembly(a) > 0; }
    static bool HasGraphic(const std::string& g) { return modMCS::FindGraphic(g) > 0; }
};

// The symmetric row yields six points (bushing, ground and centre, with a twin each) and the plain
// row two, eight in all. The components are one bushing per row and one shared weld.
TEST_F(SubFrameTest, FirstOKWithTwoRowsOfWhichTheFirstIsSymmetric) {
    ASSERT_TRUE(SubFrame::Generate(Rows({{"100", "300", "200"}, {"600", "320", "210"}}, {100, 200}, {true, false})));
    EXPECT_TRUE(ModelChanged);
    // The order is compared as well, and the fixed indexes further down depend on it.
    EXPECT_EQ(Names(1), (std::vector<std::string>{"SubFrame Bushing 1", "SubFrame Bushing 1(SYM)", "SubFrame Bushing 1(GND)",
                                                  "SubFrame Bushing 1(GND)(SYM)", "SubFrame Center 1", "SubFrame Center 1(SYM)",
                                                  "SubFrame Bushing 2", "SubFrame Bushing 2(GND)"}));
    EXPECT_EQ(NamesOf(Components), (std::vector<std::string>{"SubFrame Bushing 1", "SubFrame Bushing 2", "Center Weld"}));
    EXPECT_EQ(NamesOf(Assemblies), (std::vector<std::string>{"SubFrame Bushing 1", "SubFrame Bushing 1(SYM)",
                                                             "SubFrame Bushing 2", "SubFrame Center 1"}));
    // Each bushing assembly has its own row's component.
    const AssemblyRecord& a1 = Assemblies[1];
    // Row 3, because the twin of bushing 1 takes row 2.
    const AssemblyRecord& a2 = Assemblies[3];
    EXPECT_NE(a1.Component, a2.Component);
    // An assembly stores the component's number, not its table index, so it goes through the
    // lookup. The 200 is the rate of the second row.
    EXPECT_EQ(Components[modMCS::FindComponent(static_cast<int>(a2.Component))].Param(1), 200);
    // Show 4 is the mark on sub-frame components that the grounding test at the end also sets.
    EXPECT_EQ(Components[1].Show, 4);
    EXPECT_EQ(Components[1].ComponentType, kCompBushing);
    // The ground point: on the ground body, equal to its bushing point.
    const PointRecord& g = Points[modPoints::FindPointIndex(std::string("SubFrame Bushing 2(GND)"))];
    EXPECT_LT(g.PointNumber, 0);
    EXPECT_EQ(g.RelativeType, 1);
    // Row 7 is "SubFrame Bushing 2". The ground point refers to it by number, so both stay in the
    // same place.
    EXPECT_EQ(g.RelativePoint, Points[7].PointNumber);
    EXPECT_EQ(Points[7].Show, 4);
    EXPECT_EQ(modPoints::PointBody(Points[7].PointNumber), modMCS::BodyNumberByName("SUBFRAME"));
    EXPECT_EQ(Points[5].Y, 0.0) << "the centre point on the centre plane";
    EXPECT_TRUE(modMCS::SubFrameState());

    // Read back as the window shows it.
    const Entries back = SubFrame::Load();
    ASSERT_EQ(back.Locations.size(), 2u);
    EXPECT_EQ(back.Locations[1][0], "600");
    EXPECT_TRUE(back.Symmetric[0]);
    EXPECT_FALSE(back.Symmetric[1]);
    EXPECT_EQ(back.RateRows[1][5], "200");
    EXPECT_EQ(back.LoadedBushingCount, 2);
}

TEST_F(SubFrameTest, TwinsAreMirroredWhenWrittenAndTheFileRoundTripsUnchanged) {
    ASSERT_TRUE(SubFrame::Generate(Rows({{"100", "300", "200"}, {"600", "320", "210"}}, {100, 200}, {true, true})));
    // An empty text means no twin was found out of place. Asked before any save, it shows that
    // Generate itself does the mirroring.
    EXPECT_EQ(UnmirroredTwins(), "") << "before any save or run";
    ASSERT_TRUE(Has("SubFrame Bushing 1(GND)(SYM)"));
    EXPECT_EQ(Points[modPoints::FindPointIndex(std::string("SubFrame Bushing 1(SYM)"))].Y, -300.0);
    // Save, open and save again must give the same text, so no value may depend on something the
    // file does not hold.
    const std::string first = SavedModel();
    Open(LastSaved());
    EXPECT_TRUE(SavedModel() == first) << "save, reopen and save again differ";

    // Moving a bushing moves its twins with it.
    Entries e = Reloaded();
    e.Locations[1] = {"650", "330", "210"};
    ASSERT_TRUE(SubFrame::Generate(e));
    EXPECT_EQ(UnmirroredTwins(), "");
    // The move has to pass through two links, from the bushing to its ground point and from there
    // to the mirrored twin: 330 becomes -330.
    EXPECT_EQ(Points[modPoints::FindPointIndex(std::string("SubFrame Bushing 2(GND)(SYM)"))].Y, -330.0);
}

TEST_F(SubFrameTest, UntickingTheOnlySymmetricBoxRemovesTheMirroredItems) {
    ASSERT_TRUE(SubFrame::Generate(Rows({{"100", "300", "200"}}, {100}, {true})));
    ASSERT_TRUE(HasGraphic("SubFrame Bushing 1(SYM)"));
    // Starts from the rows read back, as a second OK in the window would, so Generate meets a
    // sub-frame that already exists.
    Entries e = Reloaded();
    e.Symmetric[0] = false;
    ASSERT_TRUE(SubFrame::Generate(e));
    for (const char* gone : {"SubFrame Bushing 1(SYM)", "SubFrame Bushing 1(GND)(SYM)", "SubFrame Center 1", "SubFrame Center 1(SYM)"})
        EXPECT_FALSE(Has(gone)) << gone;
    EXPECT_FALSE(HasAssembly("SubFrame Bushing 1(SYM)"));
    EXPECT_FALSE(HasAssembly("SubFrame Center 1"));
    // The weld serves the centre assembly, so it goes once no symmetric bushing is left.
    EXPECT_LT(modMCS::FindComponent(std::string("Center Weld")), 0);
    EXPECT_FALSE(HasGraphic("SubFrame Bushing 1(SYM)"));
    EXPECT_FALSE(HasGraphic("SubFrame Cross Member 1")) << "no graphic keeps a removed point";
    EXPECT_TRUE(Has("SubFrame Bushing 1"));
    EXPECT_TRUE(Has("SubFrame Bushing 1(GND)"));
    EXPECT_TRUE(HasAssembly("SubFrame Bushing 1"));
    EXPECT_TRUE(HasGraphic("SubFrame Bushing 1"));

    // Deleting SF1, the only bushing, removes the rest of it.
    e = Reloaded();
    // Locations and rates describe the same rows, so both lists are emptied together.
    e.Locations.clear();
    e.RateRows.clear();
    ASSERT_TRUE(SubFrame::Generate(e));
    // The template has no points of its own, so zero means that the generator removed everything
    // it had made.
    EXPECT_EQ(Points.Count(), 0);
    EXPECT_EQ(Components.Count(), 0);
    EXPECT_EQ(Assemblies.Count(), 0);
    EXPECT_FALSE(HasGraphic("SubFrame Bushing 1"));
}

TEST_F(SubFrameTest, TheCentreAssemblyBelongsToTheFirstSymmetricBushing) {
    const std::vector<SubFrame::Location> four = {{"100", "300", "200"}, {"300", "300", "200"}, {"500", "300", "200"}, {"700", "300", "200"}};
    // Bushings 2 and 4 are symmetric, but one centre assembly is built, named after the first of
    // them. Unticking 2 must hand it over to 4.
    ASSERT_TRUE(SubFrame::Generate(Rows(four, {1, 2, 3, 4}, {false, true, false, true})));
    EXPECT_TRUE(HasAssembly("SubFrame Center 2"));
    EXPECT_FALSE(HasAssembly("SubFrame Center 4"));
    Entries e = Reloaded();
    e.Symmetric[1] = false;
    ASSERT_TRUE(SubFrame::Generate(e));
    EXPECT_FALSE(HasAssembly("SubFrame Center 2"));
    EXPECT_TRUE(HasAssembly("SubFrame Center 4"));
    // After the handover the assembly must still point at an existing weld component, compared by
    // number.
    EXPECT_EQ(Assemblies[modMCS::FindAssembly(std::string("SubFrame Center 4"))].Component,
              Components[modMCS::FindComponent(std::string("Center Weld"))].Number);
}

TEST_F(SubFrameTest, ThreeSymmetricBushingsGetRailsAndCrossMembersInForeAftOrder) {
    // The rows are deliberately out of fore-aft order, so graphics that simply followed the row
    // numbers would join the wrong bushings.
    ASSERT_TRUE(SubFrame::Generate(Rows({{"300", "350", "200"}, {"100", "320", "200"}, {"500", "340", "200"}}, {1, 2, 3},
                                        {true, true, true})));
    // Three bushings leave two gaps, so there are two rails per side, and one cross member per
    // symmetric pair, which makes three.
    for (const char* g : {"SubFrame Rail (RH)1", "SubFrame Rail (RH)2", "SubFrame Rail (LH)1", "SubFrame Rail (LH)2",
                          "SubFrame Cross Member 1", "SubFrame Cross Member 2", "SubFrame Cross Member 3"})
        EXPECT_TRUE(HasGraphic(g)) << g;
    // These names would appear if the numbering ran on past the last rail or cross member.
    for (const char* g : {"SubFrame Rail (RH)3", "SubFrame Rail (LH)3", "SubFrame Rail (RH)5", "SubFrame Cross Member 4",
                          "SubFrame Cross Member 6"})
        EXPECT_FALSE(HasGraphic(g)) << g;
    // Graphics hold point numbers, so names are turned into numbers and not into table indexes.
    auto number = [](const char* p) { return Points[modPoints::FindPointIndex(std::string(p))].PointNumber; };
    // Descending fore-aft coordinate: bushing 3 (500), 1 (300), 2 (100).
    const GraphicRecord& rail1 = Graphics[modMCS::FindGraphic("SubFrame Rail (RH)1")];
    EXPECT_EQ(rail1.Point1, number("SubFrame Bushing 3"));
    EXPECT_EQ(rail1.Point2, number("SubFrame Bushing 1"));
    const GraphicRecord& left2 = Graphics[modMCS::FindGraphic("SubFrame Rail (LH)2")];
    // The left side uses the same sorted order on the twins, so its second rail runs from bushing
    // 1 at 300 to bushing 2 at 100.
    EXPECT_EQ(left2.Point1, number("SubFrame Bushing 1(SYM)"));
    EXPECT_EQ(left2.Point2, number("SubFrame Bushing 2(SYM)"));
    const GraphicRecord& cross3 = Graphics[modMCS::FindGraphic("SubFrame Cross Member 3")];
    // Cross members are numbered in sorted order too, so the third belongs to bushing 2, which has
    // the lowest coordinate.
    EXPECT_EQ(cross3.Point1, number("SubFrame Bushing 2"));
    EXPECT_EQ(cross3.GraphicType, 3);

    // Grounded: the points stay, every drawing element of the sub-frame goes.
    SubFrame::SetGrounded(true);
    // Grounding is kept as a global factor of 10000 on the bushings, so the fixture has to free it
    // again afterwards.
    EXPECT_EQ(SubFrameBushingScale, 10000.0);
    Entries e = Reloaded();
    // Index 2 is the height. Locations stay in bushing order, not fore-aft order, so row 0 is
    // bushing 1. The change shows that points are still written while the drawing elements are
    // dropped.
    e.Locations[0][2] = "250";
    ASSERT_TRUE(SubFrame::Generate(e));
    EXPECT_EQ(Points[modPoints::FindPointIndex(std::string("SubFrame Bushing 1"))].Z, 250);
    for (const GraphicRecord& g : Graphics) EXPECT_NE(g.Name.rfind("SubFrame", 0), 0u) << g.Name;
}

TEST_F(SubFrameTest, BushingsAtOrBehindTheZeroKeepADescendingOrder) {
    // Zero and negative coordinates must count as real positions. From -100, 0, 250, 0 the order
    // is bushing 3, then 2 and 4, then 1.
    ASSERT_TRUE(SubFrame::Generate(Rows({{"-100", "300", "0"}, {"0", "300", "0"}, {"250", "300", "0"}, {"0", "310", "0"}},
                                        {1, 2, 3, 4}, {false, false, false, false})));
    const auto slots = SubFrame::SortSubframeBushings();
    // The slots hold indexes into Points, not bushing numbers.
    auto name = [&](int k) { return Points[slots[static_cast<size_t>(k)]].Name; };
    EXPECT_EQ(name(0), "SubFrame Bushing 3");
    EXPECT_EQ(name(1), "SubFrame Bushing 2");
    EXPECT_EQ(name(2), "SubFrame Bushing 4") << "equal coordinates in table order";
    EXPECT_EQ(name(3), "SubFrame Bushing 1");
    // Table rows start at 1, so a 0 marks the end of the used slots.
    EXPECT_EQ(slots[4], 0);
}

TEST_F(SubFrameTest, ARateThatIsNoNumberIsRefusedByNameAndNothingIsWritten) {
    Entries e = Rows({{"100", "300", "200"}, {"300", "300", "200"}}, {1, 2}, {true, false});
    // The bad cell is in the second row on purpose. If rows were written as they were checked, the
    // first one would already be in the tables when the refusal came. The message counts rows from
    // 1, so index 1 is row 2.
    e.RateRows[1][3] = "";
    EXPECT_FALSE(SubFrame::Generate(e));
    EXPECT_TRUE(prompt.Saw("Bushing Rate, row 2, column \"TT\"")) << prompt.All();
    EXPECT_EQ(Points.Count(), 0);
    EXPECT_EQ(Components.Count(), 0);
    EXPECT_FALSE(ModelChanged);
    EXPECT_FALSE(modMCS::SubFrameState());
    EXPECT_TRUE(SubFrame::OpensGrounded()) << "a model without a sub-frame opens grounded";
}

TEST_F(SubFrameTest, EveryCellTakesANumberItsFieldHoldsOrIsRefusedByNameWithTheModelUnchanged) {
    // Locations are point coordinates (Singles, empty is 0); rates are component parameters
    // (Doubles) and must be there, and leave a Double when grounding takes them 10000 times.
    struct Cell {
        const char* name;
        // A reference, so the same accessor writes the typed text and reads the cell from the
        // reloaded rows.
        std::string& (*text)(Entries&);
        bool location;
    } cells[] = {
        {"Location, row 1, column \"T\"", [](Entries& e) -> std::string& { return e.Locations[0][0]; }, true},
        {"Location, row 2, column \"H\"", [](Entries& e) -> std::string& { return e.Locations[1][2]; }, true},
        {"Bushing Rate, row 2, column \"TT\"", [](Entries& e) -> std::string& { return e.RateRows[1][3]; }, false},
    };
    // The two are initialised from left to right, and that order matters: SavedModel() writes the
    // file that LastSaved() then names.
    const std::string before = SavedModel(), start = LastSaved();
    for (const Cell& cell : cells) {
        // 3.4e38 just fits a Single, whose limit is about 3.4028e38, and as a rate it becomes
        // 3.4e42 when grounded, well inside a Double. 1e308 is too large for a location, and as a
        // rate it would reach 1e312 when grounded, so both kinds of cell refuse it.
        for (const std::string& typed : std::vector<std::string>{"abc", "12,5", "", "1e309", std::string(400, '9'), "1e308", "3.4e38", "\""}) {
            SCOPED_TRACE(std::string(cell.name) + " <- [" + typed.substr(0, 12) + "]");
            Open(start);
            prompt.Clear();
            Entries e = Rows({{"100", "300", "200"}, {"300", "300", "200"}}, {1, 2}, {true, false});
            cell.text(e) = typed;
            // Of the 24 rounds five are accepted: 3.4e38 in all three cells and the empty text in
            // the two locations.
            const bool accepted = typed == "3.4e38" || (typed.empty() && cell.location);
            ASSERT_EQ(SubFrame::Generate(e), accepted) << prompt.All();
            if (!accepted) {
                ASSERT_EQ(prompt.messages.size(), 1u);
                EXPECT_TRUE(prompt.Saw(cell.name)) << prompt.All();
                if (!typed.empty()) {
                    EXPECT_TRUE(prompt.Saw(modSafeFunctions::QuoteItem(typed))) << prompt.All();
                }
                EXPECT_FALSE(ModelChanged);
                EXPECT_TRUE(SavedModel() == before) << "the model changed";
                continue;
            }
            EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
            const std::string saved = SavedModel();
            ASSERT_EQ(saved.rfind("Save failed", 0), std::string::npos) << saved;
            Open(LastSaved());
            Entries back = SubFrame::Load();
            ASSERT_EQ(back.Locations.size(), 2u);
            ASSERT_EQ(back.RateRows.size(), 2u);
            // Compared as Singles because locations are stored that way. An empty location counts
            // as 0 on both sides.
            EXPECT_EQ(static_cast<float>(Val(cell.text(back))), static_cast<float>(Val(typed)));
        }
    }
}

// Grounding stiffens the sub-frame bushings for the solver exactly as multiplying their rates.
TEST(SubFrameGroundingTest, AGroundedSubFrameSolvesAsItsRatesTimesTenThousand) {
    // No fixture is used here, so the folder, the resource files and the prompt are set up by hand
    // before the program state is prepared.
    TempFolder dir;
    dir.ProvideResources({"Kinevra.ini", kDefaultTemplateName, kMaterialLibraryFileName});
    ScriptedPrompt prompt;
    ExampleModels::PrepareProgramState();
    // The upper arm's bushings stand for the sub-frame's, 10000 times softer than the example's,
    // so that grounded they are the example's own and the run converges.
    auto solve = [&](bool subFrame, bool grounded, double factor, modRun::RunOutcome& outcome) {
        // Reopened in each call, so the division by 10000 below starts from the example's own
        // rates and does not pile up.
        OpenExampleModel(ExampleModels::kFrontDoubleWishbone);
        ComponentRecord& c = Components[modMCS::FindComponent(std::string("Upper Arm Bushing"))];
        // 4 marks the component as belonging to the sub-frame, so grounding applies to it. With 1
        // it is an ordinary bushing.
        c.Show = subFrame ? 4 : 1;
        // For an example rate r, the grounded run stores r / 10000 and the solver's factor brings
        // it back to r. The scaled run stores r directly through its factor of 10000, and the free
        // run solves with r / 10000.
        for (int k = 1; k <= 6; ++k) c.Param(k) = c.Param(k) / 10000.0 * factor;
        SubFrame::SetGrounded(grounded);
        StopSolution = false;
        modRun::RunHooks window;
        outcome = modRun::SolveModel(window);
        // Copied out at once, because the next run overwrites the result table. The fixed order by
        // case, point and coordinate lets two runs be compared index by index.
        std::vector<double> solved;
        for (int cs = 1; cs <= LoadCases.Count(); ++cs)
            for (int p = 1; p <= Points.Count(); ++p)
                for (int k = 1; k <= 3; ++k) solved.push_back(CasePointPositions(cs, p, k));
        return solved;
    };
    modRun::RunOutcome groundedOutcome, scaledOutcome, freeOutcome;
    const std::vector<double> grounded = solve(true, true, 1, groundedOutcome);
    const std::vector<double> scaled = solve(false, false, 10000, scaledOutcome);
    const std::vector<double> free = solve(true, false, 1, freeOutcome);
    // The globals are put back before the first ASSERT, since a failing one leaves the test at
    // once and would hand the grounded state to later tests.
    SubFrame::SetGrounded(false);
    CurrentModel = clsModel();
    ASSERT_EQ(groundedOutcome, modRun::RunOutcome::Completed) << prompt.All();
    ASSERT_EQ(scaledOutcome, modRun::RunOutcome::Completed) << prompt.All();
    ASSERT_EQ(grounded.size(), scaled.size());
    double differs = 0;
    for (size_t i = 0; i < grounded.size(); ++i) {
        // A small tolerance, because dividing by 10000 and multiplying again does not restore each
        // Double to the last bit.
        EXPECT_NEAR(grounded[i], scaled[i], 1e-6) << i;
        // The free run is allowed to fail, since bushings this soft may not converge. Its
        // positions count only when it completed.
        if (freeOutcome == modRun::RunOutcome::Completed) differs = std::max(differs, std::fabs(grounded[i] - free[i]));
    }
    if (freeOutcome == modRun::RunOutcome::Completed) {
        // Shows that these rates do move the points. Without a visible difference, the agreement
        // of the other two runs would prove little.
        EXPECT_GT(differs, 1e-3) << "free, the soft bushings give way";
    }
}

}  // namespace
