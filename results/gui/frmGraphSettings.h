#pragma once
// "Graph Settings": the plot's title, the title's font and the legend texts of the current
// model and the first four cross plots.
#include <QDialog>
#include <memory>

class frmPlot;
class QLineEdit;
class QLabel;

namespace Ui {
class frmGraphSettings;
}

class frmGraphSettings : public QDialog {
    Q_OBJECT
public:
    explicit frmGraphSettings(frmPlot* plot);
    ~frmGraphSettings() override;
    Ui::frmGraphSettings* ui() { return ui_.get(); }

    void cmdFont_Click();
    void cmdApply_Click();
    void cmdOK_Click();
    void cmdCancel_Click() { close(); }

    QLineEdit* txtLegendLabels(int index) const;
    QLabel* lblLegendLabel(int index) const;

private:
    void Form_Load();

    std::unique_ptr<Ui::frmGraphSettings> ui_;
    frmPlot* plot_;
};
