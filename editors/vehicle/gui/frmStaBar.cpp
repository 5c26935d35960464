#include "editors/vehicle/gui/frmStaBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>

#include "app/ModelTables.h"
#include "app/gui/FormFactory.h"
#include "app/modMCSLists.h"
#include "app/modMCSStabar.h"
#include "util/gui/QtListTarget.h"
#include "util/gui/QtUserPrompt.h"

namespace {
FormFactory::AutoRegister reg("frmStaBar", FormFactory::Kind::MdiChild, [] { return new frmStaBar(); });

// P1 at the suspension, P2 on the bar, the Length fore-aft to the bend and the bushing.
QPixmap BasicDrawing() {
    QPixmap pm(300, 180);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 6, Qt::SolidLine, Qt::RoundCap));
    const QPointF p1(230, 140), p2(230, 60), bend(90, 60), bushing(90, 110);
    p.drawLine(p2, bend);
    p.drawLine(bend, QPointF(40, 120));
    p.setPen(QPen(QColor(120, 120, 120), 3));
    p.drawLine(p1, p2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 30));
    p.drawRoundedRect(QRectF(bushing.x() - 10, bushing.y() - 12, 20, 24), 4, 4);
    p.setBrush(Qt::red);
    p.drawEllipse(p1, 4, 4);
    p.drawEllipse(p2, 4, 4);
    p.setPen(Qt::black);
    p.drawText(p1 + QPointF(8, 4), "P1");
    p.drawText(p2 + QPointF(8, -4), "P2");
    p.setPen(QPen(Qt::blue, 1));
    p.drawLine(QPointF(90, 30), QPointF(230, 30));
    p.drawText(QRectF(90, 12, 140, 16), Qt::AlignCenter, "Length");
    p.setPen(Qt::black);
    p.drawText(QRectF(4, 146, 292, 32), Qt::AlignCenter | Qt::TextWordWrap,
               "Positive length Stabar behind P2 Negative length Stabar in front of P2");
    return pm;
}

// The tube's section with its two diameters.
QPixmap TubeSection() {
    QPixmap pm(90, 90);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(150, 150, 150));
    p.setPen(Qt::black);
    p.drawEllipse(QPointF(45, 45), 36, 36);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(45, 45), 24, 24);
    p.setPen(QPen(Qt::blue, 1));
    p.drawLine(QPointF(9, 45), QPointF(81, 45));
    p.drawLine(QPointF(21, 55), QPointF(69, 55));
    p.drawText(QPointF(30, 40), "O.D.");
    p.drawText(QPointF(33, 70), "I.D.");
    return pm;
}
}  // namespace

frmStaBar::frmStaBar(QWidget* parent) : VehicleWindow(parent) {
    setWindowTitle("Stabilizer Bar");
    resize(780, 520);
    tabStaBar = new QTabWidget(this);
    tabStaBar->setGeometry(8, 8, 600, 460);
    auto* basic = new QWidget;
    tabStaBar->addTab(basic, "Basic Stabilizer");
    tabStaBar->addTab(new QWidget, "Advance Stabilizer");
    tabStaBar->setTabEnabled(1, false);  // the Basic layout is the only one

    auto* points = new QGroupBox("Stabilizer Bar Points", basic);
    points->setGeometry(8, 8, 300, 170);
    auto* pg = new QGridLayout(points);
    lblX = new QLabel;
    lblY = new QLabel;
    lblZ = new QLabel;
    pg->addWidget(lblX, 0, 1);
    pg->addWidget(lblY, 0, 2);
    pg->addWidget(lblZ, 0, 3);
    auto* p1 = new QLabel("P1");
    p1->setToolTip("Stabilizer Link Attachment Point to Vehicle");
    auto* p2 = new QLabel("P2");
    p2->setToolTip("Stabilizer Link Attachment Point to Stabilizer Bar");
    lblP3 = new QLabel("Length");
    lblP3->setToolTip("Bushing Attachment Point");
    pg->addWidget(p1, 1, 0);
    pg->addWidget(p2, 2, 0);
    pg->addWidget(lblP3, 3, 0);
    for (int k = 0; k < 3; ++k) {
        txtP1[static_cast<size_t>(k)] = new QLineEdit;
        txtP2[static_cast<size_t>(k)] = new QLineEdit;
        pg->addWidget(txtP1[static_cast<size_t>(k)], 1, k + 1);
        pg->addWidget(txtP2[static_cast<size_t>(k)], 2, k + 1);
    }
    txtP3Y = new QLineEdit;
    pg->addWidget(txtP3Y, 3, 2);
    auto* bodies = new QGroupBox("", basic);
    bodies->setGeometry(8, 184, 300, 100);
    auto* bg = new QGridLayout(bodies);
    bg->addWidget(new QLabel("Body to Attach Link"), 0, 0);
    bg->addWidget(new QLabel("Body to Attach Bushings"), 1, 0);
    cboBodies = new QComboBox;
    cboBushingBody = new QComboBox;
    bg->addWidget(cboBodies, 0, 1);
    bg->addWidget(cboBushingBody, 1, 1);

    auto* props = new QGroupBox("Stabilizer Bar Properties", basic);
    props->setGeometry(8, 290, 300, 130);
    auto* rg = new QGridLayout(props);
    txtModulus = new QLineEdit;
    txtPoissonRatio = new QLineEdit;
    txtEffectiveness = new QLineEdit;
    lblModulusUnits = new QLabel;
    rg->addWidget(new QLabel("Modulus of Elasticity:"), 0, 0);
    rg->addWidget(txtModulus, 0, 1);
    rg->addWidget(lblModulusUnits, 0, 2);
    rg->addWidget(new QLabel("Poisson's Ratio:"), 1, 0);
    rg->addWidget(txtPoissonRatio, 1, 1);
    rg->addWidget(new QLabel("Units"), 1, 2);
    rg->addWidget(new QLabel("Effectiveness:"), 2, 0);
    rg->addWidget(txtEffectiveness, 2, 1);
    rg->addWidget(new QLabel("%"), 2, 2);

    auto* drawing = new QLabel(basic);
    drawing->setPixmap(BasicDrawing());
    drawing->setGeometry(316, 8, 300, 180);
    auto* diameters = new QGroupBox("Inner and Outer Bar Diameter", basic);
    diameters->setGeometry(316, 200, 270, 130);
    auto* dg = new QGridLayout(diameters);
    auto* section = new QLabel;
    section->setPixmap(TubeSection());
    dg->addWidget(section, 0, 0, 2, 1);
    txtOutDiameter = new QLineEdit;
    txtInDiameter = new QLineEdit;
    lblOutDiaUnits = new QLabel("mm");
    lblInDiaUnits = new QLabel("mm");
    dg->addWidget(new QLabel("O.D."), 0, 1);
    dg->addWidget(txtOutDiameter, 0, 2);
    dg->addWidget(lblOutDiaUnits, 0, 3);
    dg->addWidget(new QLabel("I.D."), 1, 1);
    dg->addWidget(txtInDiameter, 1, 2);
    dg->addWidget(lblInDiaUnits, 1, 3);

    optBasicAdv = new QPushButton("Basic", basic);
    optBasicAdv->setCheckable(true);
    optBasicAdv->setChecked(true);
    optBasicAdv->setGeometry(316, 340, 80, 28);
    chkStabar = new QCheckBox("Connect Stabar", this);
    chkStabar->setGeometry(616, 40, 150, 24);
    cmdRemoveStabilizerBar = new QPushButton("Remove Stabilizer Bar", this);
    cmdRemoveStabilizerBar->setGeometry(616, 70, 156, 34);
    cmdRemoveStabilizerBar->setStyleSheet("text-align: center;");
    cmdOK = new QPushButton("&OK", this);
    cmdApply = new QPushButton("&Apply", this);
    cmdCancel = new QPushButton("&Cancel", this);
    cmdOK->setDefault(true);
    cmdOK->setGeometry(616, 360, 80, 30);
    cmdApply->setGeometry(616, 396, 80, 30);
    cmdCancel->setGeometry(616, 432, 80, 30);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdRemoveStabilizerBar, &QPushButton::clicked, this, [this] { cmdRemoveStabilizerBar_Click(); });
    connect(chkStabar, &QCheckBox::toggled, this, [this] { chkStabar_Click(); });

    for (QWidget* w : basic->findChildren<QWidget*>())
        if (!qobject_cast<QPushButton*>(w) || w == optBasicAdv) entryControls_.push_back(w);
    for (QLineEdit* box : basic->findChildren<QLineEdit*>()) box->installEventFilter(this);
    Form_Load();
}

void frmStaBar::Form_Load() {
    chkStabar->setChecked(modMCS::HasStabarCenter());
    EnableControls(chkStabar->isChecked());
    ComboListTarget arm(cboBodies), bushing(cboBushingBody);
    modMCS::FillBodyCombo(arm);
    modMCS::FillBodyCombo(bushing);
    const QString unit = " (" + ToQt(ModelUnits.DistanceLabel) + ")";
    lblX->setText(ToQt(AxisLabels[1]) + unit);
    lblY->setText(ToQt(AxisLabels[2]) + unit);
    lblZ->setText(ToQt(AxisLabels[3]) + unit);
    lblInDiaUnits->setText(ToQt(ModelUnits.DistanceLabel));
    lblOutDiaUnits->setText(ToQt(ModelUnits.DistanceLabel));
    lblModulusUnits->setText(ToQt(ModelUnits.ForceLabel + "/" + ModelUnits.DistanceLabel + "^2"));
    cboBodies->setCurrentIndex(-1);
    cboBushingBody->setCurrentIndex(-1);
    if (!StabilizerBar::HasBar()) {
        newBar_ = true;
        chkStabar->setChecked(true);
        return;
    }
    const StabilizerBar::Entries e = StabilizerBar::LoadEntries();
    modMCS::SelectListItemByData(arm, e.ArmBody);
    if (e.BushingBody != modMCS::kNoBody) modMCS::SelectListItemByData(bushing, e.BushingBody);
    for (int k = 0; k < 3; ++k) {
        txtP1[static_cast<size_t>(k)]->setText(ToQt(e.P1[static_cast<size_t>(k)]));
        txtP2[static_cast<size_t>(k)]->setText(ToQt(e.P2[static_cast<size_t>(k)]));
    }
    txtP3Y->setText(ToQt(e.Length));
    txtModulus->setText(ToQt(e.Modulus));
    txtPoissonRatio->setText(ToQt(e.Poisson));
    txtEffectiveness->setText(ToQt(e.Effectiveness));
    txtOutDiameter->setText(ToQt(e.OuterDiameter));
    txtInDiameter->setText(ToQt(e.InnerDiameter));
    newBar_ = false;
}

void frmStaBar::EnableControls(bool enabled) {
    for (QWidget* w : entryControls_) w->setEnabled(enabled);
}

void frmStaBar::chkStabar_Click() { EnableControls(chkStabar->isChecked()); }

StabilizerBar::Entries frmStaBar::WindowEntries() const {
    StabilizerBar::Entries e;
    for (int k = 0; k < 3; ++k) {
        e.P1[static_cast<size_t>(k)] = FromQt(txtP1[static_cast<size_t>(k)]->text());
        e.P2[static_cast<size_t>(k)] = FromQt(txtP2[static_cast<size_t>(k)]->text());
    }
    e.Length = FromQt(txtP3Y->text());
    e.Modulus = FromQt(txtModulus->text());
    e.Poisson = FromQt(txtPoissonRatio->text());
    e.Effectiveness = FromQt(txtEffectiveness->text());
    e.OuterDiameter = FromQt(txtOutDiameter->text());
    e.InnerDiameter = FromQt(txtInDiameter->text());
    if (cboBodies->currentIndex() >= 0) e.ArmBody = cboBodies->currentData().toInt();
    if (cboBushingBody->currentIndex() >= 0) {
        e.BushingBody = cboBushingBody->currentData().toInt();
        e.BushingBodyName = FromQt(cboBushingBody->currentText());
    }
    e.Connect = chkStabar->isChecked();
    return e;
}

bool frmStaBar::CheckEntries() {
    const StabilizerBar::Check c = StabilizerBar::CheckEntries(WindowEntries());
    const std::pair<QWidget*, const char*> fields[] = {
        {txtP1[0], "P1X"}, {txtP1[1], "P1Y"}, {txtP1[2], "P1Z"}, {txtP2[0], "P2X"}, {txtP2[1], "P2Y"},
        {txtP2[2], "P2Z"}, {txtP3Y, "Length"}, {txtModulus, "Modulus"}, {txtPoissonRatio, "Poisson"},
        {txtEffectiveness, "Effectiveness"}, {txtOutDiameter, "OuterDiameter"}, {txtInDiameter, "InnerDiameter"},
        {cboBodies, "ArmBody"}, {cboBushingBody, "BushingBody"}};
    for (const auto& [w, name] : fields) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Base, c.IsRed(name) ? QColor(255, 0, 0) : QColor(Qt::white));
        w->setPalette(pal);
        w->setAutoFillBackground(true);
    }
    if (c.DiameterError && txtInDiameter->isEnabled()) txtInDiameter->setFocus();
    if (!c.Ok) MsgBox(c.Message, MsgButtons::OK, MsgIcon::Exclamation, "Error");
    return c.Ok;
}

void frmStaBar::cmdApply_Click() {
    if (!CheckEntries()) return;
    StabilizerBar::Apply(WindowEntries(), newBar_);
}

void frmStaBar::cmdOK_Click() {
    if (!CheckEntries()) return;
    StabilizerBar::Apply(WindowEntries(), newBar_);
    close();
}

void frmStaBar::cmdRemoveStabilizerBar_Click() {
    StabilizerBar::Remove();
    ModelChanged = true;
    newBar_ = true;
    cmdRemoveStabilizerBar->setEnabled(false);
}

bool frmStaBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched)) QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}


