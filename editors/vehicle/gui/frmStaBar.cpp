/*
 * Shows the stabilizer bar's two points, length, material, diameters and bodies, and builds,
 * changes or removes the bar through StabilizerBar. Form_Load fills the window from the model and
 * decides whether the next Apply makes a new bar or changes the present one. WindowEntries gathers
 * the texts, CheckEntries marks the refused fields red, and only entries that pass reach
 * StabilizerBar::Apply. The check box enables or disables the entry fields and is itself passed on
 * as the Connect entry.
 */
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
#include "ui_frmStaBar.h"
#include "util/gui/QtListTarget.h"
#include "util/gui/QtUserPrompt.h"

namespace {
FormFactory::AutoRegister reg("frmStaBar", FormFactory::Kind::MdiChild, [] { return new frmStaBar(); });

// P1 at the suspension, P2 on the bar, the Length fore-aft to the bend and the bushing.
QPixmap BasicDrawing() {
    // All coordinates are pixels of this 300 by 180 picture. The Length arrow runs from x = 90 to
    // x = 230, the positions of the bend and P2, so moving either point means moving the arrow and
    // its label as well.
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
    // Drawn after the lines so that the points lie on top of them.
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
    // The ring is a grey disc of radius 36 with a white one of radius 24 painted over it, so the
    // order matters. The diameter lines match the radii: 45 - 36 = 9 to 81 for the outer, 45 - 24
    // = 21 to 69 for the inner, the latter set 10 pixels lower to keep the two apart.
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

frmStaBar::frmStaBar(QWidget* parent) : VehicleWindow(parent), ui_(std::make_unique<Ui::frmStaBar>()) {
    ui_->setupUi(this);
    tabStaBar = ui_->tabStaBar;
    tabStaBar->setTabEnabled(1, false);  // the Basic layout is the only one
    chkStabar = ui_->chkStabar;
    cmdRemoveStabilizerBar = ui_->cmdRemoveStabilizerBar;
    cmdRemoveStabilizerBar->setStyleSheet("text-align: center;");
    cmdOK = ui_->cmdOK;
    cmdApply = ui_->cmdApply;
    cmdCancel = ui_->cmdCancel;
    optBasicAdv = ui_->optBasicAdv0;
    lblX = ui_->lblX;
    lblY = ui_->lblY;
    lblZ = ui_->lblZ;
    lblP3 = ui_->lblP3;
    lblModulusUnits = ui_->lblModulusUnits;
    lblOutDiaUnits = ui_->lblOutDiaUnits;
    lblInDiaUnits = ui_->lblInDiaUnits;
    txtP1 = {ui_->txtP1X, ui_->txtP1Y, ui_->txtP1Z};
    txtP2 = {ui_->txtP2X, ui_->txtP2Y, ui_->txtP2Z};
    txtP3Y = ui_->txtP3Y;
    txtModulus = ui_->txtModulus;
    txtPoissonRatio = ui_->txtPoissonRatio;
    txtEffectiveness = ui_->txtEffectiveness;
    txtOutDiameter = ui_->txtOutDiameter;
    txtInDiameter = ui_->txtInDiameter;
    cboBodies = ui_->cboBodies;
    cboBushingBody = ui_->cboBushingBody;
    ui_->fraBasicStabar->setPixmap(BasicDrawing());
    ui_->imgTubeSection->setPixmap(TubeSection());
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdRemoveStabilizerBar, &QPushButton::clicked, this, [this] { cmdRemoveStabilizerBar_Click(); });
    connect(chkStabar, &QCheckBox::toggled, this, [this] { chkStabar_Click(); });

    // Collects what the check box switches on and off. Push buttons are left out so that they stay
    // usable without a bar, except optBasicAdv, which belongs to the entries. The list must be
    // complete before Form_Load, which calls EnableControls.
    for (QWidget* w : ui_->tabBasic->findChildren<QWidget*>())
        if (!qobject_cast<QPushButton*>(w) || w == optBasicAdv) entryControls_.push_back(w);
    for (QLineEdit* box : ui_->tabBasic->findChildren<QLineEdit*>()) box->installEventFilter(this);
    Form_Load();
    TrackEdits();
}

frmStaBar::~frmStaBar() = default;

void frmStaBar::Form_Load() {
    chkStabar->setChecked(modMCS::HasStabarCenter());
    // setChecked sends no toggled signal when the state stays the same, so the fields are set
    // explicitly as well.
    EnableControls(chkStabar->isChecked());
    ComboListTarget arm(cboBodies), bushing(cboBushingBody);
    modMCS::FillBodyCombo(arm);
    modMCS::FillBodyCombo(bushing);
    const QString unit = " (" + ToQt(ModelUnits.DistanceLabel) + ")";
    // The axis labels are read from index 1 to 3, not from 0.
    lblX->setText(ToQt(AxisLabels[1]) + unit);
    lblY->setText(ToQt(AxisLabels[2]) + unit);
    lblZ->setText(ToQt(AxisLabels[3]) + unit);
    lblInDiaUnits->setText(ToQt(ModelUnits.DistanceLabel));
    lblOutDiaUnits->setText(ToQt(ModelUnits.DistanceLabel));
    // Built from the model's labels: with N and mm the text is N/mm^2.
    lblModulusUnits->setText(ToQt(ModelUnits.ForceLabel + "/" + ModelUnits.DistanceLabel + "^2"));
    // Filling a combo may leave its first body selected; -1 makes a missing choice visible instead
    // of passing off that body as chosen.
    cboBodies->setCurrentIndex(-1);
    cboBushingBody->setCurrentIndex(-1);
    if (!StabilizerBar::HasBar()) {
        // Without a bar the window is prepared for a new one: the box is ticked, which enables the
        // fields through chkStabar_Click, and nothing is loaded.
        newBar_ = true;
        chkStabar->setChecked(true);
        return;
    }
    const StabilizerBar::Entries e = StabilizerBar::LoadEntries();
    modMCS::SelectListItemByData(arm, e.ArmBody);
    // A bar without a bushing body leaves the combo at no selection.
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

// Texts are passed on as typed, without conversion or checking. A combo with no selection leaves
// its body entry at the default that Entries gives it.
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

// Checks the entries as they stand now and shows the result in the fields. Returns false after a
// message when something is refused.
bool frmStaBar::CheckEntries() {
    const StabilizerBar::Check c = StabilizerBar::CheckEntries(WindowEntries());
    // The names are the keys IsRed is asked for, so each must match the name
    // StabilizerBar::CheckEntries uses; an entry added there needs a line here to be marked.
    const std::pair<QWidget*, const char*> fields[] = {
        {txtP1[0], "P1X"}, {txtP1[1], "P1Y"}, {txtP1[2], "P1Z"}, {txtP2[0], "P2X"}, {txtP2[1], "P2Y"},
        {txtP2[2], "P2Z"}, {txtP3Y, "Length"}, {txtModulus, "Modulus"}, {txtPoissonRatio, "Poisson"},
        {txtEffectiveness, "Effectiveness"}, {txtOutDiameter, "OuterDiameter"}, {txtInDiameter, "InnerDiameter"},
        {cboBodies, "ArmBody"}, {cboBushingBody, "BushingBody"}};
    for (const auto& [w, name] : fields) {
        QPalette pal = w->palette();
        // Every field is repainted at each check, so one that has been corrected turns white
        // again.
        pal.setColor(QPalette::Base, c.IsRed(name) ? QColor(255, 0, 0) : QColor(Qt::white));
        w->setPalette(pal);
        w->setAutoFillBackground(true);
    }
    // A disabled field cannot take the focus, which is the case while the check box is off.
    if (c.DiameterError && txtInDiameter->isEnabled()) txtInDiameter->setFocus();
    if (!c.Ok) MsgBox(c.Message, MsgButtons::OK, MsgIcon::Exclamation, "Error");
    return c.Ok;
}

bool frmStaBar::cmdApply_Click() {
    if (!CheckEntries()) return false;
    // newBar_ tells the builder whether to make a bar or change the existing one. A false result
    // leaves the edits marked as unapplied.
    if (!StabilizerBar::Apply(WindowEntries(), newBar_)) return false;
    EditsApplied();
    return true;
}

void frmStaBar::cmdOK_Click() {
    // A refused entry or a bar that could not be built keeps the window open.
    if (cmdApply_Click()) close();
}

void frmStaBar::cmdRemoveStabilizerBar_Click() {
    StabilizerBar::Remove();
    ModelChanged = true;
    // The texts stay in the window, so a later Apply must build the bar afresh from them.
    newBar_ = true;
    cmdRemoveStabilizerBar->setEnabled(false);
}

bool frmStaBar::eventFilter(QObject* watched, QEvent* event) {
    // Selects the whole text when a box gets the focus, so typing replaces it. The call is queued
    // because the mouse press that gave the focus is handled afterwards and would clear a
    // selection made at once. The event itself is passed on.
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched)) QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}


