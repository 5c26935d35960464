#pragma once
// "SDF Output": the SDFs of one reported load case with left, right and average values,
// comment and unit, filtered by the run type's selection.
#include <QWidget>
#include <memory>

class QRadioButton;

namespace Ui {
class frmSDFOutPut;
}

class frmSDFOutPut : public QWidget {
    Q_OBJECT
public:
    explicit frmSDFOutPut(QWidget* parent = nullptr);
    ~frmSDFOutPut() override;
    Ui::frmSDFOutPut* ui() { return ui_.get(); }

    int UnreportedCaseCount() const { return unreportedCaseCount_; }
    // Load case of the chosen list position.
    int SelectedCase() const;

    void cboPosition_Click();
    void optPosition_Click(int index);
    void cmdExport_Click();
    void cmdPrintData_Click();

private:
    void Form_Load();
    QRadioButton* optPosition(int index) const;

    std::unique_ptr<Ui::frmSDFOutPut> ui_;
    int unreportedCaseCount_ = 0;
};
