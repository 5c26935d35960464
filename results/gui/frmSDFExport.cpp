/*
 * Turns the chosen option into a list of SDF numbers and hands it with the file path to
 * modFileIO::WriteSDFData. OK checks the path, then the selection, then whether the results are
 * current, and stops with a message at the first failure; only after that does the export kind
 * dialog run. The window closes when the write succeeds and stays open otherwise.
 * ProgramFolders::SDFExportDirectory supplies the starting folder and follows each file chosen in
 * the save dialog.
 */
#include "results/gui/frmSDFExport.h"

#include <QStyle>

#include "app/ModelTables.h"
#include "util/ProgramFolders.h"
#include "app/SdfTables.h"
#include "util/UserPrompt.h"
#include "app/gui/FormFactory.h"
#include "util/gui/QtUserPrompt.h"
#include "app/modVariables.h"
#include "results/ReportedCases.h"
#include "results/ResultExports.h"
#include "results/SdfSelection.h"
#include "translator/gui/frmVerify.h"
#include "ui_frmSDFExport.h"
#include "util/gui/clsFileOpenSaveDialog.h"
#include "util/modSafeFunctions.h"

namespace {
FormFactory::AutoRegister reg("frmSDFExport", FormFactory::Kind::TopLevel, [] { return new frmSDFExport(); });

// Labels and patterns alternate between the bars, one pair for each file type.
constexpr const char* kCsvFilter = "CSV Files (*.csv)|*.csv|All Files (*.*)|*.*";

}  // namespace

std::function<void(frmSDFExport&)> frmSDFExport::verify = [](frmSDFExport& window) {
    // The dialog gets the frame as well as the parent window, so that it can be placed by it. exec
    // blocks until it closes, and cmdOK_Click goes on to write only then.
    frmVerify dlg(window.ui()->fraSDFInformation, &window);
    dlg.exec();
};

frmSDFExport::frmSDFExport(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::frmSDFExport>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Window);
    ui_->cmdFilePath->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    for (int i = 0; i < 3; ++i)
        connect(optExport(i), &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) optExport_Click(i);
        });
    connect(ui_->cmdFilePath, &QToolButton::clicked, this, [this] { cmdFilePath_Click(); });
    connect(ui_->cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(ui_->cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    Form_Load();
}

frmSDFExport::~frmSDFExport() = default;

QRadioButton* frmSDFExport::optExport(int index) const {
    return index == 0 ? ui_->optExport_0 : index == 1 ? ui_->optExport_1 : ui_->optExport_2;
}

void frmSDFExport::Form_Load() {
    ui_->optExport_0->setChecked(true);
    // setChecked emits nothing if the button is already checked, so the direct call makes sure the
    // list starts disabled.
    optExport_Click(0);
    ui_->lstSDFs->clear();
    for (int i = 1; i <= kSdfDisplayRows; ++i) {
        // Unnamed SDFs get no item, so list position and SDF number drift apart: with number 2
        // unnamed, position 1 holds SDF 3. The number is therefore kept in the item's data.
        if (SdfNames[i].empty()) continue;
        auto* item = new QListWidgetItem(ToQt(SdfNames[i]), ui_->lstSDFs);
        item->setData(Qt::UserRole, i);
    }
    ui_->txtPathFileName->setText(PathToQt(ProgramFolders::SDFExportDirectory));
}

void frmSDFExport::optExport_Click(int index) {
    if (index < 0) return;
    ui_->lstSDFs->setEnabled(index == 2);
}

void frmSDFExport::cmdFilePath_Click() {
    clsFileOpenSaveDialog dlg;
    dlg.SetCenterDialog(true);
    dlg.SetDialogTitle("Save SDF Data File");
    dlg.SetInitialDir(ProgramFolders::SDFExportDirectory);
    dlg.SetFilter(kCsvFilter);
    dlg.SetFlags(clsFileOpenSaveDialog::kExplorer | clsFileOpenSaveDialog::kHideReadOnly |
                 clsFileOpenSaveDialog::kOverwritePrompt);
    dlg.SetHWndOwner(this);
    dlg.SetMaxFileSize(255);
    // Cancel leaves both the path field and the remembered folder as they were.
    if (!dlg.Show(1)) return;
    ui_->txtPathFileName->setText(PathToQt(dlg.FileName()));
    ProgramFolders::SDFExportDirectory = ProgramFolders::FolderOf(dlg.FileName());
}

std::vector<int> frmSDFExport::Selection() const {
    std::vector<int> selection;
    if (ui_->optExport_1->isChecked()) {
        // Gives one entry for each display row, with 0 holding the place of a row not shown for
        // this run type. If row 1 is flagged and shows SDF 7 while row 2 is not flagged, the
        // result begins 7, 0.
        const int group = SdfSelection::DisplayGroup(CurrentRunType);
        for (int r = 1; r <= kSdfDisplayRows; ++r)
            selection.push_back(SdfRunTypeFlags[group][r] == 1 ? SdfDisplayOrder[r] : 0);
    } else if (ui_->optExport_2->isChecked()) {
        // Only picked SDFs are listed here, without zeros for the others.
        for (int j = 0; j < ui_->lstSDFs->count(); ++j)
            if (ui_->lstSDFs->item(j)->isSelected()) selection.push_back(ui_->lstSDFs->item(j)->data(Qt::UserRole).toInt());
    } else {
        for (int i = 1; i <= kSdfDisplayRows; ++i) selection.push_back(i);
    }
    return selection;
}

void frmSDFExport::cmdOK_Click() {
    const std::string path = PathFromQt(ui_->txtPathFileName->text());
    // A text ending in a separator names just a folder, such as one ending in "out\".
    if (path.empty() || modSafeFunctions::IsPathSeparator(path.back())) {
        MsgBox("No export file name specified");
        return;
    }
    const std::vector<int> selection = Selection();
    // Only this option can give an empty list; the other two add an entry for every display row.
    if (ui_->optExport_2->isChecked() && selection.empty()) {
        MsgBox("No SDFs selected for export");
        return;
    }
    if (!ReportedCases::SdfResultsCurrent()) {
        MsgBox(modFileIO::kResultsNotCurrent, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    verify(*this);
    if (modFileIO::WriteSDFData(path, selection)) close();
}
