#pragma once
// The graphic-element editor: the elements on the left, the entry panel of the chosen one on
// the right, Add, Delete, OK, Apply and Cancel. The state and the rules are GraphicsEditor's;
// this window shows them and passes the user's actions in. Closing by the close box asks about
// unapplied entries; Cancel drops them without a question.
#include <memory>

#include "editors/geometry/gui/EditorWindow.h"
#include "view3d/viewer/GraphicsEditor.h"

class QComboBox;
class QLineEdit;
namespace Ui {
class frmGraphics;
}

class frmGraphics : public EditorWindow {
    Q_OBJECT
public:
    explicit frmGraphics(QWidget* parent = nullptr);
    ~frmGraphics() override;
    Ui::frmGraphics* ui() { return ui_.get(); }
    GraphicsEditor& Editor() { return editor_; }

    void Form_Load();
    void lvwGraphics_ItemClick(int row);  // 1-based
    void cmdApply_Click();
    void cmdAddGraphicElement_Click();
    void cmdDeleteGraphicElement_Click();
    void cmdOK_Click() override;
    void cmdCancel_Click() override;

    // Shows the editor's state in the controls.
    void Refresh();

protected:
    bool PendingChanges() const override { return editor_.Unapplied; }
    bool ApplyChanges() override;
    void DropChanges() override { editor_.Unapplied = false; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* combo(GraphicsPanel::Control c) const;
    QLineEdit* box(GraphicsPanel::Control c) const;
    PanelList& list(GraphicsPanel::Control c);
    void fillCombos();
    void showList();

    std::unique_ptr<Ui::frmGraphics> ui_;
    GraphicsEditor editor_;
    bool refreshing_ = false;
};
