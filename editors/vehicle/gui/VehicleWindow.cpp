/*
 * Raises the pending-edit flag from Qt signals that user input sends, so text set by code does not
 * count as an edit, and turns Esc into Cancel.
 */
#include "editors/vehicle/gui/VehicleWindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

// Connects the controls that exist at this moment, so it belongs after the window is built and
// filled; a control added later goes untracked, and a second call would connect everything twice.
void VehicleWindow::TrackEdits() {
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        // An editable list's own box is the list's.
        if (qobject_cast<QComboBox*>(box->parentWidget())) continue;
        connect(box, &QLineEdit::textEdited, this, [this] { MarkEdited(); });
    }
    for (QComboBox* list : findChildren<QComboBox*>()) {
        connect(list, &QComboBox::activated, this, [this] { MarkEdited(); });
        if (QLineEdit* box = list->lineEdit()) connect(box, &QLineEdit::textEdited, this, [this] { MarkEdited(); });
    }
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
            connect(b, &QAbstractButton::clicked, this, [this] { MarkEdited(); });
    edited_ = false;
}

void VehicleWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) cmdCancel_Click();
    else QWidget::keyPressEvent(e);
}
