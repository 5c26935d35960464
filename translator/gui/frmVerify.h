#pragma once
// "Verify suspension type for export to Vantiro": confirms the axle type, front or rear and the
// stabilizer bar before the SDF export writes its file. Borderless and modal; it closes only
// through "Continue", which stores the three export codes.
#include <QDialog>
#include <memory>

namespace Ui {
class frmVerify;
}

class frmVerify : public QDialog {
    Q_OBJECT
public:
    // anchor: the export window's "SDFs to Export" frame; the dialog places itself 200 twips
    // below it and 50 twips right of its left edge.
    explicit frmVerify(QWidget* anchor = nullptr, QWidget* parent = nullptr);
    ~frmVerify() override;
    Ui::frmVerify* ui() { return ui_.get(); }

    void Command1_Click();

protected:
    void reject() override {}  // no way out but "Continue"

private:
    void Form_Load(QWidget* anchor);
    std::unique_ptr<Ui::frmVerify> ui_;
};
