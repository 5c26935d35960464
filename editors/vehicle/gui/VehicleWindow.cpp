#include "editors/vehicle/gui/VehicleWindow.h"

#include <QKeyEvent>
#include <QMdiSubWindow>

void VehicleWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (shown_) return;
    shown_ = true;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->showMaximized();
}

void VehicleWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) cmdCancel_Click();
    else QWidget::keyPressEvent(e);
}
