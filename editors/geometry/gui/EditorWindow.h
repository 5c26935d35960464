#pragma once
// What the model editors' MDI windows share: they open maximised, Enter presses OK and Esc
// Cancel, every way of closing asks about pending edits, and the main window settles those
// edits before it replaces the model.
#include <QWidget>

#include "app/PendingEdits.h"

class EditorWindow : public QWidget, public PendingEdits::Editor {
    Q_OBJECT
public:
    explicit EditorWindow(QWidget* parent = nullptr);
    ~EditorWindow() override;

    virtual void cmdOK_Click() = 0;
    virtual void cmdCancel_Click() = 0;
    // With edits pending: "Would you like to save changes made?" Yes applies them (and keeps
    // the window open when Apply refused them), No drops them, Cancel keeps window and edits.
    // False keeps the window open.
    bool Form_QueryUnload();
    bool SettleEdits() override { return Form_QueryUnload(); }

protected:
    virtual bool PendingChanges() const = 0;
    virtual bool ApplyChanges() = 0;  // false when nothing could be applied
    virtual void DropChanges() = 0;
    // For a Cancel button that discards: drops the edits and closes without the question.
    void CloseDroppingEdits();

    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    bool shown_ = false;
    bool dropping_ = false;
};
