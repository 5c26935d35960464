#pragma once
// "SDF Export": writes the SDF results of every reported case, for all, the displayed or the
// picked SDFs, as the comma-separated file the parameter-file translator reads.
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QRadioButton;

namespace Ui {
class frmSDFExport;
}

class frmSDFExport : public QWidget {
    Q_OBJECT
public:
    explicit frmSDFExport(QWidget* parent = nullptr);
    ~frmSDFExport() override;
    Ui::frmSDFExport* ui() { return ui_.get(); }

    void optExport_Click(int index);
    void cmdFilePath_Click();
    void cmdOK_Click();
    void cmdCancel_Click() { close(); }

    // The selection the chosen option stands for: SDF numbers in column order, 0 = skip.
    std::vector<int> Selection() const;

    // Shows the export kind dialog (frmVerify) modally below the "SDFs to Export" frame. Tests
    // replace it.
    static std::function<void(frmSDFExport& window)> verify;

private:
    void Form_Load();
    QRadioButton* optExport(int index) const;

    std::unique_ptr<Ui::frmSDFExport> ui_;
};
