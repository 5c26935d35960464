#pragma once
// What the vehicle windows share with the other model editors: as MDI children they open
// maximised, and closing them by their close box or by the main window asks about edits not yet
// applied ("Would you like to save changes made?"), which the main window also settles before it
// replaces the model. Their Cancel button and Esc drop the edits without a question; Enter is
// each window's own.
#include "editors/geometry/gui/EditorWindow.h"

class VehicleWindow : public EditorWindow {
    Q_OBJECT
public:
    explicit VehicleWindow(QWidget* parent = nullptr) : EditorWindow(parent) {}
    void cmdCancel_Click() override { CloseDroppingEdits(); }

protected:
    // From now on every edit of the window's boxes, lists and check boxes counts as pending,
    // until Apply stores it (EditsApplied) or the window drops it.
    void TrackEdits();
    void MarkEdited() { edited_ = true; }
    void EditsApplied() { edited_ = false; }
    bool PendingChanges() const override { return edited_; }
    void DropChanges() override { edited_ = false; }
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool edited_ = false;
};
