#include "view3d/control/gui/VelkControl.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QPlatformSurfaceEvent>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLVersionFunctionsFactory>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#ifdef __linux__
#include <pthread.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "util/BoxEntry.h"
#include "util/NumberFormat.h"
#include "util/UserPrompt.h"
#include "util/gui/QtUserPrompt.h"
#include "view3d/control/gui/PortGlx.h"

namespace {

// The Colors panel's boxes, by their labels.
constexpr const char* kColourBoxes[3] = {"Red", "Green", "Blue"};

// Why the Colors panel's boxes cannot be applied: the first that holds no number by the shared
// entry reading, named; empty when all three can.
std::string ColourRefusal(const std::array<QLineEdit*, 3>& boxes) {
    for (int k = 0; k < 3; ++k) {
        const BoxNumber r = ReadBoxNumber(FromQt(boxes[static_cast<size_t>(k)]->text()), kColourBoxes[k],
                                          BoxField::Single, EmptyBox::Required);
        if (!r.ok) return r.message;
    }
    return "";
}

const QEvent::Type kRenderPorts = QEvent::Type(QEvent::registerEventType());

void TextColour(QWidget* w, QColor c) {
    w->setStyleSheet(QStringLiteral("color: %1;").arg(c.name()));
}

QFrame* Panel(QWidget* parent, const char* name, const QString& caption, QColor back, QColor text, double points) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::WindowText, text);
    f->setPalette(p);
    f->setFrameShape(QFrame::Box);
    auto* lay = new QVBoxLayout(f);
    lay->setContentsMargins(6, 4, 6, 6);
    auto* cap = new QLabel(caption, f);
    QFont font = cap->font();
    font.setBold(true);
    if (points > 0) font.setPointSizeF(points);
    cap->setFont(font);
    cap->setAlignment(Qt::AlignHCenter);
    // A style sheet over the control (the viewer has one) would override a palette's text colour.
    TextColour(cap, text);
    lay->addWidget(cap);
    f->hide();
    return f;
}

QString Number(float v) { return QString::number(double(v), 'g', 7); }

}  // namespace

// ---- port windows ----

// The native window a port draws into; what it is told goes to its port.
class PortSurface : public QWindow {
public:
    explicit PortSurface(VelkPort& port) : port_(port) {
        setSurfaceType(QSurface::OpenGLSurface);
        QSurfaceFormat f;
        f.setDepthBufferSize(24);
        f.setStencilBufferSize(8);
        setFormat(f);
    }

protected:
    void exposeEvent(QExposeEvent*) override {
        if (isExposed()) port_.Render();
    }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::PlatformSurface &&
            static_cast<QPlatformSurfaceEvent*>(e)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
            port_.surfaceGoing();
        return QWindow::event(e);
    }
    void mousePressEvent(QMouseEvent* e) override { port_.mousePressEvent(e); }
    void mouseMoveEvent(QMouseEvent* e) override { port_.mouseMoveEvent(e); }
    void keyPressEvent(QKeyEvent* e) override { port_.keyPressEvent(e); }

private:
    VelkPort& port_;
};

// A port's context, its GPU copies and the thread that draws with them: its jobs run one after
// another there, or at once on the caller's thread where contexts cannot move between threads.
// On X a threaded port draws with a context on a connection of its own (PortGlx), elsewhere with
// Qt's; either context is made on the thread that uses it.
class PortWorker {
public:
    PortWorker(bool threaded, std::unique_ptr<PortGlx> own) {
        if (threaded) glx_ = std::move(own);
        if (threaded) thread_ = std::thread([this] { loop(); });
    }
    ~PortWorker() {
        if (!thread_.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void Run(std::function<void()> job) {
        if (!thread_.joinable()) {
            job();
            return;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        job_ = std::move(job);
        busy_ = true;
        wake_.notify_all();
    }
    void Wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return !busy_; });
    }
    // Runs job after the one running and waits for it.
    void RunNow(std::function<void()> job) {
        Wait();
        Run(std::move(job));
        Wait();
    }
    // Within a job: draws the port into its window (surface, native id window) and shows it.
    void DrawWindow(QWindow* surface, unsigned long window, const MemoryEngine& e, int port, int w, int h) {
        if (ownCurrent(window)) {
            GlSceneRenderer::Draw(glx_->Gl(), store, e, port, w, h);
            glx_->Swap();
        } else if (!glx_) {
            if (auto* gl = MakeCurrent(surface)) {
                GlSceneRenderer::Draw(*gl, store, e, port, w, h);
                context_->swapBuffers(surface);
                // A port's own thread keeps its context current on its window: binding it again
                // costs the window system a round trip every frame.
                if (!Threaded()) context_->doneCurrent();
            }
        }
    }
    // Within a job: why no context can be made current on the port's window (empty: one can).
    std::string Problem(QWindow* surface, unsigned long window) {
        if (ownCurrent(window)) return {};
        if (glx_) return glx_->Problem();  // the connection made a context before: this window refused it
        if (MakeCurrent(surface)) {
            if (!Threaded()) context_->doneCurrent();
            return {};
        }
        return ownProblem_.empty() ? qtProblem_ : ownProblem_ + ", nor " + qtProblem_;
    }
    // Within a job: the port drawn into an opaque image of size (offscreen: a surface for Qt's
    // context to draw on).
    QImage DrawImage(QSurface* offscreen, unsigned long window, const MemoryEngine& e, int port, QSize size) {
        QImage img;
        if (ownCurrent(window)) {
            DirectGl& gl = glx_->Gl();
            GLuint fb = 0, rb[2] = {0, 0};
            gl.glGenFramebuffers(1, &fb);
            gl.glBindFramebuffer(GL_FRAMEBUFFER, fb);
            gl.glGenRenderbuffers(2, rb);
            const GLenum formats[2] = {GL_RGB8, GL_DEPTH24_STENCIL8};
            const GLenum points[2] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_STENCIL_ATTACHMENT};
            for (int i = 0; i < 2; ++i) {
                gl.glBindRenderbuffer(GL_RENDERBUFFER, rb[i]);
                gl.glRenderbufferStorage(GL_RENDERBUFFER, formats[i], size.width(), size.height());
                gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, points[i], GL_RENDERBUFFER, rb[i]);
            }
            if (gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
                GlSceneRenderer::Draw(gl, store, e, port, size.width(), size.height());
                QImage rgba(size, QImage::Format_RGBA8888);
                gl.glPixelStorei(GL_PACK_ALIGNMENT, 4);
                gl.glReadPixels(0, 0, size.width(), size.height(), GL_RGBA, GL_UNSIGNED_BYTE, rgba.bits());
                img = rgba.mirrored().convertToFormat(QImage::Format_RGB32);
            }
            gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
            gl.glBindRenderbuffer(GL_RENDERBUFFER, 0);
            gl.glDeleteRenderbuffers(2, rb);
            gl.glDeleteFramebuffers(1, &fb);
            return img;
        }
        if (glx_) return img;
        auto* gl = MakeCurrent(offscreen);
        if (!gl) return img;
        QOpenGLFramebufferObjectFormat f;
        f.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        f.setInternalTextureFormat(GL_RGB8);  // opaque, as the window on screen is
        QOpenGLFramebufferObject fbo(size, f);
        if (fbo.bind()) {
            GlSceneRenderer::Draw(*gl, store, e, port, size.width(), size.height());
            gl->glFlush();
            img = fbo.toImage();
            fbo.release();
        }
        context_->doneCurrent();
        return img;
    }
    // Within a job: frees the GPU copies and the context (offscreen: a surface to free Qt's on).
    void Release(QSurface* offscreen) {
        if (glx_) {
            glx_.reset();
            store.Forget();
        }
        if (!context_) return;
        if (auto* gl = MakeCurrent(offscreen)) store.Release(*gl);
        context_->doneCurrent();
        context_.reset();
    }
    // Within a job: lets go of the window the context is current on.
    void Unbind() {
        if (glx_) glx_->Unbind();
        if (context_) context_->doneCurrent();
    }
    bool Threaded() const { return thread_.joinable(); }
    bool Own() const { return glx_ && !glx_->Failed(); }
    GlMeshStore store;

private:
    // The own connection's context current on window. Where none could be made there at all, the
    // port goes on with Qt's context (its GPU copies are still empty then).
    bool ownCurrent(unsigned long window) {
        if (!glx_) return false;
        if (glx_->MakeCurrent(window)) return true;
        if (glx_->Failed()) {
            ownProblem_ = glx_->Problem();
            glx_.reset();
        }
        return false;
    }
    // Qt's context current on surface, made on first use.
    QOpenGLFunctions_2_1* MakeCurrent(QSurface* surface) {
        if (failed_ || !surface) return nullptr;
        auto platform = [] { return " (platform \"" + QGuiApplication::platformName().toStdString() + "\")"; };
        if (!context_) {
            context_ = std::make_unique<QOpenGLContext>();
            context_->setFormat(surface->format());
            if (!context_->create()) {
                failed_ = true;
                context_.reset();
                qtProblem_ = "Qt's OpenGL context could not be made" + platform();
                return nullptr;
            }
        }
        if (!context_->makeCurrent(surface)) {
            qtProblem_ = "Qt's OpenGL context could not be made current on the port's window" + platform();
            return nullptr;
        }
        return QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_2_1>(context_.get());
    }
    void loop() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return quit_ || job_; });
                if (!job_) return;
                job = std::move(job_);
                job_ = nullptr;
            }
            try {
                job();
            } catch (...) {
            }
            nameOnce();
            {
                std::lock_guard<std::mutex> lock(mutex_);
                busy_ = false;
            }
            done_.notify_all();
        }
    }
    // Named once its renderer is there, so that a look at the process tells the ports' threads
    // from the renderer's (the threads the renderer started from this one kept the program's name).
    void nameOnce() {
#ifdef __linux__
        if (named_ || !(Own() || context_)) return;
        pthread_setname_np(pthread_self(), "kinevra-port");
        named_ = true;
#endif
    }
    bool named_ = false;
    std::unique_ptr<PortGlx> glx_;
    std::unique_ptr<QOpenGLContext> context_;
    bool failed_ = false;
    std::string ownProblem_, qtProblem_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::function<void()> job_;
    bool busy_ = false, quit_ = false;
};

namespace {

// Whether an OpenGL context can be had for a port's window at all (own: the display the port draws
// on with connections of its own, or empty); why not in problem.
bool OpenGlAvailable(const QByteArray& own, std::string* problem = nullptr) {
    static std::string why;
    static const bool available = [&] {
        // Their windows are shown nowhere: a context drew into a stand-in, and no picture came back.
        const QString platform = QGuiApplication::platformName();
        if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
            why = "no OpenGL context can be made for a port's window on Qt's \"" + platform.toStdString() +
                  "\" platform";
            return false;
        }
        // Ports on connections with GLX need no context of Qt's (whose renderer would start its
        // threads only to wait); one is made where theirs cannot be.
        if (!own.isEmpty() && PortGlx::HasGlx(own)) return true;
        QOpenGLContext probe;
        if (probe.create()) return true;
        why = "Qt's OpenGL context could not be made (platform \"" + platform.toStdString() + "\"";
        // The settings that usually are why.
        for (const char* v : {"QT_XCB_GL_INTEGRATION", "LIBGL_ALWAYS_INDIRECT"})
            if (qEnvironmentVariableIsSet(v)) why += std::string(" with ") + v + "=" + qgetenv(v).toStdString();
        why += ")";
        return false;
    }();
    if (problem) *problem = why;
    return available;
}

}  // namespace

VelkPort::VelkPort(VelkControl& owner, int port) : QWidget(&owner), owner_(owner), port_(port) {
    setObjectName(QStringLiteral("Picture%1").arg(port));
    setFocusPolicy(Qt::ClickFocus);
    own_ = OwnDisplay();
    if (!OpenGlAvailable(own_)) return;
    surface_ = new PortSurface(*this);
    QWidget* box = QWidget::createWindowContainer(surface_, this);
    box->setObjectName(QStringLiteral("PictureWindow%1").arg(port));
    // A native box holds the picture's window inside the control's window, where the panels can
    // lie over it (on the top window it would lie over everything).
    box->setAttribute(Qt::WA_NativeWindow);
    box_ = box;
    box->setFocusPolicy(Qt::ClickFocus);
    box->setFocusProxy(this);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(box);
}

VelkPort::~VelkPort() { releaseWorker(); }

void VelkPort::releaseWorker() {
    if (!worker_) return;
    QOffscreenSurface offscreen;
    offscreen.setFormat(surface_->format());
    offscreen.create();
    worker_->RunNow([this, &offscreen] { worker_->Release(&offscreen); });
    worker_.reset();
}

void VelkPort::drawWith(PortRenderer* renderer) {
    if (renderer == renderer_) return;
    releaseWorker();
    renderer_ = renderer;
}

// No context may stay current on a window the window system takes away.
void VelkPort::surfaceGoing() {
    if (worker_) worker_->RunNow([this] { worker_->Unbind(); });
}

namespace {
bool ownConnections = true;
}

void VelkPort::UseOwnConnections(bool on) { ownConnections = on; }

QByteArray VelkPort::OwnDisplay() { return ownConnections ? PortGlx::DisplayName() : QByteArray(); }

PortWorker& VelkPort::worker() {
    if (worker_) return *worker_;
    std::unique_ptr<PortGlx> own;
    if (!own_.isEmpty()) {
        // A port beyond the layout draws as in a layout that shows it.
        if (!renderer_) renderer_ = PortGlx::For(own_, std::max(owner_.shown_, port_), port_);
        own = std::make_unique<PortGlx>(*renderer_);
    }
    // A context on a connection of its own draws on the port's thread whatever Qt's contexts can
    // (to tell, Qt makes a context, whose renderer's threads would only wait).
    const bool threaded = (own && !own->Failed()) || QOpenGLContext::supportsThreadedOpenGL();
    worker_ = std::make_unique<PortWorker>(threaded, std::move(own));
    return *worker_;
}

std::string VelkPort::CannotDraw() {
    std::string why;
    if (!surface_) {
        OpenGlAvailable(own_, &why);
        return why;
    }
    const unsigned long window = surface_->winId();  // makes the window if it is not there yet
    PortWorker& pw = worker();
    pw.RunNow([&] { why = pw.Problem(surface_, window); });
    return why;
}

QWindow* VelkPort::Surface() const { return surface_; }

const GlMeshStore* VelkPort::Store() const { return worker_ ? &worker_->store : nullptr; }

bool VelkPort::OnOwnConnection() const { return worker_ && worker_->Own(); }

void VelkPort::frame() {
    if (!owner_.logic_->EngineReady() || owner_.painting_) return;
    owner_.painting_ = true;  // the port's own drawing renders it once, without asking again
    try {
        owner_.logic_->RenderPort(port_);
    } catch (...) {
    }
    owner_.painting_ = false;
}

bool VelkPort::place() {
    pending_ = false;
    if (!surface_ || !surface_->isExposed()) return false;
    frame();
    return true;
}

void VelkPort::start() {
    const qreal dpr = surface_->devicePixelRatio();
    const int w = int(surface_->width() * dpr), h = int(surface_->height() * dpr);
    const unsigned long window = surface_->winId();
    PortWorker& pw = worker();
    pw.Run([this, &pw, window, w, h] { pw.DrawWindow(surface_, window, owner_.engine_, port_, w, h); });
}

void VelkPort::finish() {
    if (worker_) worker_->Wait();
}

void VelkPort::Render() {
    if (!place()) return;
    start();
    finish();
}

void VelkPort::RequestRender() {
    if (pending_) return;
    pending_ = true;
    if (owner_.renderPosted_) return;
    owner_.renderPosted_ = true;
    QCoreApplication::postEvent(&owner_, new QEvent(kRenderPorts));
}

QImage VelkPort::grabFramebuffer() {
    if (!surface_) return {};
    frame();
    const qreal dpr = devicePixelRatioF();
    const QSize size(std::max(1, int(width() * dpr)), std::max(1, int(height() * dpr)));
    QOffscreenSurface offscreen;
    offscreen.setFormat(surface_->format());
    offscreen.create();
    // A port without a window yet draws none (on its own connection it has nothing to draw on).
    const unsigned long window = surface_->handle() ? surface_->winId() : 0;
    QImage img;
    PortWorker& pw = worker();
    pw.RunNow([&] { img = pw.DrawImage(&offscreen, window, owner_.engine_, port_, size); });
    img.setDevicePixelRatio(dpr);
    return img;
}

void VelkPort::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A port first shown after its window was (a layout of more ports) gets its box's window only
    // now, after the box placed the picture in the top window's coordinates; shown once more, the
    // box places it in its own.
    if (surface_ && surface_->position() != QPoint(0, 0)) {
        box_->hide();
        box_->show();
        QCoreApplication::postEvent(box_, new QEvent(QEvent::PolishRequest));
    }
}

void VelkPort::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    owner_.logic_->PortResized(port_);
}

void VelkPort::paintEvent(QPaintEvent*) {
    if (surface_) return;
    // No OpenGL: the port's background colour.
    const EngineColor bg = GlSceneRenderer::Background(owner_.engine_, port_);
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgbF(bg.r, bg.g, bg.b));
}

void VelkPort::mousePressEvent(QMouseEvent* e) {
    setFocus();
    owner_.logic_->PortMouseDown(port_, float(e->position().x()), float(e->position().y()));
}

void VelkPort::mouseMoveEvent(QMouseEvent* e) {
    int b = 0;
    if (e->buttons() & Qt::LeftButton) b |= 1;
    if (e->buttons() & Qt::RightButton) b |= 2;
    if (e->buttons() & Qt::MiddleButton) b |= 4;
    owner_.logic_->PortMouseMove(port_, b, float(e->position().x()), float(e->position().y()), float(width()),
                                 float(height()));
}

void VelkPort::keyPressEvent(QKeyEvent* e) {
    int code = 0;
    switch (e->key()) {
        case Qt::Key_Left: code = 37; break;
        case Qt::Key_Up: code = 38; break;
        case Qt::Key_Right: code = 39; break;
        case Qt::Key_Down: code = 40; break;
        default: QWidget::keyPressEvent(e); return;
    }
    owner_.logic_->PortKeyDown(port_, code);
}

// ---- thumbnails ----

LayoutThumb::LayoutThumb(int kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    setObjectName(QStringLiteral("Frame3_%1").arg(kind));
    setFixedSize(48, 36);
    setCursor(Qt::PointingHandCursor);
}

void LayoutThumb::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, Qt::black);
    p.setPen(QColor(128, 0, 0));
    p.drawRect(r);
    p.setPen(Qt::white);
    int cx = r.center().x(), cy = r.center().y();
    if (kind_ == 1) p.drawLine(cx, 1, cx, r.bottom() - 1);
    if (kind_ == 2) {
        p.drawLine(1, cy, r.right() - 1, cy);
        p.drawLine(cx, cy, cx, r.bottom() - 1);
    }
    if (kind_ == 3) {
        p.drawLine(1, cy, r.right() - 1, cy);
        p.drawLine(cx, 1, cx, r.bottom() - 1);
    }
}

// ---- the control ----

VelkControl::VelkControl(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("QEL"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(pal);
    engine_.textMesher = TextMesh;
    engine_.onPresent = [this](EngineWindow w) {
        if (painting_ || w < 1 || w > 4) return;
        pictures_[w - 1]->RequestRender();
    };
    logic_ = std::make_unique<VelkControlLogic>(engine_, static_cast<VelkHost&>(*this));

    SetVideo = new QWidget(this);
    SetVideo->setObjectName(QStringLiteral("SetVideo"));
    SetVideo->setGeometry(0, 0, 8, 8);
    SetVideo->hide();
    for (int i = 1; i <= 4; ++i) {
        pictures_[i - 1] = new VelkPort(*this, i);
        pictures_[i - 1]->hide();
    }

    Command1 = new QPushButton(QStringLiteral("Options (V7.8)"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    Frame1 = Panel(this, "Frame1", QStringLiteral("Options"), QColor(0, 64, 0), QColor(0, 255, 0), 13.5);
    Command2 = new QPushButton(QStringLiteral("Viewports"), Frame1);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3 = new QPushButton(QStringLiteral("Backgrounds"), Frame1);
    Command3->setObjectName(QStringLiteral("Command3"));
    Frame1->layout()->addWidget(Command2);
    Frame1->layout()->addWidget(Command3);
    const char* options[2] = {"Perspective", "Isometric"};
    for (int k = 0; k < 2; ++k) {
        auto* o = new QRadioButton(QString::fromLatin1(options[k]), Frame1);
        o->setObjectName(QStringLiteral("Option1_%1").arg(k));
        o->setAutoFillBackground(true);
        QPalette op = o->palette();
        op.setColor(QPalette::Window, QColor(128, 255, 128));
        op.setColor(QPalette::WindowText, Qt::black);
        o->setPalette(op);
        Frame1->layout()->addWidget(o);
        Option1[k] = o;
        connect(o, &QRadioButton::clicked, this, [this, k] { Option1_Click(k); });
    }
    Option1[1]->setChecked(true);
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });

    Frame2 = Panel(this, "Frame2", QStringLiteral("Frame Layout"), QColor(128, 0, 0), QColor(255, 128, 128), 9.75);
    auto* thumbs = new QHBoxLayout();
    for (int k = 0; k < 4; ++k) {
        Frame3[k] = new LayoutThumb(k, Frame2);
        thumbs->addWidget(Frame3[k]);
        connect(Frame3[k], &LayoutThumb::clicked, this, [this](int kind) { Frame3_Click(kind); });
    }
    static_cast<QVBoxLayout*>(Frame2->layout())->addLayout(thumbs);

    Frame4 = Panel(this, "Frame4", QStringLiteral("Background Colors"), QColor(0, 0, 128), QColor(128, 128, 255),
                   9.75);
    auto* grid = new QGridLayout();
    for (int k = 0; k < 4; ++k) {
        auto* s = new QLabel(Frame4);
        s->setObjectName(QStringLiteral("mPt_%1").arg(k));
        s->setFixedSize(40, 28);
        s->setAutoFillBackground(true);
        s->setFrameShape(QFrame::Box);
        s->installEventFilter(this);
        grid->addWidget(s, k / 2, k % 2);
        mPt[k] = s;
    }
    static_cast<QVBoxLayout*>(Frame4->layout())->addLayout(grid);
    Command4 = new QPushButton(QStringLiteral("Done"), Frame4);
    Command4->setObjectName(QStringLiteral("Command4"));
    Frame4->layout()->addWidget(Command4);
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });

    Frame5 = Panel(this, "Frame5", QStringLiteral("Colors"), QColor(255, 255, 128), Qt::black, 0);
    const char* const* labels = kColourBoxes;
    const QColor textColours[3] = {QColor(128, 0, 0), QColor(0, 128, 0), QColor(0, 0, 128)};
    auto* boxes = new QGridLayout();
    for (int k = 0; k < 3; ++k) {
        auto* l = new QLabel(QString::fromLatin1(labels[k]), Frame5);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        TextColour(l, textColours[k]);
        auto* t = new QLineEdit(QStringLiteral("0"), Frame5);
        t->setObjectName(QStringLiteral("Text1_%1").arg(k));
        t->setAlignment(Qt::AlignHCenter);
        t->setFixedWidth(70);
        QPalette tp = t->palette();
        tp.setColor(QPalette::Base, QColor(224, 224, 224));
        t->setPalette(tp);
        boxes->addWidget(l, k, 0);
        boxes->addWidget(t, k, 1);
        Text1[k] = t;
        connect(t, &QLineEdit::textChanged, this, [this, k] { Text1_Change(k); });
    }
    static_cast<QVBoxLayout*>(Frame5->layout())->addLayout(boxes);
    Command5 = new QPushButton(QStringLiteral("Done"), Frame5);
    Command5->setObjectName(QStringLiteral("Command5"));
    Frame5->layout()->addWidget(Command5);
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });

    for (QFrame* f : {Frame1, Frame2, Frame4, Frame5}) f->adjustSize();
    // Over the ports' native windows only native windows show: the button and the panels get
    // windows of their own beside the ports'.
    if (pictures_[0]->Surface())
        for (QWidget* w : std::initializer_list<QWidget*>{Command1, Frame1, Frame2, Frame4, Frame5})
            w->setAttribute(Qt::WA_NativeWindow);
    resize(640, 480);
    LayOut();
}

void VelkControl::PrepareRenderers(int argc, char** argv) { PortGlx::PrepareRenderers(argc, argv); }

VelkControl::~VelkControl() {
    // The logic lets go of the engine objects before the ports and the engine go.
    logic_.reset();
    for (VelkPort*& p : pictures_) {
        delete p;
        p = nullptr;
    }
#ifdef __GLIBC__
    // The ports' contexts were made and freed in their threads' memory arenas, where the C library
    // keeps the freed memory: with the renderers living on, that rose by some 30 MB over the first
    // viewers opened and closed. It goes back to the system.
    malloc_trim(0);
#endif
}

QPixmap GrabWithPorts(QWidget* window) {
    QPixmap pic = window->grab();
    QPainter p(&pic);
    for (VelkControl* c : window->findChildren<VelkControl*>())
        if (c->isVisible()) p.drawImage(c->mapTo(window, QPoint(0, 0)), c->Snapshot());
    return pic;
}

size_t VelkControl::GpuMeshCount() const {
    size_t n = 0;
    for (const VelkPort* p : pictures_)
        if (const GlMeshStore* s = p->Store()) n += s->MeshCount();
    return n;
}

bool VelkControl::event(QEvent* e) {
    if (e->type() == kRenderPorts) {
        renderPending();
        return true;
    }
    return QWidget::event(e);
}

void VelkControl::renderPending() {
    renderPosted_ = false;
    // Every port is placed first (that changes the scene), then all of them draw at once.
    std::array<bool, 4> placed{};
    for (int i = 0; i < 4; ++i)
        if (pictures_[i]->pending_) placed[i] = pictures_[i]->place();
    for (int i = 0; i < 4; ++i)
        if (placed[i]) pictures_[i]->start();
    for (int i = 0; i < 4; ++i)
        if (placed[i]) pictures_[i]->finish();
}

QImage VelkControl::Snapshot() {
    QImage img = grab().toImage();
    QPainter p(&img);
    for (VelkPort* port : pictures_)
        if (port->isVisible()) {
            QImage picture = port->grabFramebuffer();
            if (!picture.isNull()) p.drawImage(port->geometry().topLeft(), picture);
        }
    // The button and the panels lie over the pictures.
    for (QWidget* w : std::initializer_list<QWidget*>{Command1, Frame1, Frame2, Frame4, Frame5})
        if (w->isVisible()) w->render(&p, w->pos());
    return img;
}

std::string VelkControl::CannotDraw() {
    std::string first;
    for (VelkPort* p : pictures_)
        if (p->isVisible()) {
            const std::string why = p->CannotDraw();
            if (why.empty()) return {};
            if (first.empty()) first = why;
        }
    return first.empty() ? first : "The 3-D view cannot draw on this display: " + first + ".";
}

void VelkControl::DoEvents() { QCoreApplication::processEvents(); }

float VelkControl::ScreenWidth() {
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? float(s->geometry().width()) : 0;
}
float VelkControl::ScreenHeight() {
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? float(s->geometry().height()) : 0;
}

void VelkControl::LayOut() {
    int W = width(), H = height();
    VelkControlLogic::LayoutPorts(logic_->PortLayout(), W, H, rects_);
    // The shown ports share the cores: a port alone draws with all of them.
    const int shown = int(std::count_if(rects_.begin(), rects_.end(), [](const PortRect& r) { return r.shown; }));
    if (shown != shown_) {
        shown_ = shown;
        for (int i = 0; i < 4; ++i)
            if (rects_[i].shown && !pictures_[i]->own_.isEmpty())
                pictures_[i]->drawWith(PortGlx::For(pictures_[i]->own_, shown, i + 1));
    }
    for (int i = 0; i < 4; ++i) {
        const PortRect& r = rects_[i];
        if (r.shown) {
            pictures_[i]->setGeometry(r.left, r.top, r.width, r.height);
            pictures_[i]->show();
        } else {
            pictures_[i]->hide();
        }
    }
    auto centre = [&](QWidget* w, int top) { w->move(W / 2 - w->width() / 2, top); };
    Command1->adjustSize();
    centre(Command1, 0);
    centre(Frame1, 0);
    centre(Frame2, 0);
    int h = H / 2;
    int top4 = h - Frame4->height() * 3 / 4;
    centre(Frame4, top4);
    Frame5->move(W / 2 - Frame4->width() / 2, Command4->y());
    Command1->raise();
    for (QFrame* f : {Frame1, Frame2, Frame4, Frame5}) f->raise();
}

void VelkControl::resizeEvent(QResizeEvent*) { LayOut(); }

void VelkControl::paintEvent(QPaintEvent* e) {
    QWidget::paintEvent(e);
    if (logic_->EngineReady() && !painting_) logic_->Renderman();
}

bool VelkControl::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress)
        for (int k = 0; k < 4; ++k)
            if (o == mPt[k]) {
                mPt_Click(k);
                return true;
            }
    return QWidget::eventFilter(o, e);
}

void VelkControl::Command1_Click() { Frame1->show(); }

void VelkControl::Command2_Click() {
    Frame2->show();
    Frame1->hide();
}

void VelkControl::Frame3_Click(int index) {
    logic_->SetPortLayout(index + 1);
    Frame2->hide();
    LayOut();
}

void VelkControl::Option1_Click(int index) {
    Option1[index]->setChecked(true);
    logic_->SetPerspective(index == 0);
    Frame1->hide();
    if (logic_->EngineReady()) logic_->Renderman();
}

void VelkControl::colourSwatch(int index, int r, int g, int b) {
    QPalette p = mPt[index]->palette();
    p.setColor(QPalette::Window, QColor(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255)));
    mPt[index]->setPalette(p);
}

void VelkControl::Command3_Click() {
    Frame1->hide();
    for (int k = 0; k < 4; ++k) {
        const auto& c = logic_->PortBackground(k + 1);
        colourSwatch(k, c[0], c[1], c[2]);
    }
    Frame4->show();
}

void VelkControl::Command4_Click() { Frame4->hide(); }

// A box that holds no number counts as 0 (the panel refuses it before it applies it).
float VelkControl::box(int i) const {
    double v = 0;
    return ReadEntryNumber(FromQt(Text1[i]->text()), Grouping::None, v) && FitsSingle(v) ? static_cast<float>(v)
                                                                                               : 0.0f;
}

void VelkControl::applyColours() {
    if (logic_->EngineReady()) logic_->QEL_port_PortColor(logic_->ColorPanelPort, box(0), box(1), box(2), 1.0f);
}

void VelkControl::mPt_Click(int index) {
    if (Frame5->isVisible()) {
        if (const std::string why = ColourRefusal(Text1); !why.empty()) {
            MsgBox(why, MsgButtons::OK, MsgIcon::Exclamation);
            return;
        }
        applyColours();
    }
    logic_->ColorPanelPort = index + 1;
    const auto& c = logic_->PortBackground(index + 1);
    for (int k = 0; k < 3; ++k) {
        QSignalBlocker block(Text1[k]);
        Text1[k]->setText(Number(float(c[k]) / 256.0f));
    }
    Frame5->show();
    Frame5->raise();
}

void VelkControl::Text1_Change(int index) {
    double v = 0;
    if (!ReadEntryNumber(FromQt(Text1[index]->text()), Grouping::None, v)) return;
    if (v >= 0 && v <= 1) {
        int k = logic_->ColorPanelPort - 1;
        colourSwatch(k, std::min(255, int(std::lround(box(0) * 256))), std::min(255, int(std::lround(box(1) * 256))),
                     std::min(255, int(std::lround(box(2) * 256))));
    } else {
        MsgBox("Value must be between 0 and 1");
    }
}

void VelkControl::Command5_Click() {
    if (const std::string why = ColourRefusal(Text1); !why.empty()) {
        MsgBox(why, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    applyColours();
    Frame5->hide();
    update();
    if (logic_->EngineReady()) logic_->Renderman();
}
