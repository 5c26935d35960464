/*
 * Lets the user pick two points and rewrites the answer label from both choices whenever either
 * changes. The label is the only store of the result: Copy and OK read its text back. OK passes
 * that text to another window's box only if SetUseControl and SetControlToChange were both called
 * before, and it closes the dialog in either case.
 */
#include "editors/geometry/gui/frmDistance.h"

#include <QClipboard>
#include <QGuiApplication>

#include "app/gui/FormFactory.h"
#include "util/gui/QtUserPrompt.h"
#include "app/gui/frmMain.h"
#include "app/modMCSLists.h"
#include "editors/geometry/DistanceCalculator.h"
#include "ui_frmDistance.h"
#include "util/gui/QtListTarget.h"

namespace {
FormFactory::AutoRegister reg("frmDistance", FormFactory::Kind::TopLevel, [] { return new frmDistance(MainWindow.data()); });

// The point an entry of a point list stands for; -1 for a body, the blank entry or none.
int ChosenPoint(const QComboBox* list) {
    const int i = list->currentIndex();
    // With nothing chosen the index is -1, and there is no entry to read a text or number from.
    if (i < 0) return -1;
    return DistanceCalculator::PointIndexOfEntry(FromQt(list->itemText(i)), list->itemData(i).toInt());
}
}  // namespace

frmDistance::frmDistance(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::frmDistance>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    layout()->setMenuBar(ui_->mnuBar);
    connect(ui_->cmbPoint1, &QComboBox::currentIndexChanged, this, [this] { cmbPoint1_Click(); });
    connect(ui_->cmbPoint2, &QComboBox::currentIndexChanged, this, [this] { cmbPoint2_Click(); });
    connect(ui_->mnuEditCopyAnswer, &QAction::triggered, this, [this] { mnuEditCopyAnswer_Click(); });
    connect(ui_->cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(ui_->cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    Form_Load();
}

frmDistance::~frmDistance() = default;

void frmDistance::Form_Load() {
    for (QComboBox* list : {ui_->cmbPoint1, ui_->cmbPoint2}) {
        // Filling a list can move its current index. Without the blocker that would compute an
        // answer while the second list is still unfilled.
        const QSignalBlocker block(list);
        ComboListTarget target(list);
        modPoints::FillPointCombo(target, true);
        // Both lists start with no choice, so ChosenPoint gives -1 for each until the user picks.
        list->setCurrentIndex(-1);
    }
    ui_->lblNumAnswer->setText("");
}

void frmDistance::cmbPoint1_Click() {
    ui_->lblNumAnswer->setText(ToQt(DistanceCalculator::Answer(ChosenPoint(ui_->cmbPoint1), ChosenPoint(ui_->cmbPoint2))));
}

void frmDistance::mnuEditCopyAnswer_Click() { QGuiApplication::clipboard()->setText(ui_->lblNumAnswer->text()); }

void frmDistance::cmdOK_Click() {
    // Only a distance goes into a parameter, and only while its box still exists.
    const QString answer = ui_->lblNumAnswer->text();
    // The QPointer turns null when the box is destroyed, which is what makes the second test valid
    // after the other window has closed.
    if (useControl_ && controlToChange_ && DistanceCalculator::IsNumber(FromQt(answer))) controlToChange_->setText(answer);
    close();
}

void frmDistance::cmdCancel_Click() { close(); }
