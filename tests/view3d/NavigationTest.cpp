/*
 * Sends key presses and mouse drags to the control and compares the port's camera before and
 * after. Each test starts with port 1 looking from z = 20 at the origin. A view that is set anew
 * is rendered before it is dragged, which hands the stored camera to the engine. The stereo test
 * checks which movements pass between ports 1 and 2.
 */
#include <cmath>

#include "ControlFixture.h"

namespace {

Vec3 From(const PortCamera& c) { return {c.FromX, c.FromY, c.FromZ}; }
Vec3 At(const PortCamera& c) { return {c.AtX, c.AtY, c.AtZ}; }
float Dist(const PortCamera& c) { return VelkMath::Length(VelkMath::Subtract(From(c), At(c))); }

class NavigationTest : public ControlTest {
protected:
    void SetUp() override {
        SetUpEngine();
        ctl.QEL_port_View(1, 0, 0, 20, 0, 0, 0, 45, 100, 1);
        ctl.RenderPort(1);
    }
    // Presses at (100, 100) and makes one move by dx and dy. Buttons is 1 for left, 2 for right
    // and 0 for none; size is both width and height of the port.
    void Drag(int port, int buttons, float dx, float dy, float size = 200) {
        ctl.PortMouseDown(port, 100, 100);
        ctl.PortMouseMove(port, buttons, 100 + dx, 100 + dy, size, size);
    }
};

TEST_F(NavigationTest, ArrowKeysZoomAndWidenTheView) {
    // Keys 37 to 40 are left, up, right and down. Down moves eye, far and near by 0.5; up takes
    // 0.5 off, but near stays at 1 instead of dropping to 0.5. Key 65 changes nothing and must not
    // draw.
    struct {
        int key;
        float fromZ, far, near, fov;
    } cases[] = {{40, 20.5f, 100.5f, 1.5f, 45}, {38, 19.5f, 99.5f, 1, 45}, {37, 20, 100, 1, 46},
                 {39, 20, 100, 1, 44}, {65, 20, 100, 1, 45}};
    for (auto& c : cases) {
        ctl.QEL_port_View(1, 0, 0, 20, 0, 0, 0, 45, 100, 1);
        engine.log.clear();
        ctl.PortKeyDown(1, c.key);
        const PortCamera& k = ctl.Camera(1);
        EXPECT_NEAR(k.FromZ, c.fromZ, 1e-4) << c.key;
        EXPECT_NEAR(k.Far, c.far, 1e-4) << c.key;
        EXPECT_NEAR(k.Near, c.near, 1e-4) << c.key;
        EXPECT_EQ(k.FOV, c.fov) << c.key;
        EXPECT_EQ(engine.CountOf("SceneBuilder.RenderAll"), c.key == 65 ? 0 : 1) << c.key;
    }
}

TEST_F(NavigationTest, LeftDragOrbitsTheTargetAndRightDragPans) {
    ctl.QEL_port_View(1, 3, 4, 20, 1, 2, 3, 45, 100, 1);
    ctl.RenderPort(1);
    PortCamera before = ctl.Camera(1);
    Drag(1, 1, 30, -12);
    PortCamera after = ctl.Camera(1);
    EXPECT_EQ(At(after).x, 1);
    EXPECT_EQ(At(after).z, 3);
    EXPECT_NEAR(Dist(after), Dist(before), 1e-3);
    EXPECT_GT(VelkMath::Length(VelkMath::Subtract(From(after), From(before))), 0.1f);

    before = after;
    ctl.RenderPort(1);
    Drag(1, 2, 25, 10);
    after = ctl.Camera(1);
    Vec3 dFrom = VelkMath::Subtract(From(after), From(before)), dAt = VelkMath::Subtract(At(after), At(before));
    EXPECT_GT(VelkMath::Length(dFrom), 0.1f);
    EXPECT_NEAR(dFrom.x, dAt.x, 1e-4);
    EXPECT_NEAR(dFrom.y, dAt.y, 1e-4);
    EXPECT_NEAR(dFrom.z, dAt.z, 1e-4);

    // No movement, a port without size, no button: nothing changes.
    before = ctl.Camera(1);
    Drag(1, 1, 0, 0);
    // A port of size 0 gives no scale for turning pixels into a movement.
    Drag(1, 1, 20, 20, 0);
    Drag(1, 0, 20, 20);
    EXPECT_EQ(From(ctl.Camera(1)).x, From(before).x);
    EXPECT_EQ(From(ctl.Camera(1)).y, From(before).y);
}

TEST_F(NavigationTest, DragSpeedFollowsTheEyesDistanceFromTheOrigin) {
    ctl.QEL_port_View(1, 0, 0, 0, 0, 0, -20, 45, 100, 1);  // eye at the origin
    ctl.RenderPort(1);
    Drag(1, 2, 40, 40);
    EXPECT_EQ(From(ctl.Camera(1)).x, 0) << "an eye at the origin gives no step";
    ctl.QEL_port_View(1, 0, 0, 10, 0, 0, 0, 45, 100, 1);
    ctl.RenderPort(1);
    Drag(1, 2, 20, 0);
    float near = std::fabs(ctl.Camera(1).AtX);
    // The eye is again 10 from its target, but 110 instead of 10 from the origin, so the same drag
    // moves 11 times as far.
    ctl.QEL_port_View(1, 0, 0, 110, 0, 0, 100, 45, 100, 1);
    ctl.RenderPort(1);
    Drag(1, 2, 20, 0);
    EXPECT_NEAR(std::fabs(ctl.Camera(1).AtX), near * 11, 1e-3);
}

TEST_F(NavigationTest, StereoPortsFollowEachOther) {
    ctl.QEL_port_MakeSereo(true);
    ctl.PortKeyDown(1, 40);
    EXPECT_EQ(From(ctl.Camera(2)).z, From(ctl.Camera(1)).z);
    ctl.PortKeyDown(2, 38);
    EXPECT_EQ(From(ctl.Camera(1)).z, From(ctl.Camera(2)).z);
    // A vertical pan in port 1 moves port 1 only; a horizontal one moves both.
    ctl.RenderPort(1);
    ctl.RenderPort(2);
    PortCamera one = ctl.Camera(1), two = ctl.Camera(2);
    // The vertical pan also takes port 1's eye farther from the origin than port 2's.
    Drag(1, 2, 0, 30);
    EXPECT_GT(std::fabs(ctl.Camera(1).FromY - one.FromY), 0.1f);
    EXPECT_EQ(ctl.Camera(2).FromY, two.FromY);
    Drag(1, 2, 30, 0);
    // Each port steps by its own eye's distance from the origin, so the steps differ a little.
    float d1 = ctl.Camera(1).FromX - one.FromX, d2 = ctl.Camera(2).FromX - two.FromX;
    // This also keeps the ratio below from dividing by a step near zero.
    EXPECT_GT(std::fabs(d1), 1.0f);
    EXPECT_NEAR(d2 / d1, 1.0f, 0.1f);
    // A drag in port 2 is not passed to port 1.
    one = ctl.Camera(1);
    Drag(2, 1, 30, 0);
    EXPECT_EQ(ctl.Camera(1).FromX, one.FromX);
}

}  // namespace
