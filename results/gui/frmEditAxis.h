#pragma once
// The axis dialog: position, scale (default, zero origin or user-defined minimum, maximum and
// divisions) and title font of one axis of the plot window's chart. Settings go into the plot
// window's public state at once; Apply sends them to the chart.
#include <QDialog>
#include <QFont>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class frmPlot;
class QRadioButton;

namespace Ui {
class frmEditAxis;
}

class frmEditAxis : public QDialog {
    Q_OBJECT
public:
    explicit frmEditAxis(frmPlot* plot);
    ~frmEditAxis() override;
    Ui::frmEditAxis* ui() { return ui_.get(); }

    // Fills the dialog from the plot window's state for the axis it names now.
    void Form_Load();

    void optAxisPosition_Click(int Index);
    void optScale_Click(int Index);
    void cmdFont_Click();
    void cmdApply_Click();
    void cmdOK_Click();
    void cmdCancel_Click() { close(); }

    QRadioButton* optAxisPosition(int index) const;
    QRadioButton* optScale(int index) const;

    // The font dialog of the axis and graph settings dialogs: the chosen font, nothing for
    // Cancel. Tests replace it.
    static std::function<std::optional<QFont>(const QFont& initial, QWidget* owner)> fontDialog;
    // "TrueFalse" and the like: the bold flag, then the italic flag, of a font.
    static std::string StyleSettings(const QFont& font);
    // The font dialog for the axis titles (sender 1) or the graph title (sender 2): the chosen
    // name goes to the chart at once, size and style into the plot window's state. False when
    // cancelled, or when the size cannot be stored (what was done before stays done).
    static bool ChooseTitleFont(frmPlot& plot, int16_t sender, QWidget* owner);

private:
    // 1 when the scale boxes are refused (after the message), 0 when they pass.
    int ValidateAxisScale();
    void EnableScale(bool on);
    void Edited();

    std::unique_ptr<Ui::frmEditAxis> ui_;
    frmPlot* plot_;
    int loadedAxis_ = 0;
};
