/*
 * The window turns clicks, slider moves and timer ticks into calls on one ViewerScene, which draws
 * through the QEL control, and shows the results in its lists, labels and status bar. The
 * constructor wires the controls; a Vw_KickOff call then shows the window, sizes the control,
 * starts the scene and fills the lists, in that order. A timer drives the animation by asking the
 * scene for one frame per tick. Cases and parts are numbered from 1 in the scene, while list rows
 * count from 0. Several handlers use a button's caption as their state, so those captions are part
 * of the logic.
 */
#include "view3d/viewer/gui/frmViewer.h"

#include <QCloseEvent>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTime>
#include <algorithm>
#include <cfenv>
#include <cmath>

#include "app/ModelTables.h"
#include "app/gui/FormFactory.h"
#include "ui_frmViewer.h"
#include "util/INI.h"
#include "util/KvError.h"
#include "util/ProgramFolders.h"
#include "util/UserPrompt.h"
#include "util/gui/clsFileOpenSaveDialog.h"
#include "util/modSafeFunctions.h"
#include "view3d/control/gui/VelkControl.h"
#include "view3d/viewer/gui/modIJL.h"

namespace {
FormFactory::AutoRegister reg("frmViewer", FormFactory::Kind::TopLevel, [] { return new frmViewer(); });

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A button's caption broken between words onto as many lines as its width needs: the window was
// laid out for a narrower font, with its taller buttons meant for two lines of caption.
void WrapCaption(QPushButton* b) {
    const QString caption = b->text();
    const QFontMetrics fm(b->font());
    // The width inside the style's margin and frame.
    const int room = b->width() - b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) -
                     2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
    // Words are packed greedily: each joins the current line while the joined text still fits,
    // otherwise it starts a new one. A single word wider than the button gets a line of its own
    // and is not split.
    QStringList lines;
    for (const QString& word : caption.split(QLatin1Char(' '))) {
        if (!lines.isEmpty() && fm.horizontalAdvance(lines.back() + QLatin1Char(' ') + word) <= room)
            lines.back() += QLatin1Char(' ') + word;
        else
            lines.push_back(word);
    }
    // One line needs no change, and a stack taller than the button would be cut off, so in both
    // cases the caption stays as it was.
    if (lines.size() < 2 || fm.lineSpacing() * lines.size() > b->height()) return;
    b->setText(lines.join(QLatin1Char('\n')));
    // The accessible name keeps the caption without line breaks.
    b->setAccessibleName(caption);
}
}  // namespace

frmViewer::frmViewer(QWidget* parent) : QMainWindow(parent), ui_(std::make_unique<Ui::frmViewer>()) {
    ui_->setupUi(this);
    // The buttons whose captions the window never changes (Start/Stop and Parts do change).
    for (QPushButton* b : {ui_->cmdDisplace, ui_->cmdCloseViewer}) WrapCaption(b);
    foot_ = {ui_->chkFastCoils, ui_->chkStereo, ui_->cmdCloseViewer};
    // The designed tops are recorded before any layout moves these widgets; placeFoot works from
    // them each time.
    for (size_t i = 0; i < foot_.size(); ++i) footTop_[i] = foot_[i]->y();
    // The scene draws through the control's logic object, so the control must exist first, and the
    // scene must exist before any handler below can run.
    scene_ = std::make_unique<ViewerScene>(ui_->QEL->Logic());
    const char* captions[4] = {"Current Frame Rate: ", "", "  Current Load Case: ", ""};
    // Panels 0 and 2 hold fixed captions, 1 and 3 the values beside them: the frame rate and the
    // case name. The last one stretches over the rest of the bar.
    for (int i = 0; i < 4; ++i) {
        panels_[i] = new QLabel(QString::fromLatin1(captions[i]), this);
        ui_->stbStatus->addWidget(panels_[i], i == 3 ? 1 : 0);
    }
    ui_->cmdAnimation->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    connect(&timer_, &QTimer::timeout, this, [this] { tmrAnimation_Timer(); });
    connect(ui_->cmdAnimation, &QPushButton::clicked, this, [this] { cmdAnimation_Click(); });
    connect(ui_->sldFrameRate, &QSlider::valueChanged, this, [this] { sldFrameRate_Change(); });
    connect(ui_->cmdDisplace, &QPushButton::clicked, this, [this] { cmdDisplace_Click(); });
    connect(ui_->lstPickLoad, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* it) { lstPickLoad_Click(ui_->lstPickLoad->row(it)); });
    // The clicked signal comes from the user's clicks and not from setChecked, so ticking the box
    // in Form_Load does not call the handler.
    connect(ui_->chkFastCoils, &QCheckBox::clicked, this, [this] { chkFastCoils_Click(); });
    connect(ui_->chkStereo, &QCheckBox::clicked, this, [this] { chkStereo_Click(); });
    connect(ui_->cmdCloseViewer, &QPushButton::clicked, this, [this] { close(); });
    connect(ui_->mnuExit, &QAction::triggered, this, [this] { close(); });
    connect(ui_->mnuSavePicture, &QAction::triggered, this, [this] { mnuSavePicture_Click(); });
    QAction* views[4] = {ui_->mnuView1, ui_->mnuView2, ui_->mnuView3, ui_->mnuView4};
    // n is captured by value, giving each action its own number from 1 to 4.
    for (int n = 0; n < 4; ++n) connect(views[n], &QAction::triggered, this, [this, n] { mnuView_Click(n + 1); });
    connect(ui_->cmdParts, &QPushButton::clicked, this, [this] { cmdParts_Click(); });
    connect(ui_->lstPickPart, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* it) { lstPickPart_Click(ui_->lstPickPart->row(it)); });
    connect(ui_->Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(ui_->vsbrLibMat, &QScrollBar::valueChanged, this, [this] { vsbrLibMat_Change(); });
    connect(ui_->hsbrTransparent, &QScrollBar::valueChanged, this, [this] { hsbrTransparent_Change(); });
    connect(ui_->Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(ui_->cmdOKCancel_0, &QPushButton::clicked, this, [this] { cmdOKCancel_Click(0); });
    connect(ui_->cmdOKCancel_1, &QPushButton::clicked, this, [this] { cmdOKCancel_Click(1); });
    // This runs after the connections, so a change of the slider's value in there already reaches
    // sldFrameRate_Change.
    Form_Load();
}

frmViewer::~frmViewer() = default;

VelkControl* frmViewer::QEL() const { return ui_->QEL; }

void frmViewer::Form_Load() {
    ui_->chkFastCoils->setChecked(true);
    ui_->chkFastCoils->setVisible(true);
    ui_->sldFrameRate->setValue(25);
    scene_->Load();
    layOutControl();
}

void frmViewer::layOutControl() {
    QWidget* c = ui_->centralwidget;
    // The control keeps its left edge and takes the rest of the width: with 1000 pixels and the
    // control at x = 200 it becomes 800 wide.
    int w = c->width() - ui_->QEL->x(), h = c->height();
    if (w > 0 && h > 0) ui_->QEL->resize(w, h);
    placeFoot();
}

// The window's designed height held the left column under a menu and above a status bar shorter
// than Qt's: where the area between them is too short, the boxes and Close Viewer at the column's
// foot move up together, as far as needed and no higher than the frames above them allow.
void frmViewer::placeFoot() {
    // The gap above the top frame serves as the gap below the foot and between the foot and the
    // frames.
    const int margin = ui_->fraAnimate->y();
    const int bottom = footTop_[2] + foot_[2]->height() + margin;
    int above = 0;
    for (QWidget* f : {ui_->fraAnimate, ui_->fraPickCase, ui_->fraShowPart})
        if (!f->isHidden()) above = std::max(above, f->geometry().bottom() + 1);
    // Example: if the foot needs 520 pixels and the area has 500, the shift wanted is 20; with the
    // first box at 460, the frames ending at 450 and a margin of 5, only 5 is allowed. The inner
    // max keeps the upper limit from going below the lower one, which std::clamp requires.
    const int shift = std::clamp(bottom - ui_->centralwidget->height(), 0, std::max(0, footTop_[0] - above - margin));
    // Positions come from the designed tops, not the current ones, so repeated resizes do not add
    // up and a taller window brings the foot back down.
    for (size_t i = 0; i < foot_.size(); ++i) foot_[i]->move(foot_[i]->x(), footTop_[i] - shift);
}

void frmViewer::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    layOutControl();
}

void frmViewer::closeEvent(QCloseEvent* e) {
    // Closing only hides the window as far as Qt is concerned, so a running timer would go on
    // drawing frames unless stopped here.
    timer_.stop();
    ViewerOpen = false;
    e->accept();
}

void frmViewer::fillParts() {
    ui_->lstPickPart->clear();
    // Part i lands in row i - 1, which is why lstPickPart_Click adds 1. The list is cleared first
    // so that a restart does not repeat the parts.
    for (int i = 1; i <= scene_->ElementCount; ++i) ui_->lstPickPart->addItem(Q(scene_->ElementNames.at(i)));
    ui_->vsbrLibMat->setMinimum(1);
    ui_->vsbrLibMat->setMaximum(scene_->LibraryMaterialCount);
}

void frmViewer::Vw_KickOff_wdef(const ViewerInput& in) {
    show();
    layOutControl();
    // The scene needs the control at its size; the start-up builds it and draws the design frame.
    scene_->Start(in, true);
    ui_->lstPickLoad->clear();
    for (int k = 1; k <= scene_->CaseCount; ++k) {
        // A name of one blank marks a case that is not offered. Rows and case numbers therefore
        // drift apart, so each item carries its number: with cases "A", " " and "B", the second
        // row holds 3.
        if (scene_->CaseNames[k] == " ") continue;
        auto* item = new QListWidgetItem(Q(scene_->CaseNames[k]));
        item->setData(Qt::UserRole, k);
        ui_->lstPickLoad->addItem(item);
        QAction* a = ui_->mnuLoadCases->addAction(Q(scene_->CaseNames[k]));
        a->setObjectName(QStringLiteral("mnuLoadCase_%1").arg(k));
        connect(a, &QAction::triggered, this, [this, k] { mnuLoadCase_Click(k); });
    }
    fillParts();
    // With no reported case there is nothing to animate.
    ui_->cmdAnimation->setEnabled(scene_->CanAnimate());
    tellWhenItCannotDraw();
}

void frmViewer::Vw_KickOff_wodef(const ViewerInput& in) {
    // Without deflections there are no cases to pick or animate, so those controls are switched
    // off before the window appears.
    ui_->fraPickCase->setEnabled(false);
    ui_->cmdDisplace->setEnabled(false);
    ui_->fraAnimate->setEnabled(false);
    ui_->cmdAnimation->setEnabled(false);
    show();
    layOutControl();
    scene_->Start(in, false);
    fillParts();
    tellWhenItCannotDraw();
}

// Once, when the viewer opens (not again when a model load starts it afresh): a 3-D view that
// cannot draw here shows only grey.
void frmViewer::tellWhenItCannotDraw() {
    // The previous answer is read before it is replaced, so a restart with the same trouble stays
    // silent. The stored text is also what mnuSavePicture_Click checks.
    const bool told = !cannotDraw_.empty();
    cannotDraw_ = ui_->QEL->CannotDraw();
    if (!cannotDraw_.empty() && !told) MsgBox(cannotDraw_, MsgButtons::OK, MsgIcon::Exclamation);
}

void frmViewer::cmdAnimation_Click() {
    ui_->chkFastCoils->setVisible(true);
    // The caption tells whether the animation runs: "Start" means stopped, and anything else makes
    // this click a stop.
    if (ui_->cmdAnimation->text() != "Start") {
        timer_.stop();
        ui_->cmdAnimation->setText("Start");
        ui_->cmdAnimation->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
        return;
    }
    if (!scene_->CanAnimate()) return;
    // The scene gets the slider's rate before the animation starts, and the timer interval is then
    // derived from that same value.
    scene_->SliderValue = ui_->sldFrameRate->value();
    scene_->StartAnimation();
    timer_.setInterval(ViewerScene::IntervalMs(scene_->SliderValue));
    timer_.start();
    ui_->cmdAnimation->setText("Stop");
    ui_->cmdAnimation->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
}

void frmViewer::sldFrameRate_Change() {
    scene_->SliderValue = ui_->sldFrameRate->value();
    // The slider counts frames per second: 25 gives an interval of 40 milliseconds.
    scene_->FrameInterval = 1000.0f / scene_->SliderValue;
    timer_.setInterval(ViewerScene::IntervalMs(scene_->SliderValue));
}

void frmViewer::tmrAnimation_Timer() {
    try {
        // NextFrame advances the scene and returns the number of the frame, which selects the case
        // name to show.
        int f = scene_->NextFrame();
        panels_[3]->setText(Q(scene_->CaseNames.at(f)));
        QCoreApplication::processEvents();
    } catch (const std::exception& e) {
        // The timer stops before the message appears; otherwise ticks arriving while the box is
        // open could fail again and stack up messages.
        timer_.stop();
        MsgBox(e.what());
        return;
    }
    // The rate is averaged over ten ticks, so the display stays readable: ten frames in 0.4
    // seconds show as 25.0.
    if (++rateTicks_ >= 10) {
        float now = QTime::currentTime().msecsSinceStartOfDay() / 1000.0f;
        float elapsed = now - rateClock_;
        // The clock counts seconds since midnight, so the difference turns negative when the day
        // changes; such a sample, or a zero one, is dropped and the old rate stays.
        if (elapsed > 0) {
            QString rate = QString::number(std::round(10 / elapsed * 10) / 10, 'f', 1);
            ui_->lblFrameRate->setText(rate);
            panels_[1]->setText(rate);
        }
        rateTicks_ = 0;
        rateClock_ = QTime::currentTime().msecsSinceStartOfDay() / 1000.0f;
    }
}

void frmViewer::cmdDisplace_Click() {
    ui_->lstPickLoad->setVisible(true);
    ui_->lstPickLoad->raise();
    ui_->chkFastCoils->setVisible(true);
}

void frmViewer::lstPickLoad_Click(int row) {
    QListWidgetItem* it = ui_->lstPickLoad->item(row);
    if (!it) return;
    // The frame comes from the item's data, because skipped cases make the row number unreliable.
    int frame = it->data(Qt::UserRole).toInt();
    scene_->ShowFrame(frame);
    panels_[3]->setText(Q(scene_->CaseNames.at(frame)));
    ui_->lstPickLoad->setVisible(false);
}

void frmViewer::mnuLoadCase_Click(int frame) {
    scene_->ShowFrame(frame);
    panels_[3]->setText(Q(scene_->CaseNames.at(frame)));
}

void frmViewer::chkFastCoils_Click() { scene_->FastCoils = ui_->chkFastCoils->isChecked(); }

void frmViewer::chkStereo_Click() {
    // The port setting is followed by a refresh so that the picture changes at once, not at the
    // next frame.
    scene_->QEL.QEL_port_MakeSereo(ui_->chkStereo->isChecked());
    scene_->QEL.QEL_system_refresh();
}

void frmViewer::mnuView_Click(int n) {
    QAction* views[4] = {ui_->mnuView1, ui_->mnuView2, ui_->mnuView3, ui_->mnuView4};
    // Checking one entry unchecks the other three, so the four act as a single choice; n = 2
    // leaves only mnuView2 checked.
    for (int k = 0; k < 4; ++k) views[k]->setChecked(k + 1 == n);
}

// Kept for the settings file; no command calls it and nothing reads the key.
void frmViewer::SaveNumberOfViews(int n) {
    INI ini;
    ini.SetSection("Graphics");
    ini.KeySave(std::to_string(n), "NA", "NumberOfViews");
}

void frmViewer::cmdParts_Click() {
    // The caption is the state again: "Close Parts" means the list is open, and closing also hides
    // the editor if it is showing.
    if (ui_->cmdParts->text() != "Parts") {
        ui_->cmdParts->setText("Parts");
        ui_->frmEditGraphic->hide();
        ui_->lstPickPart->hide();
        ui_->Command1->hide();
    } else {
        ui_->cmdParts->setText("Close Parts");
        ui_->lstPickPart->show();
        ui_->lstPickPart->raise();
        ui_->Command1->show();
    }
}

void frmViewer::lstPickPart_Click(int row) { scene_->PickPart(row + 1); }

void frmViewer::Command1_Click() {
    // A false result means no part is picked, and the editor stays closed.
    if (!scene_->EditPart()) {
        MsgBox("Pick a part before editing");
        return;
    }
    ui_->lstPickPart->hide();
    ui_->Command1->hide();
    ui_->frmEditGraphic->setTitle(Q(scene_->ElementNames.at(scene_->SelectedPart)));
    // Setting the bars would fire their change handlers one by one, with the other bar still
    // showing the previous part's value. The flag mutes both handlers until the two are set.
    loading_ = true;
    ui_->vsbrLibMat->setValue(scene_->EditLibraryMaterial);
    ui_->hsbrTransparent->setValue(scene_->TransparencyValue);
    loading_ = false;
    ui_->frmEditGraphic->show();
    ui_->frmEditGraphic->raise();
    // The bars' own change rules, once, with the part's values.
    scene_->LibraryBarChanged(ui_->vsbrLibMat->value());
}

void frmViewer::vsbrLibMat_Change() {
    if (!loading_) scene_->LibraryBarChanged(ui_->vsbrLibMat->value());
}

void frmViewer::hsbrTransparent_Change() {
    if (!loading_) scene_->TransparencyBarChanged(ui_->hsbrTransparent->value());
}

void frmViewer::Command5_Click() {
    clsFileOpenSaveDialog d;
    d.SetDialogTitle("Open");
    d.SetInitialDir(modSafeFunctions::AppDirectory());
    d.SetFilter("Bit Map (*.bmp)|*.bmp|J-Peg (*.jpg)|*.jpg|All Files (*.*)|*.*");
    d.SetFlags(clsFileOpenSaveDialog::kFileMustExist);
    d.SetHWndOwner(this);
    // A cancelled dialog gives an empty path, shown as "None". The path is decoded from bytes for
    // the box, and cmdOKCancel_Click encodes it back for the scene.
    std::string path = d.Show(0) ? d.FileName() : std::string();
    ui_->Text1->setText(path.empty() ? QStringLiteral("None") : QFile::decodeName(path.c_str()));
}

void frmViewer::cmdOKCancel_Click(int index) {
    // Button 0 keeps the edit and button 1 leaves it; both return to the part list.
    if (index == 0)
        scene_->Keep(QFile::encodeName(ui_->Text1->text()).toStdString(), ui_->Check2->isChecked());
    else
        scene_->Exit();
    ui_->frmEditGraphic->hide();
    ui_->lstPickPart->show();
    ui_->Command1->show();
}

void frmViewer::mnuSavePicture_Click() {
    // Without a picture to save, no flat grey file.
    if (!cannotDraw_.empty()) {
        MsgBox(cannotDraw_, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    clsFileOpenSaveDialog d;
    d.SetFilter("JPEG Files (*.JPG)|*.JPG|All Files (*.*)|*.*");
    d.SetDialogTitle("Save Suspension Picture");
    d.SetInitialDir(ProgramFolders::PictureDirectory);
    d.SetFlags(clsFileOpenSaveDialog::kOverwritePrompt);
    d.SetHWndOwner(this);
    if (!d.Show(1)) return;
    const std::string path = d.FileName();
    // Pending events are handled first, so that the repaints due after the file dialog closes are
    // done before the picture is taken.
    QCoreApplication::processEvents();
    // The control's own rendering of its ports, not the screen (no window lying over it).
    QImage shot = ui_->QEL->Snapshot();
    ui_->Picture1->setPixmap(QPixmap::fromImage(shot));
    cDIBSection dib;
    CreateFromPicture(dib, shot);
    try {
        // SaveJPG reports failure by throwing, so its return value needs no test.
        modIJL::SaveJPG(dib, path, 90);
    } catch (const KvError&) {
        MsgBox("Failed to save the picture to the file:\r\n" + path, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // The folder is remembered only after a successful save, with its separator: "C:/pics/a.jpg"
    // leaves "C:/pics/". A bare file name leaves it empty.
    size_t cut = path.find_last_of("/\\");
    ProgramFolders::PictureDirectory = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}
