/*
 * Checks the print selection window by really printing to a PDF file and searching the text taken
 * out of it, and checks the dialog that picks a solution to draw. The set-up points the program's
 * shared printer at a file in the test folder, so it must come before a window prints. A test then
 * opens the window with a print kind and a current case, chooses an option and confirms, after
 * which PrintCases tells which cases were sent. That list is read before Settle, because the
 * window is gone afterwards.
 */
#include <gtest/gtest.h>

#include <regex>

#include <QFile>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/gui/FormFactory.h"
#include "results/gui/frmPickGraphicDeflection.h"
#include "results/gui/frmSDFPrintOut.h"
#include "tests/gui_results/ResultWindowsFixture.h"
#include "ui_frmPickGraphicDeflection.h"
#include "ui_frmSDFPrintOut.h"
#include "util/gui/ProgramPrinter.h"

namespace {

class PrintOutWindowTest : public ResultWindowsTest {
protected:
    void SetUp() override {
        ResultWindowsTest::SetUp();
        pdf = folder.Path("printout.pdf");
        // ProgramPrinter returns one object for the whole program, so its format and file name are
        // set again for each test.
        ProgramPrinter().setOutputFormat(QPrinter::PdfFormat);
        ProgramPrinter().setOutputFileName(ToQt(pdf));
    }
    // The text of the printed PDF, page breaks as form feeds.
    std::string Printed() {
        // Needs the pdftotext program on the search path; "-" sends the text to standard output
        // and -layout keeps the columns side by side. If it cannot start or takes longer than 20
        // seconds, the returned note appears in the failed check.
        QProcess p;
        p.start("pdftotext", {"-layout", ToQt(pdf), "-"});
        if (!p.waitForFinished(20000)) return "(pdftotext did not finish)";
        return p.readAllStandardOutput().toStdString();
    }
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
    std::string pdf;
};

TEST_F(PrintOutWindowTest, CaptionAndListOfEachPrintKind) {
    // The empty first entry lets the print kinds 1 to 3 serve directly as indexes.
    const char* captions[] = {"", "SDF Print Selection", "Load Print Selection", "Displacement Print Selection"};
    for (int type = 1; type <= 3; ++type) {
        frmSDFPrintOut* w = frmSDFPrintOut::Open(type, 3);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), captions[type]);
        EXPECT_TRUE(w->ui()->optPrintOptions_3->isChecked());
        EXPECT_FALSE(w->ui()->lstSolutionCases->isEnabled());
        ASSERT_EQ(w->ui()->lstSolutionCases->count(), 3);
        // Five cases less two unreported ones leave the three in the list, so list row 0 is case
        // 3.
        EXPECT_EQ(w->UnreportedCaseCount(), 2);
        // The case list can be used just while option 2, the chosen cases, is checked.
        w->ui()->optPrintOptions_2->setChecked(true);
        EXPECT_TRUE(w->ui()->lstSolutionCases->isEnabled());
        w->ui()->optPrintOptions_1->setChecked(true);
        EXPECT_FALSE(w->ui()->lstSolutionCases->isEnabled());
        if (type == 1) Shot(w, "frmSDFPrintOut");
        // An open window keeps its first caption, so it has to be closed before the next kind is
        // opened.
        w->cmdCancel_Click();
        Settle();
        EXPECT_FALSE(FormFactory::IsOpen("frmSDFPrintOut"));
    }
}

TEST_F(PrintOutWindowTest, TheSdfPrintOutOnPaper) {
    frmSDFPrintOut* w = frmSDFPrintOut::Open(1, 4);
    w->ui()->optPrintOptions_0->setChecked(true);
    w->ui()->cmdOK->click();
    // Option 0 prints each listed case whatever the current one is, here 3, 4 and 5.
    EXPECT_EQ(w->PrintCases(), (std::vector<int>{3, 4, 5}));
    Settle();
    EXPECT_FALSE(FormFactory::IsOpen("frmSDFPrintOut"));
    const std::string text = Printed();
    EXPECT_TRUE(Has(text, "Sdf Output")) << text;
    // (pdftotext lays the line out again, so the five blanks before "Date" are not counted.)
    EXPECT_TRUE(std::regex_search(text, std::regex(folder.Path("front.kvm") + " +Date Printed \\S"))) << text;
    EXPECT_TRUE(Has(text, "Solved in Ride"));
    EXPECT_TRUE(Has(text, "Jounce 10.0 mm"));
    EXPECT_TRUE(Has(text, "Rebound -10.0 mm"));
    for (const char* head : {"Sdf Names", "Left", "Right", "Average", "Comment", "Units"}) EXPECT_TRUE(Has(text, head)) << head;
    // The two headings must not run together on the page.
    EXPECT_FALSE(Has(text, "CommentUnits")) << text;
    EXPECT_TRUE(Has(text, "Ackermann Error"));
    EXPECT_TRUE(Has(text, "Over"));
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

TEST_F(PrintOutWindowTest, LoadAndDisplacementPrintOutsOnPaper) {
    frmSDFPrintOut* w = frmSDFPrintOut::Open(2, 5);
    // Option 3 is checked from the start and prints the current case, so case 5 (Rebound) must
    // appear and case 4 (Design) must not.
    w->ui()->cmdOK->click();
    std::string text = Printed();
    EXPECT_TRUE(Has(text, "Load Output")) << text;
    EXPECT_TRUE(Has(text, "Solved in Ride"));
    EXPECT_TRUE(Has(text, "Rebound -10.0 mm"));
    EXPECT_FALSE(Has(text, "Design 0.0 mm"));
    EXPECT_TRUE(Has(text, "Point Names"));
    EXPECT_TRUE(Has(text, "UCA Bushing"));
    EXPECT_TRUE(Has(text, "5,101.0"));
    // The load window has to be gone, or the next Open would bring it back with its old caption.
    Settle();

    // The run type is changed between the two print-outs to show that the heading follows its
    // present value.
    CurrentRunType = "Roll";
    w = frmSDFPrintOut::Open(3, 3);
    w->ui()->optPrintOptions_2->setChecked(true);
    // Row 1 of the list is case 4: 1 plus the two unreported cases plus 1.
    w->ui()->lstSolutionCases->item(1)->setSelected(true);
    w->cmdOK_Click();
    EXPECT_EQ(w->PrintCases(), (std::vector<int>{4}));
    text = Printed();
    EXPECT_TRUE(Has(text, "Displacement Output")) << text;
    EXPECT_TRUE(Has(text, "Solved in Roll"));
    EXPECT_TRUE(Has(text, "Design 0.0 mm"));
    for (const char* head : {"Body", "Point", "X (mm)", "ZZ (deg)", "Global", "Relative", "Frame Mount"})
        EXPECT_TRUE(Has(text, head)) << head;
    // The page for a person to look at, beside the window pictures.
    if (const QByteArray shots = qgetenv("KINEVRA_SHOTS"); !shots.isEmpty())
        QFile::copy(ToQt(pdf), QString::fromLocal8Bit(shots) + "/printout_displacement.pdf");
    EXPECT_FALSE(Has(text, "UCA Rear (GND)"));
}

TEST_F(PrintOutWindowTest, AnOpenWindowPrintsTheNewestKindUnderItsFirstCaption) {
    frmSDFPrintOut::Open(2, 3);
    // The second Open reaches the window already there: the caption stays with loads, while the
    // kind switches to SDFs.
    frmSDFPrintOut* w = frmSDFPrintOut::Open(1, 5);
    EXPECT_EQ(w->windowTitle(), "Load Print Selection");
    w->ui()->optPrintOptions_1->setChecked(true);
    w->cmdOK_Click();
    EXPECT_EQ(w->PrintCases(), (std::vector<int>{3, 4, 5}));
    EXPECT_TRUE(Has(Printed(), "Sdf Output"));
}

TEST_F(PrintOutWindowTest, PrinterSetupUsesTheProgramsPrinter) {
    // The dialog function is static and shared, so it is put back right after use. The replacement
    // refers to locals of this test and must not outlive it.
    const auto saved = frmSDFPrintOut::printerDialog;
    QPrinter* asked = nullptr;
    frmSDFPrintOut::printerDialog = [&](QPrinter& p, QWidget*) {
        asked = &p;
        return false;
    };
    frmSDFPrintOut* w = frmSDFPrintOut::Open(1, 3);
    w->cmdPrinterSetup_Click();
    frmSDFPrintOut::printerDialog = saved;
    EXPECT_EQ(asked, &ProgramPrinter());
    EXPECT_TRUE(FormFactory::IsOpen("frmSDFPrintOut"));
    EXPECT_TRUE(prompt.messages.empty());
    // The program's printer answers the page metrics.
    clsPrinterInfo info;
    EXPECT_GT(info.ResolutionX(), 0);
    // The small allowance lets the usable width equal the full page width despite float rounding.
    EXPECT_GT(info.PageWidth(), info.PageUsableWidth() - 0.001f);
    EXPECT_GE(info.MarginLeft(), 0.0f);
}

TEST_F(PrintOutWindowTest, APrinterThatCannotStartIsReported) {
    // The folder "missing" is never made, so the printer cannot open its output file.
    ProgramPrinter().setOutputFileName(ToQt(folder.Path("missing/printout.pdf")));
    frmSDFPrintOut* w = frmSDFPrintOut::Open(1, 3);
    w->cmdOK_Click();
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_NE(prompt.Last().find("could not be sent to the printer"), std::string::npos) << prompt.Last();
}

TEST_F(PrintOutWindowTest, PickingASolution) {
    frmPickGraphicDeflection pick;
    EXPECT_EQ(pick.windowTitle(), "Pick Graphic Deflection");
    QListWidget* list = pick.ui()->lstLoadCases;
    ASSERT_EQ(list->count(), 3);
    // -1 means that no case has been picked, and it stays so when OK is pressed without a
    // selection.
    EXPECT_EQ(pick.LoadCase(), -1);
    pick.cmdOK_Click();
    EXPECT_EQ(prompt.Last(), "No Solution has been selected.");
    EXPECT_EQ(pick.LoadCase(), -1);
    list->setCurrentRow(1);
    pick.cmdOK_Click();
    // Row 1 is case 4 here too, as the two unreported cases are left out of the list.
    EXPECT_EQ(pick.LoadCase(), 4);
    EXPECT_EQ(pick.result(), QDialog::Accepted);

    frmPickGraphicDeflection cancelled;
    cancelled.show();
    cancelled.ui()->lstLoadCases->setCurrentRow(0);
    // A row is current when Escape is pressed, yet the case stays -1 because it is taken over on
    // OK alone.
    QTest::keyClick(&cancelled, Qt::Key_Escape);
    EXPECT_EQ(cancelled.LoadCase(), -1);
    EXPECT_FALSE(cancelled.isVisible());
}

}  // namespace
