/*
 * Lets the user pick one load case from a list and hands its number back through LoadCase.
 * Form_Load fills the list, cmdOK_Click stores the choice before closing, and a cancelled dialog
 * leaves the stored -1 alone.
 */
#include "results/gui/frmPickGraphicDeflection.h"

#include "util/KvError.h"
#include "app/ModelTables.h"
#include "util/UserPrompt.h"
#include "app/gui/FormFactory.h"
#include "util/gui/QtUserPrompt.h"
#include "app/gui/frmMain.h"
#include "ui_frmPickGraphicDeflection.h"

namespace {
FormFactory::AutoRegister reg("frmPickGraphicDeflection", FormFactory::Kind::Modal,
                              [] { return new frmPickGraphicDeflection(MainWindow.data()); });

constexpr const char* kObject = "frmPickGraphicDeflection";
}  // namespace

frmPickGraphicDeflection::frmPickGraphicDeflection(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::frmPickGraphicDeflection>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    connect(ui_->cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(ui_->cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    Form_Load();
}

frmPickGraphicDeflection::~frmPickGraphicDeflection() = default;

void frmPickGraphicDeflection::Form_Load() {
    // Tracks the step reached, so that ReportError can tell where the loading failed.
    int line = 100;
    try {
        for (int i = 1; i <= LoadCases.Count(); ++i) {
            line = 102;
            if (LoadCases[i] == " ") continue;
            line = 104;
            auto* item = new QListWidgetItem(ToQt(LoadCases[i]), ui_->lstLoadCases);
            // The case number travels with the entry because blank cases are skipped: if case 2 of
            // 4 is blank, rows 0, 1, 2 hold cases 1, 3, 4.
            item->setData(Qt::UserRole, i);
        }
        line = 106;
        loadCase_ = -1;
    } catch (const KvError& e) {
        ReportError(e.what(), kObject, "Form_Load", line);
    }
}

int16_t frmPickGraphicDeflection::LoadCase() const { return loadCase_; }

void frmPickGraphicDeflection::cmdOK_Click() {
    try {
        QListWidgetItem* item = ui_->lstLoadCases->currentItem();
        // Without a selection the dialog stays open.
        if (!item || !item->isSelected()) {
            MsgBox("No Solution has been selected.");
            return;
        }
        loadCase_ = static_cast<int16_t>(item->data(Qt::UserRole).toInt());
        done(QDialog::Accepted);
    } catch (const KvError& e) {
        ReportError(e.what(), kObject, "cmdOK_Click", 0);
    }
}

// Must call done and not reject, since reject is overridden to call this method and would recurse
// endlessly.
void frmPickGraphicDeflection::cmdCancel_Click() { done(QDialog::Rejected); }
