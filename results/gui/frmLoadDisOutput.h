#pragma once
// "Load Output": the joint loads of every assembly or the point displacements of one reported
// load case, with print-out, export and copy.
#include <QWidget>
#include <memory>

class QMenu;

namespace Ui {
class frmLoadDisOutput;
}

class frmLoadDisOutput : public QWidget {
    Q_OBJECT
public:
    explicit frmLoadDisOutput(QWidget* parent = nullptr);
    ~frmLoadDisOutput() override;
    Ui::frmLoadDisOutput* ui() { return ui_.get(); }
    QMenu* mnuEdit() const { return mnuEdit_; }

    int UnreportedCaseCount() const { return unreportedCaseCount_; }
    int SelectedCase() const;

    void cboLoad_Click();
    void optLoad_Click();
    void optDisplacement_Click();
    // Button 2 (the right one) opens the Edit menu at the grid position.
    void grdOutput_MouseDown(int button, const QPoint& at);
    void mnuEditCopy_Click();
    void cmdPrint_Click();
    void cmdExport_Click();

private:
    void Form_Load();
    void Fill();
    void SwitchView();

    std::unique_ptr<Ui::frmLoadDisOutput> ui_;
    QMenu* mnuEdit_ = nullptr;
    int unreportedCaseCount_ = 0;
};
