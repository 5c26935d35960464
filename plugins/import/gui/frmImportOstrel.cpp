/*
 * Lets the user pick an .orl source and a .kvm target, then drives a whole conversion from one
 * button click. The click handler builds a fresh clsImportOstrel, runs the ConversionSteps table
 * in order while updating status text and progress, and finishes with SaveModel. Standard
 * exceptions are shown in message boxes instead of leaving the handlers. The target path goes into
 * kinevraFileName_ only when SaveModel wrote the file and the user ticked the open box.
 */
#include "plugins/import/gui/frmImportOstrel.h"

#include <functional>

#include "plugins/import/OstrelObjects.h"
#include "plugins/import/clsImportOstrel.h"
#include "ui_frmImportOstrel.h"
#include "util/UserPrompt.h"
#include "util/clsFile.h"
#include "util/gui/QtUserPrompt.h"
#include "util/gui/clsFileOpenSaveDialog.h"

using OstrelImport::clsImportOstrel;

namespace {
const char* kTitle = "OstrelImport";

void Report(const std::exception& e, const std::string& procedure, int line) {
    MsgBox(std::string(e.what()) + "\r\nin OstrelImport.frmImportOstrel." + procedure + " at line " + std::to_string(line),
           MsgButtons::OK, MsgIcon::None, kTitle);
}

// Asks for one file through the dialog wrapper; "" after a cancel.
std::string ChooseFile(QWidget* owner, const std::string& title, const std::string& filter, long flags, long type) {
    clsFileOpenSaveDialog dialog;
    dialog.SetDialogTitle(title);
    dialog.SetFilter(filter);
    dialog.SetFlags(flags);
    dialog.SetHWndOwner(owner);
    dialog.SetMaxFileSize(255);
    // A cancel is announced here, so callers only test for "" and leave their text field as it
    // was.
    if (dialog.Show(type)) return dialog.FileName();
    MsgBox("No files selected to add to the list.", MsgButtons::OK, MsgIcon::Information, kTitle);
    return "";
}
}  // namespace

frmImportOstrel::frmImportOstrel(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::frmImportOstrel>()) {
    ui_->setupUi(this);
    ui_->cmdTest->setVisible(false);
    connect(ui_->cmdFileSelection, &QToolButton::clicked, this, [this] { cmdFileSelection_Click(); });
    connect(ui_->cmdNewFileLocation, &QToolButton::clicked, this, [this] { cmdNewFileLocation_Click(); });
    connect(ui_->cmdConverter, &QPushButton::clicked, this, [this] { cmdConverter_Click(); });
    connect(ui_->cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(ui_->cmdTest, &QPushButton::clicked, this, [this] { cmdTest_Click(); });
    // Runs last because it touches the progress bar, which exists only after setupUi.
    Form_Load();
}

frmImportOstrel::~frmImportOstrel() = default;

void frmImportOstrel::Form_Load() {
    kinevraFileName_.clear();
    ui_->pbarStatus->setValue(0);
}

void frmImportOstrel::cmdFileSelection_Click() {
    try {
        const std::string file = ChooseFile(this, "Select Ostrel file to Import", "Ostrel File (*.orl)|*.orl", 0x81004, 0);
        if (!file.empty()) ui_->txtFileName->setText(PathToQt(file));
    } catch (const std::exception& e) {
        Report(e, "cmdFileSelection_Click", 114);
    }
}

void frmImportOstrel::cmdNewFileLocation_Click() {
    // A failure here must not leave the dialog: it is reported like the other handlers'.
    try {
        const std::string file =
            ChooseFile(this, "Select Kinevra Name and Location", "Kinevra File (*.kvm)|*.kvm", 0x80006, 1);
        if (!file.empty()) ui_->txtNewFileName->setText(PathToQt(file));
    } catch (const std::exception& e) {
        Report(e, "cmdNewFileLocation_Click", 0);
    }
}

void frmImportOstrel::AddStatus(const std::string& text, bool first, bool lineBreak) {
    // The whole text is rebuilt and shown again on each call; first drops what was there before.
    status_ = (first ? "" : status_) + text + (lineBreak ? "\n" : "");
    ui_->txtStatus->setPlainText(ToQt(status_));
}

void frmImportOstrel::cmdConverter_Click() {
    const std::string source = PathFromQt(ui_->txtFileName->text());
    const std::string target = PathFromQt(ui_->txtNewFileName->text());
    if (source.empty() || target.empty()) {
        MsgBox("Import File Name and Kinevra File Name Required.", MsgButtons::OK, MsgIcon::None, kTitle);
        return;
    }
    // Runs one piece of work and tells whether it finished. A std::exception is reported under the
    // given label and becomes false, so the caller chooses between stopping and going on.
    auto at = [](int line, const std::function<void()>& f) {
        try {
            f();
            return true;
        } catch (const std::exception& e) {
            Report(e, "cmdConverter_Click", line);
            return false;
        }
    };
    std::unique_ptr<clsImportOstrel> converter;
    // Without its units (a damaged settings file) there is nothing to convert with: stop here.
    if (!at(102, [&] { converter = std::make_unique<clsImportOstrel>(); })) {
        MsgBox("The conversion stopped; nothing was written.", MsgButtons::OK, MsgIcon::None, kTitle);
        return;
    }
    // Disabled only once the converter exists, so the early returns above have nothing to restore.
    ui_->cmdExit->setEnabled(false);
    MsgBox("Type-8 elements and Graphic elements are NOT Translated,\r\nDo to the difference in the Graphic "
           "Commands\r\nand complexity of the Type-8 element.",
           MsgButtons::OK, MsgIcon::Information, kTitle);
    ui_->pbarStatus->setMaximum(120);
    ui_->pbarStatus->setValue(0);
    status_.clear();
    ui_->txtStatus->clear();

    // Stays false when the check itself throws, which skips the conversion.
    bool exists = false;
    at(118, [&] {
        clsFile file("OstrelImport");
        file.SetPathFileName(source);
        exists = file.Exists();
    });
    bool written = false;
    if (exists && converter) {
        clsImportOstrel& c = *converter;
        at(130, [&] { c.SetPathFileName(source); });
        // Cleared by the first step that has a status text, not simply by the first step; silent
        // steps leave it set.
        bool first = true;
        for (const OstrelImport::ConversionStep& step : OstrelImport::ConversionSteps()) {
            if (step.status) {
                AddStatus(step.status, first);
                first = false;
            }
            // The result is not used: after a reported failure the remaining steps still run, and
            // SaveModel decides at the end whether anything may be written.
            at(step.line, [&] { step.run(c); });
            if (step.progress >= 0) ui_->pbarStatus->setValue(step.progress);
        }
        AddStatus("Saving Model", false, false);
        // SaveModel takes a modifiable reference because it can fill in an empty name; target was
        // checked to be non-empty, so a copy is passed and target stays const.
        std::string name = target;
        at(202, [&] { written = c.SaveModel(name); });
        // The bar reaches its maximum of 120 even after a failed save; only written carries the
        // outcome.
        ui_->pbarStatus->setValue(120);
    } else if (!exists) {
        MsgBox("File selected doesn't exist\r\nCheck the filename.", MsgButtons::OK, MsgIcon::None, kTitle);
    }
    converter.reset();
    ui_->cmdExit->setEnabled(true);
    // Only a file this conversion wrote is handed over to be opened.
    if (ui_->chkOpenFile->isChecked() && written) {
        // Set before the exit call, since closing the dialog lets the caller's exec return and
        // read the name.
        kinevraFileName_ = target;
        cmdExit_Click();
    }
}

// Gives Accepted with or without a conversion, so the dialog code says nothing about success; an
// empty file name means there is nothing to open.
void frmImportOstrel::cmdExit_Click() { done(QDialog::Accepted); }

void frmImportOstrel::cmdTest_Click() {
    // Adds, removes and clears a single point to exercise the collection; only an exception
    // produces visible output.
    try {
        OstrelImport::clsPoints points;
        auto point = std::make_shared<OstrelImport::clsPoint>();
        point->Name = "Test";
        point->SetPointNumber(123);
        point->RelativePoint = 124;
        point->X = 1234;
        point->Y = 345;
        point->Z = 5677;
        points.Add(point);
        points.Remove(1);
        points.Clear();
    } catch (const std::exception& e) {
        Report(e, "cmdTest_Click", 100);
    }
}
