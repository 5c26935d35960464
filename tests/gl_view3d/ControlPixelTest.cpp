// The drawing control's OpenGL pictures, under a virtual display with Mesa's software renderer.
#include <QImage>
#include <QOpenGLContext>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWindow>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QThread>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <gtest/gtest.h>

#include "../support/ScriptedPrompt.h"
#include "../support/gui/WindowTestHelpers.h"
#include "view3d/control/gui/PortGlx.h"
#include "view3d/control/gui/VelkControl.h"

namespace {

class PixelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ctl.resize(320, 240);
        ctl.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ctl));
        L().QEL_material_LoadMaterialFile("Internal");
        L().QEL_system_SetUp();
        for (int i = 1; i <= 4; ++i) L().QEL_port_PortColor(i, 0, 0, 0, 1);
    }
    VelkControlLogic& L() { return ctl.Logic(); }
    QImage Port(int i) {
        L().QEL_system_refresh();
        WindowTest::Settle();
        return ctl.Picture(i)->grabFramebuffer();
    }
    static QColor At(const QImage& img, double fx, double fy) {
        return img.pixelColor(int(fx * (img.width() - 1)), int(fy * (img.height() - 1)));
    }
    // An unlit object of one colour: emissive only.
    void Glow(int id, float r, float g, float b, float a = 1) {
        L().QEL_material_FullColor(id, 0, 0, 0, a, 0, 0, 0, a, 0, 0, 0, a, r, g, b, a, 0);
    }
    VelkControl ctl;
    ScriptedPrompt prompt;
};

TEST_F(PixelTest, FourPortsShowTheirOwnBackgrounds) {
    L().QEL_port_Shown(4);
    const float colours[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
    for (int i = 0; i < 4; ++i) L().QEL_port_PortColor(i + 1, colours[i][0], colours[i][1], colours[i][2], 1);
    L().QEL_system_refresh();
    WindowTest::Settle();
    QImage all = ctl.Snapshot();
    const double spots[4][2] = {{0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}};
    for (int i = 0; i < 4; ++i) {
        QColor c = At(all, spots[i][0], spots[i][1]);
        EXPECT_NEAR(c.redF(), colours[i][0], 0.02) << "port " << i + 1;
        EXPECT_NEAR(c.greenF(), colours[i][1], 0.02) << "port " << i + 1;
        EXPECT_NEAR(c.blueF(), colours[i][2], 0.02) << "port " << i + 1;
    }
}

TEST_F(PixelTest, TheHighlightMaterialGlowsWithoutLight) {
    L().QEL_port_View(1, 0, 0, -10, 0, 0, 0, 45, 100, 1);
    int id = L().QEL_object_Block(0, 4, 4, 4, 0, 0, 0, 0, 0, 0, 3);
    L().QEL_material_FullColor_Lib(id, 12, "", 1, 1, 1, 0, 0, 0, 1);
    L().QEL_Object_HighLight(id);
    QColor c = At(Port(1), 0.5, 0.5);
    EXPECT_NEAR(c.red(), 191, 3);
    EXPECT_NEAR(c.green(), 128, 3);
    EXPECT_NEAR(c.blue(), 64, 3);
}

TEST_F(PixelTest, ALitSphereIsBrighterTowardsItsLight) {
    L().QEL_port_View(1, 0, 0, -10, 0, 0, 0, 45, 100, 1);
    int id = L().QEL_object_sphere(0, 3, 32, 32, 0, 0, 0, 0, 0, 0, 3);
    L().QEL_material_FullColor(id, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 10);
    L().QEL_lights_QuickDirectionalLight(-1, 0, 0, 1, 1, 1, 0);  // shines from +x towards -x
    QImage img = Port(1);
    QColor right = At(img, 0.62, 0.5), left = At(img, 0.38, 0.5);
    EXPECT_GT(right.value(), left.value() + 60) << "screen right is engine +x";
    EXPECT_LT(At(img, 0.02, 0.02).value(), 5) << "the background stays black";
}

TEST_F(PixelTest, TheVehicleMappingShowsAModelFromAboveRightHanded) {
    L().QEL_system_SAEcoordinates(true);
    L().QEL_port_View(1, 0, 0, 10, 0, 0, 0, 45, 100, 1);  // eye on model +Z
    int x = L().QEL_object_sphere(0, 0.6f, 16, 16, 3, 0, 0, 0, 0, 0, 3);
    int y = L().QEL_object_sphere(0, 0.6f, 16, 16, 0, 3, 0, 0, 0, 0, 3);
    Glow(x, 1, 0, 0);
    Glow(y, 0, 1, 0);
    for (int port : {1, 3}) {
        if (port == 3) L().QEL_port_View(3, 0, 0, 10, 0, 0, 0, 45, 100, 1);
        L().QEL_port_Shown(port == 3 ? 3 : 1);
        QImage img = Port(port);
        auto centroid = [&](bool red) {
            double sx = 0, sy = 0, n = 0;
            for (int j = 0; j < img.height(); ++j)
                for (int i = 0; i < img.width(); ++i) {
                    QColor c = img.pixelColor(i, j);
                    if ((red ? c.red() : c.green()) > 128) sx += i, sy += j, n += 1;
                }
            EXPECT_GT(n, 10) << (red ? "model +X" : "model +Y") << " in port " << port;
            // About the picture's centre, y up.
            return std::atan2(-(sy / n - img.height() / 2.0), sx / n - img.width() / 2.0);
        };
        double ax = centroid(true), ay = centroid(false);
        double turn = std::remainder(ay - ax, 2 * M_PI) * 180 / M_PI;
        EXPECT_NEAR(turn, 90, 5) << "model +Y a quarter turn counter-clockwise from +X, port " << port;
    }
}

TEST_F(PixelTest, AHalfTransparentObjectShowsWhatLiesBehind) {
    L().QEL_port_View(1, 0, 0, -10, 0, 0, 0, 45, 100, 1);
    // Drawn first, the translucent one in front still lets the one behind through.
    int front = L().QEL_object_Block(0, 3, 3, 0.5f, 0, 0, -2, 0, 0, 0, 3);
    int back = L().QEL_object_Block(0, 3, 3, 0.5f, 0, 0, 2, 0, 0, 0, 1);
    Glow(front, 0, 1, 0, 0.5f);
    Glow(back, 1, 0, 0);
    QColor c = At(Port(1), 0.5, 0.5);
    EXPECT_NEAR(c.red(), 128, 20);
    EXPECT_NEAR(c.green(), 128, 20);
    Glow(front, 0, 1, 0, 1);
    c = At(Port(1), 0.5, 0.5);
    EXPECT_LT(c.red(), 10) << "an opaque one hides it";
}

TEST_F(PixelTest, CullCodesKeepTheOutwardFacesOfTheGeneratedMeshes) {
    L().QEL_port_View(1, 0, 0, -1000, 0, 0, 0, 45, 5000, 1);
    L().QEL_lights_QuickDirectionalLight(0, 0, 1, 1, 1, 1, 0);  // from the eye
    // Seen from the side: the middle of the picture is the tread nearest the eye, facing it.
    int tire = L().QEL_object_Tire(0, 600, 400, 200, 32, 0, 0, 0, 0, 0, 0, 3);
    L().QEL_material_FullColor(tire, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 10);
    QColor keep = At(Port(1), 0.5, 0.5);
    L().QEL_object_Tire(tire, 600, 400, 200, 32, 0, 0, 0, 0, 0, 0, 2);
    L().QEL_material_FullColor(tire, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 10);
    QColor cull = At(Port(1), 0.5, 0.5);
    EXPECT_GT(keep.value(), 200) << "code 3 keeps the outward face";
    EXPECT_LT(cull.value(), 60) << "code 2 drops it and shows the far tread from inside";
}

TEST_F(PixelTest, PanelsChooseLayoutProjectionAndColours) {
    ctl.Command1->click();
    EXPECT_TRUE(ctl.Frame1->isVisible());
    ctl.Command2->click();
    EXPECT_TRUE(ctl.Frame2->isVisible());
    EXPECT_FALSE(ctl.Frame1->isVisible());
    ctl.Frame3_Click(2);
    EXPECT_EQ(L().PortLayout(), 3);
    EXPECT_FALSE(ctl.Frame2->isVisible());
    EXPECT_TRUE(ctl.Picture(3)->isVisible());
    EXPECT_FALSE(ctl.Picture(4)->isVisible());
    EXPECT_EQ(ctl.Picture(1)->width(), ctl.width());

    ctl.Command1->click();
    ctl.Option1[0]->click();
    EXPECT_TRUE(L().Perspective());
    EXPECT_FALSE(ctl.Frame1->isVisible());

    L().QEL_port_PortColor(2, 0.5f, 0.25f, 1, 1);
    ctl.Command1->click();
    ctl.Command3->click();
    EXPECT_TRUE(ctl.Frame4->isVisible());
    EXPECT_EQ(ctl.mPt[1]->palette().color(QPalette::Window), QColor(128, 64, 255)) << "256 shows as 255";
    ctl.mPt_Click(1);
    EXPECT_TRUE(ctl.Frame5->isVisible());
    EXPECT_EQ(ctl.Text1[0]->text(), "0.5");
    EXPECT_EQ(ctl.Text1[2]->text(), "1");
    ctl.Text1[1]->setText("abc");
    EXPECT_TRUE(prompt.messages.empty()) << "no number: nothing happens";
    ctl.Command5->click();  // but it is not applied as 0
    EXPECT_EQ(prompt.Last(), "The entry \"abc\" in Green is not a number.");
    EXPECT_TRUE(ctl.Frame5->isVisible());
    prompt.Clear();
    ctl.Text1[1]->setText("0.75");
    EXPECT_EQ(ctl.mPt[1]->palette().color(QPalette::Window), QColor(128, 192, 255));
    ctl.Text1[0]->setText("1.5");
    EXPECT_EQ(prompt.Last(), "Value must be between 0 and 1");
    // Another swatch applies the open one first.
    ctl.Command4->click();
    EXPECT_TRUE(ctl.Frame5->isVisible()) << "the Colors panel stays open";
    ctl.mPt_Click(0);
    EXPECT_EQ(L().PortBackground(2), (std::array<int, 3>{384, 192, 256})) << "applied as typed";
    ctl.Text1[2]->setText("0.5");
    ctl.Command5->click();
    EXPECT_FALSE(ctl.Frame5->isVisible());
    EXPECT_EQ(L().PortBackground(1)[2], 128);
    ctl.Frame3_Click(0);
    EXPECT_EQ(L().PortLayout(), 1);
}

TEST_F(PixelTest, MouseAndKeysMoveAPortsCamera) {
    L().QEL_port_View(1, 0, 0, -20, 0, 0, 0, 45, 100, 1);
    L().QEL_system_refresh();
    QWidget* p = ctl.Picture(1);
    QTest::mouseClick(p, Qt::LeftButton);
    QTest::keyClick(p, Qt::Key_Down);
    EXPECT_NEAR(L().Camera(1).FromZ, -20.5f, 1e-4);
    QTest::mousePress(p, Qt::LeftButton, {}, QPoint(100, 100));
    QMouseEvent move(QEvent::MouseMove, QPointF(140, 100), p->mapToGlobal(QPointF(140, 100)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(p, &move);
    EXPECT_GT(std::fabs(L().Camera(1).FromX), 1.0f);
    EXPECT_NEAR(VelkMath::Length({L().Camera(1).FromX, L().Camera(1).FromY, L().Camera(1).FromZ}), 20.5f, 1e-3);

    // On screen the events reach the port's own window first.
    QWindow* w = ctl.Picture(1)->Surface();
    ASSERT_NE(w, nullptr);
    const float before = VelkMath::Length({L().Camera(1).FromX, L().Camera(1).FromY, L().Camera(1).FromZ});
    QTest::keyClick(w, Qt::Key_Down);
    EXPECT_GT(VelkMath::Length({L().Camera(1).FromX, L().Camera(1).FromY, L().Camera(1).FromZ}), before + 0.4f)
        << "a key on the window backs the camera off";
    const float x = L().Camera(1).FromX;
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(w, QPoint(60, 100));
    QMouseEvent drag(QEvent::MouseMove, QPointF(60, 100), w->mapToGlobal(QPointF(60, 100)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drag);
    EXPECT_GT(std::fabs(L().Camera(1).FromX - x), 1.0f) << "a drag on the window turns the camera";
}

TEST_F(PixelTest, TextIsExtrudedFromTheFontsOutlines) {
    L().QEL_port_View(1, 0, 0, -10, 0, 0, 0, 45, 100, 1);
    int id = L().QEL_object_3Dtext(0, "HI", "Sans", 1, 0.2f, 0, true, false, -1, -0.3f, 0, 0, 0, 0, 1);
    Glow(id, 1, 1, 1);
    const MemMesh& m = *ctl.Engine().meshes.back();
    EXPECT_GT(m.vertices.size(), 30u);
    float zmin = 1e9f, zmax = -1e9f;
    for (auto& v : m.vertices) zmin = std::min(zmin, v.p.z), zmax = std::max(zmax, v.p.z);
    EXPECT_NEAR(zmax - zmin, 0.2f, 1e-5);
    QImage img = Port(1);
    int lit = 0;
    for (int j = 0; j < img.height(); ++j)
        for (int i = 0; i < img.width(); ++i) lit += img.pixelColor(i, j).value() > 200;
    EXPECT_GT(lit, 100);
}

// A picture for a person: a tire, a coil, a leaf and a tapered cylinder, lit, in four ports.
TEST_F(PixelTest, DemoScene) {
    L().QEL_system_SAEcoordinates(true);
    ctl.resize(800, 600);
    L().QEL_port_Shown(4);
    const float views[4][3] = {{1500, 0, 0}, {0, -1500, 0}, {0, 0, 1500}, {1000, -1000, 1000}};
    for (int i = 0; i < 4; ++i) {
        L().QEL_port_View(i + 1, views[i][0], views[i][1], views[i][2], 0, 0, 0, 45, 8000, 10);
        L().QEL_port_PortColor(i + 1, 0.5f, 0.5f, 0.5f, 1);
    }
    int a = 0, b = 0;
    L().QEL_lights_DefaultLights(a, b, 1);
    int tire = L().QEL_object_Tire(0, 600, 400, 200, 32, 0, 0, 0, 0, 0, 0, 3);
    L().QEL_material_FullColor_Lib(tire, 19, "", 1, 1, 1, 0, 0, 0, 1);
    L().QEL_object_PlaceCyl(tire, 1, 0, 300, 0, 0, 400, 0);
    int coil = L().QEL_object_Coil(0, 60, 8, 6, 300, 16, 0, 0, 0, 0, 0, 0, 0);
    L().QEL_material_FullColor_Lib(coil, 16, "", 1, 1, 1, 0, 0, 0, 1);
    L().QEL_object_PlaceCyl(coil, 5, 0, 0, 100, 0, 0, 400);
    int cyl = L().QEL_object_cylinderTapered(0, 40, 20, 400, 32, 0, 0, 0, 0, 0, 0, 1);
    L().QEL_material_FullColor_Lib(cyl, 11, "", 1, 1, 1, 0, 0, 0, 1);
    L().QEL_object_PlaceCyl(cyl, 5, 0, 0, 0, 0, -400, -100);
    SingleArray2 v(8, 9);
    for (int s = 1; s <= 9; ++s) {
        float x = -400 + 100.0f * (s - 1);
        v(1, s) = x, v(2, s) = -300, v(3, s) = -200 + 0.0008f * x * x;
        v(5, s) = -std::atan(0.0016f * x);  // turned about model y to follow the bow
        v(7, s) = 60, v(8, s) = 12;
    }
    int leaf = L().QEL_object_ComplexLeaf(0, -0.75f, 1, 9, v, 0, 0, 0, 0, 0, 0, 1);
    L().QEL_material_FullColor_Lib(leaf, 0, "silver", 1, 1, 1, 0, 0, 0, 1);
    L().QEL_system_refresh();
    WindowTest::Settle();
    QImage img = ctl.Snapshot();
    const QByteArray dir = qgetenv("KINEVRA_SHOTS");
    if (!dir.isEmpty()) img.save(QString::fromLocal8Bit(dir) + "/VelkControlDemo.png");
    // Not a test pattern: every port holds more than its background.
    for (double fx : {0.25, 0.75})
        for (double fy : {0.25, 0.75}) {
            int other = 0;
            for (int j = 0; j < 50; ++j)
                for (int i = 0; i < 50; ++i) {
                    QColor c = img.pixelColor(int(fx * img.width()) - 25 + i, int(fy * img.height()) - 25 + j);
                    other += std::abs(c.red() - 128) + std::abs(c.green() - 128) > 20;
                }
            EXPECT_GT(other, 50) << fx << "," << fy;
        }
}

}  // namespace

namespace {

// One GPU copy of each mesh in each port: made once, kept while only the placement changes,
// replaced with the mesh, gone with it.
TEST_F(PixelTest, MeshesAreUploadedOncePerPortAndLeaveWithTheirMesh) {
    L().QEL_port_Shown(4);
    for (int i = 1; i <= 4; ++i) L().QEL_port_View(i, 0, 0, -10, 0, 0, 0, 45, 100, 1);
    int id = L().QEL_object_Block(0, 2, 2, 2, 0, 0, 0, 0, 0, 0, 3);
    Glow(id, 1, 0, 0);
    QImage before = Port(1);
    for (int i = 2; i <= 4; ++i) EXPECT_GT(At(Port(i), 0.5, 0.5).red(), 200) << "port " << i;
    EXPECT_EQ(ctl.GpuMeshCount(), 4u) << "a copy in each port";
    ASSERT_NE(ctl.Picture(1)->Store(), nullptr);
    const GlMeshStore& store = *ctl.Picture(1)->Store();
    const int uploads = store.Uploads();
    EXPECT_EQ(uploads, 1);

    L().QEL_object_PositionThing(id, 3, 0, 0, 0, 0, 0);
    QImage moved = Port(1);
    EXPECT_NE(moved, before);
    EXPECT_EQ(store.Uploads(), uploads) << "a move is no upload";

    // A rebuilt slot: the new mesh replaces the old one's copy.
    id = L().QEL_object_sphere(id, 1, 16, 16, 0, 0, 0, 0, 0, 0, 3);
    Glow(id, 0, 1, 0);
    QColor c = At(Port(1), 0.5, 0.5);
    EXPECT_GT(c.green(), 200);
    EXPECT_LT(c.red(), 30);
    EXPECT_EQ(ctl.GpuMeshCount(), 4u) << "the old copies left every port";
    EXPECT_EQ(store.Uploads(), uploads + 1);

    L().QEL_object_DeleteObject(id);
    EXPECT_LT(At(Port(1), 0.5, 0.5).value(), 5) << "a destroyed mesh is not drawn";
    EXPECT_EQ(ctl.GpuMeshCount(), 0u);
    EXPECT_TRUE(ctl.Engine().meshes.empty());
}

}  // namespace

namespace {

// The control shown on the screen at w x h, its engine set up with the internal materials.
void ShowAndSetUp(VelkControl& ctl, int w, int h) {
    ctl.resize(w, h);
    ctl.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ctl));
    ctl.Logic().QEL_material_LoadMaterialFile("Internal");
    ctl.Logic().QEL_system_SetUp();
}

// What the screen shows: every port's picture where its port is, the panels over the pictures;
// the ports beyond the first shown after the window, as a layout of more ports does, alone and in
// the main window's area.
TEST(ControlScreenTest, PortsShowOnScreenUnderThePanels) {
    for (bool inArea : {false, true}) {
        SCOPED_TRACE(inArea ? "in an MDI area" : "a window of its own");
        ScriptedPrompt prompt;
        QMdiArea area;
        auto* ctl = new VelkControl();
        QWidget* top = ctl;
        if (inArea) {
            area.resize(700, 560);
            area.addSubWindow(ctl)->resize(660, 500);
            top = &area;
        }
        ctl->resize(640, 480);
        top->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
        VelkControlLogic& L = ctl->Logic();
        L.QEL_material_LoadMaterialFile("Internal");
        L.QEL_system_SetUp();
        WindowTest::Settle();
        L.QEL_port_Shown(4);
        const float colours[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}};
        for (int i = 0; i < 4; ++i) L.QEL_port_PortColor(i + 1, colours[i][0], colours[i][1], colours[i][2], 1);
        WindowTest::Settle();
        ctl->mPt_Click(0);  // the yellow Colors panel
        L.QEL_system_refresh();
        // What lies on the screen: each port's colour a quarter in from its corner (away from the
        // panels in the middle), and the Colors panel's margin, left of its boxes.
        auto onScreen = [&] {
            top->raise();  // over the windows of tests that share the display
            QCoreApplication::processEvents();
            const QImage screen = ctl->screen()->grabWindow(0).toImage();
            std::vector<QColor> seen;
            for (int i = 1; i <= 4; ++i) {
                VelkPort* p = ctl->Picture(i);
                seen.push_back(screen.pixelColor(p->mapToGlobal(QPoint(p->width() / 4, p->height() / 4))));
            }
            seen.push_back(screen.pixelColor(ctl->Frame5->mapToGlobal(QPoint(3, ctl->Frame5->height() / 2))));
            return seen;
        };
        const std::vector<QColor> want{QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255),
                                       QColor(255, 0, 255), QColor(255, 255, 128)};
        std::vector<QColor> seen;
        // The window system shows what was drawn a moment later.
        for (int t = 0; t < 40 && (seen = onScreen()) != want; ++t) QTest::qWait(50);
        ASSERT_TRUE(ctl->Frame5->isVisible());
        for (int i = 0; i < 4; ++i) EXPECT_EQ(seen[i], want[i]) << "port " << i + 1;
        EXPECT_EQ(seen[4], want[4]) << "the Colors panel lies over the pictures";
        if (!inArea) delete ctl;
    }
}

// A port draws on a connection of its own to the X server, or with Qt's context where it cannot:
// the same picture on screen and in its image either way.
TEST(ControlScreenTest, OwnConnectionsAndQtsContextsDrawTheSamePicture) {
    std::vector<QImage> grabs[2], shown[2];
    // Below the top quarter, where the Options button lies over the first two pictures.
    auto largestDifference = [](const QImage& a, const QImage& b) {
        if (a.size() != b.size()) return 255;
        int most = 0;
        for (int y = a.height() / 4; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
                most = std::max({most, std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                 std::abs(p.blue() - q.blue())});
            }
        return most;
    };
    for (bool own : {true, false}) {
        SCOPED_TRACE(own ? "own connections" : "Qt's contexts");
        VelkPort::UseOwnConnections(own);
        ScriptedPrompt prompt;
        VelkControl ctl;
        ASSERT_NO_FATAL_FAILURE(ShowAndSetUp(ctl, 480, 360));
        VelkControlLogic& L = ctl.Logic();
        L.QEL_port_Shown(4);
        const float views[4][3] = {{0, 0, -10}, {10, 0, 0}, {0, 10, 0}, {6, 6, -6}};
        for (int i = 0; i < 4; ++i) {
            L.QEL_port_View(i + 1, views[i][0], views[i][1], views[i][2], 0, 0, 0, 45, 100, 1);
            L.QEL_port_PortColor(i + 1, 0.2f, 0.3f, 0.4f, 1);
        }
        L.QEL_lights_QuickDirectionalLight(-1, -0.5f, 0.5f, 1, 1, 1, 0);
        int ball = L.QEL_object_sphere(0, 2, 24, 24, 0, 0, 0, 0, 0, 0, 3);
        L.QEL_material_FullColor(ball, 0, 0, 0, 1, 0.8f, 0.6f, 0.2f, 1, 1, 1, 1, 1, 0, 0, 0, 1, 20);
        int box = L.QEL_object_Block(0, 2, 3, 1, 1.5f, 0, 0, 0, 0, 0, 3);
        L.QEL_material_FullColor(box, 0, 0, 0, 0.5f, 0.2f, 0.4f, 1, 0.5f, 0, 0, 0, 0.5f, 0, 0, 0, 0.5f, 0);
        L.QEL_system_refresh();
        WindowTest::Settle();
        for (int i = 1; i <= 4; ++i) {
            VelkPort* p = ctl.Picture(i);
            EXPECT_EQ(p->OnOwnConnection(), own) << "port " << i;
            grabs[own].push_back(p->grabFramebuffer().convertToFormat(QImage::Format_RGB32));
        }
        // The window system shows what a port's own connection drew a moment later, and the
        // windows of other programs on the display may lie over the control for a while.
        for (int t = 0; t < 100; ++t) {
            ctl.raise();
            L.QEL_system_refresh();
            WindowTest::Settle();
            shown[own].clear();
            bool same = true;
            for (int i = 1; i <= 4; ++i) {
                VelkPort* p = ctl.Picture(i);
                const QPoint at = p->mapToGlobal(QPoint(0, 0));
                shown[own].push_back(
                    ctl.screen()->grabWindow(0, at.x(), at.y(), p->width(), p->height()).toImage().convertToFormat(
                        QImage::Format_RGB32));
                same = same && largestDifference(shown[own].back(), grabs[own][i - 1]) <= 1;
            }
            if (same) break;
            QTest::qWait(50);
        }
    }
    VelkPort::UseOwnConnections(true);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("port " + std::to_string(i + 1));
        EXPECT_LE(largestDifference(grabs[1][i], grabs[0][i]), 1) << "the images";
        EXPECT_LE(largestDifference(shown[1][i], shown[0][i]), 1) << "the screen";
        EXPECT_LE(largestDifference(shown[1][i], grabs[1][i]), 1) << "the screen and the image";
        // Not a blank picture: the ball and the box show.
        int lit = 0;
        for (int y = 0; y < grabs[1][i].height(); y += 4)
            for (int x = 0; x < grabs[1][i].width(); x += 4)
                lit += grabs[1][i].pixelColor(x, y) != grabs[1][i].pixelColor(0, 0);
        EXPECT_GT(lit, 100);
    }
}

// The control moved into another window, and that window hidden and shown again: the port goes
// on drawing where it now is.
TEST(ControlScreenTest, AControlMovedIntoAnotherWindowDrawsThere) {
    ScriptedPrompt prompt;
    QWidget first, second;
    auto* ctl = new VelkControl(&first);
    for (QWidget* w : {&first, &second}) w->resize(400, 300);
    ctl->resize(400, 300);
    first.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
    VelkControlLogic& L = ctl->Logic();
    L.QEL_material_LoadMaterialFile("Internal");
    L.QEL_system_SetUp();
    auto shows = [&](QWidget& top, QColor want) {
        top.raise();
        QColor seen;
        for (int t = 0; t < 40; ++t) {
            L.QEL_system_refresh();
            WindowTest::Settle();
            VelkPort* p = ctl->Picture(1);
            const QPoint at = p->mapToGlobal(QPoint(p->width() / 2, p->height() * 3 / 4));
            seen = ctl->screen()->grabWindow(0).toImage().pixelColor(at);
            if (seen == want) break;
            QTest::qWait(50);
        }
        return seen;
    };
    L.QEL_port_PortColor(1, 1, 0, 0, 1);
    EXPECT_EQ(shows(first, QColor(255, 0, 0)), QColor(255, 0, 0));
    ctl->setParent(&second);
    ctl->show();
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    first.hide();
    L.QEL_port_PortColor(1, 0, 1, 0, 1);
    EXPECT_EQ(shows(second, QColor(0, 255, 0)), QColor(0, 255, 0)) << "moved";
    second.hide();
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    L.QEL_port_PortColor(1, 0, 0, 1, 1);
    EXPECT_EQ(shows(second, QColor(0, 0, 255)), QColor(0, 0, 255)) << "hidden and shown";
    EXPECT_TRUE(ctl->Picture(1)->OnOwnConnection());
}

// What a piece of code writes on standard error, read back from a file of the test's own.
class StandardErrorCapture {
public:
    StandardErrorCapture() : file_(std::tmpfile()) {
        std::fflush(stderr);
        saved_ = dup(2);
        dup2(fileno(file_), 2);
    }
    ~StandardErrorCapture() {
        Stop();
        std::fclose(file_);
    }
    void Stop() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        saved_ = -1;
    }
    std::string Text() {
        Stop();
        std::string text;
        std::rewind(file_);
        for (int c; (c = std::fgetc(file_)) != EOF;) text += char(c);
        return text;
    }

private:
    std::FILE* file_;
    int saved_ = -1;
};

// A port whose own connection gets no context (indirect GLX, which the X server refuses): the X
// error on that connection is logged, and the port draws with Qt's context instead. In a process
// of its own, where the port's renderer is made under the test's environment, after Qt's: 0 when
// it holds, 3 when the X server does make indirect contexts.
int IndirectPortInAFreshProcess() {
    ScriptedPrompt prompt;
    QOpenGLContext qt;  // the application's own renderer is made as usual
    if (!qt.create()) return 1;
    qputenv("LIBGL_ALWAYS_INDIRECT", "1");
    auto ctl = std::make_unique<VelkControl>();  // its port's renderer is made now
    qunsetenv("LIBGL_ALWAYS_INDIRECT");
    StandardErrorCapture err;
    ShowAndSetUp(*ctl, 320, 240);
    VelkControlLogic& L = ctl->Logic();
    L.QEL_port_PortColor(1, 1, 0, 0, 1);
    L.QEL_system_refresh();
    WindowTest::Settle();
    ctl->Picture(1)->Render();
    const std::string logged = err.Text();
    if (ctl->Picture(1)->OnOwnConnection()) return 3;
    std::string problems;
    if (logged.find("X error on a 3-D port's connection to ") == std::string::npos ||
        logged.find("X_GLXCreateContext") == std::string::npos)
        problems += "logged: " + logged + "\n";
    if (ctl->CannotDraw() != "") problems += "cannot draw: " + ctl->CannotDraw() + "\n";
    if (ctl->Picture(1)->grabFramebuffer().pixelColor(10, 10) != QColor(255, 0, 0))
        problems += "not drawn with Qt's context\n";
    std::fprintf(stderr, "%s", problems.c_str());
    return problems.empty() ? 0 : 1;
}

TEST(ControlScreenTest, AnErrorOnAPortsOwnConnectionIsLoggedAndQtsContextDraws) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    int code = -1;
    EXPECT_EXIT(std::_Exit(IndirectPortInAFreshProcess()),
                [&](int status) {
                    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                    return code == 0 || code == 3;
                },
                "");
    if (code == 3) GTEST_SKIP() << "this X server makes indirect contexts";
}

// The software renderer's rasterizer threads of the process (none on a graphics card's driver).
int RasterizerThreads() {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(entry.path() / "comm");
        std::string name;
        std::getline(comm, name);
        n += name.rfind("llvmpipe-", 0) == 0;
    }
    return n;
}

// Ports side by side each draw with a thread of their own and their renderer's rasterizer threads:
// together their share of the cores, at least one rasterizer thread each. A port alone gets
// Mesa's own number, one for each core.
TEST(RendererShareTest, PortsSideBySideShareTheCores) {
    for (int cores : {1, 2, 4, 8, 15, 16, 64}) {
        EXPECT_EQ(PortGlx::Threads(cores, 1), 0) << cores << " cores";
        for (int shown = 2; shown <= 4; ++shown) {
            SCOPED_TRACE(std::to_string(cores) + " cores, " + std::to_string(shown) + " ports");
            const int threads = PortGlx::Threads(cores, shown);
            EXPECT_GE(threads, 1);
            if (cores >= 2 * shown) {
                EXPECT_LE(shown * (1 + threads), cores);
                EXPECT_GT(shown * (2 + threads), cores) << "no core left over";
            }
        }
    }
}

// What a process whose program prepared the renderers at its start does as the layout changes, in
// a process of its own, its ports on connections of their own or all on Qt's renderer (as on a
// display without GLX): the rasterizer threads each shown port's renderer starts, and any change of
// the environment seen while it runs (empty: as expected). The renderers were made under the
// process's cores, the test's own choice.
std::string RenderersOfAFreshProcess(bool own) {
    std::string problems;
    auto say = [&](const std::string& what) { problems += what + "\n"; };
    const std::vector<char*> environment = [] {
        std::vector<char*> v;
        for (char** e = environ; *e; ++e) v.push_back(*e);
        return v;
    }();
    char** const table = environ;
    // Another thread watches the environment all the while, as any thread of the program may read it.
    std::atomic<bool> stop{false}, changed{false};
    std::thread watcher([&] {
        while (!stop) {
            bool same = environ == table;
            for (size_t i = 0; same && i <= environment.size(); ++i)
                same = environ[i] == (i < environment.size() ? environment[i] : nullptr);
            if (!same) changed = true;
        }
    });
    [&] {
        ScriptedPrompt prompt;
        VelkPort::UseOwnConnections(own);
        VelkControl ctl;
        ShowAndSetUp(ctl, 480, 360);
        VelkControlLogic& L = ctl.Logic();
        const int cores = PortGlx::Cores();
        std::set<std::pair<int, int>> started;  // (threads, slot) of the renderers that drew
        int expected = 0, alone = 0;            // alone: the rasterizer threads of a port alone
        for (int shown : {1, 4, 2, 3, 1, 4}) {
            L.QEL_port_Shown(shown);
            const bool onScreen = QTest::qWaitFor([&] {
                for (int p = 1; p <= shown; ++p)
                    if (!ctl.Picture(p)->Surface()->isExposed()) return false;
                return true;
            });
            if (!onScreen) say(std::to_string(shown) + " ports did not come on the screen");
            for (int p = 1; p <= shown; ++p) {
                ctl.Picture(p)->Render();
                if (ctl.Picture(p)->OnOwnConnection() != own)
                    say("port " + std::to_string(p) + (own ? " not" : "") + " on its own connection");
                if (!alone) {
                    // Mesa's own number: one for each core, up to its limit.
                    alone = RasterizerThreads();
                    if (alone == 0) {
                        std::fprintf(stderr, "not Mesa's software renderer\n");
                        return;
                    }
                    if (alone > cores || alone < std::min(cores, 16))
                        say("a port alone has " + std::to_string(alone) + " rasterizer threads on " +
                            std::to_string(cores) + " cores");
                }
                // Qt's renderer is one for all the ports.
                const int threads = own ? PortGlx::Threads(cores, shown) : -1;
                if (started.insert({threads, shown == 1 || !own ? 0 : p - 1}).second)
                    expected += threads > 0 ? threads : alone;
            }
            // No other renderer (Qt's) started any.
            if (RasterizerThreads() != expected)
                say(std::to_string(shown) + " ports: " + std::to_string(RasterizerThreads()) +
                    " rasterizer threads, not " + std::to_string(expected));
        }
    }();
    stop = true;
    watcher.join();
    if (changed || std::getenv("LP_NUM_THREADS")) say("the environment changed while the program ran");
    return problems;
}

// Each shown port draws with a renderer of its share of the cores, a port alone with all of them,
// and ports that share Qt's renderer share all of them, on all the machine's cores and on four; the
// renderers are made at the program's start, and the environment is never changed while the
// program runs threads.
TEST(RendererShareTest, EachShownPortDrawsWithItsShareAndTheEnvironmentStaysAsItWas) {
    if (qEnvironmentVariableIsSet("LP_NUM_THREADS")) GTEST_SKIP() << "LP_NUM_THREADS is set";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    const int n = CPU_COUNT(&all), four = std::min(4, n);
    struct Case {
        bool own;
        int cores;
    };
    for (const auto& [own, cores] : {Case{true, n}, Case{true, four}, Case{false, n}, Case{false, four}}) {
        SCOPED_TRACE(std::to_string(cores) + " cores, " + (own ? "connections of their own" : "Qt's renderer"));
        cpu_set_t some;
        CPU_ZERO(&some);
        for (int c = 0, n = 0; c < CPU_SETSIZE && n < cores; ++c)
            if (CPU_ISSET(c, &all)) {
                CPU_SET(c, &some);
                ++n;
            }
        // The process made next runs on these cores.
        ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
        EXPECT_EXIT(
            {
                const std::string problems = RenderersOfAFreshProcess(own);
                std::fprintf(stderr, "%s", problems.c_str());
                std::_Exit(problems.empty() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
        ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    }
}

// The viewer puts a style sheet over the control; the panels' captions keep their own colours.
TEST(ControlPanelTest, CaptionsKeepTheirColoursUnderAStyleSheet) {
    QWidget host;
    host.setObjectName("centralwidget");
    host.setStyleSheet("#centralwidget { background: rgb(89, 89, 89); }");
    auto* ctl = new VelkControl(&host);
    host.resize(640, 480);
    ctl->resize(640, 480);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    struct Case {
        QFrame* panel;
        const char* caption;
        QColor text;
    };
    for (const Case& c : {Case{ctl->Frame1, "Options", QColor(0, 255, 0)},
                          Case{ctl->Frame2, "Frame Layout", QColor(255, 128, 128)},
                          Case{ctl->Frame4, "Background Colors", QColor(128, 128, 255)}}) {
        SCOPED_TRACE(c.caption);
        c.panel->show();
        QLabel* cap = nullptr;
        for (QLabel* l : c.panel->findChildren<QLabel*>())
            if (l->text() == c.caption) cap = l;
        ASSERT_NE(cap, nullptr);
        const QImage img = cap->grab().toImage();
        int inText = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                QColor p = img.pixelColor(x, y);
                inText += std::abs(p.red() - c.text.red()) + std::abs(p.green() - c.text.green()) +
                              std::abs(p.blue() - c.text.blue()) <
                          60;
            }
        EXPECT_GT(inText, 10) << "the caption is drawn in its colour";
        c.panel->hide();
    }
}

}  // namespace
