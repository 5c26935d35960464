#pragma once
// "Plot SDFs": one SDF against another over the reported cases, for the average, left or right
// wheel, with up to 20 cross plots from plot-data files and the value table of the current
// model. The public settings (PlotWindowState) belong to the axis and graph settings dialogs.
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "util/Table.h"
#include "results/PlotWindowState.h"

class ChartControl;
class QListWidget;
class QPrinter;
class QRadioButton;
class frmEditAxis;
class frmGraphSettings;
class frmPlotExport;

namespace Ui {
class frmPlot;
}

class frmPlot : public QMainWindow, public PlotWindowState {
    Q_OBJECT
public:
    explicit frmPlot(QWidget* parent = nullptr);
    ~frmPlot() override;
    Ui::frmPlot* ui() { return ui_.get(); }

    // Draws the chart and fills the value table for the chosen rows, data set and data sets.
    void PlotData();
    std::string FormatPlotData(double dblData) const;
    void LegendChecker();

    ChartControl* pltSDF() const;
    QListWidget* lstXAxis() const;
    QListWidget* lstYAxis() const;
    QRadioButton* optDataSet(int index) const;
    int DataSet() const { return DataSet_; }
    int PlotSetCount() const { return PlotSetCount_; }
    // True when the window gave up at its opening because no plot file was chosen or read;
    // the window is then closed and must not be shown.
    bool LoadCancelled() const { return LoadCancelled_; }
    frmEditAxis* AxisDialog() const;
    frmGraphSettings* GraphSettingsDialog() const;
    frmPlotExport* ExportDialog() const;

    // Event handlers.
    void Form_Resize();
    void lstXAxis_DblClick() { PlotData(); }
    void lstYAxis_DblClick() { PlotData(); }
    void optDataSet_Click(int index);
    void chkGrid_Click();
    void chkLegends_Click();
    void grdSDF_DblClick();
    void grdSDF_MouseDown(Qt::MouseButton button);
    void pltSDF_MouseDown(Qt::MouseButton button);
    void mnuAverage_Click() { ChooseDataSet(0); }
    void mnuLeft_Click() { ChooseDataSet(1); }
    void mnuRight_Click() { ChooseDataSet(2); }
    void mnuEditCopy_Click();
    void mnuExit_Click() { close(); }
    void mnuXAxis_Click();
    void mnuYAxis_Click();
    void mnuGraphSettings_Click();
    void mnuSaveGraphtoFile_Click();
    void mnuSaveCrossPlot_Click();
    void mnuLoadCrossPlot_Click();
    void mnuClearCrossPlots_Click();
    void mnuPrintGraph_Click();

    // The printer dialog of "Print Graph": true to print. Tests replace it.
    static std::function<bool(QPrinter&, QWidget*)> printerDialog;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Form_Load();
    void StartValue();
    std::string CenterLabels(const std::string& name, const std::string& unit) const;
    void CenterGridCells();
    int TableWidth() const;
    void ChooseDataSet(int option);
    void OpenAxisDialog(int axis);

    std::unique_ptr<Ui::frmPlot> ui_;
    int DataSet_ = 2;
    int PlotSetCount_ = 0;
    FixedArray<std::string, 1, 22> CrossPlotNames;  // the plot file loaded into each slot
    bool LoadCancelled_ = false;
    QPointer<frmEditAxis> axisDialog_;
    QPointer<frmGraphSettings> graphSettings_;
    QPointer<frmPlotExport> export_;
};
