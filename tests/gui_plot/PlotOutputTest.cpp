// What the plot window writes: picture files of every type, read back by an independent reader
// (ImageMagick), and the print-out, printed to PDF and read back as text.
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QPrinter>
#include <QRadioButton>

#include "results/gui/frmPlotExport.h"
#include "util/gui/clsBrowseForFolder.h"
#include "tests/gui_plot/PlotWindowFixture.h"
#include "ui_frmPlot.h"
#include "ui_frmPlotExport.h"

namespace {

class PlotOutputTest : public OpenPlotTest {
protected:
    // Both hooks are static, and the input box answer captures this, so they must be put back
    // before the fixture is destroyed.
    void TearDown() override {
        frmPlotExport::inputBox = savedInput;
        frmPlot::printerDialog = savedPrinter;
        PlotWindowTest::TearDown();
    }
    frmPlotExport* OpenExport() {
        plot->ui()->mnuSaveGraphtoFile->trigger();
        return plot->ExportDialog();
    }
    // The order of the names does not matter, as the export follows the list. An ASSERT here
    // leaves just this function, so after a missing name the calling test runs on.
    static void Pick(frmPlotExport* d, std::initializer_list<const char*> names) {
        QListWidget* list = d->ui()->lstSDFlist;
        list->clearSelection();
        for (const char* n : names) {
            auto found = list->findItems(n, Qt::MatchExactly);
            ASSERT_FALSE(found.isEmpty()) << n;
            found.first()->setSelected(true);
        }
    }
    // The input box answers from a list (nothing: Cancel) and records its prompts.
    void Answers(std::vector<std::optional<std::string>> answers) {
        // The queue is shared because std::function may copy the lambda: the copies must use up
        // one list of answers instead of each starting over.
        auto queue = std::make_shared<std::deque<std::optional<std::string>>>(answers.begin(), answers.end());
        frmPlotExport::inputBox = [this, queue](const std::string& p, const std::string& title,
                                                const std::string& def) -> std::optional<std::string> {
            // Recorded before the queue is looked at, so a prompt beyond the planned answers is
            // still counted, although it gets Cancel.
            prompts.push_back(p + "|" + title + "|" + def);
            if (queue->empty()) return std::nullopt;
            auto a = queue->front();
            queue->pop_front();
            return a;
        };
    }
    // ImageMagick's reading of a picture: its format and size, "" when it cannot read it.
    static std::string Identify(const std::string& path) {
        // Run yields an empty string when the command exits with an error, which is how an
        // unreadable picture shows. Error text is discarded so it cannot mix with the result.
        return Run("identify -format '%m %w %h' '" + path + "' 2>/dev/null");
    }
    void PrintTo(const std::string& pdf) {
        // Stands in for the user's choice in the printer dialog: true means accepted, and PDF
        // output to a file needs no printer.
        frmPlot::printerDialog = [pdf](QPrinter& printer, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdf));
            return true;
        };
        plot->ui()->mnuPrintGraph->trigger();
    }

    std::vector<std::string> prompts;
    decltype(frmPlotExport::inputBox) savedInput = frmPlotExport::inputBox;
    decltype(frmPlot::printerDialog) savedPrinter = frmPlot::printerDialog;
};

TEST_F(PlotOutputTest, EveryPictureTypeOpensInAnIndependentReader) {
    const char* formats[] = {"WMF", "BMP", "JPEG", "GIF"};
    const char* extensions[] = {".wmf", ".bmp", ".jpg", ".gif"};
    // type indexes the option button and both arrays, and is also part of the file name, so the
    // passes do not overwrite each other: pass 0 writes pic0a.wmf and pic0b.wmf.
    for (int type = 0; type < 4; ++type) {
        // Opened anew in each pass, because the dialog unloads once the pictures are written.
        frmPlotExport* d = OpenExport();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle().toStdString(), "Save Graph to File");
        EXPECT_EQ(FromQt(d->ui()->txtDirectory->text()), folder.Dir());
        EXPECT_EQ(d->ui()->lstSDFlist->count(), plot->lstXAxis()->count());
        d->optFileType(type)->click();
        Pick(d, {"Camber", "Toe"});
        prompts.clear();
        const std::string base = std::string("pic") + std::to_string(type);
        // Names are given without an extension; the export adds the one of the chosen type.
        Answers({base + "a", base + "b"});
        d->ui()->cmdOK->click();
        Settle();
        EXPECT_EQ(plot->ExportDialog(), nullptr);  // done: the dialog unloads
        // In list order: Camber comes before Toe.
        ASSERT_EQ(prompts.size(), 2u);
        EXPECT_EQ(prompts[0], "Enter the File Name for Camber Plot|Enter File Name|Camber");
        EXPECT_EQ(prompts[1], "Enter the File Name for Toe Plot|Enter File Name|Toe");
        for (const char* n : {"a", "b"}) {
            const std::string path = folder.Path(base + n + extensions[type]);
            const std::string id = Identify(path);
            // Compares just the start, since width and height follow the format name. An empty
            // result fails here without an out of range error.
            EXPECT_EQ(id.substr(0, std::string(formats[type]).size()), formats[type]) << path << ": " << id;
        }
        EXPECT_EQ(Current(plot->lstXAxis()), "Toe");  // the last picked stays on the X axis
        EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    }
    // The metafile holds the chart's texts as text: Camber on both axes of its picture.
    const std::string wmf = folder.Read("pic0a.wmf");
    const size_t first = wmf.find("Camber");
    // Has to stop the test: npos + 1 wraps to 0, and the second search would then start at the
    // beginning again.
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(wmf.find("Camber", first + 1), std::string::npos);
}

TEST_F(PlotOutputTest, NamesStayInTheFolderAndExistingFilesAreAskedFor) {
    // Plain text instead of a picture, so that both keeping and replacing the file can be told
    // from its content.
    folder.Write("Camber.wmf", "old picture");
    frmPlotExport* d = OpenExport();
    Pick(d, {"Camber", "Anti-Dive/Squat", "Toe"});
    // In list order. Anti-Dive/Squat: its proposal, typed with the extension; Camber: a folder
    // in the name is refused, then the existing file is kept (No), then a new name; Toe: Cancel.
    Answers({std::string("Anti-Dive-Squat.wmf"), std::string("../Camber"), std::string("Camber"), std::string("Camber2"),
             std::nullopt});
    // Two answers for two messages: OK closes the refusal of ../Camber, and No keeps the existing
    // Camber.wmf.
    prompt.Answer(MsgResult::OK);
    prompt.Answer(MsgResult::No);
    d->ui()->cmdOK->click();
    EXPECT_EQ(folder.Read("Camber.wmf"), "old picture");
    EXPECT_FALSE(Identify(folder.Path("Camber2.wmf")).empty());
    EXPECT_FALSE(Identify(folder.Path("Anti-Dive-Squat.wmf")).empty());
    EXPECT_FALSE(std::filesystem::exists(folder.Path("Toe.wmf")));
    // A file with this name would mean that Cancel had been taken as an empty name.
    EXPECT_FALSE(std::filesystem::exists(folder.Path(".wmf")));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("../Camber.wmf")));
    ASSERT_EQ(prompt.messages.size(), 2u) << prompt.All();
    EXPECT_NE(prompt.messages[0].text.find("\"../Camber\""), std::string::npos);
    EXPECT_EQ(prompt.messages[1].text, folder.Path("Camber.wmf") + " already exists.\r\nDo you want to replace it?");
    EXPECT_EQ(prompt.messages[1].buttons, MsgButtons::YesNo);
    // Three picks lead to five prompts: one for Anti-Dive/Squat, three for Camber and one for Toe.
    ASSERT_EQ(prompts.size(), 5u);
    // The slash of the plot's name is a hyphen in the proposal, since a slash would name a folder.
    EXPECT_EQ(prompts[0], "Enter the File Name for Anti-Dive-Squat Plot|Enter File Name|Anti-Dive-Squat");
    EXPECT_EQ(prompts[2], "Enter the File Name for Camber Plot|Enter File Name|../Camber");  // asked again

    // Yes replaces the file.
    Settle();
    d = OpenExport();
    Pick(d, {"Camber"});
    Answers({std::string("Camber")});
    prompt.Clear();
    prompt.Answer(MsgResult::Yes);
    d->ui()->cmdOK->click();
    EXPECT_EQ(Identify(folder.Path("Camber.wmf")).substr(0, 3), "WMF");
}

TEST_F(PlotOutputTest, FolderAndPicksAreCheckedFirst) {
    frmPlotExport* d = OpenExport();
    // With no answers queued, an unexpected name prompt would be cancelled and recorded, which the
    // empty prompts check below relies on.
    Answers({});
    d->ui()->txtDirectory->setText(ToQt(folder.Path("missing")));
    d->ui()->cmdOK->click();
    // One click reports both problems; the bad folder does not end the checks before the missing
    // pick is found.
    ASSERT_EQ(prompt.messages.size(), 2u);
    EXPECT_EQ(prompt.messages[0].text, "Invalid Directory");
    EXPECT_EQ(prompt.messages[0].title, "Error");
    EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(prompt.messages[1].text, "No plot picked to save");
    prompt.Clear();
    // An empty folder behaves differently from a missing one: no message and no name prompt, and
    // the dialog just stays open.
    d->ui()->txtDirectory->setText("");
    Pick(d, {"Camber"});
    d->ui()->cmdOK->click();
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(plot->ExportDialog(), d);  // stays open

    // The folder button starts the browser on the typed folder and takes its choice.
    std::string asked;
    clsBrowseForFolder::testAnswer = [&](const clsBrowseForFolder& b) -> std::optional<std::string> {
        asked = b.InitialPath() + "|" + b.DialogTitle() + "|" + std::to_string(b.Flags());
        return folder.Path("");
    };
    d->ui()->txtDirectory->setText("/typed");
    d->ui()->cmdDirectoryBrowser->click();
    // The answer captures the local asked by reference, so it is removed before that variable goes
    // out of scope.
    clsBrowseForFolder::testAnswer = nullptr;
    EXPECT_EQ(asked, "/typed|Select a folder|0");
    EXPECT_EQ(FromQt(d->ui()->txtDirectory->text()), folder.Dir());
}

TEST_F(PlotOutputTest, PrintOutCarriesTitlesAndTheValueTable) {
    const std::string pdf = folder.Path("plot.pdf");
    PrintTo(pdf);
    ASSERT_TRUE(std::filesystem::exists(pdf)) << prompt.All();
    // When the variable names a folder, a copy of the print-out is kept there for viewing;
    // otherwise this step is skipped.
    if (const char* shots = std::getenv("KINEVRA_SHOTS"))
        std::filesystem::copy_file(pdf, std::string(shots) + "/plot_print.pdf", std::filesystem::copy_options::overwrite_existing);
    const std::string text = Run("pdftotext -layout '" + pdf + "' -");
    // The model name and the table value are taken from the running program, so the print must
    // agree with what the window's grid shows in its first row.
    for (const std::string& s : {CurrentModel.ModelFileName(), std::string("Solved in Ride"), std::string("Average Data"),
                                 std::string("Table of Data"), std::string("Wheel Bounce"), std::string("Camber"),
                                 FromQt(plot->ui()->grdSDF->item(0, 1)->text())})
        EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
    EXPECT_EQ(plot->pltSDF()->Settings().Fonts[kFontLabels].Size, 50);  // kept after the print
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();

    // With a cross plot: no table.
    AnswerFile(folder.Path("x.plt"));
    // The one file answer serves both menu entries: the plot is saved to x.plt and loaded straight
    // back as the second plot set.
    plot->ui()->mnuSaveCrossPlot->trigger();
    plot->ui()->mnuLoadCrossPlot->trigger();
    ASSERT_EQ(plot->PlotSetCount(), 2);
    plot->optDataSet(1)->click();
    PrintTo(folder.Path("cross.pdf"));
    const std::string cross = Run("pdftotext -layout '" + folder.Path("cross.pdf") + "' -");
    // Checked before the absence of the table, because an empty text from a failed conversion
    // would pass that second check.
    EXPECT_NE(cross.find("Left Data"), std::string::npos) << cross;
    EXPECT_EQ(cross.find("Table of Data"), std::string::npos) << cross;
}

}  // namespace
