#include "view3d/control/gui/VelkControl.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLVersionFunctionsFactory>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

#include "util/UserPrompt.h"

namespace {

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

VelkPort::VelkPort(VelkControl& owner, int port) : QOpenGLWidget(&owner), owner_(owner), port_(port) {
    setObjectName(QStringLiteral("Picture%1").arg(port));
    setFocusPolicy(Qt::ClickFocus);
}

VelkPort::~VelkPort() { releaseGl(); }

// The last context of a group takes the group's GPU copies with it.
void VelkPort::releaseGl() {
    QObject::disconnect(contextGoing_);
    QOpenGLContext* c = context();
    if (!c) return;
    QOpenGLContextGroup* group = c->shareGroup();
    if (group->shares().size() > 1) return;
    auto it = owner_.stores_.find(group);
    if (it == owner_.stores_.end()) return;
    makeCurrent();
    if (auto* gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_2_1>(c)) it->second->Release(*gl);
    doneCurrent();
    owner_.stores_.erase(it);
}

void VelkPort::initializeGL() {
    // A port moved to another window gets a new context; the old one goes first.
    QObject::disconnect(contextGoing_);
    contextGoing_ = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] { releaseGl(); });
}

void VelkPort::paintGL() {
    auto* gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_2_1>(context());
    if (!gl) return;
    if (owner_.logic_->EngineReady() && !owner_.painting_) {
        owner_.painting_ = true;  // the port's own paint renders it once, without asking again
        try {
            owner_.logic_->RenderPort(port_);
        } catch (...) {
        }
        owner_.painting_ = false;
    }
    qreal dpr = devicePixelRatioF();
    GlSceneRenderer::Draw(*gl, owner_.StoreOf(context()), owner_.engine_, port_, int(width() * dpr),
                          int(height() * dpr));
}

void VelkPort::resizeGL(int, int) {
    owner_.logic_->PortResized(port_);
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
        default: QOpenGLWidget::keyPressEvent(e); return;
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
        pictures_[w - 1]->update();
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
    const char* labels[3] = {"Red", "Green", "Blue"};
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
    resize(640, 480);
    LayOut();
}

VelkControl::~VelkControl() {
    // The logic lets go of the engine objects before the ports and the engine go; the ports free
    // their GPU copies while the stores are still here.
    logic_.reset();
    for (VelkPort*& p : pictures_) {
        delete p;
        p = nullptr;
    }
}

GlMeshStore& VelkControl::StoreOf(QOpenGLContext* context) {
    auto& s = stores_[context->shareGroup()];
    if (!s) s = std::make_unique<GlMeshStore>();
    return *s;
}

size_t VelkControl::GpuMeshCount() const {
    size_t n = 0;
    for (auto& [g, s] : stores_) n += s->MeshCount();
    return n;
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

// A box that holds no number counts as 0.
float VelkControl::box(int i) const {
    bool ok = false;
    float v = Text1[i]->text().trimmed().toFloat(&ok);
    return ok ? v : 0.0f;
}

void VelkControl::applyColours() {
    if (logic_->EngineReady()) logic_->QEL_port_PortColor(logic_->ColorPanelPort, box(0), box(1), box(2), 1.0f);
}

void VelkControl::mPt_Click(int index) {
    if (Frame5->isVisible()) applyColours();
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
    bool ok = false;
    float v = Text1[index]->text().trimmed().toFloat(&ok);
    if (!ok) return;
    if (v >= 0 && v <= 1) {
        int k = logic_->ColorPanelPort - 1;
        colourSwatch(k, std::min(255, int(std::lround(box(0) * 256))), std::min(255, int(std::lround(box(1) * 256))),
                     std::min(255, int(std::lround(box(2) * 256))));
    } else {
        MsgBox("Value must be between 0 and 1");
    }
}

void VelkControl::Command5_Click() {
    applyColours();
    Frame5->hide();
    update();
    if (logic_->EngineReady()) logic_->Renderman();
}
