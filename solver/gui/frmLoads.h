#pragma once
// "Load & Displacement Condition": the run type and its inputs for the next solve.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "solver/LoadCases.h"

class QRadioButton;

namespace Ui {
class frmLoads;
}

class frmLoads : public QDialog {
    Q_OBJECT
public:
    explicit frmLoads(QWidget* parent = nullptr);
    ~frmLoads() override;
    Ui::frmLoads* ui() { return ui_.get(); }

    void Note(const std::string& strNote);
    void SetWheelConstraint(bool mode) { modLoadCases::SetWheelConstraint(mode); }
    void SaveLoadSettings();

    // Event handlers.
    void RunType_Click(const std::string& runType);
    void optRackPinion_Click();
    void optRecircBall_Click();
    void cmdApply_Click();
    void cmdSolve_Click();
    void cmdCancel_Click() { reject(); }

    // The inputs as the controls hold them now.
    modLoadCases::LoadInputs Inputs() const;
    bool applied() const { return applied_; }

    // What Solve hands over to after the cases are written: the solve window's run. The
    // program installs it; tests replace it.
    static std::function<void()> solveHandler;

private:
    void Form_Load();
    void ShowRow(int row, const std::string& caption, const std::string& unit, bool enabled);
    void SetIncrementOption(bool enabled, const std::string& caption);
    void ShowApplyForces(bool visible);
    void EnableGearType(bool enabled);
    void showInputs(const modLoadCases::LoadInputs& in);
    QRadioButton* runButton(const std::string& runType) const;
    std::string selectedRunType() const;

    std::unique_ptr<Ui::frmLoads> ui_;
    bool solveDisabled_ = false;
    bool applied_ = false;
};
