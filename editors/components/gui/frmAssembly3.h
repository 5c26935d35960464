#pragma once
// The assembly editor: the model's assemblies in a list, one shown in its component and four
// point boxes, Add, Delete, Apply, OK and Cancel. The window draws the editor's working state
// (AssemblyEditor) and passes every action of the user to it. Its local coordinate page stays
// hidden.
#include <array>
#include <memory>

#include "editors/components/AssemblyEditor.h"
#include "editors/geometry/gui/EditorWindow.h"

class QComboBox;
namespace Ui {
class frmAssembly3;
}

class frmAssembly3 : public EditorWindow {
    Q_OBJECT
public:
    explicit frmAssembly3(QWidget* parent = nullptr);
    ~frmAssembly3() override;
    Ui::frmAssembly3* ui() { return ui_.get(); }
    AssemblyEditor& Editor() { return ed_; }

    void Form_Load();
    void cmdAddAssembly_Click();
    void cmdDeleteAssembly_Click();
    // False when the entries were refused (nothing was written).
    bool cmdApply_Click();
    void cmdOK_Click() override;
    // Closes and drops the entries not applied, without a question.
    void cmdCancel_Click() override;
    void lvwAssemblies_ItemClick(int row);

    // Draws the editor's state into the controls.
    void Refresh();

protected:
    bool PendingChanges() const override { return ed_.ChangeFlag(); }
    bool ApplyChanges() override { return cmdApply_Click(); }
    void DropChanges() override { ed_.DropEdits(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <class F>
    void act(F&& f);
    void connectControls();
    void drawList();

    std::unique_ptr<Ui::frmAssembly3> ui_;
    AssemblyEditor ed_;
    std::array<QComboBox*, 5> boxes_{};
    bool drawing_ = false;
};
