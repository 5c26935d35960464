#pragma once
// "Solve": the run of every load case, with the case list, Stop and the convergence chart.
#include <QDialog>
#include <memory>
#include <string>

#include "solver/Run.h"

class QLineSeries;
class QValueAxis;
class QLogValueAxis;
class QChart;

namespace Ui {
class frmRun2;
}

class frmRun2 : public QDialog, public modRun::RunHooks {
    Q_OBJECT
public:
    explicit frmRun2(QWidget* parent = nullptr);
    ~frmRun2() override;
    Ui::frmRun2* ui() { return ui_.get(); }

    // Runs every load case; the caller shows the window first and unloads it afterwards.
    modRun::RunOutcome SolveModel();
    bool StopSolution() const;
    void SetStopSolution(bool blnStopSolution);

    void cmdRun_Click();
    void chkStatus_Click();
    int chartPointCount() const;
    bool unloadRequested() const { return unloadRequested_; }

    // The run's hooks.
    bool SdfsChecked() override;
    bool StatusChecked() override;
    std::string RunCaption() override;
    void SetRunCaption(const std::string& caption) override;
    void MarkCase(int line, const std::string& text) override;
    void DoEvents() override;
    void ResetChart() override;
    void AddChartPoint(int row, double residual) override;
    void Unload() override;

    // Shows the window, runs the cases and unloads it: what Solve of the load-case dialog does.
    static modRun::RunOutcome RunSolve(QWidget* parent);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void Form_Load();
    // The convergence chart shown (the window widened) or hidden, the window centred across.
    void ShowChart(bool on);
    std::unique_ptr<Ui::frmRun2> ui_;
    QChart* chart_ = nullptr;
    QLineSeries* series_ = nullptr;
    QValueAxis* axisX_ = nullptr;
    QValueAxis* axisY_ = nullptr;
    double yMin_ = 0, yMax_ = 0;
    bool running_ = false;
    bool unloadRequested_ = false;
};
