#pragma once
// The print selection of the result print-outs: which reported cases of the SDF values, joint
// loads or point displacements go to the printer, and the printer.
#include <QDialog>
#include <QFont>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPrinter;
class QRadioButton;

namespace Ui {
class frmSDFPrintOut;
}

class frmSDFPrintOut : public QDialog {
    Q_OBJECT
public:
    // Sets PrintType and CurrentCase and shows the window: a new one loads with them, an open
    // one comes forward and keeps the caption and list of its first load.
    static frmSDFPrintOut* Open(int printType, int currentCase);

    explicit frmSDFPrintOut(int printType, int currentCase, QWidget* parent = nullptr);
    ~frmSDFPrintOut() override;
    Ui::frmSDFPrintOut* ui() { return ui_.get(); }

    void SetPrintType(int Value) { printType_ = Value; }
    void SetCurrentCase(int Value) { currentCase_ = Value; }
    int PrintType() const { return printType_; }
    int CurrentCase() const { return currentCase_; }
    int UnreportedCaseCount() const { return unreportedCaseCount_; }
    const std::vector<int>& PrintCases() const { return printCases_; }

    void optPrintOptions_Click(int Index);
    void cmdPrinterSetup_Click();
    void cmdOK_Click();
    void cmdCancel_Click() { close(); }

    void PrintSDFOut();
    void PrintLoadOut();

    // The face of the print-outs.
    static QFont PrintFont();

    // The printer dialog; true when the user confirmed. Tests replace it.
    static std::function<bool(QPrinter& printer, QWidget* owner)> printerDialog;

private:
    void Form_Load();
    void PrintDisplacementOut();
    void PrintKind(int printType);
    QRadioButton* optPrintOptions(int index) const;

    std::unique_ptr<Ui::frmSDFPrintOut> ui_;
    int printType_ = 1;
    int currentCase_ = 0;
    int unreportedCaseCount_ = 0;
    std::vector<int> printCases_;
};
