/*
 * Opens a modal dialog with today's date and the stored engineer's name filled in, both open to
 * change, and on OK hands the three texts as one row to the open project information window.
 */
#include "editors/vehicle/gui/frmAddComment.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/ModelTables.h"
#include "app/gui/FormFactory.h"
#include "app/gui/WindowRegistry.h"
#include "editors/vehicle/ProjectInfo.h"
#include "editors/vehicle/gui/frmCover2.h"
#include "ui_frmAddComment.h"
#include "util/gui/QtUserPrompt.h"

namespace {
FormFactory::AutoRegister reg("frmAddComment", FormFactory::Kind::Modal, [] { return new frmAddComment(); });
}  // namespace

frmAddComment::frmAddComment(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::frmAddComment>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    // Has to follow setupUi, which gives the dialog its designed size; before it, the default size
    // would be frozen.
    setFixedSize(size());
    txtDate = ui_->txtDate;
    txtEngineerName = ui_->txtEngineerName;
    txtComment = ui_->txtComment;
    cmdOk = ui_->cmdOk;
    cmdCancel = ui_->cmdCancel;
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    txtDate->setText(ToQt(ProjectInfo::Today()));
    txtEngineerName->setText(ToQt(ProjectHeader.EngineerName));
}

frmAddComment::~frmAddComment() = default;

void frmAddComment::cmdOK_Click() {
    // The row's order is date, engineer, comment, the same as the grid's columns. The cover window
    // is looked up only now, so the dialog holds no pointer to it while open.
    if (auto* cover = qobject_cast<frmCover2*>(WindowRegistry::Find("frmCover2")))
        cover->AddDialogComment({FromQt(txtDate->text()), FromQt(txtEngineerName->text()),
                                 FromQt(txtComment->toPlainText())});
    accept();
}
