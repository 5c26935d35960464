#pragma once
// The 3-D drawing control as a widget: four OpenGL port windows, the hidden set-up window, the
// "Options (V7.8)" button and its four panels. It owns the engine and the control's logic and
// forwards paint, resize, mouse and key events to the logic; callers reach the operations
// through Logic().
#include <QFrame>
#include <QImage>
#include <QPixmap>
#include <QByteArray>
#include <QWidget>
#include <array>
#include <memory>
#include <string>

#include "view3d/control/MemoryEngine.h"
#include "view3d/control/VelkControlLogic.h"
#include "view3d/control/gui/GlSceneRenderer.h"

class QLabel;
class QWindow;
class QLineEdit;
class QPushButton;
class QRadioButton;
class VelkControl;

class PortRenderer;
class PortSurface;
class PortWorker;

// One view-port window. The picture is drawn straight into a native window of its own, not into
// a texture that the window system composes with the rest of the window (on a software renderer
// that composition cost more than the scene), and, where OpenGL allows, on a thread of the port's
// own, so that the ports of a frame are drawn side by side. Each port keeps its own context and
// its own GPU copies of the meshes. Without OpenGL the port shows its background colour only.
class VelkPort : public QWidget {
    Q_OBJECT
public:
    VelkPort(VelkControl& owner, int port);
    ~VelkPort() override;
    int Port() const { return port_; }
    // Draws the port on screen now.
    void Render();
    // Draws it once at the next pass of the event loop, with the other ports asked for by then.
    void RequestRender();
    // The port drawn into an image of its size in device pixels (null without OpenGL).
    QImage grabFramebuffer();
    // The native window drawn into (null without OpenGL).
    QWindow* Surface() const;
    // The port's GPU copies (read them while no drawing runs).
    const GlMeshStore* Store() const;
    // Whether ports made from now on draw on connections of their own to the X server (the
    // default) or with Qt's contexts on the application's connection.
    static void UseOwnConnections(bool on);
    // Whether the port draws on a connection of its own (read it while no drawing runs).
    bool OnOwnConnection() const;
    // Why no OpenGL context can be had for the port's window (the context that could not be
    // made), or empty when one can.
    std::string CannotDraw();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    friend class PortSurface;
    friend class VelkControl;
    // The control's logic places the port's frame (it changes the scene).
    void frame();
    // frame() for a port on screen; false when it is not.
    bool place();
    // Starts drawing the placed frame on screen; finish waits for it. No one changes the scene
    // in between.
    void start();
    void finish();
    void surfaceGoing();
    // The display a port made now draws on with connections of its own (empty: Qt's contexts).
    static QByteArray OwnDisplay();
    PortWorker& worker();
    // From its next drawing on, the port draws with renderer (its context made there anew).
    void drawWith(PortRenderer* renderer);
    // The worker, its context and its GPU copies gone.
    void releaseWorker();
    VelkControl& owner_;
    int port_;
    PortSurface* surface_ = nullptr;
    QWidget* box_ = nullptr;  // the container of surface_
    std::unique_ptr<PortWorker> worker_;
    QByteArray own_;                   // the display it draws on with connections of its own
    PortRenderer* renderer_ = nullptr;  // the renderer its worker's context is on
    bool pending_ = false;
};

// A layout thumbnail of the Frame Layout panel.
class LayoutThumb : public QWidget {
    Q_OBJECT
public:
    LayoutThumb(int kind, QWidget* parent);
    int Kind() const { return kind_; }
signals:
    void clicked(int kind);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override { emit clicked(kind_); }

private:
    int kind_;
};

class VelkControl : public QWidget, private VelkHost {
    Q_OBJECT
public:
    explicit VelkControl(QWidget* parent = nullptr);
    ~VelkControl() override;
    // At the program's start, before the application object and while the program has one thread:
    // the software renderers of ports drawn side by side, each with its share of the cores.
    static void PrepareRenderers(int argc, char** argv);

    VelkControlLogic& Logic() { return *logic_; }
    MemoryEngine& Engine() { return engine_; }
    VelkPort* Picture(int port) const { return pictures_.at(port - 1); }
    bool Painting() const { return painting_; }
    // The meshes held on the GPU, over all the ports.
    size_t GpuMeshCount() const;
    // The control as it shows: its panels over the ports' pictures.
    QImage Snapshot();
    // The message that the control cannot draw here and why, when no shown port can get an
    // OpenGL context; empty when it can draw.
    std::string CannotDraw();

    // The panels (Frame1 Options, Frame2 Frame Layout, Frame4 Background Colors, Frame5 Colors).
    QFrame* Frame1 = nullptr;
    QFrame* Frame2 = nullptr;
    QFrame* Frame4 = nullptr;
    QFrame* Frame5 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    std::array<QRadioButton*, 2> Option1{};
    std::array<LayoutThumb*, 4> Frame3{};
    std::array<QLabel*, 4> mPt{};
    std::array<QLineEdit*, 3> Text1{};

    // The panels' handlers.
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Option1_Click(int index);
    void Frame3_Click(int index);
    void mPt_Click(int index);
    void Text1_Change(int index);

    void LayOut() override;

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    friend class VelkPort;
    EngineWindow PortWindow(int port) override { return port; }
    EngineWindow SetupWindow() override { return 0; }
    void DoEvents() override;
    float ScreenWidth() override;
    float ScreenHeight() override;
    void colourSwatch(int index, int r, int g, int b);
    void applyColours();
    float box(int i) const;

    MemoryEngine engine_;
    std::unique_ptr<VelkControlLogic> logic_;
    std::array<VelkPort*, 4> pictures_{};
    QWidget* SetVideo = nullptr;
    std::array<PortRect, 4> rects_{};
    bool painting_ = false;
    bool event(QEvent* e) override;
    // Draws the ports asked for, side by side.
    void renderPending();
    bool renderPosted_ = false;
    int shown_ = 0;  // the ports shown, as their renderers were chosen for
};

// A window as it shows, with the pictures of the drawing controls in it (a widget's own grab
// leaves out their ports' native windows).
QPixmap GrabWithPorts(QWidget* window);

// The triangles of a text's glyph outlines, extruded by its thickness.
std::vector<MeshVertex> TextMesh(const std::string& text, const std::string& font, float size, float thick,
                                 float italic, bool bold, bool underline);
