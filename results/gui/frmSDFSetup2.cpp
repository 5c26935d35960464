/*
 * Lets the user choose, for each run type group, which SDF rows are selected. The constructor
 * looks up the labels and check boxes by object name, and Form_Load fills them from the shared
 * SdfRunTypeFlags table. From then on the boxes hold a working copy: the restore commands
 * overwrite only the boxes, and ApplyCheckBoxes writes them back on OK or when defaults are
 * stored. The tables count groups and rows from 1, the controls count rows from 0.
 */
#include "results/gui/frmSDFSetup2.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QScreen>

#include "app/SdfTables.h"
#include "app/gui/FormFactory.h"
#include "util/gui/QtUserPrompt.h"
#include "results/SdfSelection.h"
#include "ui_frmSDFSetup2.h"

namespace {
FormFactory::AutoRegister reg("frmSDFSetup2", FormFactory::Kind::TopLevel, [] { return new frmSDFSetup2(); });

// Entry g - 1 belongs to group g, so the order must stay that of the flag table. Group 2 and row 5
// give the object name chkRoll_5, which the form must contain.
constexpr const char* kBoxNames[kSdfRunTypeGroups] = {"chkSDFBounce", "chkRoll",     "chkLateral", "chkLongitudinal",
                                                      "chkAlignTorque", "chkSteering", "chkCustom"};
}  // namespace

frmSDFSetup2::frmSDFSetup2(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::frmSDFSetup2>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    for (int i = 0; i < kRows; ++i) {
        // findChild gives null for a name the form lacks, and Form_Load uses the results
        // unchecked, so setupUi must run first and the form must hold all kRows rows.
        labels_[static_cast<size_t>(i)] = findChild<QLabel*>(QString("lblSDFName_%1").arg(i));
        for (int g = 1; g <= kSdfRunTypeGroups; ++g)
            boxes_[static_cast<size_t>(g - 1)][static_cast<size_t>(i)] =
                findChild<QCheckBox*>(QString("%1_%2").arg(kBoxNames[g - 1]).arg(i));
    }
    // The menu offers the three commands of the buttons; nothing shows it.
    mnuDefaults_ = new QMenu("Defaults", this);
    mnuDefaults_->setObjectName("mnuDefaults");
    mnuDefaults_->addAction("Restore User Defaults", this, [this] { mnuRestoreUserDefaults_Click(); })
        ->setObjectName("mnuRestoreUserDefaults");
    mnuDefaults_->addAction("Store User Defaults", this, [this] { mnuStoreUserDefaults_Click(); })
        ->setObjectName("mnuStoreUserDefaults");
    mnuDefaults_->addAction("Restore Program Defaults", this, [this] { mnuRestoreProgramDefaults_Click(); })
        ->setObjectName("mnuRestoreProgramDefaults");

    connect(ui_->cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(ui_->cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(ui_->cmdDefaults, &QPushButton::clicked, this, [this] { cmdDefaults_Click(); });
    connect(ui_->cmdProgramDefaults, &QPushButton::clicked, this, [this] { cmdProgramDefaults_Click(); });
    connect(ui_->cmdStoreDefaults, &QPushButton::clicked, this, [this] { cmdStoreDefaults_Click(); });
    Form_Load();
    setFixedSize(sizeHint().expandedTo(QSize(768, 591)));
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

frmSDFSetup2::~frmSDFSetup2() = default;

void frmSDFSetup2::Form_Load() {
    for (int i = 0; i < kRows; ++i) {
        const bool shown = i < kSdfDisplayRows;
        labels_[static_cast<size_t>(i)]->setText(shown ? ToQt(SdfNames[SdfDisplayOrder[i + 1]]) : QString());
        labels_[static_cast<size_t>(i)]->setVisible(shown);
        for (int g = 1; g <= kSdfRunTypeGroups; ++g) {
            Box(g, i)->setVisible(shown);
            // Only a flag of exactly 1 checks the box. Hidden rows are skipped, which keeps i + 1
            // within kSdfDisplayRows.
            if (shown) Box(g, i)->setChecked(SdfRunTypeFlags[g][i + 1] == 1);
        }
    }
    ui_->tabSDFSetup->setCurrentIndex(0);
}

void frmSDFSetup2::ApplyCheckBoxes() {
    for (int i = 0; i < kSdfDisplayRows; ++i)
        for (int g = 1; g <= kSdfRunTypeGroups; ++g) SdfRunTypeFlags[g][i + 1] = Box(g, i)->isChecked() ? 1 : 0;
}

void frmSDFSetup2::ShowSelection(const SdfSelectionTable& source) {
    for (int r = 1; r <= kSdfDisplayRows; ++r)
        for (int g = 1; g <= kSdfRunTypeGroups; ++g) Box(g, r - 1)->setChecked(source[g][r] == 1);
}

void frmSDFSetup2::cmdOK_Click() {
    ApplyCheckBoxes();
    close();
}

void frmSDFSetup2::cmdCancel_Click() { close(); }

void frmSDFSetup2::cmdDefaults_Click() { ShowSelection(UserSdfDefaults); }

void frmSDFSetup2::cmdProgramDefaults_Click() { ShowSelection(FactorySdfDefaults); }

// The boxes go into SdfRunTypeFlags first because the store call is passed no selection. The
// dialog stays open, and a later Cancel does not undo that write.
void frmSDFSetup2::cmdStoreDefaults_Click() {
    ApplyCheckBoxes();
    SdfSelection::StoreUserDefaults();
}
