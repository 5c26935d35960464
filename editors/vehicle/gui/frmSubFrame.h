#pragma once
// The sub-frame window: up to six bushings in two grids (locations and rates) with their
// Symmetric boxes, and the grounding switch, which acts at once. OK runs the sub-frame
// generator; Cancel closes without writing the rows.
#include <QWidget>
#include <array>
#include <memory>

#include "editors/vehicle/SubFrame.h"
#include "util/gui/clsEmbedControls.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
namespace Ui {
class frmSubFrame;
}

class frmSubFrame : public QWidget {
    Q_OBJECT
public:
    explicit frmSubFrame(QWidget* parent = nullptr);
    ~frmSubFrame() override;

    void cmdAddBushing_Click();
    void cmdDeleteBushing_Click();
    void chkSubFrameOnOff_Click();
    void cmdOK_Click();
    void cmdCancel_Click() { close(); }
    SubFrame::Entries WindowEntries() const;

    QTableWidget *grdSubframeLocation, *grdBushingRates;
    std::array<QCheckBox*, SubFrame::kMaxBushings> chkSymPoint;
    QCheckBox* chkSubFrameOnOff;
    QPushButton *cmdAddBushing, *cmdDeleteBushing, *cmdOk, *cmdCancel;
    QLabel* Image1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Form_Load();
    void placeSymmetricBoxes();
    void hideEditors();

    int loadedBushingCount_ = 0;
    clsEmbedControls::Collection locationEditors_, rateEditors_;
    std::unique_ptr<clsEmbedControls> locationEmbed_, rateEmbed_;
    std::unique_ptr<Ui::frmSubFrame> ui_;
};

// The grounding state as a small picture in the main window's status bar.
void ShowSubFrameGrounding();
