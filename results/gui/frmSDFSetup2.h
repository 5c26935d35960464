#pragma once
// "SDF Setup": which display rows the result views show for each kind of run, with the user's
// and the program's stored selections.
#include <QDialog>
#include <array>
#include <memory>

#include "app/modVariables.h"

class QCheckBox;
class QLabel;
class QMenu;

namespace Ui {
class frmSDFSetup2;
}

class frmSDFSetup2 : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRows = 96;  // control rows; rows 85..95 are hidden

    explicit frmSDFSetup2(QWidget* parent = nullptr);
    ~frmSDFSetup2() override;
    Ui::frmSDFSetup2* ui() { return ui_.get(); }

    // The group g (1..7) box of control row i (0..95): chkSDFBounce, chkRoll, chkLateral,
    // chkLongitudinal, chkAlignTorque, chkSteering, chkCustom.
    QCheckBox* Box(int g, int i) const { return boxes_[static_cast<size_t>(g - 1)][static_cast<size_t>(i)]; }
    QLabel* lblSDFName(int i) const { return labels_[static_cast<size_t>(i)]; }
    QMenu* mnuDefaults() const { return mnuDefaults_; }

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdDefaults_Click();
    void cmdProgramDefaults_Click();
    void cmdStoreDefaults_Click();
    void mnuRestoreUserDefaults_Click() { cmdDefaults_Click(); }
    void mnuStoreUserDefaults_Click() { cmdStoreDefaults_Click(); }
    void mnuRestoreProgramDefaults_Click() { cmdProgramDefaults_Click(); }

private:
    void Form_Load();
    void ApplyCheckBoxes();
    void ShowSelection(const SdfSelectionTable& source);

    std::unique_ptr<Ui::frmSDFSetup2> ui_;
    std::array<std::array<QCheckBox*, kRows>, kSdfRunTypeGroups> boxes_{};
    std::array<QLabel*, kRows> labels_{};
    QMenu* mnuDefaults_ = nullptr;
};
