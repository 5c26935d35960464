// The main window's commands open the vehicle windows, each of its own kind.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>

#include "app/ProgramState.h"
#include "app/gui/FormFactory.h"
#include "app/gui/WindowRegistry.h"
#include "app/gui/frmMain.h"
#include "editors/vehicle/gui/frmCover2.h"
#include "editors/vehicle/gui/frmLeafSpring.h"
#include "editors/vehicle/gui/frmStaBar.h"
#include "editors/vehicle/gui/frmSubFrame.h"
#include "editors/vehicle/gui/frmSuspensionPic.h"
#include "editors/vehicle/gui/frmVehicle.h"
#include "tests/gui_vehicle/VehicleWindowFixture.h"
#include "ui_frmMain.h"

namespace {

class MainWindowOpensTest : public VehicleWindowTest {
protected:
    void SetUp() override {
        VehicleWindowTest::SetUp();
        dir.ProvideResources({"Template.jpg"});
        win = new frmMain();
        MainWindow = win;
        win->MDIForm_Load();
    }
    void TearDown() override {
        WindowRegistry::CloseAll();
        WindowTest::Settle();
        delete win;
        SubFrame::SetGrounded(false);
        VehicleWindowTest::TearDown();
    }
    template <class W>
    static W* Open(const char* name) {
        return qobject_cast<W*>(WindowRegistry::Find(name));
    }
    frmMain* win = nullptr;
};

TEST_F(MainWindowOpensTest, ToolbarSideBarAndViewMenuOpenTheVehicleWindows) {
    win->tbToolBar_ButtonClick("Cover");
    ASSERT_NE(Open<frmCover2>("frmCover2"), nullptr);
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(Open<frmCover2>("frmCover2")->parentWidget()));
    win->tbToolBar_ButtonClick("Vehicle");
    EXPECT_NE(Open<frmVehicle>("frmVehicle"), nullptr);
    win->tbToolBar_ButtonClick("Stabar");
    EXPECT_NE(Open<frmStaBar>("frmStaBar"), nullptr);
    win->tbToolBar_ButtonClick("Subframe");
    frmSubFrame* sub = Open<frmSubFrame>("frmSubFrame");
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isWindow()) << "a window of its own, not an MDI child";
    auto* grounding = win->statusBar()->findChild<QLabel*>("lblSubFrameGrounding");
    ASSERT_NE(grounding, nullptr) << "the grounding state in the status bar";
    EXPECT_EQ(grounding->toolTip(), "Sub-frame grounded");
    sub->chkSubFrameOnOff->click();
    EXPECT_EQ(grounding->toolTip(), "Sub-frame free");

    prompt.Answer(MsgResult::Yes);
    win->VelkBut_Click(7);
    EXPECT_NE(Open<frmLeafSpring>("frmLeafSpring"), nullptr);
    win->VelkBut_Click(0);
    WindowTest::Settle();
    EXPECT_EQ(Open<frmLeafSpring>("frmLeafSpring"), nullptr) << "the side bar closes the editor before";

    win->ui()->mnuViewSuspensionPicture->setChecked(true);
    win->mnuViewSuspensionPicture_Click();
    frmSuspensionPic* picture = Open<frmSuspensionPic>("frmSuspensionPic");
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->PictureLoaded()) << "the program folder's Template.jpg";
    win->ui()->mnuViewSuspensionPicture->setChecked(false);
    win->mnuViewSuspensionPicture_Click();
    WindowTest::Settle();
    EXPECT_EQ(Open<frmSuspensionPic>("frmSuspensionPic"), nullptr);
}

}  // namespace
