/*
 * Drives the SDF export window from its opening to the written CSV, and through the cases that
 * must write nothing. Two static hooks stand in for the user: the save dialog takes its answer
 * from testAnswer, and the step before writing goes through frmSDFExport::verify. That second hook
 * builds the real frmVerify, notes what it proposes and presses its button, so the export globals
 * are set by the dialog's own code. The hooks must be in place before the button that reaches them
 * is pressed.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/gui/FormFactory.h"
#include "results/ResultExports.h"
#include "results/gui/frmSDFExport.h"
#include "solver/SolverState.h"
#include "tests/gui_results/ResultWindowsFixture.h"
#include "translator/gui/frmVerify.h"
#include "ui_frmSDFExport.h"
#include "ui_frmVerify.h"

namespace {

class SdfExportWindowTest : public ResultWindowsTest {
protected:
    // The hook and the clock are static and outlive the test, so their old values are kept for
    // TearDown.
    void SetUp() override {
        ResultWindowsTest::SetUp();
        savedVerify = frmSDFExport::verify;
        savedClock = modFileIO::ExportClock;
        // With a fixed time, the stamp written to the file equals the one a test asks for
        // afterwards, so whole texts can be compared.
        modFileIO::ExportClock = [] { return std::time_t(1700000000); };
        ProgramFolders::SDFExportDirectory = folder.Dir();
        // The export kind dialog as the user meets it: its proposal, then "Continue".
        frmSDFExport::verify = [this](frmSDFExport& window) {
            ++verifications;
            frmVerify dlg(window.ui()->fraSDFInformation, &window);
            // The proposal is read before anything is clicked; the tick that follows touches the
            // stabilizer bar alone, so front/rear and axle type are exported as proposed.
            proposedFront = dlg.ui()->aFR_0->isChecked();
            proposedSolid = dlg.ui()->aType_1->isChecked();
            dlg.ui()->aStaBar->setChecked(true);
            dlg.ui()->Command1->click();
        };
    }
    // The verify lambda holds this and must be gone before the test object is.
    void TearDown() override {
        frmSDFExport::verify = savedVerify;
        modFileIO::ExportClock = savedClock;
        ResultWindowsTest::TearDown();
    }
    frmSDFExport* Open() { return qobject_cast<frmSDFExport*>(FormFactory::Show("frmSDFExport")); }
    // The save dialog answers path and records how it was asked.
    void Answer(const std::string& path) {
        // An empty path plays the user's Cancel and gives nullopt. The path is captured by value
        // because the lambda runs after Answer has returned; the base TearDown removes it.
        clsFileOpenSaveDialog::testAnswer = [this, path](const clsFileOpenSaveDialog& d, long type) {
            askedTitle = d.DialogTitle();
            askedFolder = d.InitialDir();
            askedFilter = d.Filter();
            askedType = type;
            return path.empty() ? std::nullopt : std::optional<std::vector<std::string>>({path});
        };
    }

    std::function<void(frmSDFExport&)> savedVerify;
    std::function<std::time_t()> savedClock;
    // Zero at the end of a test proves that a refusal came before the verification.
    int verifications = 0;
    bool proposedFront = false, proposedSolid = false;
    std::string askedTitle, askedFolder, askedFilter;
    long askedType = -1;
};

TEST_F(SdfExportWindowTest, OpensWithAllSdfsAndTheExportFolder) {
    frmSDFExport* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "SDF Export");
    EXPECT_TRUE(w->ui()->optExport_0->isChecked());
    EXPECT_FALSE(w->ui()->lstSDFs->isEnabled());
    ASSERT_EQ(w->ui()->lstSDFs->count(), 85);
    EXPECT_EQ(FromQt(w->ui()->lstSDFs->item(0)->text()), SdfNames[1]);
    // List rows count from 0 and SDF numbers from 1, so row 84 carries number 85 in its user data.
    EXPECT_EQ(w->ui()->lstSDFs->item(84)->data(Qt::UserRole).toInt(), 85);
    EXPECT_EQ(FromQt(w->ui()->txtPathFileName->text()), folder.Dir());
    w->ui()->optExport_2->setChecked(true);
    EXPECT_TRUE(w->ui()->lstSDFs->isEnabled());
    w->ui()->optExport_1->setChecked(true);
    EXPECT_FALSE(w->ui()->lstSDFs->isEnabled());
    Shot(w, "frmSDFExport");
    // OK at once: the folder alone is no file name.
    w->cmdOK_Click();
    EXPECT_EQ(prompt.Last(), "No export file name specified");
    EXPECT_EQ(verifications, 0);
    EXPECT_TRUE(FormFactory::IsOpen("frmSDFExport"));
}

TEST_F(SdfExportWindowTest, AnExportThroughTheDialogs) {
    // Both values are set before the OK click, as the verification dialog is built during it and
    // takes its proposal from the model.
    SuspensionEnd = 1;
    VehicleValues[3] = -300;  // a solid front axle
    frmSDFExport* w = Open();
    const std::string path = folder.Path("runs/ride.csv");
    // The folder is made first, since a write into a missing folder fails.
    std::filesystem::create_directories(folder.Path("runs"));
    Answer(path);
    w->cmdFilePath_Click();
    EXPECT_EQ(askedTitle, "Save SDF Data File");
    EXPECT_EQ(askedFolder, folder.Dir());
    EXPECT_EQ(askedFilter, "CSV Files (*.csv)|*.csv|All Files (*.*)|*.*");
    EXPECT_EQ(askedType, 1);
    EXPECT_EQ(FromQt(w->ui()->txtPathFileName->text()), path);
    // Choosing a file also moves the export folder to that file's folder, with the closing slash.
    EXPECT_EQ(ProgramFolders::SDFExportDirectory, folder.Path("runs/"));
    w->ui()->cmdOK->click();
    EXPECT_EQ(verifications, 1);
    EXPECT_TRUE(proposedFront);
    EXPECT_TRUE(proposedSolid);
    // The exported numbers are the radio button's index plus one: aFR_0 gives 1 and aType_1 gives
    // 2.
    EXPECT_EQ(ExportFrontRear, 1);
    EXPECT_EQ(ExportStabilizerBar, "T");
    EXPECT_EQ(ExportAxleType, 2);
    std::vector<int> all;
    for (int i = 1; i <= 85; ++i) all.push_back(i);
    EXPECT_EQ(folder.Read("runs/ride.csv"), modFileIO::SdfExportText(all, modFileIO::ExportTimeStamp()));
    // The heading ends in the three verified values joined together: 1 for front, T for the bar, 2
    // for the axle type.
    EXPECT_NE(folder.Read("runs/ride.csv").find("\"Average Data1T2\""), std::string::npos);
    Settle();
    EXPECT_FALSE(FormFactory::IsOpen("frmSDFExport"));
    // Set back by hand because these are globals; another test here counts on SuspensionEnd being
    // 3.
    SuspensionEnd = 3;
    VehicleValues[3] = 0;
}

TEST_F(SdfExportWindowTest, CancellingTheSaveDialogChangesNothing) {
    frmSDFExport* w = Open();
    Answer("");
    w->cmdFilePath_Click();
    EXPECT_EQ(FromQt(w->ui()->txtPathFileName->text()), folder.Dir());
    EXPECT_EQ(ProgramFolders::SDFExportDirectory, folder.Dir());
}

TEST_F(SdfExportWindowTest, TheSelectionOfEachOption) {
    CurrentRunType = "Roll";
    frmSDFExport* w = Open();
    std::vector<int> all;
    for (int i = 1; i <= 85; ++i) all.push_back(i);
    EXPECT_EQ(w->Selection(), all);
    w->ui()->optExport_1->setChecked(true);
    // The displayed selection keeps 85 places, one for each display row, with 0 for a row that is
    // not shown. For Roll, rows 20 to 24 fill places 19 to 23 with their SDF numbers.
    std::vector<int> displayed(85, 0);
    for (int r = 20; r <= 24; ++r) displayed[static_cast<size_t>(r - 1)] = SdfDisplayOrder[r];
    EXPECT_EQ(w->Selection(), displayed);
    w->ui()->optExport_2->setChecked(true);
    // Picked out of order on purpose: the selection comes back in ascending order.
    for (int n : {40, 5, 12}) w->ui()->lstSDFs->item(n - 1)->setSelected(true);
    EXPECT_EQ(w->Selection(), (std::vector<int>{5, 12, 40}));
    // The list keeps its selection while disabled.
    w->ui()->optExport_0->setChecked(true);
    w->ui()->optExport_2->setChecked(true);
    EXPECT_EQ(w->Selection().size(), 3u);
}

TEST_F(SdfExportWindowTest, RefusalsBeforeTheVerification) {
    frmSDFExport* w = Open();
    w->ui()->txtPathFileName->setText(ToQt(folder.Path("a.csv")));
    // The file name is valid by now, so the empty list is what stops the export.
    w->ui()->optExport_2->setChecked(true);
    w->cmdOK_Click();
    EXPECT_EQ(prompt.Last(), "No SDFs selected for export");
    ModelSolved = false;
    // Back to all SDFs, so that the unsolved model is the one reason left to refuse.
    w->ui()->optExport_0->setChecked(true);
    w->cmdOK_Click();
    EXPECT_EQ(prompt.Last(), modFileIO::kResultsNotCurrent);
    EXPECT_EQ(verifications, 0);
    EXPECT_EQ(folder.Entries(), 0);
}

TEST_F(SdfExportWindowTest, AFailedWriteKeepsTheWindowOpen) {
    frmSDFExport* w = Open();
    w->ui()->txtPathFileName->setText(ToQt(folder.Path("missing/a.csv")));
    w->cmdOK_Click();
    // The verification has run, so the failure belongs to the write itself.
    EXPECT_EQ(verifications, 1);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_NE(prompt.Last().find("WriteSDFData"), std::string::npos);
    Settle();
    EXPECT_TRUE(FormFactory::IsOpen("frmSDFExport"));
}

TEST_F(SdfExportWindowTest, TheVerificationPlacesItselfBelowTheFrameAndOnlyContinues) {
    frmSDFExport* w = Open();
    // The window is moved before the dialog is built, because the dialog takes its place from the
    // frame's position on the screen.
    w->move(100, 120);
    QGroupBox* frame = w->ui()->fraSDFInformation;
    frmVerify dlg(frame, w);
    const QPoint bottomLeft = frame->mapToGlobal(QPoint(0, frame->height()));
    EXPECT_EQ(dlg.pos(), bottomLeft + QPoint(3, 13));
    EXPECT_TRUE(dlg.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(dlg.ui()->Frame1->title(), "Verify suspension type for export to Vantiro");
    EXPECT_EQ(dlg.ui()->aStaBar->text(), "Includes Satilizer Bar");
    EXPECT_TRUE(dlg.ui()->aType_0->isChecked());
    EXPECT_TRUE(dlg.ui()->aFR_1->isChecked());  // SuspensionEnd 3 is not front
    dlg.show();
    // Escape rejects an ordinary QDialog; this one has to stay until Command1 is used.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_TRUE(dlg.isVisible());
    dlg.ui()->aType_2->setChecked(true);
    Shot(&dlg, "frmVerify");
    dlg.Command1_Click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(ExportFrontRear, 2);
    EXPECT_EQ(ExportStabilizerBar, "F");
    EXPECT_EQ(ExportAxleType, 3);
}

}  // namespace
