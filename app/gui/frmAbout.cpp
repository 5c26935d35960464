/*
 * Registers the about box with the form factory as a modal dialog and fills in its logo, title,
 * version and description on construction. The system-information button takes the first known
 * tool found on the search path and starts it through startDetached; with no tool, or a failed
 * start, a message appears instead.
 */
#include "app/gui/frmAbout.h"

#include <QProcess>
#include <QStandardPaths>

#include "util/UserPrompt.h"
#include "app/gui/FormFactory.h"
#include "util/gui/QtUserPrompt.h"
#include "app/gui/frmMain.h"
#include "app/gui/frmSplash.h"
#include "ui_frmAbout.h"

namespace {
// The function reads MainWindow when the dialog is created, not when it is registered, so it does
// not matter which of the two is initialised first.
FormFactory::AutoRegister reg("frmAbout", FormFactory::Kind::Modal,
                              [] { return new frmAbout(MainWindow.data()); });
}

frmAbout::frmAbout(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::frmAbout>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(391, 234);
    connect(ui_->cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(ui_->cmdSysInfo, &QPushButton::clicked, this, [this] { cmdSysInfo_Click(); });
    // The empty argument list makes the whole string the program name, so a path with spaces is
    // not split.
    startDetached = [](const std::string& program) { return QProcess::startDetached(ToQt(program), {}); };
    Form_Load();
}

frmAbout::~frmAbout() = default;

void frmAbout::Form_Load() {
    ui_->imgLogo->setPixmap(KinevraLogo(64));
    ui_->lblVersion->setText(QString("%1.%2.%3")
                                 .arg(frmSplash::kVersionMajor)
                                 .arg(frmSplash::kVersionMinor)
                                 .arg(frmSplash::kVersionRevision));
    ui_->lblTitle->setText(kAppTitle);
    ui_->lblDescription->setText(
        "Kinematic and compliance analysis of vehicle suspensions: equilibrium solutions for ride, roll, "
        "steering and force cases, and the suspension design factors of every case.");
}

void frmAbout::cmdOK_Click() { accept(); }

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

std::string frmAbout::FindSysInfoTool() {
    // The desktops' own system-information programs, in order of preference.
    static const char* tools[] = {"gnome-system-monitor", "kinfocenter", "hardinfo", "xfce4-taskmanager",
                                  "lxtask"};
    // The first hit wins: with both kinfocenter and lxtask installed, the path of kinfocenter is
    // returned.
    for (const char* t : tools) {
        QString path = QStandardPaths::findExecutable(t);
        if (!path.isEmpty()) return FromQt(path);
    }
    return {};
}

void frmAbout::StartSysInfo() {
    std::string tool = FindSysInfoTool();
    // An empty name ends the test early, so startDetached is not called with one.
    if (tool.empty() || !startDetached(tool))
        MsgBox("System Information Is Unavailable At This Time");
}
