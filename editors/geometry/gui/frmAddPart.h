#pragma once
// The body dialog: a new body (EditPartRow 0) or the name, letters and symmetry of a row of the
// bodies editor's grid. OK writes into the editor's working copy only.
#include <QDialog>
#include <memory>

class BodyGrid;
namespace Ui {
class frmAddPart;
}

class frmAddPart : public QDialog {
    Q_OBJECT
public:
    frmAddPart(BodyGrid& bodies, int editPartRow, QWidget* parent = nullptr);
    ~frmAddPart() override;
    Ui::frmAddPart* ui() { return ui_.get(); }

    // 0 add mode, a grid row in edit mode; -1 once OK has rewritten the row.
    int EditPartRow() const { return editPartRow_; }
    // The grid's data rows when the dialog opened; OK adds one.
    int NumberOfRows() const { return numberOfRows_; }

    void Form_Load();
    void cmbPart_Change();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::frmAddPart> ui_;
    BodyGrid& bodies_;
    int editPartRow_;
    int numberOfRows_;
};
