#include "editors/vehicle/gui/frmVehicle.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include "app/ModelTables.h"
#include "app/gui/FormFactory.h"
#include "app/modMCS.h"
#include "util/gui/QtUserPrompt.h"

using namespace VehicleParameters;

namespace {
FormFactory::AutoRegister reg("frmVehicle", FormFactory::Kind::MdiChild, [] { return new frmVehicle(); });

struct Row {
    VehicleParameters::Field field;
    const char* caption;
};
constexpr Row kVehicleRows[] = {
    {kCGHeight, "Vehicle C.G. Height:"},
    {kWheelbase, "Vehicle Wheelbase:"},
    {kTireSLR, "Tire SLR:"},
    {kTireRate, "Tire Radial Spring Rate:"},
    {kFrontBraking, "% Front Braking:"},
    {kFrontDrivingTorque, "% Front Driving Torque:"},
    {kFrontAxleMass, "Front Axle Weight:"},
    {kRearAxleMass, "Rear Axle Weight:"},
    {kCFactor, "CFactor:"},
    {kAxleRatio, "Axle Ratio:"},
    {kGearRatio, "Gear Reduction At Hub: ( -  = Opposite Rotation of Drive shaft)                 "},
};
}  // namespace

frmVehicle::frmVehicle(QWidget* parent) : VehicleWindow(parent) {
    setWindowTitle("Vehicle Parameters");
    resize(680, 520);
    auto* vehicle = new QGroupBox("Vehicle Information", this);
    auto* suspension = new QGroupBox("Suspension Information", this);
    vehicle->setGeometry(8, 8, 400, 430);
    suspension->setGeometry(416, 8, 256, 430);
    auto* grid = new QGridLayout(vehicle);
    int r = 0;
    auto addRow = [&](QGridLayout* g, VehicleParameters::Field f, const char* caption, int row) {
        captions_[static_cast<size_t>(f)] = new QLabel(caption);
        captions_[static_cast<size_t>(f)]->setWordWrap(true);
        fields_[static_cast<size_t>(f)] = new QLineEdit;
        units_[static_cast<size_t>(f)] = new QLabel("Units");
        g->addWidget(captions_[static_cast<size_t>(f)], row, 0);
        g->addWidget(fields_[static_cast<size_t>(f)], row, 1);
        g->addWidget(units_[static_cast<size_t>(f)], row, 2);
    };
    for (const Row& row : kVehicleRows) addRow(grid, row.field, row.caption, r++);
    grid->setColumnStretch(0, 3);

    auto* sgrid = new QGridLayout(suspension);
    chkVirtualKingpin = new QCheckBox("Vitual Kingpin Axis");
    chkAxle = new QCheckBox("Solid Front Axle");
    chkBrakes = new QCheckBox("Inboard Brakes w/Geared Hubs");
    chkLiveAxle = new QCheckBox("Live Axle");
    chkTireRateInModel = new QCheckBox("Tire Rate in the Model");
    chkTireRateInModel->setChecked(true);
    chkTireRateInModel->hide();
    chkSubFrame = new QCheckBox("Sub-Frame");
    chkSubFrame->hide();
    int s = 0;
    for (QCheckBox* b : {chkVirtualKingpin, chkAxle, chkBrakes, chkLiveAxle}) sgrid->addWidget(b, s++, 0, 1, 3);
    addRow(sgrid, kInitialCamber, "Camber Adjustment:", s++);
    addRow(sgrid, kInitialToe, "Tie Rod Adjustment:", s++);
    units_[kInitialCamber]->setText("Deg");
    sgrid->setRowStretch(s, 1);
    for (int i = 0; i < 9; ++i) {
        txtSindex[static_cast<size_t>(i)] = new QLineEdit(this);
        txtSindex[static_cast<size_t>(i)]->hide();
    }

    cmdOK = new QPushButton("&OK", this);
    cmdApply = new QPushButton("&Apply", this);
    cmdCancel = new QPushButton("&Cancel", this);
    cmdOK->setDefault(true);
    for (QPushButton* b : {cmdOK, cmdApply, cmdCancel}) b->resize(1080 / 15, 33);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    for (int f = 0; f < kFieldCount; ++f) {
        QLineEdit* box = fields_[static_cast<size_t>(f)];
        connect(box, &QLineEdit::textChanged, this, [this] { cmdApply->setEnabled(true); });
        connect(box, &QLineEdit::textEdited, this, [this, f] { edited_[static_cast<size_t>(f)] = true; });
    }
    connect(chkVirtualKingpin, &QCheckBox::clicked, this, [this] { chkVirtualKingpin_Click(); });
    connect(chkBrakes, &QCheckBox::clicked, this, [this] { chkBrakes_Click(); });
    connect(chkLiveAxle, &QCheckBox::clicked, this, [this] { chkLiveAxle_Click(); });
    for (QCheckBox* b : {chkAxle, chkSubFrame}) connect(b, &QCheckBox::clicked, this, [this] { cmdApply->setEnabled(true); });
    Form_Load();
}

void frmVehicle::setFieldText(VehicleParameters::Field f, const std::string& text) {
    FieldBox(f)->setText(ToQt(text));
    edited_[static_cast<size_t>(f)] = false;
}

void frmVehicle::Form_Load() {
    const Entries e = Load();
    const Captions c = CaptionsFor(SuspensionPosition);
    setWindowTitle(ToQt(c.Window));
    chkAxle->setText(ToQt(c.AxleBox));
    chkVirtualKingpin->setEnabled(!c.Rear);
    for (QWidget* w : std::initializer_list<QWidget*>{Caption(kCFactor), UnitLabel(kCFactor), FieldBox(kCFactor)})
        w->setEnabled(!c.Rear);
    for (int i = 0; i < 9; ++i) storedKeyPoints_[static_cast<size_t>(i)] = e.KeyPoints[static_cast<size_t>(i)];
    {
        const QSignalBlocker block(chkVirtualKingpin);
        chkVirtualKingpin->setChecked(c.Front && VirtualKingpin);
    }
    if (c.Front && VirtualKingpin) chkVirtualKingpin_Click();
    chkAxle->setChecked(e.Axle);
    chkBrakes->setChecked(e.Brakes);
    chkBrakes_Click();
    chkLiveAxle->setChecked(e.LiveAxle);
    chkLiveAxle_Click();
    for (int f = 0; f < kFieldCount; ++f)
        if (f != kGearRatio && f != kAxleRatio) setFieldText(static_cast<VehicleParameters::Field>(f), e.Text[static_cast<size_t>(f)]);
    const std::pair<VehicleParameters::Field, const char*> unitTemplates[] = {
        {kCGHeight, "$"},      {kWheelbase, "$"},       {kTireSLR, "$"},        {kTireRate, "#/$"},
        {kFrontBraking, "%"},  {kAxleRatio, ""},        {kFrontAxleMass, "#"},  {kRearAxleMass, "#"},
        {kCFactor, "$/Rev"},   {kFrontDrivingTorque, "%"}, {kGearRatio, ""}};
    for (const auto& [f, t] : unitTemplates) UnitLabel(f)->setText(ToQt(modMCS::UnitText(t)));
    for (int i = 0; i < 9; ++i) txtSindex[static_cast<size_t>(i)]->setText(ToQt(e.KeyPoints[static_cast<size_t>(i)]));
    Caption(kInitialToe)->setText(ToQt(c.ToeCaption));
    UnitLabel(kInitialToe)->setText(ToQt(c.ToeUnits));
    cmdApply->setEnabled(false);
}

void frmVehicle::chkVirtualKingpin_Click() {
    const bool on = chkVirtualKingpin->isChecked();
    for (int i = 4; i <= 7; ++i) {
        txtSindex[static_cast<size_t>(i)]->setEnabled(!on);
        txtSindex[static_cast<size_t>(i)]->setText(on ? "0" : ToQt(std::to_string(VehicleKeyPoints[static_cast<size_t>(i)])));
    }
    VirtualKingpin = on;  // written at once, not by Apply
    cmdApply->setEnabled(true);
}

void frmVehicle::chkBrakes_Click() {
    const bool on = chkBrakes->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Caption(kGearRatio), FieldBox(kGearRatio), UnitLabel(kGearRatio)})
        w->setEnabled(on);
    setFieldText(kGearRatio, on ? ShownText(kGearRatio) : "0");
    cmdApply->setEnabled(true);
}

void frmVehicle::chkLiveAxle_Click() {
    const bool on = chkLiveAxle->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Caption(kAxleRatio), FieldBox(kAxleRatio), UnitLabel(kAxleRatio)})
        w->setEnabled(on);
    setFieldText(kAxleRatio, on ? ShownText(kAxleRatio) : "0");
    cmdApply->setEnabled(true);
}

bool frmVehicle::cmdApply_Click() {
    Entries e;
    for (int f = 0; f < kFieldCount; ++f) {
        e.Text[static_cast<size_t>(f)] = FromQt(fields_[static_cast<size_t>(f)]->text());
        e.Edited[static_cast<size_t>(f)] = edited_[static_cast<size_t>(f)];
    }
    e.Axle = chkAxle->isChecked();
    e.Brakes = chkBrakes->isChecked();
    e.LiveAxle = chkLiveAxle->isChecked();
    e.TireRateInModel = chkTireRateInModel->isChecked();
    for (int i = 0; i < 9; ++i) e.KeyPoints[static_cast<size_t>(i)] = FromQt(txtSindex[static_cast<size_t>(i)]->text());
    if (!Apply(e)) return false;
    cmdApply->setEnabled(false);
    return true;
}

void frmVehicle::cmdOK_Click() {
    // A refused entry keeps the window open on it.
    if (cmdApply_Click()) close();
}

void frmVehicle::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const int w = width(), h = height();
    cmdOK->move(w - 3700 / 15, h - 1020 / 15);
    cmdApply->move(w - 2500 / 15, h - 1020 / 15);
    cmdCancel->move(w - 1300 / 15, h - 1020 / 15);
}

void frmVehicle::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) cmdOK_Click();
    else VehicleWindow::keyPressEvent(e);
}

