#pragma once
// The components editor: the model's components in a list, one shown in the parameter panel of
// its catalogue entry, with the axis pages of the non-linear laws of bushings and racks; Add,
// Delete, Apply, OK and Cancel with the save question. The window draws the editor's working
// state (ComponentEditor) and passes every action of the user to it.
#include <array>
#include <functional>
#include <memory>

#include "editors/components/ComponentEditor.h"
#include "editors/geometry/gui/EditorWindow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
namespace Ui {
class frmComponents3;
}

class frmComponents3 : public EditorWindow {
    Q_OBJECT
public:
    explicit frmComponents3(QWidget* parent = nullptr);
    ~frmComponents3() override;
    Ui::frmComponents3* ui() { return ui_.get(); }
    ComponentEditor& Editor() { return ed_; }

    bool ChangeFlag() const { return ed_.ChangeFlag(); }

    void Form_Load();
    void cmdAddComponent_Click();
    void cmdDeleteComponent_Click();
    // False when Apply refused the entries (nothing was stored).
    bool cmdApply_Click();
    void cmdOK_Click() override;
    void cmdCancel_Click() override;
    // A mouse press on the list at row `row` (-1 when it hits no entry).
    void lvwComponents_MouseDown(int row);

    // Opens the distance calculator to fill a parameter box; tests replace it.
    std::function<void(QLineEdit*)> openDistance;

    // Draws the editor's state into the controls.
    void Refresh();

protected:
    bool PendingChanges() const override { return ed_.ChangeFlag(); }
    bool ApplyChanges() override { return cmdApply_Click(); }
    void DropChanges() override { ed_.DropEdits(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Page {
        QComboBox* method = nullptr;
        std::array<QLineEdit*, 6> coef{};
        std::array<QLabel*, 6> caption{};
        QCheckBox* symmetric = nullptr;
    };
    void connectControls();
    template <class F>
    void act(F&& f);
    void drawList();
    void sizeColumns();

    std::unique_ptr<Ui::frmComponents3> ui_;
    ComponentEditor ed_;
    std::array<QLineEdit*, 7> txtParam_{};
    std::array<QLabel*, 7> lblParam_{}, lblUnits_{};
    std::array<QCheckBox*, 7> chkDOF_{};
    std::array<QRadioButton*, 3> optType_{};
    std::array<Page, 7> pages_{};
    bool drawing_ = false;
};
