#pragma once
// "Pick Graphic Deflection": picks one reported load case whose deflected position the
// graphics are to show. LoadCase is read after the window has closed; -1 means cancelled.
#include <QDialog>
#include <cstdint>
#include <memory>

namespace Ui {
class frmPickGraphicDeflection;
}

class frmPickGraphicDeflection : public QDialog {
    Q_OBJECT
public:
    explicit frmPickGraphicDeflection(QWidget* parent = nullptr);
    ~frmPickGraphicDeflection() override;
    Ui::frmPickGraphicDeflection* ui() { return ui_.get(); }

    int16_t LoadCase() const;

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void reject() override { cmdCancel_Click(); }  // Escape presses Cancel

private:
    void Form_Load();
    std::unique_ptr<Ui::frmPickGraphicDeflection> ui_;
    int16_t loadCase_ = -1;
};
