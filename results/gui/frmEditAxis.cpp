/*
 * The dialog edits the axis that plot_->Axis names, where 1 is the x axis and any other value is
 * treated as y. The radio buttons write into the plot window at once, while the scale boxes and
 * the label wait for Apply, which checks the texts, stores the scale, passes the settings to the
 * chart and redraws it. Handlers read plot_->Axis afresh each time, so after it changes Form_Load
 * must run again before the boxes match the axis being written. Cancel only closes the dialog and
 * takes nothing back.
 */
#include "results/gui/frmEditAxis.h"

#include <QFontDialog>

#include "util/UserPrompt.h"
#include "util/gui/QtUserPrompt.h"
#include "results/gui/ChartControl.h"
#include "results/gui/frmPlot.h"
#include "ui_frmEditAxis.h"
#include "util/NumberFormat.h"

std::function<std::optional<QFont>(const QFont&, QWidget*)> frmEditAxis::fontDialog =
    [](const QFont& initial, QWidget* owner) -> std::optional<QFont> {
    bool ok = false;
    QFont f = QFontDialog::getFont(&ok, initial, owner);
    if (!ok) return std::nullopt;
    return f;
};

std::string frmEditAxis::StyleSettings(const QFont& font) {
    return std::string(font.bold() ? "True" : "False") + (font.italic() ? "True" : "False");
}

frmEditAxis::frmEditAxis(frmPlot* plot) : QDialog(plot), ui_(std::make_unique<Ui::frmEditAxis>()), plot_(plot) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    for (int i = 0; i < 3; ++i) {
        // clicked is raised by the user but not by setChecked, so Form_Load can set the buttons
        // without writing back into the plot window.
        connect(optAxisPosition(i), &QRadioButton::clicked, this, [this, i] { optAxisPosition_Click(i); });
        connect(optScale(i), &QRadioButton::clicked, this, [this, i] { optScale_Click(i); });
    }
    for (QLineEdit* box : {ui_->txtMaxScale, ui_->txtMinScale, ui_->txtNumDivisions})
        connect(box, &QLineEdit::textChanged, this, [this] { Edited(); });
    connect(ui_->cmdFont, &QPushButton::clicked, this, [this] { cmdFont_Click(); });
    connect(ui_->cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(ui_->cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(ui_->cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // Comes last because it fills the widgets that setupUi creates.
    Form_Load();
}

frmEditAxis::~frmEditAxis() = default;

QRadioButton* frmEditAxis::optAxisPosition(int index) const {
    // Any index other than 1 or 2 yields button 0.
    return index == 1 ? ui_->optAxisPosition_1 : index == 2 ? ui_->optAxisPosition_2 : ui_->optAxisPosition_0;
}

QRadioButton* frmEditAxis::optScale(int index) const {
    return index == 1 ? ui_->optScale_1 : index == 2 ? ui_->optScale_2 : ui_->optScale_0;
}

void frmEditAxis::Form_Load() {
    const bool x = plot_->Axis == 1;
    loadedAxis_ = plot_->Axis;
    const ChartSettings& chart = plot_->pltSDF()->Settings();
    setWindowTitle(x ? "X-Axis Plot Edit" : "Y-Axis Plot Edit");
    optAxisPosition(1)->setText(x ? "Top" : "Left");
    optAxisPosition(2)->setText(x ? "Bottom" : "Right");
    optAxisPosition(0)->setText("Default");
    const int position = x ? plot_->XAxisPosition : plot_->YAxisPosition;
    const int scale = x ? plot_->XAxisScale : plot_->YAxisScale;
    // A stored value outside 0 to 2 checks no button, so the buttons keep the state they had.
    if (position >= 0 && position <= 2) optAxisPosition(position)->setChecked(true);
    if (scale >= 0 && scale <= 2) optScale(scale)->setChecked(true);
    ui_->txtMinScale->setText(ToQt(FormatNumber(x ? plot_->XAxisScaleMin : plot_->YAxisScaleMin, "0.00")));
    ui_->txtMaxScale->setText(ToQt(FormatNumber(x ? plot_->XAxisScaleMax : plot_->YAxisScaleMax, "0.00")));
    // The number of divisions is not read back from the plot window; each load starts it at 1.
    ui_->txtNumDivisions->setText("1");
    ui_->txtAxisLabel->setText(ToQt(x ? chart.XAxis.Title : chart.YAxis.Title));
    // The minimum, maximum and division boxes are open only for scale choice 2, the user-defined
    // one.
    EnableScale(scale == 2);
    // Filling the dialog counts as an edit.
    ui_->cmdApply->setEnabled(true);
}

void frmEditAxis::EnableScale(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->lblMax, ui_->lblMin, ui_->lblDivisions, ui_->txtMaxScale,
                                                      ui_->txtMinScale, ui_->txtNumDivisions})
        w->setEnabled(on);
}

void frmEditAxis::Edited() { ui_->cmdApply->setEnabled(true); }

void frmEditAxis::optAxisPosition_Click(int Index) {
    Edited();
    if (plot_->Axis == 1) plot_->XAxisPosition = static_cast<int16_t>(Index);
    else plot_->YAxisPosition = static_cast<int16_t>(Index);
}

void frmEditAxis::optScale_Click(int Index) {
    Edited();
    if (plot_->Axis == 1) plot_->XAxisScale = static_cast<int16_t>(Index);
    else plot_->YAxisScale = static_cast<int16_t>(Index);
    EnableScale(Index == 2);
}

bool frmEditAxis::ChooseTitleFont(frmPlot& plot, int16_t sender, QWidget* owner) {
    try {
        ChartSettings& chart = plot.pltSDF()->Settings();
        // The dialog opens with the chart's font name only; the current size and style are not
        // preselected.
        std::optional<QFont> f = fontDialog(QFont(ToQt(chart.FontName)), owner);
        if (!f) return false;
        // Sender 1 picks the axis title font and its size field, any other value the graph
        // title's. The name is stored before the size is converted, so an exception in the
        // conversion returns false with the new name already in the chart.
        chart.FontNameOf(sender == 1 ? kFontAxisTitles : kFontGraphTitle) = FromQt(f->family());
        int16_t points = CInt(f->pointSizeF());
        const int16_t size = PlotFormat::FontSizer(points);
        (sender == 1 ? plot.OTitleFontSize : plot.TitleFontSize) = size;
        // Bold without italic, for example, is passed on as "TrueFalse".
        std::string style = StyleSettings(*f);
        PlotFormat::FontStyler(style, sender, plot);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void frmEditAxis::cmdFont_Click() {
    // The new size and style reach the chart only with Apply, so a chosen font counts as an edit.
    if (ChooseTitleFont(*plot_, 1, this)) Edited();
}

int frmEditAxis::ValidateAxisScale() {
    PlotFormat::ScaleCheck c;
    try {
        // The raw texts are passed on, so reading them as numbers can throw. That case and a
        // refusal both return 1, which makes the callers stop before anything is stored.
        c = PlotFormat::ValidateAxisScale(FromQt(ui_->txtMinScale->text()), FromQt(ui_->txtMaxScale->text()),
                                          FromQt(ui_->txtNumDivisions->text()));
    } catch (const std::exception& e) {
        // A number too large to read: said, and nothing is stored.
        ReportError(e.what(), "frmEditAxis", "cmdApply_Click", 100);
        return 1;
    }
    if (!c.Refused) return 0;
    MsgBox(c.Message, MsgButtons::OK, MsgIcon::None, c.Title);
    // The divisions box takes the focus unless the check names the maximum or the minimum.
    QLineEdit* box = ui_->txtNumDivisions;
    if (c.FocusOn == PlotFormat::ScaleCheck::Focus::Max) box = ui_->txtMaxScale;
    if (c.FocusOn == PlotFormat::ScaleCheck::Focus::Min) box = ui_->txtMinScale;
    box->setFocus();
    return 1;
}

void frmEditAxis::cmdApply_Click() {
    if (ValidateAxisScale() == 1) return;
    // Storing, sending and redrawing are guarded one by one: a failure is reported and the steps
    // after it still run.
    try {
        PlotFormat::ApplyAxisScale(*plot_, FromQt(ui_->txtMinScale->text()), FromQt(ui_->txtMaxScale->text()),
                                   FromQt(ui_->txtNumDivisions->text()));
    } catch (const std::exception& e) {
        ReportError(e.what(), "frmEditAxis", "cmdApply_Click", 102);
    }
    ChartControl* chart = plot_->pltSDF();
    try {
        // The scale must be stored before this call, which takes the plot window's state along
        // with the label text.
        PlotFormat::SendAxisSettings(*plot_, chart->Settings(), FromQt(ui_->txtAxisLabel->text()));
    } catch (const std::exception& e) {
        ReportError(e.what(), "frmEditAxis", "cmdApply_Click", 104);
    }
    try {
        // The redraw follows the settings so that it can show them.
        chart->SetDrawMode(kDrawChart);
    } catch (const std::exception& e) {
        ReportError(e.what(), "frmEditAxis", "cmdApply_Click", 144);
    }
    ui_->cmdApply->setEnabled(false);
}

void frmEditAxis::cmdOK_Click() {
    // cmdApply_Click does not tell its caller about a refusal, so the check is made here first. A
    // refused scale then keeps the dialog open with the focus on the box concerned; a valid one is
    // checked a second time inside Apply.
    if (ValidateAxisScale() == 1) return;
    cmdApply_Click();
    close();
}
