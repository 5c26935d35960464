#pragma once
// The bodies editor: the model's bodies in a grid (mirror twins stand in their body's row), the
// body dialog to add or edit one, deletion, Apply, OK and Cancel with the save question.
#include <functional>
#include <memory>

#include "editors/geometry/BodyGrid.h"
#include "editors/geometry/gui/EditorWindow.h"

class QDialog;
namespace Ui {
class frmPart;
}

class frmPart : public EditorWindow {
    Q_OBJECT
public:
    explicit frmPart(QWidget* parent = nullptr);
    ~frmPart() override;
    Ui::frmPart* ui() { return ui_.get(); }
    BodyGrid& WorkingCopy() { return grid_; }

    bool ChangeFlag() const { return grid_.ChangeFlag(); }
    // True sets the flag and enables Apply; False does nothing.
    void SetChangeFlag(bool blnState);

    void Form_Load();
    void LoadInformation();
    void cmdAddPart_Click();
    void cmdDeletePart_Click();
    void cmdApply_Click();
    void cmdOK_Click() override;
    void cmdCancel_Click() override;
    void MSHFlexGrid1_DblClick();

    // Shows the body dialog modally; tests replace it.
    std::function<int(QDialog&)> execDialog;

protected:
    bool PendingChanges() const override { return grid_.ChangeFlag(); }
    bool ApplyChanges() override {
        cmdApply_Click();
        return true;
    }
    void DropChanges() override;

private:
    void showGrid();
    void syncCurrentRow();
    std::unique_ptr<Ui::frmPart> ui_;
    BodyGrid grid_;
};
