#pragma once
// The stabilizer-bar window, Basic layout: the link points, the length to the bend, the link and
// bushing bodies, the tube and its material. Apply and OK run the generator; Remove deletes the
// bar at once.
#include "editors/vehicle/gui/VehicleWindow.h"
#include <array>
#include <memory>
#include <vector>

#include "editors/vehicle/StabilizerBar.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace Ui {
class frmStaBar;
}

class frmStaBar : public VehicleWindow {
    Q_OBJECT
public:
    explicit frmStaBar(QWidget* parent = nullptr);
    ~frmStaBar() override;

    bool CheckEntries();
    bool cmdApply_Click();  // false when the entries were refused or the bar could not be built
    void cmdOK_Click() override;
    void cmdRemoveStabilizerBar_Click();
    void chkStabar_Click();
    bool NewBar() const { return newBar_; }
    StabilizerBar::Entries WindowEntries() const;

    QTabWidget* tabStaBar;
    QCheckBox* chkStabar;
    QPushButton *cmdRemoveStabilizerBar, *cmdOK, *cmdApply, *cmdCancel, *optBasicAdv;
    QLabel *lblX, *lblY, *lblZ, *lblP3, *lblModulusUnits, *lblOutDiaUnits, *lblInDiaUnits;
    std::array<QLineEdit*, 3> txtP1, txtP2;
    QLineEdit *txtP3Y, *txtModulus, *txtPoissonRatio, *txtEffectiveness, *txtOutDiameter, *txtInDiameter;
    QComboBox *cboBodies, *cboBushingBody;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool ApplyChanges() override { return cmdApply_Click(); }

private:
    void Form_Load();
    void EnableControls(bool enabled);
    std::vector<QWidget*> entryControls_;
    bool newBar_ = true;
    std::unique_ptr<Ui::frmStaBar> ui_;
};
