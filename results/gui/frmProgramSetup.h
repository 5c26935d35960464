#pragma once
// "Plot Defaults": the SDF the plot window puts on each axis when it opens for a run of each
// run-type group, kept in the settings file.
#include <QDialog>
#include <memory>

class QComboBox;

namespace Ui {
class frmProgramSetup;
}

class frmProgramSetup : public QDialog {
    Q_OBJECT
public:
    explicit frmProgramSetup(QWidget* parent = nullptr);
    ~frmProgramSetup() override;
    Ui::frmProgramSetup* ui() { return ui_.get(); }

    void cmdOK_Click();
    void cmdCancel_Click() { close(); }

    QComboBox* cboX(int i) const;
    QComboBox* cboY(int i) const;

private:
    void Form_Load();
    void LoadPlotDefaults();

    std::unique_ptr<Ui::frmProgramSetup> ui_;
};
