/*
 * Runs the load cases in a window that lists them, offers Stop and plots the residuals. RunSolve,
 * installed as the load dialog's solveHandler, makes the window, calls SolveModel and closes it.
 * SolveModel passes the window itself to the run, which reports back through the RunHooks
 * overrides; when DoEvents pumps events, clicks can arrive in the middle of SolveModel. Closing
 * the window sets the global StopSolution flag, and the global ShowConvergence carries the chart
 * choice to the next window.
 */
#include "solver/gui/frmRun2.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineSeries>
#include <QScreen>
#include <QValueAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <cmath>

#include "app/ModelTables.h"
#include "util/gui/QtUserPrompt.h"
#include "app/gui/WindowRegistry.h"
#include "app/gui/frmMain.h"
#include "solver/SolverState.h"
#include "solver/gui/frmLoads.h"
#include "ui_frmRun2.h"

namespace {
// Sizes are divided as integers: 4660 / 15 gives a width of 310 and 12960 / 15 gives 864.
constexpr int kTwips = 15;
constexpr int kNarrowWidth = 4660 / kTwips;
constexpr int kWideWidth = 12960 / kTwips;

// The load-case dialog's Solve runs the cases in this window.
struct InstallSolve {
    InstallSolve() {
        frmLoads::solveHandler = [] { frmRun2::RunSolve(MainWindow.data()); };
    }
} installSolve;
}  // namespace

frmRun2::frmRun2(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::frmRun2>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    chart_ = new QChart();
    chart_->legend()->hide();
    chart_->setTitle("Largest residual per iteration");
    series_ = new QLineSeries(chart_);
    series_->setPointsVisible(true);
    chart_->addSeries(series_);
    axisX_ = new QValueAxis(chart_);
    axisX_->setTitleText("Iteration");
    axisX_->setLabelFormat("%d");
    axisY_ = new QValueAxis(chart_);
    axisY_->setTitleText("log10 residual");
    chart_->addAxis(axisX_, Qt::AlignBottom);
    chart_->addAxis(axisY_, Qt::AlignLeft);
    // A series can be attached only to axes already in the same chart, so addSeries and addAxis
    // come first.
    series_->attachAxis(axisX_);
    series_->attachAxis(axisY_);
    ui_->MSChart1->setChart(chart_);
    ui_->MSChart1->setRenderHint(QPainter::Antialiasing);
    connect(ui_->cmdRun, &QPushButton::clicked, this, [this] { cmdRun_Click(); });
    connect(ui_->chkStatus, &QCheckBox::clicked, this, [this] { chkStatus_Click(); });
    Form_Load();
}

frmRun2::~frmRun2() = default;

void frmRun2::Form_Load() {
    move(100 / kTwips, 100 / kTwips);
    resize(kNarrowWidth, 6555 / kTwips);
    ui_->chkSDFs->setChecked(true);
    ui_->chkSDFs->setVisible(false);
    // The window is made anew for every run and closes when the run ends: the Status box keeps
    // what the user chose last, so that the convergence can be watched from a run's start.
    ui_->chkStatus->setChecked(ShowConvergence);
    ui_->MSChart1->setVisible(false);
    // The box reacts to clicked, which setChecked does not emit, so the chart has to be shown by
    // hand.
    if (ShowConvergence) ShowChart(true);
    for (int j = 1; j <= LoadCases.Count(); ++j) ui_->lstRunCases->addItem(ToQt(modRun::CaseListLine(j)));
    ResetChart();
}

// The leading :: reaches the global flag; without it the name would mean this method.
bool frmRun2::StopSolution() const { return ::StopSolution; }
void frmRun2::SetStopSolution(bool blnStopSolution) { ::StopSolution = blnStopSolution; }

modRun::RunOutcome frmRun2::SolveModel() {
    // Closing a window leaves the flag set, so it is cleared here or the next run would start with
    // a stop already requested.
    SetStopSolution(false);
    running_ = true;
    modRun::RunOutcome r = modRun::SolveModelReporting(*this, "frmRun2");
    running_ = false;
    return r;
}

void frmRun2::cmdRun_Click() {
    // While a run is under way the button reads "Stop" and asks the run to stop.
    if (running_) {
        modRun::RequestStop();
        return;
    }
    SolveModel();
}

void frmRun2::chkStatus_Click() {
    ShowConvergence = ui_->chkStatus->isChecked();
    ShowChart(ShowConvergence);
}

void frmRun2::ShowChart(bool on) {
    ui_->MSChart1->setVisible(on);
    resize(on ? kWideWidth : kNarrowWidth, height());
    // Follows the resize because it uses the new width: 864 on a screen 1920 wide gives x = 960 -
    // 432 = 528. The height on the screen is kept.
    if (QScreen* s = screen()) move(s->availableGeometry().width() / 2 - width() / 2, y());
}

bool frmRun2::SdfsChecked() { return ui_->chkSDFs->isChecked(); }
bool frmRun2::StatusChecked() { return ui_->chkStatus->isChecked(); }
std::string frmRun2::RunCaption() { return FromQt(ui_->cmdRun->text()); }
void frmRun2::SetRunCaption(const std::string& caption) { ui_->cmdRun->setText(ToQt(caption)); }

// Lines count from 1 and list rows from 0. A line outside the list is ignored.
void frmRun2::MarkCase(int line, const std::string& text) {
    if (line < 1 || line > ui_->lstRunCases->count()) return;
    ui_->lstRunCases->item(line - 1)->setText(ToQt(text));
    ui_->lstRunCases->setCurrentRow(line - 1);
}

void frmRun2::DoEvents() { QApplication::processEvents(); }

void frmRun2::ResetChart() {
    series_->clear();
    yMin_ = yMax_ = 0;
    axisX_->setRange(1, 2);
    axisY_->setRange(-4, 1);
}

void frmRun2::AddChartPoint(int row, double residual) {
    // Written as a negated comparison so that NaN is dropped along with zero and negative values;
    // isfinite then drops infinity.
    if (!(residual > 0) || !std::isfinite(residual)) return;  // a zero residual adds no value
    double y = std::log10(residual);
    // The first point sets both limits. Starting from 0 instead would keep 0 in the range even
    // when all values lie far below it.
    if (series_->count() == 0) yMin_ = yMax_ = y;
    yMin_ = std::min(yMin_, y);
    yMax_ = std::max(yMax_, y);
    series_->append(row, y);
    axisX_->setRange(1, std::max(2, row));
    // A first residual of 0.02 gives y = -1.70 and a range from -2.5 to -0.5. The range only
    // widens until ResetChart.
    axisY_->setRange(std::floor(yMin_) - 0.5, std::ceil(yMax_) + 0.5);
}

int frmRun2::chartPointCount() const { return static_cast<int>(series_->count()); }

// Only hides the window: RunSolve holds it as a local variable, and the run may still be using it.
void frmRun2::Unload() {
    unloadRequested_ = true;
    hide();
}

void frmRun2::closeEvent(QCloseEvent* e) {
    // Closing the window during a run stops it.
    SetStopSolution(true);
    QDialog::closeEvent(e);
}

modRun::RunOutcome frmRun2::RunSolve(QWidget* parent) {
    frmRun2 w(parent);
    w.show();
    // Lets the window paint before the run takes over the thread.
    QApplication::processEvents();
    modRun::RunOutcome r = w.SolveModel();
    w.close();
    // The load cases were written anew: open result windows rebuild their case lists and values.
    WindowRegistry::ReloadAfterRun();
    return r;
}
