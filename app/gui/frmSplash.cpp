/*
 * Shows the start-up window and draws the logo on it. The constructor sets up the form and then
 * calls Form_Load, which fills in the logo, title and version; after that, calls to Status replace
 * the text of the status line.
 */
#include "app/gui/frmSplash.h"

#include <QPainter>
#include <QPixmap>
#include <cstdlib>

#include "util/UserPrompt.h"
#include "util/gui/QtUserPrompt.h"
#include "ui_frmSplash.h"

QPixmap KinevraLogo(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(30, 70, 140));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
    p.setBrush(QColor(235, 235, 235));
    p.drawEllipse(QRectF(size * 0.3, size * 0.3, size * 0.4, size * 0.4));
    p.setPen(QPen(QColor(235, 235, 235), size * 0.08));
    // The same vertical line is drawn five times with the painter turned about the centre by 0,
    // 72, 144, 216 and 288 degrees; save and restore keep the turns from adding up.
    for (int i = 0; i < 5; ++i) {
        p.save();
        p.translate(size / 2.0, size / 2.0);
        p.rotate(72.0 * i);
        p.drawLine(QPointF(0, size * 0.2), QPointF(0, size * 0.42));
        p.restore();
    }
    return pm;
}

frmSplash::frmSplash(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::frmSplash>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFixedSize(502, 311);
    move(183, 150);
    connect(ui_->Command1, &QPushButton::clicked, this, &frmSplash::Command1_Click);
    Form_Load();
}

frmSplash::~frmSplash() = default;

void frmSplash::Form_Load() {
    ui_->imgLogo->setPixmap(KinevraLogo(64));
    ui_->lblProductName->setText(kAppTitle);
    ui_->lblVersion->setText(QString("Version %1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision));
}

void frmSplash::Status(const std::string& strValue) {
    ui_->lblStatus->setText(ToQt(strValue));
    // repaint draws immediately, while update would wait for an event loop that may not be running
    // yet during start-up.
    repaint();
}

// Ends the program at once: no windows closed, nothing asked or saved.
void frmSplash::Command1_Click() { std::_Exit(0); }
