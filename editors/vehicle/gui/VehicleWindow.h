#pragma once
// What the vehicle windows share: as MDI children they open maximised, and Esc presses Cancel.
// Unlike the geometry editors they ask nothing on closing: unapplied edits are dropped.
#include <QWidget>

class VehicleWindow : public QWidget {
    Q_OBJECT
public:
    explicit VehicleWindow(QWidget* parent = nullptr) : QWidget(parent) {}
    virtual void cmdCancel_Click() { close(); }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool shown_ = false;
};
