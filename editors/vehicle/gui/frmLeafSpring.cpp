/*
 * Lets the user edit a leaf spring in three grids, one for the key points and seat angle and one
 * for each spring half, and hands the texts to the LeafSpring generator. The grids' own editors
 * are off: five line edits, shared by all three grids, are placed by embed_ on the current cell of
 * the grid whose page is open. Clicks, cell changes and scrolling lead to embed_, while typed keys
 * pass through eventFilter first. Loading and GridEntries use the same row layout, one writing
 * cells and the other reading them. Apply sends GridEntries to the generator, and OK closes the
 * window only if Apply was not refused.
 */
#include "editors/vehicle/gui/frmLeafSpring.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>

#include "app/modMCS.h"
#include "app/gui/FormFactory.h"
#include "editors/vehicle/gui/VehiclePictures.h"
#include "ui_frmLeafSpring.h"
#include "util/gui/QtUserPrompt.h"

namespace {
// Runs during static initialisation, so the factory can make the window by this name without any
// code here being called first.
FormFactory::AutoRegister reg("frmLeafSpring", FormFactory::Kind::MdiChild, [] { return new frmLeafSpring(); });

constexpr int kKeyGridRows = 7;      // five key points, a separator, the seat angle
constexpr int kStationGridRows = 13;  // ten stations, a separator, two moduli
// Zero-based rows that setup, loading and GridEntries share. With ten stations in rows 0 to 9 the
// separator is row 10 and the moduli are rows 11 and 12. SetUpLeafSpringGrids greys separator rows
// 5 and 10 by literal number, so a change of layout must reach those too.
constexpr int kSeatRow = 6, kElasticRow = 11, kShearRow = 12;

// A cell without an item reads as empty text, so callers need no null check.
QString Text(const QTableWidget* g, int r, int c) {
    const QTableWidgetItem* item = g->item(r, c);
    return item ? item->text() : QString();
}

// Makes the item when the cell has none; the grid then owns it.
void SetCell(QTableWidget* g, int r, int c, const std::string& text) {
    QTableWidgetItem* item = g->item(r, c);
    if (!item) g->setItem(r, c, item = new QTableWidgetItem);
    item->setText(ToQt(text));
}

// The designed grid given its rows, columns and captions, every cell an item of its own.
void SetUpGrid(QTableWidget* g, int rows, const QStringList& columns, const QStringList& captions) {
    g->setRowCount(rows);
    g->setColumnCount(static_cast<int>(columns.size()));
    g->setHorizontalHeaderLabels(columns);
    g->setVerticalHeaderLabels(captions);
    // Typing must go to the shared line edits, so the grid may not open an editor of its own.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < g->columnCount(); ++c) {
            // Later code calls item(r, c)-> without a check, which holds only because each cell
            // gets its item here.
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            g->setItem(r, c, item);
        }
}

}  // namespace

frmLeafSpring::frmLeafSpring(QWidget* parent) : VehicleWindow(parent), ui_(std::make_unique<Ui::frmLeafSpring>()) {
    ui_->setupUi(this);
    imgSpringPoints = ui_->imgSpringPoints;
    imgSpring = ui_->imgSpring;
    lblStationFrame = ui_->lblStationFrame;
    tabLeafSpring = ui_->tabLeafSpring;
    grdPointLocation = ui_->grdPointLocation;
    grdFrontHalf = ui_->grdFrontHalf;
    grdRearHalf = ui_->grdRearHalf;
    txtParam = {ui_->txtParam1, ui_->txtParam2, ui_->txtParam3, ui_->txtParam4, ui_->txtParam5};
    cmdOK = ui_->cmdOK;
    cmdApply = ui_->cmdApply;
    cmdCancel = ui_->cmdCancel;
    imgSpringPoints->setPixmap(VehiclePictures::LeafSpringKeyPoints(515, 213));
    imgSpring->setPixmap(VehiclePictures::LeafSpringStations(600, 185));
    lblStationFrame->setText(kStationFrameNote);
    const QStringList keyCaptions = {LeafSpring::kKeyPointCaptions[0], LeafSpring::kKeyPointCaptions[1],
                                     LeafSpring::kKeyPointCaptions[2], LeafSpring::kKeyPointCaptions[3],
                                     LeafSpring::kKeyPointCaptions[4], "", "Seat Angle"};
    SetUpGrid(grdPointLocation, kKeyGridRows, {"X", "Y", "Z"}, keyCaptions);
    QStringList stations;
    // Captions must follow the row constants: the numbers 1 to kStationRows, one blank for the
    // separator, then the two moduli.
    for (int i = 1; i <= LeafSpring::kStationRows; ++i) stations << QString::number(i);
    stations << "" << "Spring Elastic Modulus" << "Spring Shear Modulus";
    // The solver takes stations from the clamp point in the frame of the half's clamp assembly,
    // not in model axes; the headings and the note say so.
    const QStringList stationColumns = {"X\n(clamp)", "Y\n(clamp)", "Z\n(clamp)", "Effective Thickness", "Width"};
    SetUpGrid(grdFrontHalf, kStationGridRows, stationColumns, stations);
    SetUpGrid(grdRearHalf, kStationGridRows, stationColumns, stations);
    for (QLineEdit* e : txtParam) {
        e->installEventFilter(this);
        // textEdited fires for the user's typing but not for setText, so filling a box from code
        // does not run the formatting. Without a current row there is no cell to format for.
        connect(e, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (editedGrid() && editedGrid()->currentRow() >= 0) embed_->FormatData(text, "#,##0.00");
        });
    }
    cmdApply->setEnabled(false);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    struct Wiring {
        QTableWidget* grid;
        bool* toggle;
    } grids[3] = {{grdPointLocation, &pointLocationClicked_}, {grdFrontHalf, &frontHalfClicked_},
                  {grdRearHalf, &rearHalfClicked_}};
    for (const Wiring& w : grids) {
        QTableWidget* g = w.grid;
        // The lambdas copy this pointer, not the local Wiring entry; it points to a member of the
        // window and so stays valid after the constructor ends.
        bool* toggle = w.toggle;
        connect(g, &QTableWidget::cellClicked, this, [this, g, toggle] { gridClick(g, *toggle); });
        connect(g, &QTableWidget::currentCellChanged, this, [this, g] { gridEnterCell(g); });
        connect(g->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, g] {
            if (g == grdPointLocation) embed_->Scroll();
            else stationScroll(g);
        });
    }

    colEditors_.clear();
    // Box i is filed under the key for index i. The key-point grid has three columns, the station
    // grids five.
    for (int i = 0; i < 5; ++i) colEditors_[clsEmbedControls::Key(i)] = txtParam[static_cast<size_t>(i)];
    // Must exist before SetUpLeafSpringGrids, which ends in tabLeafSpring_Click and uses embed_
    // there.
    embed_ = std::make_unique<clsEmbedControls>();
    SetUpLeafSpringGrids();
    // With no tables in the model there is nothing to load: the value cells stay empty, and the
    // flag tells Apply that this is a new spring.
    newLeafSpring_ = LeafSpring::NoTables();
    if (!newLeafSpring_) LoadLeafSpringInformation();
    connect(tabLeafSpring, &QTabWidget::currentChanged, this, [this](int t) { tabLeafSpring_Click(t); });
    TrackEdits();
}

// Defined here because the header only forward-declares Ui::frmLeafSpring, and unique_ptr needs
// the complete type to delete it.
frmLeafSpring::~frmLeafSpring() = default;

// Greys the cells that take no value and sets the sizes. In the seat-angle and modulus rows column
// 0 holds the value and column 1 the unit text. It needs the items from SetUpGrid, and
// gridEnterCell later recognises the locked key-point cells by this same grey brush.
void frmLeafSpring::SetUpLeafSpringGrids() {
    const QBrush grey = palette().brush(QPalette::Button);
    grdPointLocation->setColumnWidth(0, 100);
    grdPointLocation->verticalHeader()->setMinimumWidth(200);
    grdPointLocation->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int r = 0; r < kKeyGridRows; ++r) grdPointLocation->setRowHeight(r, 24);
    for (int c = 0; c < 3; ++c) grdPointLocation->item(5, c)->setBackground(grey);
    for (int c = 1; c < 3; ++c) grdPointLocation->item(kSeatRow, c)->setBackground(grey);
    grdPointLocation->item(kSeatRow, 1)->setText(ToQt(modMCS::UnitText("~")));
    for (QTableWidget* g : {grdFrontHalf, grdRearHalf}) {
        g->verticalHeader()->setMinimumWidth(152);
        // Two text boxes high, because headings such as "X\n(clamp)" take two lines.
        g->horizontalHeader()->setMinimumHeight(2 * txtParam[0]->height());
        // A long heading takes the second line the header has room for.
        g->horizontalHeader()->setDefaultAlignment(Qt::Alignment::fromInt(int(Qt::AlignCenter) | Qt::TextWordWrap));
        g->setWordWrap(true);
        for (int c = 0; c < 5; ++c) g->setColumnWidth(c, 74);
        for (int r = 0; r < kStationGridRows; ++r) g->setRowHeight(r, txtParam[0]->height());
        for (int c = 0; c < 5; ++c) g->item(10, c)->setBackground(grey);
        for (int r : {kElasticRow, kShearRow}) {
            for (int c = 1; c < 5; ++c) g->item(r, c)->setBackground(grey);
            g->item(r, 1)->setText(ToQt(modMCS::UnitText("# $^2")));
        }
    }
    tabLeafSpring->setCurrentIndex(0);
    // Called directly, since the tab signal is not connected yet and setCurrentIndex(0) is silent
    // when page 0 is already current.
    tabLeafSpring_Click(0);
    cmdApply->setEnabled(true);
}

void frmLeafSpring::LoadLeafSpringInformation() {
    // The flag brackets the whole fill, so that embed_ can tell cells written by code from cells
    // the user edits. It must be cleared again at the end.
    embed_->setBlnFillingGrid(true);
    const LeafSpring::Entries e = LeafSpring::LoadEntries();
    for (int r = 0; r < LeafSpring::kKeyRows; ++r)
        for (int c = 0; c < 3; ++c)
            SetCell(grdPointLocation, r, c, e.KeyPoints[static_cast<size_t>(r)][static_cast<size_t>(c)]);
    SetCell(grdPointLocation, kSeatRow, 0, e.SeatAngle);
    const std::pair<QTableWidget*, const LeafSpring::HalfEntries*> halves[2] = {{grdFrontHalf, &e.Front},
                                                                                {grdRearHalf, &e.Rear}};
    for (const auto& [grid, half] : halves) {
        for (int r = 0; r < LeafSpring::kStationRows; ++r)
            for (int c = 0; c < 5; ++c)
                SetCell(grid, r, c, half->Stations[static_cast<size_t>(r)][static_cast<size_t>(c)]);
        SetCell(grid, kElasticRow, 0, half->ElasticModulus);
        SetCell(grid, kShearRow, 0, half->ShearModulus);
    }
    embed_->setBlnFillingGrid(false);
}

// The inverse of LoadLeafSpringInformation: any row or column moved there must move here.
// Separator and unit cells are skipped, and the texts go out as typed, leaving their checking to
// the generator.
LeafSpring::Entries frmLeafSpring::GridEntries() const {
    LeafSpring::Entries e;
    for (int r = 0; r < LeafSpring::kKeyRows; ++r)
        for (int c = 0; c < 3; ++c)
            e.KeyPoints[static_cast<size_t>(r)][static_cast<size_t>(c)] = FromQt(Text(grdPointLocation, r, c));
    e.SeatAngle = FromQt(Text(grdPointLocation, kSeatRow, 0));
    const std::pair<const QTableWidget*, LeafSpring::HalfEntries*> halves[2] = {{grdFrontHalf, &e.Front},
                                                                                {grdRearHalf, &e.Rear}};
    for (const auto& [grid, half] : halves) {
        for (int r = 0; r < LeafSpring::kStationRows; ++r)
            for (int c = 0; c < 5; ++c)
                half->Stations[static_cast<size_t>(r)][static_cast<size_t>(c)] = FromQt(Text(grid, r, c));
        half->ElasticModulus = FromQt(Text(grid, kElasticRow, 0));
        half->ShearModulus = FromQt(Text(grid, kShearRow, 0));
    }
    return e;
}

QTableWidget* frmLeafSpring::editedGrid() const {
    switch (tabLeafSpring->currentIndex()) {
    case 1: return grdFrontHalf;
    case 2: return grdRearHalf;
    // Page 0, and also index -1 when no page is current, fall to the key-point grid, so the result
    // is never null.
    default: return grdPointLocation;
    }
}

// Expects the tab's current index to be switched already, because editedGrid reads the index and
// not the argument. The boxes are hidden so that none stays over a cell of the page just left.
void frmLeafSpring::tabLeafSpring_Click(int tab) {
    embed_->setColEmbedControls(&colEditors_);
    imgSpringPoints->setVisible(tab == 0);
    imgSpring->setVisible(tab != 0);
    lblStationFrame->setVisible(tab != 0);
    embed_->HideEmbedControls(&colEditors_, editedGrid());
}

// Clicks alternate: one opens the cell and sets the flag, the next only clears it. A click that
// moves to another cell is also reported by currentCellChanged and served in gridEnterCell. Each
// grid has its own flag, passed by reference so that it lasts between clicks.
void frmLeafSpring::gridClick(QTableWidget* grid, bool& toggle) {
    if (toggle) {
        toggle = false;
        return;
    }
    embed_->EnterCell(grid, &colEditors_);
    toggle = true;
}

void frmLeafSpring::gridEnterCell(QTableWidget* grid) {
    // The line edits are shared, so a signal from a grid on a hidden page must not pull them away
    // from the open one.
    if (grid != editedGrid()) return;
    if (grid == grdPointLocation) {
        const QTableWidgetItem* item = grid->currentItem();
        // Separator and unit cells of the key-point grid are known by their grey brush alone; a
        // cell painted in that brush for another reason would be locked too.
        if (item && item->background() == palette().brush(QPalette::Button)) return;
    }
    embed_->EnterCell(grid, &colEditors_);
}

void frmLeafSpring::stationScroll(QTableWidget* grid) {
    const int row = grid->currentRow();
    if (row < 0 || row >= grid->rowCount()) return;
    auto visible = [grid](int r) {
        if (r < 0 || r >= grid->rowCount()) return false;
        return grid->visualRect(grid->model()->index(r, 0)).intersects(grid->viewport()->rect());
    };
    // A key or click that put the edit on a row in view scrolled the grid to show it: the edit
    // stays on the row asked for. Only an edit scrolled out of view follows the scroll.
    if (visible(row)) {
        gridEnterCell(grid);
        return;
    }
    // Moves one row towards the visible part. Row 5 scrolled off the top has row 4 hidden as well,
    // so the target is 6; scrolled just below the bottom, row 4 is visible and 6 is not, so the
    // target is 4. For last row 12 with row 11 also hidden the target would be 13, which the range
    // check below rejects, and the row stays.
    int target = row;
    if (row == 0 || !visible(row - 1)) target = row + 1;
    else if (row == grid->rowCount() - 1) target = row - 1;
    else if (!visible(row + 1)) target = row - 1;
    if (target != row && target >= 0 && target < grid->rowCount()) grid->setCurrentCell(target, grid->currentColumn());
    // Needed even when the row did not change, since no currentCellChanged comes then to place the
    // boxes again.
    gridEnterCell(grid);
}

bool frmLeafSpring::cmdApply_Click() {
    try {
        // False means a refused cell: the edits stay unapplied and cmdOK_Click leaves the window
        // open.
        if (!LeafSpring::Apply(GridEntries(), newLeafSpring_)) return false;
        EditsApplied();
        return true;
    } catch (const std::exception& ex) {
        ReportError(ex.what(), "frmLeafSpring", "cmdApply_Click", 0);
    }
    return true;
}

void frmLeafSpring::cmdOK_Click() {
    // A refused cell keeps the window open on it.
    if (!cmdApply_Click()) return;
    // What was made, and what must still be joined before the spring can be solved.
    MsgBox(LeafSpring::AppliedText(), MsgButtons::OK, MsgIcon::Information, "Leaf Spring");
    close();
}

bool frmLeafSpring::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        embed_->KeyDown(static_cast<QWidget*>(watched), key->key(), key->modifiers());
        // Up and Down are used up here. Plain Left and Right also go on to the line edit, so the
        // caret still moves in the text; with a modifier they do not.
        return key->key() == Qt::Key_Up || key->key() == Qt::Key_Down || key->modifiers() != Qt::NoModifier;
    default: break;
    }
    const QString text = key->text();
    // Codes below 32, such as Backspace and Tab, skip the test and keep their usual effect.
    if (text.size() == 1 && text[0].unicode() >= 32 && clsEmbedControls::KeyPress(text[0].unicode(), 1) == 0)
        return true;  // only digits, signs, points, commas and exponents reach the cell
    return QWidget::eventFilter(watched, event);
}


