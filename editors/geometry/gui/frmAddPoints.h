#pragma once
// The point dialog: a new point (EditPointRow 0) or an existing row of the points editor's
// grid, with its body, a twin on a secondary body and its relative points. OK writes into the
// points editor's working copy only; the editor's Apply writes the model.
#include <QDialog>
#include <memory>

#include "editors/geometry/PointEntry.h"
#include "util/gui/clsEmbedControls.h"

class PointGrid;
namespace Ui {
class frmAddPoints;
}

class frmAddPoints : public QDialog {
    Q_OBJECT
public:
    frmAddPoints(PointGrid& points, int editPointRow, QWidget* parent = nullptr);
    ~frmAddPoints() override;
    Ui::frmAddPoints* ui() { return ui_.get(); }

    int EditPointRow() const { return editPointRow_; }
    // True when OK found an edited coordinate changed.
    bool PointChange() const { return pointChange_; }
    // The entries as the controls hold them.
    PointEntry Entries() const;

    void Form_Load();
    void chkSecondaryPart_Click();
    void cmdAddRelative_Click();
    void cmdDeleteRelative_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    bool ValidateEntries();
    void CheckForChangesPointData();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadEmbedControls();
    void FillPointNameKeyword();
    void grdRelativePoints_EnterCell();
    void appendRelativeRow(const RelativeEntry& r);

    std::unique_ptr<Ui::frmAddPoints> ui_;
    PointGrid& points_;
    int editPointRow_;
    bool pointChange_ = false;
    float loaded_[3] = {0, 0, 0};
    std::vector<int> deletedRelatives_;
    PointDialog::EntryCheck lastCheck_;
    clsEmbedControls::Collection editors_;
    std::unique_ptr<clsEmbedControls> embed_;
};
