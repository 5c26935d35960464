// The model viewer window over the solved example, under a virtual display.
#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QListWidget>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

#include "app/ModelTables.h"
#include "app/clsModel.h"
#include "app/gui/FormFactory.h"
#include "app/gui/WindowRegistry.h"
#include "app/gui/frmMain.h"
#include "app/modCreateDelete.h"
#include "solver/Run.h"
#include "solver/RunCsv.h"
#include "tests/support/ExampleModelFile.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolder.h"
#include "tests/support/gui/ViewerTestHelpers.h"
#include "tests/support/gui/WindowTestHelpers.h"
#include "tools/ExampleModels.h"
#include "ui_frmViewer.h"
#include "util/ProgramFolders.h"
#include "util/gui/clsFileOpenSaveDialog.h"
#include "view3d/control/gui/VelkControl.h"
#include "view3d/viewer/gui/frmViewer.h"

namespace {

// The fixture solves the example in a temporary folder before each test and loads the main window
// over it. The tests then open the viewer through Draw(), call its click handlers directly and
// read the results from the scene, the widgets and the prompt messages.
class ViewerWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both flags are globals that outlive a test. Clearing them means the assertion on
        // ModelSolved below can only pass through this solve, and a viewer opened by an earlier
        // test does not count as open.
        ModelSolved = false;
        ViewerOpen = false;
        OpenExampleInProgramFolder(dir, ExampleModels::kFrontDoubleWishbone);
        // The parts are added only when the opened example has none of its own.
        if (Graphics.Count() == 0) AddElements();
        ASSERT_TRUE(modRun::WriteStandardLoadCases("Ride")) << prompt.All();
        modRun::RunHooks hooks;
        modRun::SolveModel(hooks);
        ASSERT_TRUE(ModelSolved) << prompt.All();
        // Messages from opening and solving are dropped here, so tests that expect no message, or
        // exactly one, count only what the viewer raises.
        prompt.Clear();
        win = ViewerTest::LoadMainWindow();
    }
    void TearDown() override {
        // The test's lambdas capture locals of its body by reference, and those are gone by now.
        // The static hook must not keep them.
        clsFileOpenSaveDialog::testAnswer = nullptr;
        ViewerTest::CloseAll(win);
    }
    // Parts of the left corner: tire, arms, spring, a ball joint, a knuckle pin and the tie rod.
    static void AddElements() {
        auto add = [](int p1, int p2, float a, float b, float c, int kind, int colour, float alpha, const char* name) {
            modCreateDelete::CreateGraphicsStatement(p1, p2, a, b, c, kind, colour, alpha, name, -9999);
        };
        add(301, 4301, 640, 400, 200, 1, 19, 1, "Tire");
        add(302, 102, 30, 30, 0, 3, 9, 1, "Upper arm front");
        add(302, 103, 30, 30, 0, 3, 9, 1, "Upper arm rear");
        add(303, 202, 36, 36, 0, 3, 9, 1, "Lower arm front");
        add(303, 203, 36, 36, 0, 3, 9, 1, "Lower arm rear");
        add(204, -105, 110, 12, 6, 2, 16, 1, "Spring");
        add(303, 302, 50, 30, 0, 3, 11, 1, "Knuckle");
        add(304, 8101, 20, 20, 0, 3, 12, 1, "Tie rod");
        add(302, 0, 50, 0, 0, 6, 12, 1, "Upper ball joint");
        add(301, 4301, 200, 40, 0, 5, 12, 1, "Spindle");
    }
    // Dereferences win, so it works only after SetUp has run to its end.
    frmViewer* Draw() { return ViewerTest::Draw(*win); }
    TempFolder dir;
    ScriptedPrompt prompt;
    frmMain* win = nullptr;
};

TEST_F(ViewerWindowTest, DrawOpensOneViewerOverTheSolvedModelAndStepsThroughItsCases) {
    frmViewer* v = Draw();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(ViewerOpen);
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->windowTitle(), "Kinevra Model Viewer");
    ViewerScene& s = v->Scene();
    EXPECT_EQ(s.ElementCount, Graphics.Count());
    EXPECT_EQ(s.CaseCount, LoadCases.Count());
    // Scene arrays and Graphics are read from 1 up to and including the count.
    for (int i = 1; i <= s.ElementCount; ++i) EXPECT_GT(s.ObjectIds[i], 0) << Graphics[i].Name;
    EXPECT_EQ(s.LibraryMaterialCount, 24);
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    // Load cases that are a single space get no row in the list: 12 entries with 2 of them blank
    // would give 10 rows.
    EXPECT_EQ(v->ui()->lstPickLoad->count(), LoadCases.Count() - int(std::count(LoadCases.begin(), LoadCases.end(), " ")));

    // The tire follows the wheel centre from the first reported case to the last.
    int tire = 0;
    // An id of 0 serves as "not found", since the loop above expects every element's id to be
    // positive.
    for (int i = 1; i <= s.ElementCount; ++i)
        if (s.ElementCodes[i][3] == 1) tire = s.ObjectIds[i];
    ASSERT_GT(tire, 0);
    const MemMesh* mesh = nullptr;
    auto wheelZ = [&] {
        // The tire's mesh is the live mesh with the tire's vertex count.
        for (auto& m : v->QEL()->Engine().meshes)
            if (m->alive && m->vertices.size() == 2496u) mesh = m.get();
        return mesh->position.y;  // engine y is model z
    };
    // The list is shown on purpose, so that finding it hidden after the click proves that the
    // handler hid it.
    v->ui()->lstPickLoad->setVisible(true);
    QListWidgetItem* first = v->ui()->lstPickLoad->item(0);
    QListWidgetItem* last = v->ui()->lstPickLoad->item(v->ui()->lstPickLoad->count() - 1);
    v->lstPickLoad_Click(v->ui()->lstPickLoad->row(first));
    float z1 = wheelZ();
    EXPECT_FALSE(v->ui()->lstPickLoad->isVisible());
    EXPECT_EQ(v->StatusPanel(4)->text(), first->text());
    v->lstPickLoad_Click(v->ui()->lstPickLoad->row(last));
    float z2 = wheelZ();
    // The absolute value is compared because the first case may lie above or below the last.
    EXPECT_GT(std::fabs(z2 - z1), 10.0f) << "the wheel moves through the ride travel";

    // The animation runs on the timer at the slider's rate.
    v->ui()->sldFrameRate->setValue(16);
    v->cmdAnimation_Click();
    EXPECT_EQ(v->ui()->cmdAnimation->text(), "Stop");
    // 1000 ms / 16 frames is 62.5, and the interval drops the fraction to give 62.
    EXPECT_EQ(v->tmrAnimation().interval(), 62);
    EXPECT_TRUE(v->tmrAnimation().isActive());
    // The test steps the frames itself: a paint slower than the interval would let the timer in.
    v->tmrAnimation().stop();
    // The first tick must land on the first reported case, not on the one after it.
    v->tmrAnimation_Timer();
    EXPECT_EQ(s.CurrentFrame, s.FirstReportedCase);
    v->cmdAnimation_Click();
    EXPECT_FALSE(v->tmrAnimation().isActive());

    // Setting the variable, even to an empty value, turns on the screenshots. The block asserts
    // nothing itself.
    if (qEnvironmentVariableIsSet("KINEVRA_SHOTS")) {
        v->resize(1000, 680);
        v->QEL()->Logic().QEL_port_Shown(4);
        v->lstPickLoad_Click(v->ui()->lstPickLoad->row(last));
        WindowTest::Shot(v, "frmViewer");
        VelkControl* qel = v->QEL();
        qel->Command1_Click();
        WindowTest::Shot(v, "frmViewer-options");
        qel->Command2_Click();
        WindowTest::Shot(v, "frmViewer-layout");
        qel->Frame3_Click(3);
        qel->Command1_Click();
        qel->Command3_Click();
        WindowTest::Shot(v, "frmViewer-backgrounds");
        qel->Command4_Click();
    }

    // Draw again only brings it forward; closing clears the flag.
    EXPECT_EQ(Draw(), v);
    EXPECT_EQ(WindowRegistry::Windows().size(), 1u);
    // After this v is no longer used. The checks read the global flag and the registry, which do
    // not need the window to exist.
    v->close();
    WindowTest::Settle();
    EXPECT_FALSE(ViewerOpen);
    EXPECT_EQ(WindowRegistry::Find("frmViewer"), nullptr);
}

TEST_F(ViewerWindowTest, AnUnsolvedModelShowsTheDesignPositionOnly) {
    // The flag has to be cleared before Draw(), since the scene is expected to come up with no
    // cases. SetUp's solve did run, so the flag alone makes the difference.
    ModelSolved = false;
    frmViewer* v = Draw();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Scene().CaseCount, 0);
    EXPECT_FALSE(v->ui()->cmdAnimation->isEnabled());
    EXPECT_FALSE(v->ui()->cmdDisplace->isEnabled());
    EXPECT_EQ(v->ui()->mnuLoadCases->actions().size(), 1);
    EXPECT_FALSE(v->ui()->mnuDesign->isEnabled());
}

TEST_F(ViewerWindowTest, SavePictureWritesAnUprightJpegOfTheControl) {
    frmViewer* v = Draw();
    ASSERT_NE(v, nullptr);
    const std::string target = dir.Path("pictures/View.jpg");
    std::filesystem::create_directory(dir.Path("pictures"));
    std::string title;
    // The hook answers in place of the file dialog: a list of paths is a choice, an empty optional
    // a cancel. The title and the save type are folded into one string so that a single comparison
    // checks both.
    clsFileOpenSaveDialog::testAnswer = [&](const clsFileOpenSaveDialog& d, long type) {
        title = d.DialogTitle() + (type == 1 ? " (save)" : "");
        return std::optional<std::vector<std::string>>(std::vector<std::string>{target});
    };
    v->mnuSavePicture_Click();
    EXPECT_EQ(title, "Save Suspension Picture (save)");
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    QImageReader reader(QString::fromStdString(target));
    // Qt wants the format asked for before read() consumes the image.
    EXPECT_EQ(reader.format(), "jpeg");
    QImage jpg = reader.read();
    ASSERT_FALSE(jpg.isNull());
    EXPECT_EQ(jpg.size(), v->QEL()->size());
    EXPECT_EQ(ProgramFolders::PictureDirectory, dir.Path("pictures/"));
    // Upright: the grey ports and the options button at the top edge are where the control has them.
    QImage ctl = v->QEL()->Snapshot();
    // Mean grey, 0 to 255, of the rows from y0 up to but not including y1. Rows 0 to 50 of an
    // image 100 wide divide the sum by 5000.
    auto band = [](const QImage& img, int y0, int y1) {
        double s = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < img.width(); ++x) s += qGray(img.pixel(x, y));
        return s / ((y1 - y0) * img.width());
    };
    int h = jpg.height();
    // The top and bottom eighths are compared separately, so a flipped picture would swap the two
    // means. With a height of 400 these are rows 0 to 49 and 350 to 399. The tolerance of 8 leaves
    // room for JPEG loss.
    EXPECT_NEAR(band(jpg, 0, h / 8), band(ctl, 0, h / 8), 8);
    EXPECT_NEAR(band(jpg, h - h / 8, h), band(ctl, h - h / 8, h), 8);
    // An independent reader opens it.
    const QString identify = QStandardPaths::findExecutable("identify");
    // The check is skipped where the tool is not installed.
    if (!identify.isEmpty()) {
        QProcess p;
        p.start(identify, {"-format", "%m %w %h", QString::fromStdString(target)});
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(QString::fromLatin1(p.readAllStandardOutput()).trimmed(),
                  QString("JPEG %1 %2").arg(jpg.width()).arg(jpg.height()));
    }

    // A target that cannot be written: the warning, no file, the folder unchanged.
    dir.Write("afile", "x");
    // The parent in this path is a plain file, so the write fails whatever rights the user running
    // the test has.
    const std::string bad = dir.Path("afile/View.jpg");
    clsFileOpenSaveDialog::testAnswer = [&](const clsFileOpenSaveDialog&, long) {
        return std::optional<std::vector<std::string>>(std::vector<std::string>{bad});
    };
    v->mnuSavePicture_Click();
    // Fatal, because the next lines index the first message.
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, "Failed to save the picture to the file:\r\n" + bad);
    EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_FALSE(std::filesystem::exists(bad));
    EXPECT_EQ(ProgramFolders::PictureDirectory, dir.Path("pictures/"));
    // A cancelled dialog writes nothing.
    clsFileOpenSaveDialog::testAnswer = [](const clsFileOpenSaveDialog&, long) {
        return std::optional<std::vector<std::string>>();
    };
    v->mnuSavePicture_Click();
    // The count is still 1 from the failed save, so the cancel added no message.
    EXPECT_EQ(prompt.messages.size(), 1u);
}

TEST_F(ViewerWindowTest, ThePartEditorIsBuiltThoughNothingShowsIt) {
    frmViewer* v = Draw();
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(v->ui()->fraShowPart->isVisible());
    v->Command1_Click();
    EXPECT_EQ(prompt.Last(), "Pick a part before editing");
    v->cmdParts_Click();
    EXPECT_EQ(v->ui()->cmdParts->text(), "Close Parts");
    EXPECT_EQ(v->ui()->lstPickPart->count(), v->Scene().ElementCount);
    // List rows start at 0 and scene elements at 1, so row 0 is the element read below with index
    // 1.
    v->lstPickPart_Click(0);
    v->Command1_Click();
    EXPECT_TRUE(v->ui()->frmEditGraphic->isVisible());
    EXPECT_EQ(v->ui()->frmEditGraphic->title(), QString::fromStdString(v->Scene().ElementNames[1]));
    // The slider shows the element's alpha in tenths (the example's tire is half transparent).
    EXPECT_EQ(v->ui()->hsbrTransparent->value(), static_cast<int>(std::lround(v->Scene().ElementValues[1][4] * 10)));
    v->ui()->hsbrTransparent->setValue(7);
    // Index 0 accepts the edit: slider position 7 becomes alpha 0.7, and the editor gives way to
    // the parts list.
    v->cmdOKCancel_Click(0);
    EXPECT_FLOAT_EQ(v->Scene().ElementValues[1][4], 0.7f);
    EXPECT_FALSE(v->ui()->frmEditGraphic->isVisible());
    EXPECT_TRUE(v->ui()->lstPickPart->isVisible());
}

}  // namespace

// Meshes rebuilt every frame (leaf springs, coils drawn in full) leave the engine and the GPU as
// their replacements come: a long animation holds as many meshes as one frame.
TEST(ViewerAnimationTest, RebuiltMeshesLeaveTheEngineAndTheGpuInEveryPort) {
    // One run: the example to solve, the state of the fast coils box, and how many ports are
    // shown.
    struct Case {
        const char* example;
        bool fastCoils;
        int ports;
    };
    for (const Case& c : {Case{ExampleModels::kRearLeafSpringAxle, true, 4},
                          Case{ExampleModels::kFrontDoubleWishbone, false, 2}}) {
        SCOPED_TRACE(c.example);
        TempFolder dir;
        ScriptedPrompt prompt;
        // A fatal failure inside the helper only returns from the helper. This wrapper ends the
        // test as well.
        ASSERT_NO_FATAL_FAILURE(ViewerTest::SolveExample(dir, prompt, c.example));
        frmMain* win = ViewerTest::LoadMainWindow();
        frmViewer* v = ViewerTest::Draw(*win);
        ASSERT_NE(v, nullptr);
        v->resize(480, 360);
        v->ui()->chkFastCoils->setChecked(c.fastCoils);
        // setChecked() does not emit Qt's clicked signal, so the handler is called directly.
        v->chkFastCoils_Click();
        VelkControl& qel = *v->QEL();
        qel.Logic().QEL_port_Shown(c.ports);
        // A port draws once its window is on the screen; the window system places the ports just
        // shown a moment later.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            for (int p = 1; p <= c.ports; ++p)
                if (!qel.Picture(p)->Surface()->isExposed()) return false;
            return true;
        })) << "the ports did not come on the screen";
        ViewerScene& s = v->Scene();
        s.StartAnimation();
        // One frame moves the scene a single step and then renders it in each shown port, without
        // waiting for the timer.
        auto frame = [&] {
            s.NextFrame();
            for (int p = 1; p <= c.ports; ++p) qel.Picture(p)->Render();
        };
        // A whole sweep there and back first: some meshes get their vertices only in later cases.
        for (int f = 0; f < 2 * s.CaseCount + 2; ++f) frame();
        // Counts meshes with at least three vertices, enough for one triangle. The others are not
        // expected to have a GPU copy.
        auto drawable = [&] {
            size_t n = 0;
            for (auto& m : qel.Engine().meshes) n += m->vertices.size() >= 3;
            return n;
        };
        // The baseline is taken after the full sweep, when late meshes have their vertices. With 5
        // drawable meshes in 4 ports the GPU count would be 20.
        const size_t meshes = qel.Engine().meshes.size(), gpu = qel.GpuMeshCount();
        const int made = qel.Engine().nextMesh;
        EXPECT_EQ(gpu, drawable() * size_t(c.ports)) << "one GPU copy in each port";
        for (int f = 0; f < 300; ++f) {
            frame();
            // Fatal, so a growing count stops at the first bad frame instead of failing again in
            // each later one.
            ASSERT_EQ(qel.Engine().meshes.size(), meshes) << "frame " << f;
            ASSERT_EQ(qel.GpuMeshCount(), gpu) << "frame " << f;
        }
        // Without this check the steady counts could simply mean that nothing was rebuilt. The
        // counter must rise by at least one per frame.
        EXPECT_GE(qel.Engine().nextMesh - made, 300) << "meshes were rebuilt every frame";
        // A steady count could still hide dead meshes left in the list, so each one is checked.
        for (auto& m : qel.Engine().meshes) EXPECT_TRUE(m->alive);
        // The windows close while this round's folder and prompt still exist. The next round loads
        // its own.
        ViewerTest::CloseAll(win);
    }
}
