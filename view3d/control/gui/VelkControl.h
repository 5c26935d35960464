#pragma once
// The 3-D drawing control as a widget: four OpenGL port windows, the hidden set-up window, the
// "Options (V7.8)" button and its four panels. It owns the engine and the control's logic and
// forwards paint, resize, mouse and key events to the logic; callers reach the operations
// through Logic().
#include <QFrame>
#include <QOpenGLWidget>
#include <QWidget>
#include <array>
#include <map>
#include <memory>

#include "view3d/control/MemoryEngine.h"
#include "view3d/control/VelkControlLogic.h"
#include "view3d/control/gui/GlSceneRenderer.h"

class QLabel;
class QOpenGLContext;
class QOpenGLContextGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;
class VelkControl;

// One view-port window.
class VelkPort : public QOpenGLWidget {
    Q_OBJECT
public:
    VelkPort(VelkControl& owner, int port);
    ~VelkPort() override;
    int Port() const { return port_; }

protected:
    void initializeGL() override;
    void paintGL() override;
    void resizeGL(int w, int h) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void releaseGl();
    VelkControl& owner_;
    int port_;
    QMetaObject::Connection contextGoing_;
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

    VelkControlLogic& Logic() { return *logic_; }
    MemoryEngine& Engine() { return engine_; }
    VelkPort* Picture(int port) const { return pictures_.at(port - 1); }
    bool Painting() const { return painting_; }
    // The meshes held on the GPU for the ports, over every group of sharing contexts.
    size_t GpuMeshCount() const;
    // The GPU copies shared by the contexts of that context's group.
    GlMeshStore& StoreOf(QOpenGLContext* context);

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
    std::map<QOpenGLContextGroup*, std::unique_ptr<GlMeshStore>> stores_;
};

// The triangles of a text's glyph outlines, extruded by its thickness.
std::vector<MeshVertex> TextMesh(const std::string& text, const std::string& font, float size, float thick,
                                 float italic, bool bold, bool underline);
