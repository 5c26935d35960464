#pragma once
// The points editor: the model's points in a grid, the point dialog for a new or an existing
// point, deletion, Apply, OK and Cancel with the save question. The grid shows the editor's
// working copy (PointGrid); the hidden relationship grid shows its relationships.
#include <functional>
#include <memory>

#include "app/modMCSPending.h"
#include "editors/geometry/PointGrid.h"
#include "editors/geometry/gui/EditorWindow.h"

class QDialog;
namespace Ui {
class frmPoint;
}

class frmPoint : public EditorWindow, public modMCS::PointsEditorHook {
    Q_OBJECT
public:
    explicit frmPoint(QWidget* parent = nullptr);
    ~frmPoint() override;
    Ui::frmPoint* ui() { return ui_.get(); }
    PointGrid& WorkingCopy() { return grid_; }

    // Pending edits: the get half answers the solve command too; setting True enables Apply,
    // setting False does nothing.
    bool ChangeFlag() const override { return grid_.ChangeFlag(); }
    void SetChangeFlag(bool blnState);
    // True runs Apply exactly as the Apply button does, enabled or not.
    void ApplyClick(bool blnState) override;

    void Form_Load();
    void cmdAddPoint_Click();
    void cmdDeletePoint_Click();
    void cmdOK_Click() override;
    // False when Apply refused the grid (nothing was written).
    bool cmdApply_Click();
    void cmdCancel_Click() override;
    void MSHFlexGrid1_DblClick();

    // Shows the point dialog modally; tests replace it to fill the dialog and press its buttons.
    std::function<int(QDialog&)> execDialog;

protected:
    bool PendingChanges() const override { return grid_.ChangeFlag(); }
    bool ApplyChanges() override { return cmdApply_Click(); }
    void DropChanges() override;

private:
    void showGrids();
    void bandRows();
    void syncCurrentRow();
    void openDialog(int editRow);

    std::unique_ptr<Ui::frmPoint> ui_;
    PointGrid grid_;
};
