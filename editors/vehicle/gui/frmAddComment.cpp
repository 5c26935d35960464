#include "editors/vehicle/gui/frmAddComment.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/ModelTables.h"
#include "app/gui/FormFactory.h"
#include "app/gui/WindowRegistry.h"
#include "editors/vehicle/ProjectInfo.h"
#include "editors/vehicle/gui/frmCover2.h"
#include "util/gui/QtUserPrompt.h"

namespace {
FormFactory::AutoRegister reg("frmAddComment", FormFactory::Kind::Modal, [] { return new frmAddComment(); });
QRect T(int x, int y, int w, int h) { return QRect(x / 15, y / 15, w / 15, h / 15); }
}  // namespace

frmAddComment::frmAddComment(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Add Comment");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(5805 / 15, 3135 / 15);
    const char* captions[3] = {"Date:", "Engineer:", "Comment:"};
    const int y[3] = {180, 660, 1200};
    for (int i = 0; i < 3; ++i) (new QLabel(captions[i], this))->setGeometry(T(240, y[i], 1100, 375));
    txtDate = new QLineEdit(this);
    txtDate->setGeometry(T(1440, 180, 4215, 375));
    txtEngineerName = new QLineEdit(this);
    txtEngineerName->setGeometry(T(1440, 660, 4215, 375));
    txtComment = new QPlainTextEdit(this);
    txtComment->setGeometry(T(1440, 1200, 4215, 1215));
    cmdOk = new QPushButton("OK", this);
    cmdOk->setGeometry(T(3120, 2520, 1215, 495));
    cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setGeometry(T(4440, 2520, 1215, 495));
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    txtDate->setText(ToQt(ProjectInfo::Today()));
    txtEngineerName->setText(ToQt(ProjectHeader.EngineerName));
}

void frmAddComment::cmdOK_Click() {
    if (auto* cover = qobject_cast<frmCover2*>(WindowRegistry::Find("frmCover2")))
        cover->AddDialogComment({FromQt(txtDate->text()), FromQt(txtEngineerName->text()),
                                 FromQt(txtComment->toPlainText())});
    accept();
}
