/*
 * Drives the control logic call by call and checks two kinds of result: the engine calls left in a
 * log, with their names, arguments and targets, and the cameras and colours stored for ports 1 to
 * 4. The control, the recording engine and the host come from the fixture, and a test that needs a
 * running engine sets it up first. Where a test looks at one step of several, it clears the log
 * just before it. The port layout is plain arithmetic on rectangles and is checked without the
 * fixture.
 */
#include <cmath>

#include "ControlFixture.h"

namespace {

TEST_F(ControlTest, SetUpCreatesTheEngineTheDefaultMaterialAndFourPortsInOrder) {
    EXPECT_TRUE(ctl.QEL_system_SetUp());
    std::vector<std::string> creates;
    for (auto& n : engine.Names("Create ")) creates.push_back(n);
    EXPECT_EQ(creates, (std::vector<std::string>{"Create EngineCore", "Create MaterialFactory", "Create LightEngine",
                                                 "Create EngineAuxiliary", "Create EngineGlobals",
                                                 "Create EngineAtmosphere", "Create EngineMath",
                                                 "Create SceneBuilder"}));
    // Init on the hidden window, events once, before the scene builder exists.
    auto names = engine.Names();
    // An absent name gives the length of the log, so a missing EngineCore.Init fails the
    // comparison below; the exact list above already rules out a missing scene builder.
    auto at = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    EXPECT_LT(at("EngineCore.Init"), at("Create SceneBuilder"));
    EXPECT_EQ(engine.Calls("EngineCore.Init")[0].args[0], 99);
    EXPECT_EQ(host.events, 1);
    EXPECT_EQ(engine.Calls("EngineCore.SetAngleUnit")[0].args[0], 1);

    auto def = engine.Calls("MaterialFactory.CreateMaterial");
    ASSERT_EQ(def.size(), 1u);
    EXPECT_EQ(def[0].text, "Default");
    EXPECT_EQ(ctl.DefaultMaterial(), def[0].target);
    const MemMaterial& m = engine.MaterialOf(ctl.DefaultMaterial());
    EXPECT_FLOAT_EQ(m.emissive.r, 0.75f);
    EXPECT_FLOAT_EQ(m.emissive.g, 0.5f);
    EXPECT_FLOAT_EQ(m.emissive.b, 0.25f);
    EXPECT_FLOAT_EQ(m.diffuse.r + m.ambient.r + m.specular.r, 0.0f);
    EXPECT_FLOAT_EQ(m.power, 80);

    auto ports = engine.Calls("EngineCore.CreateViewport");
    ASSERT_EQ(ports.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ports[i].args[0], i + 1);
    EXPECT_TRUE(ctl.EngineReady());
}

TEST_F(ControlTest, NothingRendersBeforeSetUp) {
    ctl.Renderman();
    ctl.PortMouseDown(1, 0, 0);
    ctl.PortMouseMove(1, 1, 10, 10, 100, 100);
    EXPECT_TRUE(engine.log.empty());
    EXPECT_EQ(ctl.Camera(1).FromZ, 20);
}

TEST_F(ControlTest, PortViewStoresWhatTheMappingInForceGives) {
    ctl.QEL_port_View(1, 1, 2, 3, 4, 5, 6, 45, 500, 5);
    PortCamera c = ctl.Camera(1);
    EXPECT_EQ((std::vector<float>{c.FromX, c.FromY, c.FromZ, c.AtX, c.AtY, c.AtZ, c.FOV, c.Far, c.Near}),
              (std::vector<float>{1, 2, 3, 4, 5, 6, 45, 500, 5}));
    // The vehicle mapping exchanges the second and third coordinates as the view is stored: the
    // eye (1, 2, 3) becomes (1, 3, 2) and the target (4, 5, 6) becomes (4, 6, 5).
    ctl.QEL_system_SAEcoordinates(true);
    ctl.QEL_port_View(2, 1, 2, 3, 4, 5, 6, 45, 500, 5);
    c = ctl.Camera(2);
    EXPECT_EQ((std::vector<float>{c.FromX, c.FromY, c.FromZ, c.AtX, c.AtY, c.AtZ}),
              (std::vector<float>{1, 3, 2, 4, 6, 5}));
    // A user matrix waits until the vehicle mapping is switched off.
    ctl.QEL_system_coord(2, 0, 0, 0, 2, 0, 0, 0, 2);
    float x, y, z;
    ctl.VelkTrans(1, 2, 3, x, y, z);
    EXPECT_EQ((std::vector<float>{x, y, z}), (std::vector<float>{1, 3, 2}));
    // The doubling matrix was kept while the vehicle mapping was in force, so it applies now
    // without being set again.
    ctl.QEL_system_SAEcoordinates(false);
    ctl.VelkTrans(1, 2, 3, x, y, z);
    EXPECT_EQ((std::vector<float>{x, y, z}), (std::vector<float>{2, 4, 6}));
    // Row vector times the matrix: a21 feeds the first output from the second input.
    ctl.QEL_system_coord(0, 0, 0, 1, 0, 0, 0, 0, 0);
    // With a21 = 1 alone, the first output is 7 * 1 = 7. The transposed rule would multiply a21 by
    // the first input, which is 0, and give (0, 0, 0).
    ctl.VelkTrans(0, 7, 0, x, y, z);
    EXPECT_EQ((std::vector<float>{x, y, z}), (std::vector<float>{7, 0, 0}));
}

// The left or upper port gets the half rounded down and its neighbour the rest, so the sizes add
// up to the window: 101 splits into 50 and 51, 77 into 38 and 39. With three ports the first takes
// the whole upper row.
TEST(PortLayout, ShowsOneToFourPortsWithoutGapsAtOddSizes) {
    struct Case {
        int layout, W, H;
        std::vector<std::array<int, 4>> shown;  // left, top, width, height per shown port
    } cases[] = {
        {1, 101, 77, {{0, 0, 101, 77}}},
        {2, 101, 77, {{0, 0, 50, 77}, {50, 0, 51, 77}}},
        {2, 100, 60, {{0, 0, 50, 60}, {50, 0, 50, 60}}},
        {3, 101, 77, {{0, 0, 101, 38}, {0, 38, 50, 39}, {50, 38, 51, 39}}},
        {4, 101, 77, {{0, 0, 50, 38}, {50, 0, 51, 38}, {0, 38, 50, 39}, {50, 38, 51, 39}}},
    };
    for (const Case& c : cases) {
        std::array<PortRect, 4> r{};
        // Port 4 starts as shown and with marker values, so a layout of one to three ports has to
        // clear the flag itself, and the left edge tells whether the rectangle was overwritten.
        r[3] = {7, 8, 9, 10, true};
        VelkControlLogic::LayoutPorts(c.layout, c.W, c.H, r);
        for (size_t i = 0; i < 4; ++i) {
            bool shown = i < c.shown.size();
            EXPECT_EQ(r[i].shown, shown) << c.layout << " port " << i + 1;
            if (shown) {
                EXPECT_EQ((std::array<int, 4>{r[i].left, r[i].top, r[i].width, r[i].height}), c.shown[i])
                    << c.layout << " port " << i + 1;
            }
        }
        if (c.layout < 4) {
            EXPECT_EQ(r[3].left, 7) << "a hidden port keeps its place";
        }
    }
}

TEST_F(ControlTest, PortColourStoresTimes256AndPacksWithinRange) {
    SetUpEngine();
    // The stored numbers are 1 * 256 = 256 and 0.5 * 256 = 128. The packed colour holds alpha,
    // red, green and blue as bytes, FF FF 80 00, so full red stops at FF there.
    ctl.QEL_port_PortColor(1, 1.0f, 0.5f, 0.0f, 1.0f);
    EXPECT_EQ(ctl.PortBackground(1), (std::array<int, 3>{256, 128, 0}));
    EXPECT_EQ(engine.ViewportOf(1)->background, 0xFFFF8000u);
    // Out of range as typed is stored as typed, packed within 0..1.
    ctl.QEL_port_PortColor(2, 1.5f, -0.5f, 0.25f, 1.0f);
    EXPECT_EQ(ctl.PortBackground(2), (std::array<int, 3>{384, -128, 64}));
    EXPECT_EQ(engine.ViewportOf(2)->background, 0xFFFF0040u);
    EXPECT_THROW(ctl.QEL_port_PortColor(5, 1, 1, 1, 1), KvError);
}

TEST_F(ControlTest, StereoCopiesPortOnesCameraOnceAndItsColour) {
    SetUpEngine();
    ctl.QEL_port_PortColor(1, 0.5f, 0.25f, 1.0f, 1.0f);
    ctl.QEL_port_View(1, 5, 6, 7, 1, 1, 1, 30, 300, 3);
    ctl.QEL_port_MakeSereo(true);
    PortCamera c = ctl.Camera(2);
    EXPECT_EQ((std::vector<float>{c.FromX, c.FromY, c.FromZ, c.AtX, c.AtY, c.AtZ, c.FOV, c.Far, c.Near}),
              (std::vector<float>{5, 6, 7, 1, 1, 1, 30, 300, 3}));
    // The colour reaches the engine's viewport only; the numbers stored for port 2 stay at zero.
    EXPECT_EQ(engine.ViewportOf(2)->background, engine.ViewportOf(1)->background);
    EXPECT_EQ(ctl.PortBackground(2), (std::array<int, 3>{0, 0, 0}));
    // Port 1 moves to x = 9 while stereo is on, yet port 2 still holds 5 afterwards: the camera is
    // copied at the moment of switching on, not by a later view call.
    ctl.QEL_port_View(1, 9, 9, 9, 0, 0, 0, 30, 300, 3);
    ctl.QEL_port_MakeSereo(false);
    EXPECT_EQ(ctl.Camera(2).FromX, 5) << "switching off copies nothing";
    EXPECT_EQ(engine.CountOf("SceneBuilder.RenderAll"), 0);
}

TEST_F(ControlTest, RefreshRendersTheShownPortsAndTurnsPortThree) {
    SetUpEngine();
    ctl.QEL_port_Shown(2);
    EXPECT_EQ(host.layouts, 1);
    ctl.QEL_system_refresh();
    std::vector<double> ports;
    for (auto& c : engine.Calls("EngineCore.SetViewport")) ports.push_back(c.args[0]);
    EXPECT_EQ(ports, (std::vector<double>{1, 2}));
    EXPECT_EQ(engine.CountOf("EngineCamera.Turn"), 0);
    EXPECT_EQ(engine.CountOf("EngineCore.Present"), 2);
    // Per port: current, camera, projection, clear, draw, show.
    auto names = engine.Names();
    // One port takes seven calls, so the eighth name must be the next port becoming current.
    std::vector<std::string> first(names.begin(), names.begin() + 8);
    EXPECT_EQ(first, (std::vector<std::string>{"EngineCore.SetViewport", "EngineCore.GetCamera",
                                               "EngineCamera.SetLookAt", "EngineCamera.SetIsometric",
                                               "EngineCore.Clear", "SceneBuilder.RenderAll", "EngineCore.Present",
                                               "EngineCore.SetViewport"}));
    engine.log.clear();
    // Eye and target are both at the origin, so there is no viewing direction to work from, and
    // port 3 must still get its quarter turn exactly once.
    ctl.QEL_port_View(3, 0, 0, 0, 0, 0, 0, 45, 100, 1);  // even a camera without direction
    ctl.RenderPort(3);
    ASSERT_EQ(engine.CountOf("EngineCamera.Turn"), 1);
    EXPECT_EQ(engine.Calls("EngineCamera.Turn")[0].args[0], -90);
    engine.log.clear();
    ctl.SetPerspective(true);
    ctl.QEL_port_View(1, 0, 0, 10, 0, 0, 0, 45, 100, 1);
    ctl.RenderPort(1);
    EXPECT_EQ(engine.Calls("EngineCamera.SetPerspective")[0].args, (std::vector<double>{45, 100, 1}));
}

TEST_F(ControlTest, IsometricUsesTheEyeDistance) {
    SetUpEngine();
    // The eye (3, 4, 0) lies sqrt(9 + 16) = 5 from the target; that distance goes to the
    // projection with the far limit, and the field of view does not.
    ctl.QEL_port_View(4, 3, 4, 0, 0, 0, 0, 45, 100, 1);
    ctl.RenderPort(4);
    EXPECT_EQ(engine.Calls("EngineCamera.SetIsometric")[0].args, (std::vector<double>{5, 100}));
}

}  // namespace
