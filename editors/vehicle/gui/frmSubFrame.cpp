/*
 * Runs the window in which a sub-frame's bushings are entered. Form_Load puts the text from
 * SubFrame::Load into two grids, one for locations and one for rates, and the line edits write
 * what is typed straight into the current cell, so the grids hold the entries while the window is
 * open. OK gathers the cells and the Symmetric boxes through WindowEntries and hands them to
 * SubFrame::Generate. The grounding switch takes a shorter path: its handler passes the state to
 * SubFrame::SetGrounded at once and redraws the picture in the main window's status bar.
 */
#include "editors/vehicle/gui/frmSubFrame.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>

#include "app/Module1.h"
#include "app/ProgramState.h"
#include "app/gui/FormFactory.h"
#include "app/gui/frmMain.h"
#include "util/UserPrompt.h"
#include "util/gui/QtGridView.h"
#include "ui_frmSubFrame.h"
#include "util/gui/QtUserPrompt.h"

namespace {
FormFactory::AutoRegister reg("frmSubFrame", FormFactory::Kind::TopLevel, [] { return new frmSubFrame(); });

constexpr int kRowHeight = 360 / 15;

// The sub-frame from above: SF1 to SF3 as left and right pairs, "Front" up, "T" rearward,
// "B" to the vehicle's left.
QPixmap SubFrameDrawing() {
    QPixmap pm(220, 260);
    // A new QPixmap holds undefined pixels until it is filled, so this comes before any drawing.
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 120, 120), 8));
    const int left = 50, right = 170, ys[3] = {60, 130, 200};
    p.drawLine(left, ys[0], left, ys[2]);
    p.drawLine(right, ys[0], right, ys[2]);
    for (int y : ys) p.drawLine(left, y, right, y);
    p.setPen(Qt::black);
    // Drawn after the frame lines so that the discs, 9 pixels in radius, cover the line ends and
    // crossings.
    for (int i = 0; i < 3; ++i) {
        p.setBrush(QColor(30, 30, 30));
        p.drawEllipse(QPointF(left, ys[i]), 9, 9);
        p.drawEllipse(QPointF(right, ys[i]), 9, 9);
        p.drawText(QPointF(left - 44, ys[i] + 4), QString("SF%1").arg(i + 1));
        p.drawText(QPointF(right + 14, ys[i] + 4), QString("SF%1").arg(i + 1));
    }
    p.setPen(QPen(Qt::blue, 2));
    p.drawLine(110, 40, 110, 10);
    p.drawLine(110, 10, 104, 18);
    p.drawLine(110, 10, 116, 18);
    p.drawText(QPointF(118, 22), "Front");
    p.setPen(QPen(Qt::red, 2));
    p.drawLine(110, 225, 110, 252);
    p.drawText(QPointF(116, 250), "T");
    p.drawLine(110, 238, 70, 238);
    p.drawText(QPointF(62, 234), "B");
    return pm;
}

// Grounded gives a dark stem on three bars that shorten downward (12, 8 and 4 pixels wide); free
// gives a green stem ending in a small circle.
QPixmap GroundingPicture(bool grounded) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(grounded ? QColor(40, 40, 40) : QColor(0, 140, 0), 2));
    p.drawLine(8, 1, 8, 9);
    if (grounded) {
        p.drawLine(2, 9, 14, 9);
        p.drawLine(4, 12, 12, 12);
        p.drawLine(6, 15, 10, 15);
    } else {
        p.drawEllipse(QPointF(8, 12), 3, 3);
    }
    return pm;
}

// The designed grid with its columns and, last, a hidden one: the number read at load, which
// nothing reads back.
void SetUpGrid(QTableWidget* g, const QStringList& columns) {
    g->setRowCount(0);
    // The column count has to be set before the labels, because Qt applies labels just to columns
    // that exist. Three names give four columns, with index 3 hidden.
    g->setColumnCount(static_cast<int>(columns.size()) + 1);
    QStringList all = columns;
    all << "";
    g->setHorizontalHeaderLabels(all);
    g->setColumnHidden(g->columnCount() - 1, true);
    // Editing inside the cells is off because text arrives through the separate line edits.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setDefaultSectionSize(kRowHeight);
    for (int c = 0; c < columns.size(); ++c) g->setColumnWidth(c, 64);
}

// Appends one row captioned by its position: on a grid of two rows the new index is 2 and the
// caption "SF3". Every cell gets an item, the hidden column included, since a QTableWidget cell
// has none by default and Form_Load calls setText on item() without a null test.
void AddRow(QTableWidget* g) {
    const int r = g->rowCount();
    g->setRowCount(r + 1);
    g->setVerticalHeaderItem(r, new QTableWidgetItem(QString("SF%1").arg(r + 1)));
    for (int c = 0; c < g->columnCount(); ++c) {
        auto* item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->setItem(r, c, item);
    }
}

// A cell without an item reads as an empty string, the same as a cell left blank.
std::string Cell(const QTableWidget* g, int r, int c) {
    const QTableWidgetItem* item = g->item(r, c);
    return item ? FromQt(item->text()) : std::string();
}

}  // namespace

void ShowSubFrameGrounding() {
    if (!MainWindow) return;
    QStatusBar* bar = MainWindow->statusBar();
    // The label is looked up by object name, so it is created on the first call and reused
    // afterwards; changing the name in one place alone would add another label on each call.
    auto* label = bar->findChild<QLabel*>("lblSubFrameGrounding");
    if (!label) {
        label = new QLabel(bar);
        label->setObjectName("lblSubFrameGrounding");
        bar->addPermanentWidget(label);
    }
    label->setPixmap(GroundingPicture(SubFrameGrounded));
    label->setToolTip(SubFrameGrounded ? "Sub-frame grounded" : "Sub-frame free");
}

frmSubFrame::frmSubFrame(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::frmSubFrame>()) {
    ui_->setupUi(this);
    // These public pointers are aliases of widgets made by setupUi. Qt's parent chain owns them,
    // so they must not be deleted here.
    grdSubframeLocation = ui_->grdSubframeLocation;
    grdBushingRates = ui_->grdBushingRates;
    chkSymPoint = {ui_->chkSymPoint0, ui_->chkSymPoint1, ui_->chkSymPoint2,
                   ui_->chkSymPoint3, ui_->chkSymPoint4, ui_->chkSymPoint5};
    chkSubFrameOnOff = ui_->chkSubFrameOnOff;
    cmdAddBushing = ui_->cmdAddBushing;
    cmdDeleteBushing = ui_->cmdDeleteBushing;
    cmdOk = ui_->cmdOk;
    cmdCancel = ui_->cmdCancel;
    Image1 = ui_->Image1;
    SetUpGrid(grdSubframeLocation, {"T", "B", "H"});
    SetUpGrid(grdBushingRates, {"T", "B", "H", "TT", "BB", "HH"});
    Image1->setPixmap(SubFrameDrawing());
    connect(cmdAddBushing, &QPushButton::clicked, this, [this] { cmdAddBushing_Click(); });
    connect(cmdDeleteBushing, &QPushButton::clicked, this, [this] { cmdDeleteBushing_Click(); });
    connect(chkSubFrameOnOff, &QCheckBox::toggled, this, [this] { chkSubFrameOnOff_Click(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    // The position in the list becomes the editor's key, counted from 0, so the editors must be
    // listed in the column order of their grid. The inner lambda captures the grid by value
    // because it runs long after makeEditors has returned.
    auto makeEditors = [this](QTableWidget* grid, std::initializer_list<QLineEdit*> editors, clsEmbedControls::Collection& c) {
        int i = 0;
        for (QLineEdit* e : editors) {
            e->installEventFilter(this);
            c[clsEmbedControls::Key(i++)] = e;
            // Typing goes into the cell as typed; the generator reads the cells.
            connect(e, &QLineEdit::textEdited, this, [grid](const QString& text) {
                // textEdited fires for typing but not for setText, so loading an editor by program
                // does not write back to the grid. currentItem() is null while the grid has no
                // current cell.
                if (QTableWidgetItem* item = grid->currentItem()) item->setText(text);
            });
        }
    };
    makeEditors(grdSubframeLocation, {ui_->txtX, ui_->txtY, ui_->txtZ}, locationEditors_);
    makeEditors(grdBushingRates,
                {ui_->txtBushX, ui_->txtBushY, ui_->txtBushZ, ui_->txtBushXX, ui_->txtBushYY, ui_->txtBushZZ},
                rateEditors_);
    locationEmbed_ = std::make_unique<clsEmbedControls>();
    rateEmbed_ = std::make_unique<clsEmbedControls>();
    connect(grdSubframeLocation, &QTableWidget::currentCellChanged, this,
            [this] { locationEmbed_->EnterCell(grdSubframeLocation, &locationEditors_); });
    connect(grdBushingRates, &QTableWidget::currentCellChanged, this,
            [this] { rateEmbed_->EnterCell(grdBushingRates, &rateEditors_); });
    // Clicking the cell that is already current does not emit currentCellChanged, so the click
    // signal is needed as well to enter that cell again.
    connect(grdSubframeLocation, &QTableWidget::cellClicked, this,
            [this] { locationEmbed_->EnterCell(grdSubframeLocation, &locationEditors_); });
    connect(grdBushingRates, &QTableWidget::cellClicked, this,
            [this] { rateEmbed_->EnterCell(grdBushingRates, &rateEditors_); });
    // Runs last because it uses the grids, the boxes and both embed objects, and relies on the
    // toggled connection made above.
    Form_Load();
}

// Defined here, where ui_frmSubFrame.h is included: the unique_ptr needs the complete Ui type to
// delete it, and the header has just a forward declaration.
frmSubFrame::~frmSubFrame() = default;

void frmSubFrame::Form_Load() {
    const SubFrame::Entries e = SubFrame::Load();
    // Both filling flags are up while rows are written and come down once the last cell is set.
    // Code that fills cells by program belongs between the two pairs of calls.
    locationEmbed_->setBlnFillingGrid(true);
    rateEmbed_->setBlnFillingGrid(true);
    for (size_t r = 0; r < e.Locations.size(); ++r) {
        AddRow(grdSubframeLocation);
        for (int c = 0; c < 3; ++c) grdSubframeLocation->item(static_cast<int>(r), c)->setText(ToQt(e.Locations[r][static_cast<size_t>(c)]));
        // There are kMaxBushings boxes and the index is not checked, so the loaded locations must
        // not outnumber them.
        chkSymPoint[r]->setChecked(e.Symmetric[r]);
    }
    for (size_t r = 0; r < e.RateRows.size(); ++r) {
        AddRow(grdBushingRates);
        for (int c = 0; c < 6; ++c) grdBushingRates->item(static_cast<int>(r), c)->setText(ToQt(e.RateRows[r][static_cast<size_t>(c)]));
    }
    locationEmbed_->setBlnFillingGrid(false);
    rateEmbed_->setBlnFillingGrid(false);
    // The count as loaded is kept apart from the row count. Adding or deleting a bushing leaves it
    // alone, and WindowEntries hands it on unchanged.
    loadedBushingCount_ = e.LoadedBushingCount;
    placeSymmetricBoxes();
    const bool grounded = SubFrame::OpensGrounded();
    // setChecked emits toggled just when the state changes. If the box already agrees, the handler
    // is called directly; if not, setChecked triggers it. Either way it runs once, setting the
    // enabled states, the grounding state and the status bar picture.
    if (chkSubFrameOnOff->isChecked() == grounded) chkSubFrameOnOff_Click();
    else chkSubFrameOnOff->setChecked(grounded);
}

// Shows one Symmetric box per location row and lines it up with that row: four rows show boxes 0
// to 3 and hide 4 and 5. It must run after each change in the number of location rows.
void frmSubFrame::placeSymmetricBoxes() {
    for (int r = 0; r < SubFrame::kMaxBushings; ++r) {
        QCheckBox* box = chkSymPoint[static_cast<size_t>(r)];
        const bool live = r < grdSubframeLocation->rowCount();
        box->setVisible(live);
        if (!live) continue;
        const QRect cell = grdSubframeLocation->visualRect(grdSubframeLocation->model()->index(r, 0));
        // visualRect answers in viewport coordinates while the boxes are placed in window
        // coordinates, hence the mapping.
        const QPoint at = grdSubframeLocation->viewport()->mapTo(this, cell.topLeft());
        box->move(grdSubframeLocation->geometry().right() + 24, at.y() + 2);
    }
}

void frmSubFrame::hideEditors() {
    for (auto* c : {&locationEditors_, &rateEditors_})
        for (auto& [key, w] : *c) w->hide();
}

void frmSubFrame::chkSubFrameOnOff_Click() {
    const bool grounded = chkSubFrameOnOff->isChecked();
    // findChildren also returns nested widgets. Direct children are enough, as Qt disables their
    // descendants with them.
    for (QWidget* w : findChildren<QWidget*>())
        if (w->parentWidget() == this) w->setEnabled(!grounded);
    const QColor text = palette().color(grounded ? QPalette::Disabled : QPalette::Active, QPalette::WindowText);
    // Each item gets its foreground colour explicitly, so the cell text greys along with the rest
    // when the sub-frame is grounded.
    for (QTableWidget* g : {grdSubframeLocation, grdBushingRates})
        for (int r = 0; r < g->rowCount(); ++r)
            for (int c = 0; c < g->columnCount(); ++c)
                if (QTableWidgetItem* item = g->item(r, c)) item->setForeground(text);
    SubFrame::SetGrounded(grounded);
    // The loop above has also disabled these three when grounding. Without this line the switch
    // could not be turned back, nor the window closed with its buttons.
    for (QWidget* w : std::initializer_list<QWidget*>{chkSubFrameOnOff, cmdOk, cmdCancel}) w->setEnabled(true);
    ShowSubFrameGrounding();
}

void frmSubFrame::cmdAddBushing_Click() {
    if (grdSubframeLocation->rowCount() >= SubFrame::kMaxBushings) {
        MsgBox("A sub-frame holds at most six bushings.", MsgButtons::OK, MsgIcon::Information, "Sub-Frame");
        return;
    }
    AddRow(grdSubframeLocation);
    // The rate grid has its own limit test because the two grids can differ in length. With five
    // locations and six rate rows, the locations gain SF6 and the rates stay at six.
    if (grdBushingRates->rowCount() < SubFrame::kMaxBushings) AddRow(grdBushingRates);
    placeSymmetricBoxes();
}

void frmSubFrame::cmdDeleteBushing_Click() {
    const int n = grdSubframeLocation->rowCount();
    if (n == 0) return;
    if (n == 1) {
        if (MsgBox("Do you want to delete SF1", MsgButtons::YesNo) != MsgResult::Yes) return;
        grdSubframeLocation->setRowCount(0);
    } else {
        TableGridTarget grid(grdSubframeLocation);
        // The target counts rows from 1, unlike the table: with three bushings, SetRow(3) means
        // table index 2, the row captioned "SF3".
        grid.SetRow(n);  // the last bushing, whichever row is current
        std::string caption = "SF" + std::to_string(n);
        // A refusal leaves before the rates, the boxes and the editors are touched, so both grids
        // keep their rows.
        if (!Module1::DeleteGridRow(grid, 0, caption, 1, false)) return;
    }
    if (grdBushingRates->rowCount() > 0) grdBushingRates->setRowCount(grdBushingRates->rowCount() - 1);
    placeSymmetricBoxes();
    // An editor may still be showing for the row that has just gone.
    hideEditors();
}

// Copies the cells as text, with no conversion or checking. The loops stop at three and six
// columns, which leaves the hidden last column out.
SubFrame::Entries frmSubFrame::WindowEntries() const {
    SubFrame::Entries e;
    for (int r = 0; r < grdSubframeLocation->rowCount(); ++r)
        e.Locations.push_back({Cell(grdSubframeLocation, r, 0), Cell(grdSubframeLocation, r, 1), Cell(grdSubframeLocation, r, 2)});
    for (int r = 0; r < grdBushingRates->rowCount(); ++r) {
        SubFrame::Rates rates;
        for (int c = 0; c < 6; ++c) rates[static_cast<size_t>(c)] = Cell(grdBushingRates, r, c);
        e.RateRows.push_back(rates);
    }
    for (int r = 0; r < SubFrame::kMaxBushings; ++r) e.Symmetric[static_cast<size_t>(r)] = chkSymPoint[static_cast<size_t>(r)]->isChecked();
    e.LoadedBushingCount = loadedBushingCount_;
    return e;
}

void frmSubFrame::cmdOK_Click() {
    // When Generate returns false the window stays open with the entries as typed.
    if (!SubFrame::Generate(WindowEntries())) return;
    close();
}

bool frmSubFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Picks the embed object of the grid the editor belongs to. The filter is installed on the
        // line edits of the two grids and nothing else, so an editor that is not a location editor
        // is a rate editor.
        clsEmbedControls* embed = locationEditors_.count("Col0") && [&] {
            for (auto& [k, w] : locationEditors_)
                if (w == watched) return true;
            return false;
        }() ? locationEmbed_.get() : rateEmbed_.get();
        const int code = key->key();
        // Up and Down go to the embed object in every case, Left and Right when a modifier is
        // held. Plain Left and Right pass through, so the text cursor still moves inside the
        // editor.
        if (code == Qt::Key_Up || code == Qt::Key_Down ||
            ((code == Qt::Key_Left || code == Qt::Key_Right) && key->modifiers() != Qt::NoModifier)) {
            embed->KeyDown(static_cast<QWidget*>(watched), code, key->modifiers());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmSubFrame::keyPressEvent(QKeyEvent* e) {
    // A plain QWidget does not close on Escape as a QDialog does, so the key is routed to Cancel
    // here.
    if (e->key() == Qt::Key_Escape) cmdCancel_Click();
    else QWidget::keyPressEvent(e);
}
