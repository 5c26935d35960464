/*
 * Builds small models of points, elements and load cases, starts the viewer scene on a recording
 * engine, and checks the meshes, materials and cameras that come out. Points are added before
 * cases, because the cases are worked out from them. Starting the scene loads the material
 * library, sets up the ports and draws the design position; showing a frame then moves or rebuilds
 * the objects already made. Model coordinates become engine coordinates by exchanging y and z, so
 * many checks exchange them back. An object's current mesh is found by replaying the engine's call
 * log.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

#include "../support/LookupFixture.h"
#include "../support/ScriptedPrompt.h"
#include "solver/ResultTables.h"
#include "view3d/control/MemoryEngine.h"
#include "view3d/viewer/ViewerScene.h"

namespace {

// A host without a screen: each port's window handle is its own number, and requests for events or
// a new layout do nothing.
class Host : public VelkHost {
public:
    EngineWindow PortWindow(int port) override { return port; }
    EngineWindow SetupWindow() override { return 0; }
    void DoEvents() override {}
    void LayOut() override {}
    float ScreenWidth() override { return 1000; }
    float ScreenHeight() override { return 800; }
};

// One element as the tests write it. p1 and p2 are point indices counted from 1, with 0 or -1 for
// no point, and colour is a number in the material library. P3 depends on the kind: an extra
// length, a number of coils, a size, or the number of an orientation point.
struct Element {
    int p1, p2, kind, colour;
    float P1, P2, P3, alpha;
};

// Points 1..n of the design position, and per case the same moved.
class ViewerTest : public ModelTest {
protected:
    ViewerTest() : qel(engine, host), scene(qel) { engine.logging = true; }
    void SetUp() override {
        // The leaf spring tables live outside the fixture and would carry over into the next test,
        // so they are emptied before and after each one. The base class is set up first and torn
        // down last.
        ModelTest::SetUp();
        LeafSpringTables.Reset();
        CaseLeafStations.Size({0, 0, 17, 6});
    }
    void TearDown() override {
        LeafSpringTables.Reset();
        CaseLeafStations.Size({0, 0, 17, 6});
        ModelTest::TearDown();
    }
    void AddPoints(std::vector<std::array<float, 3>> pts) {
        in.nPnts = int(pts.size());
        // Entry 0 is a filler because points are counted from 1. The registered numbers start at
        // 101, so an index and a point number cannot be mistaken for each other.
        in.Pnts.assign(1, {});
        in.pntNames.assign(1, "");
        for (size_t k = 0; k < pts.size(); ++k) {
            in.Pnts.push_back(pts[k]);
            in.pntNames.push_back("P" + std::to_string(k + 1));
            AddPoint(int(100 + k + 1), "P" + std::to_string(k + 1));  // numbers 101, 102, ...
        }
    }
    void AddElements(std::vector<Element> els) {
        in.nGp = int(els.size());
        in.GPin.assign(1, {});
        in.GPval.assign(1, {});
        in.gpNames.assign(1, "");
        for (size_t k = 0; k < els.size(); ++k) {
            // The fourth code is the library colour and the fourth value the alpha; the scene
            // later offers them as ElementCodes[i][4] and ElementValues[i][4].
            in.GPin.push_back({els[k].p1, els[k].p2, els[k].kind, els[k].colour});
            in.GPval.push_back({els[k].P1, els[k].P2, els[k].P3, els[k].alpha});
            in.gpNames.push_back("E" + std::to_string(k + 1));
        }
    }
    // Case c moves every point by offset(c).
    void AddCases(std::vector<std::string> names, std::function<std::array<float, 3>(int, int)> at) {
        // The function at gets the case and the point, both counted from 1. It is called once for
        // each of in.nPnts points, so the points must have been added by then.
        in.nLoads = int(names.size());
        in.loadNames.assign(1, "");
        in.Rpnts.assign(1, {});
        for (int c = 1; c <= in.nLoads; ++c) {
            in.loadNames.push_back(names[c - 1]);
            std::vector<std::array<float, 3>> pts(1);
            for (int p = 1; p <= in.nPnts; ++p) pts.push_back(at(c, p));
            in.Rpnts.push_back(pts);
        }
    }
    void Start(bool withCases) {
        // The library has to be loaded before Start, which takes the colours of the objects from
        // it.
        in.matName = "Internal";
        scene.Load();
        scene.Start(in, withCases);
    }
    // Ends of a rod of height h along the object's own axis, back in model coordinates.
    std::pair<Vec3, Vec3> Ends(const MemMesh& m, float h) {
        // A rod's own axis is y, so its ends lie at plus and minus h / 2 there. The world matrix
        // takes them to engine coordinates, and exchanging y and z gives the model's.
        Mat4 w = m.WorldMatrix();
        auto model = [&](Vec3 e) {
            Vec4 v = VelkMath::Transform(e, w);
            return Vec3{v.x, v.z, v.y};
        };
        return {model({0, h / 2, 0}), model({0, -h / 2, 0})};
    }

    // Members are built in the order they are declared: qel is given engine and host, and scene is
    // given qel, so this order must be kept.
    MemoryEngine engine;
    Host host;
    ScriptedPrompt prompt;
    VelkControlLogic qel;
    ViewerScene scene;
    ViewerInput in;
};

// The live mesh of the object in slot id: meshes are made in slot order unless a slot is rebuilt,
// so follow the control's own table through the engine's Destroy/Create pairs.
MemMesh& SlotMesh(MemoryEngine& e, int id) {
    std::vector<int> slot;  // slot -> mesh serial, replayed from the log
    // The replay knows only what the log still holds. Once a test has cleared the log the table
    // starts empty, and the first mesh made counts as slot 1, which fits a scene where slot 1 is
    // the one being rebuilt.
    for (size_t k = 0; k < e.log.size(); ++k) {
        const auto& c = e.log[k];
        if (c.name != "SceneBuilder.CreateMesh") continue;
        // The call before a rebuild's CreateMesh is the Destroy of that slot's mesh.
        int target = -1;
        // A Destroy directly before the CreateMesh marks a rebuild, and its target tells which
        // slot is to take the new serial. Any call logged between the two would make the mesh look
        // like a new slot.
        if (k > 0 && e.log[k - 1].name == "EngineMesh.Destroy")
            for (size_t s = 0; s < slot.size(); ++s)
                if (slot[s] == e.log[k - 1].target) target = int(s);
        if (target >= 0)
            slot[target] = c.target;
        else
            slot.push_back(c.target);
    }
    // An id of 0, which the scene uses for an element without an object, makes at() throw, since 0
    // - 1 becomes the largest possible index.
    MemMesh* m = e.Mesh(slot.at(id - 1));
    if (!m) throw std::runtime_error("slot " + std::to_string(id) + " holds no live mesh");
    return *m;
}

TEST_F(ViewerTest, SetUpFramesTheDesignPositionAndMakesOneObjectPerElement) {
    AddPoints({{0, 0, 0}, {100, 0, 0}, {0, 0, 200}, {50, 50, 50}});
    AddElements({{1, 2, 7, 12, 40, 40, 20, 1},     // rod through the second point, 20 longer
                 {1, 0, 9, 12, 1, 1, 1, 1},        // kind 9 is not drawn
                 {1, 2, 18, 5, 30, 8, 0, 1},       // block turned by an orientation point
                 {1, 2, 19, 5, 30, 8, 12, 0.5f},   // block P1, P2, P3
                 {3, 4, 1, 19, 600, 400, 200, 1},  // tire
                 {1, 2, 3, 12, 40, 30, 0, 1}});    // tapered rod
    Start(false);
    auto names = engine.Names();
    EXPECT_EQ(names.front(), "Create EngineCore") << "the library is read before set-up";
    EXPECT_EQ(scene.LibraryMaterialCount, 24);
    // Extent: centre (50, 25, 100), radius = the farthest point from it.
    float r = std::sqrt(50.0f * 50 + 25 * 25 + 100 * 100);
    struct {
        int port;
        Vec3 from;
    } eyes[] = {{1, {50 + 2 * r, 25 + 2 * r, 100 + 2 * r}},
                {2, {50 + 3 * r, 25, 100}},
                {3, {50, 25 + 3 * r, 100}},
                {4, {50, 25, 100 + 3 * r}}};
    for (auto& e : eyes) {
        const PortCamera& c = qel.Camera(e.port);
        EXPECT_NEAR(c.FromX, e.from.x, 1e-3) << e.port;
        EXPECT_NEAR(c.FromY, e.from.z, 1e-3) << "mapped: model z is engine y, port " << e.port;
        EXPECT_NEAR(c.FromZ, e.from.y, 1e-3) << e.port;
        EXPECT_NEAR(c.AtY, 100, 1e-4);
        EXPECT_EQ(c.FOV, 45);
        EXPECT_NEAR(c.Far, 5 * r, 1e-3);
        EXPECT_NEAR(c.Near, 0.25 * r, 1e-4);
        EXPECT_EQ(qel.PortBackground(e.port), (std::array<int, 3>{128, 128, 128}));
    }
    EXPECT_EQ(engine.CountOf("LightEngine.CreateDirectionalLight"), 2);

    // Entry 0 is a filler. The kind 9 element in second place holds 0 and uses up no object
    // number, so the third element gets object 2.
    EXPECT_EQ(scene.ObjectIds, (std::vector<int>{0, 1, 0, 2, 3, 4, 5}));
    EXPECT_FLOAT_EQ(scene.ObjectLengths[1], 120);
    auto cyl = engine.Calls("EngineMesh.CreateCylinder");
    ASSERT_EQ(cyl.size(), 1u);
    // The radius is 40 / 2 = 20, and the length is the 100 between the points plus the 20 from P3.
    EXPECT_EQ(cyl[0].args, (std::vector<double>{20, 120, 32, 0}));
    auto boxes = engine.Calls("EngineMesh.CreateBox");
    ASSERT_EQ(boxes.size(), 2u);
    // Kind 18 uses P1 twice and then P2, while kind 19 uses P1, P2 and P3 as they stand.
    EXPECT_EQ(boxes[0].args, (std::vector<double>{30, 30, 8, 1}));
    EXPECT_EQ(boxes[1].args, (std::vector<double>{30, 8, 12, 1}));
    EXPECT_EQ(SlotMesh(engine, 4).vertices.size(), 2496u) << "the tire with 32 slices";
    EXPECT_EQ(SlotMesh(engine, 4).cull, 3);
    EXPECT_EQ(SlotMesh(engine, 5).cull, 1);
    EXPECT_EQ(SlotMesh(engine, 5).vertices.size(), 192u) << "P1 and P2 differ: the tapered cylinder";

    // Each object's material: the library colour, the element's alpha three times, emissive E.
    const MemMaterial& half = engine.MaterialOf(SlotMesh(engine, 3).material);
    EXPECT_FLOAT_EQ(half.ambient.a, 0.5f);
    EXPECT_FLOAT_EQ(half.diffuse.a, 0.5f);
    EXPECT_FLOAT_EQ(half.specular.a, 0.5f);
    EXPECT_FLOAT_EQ(half.diffuse.r, 0.61424f) << "Ruby";
    EXPECT_FLOAT_EQ(half.emissive.a, 0) << "E 0 for kind 19";
    EXPECT_FLOAT_EQ(engine.MaterialOf(SlotMesh(engine, 1).material).emissive.a, 1) << "E 1 for kind 7";
    EXPECT_FLOAT_EQ(engine.MaterialOf(SlotMesh(engine, 1).material).emissive.r, 0);
    // Then the editing material and one drawing of the ports.
    EXPECT_EQ(engine.Calls("MaterialFactory.CreateMaterial").back().target, scene.EditMaterial);
    EXPECT_EQ(engine.log.back().name, "EngineCore.Present");
    EXPECT_EQ(engine.CountOf("SceneBuilder.RenderAll"), 1) << "layout 1 at start";
}

TEST_F(ViewerTest, RodsEndOnTheirPointsInEveryFrame) {
    AddPoints({{0, 0, 0}, {100, 0, 0}, {0, 0, 50}});
    AddElements({{1, 2, 3, 12, 20, 20, 0, 1}, {1, 2, 7, 12, 20, 20, 30, 1}, {3, 2, 6, 12, 30, 0, 0, 1}});
    AddCases({"Bump", "Rebound"}, [&](int c, int p) {
        auto q = in.Pnts[p];
        if (p == 2) q = {80, c * 20.0f, c == 1 ? 40.0f : -40.0f};  // the second point moves
        return q;
    });
    Start(true);
    auto check = [&](int frame) {
        const Vec3& P = scene.Point(frame, 1);
        const Vec3& V = scene.Point(frame, 2);
        // The rod is not stretched when its points move. In frame 1 they are sqrt(80 * 80 + 20 *
        // 20 + 40 * 40), about 91.7, apart, so a rod of 100 overshoots by about 4.2 at each end,
        // and only its centre and direction can be compared.
        auto [a, b] = Ends(SlotMesh(engine, 1), 100);  // built 100 long at design
        if (frame == scene.DesignFrame()) {
            // Ends on both points: one end at P, the other at V.
            EXPECT_NEAR(std::min(VelkMath::Length(VelkMath::Subtract(a, P)), VelkMath::Length(VelkMath::Subtract(b, P))),
                        0, 1e-4);
            EXPECT_NEAR(std::min(VelkMath::Length(VelkMath::Subtract(a, V)), VelkMath::Length(VelkMath::Subtract(b, V))),
                        0, 1e-4);
        } else {
            // Centred between the points along their line.
            Vec3 mid = VelkMath::Scale(VelkMath::Add(a, b), 0.5f), want = VelkMath::Scale(VelkMath::Add(P, V), 0.5f);
            EXPECT_NEAR(VelkMath::Length(VelkMath::Subtract(mid, want)), 0, 1e-4);
            Vec3 dir = VelkMath::Normalize(VelkMath::Subtract(a, b)), line = VelkMath::Normalize(VelkMath::Subtract(V, P));
            // The absolute value is taken because either end of the rod may lie towards V.
            EXPECT_NEAR(std::fabs(VelkMath::Dot(dir, line)), 1, 1e-5);
        }
        // The long rod starts at P and runs through V, 130 long.
        auto [c, d] = Ends(SlotMesh(engine, 2), 130);
        // Which end belongs to P depends on how the rod was turned, so the nearer one is taken as
        // the start and the other as the end.
        Vec3 start = VelkMath::Length(VelkMath::Subtract(c, P)) < VelkMath::Length(VelkMath::Subtract(d, P)) ? c : d;
        Vec3 end = start.x == c.x && start.y == c.y && start.z == c.z ? d : c;
        EXPECT_NEAR(VelkMath::Length(VelkMath::Subtract(start, P)), 0, 1e-4) << "frame " << frame;
        Vec3 through = VelkMath::Add(P, VelkMath::Scale(VelkMath::Normalize(VelkMath::Subtract(V, P)), 130));
        EXPECT_NEAR(VelkMath::Length(VelkMath::Subtract(end, through)), 0, 1e-3) << "frame " << frame;
        // The sphere sits on its first point, whatever the second does.
        EXPECT_NEAR(SlotMesh(engine, 3).position.x, scene.Point(frame, 3).x, 1e-5);
        EXPECT_NEAR(SlotMesh(engine, 3).position.y, scene.Point(frame, 3).z, 1e-5);
    };
    // The design position and both cases are shown on the same objects in turn, so a turn left
    // over from the frame before could show up in the next check.
    check(scene.DesignFrame());
    scene.ShowFrame(1);
    check(1);
    scene.ShowFrame(2);
    check(2);
}

TEST_F(ViewerTest, CoilsStretchWithFastCoilsAndAreRebuiltWithoutKeepingOneMaterial) {
    AddPoints({{0, 0, 0}, {0, 0, 100}});
    AddElements({{1, 2, 2, 16, 80, 10, 6, 1}});
    AddCases({"Rebound"}, [&](int, int p) { return p == 1 ? in.Pnts[1] : std::array<float, 3>{0, 0, 80}; });
    Start(true);
    // A coil keeps the reciprocal of its length, here 1 / 100. A frame's stretch is then its new
    // length times this value: 80 * 0.01 = 0.8.
    EXPECT_FLOAT_EQ(scene.ObjectLengths[1], 0.01f);
    int material = SlotMesh(engine, 1).material;
    engine.log.clear();
    scene.ShowFrame(1);
    auto s = engine.Calls("EngineMesh.SetScale");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_NEAR(s[0].args[1], 0.8, 1e-6) << "the caller's z factor stretches engine y";
    EXPECT_EQ(engine.CountOf("SceneBuilder.CreateMesh"), 0);

    // Without fast coils each frame shown replaces the mesh by one of the right length, and the
    // stored reciprocal becomes 1 / 80 = 0.0125. Showing the same case five times makes a material
    // added per rebuild visible in the count.
    scene.FastCoils = false;
    size_t materials = engine.materials.size();
    for (int k = 0; k < 5; ++k) scene.ShowFrame(1);
    EXPECT_FLOAT_EQ(scene.ObjectLengths[1], 0.0125f);
    EXPECT_EQ(engine.CountOf("SceneBuilder.CreateMesh"), 5);
    EXPECT_EQ(engine.materials.size(), materials) << "a running animation makes no new materials";
    EXPECT_EQ(SlotMesh(engine, 1).material, material);
    float y0 = 1e9f, y1 = -1e9f;
    for (auto& v : SlotMesh(engine, 1).vertices) y0 = std::min(y0, v.p.y), y1 = std::max(y1, v.p.y);
    // The wire's diameter of 10 adds 5 beyond the first and the last point.
    EXPECT_NEAR(y1 - y0, 80 + 10, 1e-3) << "rebuilt 80 long (plus the wire)";
}

TEST_F(ViewerTest, PinsTurnTowardsTheirOrientationPoint) {
    AddPoints({{0, 0, 0}, {100, 0, 0}, {0, 0, 70}});
    // Without an orientation point W = P + (V - P) x z at length 100 = (0, -100, 0).
    AddElements({{1, 2, 4, 12, 10, 50, 0, 1}, {1, 2, 4, 12, 10, 50, 103, 1}});
    Start(false);
    auto axis = [&](int id) {
        // The fourth component of 0 makes this a direction, so the result depends on the object's
        // turn and not on its place.
        Vec4 a = VelkMath::Transform(Vec4{0, 1, 0, 0}, SlotMesh(engine, id).orientation);
        return Vec3{a.x, a.z, a.y};  // back to model axes
    };
    Vec3 a = axis(1), b = axis(2);
    // (100, 0, 0) x (0, 0, 1) = (0, -100, 0), which as a unit vector is -1 in y.
    EXPECT_NEAR(a.y, -1, 1e-5) << "towards W = (0, -100, 0)";
    EXPECT_NEAR(b.z, 1, 1e-5) << "towards point 103";
}

TEST_F(ViewerTest, LeafSpringsAreMadeOnTheFirstCaseAndRebuiltAfter) {
    AddPoints({{0, 0, 0}, {100, 0, 0}});
    AddElements({{1, 2, 3, 12, 10, 10, 0, 1}});
    AddCases({"A", "B"}, [&](int, int p) { return in.Pnts[p]; });
    for (int s = 0; s < 2; ++s) {
        LeafSpringTable t;
        t.LeafCount = 3;
        for (int j = 1; j <= 3; ++j) t.At(j, 4) = 8, t.At(j, 5) = 60;
        LeafSpringTables.Append(t);
    }
    // The sizes are cases, springs, entries per spring and values per entry. With three entries
    // filled per spring there are two gaps, hence the 72 + 2 * 72 vertices expected below.
    CaseLeafStations.Size({2, 2, 17, 6});
    for (int c = 1; c <= 2; ++c)
        for (int s = 1; s <= 2; ++s)
            for (int j = 1; j <= 3; ++j) CaseLeafStations(c, s, j, 1) = 100.0f * j, CaseLeafStations(c, s, j, 2) = 300.0f * s;
    Start(true);
    EXPECT_TRUE(scene.LeafSpringsPending) << "the design frame makes no leaf springs";
    // The count is taken before the first case is shown, since the two springs must get the next
    // two object numbers.
    int objects = qel.ObjectCount();
    scene.ShowFrame(1);
    EXPECT_FALSE(scene.LeafSpringsPending);
    EXPECT_EQ(qel.ObjectCount(), objects + 2);
    std::vector<int> ids(scene.LeafSpringObjectIds.begin() + 1, scene.LeafSpringObjectIds.end());
    EXPECT_EQ(ids, (std::vector<int>{objects + 1, objects + 2}));
    int silver = qel.GetLibColor("silver");
    for (int id : ids) {
        const MemMesh& m = SlotMesh(engine, id);
        EXPECT_EQ(m.vertices.size(), 72u + 2 * 72);
        EXPECT_FLOAT_EQ(engine.MaterialOf(m.material).diffuse.r, qel.LibraryEntry(silver).v[4]);
    }
    size_t materials = engine.materials.size();
    // The second case has to reuse the objects of the first. Object and material counts both stay
    // put, and the rebuilt meshes must still be silver.
    scene.ShowFrame(2);
    EXPECT_EQ(qel.ObjectCount(), objects + 2) << "rebuilt in place";
    EXPECT_EQ(engine.materials.size(), materials);
    for (int id : ids) EXPECT_FLOAT_EQ(engine.MaterialOf(SlotMesh(engine, id).material).diffuse.r, 0.50754f);

    // A third spring added since, without solved stations: skipped; the ids follow the count.
    LeafSpringTable t;
    t.LeafCount = 2;
    LeafSpringTables.Append(t);
    // The station table still covers two springs only, so the third gets id 0 and no object, while
    // the list grows to the filler plus three entries.
    scene.ShowFrame(1);
    EXPECT_EQ(scene.LeafSpringObjectIds.size(), 4u);
    EXPECT_EQ(scene.LeafSpringObjectIds[3], 0);
    EXPECT_EQ(qel.ObjectCount(), objects + 2);
}

TEST_F(ViewerTest, ElementsThatCannotBeDrawnGetNoObjectAndAreSkipped) {
    AddPoints({{5, 5, 5}, {5, 5, 5}});  // every point in one place
    AddElements({{-1, 2, 3, 12, 10, 10, 0, 1},   // first point missing
                 {1, 2, 2, 12, 50, 5, 0, 1},     // coil without coils
                 {1, 2, 2, 12, 50, 5, 4, 1},     // coil with both points together
                 {1, 2, 3, 12, 10, 10, 0, 1},    // rod of no direction: made, never turned
                 {1, 0, 6, 12, 10, 0, 0, 1}});   // sphere: no second point needed
    Start(false);
    // The two coils get no object: one has no turns, the other a length of 0. The rod between
    // equal points is made all the same, and only its turning is left out because it has no
    // direction.
    EXPECT_EQ(scene.ObjectIds, (std::vector<int>{0, 0, 0, 0, 1, 2}));
    EXPECT_EQ(engine.CountOf("EngineMesh.RotateAboutAxis"), 0);
    // With every point in one place the radius would be 0, and near and far would fall together. A
    // radius of 1 gives 0.25 and 5 instead.
    EXPECT_EQ(qel.Camera(1).Near, 0.25f) << "radius at least one unit";
    EXPECT_EQ(qel.Camera(1).Far, 5.0f);
    EXPECT_FALSE(scene.CanAnimate());
}

TEST_F(ViewerTest, AnimationRunsBackAndForthThroughTheReportedCases) {
    AddPoints({{0, 0, 0}, {100, 0, 0}});
    AddElements({{1, 2, 3, 12, 10, 10, 0, 1}});
    // A case with a blank name does not count as reported, so the animation begins with case 2.
    // Each case lifts the points by its own number, which makes the frame on show readable from
    // the height.
    AddCases({" ", "B", "C", "D", "E"}, [&](int c, int p) {
        auto q = in.Pnts[p];
        q[2] += float(c);
        return q;
    });
    Start(true);
    EXPECT_EQ(scene.FirstReportedCase, 2);
    scene.StartAnimation();
    std::vector<int> frames;
    for (int k = 0; k < 10; ++k) frames.push_back(scene.NextFrame());
    // The frame at each end is shown twice while the direction turns: 4, 5, 5, 4 at the top and 3,
    // 2, 2, 3 at the bottom. The tenth tick stands at 3 on the way up, so the next one gives 4.
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 5, 5, 4, 3, 2, 2, 3}));
    // A picked case shows until the next tick, which goes on from where the animation was.
    scene.ShowFrame(5);
    EXPECT_NEAR(SlotMesh(engine, 1).position.y, 5, 1e-5);
    EXPECT_EQ(scene.NextFrame(), 4);
    struct {
        int slider, ms;
    } rates[] = {{16, 62}, {3, 333}, {25, 40}, {1, 1000}, {50, 20}};
    // The interval is 1000 / slider in whole milliseconds: 62.5 becomes 62 and 333.3 becomes 333.
    for (auto& r : rates) EXPECT_EQ(ViewerScene::IntervalMs(r.slider), r.ms) << r.slider;
}

TEST_F(ViewerTest, EveryCaseBlankLeavesNothingToAnimate) {
    AddPoints({{0, 0, 0}, {100, 0, 0}});
    AddElements({{1, 2, 3, 12, 10, 10, 0, 1}});
    AddCases({" ", " "}, [&](int, int p) { return in.Pnts[p]; });
    Start(true);
    // Cases count from 1, so 0 says that none is reported.
    EXPECT_EQ(scene.FirstReportedCase, 0);
    EXPECT_FALSE(scene.CanAnimate());
}

TEST_F(ViewerTest, ThePartEditorRecoloursThePartsOwnMaterial) {
    AddPoints({{0, 0, 0}, {100, 0, 0}});
    AddElements({{1, 2, 3, 12, 10, 10, 0, 0.25f}, {1, 2, 3, 5, 10, 10, 0, 1}, {1, 2, 3, 6, 10, 10, 0, 1}});
    Start(false);
    EXPECT_FALSE(scene.EditPart()) << "no part picked";
    scene.PickPart(1);
    // Picking only swaps the highlight material onto the mesh. The part's own material stays
    // listed in ObjectMaterials, from where it is put back when another part is picked.
    EXPECT_EQ(SlotMesh(engine, 1).material, qel.DefaultMaterial());
    ASSERT_TRUE(scene.EditPart());
    // The bar counts tenths of alpha and drops the rest: 0.25 * 10 = 2.5 opens at 2. In the other
    // direction a bar at 7 gives 0.7.
    EXPECT_EQ(scene.TransparencyValue, 2) << "alpha 0.25 opens at 2";
    EXPECT_EQ(SlotMesh(engine, 1).material, scene.EditMaterial);
    scene.LibraryBarChanged(16);
    scene.TransparencyBarChanged(7);
    const MemMaterial& edit = engine.MaterialOf(scene.EditMaterial);
    EXPECT_FLOAT_EQ(edit.diffuse.a, 0.7f);
    EXPECT_FLOAT_EQ(edit.diffuse.r, 0.5f) << "Red Plastic";
    // Notes the red of each part's own material by material number, so the loop after Keep can
    // show that only the picked part was recoloured.
    std::map<int, float> before;
    for (int i = 1; i <= 3; ++i) before[scene.ObjectMaterials[i]] = engine.MaterialOf(scene.ObjectMaterials[i]).diffuse.r;
    scene.Keep("None", false);
    EXPECT_FLOAT_EQ(scene.ElementValues[1][4], 0.7f);
    EXPECT_EQ(scene.ElementCodes[1][4], 16);
    EXPECT_FLOAT_EQ(engine.MaterialOf(scene.ObjectMaterials[1]).diffuse.r, 0.5f);
    EXPECT_FLOAT_EQ(engine.MaterialOf(scene.ObjectMaterials[1]).diffuse.a, 0.7f);
    // The material numbered like the object (id 1 is the highlight material) is left alone.
    EXPECT_FLOAT_EQ(engine.MaterialOf(qel.DefaultMaterial()).emissive.r, 0.75f);
    for (int i = 2; i <= 3; ++i)
        EXPECT_FLOAT_EQ(engine.MaterialOf(scene.ObjectMaterials[i]).diffuse.r, before[scene.ObjectMaterials[i]]);
    // Picking another part gives the first its own (re-coloured) material back.
    scene.PickPart(2);
    EXPECT_EQ(SlotMesh(engine, 1).material, scene.ObjectMaterials[1]);
    ASSERT_TRUE(scene.EditPart());
    scene.LibraryBarChanged(3);
    // Leaving without Keep drops the choice: the part's colour code stays 5 and its own material
    // is untouched. The editing material is shared by all edits and still holds the last preview.
    scene.Exit();
    EXPECT_EQ(scene.ElementCodes[2][4], 5);
    EXPECT_FLOAT_EQ(engine.MaterialOf(scene.ObjectMaterials[2]).diffuse.r, 0.61424f) << "its stored Ruby";
    EXPECT_FLOAT_EQ(engine.MaterialOf(scene.EditMaterial).diffuse.r, 0.18275f) << "only the preview took Obsidian";
}

}  // namespace
