#pragma once
// The leaf-spring window: the key points and the seat angle, and the stations and moduli of each
// spring half, in three grids edited in place; Apply and OK run the leaf-spring generator.
#include "editors/vehicle/gui/VehicleWindow.h"
#include <array>
#include <memory>

#include "editors/vehicle/LeafSpring.h"
#include "util/gui/clsEmbedControls.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
namespace Ui {
class frmLeafSpring;
}

class frmLeafSpring : public VehicleWindow {
    Q_OBJECT
public:
    explicit frmLeafSpring(QWidget* parent = nullptr);
    ~frmLeafSpring() override;

    bool cmdApply_Click();  // false when a cell was refused
    void cmdOK_Click() override;
    void tabLeafSpring_Click(int tab);

    // The grids' texts as the generator reads them.
    LeafSpring::Entries GridEntries() const;
    bool NewLeafSpring() const { return newLeafSpring_; }

    QTabWidget* tabLeafSpring;
    QTableWidget *grdPointLocation, *grdFrontHalf, *grdRearHalf;
    std::array<QLineEdit*, 5> txtParam;
    QPushButton *cmdOK, *cmdApply, *cmdCancel;
    QLabel *imgSpringPoints, *imgSpring;
    QLabel* lblStationFrame;  // which frame the stations are in, shown with the station grids

    static constexpr const char* kStationFrameNote =
        "Stations X, Y, Z are taken from the clamp point in the frame of the half's clamp (X toward the eye "
        "or shackle end), not in model axes.";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool ApplyChanges() override { return cmdApply_Click(); }

private:
    void SetUpLeafSpringGrids();
    void LoadLeafSpringInformation();
    void gridClick(QTableWidget* grid, bool& toggle);
    void gridEnterCell(QTableWidget* grid);
    void stationScroll(QTableWidget* grid);
    QTableWidget* editedGrid() const;

    bool newLeafSpring_ = false;
    bool pointLocationClicked_ = false, frontHalfClicked_ = false, rearHalfClicked_ = false;
    clsEmbedControls::Collection colEditors_;
    std::unique_ptr<clsEmbedControls> embed_;
    std::unique_ptr<Ui::frmLeafSpring> ui_;
};
