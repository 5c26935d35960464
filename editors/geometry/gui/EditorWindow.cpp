/*
 * Puts the question about pending edits in front of closing: closeEvent accepts only when
 * Form_QueryUnload returns true, which after Yes depends on ApplyChanges, and registration with
 * PendingEdits lasts from constructor to destructor.
 */
#include "editors/geometry/gui/EditorWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>

#include "util/UserPrompt.h"

EditorWindow::EditorWindow(QWidget* parent) : QWidget(parent) { PendingEdits::Register(this); }

EditorWindow::~EditorWindow() { PendingEdits::Unregister(this); }

bool EditorWindow::Form_QueryUnload() {
    if (dropping_ || !PendingChanges()) return true;
    switch (MsgBox("Would you like to save changes made?", MsgButtons::YesNoCancel, MsgIcon::Question)) {
    case MsgResult::Yes: return ApplyChanges();
    case MsgResult::No: DropChanges(); return true;
    default: setFocus(); return false;
    }
}

void EditorWindow::CloseDroppingEdits() {
    DropChanges();
    // close() runs closeEvent before it returns, and the flag makes Form_QueryUnload answer true
    // there even if PendingChanges still reports edits.
    dropping_ = true;
    close();
    dropping_ = false;
}

void EditorWindow::closeEvent(QCloseEvent* e) {
    if (Form_QueryUnload()) e->accept();
    else e->ignore();
}

void EditorWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) cmdOK_Click();
    else if (e->key() == Qt::Key_Escape) cmdCancel_Click();
    else QWidget::keyPressEvent(e);
}

void EditorWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Only the first show maximises, so a size chosen later survives hiding and showing.
    if (shown_) return;
    shown_ = true;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->showMaximized();
}
