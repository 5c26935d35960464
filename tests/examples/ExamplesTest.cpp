// The shipped example models: each opens cleanly, writes back byte for byte, has its vehicle key
// points, holds together (every reference resolves, mirror twins follow their partners, joints
// and bushings join coincident points, links hold their modelled length) and has a plausible
// design geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/ModelTables.h"
#include "app/Module1.h"
#include "app/clsModel.h"
#include "app/modFileIO.h"
#include "app/modMCS.h"
#include "app/modMCSLookups.h"
#include "app/modMCSPending.h"
#include "app/modCreateDelete.h"
#include "app/modPoints.h"
#include "app/modPointsDerived.h"
#include "app/modVehicle.h"
#include "editors/components/AssemblyEditor.h"
#include "editors/vehicle/LeafSpring.h"
#include "editors/vehicle/VehicleParameters.h"
#include "solver/BodyLinks.h"
#include "solver/LoadCases.h"
#include "solver/ResultTables.h"
#include "solver/Run.h"
#include "solver/SolverState.h"
#include "tests/support/ExampleModelFile.h"
#include "tests/support/RunResults.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolder.h"
#include "tools/ExampleModels.h"
#include "util/NumberFormat.h"

namespace {

const std::string kExamples = KINEVRA_EXAMPLES_DIR;
const std::string kSym = "(SYM)";
constexpr double kDeg = 57.29578;

// What each example is meant to be.
struct Example {
    const char* file;
    const char* position;  // PositionText
    double track;          // between the wheel centres
    double camber;         // design camber, degrees
    int joins;             // bushings, joints and links whose points are checked, at least
    bool coilSprings;      // sprung by coil springs ("RIDE SPRING" between "SPRING TOP" and "BOTTOM")
};
const Example kExpected[] = {
    {ExampleModels::kFrontDoubleWishbone, "Front Suspension", 1550, -0.5, 9, true},
    {ExampleModels::kRearSolidAxle, "Rear Suspension", 1560, 0, 9, true},
    // Leaf springs hang from one eye bushing and one shackle link per side.
    {ExampleModels::kRearLeafSpringAxle, "Rear Suspension", 1560, 0, 5, false},
    {ExampleModels::kFrontStabilizerBar, "Front Suspension", 1550, -0.5, 9, true},
    {ExampleModels::kRearBeamAxle, "Rear Suspension", 1560, 0, 8, true},
};

void PrintTo(const Example& e, std::ostream* os) { *os << e.file; }

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A point's coordinates in vehicle axes (1 lateral, 2 fore-aft, 3 vertical), as the design
// factors see them.
struct VehicleXyz {
    double lat = 0, fa = 0, vert = 0;
};
VehicleXyz InVehicleAxes(const PointRecord& p) {
    VehicleXyz v;
    for (int j = 1; j <= 3; ++j) {
        v.lat += AxisMatrix(1, j) * p.Coord(j);
        v.fa += AxisMatrix(2, j) * p.Coord(j);
        v.vert += AxisMatrix(3, j) * p.Coord(j);
    }
    return v;
}

const PointRecord& PointByNumber(int number) {
    const int i = modPoints::FindPointIndex(number);
    if (i < 1) throw std::runtime_error("no point " + std::to_string(number));
    return Points[i];
}

double Distance(const PointRecord& a, const PointRecord& b) {
    return std::sqrt(std::pow(a.X - b.X, 2) + std::pow(a.Y - b.Y, 2) + std::pow(a.Z - b.Z, 2));
}

class ExamplesTest : public ::testing::TestWithParam<Example> {
protected:
    void SetUp() override {
        dir.ProvideResources({"Kinevra.ini", kDefaultTemplateName, kMaterialLibraryFileName});
        ExampleModels::PrepareProgramState();
        CurrentModel = clsModel();
    }
    void TearDown() override { CurrentModel = clsModel(); }

    std::string Path() const { return kExamples + "/" + GetParam().file; }
    void Open() {
        CurrentModel.SetModelFile(Path());
        modFileIO::OpenModelFile();
        ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
        ASSERT_EQ(CurrentModel.ModelFile(), Path()) << "the template was loaded in its place";
    }
    // What the solve window does to the model before it runs.
    void PrepareAsASolveDoes() {
        ASSERT_TRUE(modMCS::UpdateTieRodLength()) << prompt.All();
        modPoints::CreateDerivedPoints();
        modVehicle::PlaceSpindleReference();
        ASSERT_TRUE(Module1::Cleanoffs()) << prompt.All();
        modVehicle::FindVehicleKeyPoints();
        ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
    }

    TempFolder dir;
    ScriptedPrompt prompt;
};

TEST(ExampleFiles, TheListNamesExactlyTheShippedModels) {
    std::set<std::string> shipped, listed;
    for (const auto& e : std::filesystem::directory_iterator(kExamples)) {
        const std::string ext = e.path().extension().string();
        if (ext == ".kvm" || ext == ".KVM") shipped.insert(e.path().filename().string());
    }
    for (const char* f : ExampleModels::kAll) listed.insert(f);
    EXPECT_EQ(shipped, listed);
    EXPECT_EQ(std::size(kExpected), ExampleModels::kAll.size());
}

TEST_P(ExamplesTest, OpensAsTheSuspensionItSaysItIs) {
    Open();
    EXPECT_EQ(ProjectHeader.PositionText, GetParam().position);
    EXPECT_EQ(SuspensionPosition, std::string(GetParam().position) == "Front Suspension" ? kFront : kRear);
    EXPECT_EQ(ModelUnits.DistanceLabel, "mm");
    EXPECT_EQ(ModelUnits.ForceLabel, "N");
    EXPECT_EQ(ModelUnits.AngleLabel, "DEG");
    EXPECT_EQ(LateralAxisIndex, 2);
    EXPECT_GT(Bodies.Count(), 2);
    EXPECT_GT(Assemblies.Count(), 0);
    EXPECT_GT(Graphics.Count(), 0);
    EXPECT_EQ(MaterialLibrary.Count(), 24);
    EXPECT_EQ(CurrentRunType, "Ride");
    EXPECT_GT(LoadCases.Count(), 1);
    EXPECT_GT(VehicleValues[2], 0) << "wheelbase";
    EXPECT_GT(VehicleValues[3], 0) << "tire static loaded radius";
    EXPECT_LT(VehicleValues[4], 0) << "tire radial rate, stored negative as the vehicle editor stores it";
    EXPECT_GT(VehicleValues[7] + VehicleValues[8], 0) << "axle weights";
    EXPECT_GE(CFactor, 10.0);
    EXPECT_FALSE(ModelChanged);
}

TEST_P(ExamplesTest, WritingItAgainReproducesTheFile) {
    Open();
    const std::string copy = dir.Path("copy.kvm");
    CurrentModel.SetModelFile(copy);
    ASSERT_TRUE(modFileIO::WriteModelFile()) << prompt.All();
    EXPECT_TRUE(ReadBytes(copy) == ReadBytes(Path())) << "the written copy differs from " << Path();
}

TEST_P(ExamplesTest, KeyPointsAreFoundByName) {
    Open();
    // The stored key points are the ones the lookup finds.
    const auto stored = VehicleKeyPoints;
    modVehicle::FindVehicleKeyPoints();
    EXPECT_EQ(VehicleKeyPoints, stored);
    for (int s = 0; s <= 8; ++s) {
        EXPECT_NE(VehicleKeyPoints[s], -1) << "slot " << s;
        EXPECT_NE(VehicleKeyPoints[s], -501) << "slot " << s;
    }
    // The system's axes put the modelled side on the vehicle's right.
    EXPECT_EQ(modPoints::PointNameByNumber(VehicleKeyPoints[0]), "SPINDLE REFERENCE(SYM)");
    EXPECT_EQ(modPoints::PointNameByNumber(VehicleKeyPoints[1]), "WHEEL CENTER(SYM)");
    EXPECT_EQ(modPoints::PointNameByNumber(VehicleKeyPoints[2]), "SPINDLE REFERENCE");
    EXPECT_EQ(modPoints::PointNameByNumber(VehicleKeyPoints[3]), "WHEEL CENTER");
    if (SuspensionPosition == kFront) {
        EXPECT_EQ(modPoints::PointNameByNumber(VehicleKeyPoints[4]), "UPPER BALL JOINT(SYM)");
        EXPECT_EQ(modPoints::PointNameByNumber(VehicleKeyPoints[5]), "LOWER BALL JOINT(SYM)");
        EXPECT_EQ(modPoints::PointNameByNumber(VehicleKeyPoints[6]), "UPPER BALL JOINT");
        EXPECT_EQ(modPoints::PointNameByNumber(VehicleKeyPoints[7]), "LOWER BALL JOINT");
        EXPECT_EQ(modPoints::PointNameByNumber(VehicleKeyPoints[8]), "RACK CENTER");
        // Steering needs the rack, its centre on the rack body and the tie rod.
        const int rack = modMCS::FindComponent(std::string("RACK"));
        ASSERT_GE(rack, 1);
        EXPECT_EQ(Components[rack].ComponentType, kCompRack);
        EXPECT_GE(modMCS::FindAssembly(std::string("RACK")), 1);
        EXPECT_EQ(modPoints::PointBody(VehicleKeyPoints[8]), 81);
        EXPECT_GE(modMCS::FindAssembly(std::string("Tie Rod")), 1);
    } else {
        for (int s = 4; s <= 8; ++s) EXPECT_EQ(VehicleKeyPoints[s], 0) << "slot " << s;
    }
    modVehicle::UpdateSteeringPointsFlag();
    EXPECT_FALSE(VirtualKingpin);
    // The spring and damper points the design factors look up, each followed by its twin.
    for (const char* name : {"WHEEL CENTER", "SPRING TOP", "SPRING BOTTOM", "DAMPER TOP", "DAMPER BOTTOM"}) {
        if (!GetParam().coilSprings && std::string(name).rfind("SPRING", 0) == 0) continue;
        const int i = modPoints::FindPointIndex(std::string(name));
        ASSERT_GE(i, 1) << name;
        ASSERT_LT(i, Points.Count()) << name;
        EXPECT_EQ(Points[i + 1].Name, std::string(name) + kSym);
    }
    if (!GetParam().coilSprings) return;
    const int spring = modMCS::FindAssembly(std::string("RIDE SPRING"));
    ASSERT_GE(spring, 1);
    EXPECT_EQ(Assemblies[spring + 1].Name, "RIDE SPRING(SYM)");
}

TEST_P(ExamplesTest, EveryReferenceResolves) {
    Open();
    for (const PointRecord& p : Points) {
        EXPECT_GE(modMCS::FindBody(modPoints::PointBody(p.PointNumber)), 1) << p.Name << ": no body";
        if (p.RelativePoint != 0) {
            EXPECT_GE(Module1::FindPnt(p.RelativePoint), 1) << p.Name << ": no control point";
            EXPECT_GE(modPoints::FindRelationshipNumber(p.RelativeType), 1) << p.Name << ": no relationship";
        }
    }
    // Every body the solver moves carries a point (its origin).
    for (int b = 3; b <= Bodies.Count(); ++b) {
        const int n = Bodies[b].Number;
        EXPECT_TRUE(std::any_of(Points.begin(), Points.end(),
                                [n](const PointRecord& p) { return modPoints::PointBody(p.PointNumber) == n; }))
            << Bodies[b].Name << " has no point";
    }
    for (const AssemblyRecord& a : Assemblies) {
        EXPECT_GE(modMCS::FindComponent(static_cast<int>(a.Component)), 1) << a.Name << ": no component";
        EXPECT_GE(Module1::FindPnt(a.Position), 1) << a.Name << ": no first point";
        EXPECT_GE(Module1::FindPnt(a.Connection), 1) << a.Name << ": no second point";
        for (int ref : {a.Reference1, a.Reference2}) {
            if (ref != 0) {
                EXPECT_GE(Module1::FindPnt(ref), 1) << a.Name << ": no reference point " << ref;
            }
        }
    }
    for (const GraphicRecord& g : Graphics) {
        EXPECT_GE(Module1::FindPnt(g.Point1), 1) << g.Name;
        if (g.Point2 != 0) {
            EXPECT_GE(Module1::FindPnt(g.Point2), 1) << g.Name;
        }
        EXPECT_TRUE(g.Color >= 1 && g.Color <= MaterialLibrary.Count()) << g.Name << ": material " << g.Color;
        EXPECT_TRUE(g.GraphicType >= 1 && g.GraphicType <= 21) << g.Name;
    }
    for (const LoadStatementRecord& s : LoadStatements) {
        EXPECT_TRUE(s.CaseNumber >= 1 && s.CaseNumber <= LoadCases.Count());
        EXPECT_GE(Module1::FindPnt(s.ElementNumber), 1) << "load statement element " << s.ElementNumber;
    }
}

// The number a point's mirror twin must have: on the twin body, or, for a body that carries
// both sides itself (a beam axle as one body), on that body.
bool IsTwinNumber(int twin, int partner) {
    const int onTwinBody = modPoints::SymmetricNumber(partner);
    if (modMCS::FindBody(modPoints::PointBody(onTwinBody)) >= 1) return twin == onTwinBody;
    return modPoints::PointBody(twin) == modPoints::PointBody(partner) && twin != partner;
}

TEST_P(ExamplesTest, MirrorTwinsFollowTheirPartners) {
    Open();
    auto mirror = [](int n) { return n == 0 ? 0 : modPoints::TwinPointNumber(n); };
    int twins = 0;
    for (int i = 1; i <= Points.Count(); ++i) {
        const PointRecord& p = Points[i];
        if (!EndsWith(p.Name, kSym)) continue;
        ++twins;
        ASSERT_GT(i, 1) << p.Name;
        const PointRecord& partner = Points[i - 1];
        EXPECT_EQ(partner.Name + kSym, p.Name);
        EXPECT_TRUE(IsTwinNumber(p.PointNumber, partner.PointNumber)) << p.Name << " " << p.PointNumber;
        EXPECT_EQ(modPoints::TwinPointNumber(partner.PointNumber), p.PointNumber) << p.Name;
        EXPECT_EQ(modPoints::TwinPointNumber(p.PointNumber), partner.PointNumber) << p.Name;
        EXPECT_EQ(p.RelativeType, SymmetryRelationship) << p.Name;
        EXPECT_DOUBLE_EQ(p.X, partner.X) << p.Name;
        EXPECT_DOUBLE_EQ(p.Y, -partner.Y) << p.Name;
        EXPECT_DOUBLE_EQ(p.Z, partner.Z) << p.Name;
    }
    EXPECT_GT(twins, 10);
    for (int i = 1; i <= Assemblies.Count(); ++i) {
        const AssemblyRecord& a = Assemblies[i];
        if (!EndsWith(a.Name, kSym)) continue;
        ASSERT_GT(i, 1) << a.Name;
        const AssemblyRecord& partner = Assemblies[i - 1];
        EXPECT_EQ(partner.Name + kSym, a.Name);
        // A leaf spring's twin has a beam of its own, the partner's named with "(SYM)".
        const ComponentRecord& partnerComponent = Components[modMCS::FindComponent(static_cast<int>(partner.Component))];
        if (partnerComponent.ComponentType == kCompLeafBeam)
            EXPECT_EQ(Components[modMCS::FindComponent(static_cast<int>(a.Component))].Name, partnerComponent.Name + kSym);
        else
            EXPECT_EQ(a.Component, partner.Component) << a.Name;
        EXPECT_EQ(a.Position, mirror(partner.Position)) << a.Name;
        EXPECT_EQ(a.Connection, mirror(partner.Connection)) << a.Name;
        EXPECT_EQ(a.Reference1, mirror(partner.Reference1)) << a.Name;
        // A leaf spring's twin takes the mirror of the clamp's other Y point, so that both halves'
        // frames keep z up and share one station table.
        std::string reference2 = modPoints::PointNameByNumber(partner.Reference2);
        if (const size_t y1 = reference2.rfind("-Y1 LOCAL"); y1 != std::string::npos &&
            Components[modMCS::FindComponent(static_cast<int>(a.Component))].ComponentType == kCompLeafBeam)
            reference2.replace(y1, 9, "-Y2 LOCAL");
        EXPECT_EQ(a.Reference2, mirror(modPoints::FindPointNumber(reference2, "-9999"))) << a.Name;
    }
    for (int i = 1; i <= Graphics.Count(); ++i) {
        const GraphicRecord& g = Graphics[i];
        if (!EndsWith(g.Name, kSym)) continue;
        ASSERT_GT(i, 1) << g.Name;
        EXPECT_EQ(Graphics[i - 1].Name + kSym, g.Name);
        EXPECT_EQ(g.Point1, mirror(Graphics[i - 1].Point1)) << g.Name;
        EXPECT_EQ(g.Point2, mirror(Graphics[i - 1].Point2)) << g.Name;
    }
}

// A joint or a bushing between points apart, or a link whose length is not its points' distance,
// loads the model before any case is applied.
TEST_P(ExamplesTest, NothingIsPreloadedButTheSprings) {
    Open();
    PrepareAsASolveDoes();
    int checked = 0;
    for (const AssemblyRecord& a : Assemblies) {
        const ComponentRecord& c = Components[modMCS::FindComponent(static_cast<int>(a.Component))];
        const PointRecord& p1 = PointByNumber(a.Position);
        const PointRecord& p2 = PointByNumber(a.Connection);
        if (c.ComponentType == kCompBushing || c.ComponentType > 10) {
            EXPECT_LT(Distance(p1, p2), 1e-9) << a.Name << " joins points apart";
            ++checked;
        } else if (c.ComponentType == kCompFixedLink) {
            EXPECT_NEAR(c.Param(1), Distance(p1, p2), 1e-9) << a.Name;
            ++checked;
        } else if (c.ComponentType == kCompSpringDamper && c.Param(6) < 0) {
            EXPECT_GT(c.Param(1), Distance(p1, p2)) << a.Name << ": a compression spring that carries nothing";
        }
    }
    EXPECT_GE(checked, GetParam().joins);
}

TEST_P(ExamplesTest, DesignGeometryIsPlausible) {
    Open();
    const int pointsBefore = Points.Count(), relationshipsBefore = Relationships.Count();
    PrepareAsASolveDoes();
    // The shipped file already holds its derived points.
    EXPECT_EQ(Points.Count(), pointsBefore);
    EXPECT_EQ(Relationships.Count(), relationshipsBefore);

    const VehicleXyz srL = InVehicleAxes(PointByNumber(VehicleKeyPoints[0]));
    const VehicleXyz wcL = InVehicleAxes(PointByNumber(VehicleKeyPoints[1]));
    const VehicleXyz srR = InVehicleAxes(PointByNumber(VehicleKeyPoints[2]));
    const VehicleXyz wcR = InVehicleAxes(PointByNumber(VehicleKeyPoints[3]));
    // Camber and toe as the design factors measure them (axle level at design).
    const double camberL = std::atan((srL.vert - wcL.vert) / (wcL.lat - srL.lat)) * kDeg;
    const double camberR = std::atan((wcR.vert - srR.vert) / (wcR.lat - srR.lat)) * kDeg;
    const double toeL = std::atan((srL.fa - wcL.fa) / (wcL.lat - srL.lat)) * kDeg;
    const double toeR = std::atan((wcR.fa - srR.fa) / (wcR.lat - srR.lat)) * kDeg;
    EXPECT_NEAR(camberL, GetParam().camber, 0.01);
    EXPECT_NEAR(camberR, GetParam().camber, 0.01);
    EXPECT_NEAR(toeL, 0, 0.01);
    EXPECT_NEAR(toeR, 0, 0.01);
    EXPECT_NEAR(InitialCamber, GetParam().camber, 1e-12);

    EXPECT_GT(wcL.lat, 0) << "the left wheel lies on the left";
    EXPECT_NEAR(wcL.lat - wcR.lat, GetParam().track, 1e-9);
    EXPECT_NEAR(wcL.vert, wcR.vert, 1e-9);
    EXPECT_NEAR(wcL.fa, wcR.fa, 1e-9);
    // The tire stands on the ground under its wheel centre.
    const PointRecord& patch = PointByNumber(modPoints::TireContactPatchNumber());
    EXPECT_NEAR(InVehicleAxes(patch).vert, 0, 1e-9);
    EXPECT_NEAR(wcR.vert, VehicleValues[3], 1e-3);

    if (SuspensionPosition == kFront) {
        // Steering axis from the lower to the upper ball joint of the right wheel.
        const VehicleXyz ub = InVehicleAxes(PointByNumber(VehicleKeyPoints[6]));
        const VehicleXyz lb = InVehicleAxes(PointByNumber(VehicleKeyPoints[7]));
        const double kingpin = std::atan((ub.lat - lb.lat) / (ub.vert - lb.vert)) * kDeg;
        const double caster = std::atan((ub.fa - lb.fa) / (ub.vert - lb.vert)) * kDeg;
        EXPECT_GT(kingpin, 6);
        EXPECT_LT(kingpin, 15);
        EXPECT_GT(caster, 2);
        EXPECT_LT(caster, 7);
        // Scrub radius: where the steering axis meets the ground, inboard of the contact patch.
        const double groundLat = lb.lat + (ub.lat - lb.lat) * (0 - lb.vert) / (ub.vert - lb.vert);
        const double scrub = groundLat - InVehicleAxes(patch).lat;
        EXPECT_GT(scrub, 0);
        EXPECT_LT(scrub, 60);
    }
}

// The solved position of point i in case c.
VehicleXyz Solved(int c, int i) {
    PointRecord p;
    for (int k = 1; k <= 3; ++k) p.Coord(k) = CasePointPositions(c, i, k);
    return InVehicleAxes(p);
}

// The ride cases the example ships with, solved by the solve run as the solve window runs them.
TEST_P(ExamplesTest, ItsRideRunSolves) {
    Open();
    PrepareAsASolveDoes();  // so the design position is the one the run starts from
    std::vector<double> design;
    for (const PointRecord& p : Points)
        for (int k = 1; k <= 3; ++k) design.push_back(p.Coord(k));
    ModelSolved = false;
    StopSolution = false;
    modRun::RunHooks window;
    ASSERT_EQ(modRun::SolveModel(window), modRun::RunOutcome::Completed) << prompt.All();
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    EXPECT_TRUE(ModelSolved);

    // The model is back at its design position.
    std::vector<double> after;
    for (const PointRecord& p : Points)
        for (int k = 1; k <= 3; ++k) after.push_back(p.Coord(k));
    ASSERT_EQ(after.size(), design.size());
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i], design[i]) << Points[static_cast<int>(i / 3) + 1].Name << " coordinate " << i % 3 + 1;

    const int left = modPoints::FindPointIndex(static_cast<int>(VehicleKeyPoints[1]));
    const int right = modPoints::FindPointIndex(static_cast<int>(VehicleKeyPoints[3]));
    const VehicleXyz designRight = InVehicleAxes(Points[right]);
    for (int c = 1; c <= LoadCases.Count(); ++c) {
        // Each case holds both wheel centres at the height it prescribes.
        for (const LoadStatementRecord& s : LoadStatements) {
            if (s.CaseNumber != c) continue;
            const int i = modPoints::FindPointIndex(static_cast<int>(s.ElementNumber));
            EXPECT_NEAR(CasePointPositions(c, i, s.Axis), s.Value, 0.01) << LoadCases[c];
        }
        // The wheel moves in and out and back and forth a few millimetres, not more.
        const VehicleXyz r = Solved(c, right), l = Solved(c, left);
        EXPECT_NEAR(r.lat, designRight.lat, 25) << LoadCases[c];
        EXPECT_NEAR(r.fa, designRight.fa, 25) << LoadCases[c];
        if (SuspensionPosition == kFront) {
            // Nothing on the front axle is one-sided: both wheels move as mirror images.
            EXPECT_NEAR(l.lat, -r.lat, 1e-3) << LoadCases[c];
            EXPECT_NEAR(l.fa, r.fa, 1e-3) << LoadCases[c];
        }
    }
}

// The leaf-spring axle: its stations are solved per case, both sides move as mirror images, and
// the springs carry the axle's static load at design height.
TEST(LeafSpringExampleTest, ItsRideRunKeepsBothSidesMirroredAndFillsTheLeafStations) {
    TempFolder dir;
    dir.ProvideResources({"Kinevra.ini", kDefaultTemplateName, kMaterialLibraryFileName});
    ScriptedPrompt prompt;
    ExampleModels::PrepareProgramState();
    CurrentModel.SetModelFile(kExamples + "/" + ExampleModels::kRearLeafSpringAxle);
    modFileIO::OpenModelFile();
    ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
    ASSERT_EQ(LeafSpringTables.Count(), 4);
    for (int s = 1; s <= 4; ++s) {
        const int c = modMCS::FindComponent(static_cast<int>(LeafSpringTables[s].BeamNumber));
        ASSERT_GT(c, 0) << "table " << s << " names its leaf beam";
        EXPECT_EQ(Components[c].ComponentType, kCompLeafBeam);
    }
    const double staticWheelLoad = VehicleValues[8] / 2.0;
    ASSERT_NEAR(staticWheelLoad, 3150, 1);
    StopSolution = false;
    modRun::RunHooks window;
    ASSERT_EQ(modRun::SolveModel(window), modRun::RunOutcome::Completed) << prompt.All();
    const int left = modPoints::FindPointIndex(static_cast<int>(VehicleKeyPoints[1]));
    const int right = modPoints::FindPointIndex(static_cast<int>(VehicleKeyPoints[3]));
    ASSERT_GT(LoadCases.Count(), 2);
    double travel = 0;
    for (int c = 1; c <= LoadCases.Count(); ++c) {
        SCOPED_TRACE(LoadCases[c]);
        const VehicleXyz l = Solved(c, left), r = Solved(c, right);
        EXPECT_NEAR(l.lat, -r.lat, 1e-3);
        EXPECT_NEAR(l.fa, r.fa, 1e-3);
        EXPECT_NEAR(l.vert, r.vert, 1e-3);
        // The stations of the front half move with the axle: the last one is the eye, held by
        // its bushing, the first one the clamp on the axle.
        bool moved = false;
        for (int k = 1; k <= 3; ++k)
            moved = moved || CaseLeafStations(c, 1, 1, k) != 0;
        EXPECT_TRUE(moved) << "the front spring's first station was solved";
        for (int k = 1; k <= 3; ++k)
            EXPECT_NEAR(CaseLeafStations(c, 1, 1, k), CaseLeafStations(c, 2, 1, k) * (k == 2 ? -1 : 1), 1e-2);
        travel = std::max(travel, std::fabs(r.vert - 310));
    }
    EXPECT_GT(travel, 50) << "the ride run moves the axle";

    // The springs are arched beyond the design shape: the design height carries the wheel's
    // share of the rear axle load, and the wheel stays on the ground at full rebound.
    int design = 0;
    for (int c = 1; c <= LoadCases.Count(); ++c)
        if (LoadCases[c] == "Z 310.00") design = c;
    ASSERT_GT(design, 0);
    for (const int slot : {1, 3}) {
        SCOPED_TRACE(slot);
        EXPECT_NEAR(SdfValues(design, 38, slot), staticWheelLoad, 0.01 * staticWheelLoad);
        for (int c = 1; c <= LoadCases.Count(); ++c) EXPECT_GT(SdfValues(c, 38, slot), 0.1 * staticWheelLoad) << LoadCases[c];
        // More load in bump than in rebound.
        EXPECT_GT(SdfValues(LoadCases.Count(), 38, slot), SdfValues(1, 38, slot));
    }
}

// The widest camber adjustment the vehicle window takes is one every run can use: the ride run
// solves with it, and a camber a little wider is refused by its box.
TEST_P(ExamplesTest, TheWidestCamberTheVehicleWindowTakesStillSolves) {
    Open();
    using namespace VehicleParameters;
    auto apply = [](const std::string& camber) {
        Entries e = Load();
        e.Text[kInitialCamber] = camber;
        e.Edited[kInitialCamber] = true;
        return Apply(e);
    };
    double taken = 1, refused = 1e300;
    ASSERT_TRUE(apply(ShortestDouble(taken))) << prompt.All();
    ASSERT_FALSE(apply(ShortestDouble(refused)));
    EXPECT_TRUE(prompt.Saw("The entry \"1E+300\" in Camber Adjustment puts the spindle reference beyond")) << prompt.All();
    while (refused / taken > 1 + 1e-12) {
        const std::string text = ShortestDouble(std::sqrt(taken * refused));
        const double v = Val(text);
        if (v <= taken || v >= refused) break;
        (apply(text) ? taken : refused) = v;
    }
    ASSERT_TRUE(apply(ShortestDouble(taken)));
    EXPECT_EQ(InitialCamber, Val(ShortestDouble(taken)));
    prompt.Clear();
    ModelSolved = false;
    StopSolution = false;
    modRun::RunHooks window;
    EXPECT_EQ(modRun::SolveModel(window), modRun::RunOutcome::Completed) << "camber " << taken << ": " << prompt.All();
}

// The examples with a steering rack.
class SteeredExampleTest : public ExamplesTest {};

// The rack steers both front wheels the same way.
TEST_P(SteeredExampleTest, ItsRackSteersTheWheels) {
    Open();
    const modLoadCases::OpeningState open = modLoadCases::OpenLoads();
    ASSERT_TRUE(open.SteeringEnabled);
    ASSERT_FALSE(open.RecirculatingBall);
    modLoadCases::LoadInputs in;
    in.RunType = modLoadCases::kRunSteering;
    ASSERT_TRUE(modLoadCases::LoadRunTypeInputs(in)) << prompt.All();
    ASSERT_TRUE(modLoadCases::Apply(in)) << prompt.All();
    modRun::RunHooks window;
    ASSERT_EQ(modRun::SolveModel(window), modRun::RunOutcome::Completed) << prompt.All();
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();

    // Steer angle of each wheel in the first and the last case (the rack at its two ends).
    const int srL = modPoints::FindPointIndex(static_cast<int>(VehicleKeyPoints[0]));
    const int wcL = modPoints::FindPointIndex(static_cast<int>(VehicleKeyPoints[1]));
    const int srR = modPoints::FindPointIndex(static_cast<int>(VehicleKeyPoints[2]));
    const int wcR = modPoints::FindPointIndex(static_cast<int>(VehicleKeyPoints[3]));
    auto steer = [&](int c, int sr, int wc) {
        const VehicleXyz s = Solved(c, sr), w = Solved(c, wc);
        return std::atan((s.fa - w.fa) / (s.lat - w.lat)) * kDeg;
    };
    const int last = LoadCases.Count();
    ASSERT_GE(last, 3);
    for (int c : {1, last}) {
        const double l = steer(c, srL, wcL), r = steer(c, srR, wcR);
        EXPECT_GT(std::fabs(l), 3) << LoadCases[c];
        EXPECT_GT(std::fabs(r), 3) << LoadCases[c];
        EXPECT_GT(l * r, 0) << LoadCases[c] << ": the wheels steer apart";
    }
    EXPECT_LT(steer(1, srR, wcR) * steer(last, srR, wcR), 0) << "both ends of the rack steer to the same side";
}

std::string ExampleName(const ::testing::TestParamInfo<Example>& info) {
    std::string n = info.param.file;
    n = n.substr(0, n.find('.'));
    n.erase(std::remove(n.begin(), n.end(), ' '), n.end());
    return n;
}
INSTANTIATE_TEST_SUITE_P(Shipped, ExamplesTest, ::testing::ValuesIn(kExpected), ExampleName);
INSTANTIATE_TEST_SUITE_P(Shipped, SteeredExampleTest, ::testing::Values(kExpected[0]), ExampleName);

}  // namespace

namespace {

// The solid axle without its links: the four link bushings, the Panhard rod and the coil springs
// with their points, the two link bodies and the drawings of what went.
void RemoveTheLinks() {
    for (int a = Assemblies.Count(); a >= 1; --a) {
        const std::string n = modMCS::UpperCase(Assemblies[a].Name);
        if (n.find("LINK") != std::string::npos || n.find("PANHARD") != std::string::npos ||
            n.find("RIDE SPRING") != std::string::npos)
            modCreateDelete::DeleteAssmStatement(a);
    }
    for (int i = Points.Count(); i >= 1; --i) {
        const std::string n = modMCS::UpperCase(Points[i].Name);
        for (const char* gone : {"LOWER LINK", "UPPER LINK", "PANHARD ROD", "SPRING TOP", "SPRING BOTTOM"})
            if (n.rfind(gone, 0) == 0) {
                modCreateDelete::DeletePointStatement(i);
                break;
            }
    }
    for (const char* body : {"LOWER LINK", "UPPER LINK"}) modCreateDelete::DeleteBodyAndSymmetric(std::string(body));
    for (int g = Graphics.Count(); g >= 1; --g) {
        const GraphicRecord& r = Graphics[g];
        if ((r.Point1 != 0 && modPoints::FindPointIndex(static_cast<int>(r.Point1)) < 1) ||
            (r.Point2 != 0 && modPoints::FindPointIndex(static_cast<int>(r.Point2)) < 1))
            modCreateDelete::DeleteGraphicsStatement(g);
    }
}

}  // namespace

// The leaf springs of the leaf-spring example generated on the solid axle once its links are
// gone, as the leaf-spring window does it: the clamps go on the axle, so each leaf beam runs
// from the axle to its eye or shackle end. Until the eye is joined to the frame and the shackle
// end to the shackle at the frame the run says so, naming the joins, instead of failing in the
// iteration; joined as the window's OK says, the ride run gives the example's design wheel load
// and wheel rate.
TEST(GeneratedLeafSpringTest, JoinedAsTheWindowSaysItSolvesAsTheLeafSpringExample) {
    TempFolder dir;
    ScriptedPrompt prompt;
    OpenExampleInProgramFolder(dir, ExampleModels::kRearLeafSpringAxle);
    StopSolution = false;
    modRun::RunHooks window;
    ASSERT_EQ(modRun::SolveModel(window), modRun::RunOutcome::Completed) << prompt.All();
    const auto [exampleLoad, exampleRate] = WheelLoadAndRateIn("Z 310.00");
    ASSERT_GT(exampleLoad, 3000);

    OpenExampleModel(ExampleModels::kRearSolidAxle);
    ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
    RemoveTheLinks();
    ASSERT_TRUE(LeafSpring::NoTables());
    ASSERT_EQ(LeafSpring::AxleBody(), modMCS::BodyNumberByName("AXLE")) << "the wheel centre's body";
    ASSERT_TRUE(LeafSpring::Apply(ExampleModels::RearLeafSprings(), true)) << prompt.All();
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    for (const char* clamp : {"FRONT CLAMP POINT", "REAR CLAMP POINT", "FRONT CLAMP POINT-X LOCAL", "REAR CLAMP POINT-Y2 LOCAL"})
        EXPECT_EQ(modPoints::PointBody(modPoints::FindPointNumber(clamp, "-9999")), 1) << clamp << " on the axle";
    EXPECT_EQ(modPoints::PointBody(modPoints::FindPointNumber("FRONT CLAMP POINT(SYM)", "-9999")), 41) << "its twin on AXLE(SYM)";
    EXPECT_EQ(modMCS::FindBody(std::string("LEAF SPRING FRONT")) > 0, true);
    EXPECT_EQ(LeafSpring::AppliedText(),
              "The leaf spring window made, each with its mirror twin:\r\n"
              "- the bodies LEAF SPRING FRONT and LEAF SPRING REAR\r\n"
              "- 5 key points (eye, clamps, shackle), the clamps on the axle body AXLE\r\n"
              "- the leaf beams LEAF SPRING FRONT and LEAF SPRING REAR\r\n"
              "- the assemblies LEAF SPRING FRONT and LEAF SPRING REAR, from each clamp to the eye or shackle end\r\n"
              "\r\n"
              "Before the model can be solved, join in the Assemblies window (an assembly left symmetric gets its "
              "twin on the other side):\r\n"
              "- its eye BUSHING CENTER AT FRONT EYE to the frame (a bushing to a ground point)\r\n"
              "- its shackle end SPRING AT SHACKLE to SHACKLE AT FRAME (a link: the shackle)");

    ModelSolved = false;
    EXPECT_EQ(modRun::SolveModel(window), modRun::RunOutcome::Refused);
    ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
    const std::string& text = prompt.messages[0].text;
    for (const char* line :
         {"Body LEAF SPRING FRONT is not joined to the ground or to a body that is: join its eye BUSHING CENTER AT "
          "FRONT EYE to the frame (a bushing to a ground point)\r\n",
          "Body LEAF SPRING REAR is not joined to the ground or to a body that is: join its shackle end SPRING AT "
          "SHACKLE to SHACKLE AT FRAME (a link: the shackle)\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n--- in ---\n" << text;
    EXPECT_EQ(text.find("Body AXLE"), std::string::npos) << "the axle hangs from the leaf beams: " << text;
    EXPECT_FALSE(ModelSolved);

    // The joins as the user adds them: a ground point at the eye and a bushing to it, a link of
    // the shackle's length; each left symmetric.
    modCreateDelete::CreatePointStatement("FRONT HANGER", modPoints::NewPointNumber(-1), 2100, 500, 420, 0, 0, "FH", 1, kKeep);
    modCreateDelete::CreatePointStatement("FRONT HANGER(SYM)", modPoints::SymmetricNumber(modPoints::FindPointNumber("FRONT HANGER", "-9999")),
                                          2100, -500, 420, modPoints::FindPointNumber("FRONT HANGER", "-9999"),
                                          SymmetryRelationship, "FH", 0, kKeep);
    modCreateDelete::CreateCompStatement("Eye Bushing", 8000, 2000, 8000, 200000, 5000, 200000, modMCS::NextComponentNumber(),
                                         kCompBushing, 1, kKeep);
    modCreateDelete::CreateCompStatement("Shackle", std::hypot(10.0, 130.0), 0, 0, 0, 0, 0, modMCS::NextComponentNumber(),
                                         kCompFixedLink, 1, kKeep);
    const auto join = [](const char* name, const char* component, const char* first, const char* second) {
        AssemblyEditor ed;
        ed.Form_Load();
        ed.cmdAddAssembly_Click();
        ed.EditName(name);
        const auto pick = [](ChoiceList& l, const std::string& text) {
            for (int i = 0; i < l.ListCount(); ++i)
                if (l.ItemText(i) == text) l.SetListIndex(i);
            EXPECT_EQ(l.Text(), text);
        };
        pick(ed.boxes[AssemblyEditor::kComponent].list, component);
        pick(ed.boxes[AssemblyEditor::kFirst].list, first);
        pick(ed.boxes[AssemblyEditor::kSecond].list, second);
        EXPECT_TRUE(ed.cmdOK_Click());
    };
    prompt.Clear();
    join("FRONT EYE BUSHING", "Eye Bushing", "   (FH) FRONT HANGER", "   (FBC) BUSHING CENTER AT FRONT EYE");
    join("SHACKLE", "Shackle", "   (SAF) SHACKLE AT FRAME", "   (SAS) SPRING AT SHACKLE");
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    EXPECT_EQ(LeafSpring::AppliedText().find("Before the model can be solved"), std::string::npos)
        << LeafSpring::AppliedText();
    EXPECT_EQ(modRun::UnjoinedBodies(), "");

    ModelSolved = false;
    ASSERT_EQ(modRun::SolveModel(window), modRun::RunOutcome::Completed) << prompt.All();
    const auto [load, rate] = WheelLoadAndRateIn("Z 310.00");
    EXPECT_NEAR(load, exampleLoad, 0.01 * exampleLoad);
    EXPECT_NEAR(rate, exampleRate, 0.01 * exampleRate);
}

// A spring made before the leaf window put its clamps on the axle has each clamp on its half's
// own body: no join lets that beam bend, and the run says how to mend it instead of failing.
TEST(GeneratedLeafSpringTest, AClampOnItsLeafBodyIsToBeMadeAgainOnTheAxle) {
    TempFolder dir;
    ScriptedPrompt prompt;
    OpenExampleInProgramFolder(dir, ExampleModels::kRearLeafSpringAxle);
    // The front clamp and its orientation points moved onto the eye's body, as older models have it.
    const int front = modMCS::BodyNumberByName("LEAF SPRING FRONT");
    for (PointRecord& p : Points) {
        if (p.Name.rfind("FRONT CLAMP POINT", 0) != 0 || p.Name.find("(SYM)") != std::string::npos) continue;
        const int old = p.PointNumber, moved = front * 100 + 50 + modPoints::PointSubPoint(old);
        p.PointNumber = static_cast<int16_t>(moved);
        for (PointRecord& q : Points)
            if (q.RelativePoint == old) q.RelativePoint = static_cast<int16_t>(moved);
        for (AssemblyRecord& a : Assemblies)
            for (int16_t* n : {&a.Position, &a.Connection, &a.Reference1, &a.Reference2})
                if (*n == old) *n = static_cast<int16_t>(moved);
    }
    const std::vector<modRun::LeafJoin> joins = modRun::LeafSpringJoins();
    ASSERT_EQ(joins.size(), 4u);
    EXPECT_TRUE(joins[0].made && joins[1].made) << "the eye and the shackle end are joined";
    EXPECT_FALSE(joins[2].made);
    EXPECT_EQ(joins[2].what,
              "its clamp FRONT CLAMP POINT to the axle: the point lies on LEAF SPRING FRONT with the leaf's end, where "
              "the leaf beam has nothing to bend; delete it in the Points window and enter it again in the Leaf "
              "Spring window, which puts it on the axle");
    EXPECT_TRUE(joins[3].made) << "the rear clamp is on the axle";
    EXPECT_NE(LeafSpring::AppliedText().find(joins[2].what), std::string::npos) << LeafSpring::AppliedText();
}
