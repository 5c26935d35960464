#pragma once
// The vehicle-parameters window: the vehicle data with their sign and percent rules and the
// suspension check boxes; Apply and OK write them into the model and refresh the key points.
#include "editors/vehicle/gui/VehicleWindow.h"
#include <array>
#include <memory>

#include "editors/vehicle/VehicleParameters.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace Ui {
class frmVehicle;
}

class frmVehicle : public VehicleWindow {
    Q_OBJECT
public:
    explicit frmVehicle(QWidget* parent = nullptr);
    ~frmVehicle() override;

    bool cmdApply_Click();  // false when an entry was refused
    void cmdOK_Click() override;
    void chkVirtualKingpin_Click();
    void chkBrakes_Click();
    void chkLiveAxle_Click();

    QLineEdit* FieldBox(VehicleParameters::Field f) const { return fields_[static_cast<size_t>(f)]; }
    QLabel* UnitLabel(VehicleParameters::Field f) const { return units_[static_cast<size_t>(f)]; }
    QLabel* Caption(VehicleParameters::Field f) const { return captions_[static_cast<size_t>(f)]; }

    QCheckBox *chkVirtualKingpin, *chkAxle, *chkBrakes, *chkLiveAxle, *chkTireRateInModel, *chkSubFrame;
    std::array<QLineEdit*, 9> txtSindex;
    QPushButton *cmdOK, *cmdApply, *cmdCancel;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool ApplyChanges() override { return cmdApply_Click(); }

private:
    void Form_Load();
    void setFieldText(VehicleParameters::Field f, const std::string& text);

    std::array<QLineEdit*, VehicleParameters::kFieldCount> fields_{};
    std::array<QLabel*, VehicleParameters::kFieldCount> units_{};
    std::array<QLabel*, VehicleParameters::kFieldCount> captions_{};
    std::array<bool, VehicleParameters::kFieldCount> edited_{};
    std::array<std::string, 9> storedKeyPoints_;
    std::unique_ptr<Ui::frmVehicle> ui_;
};
