// The main window's commands open the vehicle windows, each of its own kind.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <vector>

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

// Builds a real main window over the fixture's model. The tests call its command handlers directly
// and then look for the opened windows by name.
class MainWindowOpensTest : public VehicleWindowTest {
protected:
    void SetUp() override {
        VehicleWindowTest::SetUp();
        // The picture must be in the program folder before the suspension window is opened, as
        // that window loads it from there.
        dir.ProvideResources({"Template.jpg"});
        win = new frmMain();
        // The global is set before the load handler runs, so code reached from there already finds
        // the main window.
        MainWindow = win;
        win->MDIForm_Load();
    }
    // The order matters: the vehicle windows close and their events run while the main window
    // still exists, then the main window goes, and the base fixture is taken down last. The
    // grounding state belongs to no window and is set back by hand.
    void TearDown() override {
        WindowRegistry::CloseAll();
        WindowTest::Settle();
        delete win;
        SubFrame::SetGrounded(false);
        VehicleWindowTest::TearDown();
    }
    template <class W>
    static W* Open(const char* name) {
        // The cast gives null for a window that is not open and for one of another class, so a
        // result that is not null proves the kind as well.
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

    // The answer is laid ready before the click, since a question must find it when it is asked.
    prompt.Answer(MsgResult::Yes);
    win->VelkBut_Click(7);
    EXPECT_NE(Open<frmLeafSpring>("frmLeafSpring"), nullptr);
    win->VelkBut_Click(0);
    WindowTest::Settle();
    EXPECT_EQ(Open<frmLeafSpring>("frmLeafSpring"), nullptr) << "the side bar closes the editor before";

    // The handler goes by the action's check mark, so the mark is set first: checked opens the
    // picture, unchecked closes it.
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

// At the main window's first-start size every control of a vehicle window shows whole: nothing
// runs past the window's edge, frames and buttons do not cover one another, and no frame is
// squeezed below what its rows need.
TEST_F(MainWindowOpensTest, TheVehicleWindowShowsEveryControlAtTheFirstStartSize) {
    // The main window has to be shown and its events processed before measuring, because layouts
    // give their final sizes only then.
    win->show();
    win->tbToolBar_ButtonClick("Vehicle");
    WindowTest::Settle();
    QWidget* w = Open<frmVehicle>("frmVehicle");
    ASSERT_NE(w, nullptr);
    WindowTest::Shot(win, "frmVehicle_first_start");
    std::vector<QWidget*> shown;
    // Only direct children have a geometry in this window's own coordinates, so only they can be
    // compared with its rectangle and with one another. Hidden ones are left out, since they take
    // no room on the screen.
    for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisibleTo(w)) shown.push_back(c);
    ASSERT_FALSE(shown.empty());
    for (size_t i = 0; i < shown.size(); ++i) {
        const QString name = shown[i]->objectName();
        EXPECT_TRUE(w->rect().contains(shown[i]->geometry())) << name.toStdString();
        // A child with a layout reports through its minimum size hint what its rows need; being
        // smaller than that means its content is squeezed.
        if (shown[i]->layout()) {
            EXPECT_GE(shown[i]->height(), shown[i]->minimumSizeHint().height()) << name.toStdString();
            EXPECT_GE(shown[i]->width(), shown[i]->minimumSizeHint().width()) << name.toStdString();
        }
        // Starting at i + 1 compares each pair once: three children give 0-1, 0-2 and 1-2.
        for (size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                << name.toStdString() << " and " << shown[j]->objectName().toStdString();
    }
}

}  // namespace
