/*
 * Runs the main window: builds its toolbar, side bar and menus, opens the other windows by name
 * through FormFactory, and carries out the file commands. Commands that replace the model first
 * settle pending edits, then offer to save while ModelChanged is set, then name the file with
 * SetModelFile and read it with OpenModelFile, in that order. Open, the recent files and the
 * import then let WindowRegistry rebuild the open windows from the new model. A completed save
 * clears ModelChanged, and closing the program stops when a wanted save did not happen.
 */
#include "app/gui/frmMain.h"

#include <QCloseEvent>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QJsonObject>
#include <QPluginLoader>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <map>
#include <set>

#include "util/INI.h"
#include "app/ModelTables.h"
#include "util/ProgramFolders.h"
#include "util/UserPrompt.h"
#include "app/clsModel.h"
#include "app/gui/FormFactory.h"
#include "util/gui/QtUserPrompt.h"
#include "app/PendingEdits.h"
#include "app/gui/WindowRegistry.h"
#include "app/modFileIO.h"
#include "app/modMCSLookups.h"
#include "app/modPoints.h"
#include "plugins/import/OstrelImportInterface.h"
#include "translator/gui/Kinvo.h"
#include "translator/gui/modVantiroExport.h"
#include "ui_frmMain.h"
#include "util/gui/clsFileOpenSaveDialog.h"
#include "util/UserSettings.h"
#include "util/gui/ProgramPrinter.h"
#include "util/gui/clsPDFHelp.h"
#include "util/modMExceptionHandler.h"
#include "util/modSafeFunctions.h"
#include "results/ReportedCases.h"
#include "view3d/viewer/ViewerScene.h"
#include "view3d/viewer/gui/frmViewer.h"

// A guarded pointer: it turns null when the main window is destroyed, so late callbacks, such as
// the viewer's reopen function, can test it before use.
QPointer<frmMain> MainWindow;

namespace {
// Window sizes are kept in twips, 1440 to the inch, which makes 15 to a pixel at 96 pixels per
// inch. The start size 12000 by 8445 is 800 by 563 pixels.
constexpr int kTwipsPerPixel = 15;

// Toolbar pictures drawn in code, so the program needs no image files.
QIcon drawIcon(const QString& key) {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(20, 60, 130), 2);
    p.setPen(pen);
    if (key == "Solve") {
        p.setBrush(QColor(40, 150, 60));
        QPolygonF tri({QPointF(9, 5), QPointF(27, 16), QPointF(9, 27)});
        p.drawPolygon(tri);
    } else if (key == "Plot") {
        p.drawLine(5, 27, 28, 27);
        p.drawLine(5, 27, 5, 4);
        p.setPen(QPen(QColor(200, 40, 40), 2));
        QPolygonF c({QPointF(6, 24), QPointF(12, 15), QPointF(18, 18), QPointF(27, 6)});
        p.drawPolyline(c);
    } else if (key == "LoadData" || key == "SDFData") {
        p.setBrush(Qt::white);
        p.drawRect(4, 4, 24, 24);
        // Lines at y = 10, 16 and 22 split the 24-pixel square into four rows of 6; y = 28 is the
        // frame's own edge, so the loop stops before it.
        for (int y = 10; y < 28; y += 6) p.drawLine(4, y, 28, y);
        p.drawLine(13, 4, 13, 28);
        p.setPen(QPen(QColor(200, 40, 40), 1));
        // The two table pictures share the grid and differ only in this letter.
        p.drawText(QRect(14, 4, 14, 6), Qt::AlignCenter, key == "SDFData" ? "S" : "F");
    } else if (key == "Draw") {
        p.setBrush(QColor(120, 160, 220));
        p.drawEllipse(QRectF(6, 6, 20, 20));
        p.setBrush(QColor(30, 30, 30));
        p.drawEllipse(QRectF(12, 12, 8, 8));
    } else if (key == "Print") {
        p.setBrush(Qt::white);
        p.drawRect(9, 3, 14, 10);
        p.setBrush(QColor(170, 180, 200));
        p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(8, 19, 16, 10);
    } else {
        // A key with no drawing of its own is shown by its first two letters.
        p.drawText(pm.rect(), Qt::AlignCenter, key.left(2));
    }
    return QIcon(pm);
}

// What each side-bar button shows on its face.
const char* const kSideBarFaces[9] = {"Log", "Bd", "Pt", "Cmp", "Asm", "Veh", "Gfx", "Lf", "Sb"};

// The index must be 0 to 8, as it goes into the nine faces without a check. The picture is drawn
// at 48 pixels and fitted to the button later, through the icon size set in MDIForm_Resize.
QIcon sideBarIcon(int i) {
    const char* const* glyph = kSideBarFaces;
    QPixmap pm(48, 48);
    pm.fill(QColor(225, 230, 240));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 60, 130), 2));
    p.drawRoundedRect(QRectF(3, 3, 42, 42), 6, 6);
    QFont f = p.font();
    f.setBold(true);
    f.setPointSize(11);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, glyph[i]);
    return QIcon(pm);
}

// The two parts are joined without a separator, so AppDirectory has to end in one. The plug-in
// path in mnuFileConvertOstrelFile_Click relies on the same.
std::string defaultTemplatePath() { return modSafeFunctions::AppDirectory() + kDefaultTemplateName; }

}  // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent), ui_(std::make_unique<Ui::frmMain>()) {
    ui_->setupUi(this);
    ui_->mnuWindow->menuAction()->setVisible(false);
    resize(12000 / kTwipsPerPixel, 8445 / kTwipsPerPixel);
    // Needs the size set just before: half the window is taken from the middle of the screen to
    // get the top left corner. An 800 by 563 window on a free area of 1920 by 1080 at the origin
    // goes to (560, 258).
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    buildToolbar();
    buildSideBar();
    panelText_ = new QLabel("Status", this);
    panelDate_ = new QLabel(QDate::currentDate().toString(Qt::ISODate), this);
    panelTime_ = new QLabel(QTime::currentTime().toString("HH:mm"), this);
    ui_->sbStatusBar->addWidget(panelText_, 1);
    ui_->sbStatusBar->addPermanentWidget(panelDate_);
    ui_->sbStatusBar->addPermanentWidget(panelTime_);
    timStatus_ = new QTimer(this);
    timStatus_->setInterval(30000);
    connect(timStatus_, &QTimer::timeout, this, &frmMain::timStatus_Timer);
    timStatus_->start();
    // A separate timer for the date and time, because the status timer ticks only every 30 seconds
    // and the minute would change late.
    auto* clock = new QTimer(this);
    clock->setInterval(1000);
    connect(clock, &QTimer::timeout, this, [this] {
        panelDate_->setText(QDate::currentDate().toString(Qt::ISODate));
        panelTime_->setText(QTime::currentTime().toString("HH:mm"));
    });
    clock->start();
    connectMenus();

    // mnuFilePrint_Click asks through this member, and false ends the command without printing.
    // Page ranges are switched off because that command puts one image on one page.
    printDialog = [this](QPrinter& printer) {
        QPrintDialog d(&printer, this);
        d.setWindowTitle("Print");
        d.setOption(QAbstractPrintDialog::PrintPageRange, false);
        return d.exec() == QDialog::Accepted;
    };
}

frmMain::~frmMain() = default;

QMdiArea* frmMain::mdiArea() const { return ui_->mdiArea; }

QString frmMain::statusText() const { return panelText_->text(); }

void frmMain::buildToolbar() {
    struct B {
        const char* key;
        const char* tip;
        bool separator;
        bool storedHidden;
    };
    // Row order is the order on the bar. The key serves as the button's text, its object name and
    // the string that tbToolBar_ButtonClick compares, so a changed key must be changed there and
    // in SetUpToolbar too. Buttons with storedHidden set are hidden from the start; SetUpToolbar
    // hides further ones.
    static const B kButtons[] = {
        {"Separator0", "", true, false},
        {"New", "Create a New Model", false, false},
        {"Open", "Open an existing Model", false, false},
        {"Save", "Save the Model File", false, false},
        {"Separator1", "", true, false},
        {"Print", "Print the Current Screen", false, false},
        {"Separator2", "", true, false},
        {"Draw", "Draw Picture and Animation", false, false},
        {"Separator3", "", true, false},
        {"Cover", "", false, false},
        {"Vehicle", "", false, false},
        {"Parts", "", false, false},
        {"Points", "", false, false},
        {"Joint", "", false, false},
        {"Conn", "", false, true},
        {"Graphics", "", false, true},
        {"Stabar", "", false, false},
        {"Subframe", "", false, false},
        {"Spring", "", false, true},
        {"Cases", "", false, true},
        {"Loads", "", false, true},
        {"sloads", "", false, false},
        {"Execute", "Solve the Current Model", false, false},
        {"Separator4", "", true, false},
        {"Plot", "Plot SDFs Results", false, false},
        {"Output", "Tabulated Output of Displ. / Force", false, false},
        {"SDF", "SDF's Table", false, false},
    };
    for (const B& b : kButtons) {
        QAction* a = b.separator ? ui_->tbToolBar->addSeparator() : ui_->tbToolBar->addAction(b.key);
        a->setObjectName(b.key);
        a->setToolTip(b.tip);
        if (b.storedHidden) a->setVisible(false);
        if (!b.separator) {
            std::string key = b.key;
            connect(a, &QAction::triggered, this, [this, key] { tbToolBar_ButtonClick(key); });
        }
        buttons_.push_back({b.key, a});
    }
}

// Separators are in the list as well, under their own keys, so the result need not be a button
// that can be clicked. An unknown key gives null.
QAction* frmMain::toolbarButton(const std::string& key) const {
    for (auto& [k, a] : buttons_)
        if (k == key) return a;
    return nullptr;
}

void frmMain::SetUpToolbar() {
    // Maps a button's key to its picture's key. They differ for Execute, Output and SDF, whose
    // pictures are Solve, LoadData and SDFData.
    static const std::map<std::string, QString> image = {
        {"New", "New"},   {"Open", "Open"},      {"Save", "Save"},       {"Print", "Print"},
        {"Draw", "Draw"}, {"Execute", "Solve"},  {"Plot", "Plot"},       {"Output", "LoadData"},
        {"SDF", "SDFData"}};
    // Hidden here and not in the button table, so these stay visible until MDIForm_Load runs.
    // Their actions remain on the bar and toolbarButton still finds them.
    static const std::set<std::string> hide = {"Cover", "Vehicle", "Parts", "Points",
                                               "Joint", "Stabar",  "Subframe", "sloads"};
    for (auto& [key, a] : buttons_) {
        if (a->isSeparator()) continue;
        a->setIconText("");
        if (hide.count(key)) a->setVisible(false);
        auto it = image.find(key);
        // The buttons without a picture are exactly those hidden by the set above or by
        // storedHidden, so the icon-only style leaves no visible button blank. A new button needs
        // an entry in one of the three places.
        if (it == image.end()) continue;
        QIcon icon;
        if (it->second == "New") icon = style()->standardIcon(QStyle::SP_FileIcon);
        else if (it->second == "Open") icon = style()->standardIcon(QStyle::SP_DialogOpenButton);
        else if (it->second == "Save") icon = style()->standardIcon(QStyle::SP_DialogSaveButton);
        else if (it->second == "Print") icon = drawIcon("Print");
        else icon = drawIcon(it->second);
        a->setIcon(icon);
    }
    ui_->tbToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void frmMain::buildSideBar() {
    static const char* tips[9] = {"Log", "Bodies", "Points", "Components", "Assembles",
                                  "Vehicle", "Graphics", "Leaf Spring", "Stabar"};
    auto* lay = new QVBoxLayout(ui_->VelkSideBar);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(1);
    for (int i = 0; i < 9; ++i) {
        auto* b = new QToolButton(ui_->VelkSideBar);
        // The index i ties together the tip, the face, the picture, the object name and, in
        // VelkBut_Click, the window opened from kSideBarForms. Reordering one list means
        // reordering them all.
        b->setObjectName(QString("VelkBut_%1").arg(i));
        b->setToolTip(tips[i]);
        // The face's text as the button's own (an icon-only button does not draw it twice), so
        // that it can be named as the user sees it.
        b->setText(kSideBarFaces[i]);
        b->setIcon(sideBarIcon(i));
        b->setAutoRaise(false);
        connect(b, &QToolButton::clicked, this, [this, i] { VelkBut_Click(i); });
        velkBut_[static_cast<size_t>(i)] = b;
        lay->addWidget(b);
    }
    lay->addStretch(1);
    // Makes this window see the side bar's own resize events, from which eventFilter sizes the
    // buttons.
    ui_->VelkSideBar->installEventFilter(this);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    // The buttons follow the side bar's height, which is known only once it is laid out.
    if (watched == ui_->VelkSideBar && event->type() == QEvent::Resize) MDIForm_Resize();
    // The resize is only observed here; passing it on lets the side bar handle it as usual.
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::MDIForm_Resize() {
    // The sums are in twips with whole-number division. A side bar 600 pixels high gives H = 9000,
    // h = 8900 / 9 = 988 and w = 1086, so the buttons are 72 pixels wide and 65 high, with icons
    // of 66 by 59.
    int H = ui_->VelkSideBar->height() * kTwipsPerPixel;
    // Below 67 pixels, as before the first layout, the buttons keep the size they have.
    if (H < 1000) return;
    int h = (H - 100) / 9;
    int w = static_cast<int>(1.1 * h);
    int hp = h / kTwipsPerPixel, wp = w / kTwipsPerPixel;
    for (auto* b : velkBut_) {
        b->setFixedSize(wp, hp);
        b->setIconSize(QSize(wp - 6, hp - 6));
    }
    // A changed width raises another resize event, but the sums use only the height, so the second
    // pass gives the same width and the chain ends.
    ui_->VelkSideBar->setFixedWidth(wp);
}

// Entries are counted from 1. A number outside 1 to 4 gives the fifth entry, so callers must stay
// within 1 to 5.
QAction* frmMain::recentAction(int n) const {
    switch (n) {
    case 1: return ui_->mnuRecentFile1;
    case 2: return ui_->mnuRecentFile2;
    case 3: return ui_->mnuRecentFile3;
    case 4: return ui_->mnuRecentFile4;
    default: return ui_->mnuRecentFile5;
    }
}

void frmMain::connectMenus() {
    // Passing this as the context object breaks each connection when the main window is destroyed,
    // so the captured pointer is not used after that.
    auto on = [this](QAction* a, auto fn) { connect(a, &QAction::triggered, this, fn); };
    on(ui_->mnuFileNew, [this] { mnuFileNew_Click(); });
    on(ui_->mnuFileOpen, [this] { mnuFileOpen_Click(); });
    on(ui_->mnuFileConvertOstrelFile, [this] { mnuFileConvertOstrelFile_Click(); });
    on(ui_->mnuFileClose, [this] { mnuFileClose_Click(); });
    on(ui_->mnuFileSave, [this] { mnuFileSave_Click(); });
    on(ui_->mnuFileSaveAs, [this] { mnuFileSaveAs_Click(); });
    on(ui_->mnuFilePrint, [this] { mnuFilePrint_Click(); });
    on(ui_->mnuFileExit, [this] { mnuFileExit_Click(); });
    for (int n = 1; n <= 5; ++n) on(recentAction(n), [this, n] { mnuRecentFile_Click(n); });
    on(ui_->mnuSetupSDFDefaults, [this] { openForm("frmProgramSetup"); });
    on(ui_->mnuSetupSDFSetup, [this] { openForm("frmSDFSetup2"); });
    on(ui_->mnuToolsTranslator, [] { VantiroSupport::ShowTranslator("pumtok"); });
    on(ui_->mnuDesigDriver, [this] { openForm("Design"); });
    on(ui_->mnuToolsDistanceCalculator, [this] { openForm("frmDistance"); });
    on(ui_->mnuExportVantiro, [] { modVantiroExport::ExportVantiroParsfile(); });
    // Connected to toggled and not to triggered, so the bars also follow a check mark that is set
    // from code.
    connect(ui_->mnuViewToolbar, &QAction::toggled, ui_->tbToolBar, &QWidget::setVisible);
    connect(ui_->mnuViewStatusBar, &QAction::toggled, ui_->sbStatusBar, &QWidget::setVisible);
    on(ui_->mnuViewSuspensionPicture, [this] { mnuViewSuspensionPicture_Click(); });
    on(ui_->mnuWindowCascade, [this] { ui_->mdiArea->cascadeSubWindows(); });
    on(ui_->mnuWindowTileHorizontal, [this] { ui_->mdiArea->tileSubWindows(); });
    on(ui_->mnuWindowTileVertical, [this] { ui_->mdiArea->tileSubWindows(); });
    on(ui_->mnuWindowArrangeIcons, [this] { ui_->mdiArea->tileSubWindows(); });
    on(ui_->mnuHelpContents, [this] { mnuHelpContents_Click(); });
    on(ui_->mnuHelpAbout, [this] { openForm("frmAbout"); });
}

// Opens a window of the program by name; a window that this build does not have is said so.
void frmMain::openForm(const std::string& name) {
    if (!FormFactory::Has(name)) {
        MsgBox("This window is not part of this version of Kinevra.", MsgButtons::OK, MsgIcon::Information);
        return;
    }
    FormFactory::Show(name);
}

void frmMain::MDIForm_Load() {
    // A step mark for the error report, set before each step: a failure while reading the recent
    // files is reported with 102, one while sizing the side bar with 106. The steps after a
    // failure are skipped.
    int line = 100;
    try {
        ProjectHeader.PictureFile = "\\Template.jpg";
        line = 102;
        RecentFilesGetFromIniFile();
        line = 104;
        SetUpToolbar();
        line = 106;
        MDIForm_Resize();
    } catch (const std::exception& e) {
        ReportError(e.what(), "frmMain", "MDIForm_Load", line);
    }
}

void frmMain::setRecentMenu(const std::array<std::string, 5>& files) {
    bool any = false;
    for (int n = 1; n <= 5; ++n) {
        const std::string& f = files[static_cast<size_t>(n - 1)];
        QAction* a = recentAction(n);
        // The caption is also where the path is kept: RecentFileBuildArray and mnuRecentFile_Click
        // get it back by dropping the first three characters. The prefix must therefore stay
        // exactly three long, as in "&2 " for the second entry.
        a->setText("&" + QString::number(n) + " " + PathToQt(f));
        a->setData(PathToQt(f));
        a->setVisible(!f.empty());
        any = any || !f.empty();
    }
    // The separator before the entries: shown while any entry is.
    QList<QAction*> acts = ui_->mnuFile->actions();
    int idx = static_cast<int>(acts.indexOf(ui_->mnuRecentFile1));
    // indexOf gives -1 when the entry is not in the menu, and 0 means that nothing stands before
    // it; both are ruled out before the list is indexed.
    if (idx > 0 && acts[idx - 1]->isSeparator()) acts[idx - 1]->setVisible(any);
}

void frmMain::RecentFilesGetFromIniFile() {
    std::array<std::string, 5> files;
    // File1 is the newest, the order in which RecentFileAddToMenu writes them. An empty path hides
    // its entry.
    for (int n = 1; n <= 5; ++n) files[static_cast<size_t>(n - 1)] = strFromIni("Recent Files", "File" + std::to_string(n));
    setRecentMenu(files);
}

std::array<std::string, 5> frmMain::RecentFileBuildArray() const {
    std::array<std::string, 5> files;
    for (int n = 1; n <= 5; ++n) {
        QAction* a = recentAction(n);
        // The caption without its first three characters ("&n ").
        files[static_cast<size_t>(n - 1)] = a->isVisible() ? PathFromQt(a->text().mid(3)) : std::string();
    }
    return files;
}

void frmMain::RecentFileAddToMenu(const std::string& strFileName) {
    auto files = RecentFileBuildArray();
    // A file not in the list counts as a match at the last place, so the oldest one falls out.
    // With A B C D E, adding C gives match = 3 and C A B D E, while adding F gives F A B C D. The
    // comparison is by exact text, so two spellings of one path take two places.
    int match = 5;
    for (int n = 1; n <= 5; ++n)
        if (files[static_cast<size_t>(n - 1)] == strFileName) {
            match = n;
            break;
        }
    // Runs downwards, so each path is moved before its place is overwritten. When the file is
    // already first, nothing moves.
    for (int k = match - 1; k >= 1; --k) files[static_cast<size_t>(k)] = files[static_cast<size_t>(k - 1)];
    files[0] = strFileName;
    setRecentMenu(files);
    // All five are written, since the shift may have moved several of them.
    for (int n = 1; n <= 5; ++n) SaveToIni("Recent Files", "File" + std::to_string(n), files[static_cast<size_t>(n - 1)]);
}

void frmMain::loadDefaultTemplate() {
    CurrentModel.SetModelFile(defaultTemplatePath());
    modFileIO::OpenModelFile();
}

void frmMain::mnuFileNew_Click() {
    // Open editors settle their edits while the model they were made on is still loaded.
    if (!PendingEdits::SettleAll()) return;
    if (ModelChanged) {
        if (MsgBox("Would you like to save the current model?", MsgButtons::YesNo) == MsgResult::Yes) {
            // The saved model stays open; nothing is read after a Save.
            mnuFileSave_Click();
            return;
        }
    }
    loadDefaultTemplate();
}

void frmMain::mnuFileOpen_Click() {
    if (!PendingEdits::SettleAll()) return;
    // The open dialog follows the Close question's Yes (once the model is saved) and No; Cancel
    // ends the command. The model itself stays until a file is chosen: a Cancel in the dialog
    // leaves it as it was.
    if (ModelChanged && saveQuestion() != CloseOutcome::Closed) return;
    clsFileOpenSaveDialog dlg;
    dlg.SetDialogTitle("Open");
    dlg.SetInitialDir(CurrentModel.ModelDirectory());
    dlg.SetFlags(clsFileOpenSaveDialog::kExplorer | clsFileOpenSaveDialog::kFileMustExist);
    dlg.SetFilter("Model File (*.kvm)|*.kvm|Model Template (*.kvx)|*.kvx|Pivora File (*.wqz)|*.wqz|All Files (*.*)|*.*");
    dlg.SetHWndOwner(this);
    // Nothing has touched the current model yet. After a No to the save question ModelChanged is
    // still set, so cancelling here leaves the unsaved changes marked and they are asked about
    // again later.
    if (!dlg.Show(0)) return;
    const std::string path = dlg.FileName();
    ModelChanged = false;
    CurrentModel.SetModelFile(path);
    RecentFileAddToMenu(path);
    modFileIO::OpenModelFile();
    AddRemoveEnabled = false;
    // Comes after the read, because the windows are built again from whatever model is then
    // loaded.
    WindowRegistry::ReloadAll();
}

void frmMain::mnuRecentFile_Click(int index) {
    if (!PendingEdits::SettleAll()) return;
    // Cancel, or a Yes that could not save, keeps the model and its changes.
    if (ModelChanged && !Ask()) return;
    AddRemoveEnabled = false;
    std::string path = PathFromQt(recentAction(index)->text().mid(3));
    RecentFileOpen(path);
    RecentFileAddToMenu(path);
    ModelChanged = false;
}

void frmMain::RecentFileOpen(const std::string& strFileName) {
    CurrentModel.SetModelFile(strFileName);
    modFileIO::OpenModelFile();
    // The suspension picture window stays open as it is; the other open windows are closed and
    // shown again.
    WindowRegistry::ReloadAll({"frmSuspensionPic"});
}

namespace {
// True when the plug-in's metadata carries the identity of the Ostrel import class.
bool IsOstrelImport(const QJsonObject& meta) {
    using namespace OstrelImportIdentity;
    // For an entry that is missing or of the wrong type, toObject and toString give empty values
    // and raise no error, so the comparisons need no checks before them. A single field that
    // differs is enough to refuse the plug-in.
    const QJsonObject lib = meta.value("TypeLibrary").toObject();
    const QJsonObject cls = meta.value("Class").toObject();
    const QJsonObject itf = meta.value("Interface").toObject();
    return lib.value("Name").toString() == kTypeLibraryName && lib.value("Id").toString() == kTypeLibraryId &&
           lib.value("Version").toString() == kTypeLibraryVersion && cls.value("Name").toString() == kClassName &&
           cls.value("Id").toString() == kClassId && itf.value("Name").toString() == kInterfaceName &&
           itf.value("Id").toString() == kInterfaceId && meta.value("ProgId").toString() == kProgId;
}
}  // namespace

void frmMain::mnuFileConvertOstrelFile_Click() {
    // The converted model may replace this one, so its changes are settled before the plug-in
    // runs; Cancel, or a save that did not happen, ends the command.
    if (!PendingEdits::SettleAll()) return;
    if (ModelChanged) {
        const MsgResult r = MsgBox("Do you want to save the model?", MsgButtons::YesNoCancel, MsgIcon::Exclamation,
                                   CurrentModel.ModelFile());
        if (r == MsgResult::Cancel) return;
        if (r == MsgResult::Yes) {
            mnuFileSave_Click();
            // mnuFileSave_Click clears the flag only once the file is written, so a flag still set
            // means that the save was cancelled or failed.
            if (ModelChanged) return;
        }
    }
    const QString file = PathToQt(modSafeFunctions::AppDirectory()) + "plugins/libOstrelImport.so";
    QPluginLoader loader(file);
    OstrelImportFactory* factory = nullptr;
    // The metadata is read from the file without loading the library. instance() loads it and runs
    // its start-up code, so it is called only once the identity matches. The factory stays null
    // for a missing file, another identity or an object of another interface, and all three end in
    // the message below.
    if (IsOstrelImport(loader.metaData().value("MetaData").toObject()))
        factory = qobject_cast<OstrelImportFactory*>(loader.instance());
    if (!factory) {
        MsgBox("The Ostrel import plug-in could not be loaded:\r\n" + FromQt(file), MsgButtons::OK,
               MsgIcon::Exclamation);
        return;
    }
    // One import object per command, released when the command ends.
    std::string path;
    {
        // The inner block destroys the import object before the model is opened and before
        // CanUnloadNow is asked, because its code lives in the library that may then be unloaded.
        std::unique_ptr<OstrelImportObject> import = factory->CreateInstance();
        QString failure;
        // A failure is shown but does not end the command; whether a model is opened depends only
        // on the file name read next.
        if (!import->StartOstrelImport(&failure)) MsgBox(FromQt(failure), MsgButtons::OK, MsgIcon::Exclamation);
        path = PathFromQt(import->KinevraFileName());
    }
    if (!path.empty()) {
        CurrentModel.SetModelFile(path);
        // Save As starts its dialog in this folder, so it follows the converted model.
        ProgramFolders::ModelDirectory = CurrentModel.ModelDirectory();
        RecentFileAddToMenu(path);
        modFileIO::OpenModelFile();
        AddRemoveEnabled = false;
        WindowRegistry::ReloadAll();
    }
    // This has to be the last use of the factory: unloading the library destroys the plug-in
    // object along with it.
    if (factory->CanUnloadNow()) loader.unload();
}

bool frmMain::Ask() { return closeModel() == CloseOutcome::Closed; }

frmMain::CloseOutcome frmMain::saveQuestion() {
    if (!ModelChanged) return CloseOutcome::Closed;
    const MsgResult r = MsgBox("Do you want to save the model?", MsgButtons::YesNoCancel, MsgIcon::Exclamation,
                               CurrentModel.ModelFile());
    // Yes saves as File Save does (never over the template); a save that did not happen
    // keeps the model and its changes.
    if (r == MsgResult::Yes && !mnuFileSave_Click()) return CloseOutcome::NotSaved;
    if (r == MsgResult::Cancel) return CloseOutcome::Kept;
    // Reached after a completed save and also after No. A No leaves ModelChanged set, so a caller
    // that goes on to drop the model has to clear the flag itself.
    return CloseOutcome::Closed;
}

frmMain::CloseOutcome frmMain::closeModel() {
    if (!PendingEdits::SettleAll()) return CloseOutcome::Kept;
    const CloseOutcome outcome = saveQuestion();
    if (outcome == CloseOutcome::Closed) {
        // Closing does not leave the program without a model: the default template takes its
        // place. The flag is cleared after that read, so changes given up with No are not asked
        // about again.
        loadDefaultTemplate();
        ModelChanged = false;
    }
    WindowRegistry::CloseAll();
    return outcome;
}

bool frmMain::mnuFileSave_Click() {
    bool readOnly = false;
    try {
        readOnly = CurrentModel.ModelTemplate() || CurrentModel.ReadOnly();
    } catch (const KvError&) {
        readOnly = false;  // a file not yet on disk is writable
    }
    if (readOnly) {
        MsgBox("This File is Read Only.\r\n" + CurrentModel.ModelFile() + "\r\n!!! Please use a different filename !!!",
               MsgButtons::OK, MsgIcon::Exclamation);
        // The result of Save As becomes the result of Save, so a cancelled dialog reaches the
        // callers as not saved.
        return mnuFileSaveAs_Click();
    }
    if (!modFileIO::WriteModelFile()) return false;
    // Cleared only after the writer reports success. On a failed write the changes stay marked,
    // and the question comes up again at the next command that replaces the model.
    ModelChanged = false;
    return true;
}

bool frmMain::mnuFileSaveAs_Click() {
    // WriteModelFile takes no path, so the new name has to be in CurrentModel before the write.
    // The old name is kept here to be put back if the write fails.
    std::string old = CurrentModel.ModelFile();
    try {
        std::string dir = ProgramFolders::ModelDirectory;
        clsFileOpenSaveDialog dlg;
        dlg.SetDialogTitle("Save As");
        dlg.SetInitialDir(dir);
        dlg.SetFileName(CurrentModel.ModelFileNameNoExt());
        dlg.SetFilter("Kinevra Files (*.kvm)|*.kvm|Model Template (*.kvx)|*.kvx");
        dlg.SetFlags(clsFileOpenSaveDialog::kExplorer | clsFileOpenSaveDialog::kOverwritePrompt |
                     clsFileOpenSaveDialog::kHideReadOnly | clsFileOpenSaveDialog::kNoReadOnlyReturn);
        dlg.SetHWndOwner(this);
        if (!dlg.Show(1)) return false;  // cancelled: the command ends silently
        const std::string path = dlg.FileName();
        CurrentModel.SetModelFile(path);
        if (!modFileIO::WriteModelFile()) {
            // The writer said why; the model keeps its own file, its changes stay marked, and the
            // recent-file list gets no file that was never written.
            CurrentModel.SetModelFile(old);
            return false;
        }
        // Saving under the same name leaves the recent files as they are.
        if (path != old) RecentFileAddToMenu(path);
        // Compares the last three characters in capitals, so "car.kvx" counts as a template. A
        // shorter path is compared whole, because size() - 3 would wrap round to a huge number and
        // make substr throw.
        if (modMCS::UpperCase(path.size() >= 3 ? path.substr(path.size() - 3) : path) == "KVX")
            QFile::setPermissions(PathToQt(path), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        ModelChanged = false;
        return true;
    } catch (const std::exception&) {
        // Any error ends the command silently.
        if (CurrentModel.ModelFile() != old) CurrentModel.SetModelFile(old);
        return false;
    }
}

// Goes through closeEvent, so Exit and the window's own close button ask the same question and do
// the same clean-up.
void frmMain::mnuFileExit_Click() { close(); }

bool frmMain::MDIForm_QueryUnload() {
    // Edits applied now are still asked about below, before the program ends.
    if (!PendingEdits::SettleAll()) return false;
    if (!ModelChanged) return true;
    MsgResult r = MsgBox("The model [" + CurrentModel.ModelFile() + "] has changed.\r\nDo you want to save the changes?",
                         MsgButtons::YesNoCancel, MsgIcon::Exclamation, "Kinevra");
    if (r == MsgResult::Cancel) return false;
    // Yes saves as File Save does (never over the template); when nothing was saved the closing
    // stops, so the changes are not lost.
    if (r == MsgResult::Yes) return mnuFileSave_Click();
    return true;
}

void frmMain::MDIForm_Unload() {
    // A window can receive more than one close event; the flag lets the clean-up run once.
    if (unloaded_) return;
    unloaded_ = true;
    // A minimised window stores nothing, so the place and size from the last normal close are
    // kept.
    if (!isMinimized()) {
        UserSettings::StoreWindowPlace(x(), y());
        // Sizes are stored in twips: a width of 800 pixels is written as 12000.
        UserSettings::SaveSetting(kAppTitle, "Settings", "MainWidth", std::to_string(width() * kTwipsPerPixel));
        UserSettings::SaveSetting(kAppTitle, "Settings", "MainHeight", std::to_string(height() * kTwipsPerPixel));
    }
    WindowRegistry::CloseAll();
    ProgramFolders::Write();
    // Removed last, so the filter is still in place while the windows close and the folders are
    // written.
    modMExceptionHandler::RemoveExceptionFilter();
}

void frmMain::closeEvent(QCloseEvent* e) {
    if (!MDIForm_QueryUnload()) {
        // The clean-up has not begun at this point, so a refused close leaves the open windows in
        // place.
        e->ignore();
        return;
    }
    MDIForm_Unload();
    e->accept();
}

void frmMain::tbToolBar_ButtonClick(const std::string& key) {
    try {
        if (key == "New") mnuFileNew_Click();
        else if (key == "Open") mnuFileOpen_Click();
        else if (key == "Save") mnuFileSave_Click();
        else if (key == "Print") mnuFilePrint_Click();
        else if (key == "Draw") {
            if (Graphics.Count() == 1) {
                MsgBox("This model is not complete");
                return;
            }
            // With the viewer already open, the command ends at Show; DrawModel is not run again.
            if (ViewerOpen && FormFactory::IsOpen("frmViewer")) {
                FormFactory::Show("frmViewer");
                return;
            }
            DrawModel();
        } else if (key == "Cover") openForm("frmCover2");
        else if (key == "Vehicle") openForm("frmVehicle");
        else if (key == "Parts") openForm("frmPart");
        else if (key == "Points") openForm("frmPoint");
        else if (key == "Joint") openForm("frmComponents3");
        else if (key == "Conn") openForm("frmAssembly3");
        else if (key == "Stabar") openForm("frmStaBar");
        else if (key == "Subframe") openForm("frmSubFrame");
        else if (key == "sloads") openForm("frmLoads");
        else if (key == "Execute") {
            openForm("frmLoads");
            // Read once openForm has returned. When it is set, the design entry in the menu is
            // enabled, and this handler does not disable it again.
            if (LoadsApplied) {
                designTunerEnabled_ = true;
                ui_->mnuDesigDriver->setEnabled(true);
            }
        } else if (key == "Plot") openForm("frmPlot");
        else if (key == "Output" || key == "SDF") {
            if (!ModelSolved) {
                MsgBox("Current Model not Solved.");
                return;
            }
            openForm(key == "Output" ? "frmLoadDisOutput" : "frmSDFOutPut");
        }
    } catch (const std::exception&) {
        // An error inside a toolbar command ends that command.
    }
}

void frmMain::DrawModel() {
    // Draw needs at least one point and one element; without them the viewer has nothing to show.
    if (Points.Count() == 0) {
        MsgBox("This model is not complete");
        return;
    }
    if (Graphics.Count() == 0) {
        MsgBox(kNoGraphicsMessage);
        return;
    }
    if (!FormFactory::Has("frmViewer")) {
        // Called for its message alone, since the test above has shown that the window is not
        // there.
        openForm("frmViewer");
        return;
    }
    ViewerOpen = true;
    auto* viewer = qobject_cast<frmViewer*>(FormFactory::Show("frmViewer"));
    if (!viewer) return;
    // After a model load the viewer is drawn afresh from the new model, not opened empty.
    WindowRegistry::Unloaded(viewer);
    // Unloaded comes first because a viewer listed twice would be reopened twice by a reload. The
    // new reopen function runs the whole Draw command, with its checks on the model, and does
    // nothing once the main window is gone.
    WindowRegistry::Loaded(viewer, "frmViewer", [] {
        if (MainWindow) MainWindow->tbToolBar_ButtonClick("Draw");
    });
    try {
        // Deflections are drawn only for a solved model whose case results are still current;
        // otherwise the shape is drawn without them. The flag given to BuildViewerInput has to
        // match the call it feeds.
        if (ModelSolved && ReportedCases::CaseResultsCurrent())
            viewer->KMV_Start_with_Deflections(BuildViewerInput(true));
        else
            viewer->KMV_Start_without_Deflections(BuildViewerInput(false));
    } catch (const std::exception& e) {
        MsgBox(e.what());
    }
}

void frmMain::VelkBut_Click(int index) {
    bool open = true;
    if (index == 7 && LeafSpringTables.Count() == 0)
        open = MsgBox("This Model currently doesn't have a Leaf Spring.\r\nWould you like to add one?",
                      MsgButtons::YesNo, MsgIcon::None, "Leaf Spring") == MsgResult::Yes;
    // FindPointIndex gives -1 when there is no such point; the point "Link at Arm" stands for the
    // presence of a stabilizer bar.
    if (index == 8 && modPoints::FindPointIndex(std::string("Link at Arm")) == -1)
        open = MsgBox("This Model currently doesn't have a Stabilizer Bar.\r\nWould you like to add one?",
                      MsgButtons::YesNo, MsgIcon::None, "Stabilizer Bar") == MsgResult::Yes;
    if (open) openForm(kSideBarForms[index]);
    // The window of the button used before is unloaded, so the side bar's windows take each
    // other's place. A second click on the same button does not unload its own window, and a
    // negative number means that no button has been used yet.
    if (lastSideBarButton_ >= 0 && lastSideBarButton_ != index) FormFactory::Unload(kSideBarForms[lastSideBarButton_]);
    lastSideBarButton_ = index;
}

void frmMain::mnuFilePrint_Click() {
    try {
        // The window is printed on the printer chosen in the dialog.
        QPrinter& printer = ProgramPrinter();
        // The dialog works directly on the program's printer object, so the choices made in it
        // apply to the painting below.
        if (!printDialog(printer)) return;
        if (lastSideBarButton_ < 0) {
            MsgBox("Please select an icon the Sidebar");
            return;
        }
        // The window may have been closed since its button was clicked; the command then ends
        // without printing.
        QWidget* w = WindowRegistry::Find(kSideBarForms[lastSideBarButton_]);
        if (!w) return;
        QPixmap image = w->grab();
        QPainter p;
        if (!p.begin(&printer)) {
            // When printing to a file there may be no printer name, so the message names the
            // output file in its place.
            MsgBox("The window could not be sent to the printer " +
                       FromQt(printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName()) + ".",
                   MsgButtons::OK, MsgIcon::Exclamation);
            return;
        }
        // The page's size in printer units can be read from the painter only after begin has
        // succeeded.
        QRect page = p.viewport();
        // Takes the largest size of the same shape that fits: an 800 by 600 image on a page of
        // 4800 by 6800 becomes 4800 by 3600, placed at the top left. The painting ends, and the
        // page is finished, when p goes out of scope.
        QSize sz = image.size().scaled(page.size(), Qt::KeepAspectRatio);
        p.drawPixmap(QRect(page.topLeft(), sz), image);
    } catch (const std::exception&) {
    }
}

void frmMain::mnuHelpContents_Click() {
    try {
        clsPDFHelp help;
        help.OpenHelpFile();
    } catch (const std::exception& e) {
        ReportError(e.what(), "frmMain", "mnuHelpContents_Click", 0);
    }
}

void frmMain::mnuViewSuspensionPicture_Click() {
    // The check mark has already changed when triggered arrives, so this is the state the user
    // wants and not the earlier one.
    bool checked = ui_->mnuViewSuspensionPicture->isChecked();
    if (!FormFactory::Has("frmSuspensionPic")) {
        openForm("frmSuspensionPic");
        return;
    }
    if (checked) FormFactory::Show("frmSuspensionPic");
    else FormFactory::Unload("frmSuspensionPic");
    if (ProjectHeader.PictureFile.empty()) return;
    // Looks at what is really open after the step above. A window that is listed but hidden is
    // shown and put behind its neighbours, so it does not cover the window in use.
    QWidget* w = WindowRegistry::Find("frmSuspensionPic");
    if (w && w->isVisible() && !checked) FormFactory::Unload("frmSuspensionPic");
    else if (w && !w->isVisible() && checked) {
        w->show();
        w->lower();
    }
}

void frmMain::UpdateStatusMessage(const std::string& strMessage) {
    panelText_->setText(ToQt(strMessage));
    // Restarts the count, so a new message does not inherit ticks from the one before it.
    statusTicks_ = 0;
}

void frmMain::timStatus_Timer() {
    // The timer ticks every 30 seconds and the second tick clears the text, so a message stays for
    // 30 to 60 seconds, depending on how soon after it the first tick falls.
    if (++statusTicks_ >= 2) {
        panelText_->clear();
        statusTicks_ = 0;
    }
}
