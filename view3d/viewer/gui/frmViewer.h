#pragma once
// The model viewer: the scene of the model in 3-D through the drawing control QEL, its
// animation through the solved cases, the case picker, the part list and editor, and pictures.
#include <QMainWindow>
#include <QTimer>
#include <array>
#include <memory>
#include <string>

#include "view3d/viewer/ViewerScene.h"

class QLabel;
namespace Ui {
class frmViewer;
}
class VelkControl;

class frmViewer : public QMainWindow {
    Q_OBJECT
public:
    explicit frmViewer(QWidget* parent = nullptr);
    ~frmViewer() override;

    void KMV_Start_with_Deflections(const ViewerInput& in) { Vw_KickOff_wdef(in); }
    void KMV_Start_without_Deflections(const ViewerInput& in) { Vw_KickOff_wodef(in); }
    void Vw_KickOff_wdef(const ViewerInput& in);
    void Vw_KickOff_wodef(const ViewerInput& in);

    Ui::frmViewer* ui() const { return ui_.get(); }
    ViewerScene& Scene() { return *scene_; }
    VelkControl* QEL() const;
    QTimer& tmrAnimation() { return timer_; }
    QLabel* StatusPanel(int i) const { return panels_.at(i - 1); }

    // Handlers.
    void Form_Load();
    void cmdAnimation_Click();
    void sldFrameRate_Change();
    void tmrAnimation_Timer();
    void cmdDisplace_Click();
    void lstPickLoad_Click(int row);
    void mnuLoadCase_Click(int frame);
    void chkFastCoils_Click();
    void chkStereo_Click();
    void mnuView_Click(int n);
    void cmdParts_Click();
    void lstPickPart_Click(int row);
    void Command1_Click();
    void vsbrLibMat_Change();
    void hsbrTransparent_Change();
    void Command5_Click();
    void cmdOKCancel_Click(int index);
    void mnuSavePicture_Click();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void fillParts();
    void SaveNumberOfViews(int n);
    void layOutControl();
    void placeFoot();
    void tellWhenItCannotDraw();
    std::unique_ptr<Ui::frmViewer> ui_;
    std::unique_ptr<ViewerScene> scene_;
    QTimer timer_;
    std::array<QLabel*, 4> panels_{};
    float rateClock_ = 0;
    int rateTicks_ = 0;
    bool loading_ = false;
    std::string cannotDraw_;  // why the 3-D view cannot draw here (empty: it can)
    std::array<QWidget*, 3> foot_{};  // the boxes and Close Viewer at the foot of the left column
    std::array<int, 3> footTop_{};    // their tops as designed
};
