/*
 * The graph title and up to five legend texts are copied from the chart's settings into the
 * dialog, and Apply writes them back and redraws. The title font takes another path: its name goes
 * into the chart as soon as it is chosen, while size and style wait in the plot window until
 * Apply. Closing with Cancel therefore drops edited texts but not a chosen font name.
 */
#include "results/gui/frmGraphSettings.h"

#include "util/gui/QtUserPrompt.h"
#include "results/gui/ChartControl.h"
#include "results/gui/frmEditAxis.h"
#include "results/gui/frmPlot.h"
#include "ui_frmGraphSettings.h"

frmGraphSettings::frmGraphSettings(frmPlot* plot)
    : QDialog(plot), ui_(std::make_unique<Ui::frmGraphSettings>()), plot_(plot) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    connect(ui_->txtPlotTitle, &QLineEdit::textChanged, this, [this] { ui_->cmdApply->setEnabled(true); });
    connect(ui_->cmdFont, &QPushButton::clicked, this, [this] { cmdFont_Click(); });
    connect(ui_->cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(ui_->cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(ui_->cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    Form_Load();
}

frmGraphSettings::~frmGraphSettings() = default;

QLineEdit* frmGraphSettings::txtLegendLabels(int index) const {
    QLineEdit* boxes[5] = {ui_->txtLegendLabels_0, ui_->txtLegendLabels_1, ui_->txtLegendLabels_2,
                           ui_->txtLegendLabels_3, ui_->txtLegendLabels_4};
    // An index outside 0 to 4 is moved to the nearest box instead of reading past the array.
    return boxes[std::clamp(index, 0, 4)];
}

QLabel* frmGraphSettings::lblLegendLabel(int index) const {
    QLabel* labels[5] = {ui_->lblLegendLabel_0, ui_->lblLegendLabel_1, ui_->lblLegendLabel_2, ui_->lblLegendLabel_3,
                         ui_->lblLegendLabel_4};
    return labels[std::clamp(index, 0, 4)];
}

void frmGraphSettings::Form_Load() {
    const ChartSettings& chart = plot_->pltSDF()->Settings();
    ui_->txtPlotTitle->setText(ToQt(chart.GraphTitle));
    // Boxes count from 0 and legends from 1, so box k shows legend k + 1. The first box is filled
    // as it is, without the test for blank text that the others get.
    txtLegendLabels(0)->setText(ToQt(chart.Legend(1)));
    for (int i = 1; i <= 4; ++i) {
        const QString t = ToQt(chart.Legend(i + 1));
        // A legend holding only blanks counts as unused: its box is emptied and locked, and Apply
        // then stores an empty text for it.
        const bool used = !t.trimmed().isEmpty();
        txtLegendLabels(i)->setEnabled(used);
        lblLegendLabel(i)->setEnabled(used);
        txtLegendLabels(i)->setText(used ? t : QString());
    }
}

void frmGraphSettings::cmdFont_Click() {
    if (frmEditAxis::ChooseTitleFont(*plot_, 2, this)) ui_->cmdApply->setEnabled(true);
}

void frmGraphSettings::cmdApply_Click() {
    ChartSettings& chart = plot_->pltSDF()->Settings();
    chart.GraphTitle = FromQt(ui_->txtPlotTitle->text());
    // FontUse is set first because the size and style calls below do not say themselves which font
    // they mean.
    chart.FontUse = kFontGraphTitle;
    chart.SetFontSize(plot_->TitleFontSize);
    chart.SetFontStyle(plot_->TitleFontStyle);
    for (int k = 0; k <= 4; ++k) chart.Legend(k + 1) = FromQt(txtLegendLabels(k)->text());
    // Redrawing comes after the title, font and legends are all stored, so one pass shows every
    // change.
    plot_->pltSDF()->SetDrawMode(kDrawChart);
    ui_->cmdApply->setEnabled(false);
}

void frmGraphSettings::cmdOK_Click() {
    // Nothing here can be refused, so unlike the axis dialog this one closes without a check.
    cmdApply_Click();
    close();
}
