/*
 * Saves the plot window's own chart once for each selected list row: it puts that row's SDF on the
 * X axis, replots, asks for a file name and then has the chart write itself. The folder, format
 * and selection are read once when OK is pressed, before the first picture. This dialog draws
 * nothing itself, so the plot window is left showing the last picked SDF. Questions to the user go
 * through the replaceable inputBox and through MsgBox, and a skipped or failed picture does not
 * stop the ones after it.
 */
#include "results/gui/frmPlotExport.h"

#include <QGuiApplication>
#include <QInputDialog>
#include <QListWidget>
#include <QScreen>
#include <QStyle>
#include <filesystem>

#include "util/ProgramFolders.h"
#include "util/UserPrompt.h"
#include "util/gui/QtUserPrompt.h"
#include "app/modMCSLists.h"
#include "results/SdfList.h"
#include "results/PlotExport.h"
#include "results/gui/ChartControl.h"
#include "results/gui/frmPlot.h"
#include "ui_frmPlotExport.h"
#include "util/gui/QtListTarget.h"
#include "util/gui/clsBrowseForFolder.h"

std::function<std::optional<std::string>(const std::string&, const std::string&, const std::string&)>
    frmPlotExport::inputBox = [](const std::string& prompt, const std::string& title,
                                 const std::string& defaultText) -> std::optional<std::string> {
    bool ok = false;
    const QString answer = QInputDialog::getText(QApplication::activeWindow(), ToQt(title), ToQt(prompt),
                                                 QLineEdit::Normal, ToQt(defaultText), &ok);
    // The text alone cannot tell Cancel from a field the user emptied, so the flag decides.
    // AskPath treats both as giving up, but gets them as different answers.
    if (!ok) return std::nullopt;
    return FromQt(answer);
};

frmPlotExport::frmPlotExport(frmPlot* plot) : QDialog(plot), ui_(std::make_unique<Ui::frmPlotExport>()), plot_(plot) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ui_->cmdDirectoryBrowser->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    connect(ui_->cmdDirectoryBrowser, &QToolButton::clicked, this, [this] { cmdDirectoryBrowser_Click(); });
    connect(ui_->cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(ui_->cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // primaryScreen is null when no screen is attached; the dialog then keeps its default
    // position. availableGeometry leaves out the task bar.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    Form_Load();
}

frmPlotExport::~frmPlotExport() = default;

QRadioButton* frmPlotExport::optFileType(int index) const {
    // The order must match PlotExport::kPictureTypes, because cmdOK_Click uses the index of the
    // checked button as subscript into that table. The clamp keeps the result non-null: -1 gives
    // button 0 and 7 gives button 3.
    QRadioButton* options[4] = {ui_->optFileType_0, ui_->optFileType_1, ui_->optFileType_2, ui_->optFileType_3};
    return options[std::clamp(index, 0, 3)];
}

void frmPlotExport::Form_Load() {
    ui_->txtDirectory->setText(PathToQt(ProgramFolders::ModelDirectory));
    // cmdOK_Click later reads the SDF's row number from each item's Qt::UserRole, so the fill has
    // to store it there and not just the name.
    ListWidgetTarget list(ui_->lstSDFlist);
    modMCS::FillSdfList(list);
}

void frmPlotExport::cmdDirectoryBrowser_Click() {
    // Exceptions must not leave a slot called from Qt's event loop, so a failing browser ends in a
    // message. The text field changes only after a confirmed choice.
    try {
        clsBrowseForFolder browser;
        browser.Init(PathFromQt(ui_->txtDirectory->text()), static_cast<long>(winId()), "Select a folder", 0);
        if (browser.Browse()) ui_->txtDirectory->setText(PathToQt(browser.SelectedPath()));
    } catch (const KvError& e) {
        MsgBox(e.what(), MsgButtons::OK, MsgIcon::Critical, "Error");
    }
}

std::optional<std::string> frmPlotExport::AskPath(const std::string& folder, const std::string& defaultName,
                                                  const std::string& extension) {
    // Starts as the default name and then follows what was typed, so a refused name comes back for
    // editing. The prompt keeps defaultName, which tells the user which picture is meant.
    std::string proposal = defaultName;
    for (;;) {
        std::optional<std::string> answer =
            inputBox("Enter the File Name for " + defaultName + " Plot", "Enter File Name", proposal);
        // Cancel, or no name at all, skips this picture.
        if (!answer || answer->find_first_not_of(' ') == std::string::npos) return std::nullopt;
        proposal = *answer;
        if (!PlotExport::IsPlainName(*answer)) {
            MsgBox("\"" + *answer + "\" is not a file name in the output directory.\r\n"
                   "Enter a name without a folder.",
                   MsgButtons::OK, MsgIcon::Exclamation, "Save Graph to File");
            continue;
        }
        // The typed name is text; the file's name is in the file system's encoding.
        const std::string path = PlotExport::PicturePath(folder, PathFromQt(ToQt(*answer)), extension);
        // With an error code exists does not throw. It returns false when the query fails, and the
        // name is then taken without the replace question.
        std::error_code ec;
        // The question appears only for an existing file, and any reply but Yes leads back to the
        // input box, not out of the picture.
        if (std::filesystem::exists(path, ec) &&
            MsgBox(path + " already exists.\r\nDo you want to replace it?", MsgButtons::YesNo, MsgIcon::Exclamation,
                   "Save Graph to File") != MsgResult::Yes)
            continue;
        return path;
    }
}

void frmPlotExport::cmdOK_Click() {
    const std::string folder = PathFromQt(ui_->txtDirectory->text());
    // The checks do not stop at the first failure: a bad directory and an empty selection give two
    // messages in one go. An empty folder field clears run without a message of its own.
    bool run = !folder.empty();
    if (run) {
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) {
            MsgBox("Invalid Directory", MsgButtons::OK, MsgIcon::Critical, "Error");
            run = false;
        }
    }
    // Stays 0, the first picture type, if no button is checked.
    int type = 0;
    for (int i = 0; i < 4; ++i)
        if (optFileType(i)->isChecked()) {
            type = i;
            break;
        }
    QListWidget* list = ui_->lstSDFlist;
    std::vector<int> picked;
    for (int j = 0; j < list->count(); ++j)
        if (list->item(j)->isSelected()) picked.push_back(j);
    if (picked.empty()) {
        MsgBox("No plot picked to save", MsgButtons::OK, MsgIcon::Critical);
        run = false;
    }
    if (!run) return;

    const std::string extension = PlotExport::kPictureTypes[static_cast<size_t>(type)];
    ChartControl* chart = plot_->pltSDF();
    for (int j : picked) {
        // The plot window's X list holds the same rows; its entry of this row goes on the X axis.
        const int row = list->item(j)->data(Qt::UserRole).toInt();
        ListWidgetTarget xList(plot_->lstXAxis());
        modMCS::SelectListItemByData(xList, row);
        // If no X entry carries this row number, the index is negative or rests on another entry.
        // The same position j is then used, which relies on both lists being in the same order.
        if (xList.ListIndex() < 0 || xList.ItemData(xList.ListIndex()) != row) xList.SetListIndex(j);
        // The replot has to follow the axis change and precede the write, or the file would show
        // the previous SDF.
        plot_->PlotData();
        const std::optional<std::string> path = AskPath(folder, PlotExport::DefaultName(FromQt(list->item(j)->text())), extension);
        // Skips this picture only; the X axis change made for it stays.
        if (!path) continue;
        try {
            // The write request below carries no file name, so the name has to be in the settings
            // first. The middle call picks the form of the picture, chart drawing for .wmf and
            // bitmap for the other types, and must also come before kDrawWrite.
            chart->Settings().PictureFileName = *path;
            chart->SetDrawMode(extension == ".wmf" ? kDrawChart : kDrawBitmap);
            chart->SetDrawMode(kDrawWrite);
        } catch (const std::exception& e) {
            // A failed write is reported and the loop goes on with the next picked SDF.
            MsgBox("The picture " + *path + " could not be written.\r\n" + e.what(), MsgButtons::OK, MsgIcon::Critical,
                   "Error");
        }
    }
    close();
}
