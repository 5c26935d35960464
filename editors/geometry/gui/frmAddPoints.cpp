/*
 * Edits one point together with its relative points and hands the result to the PointGrid on OK.
 * Form_Load fills the boxes from PointDialog::LoadEntry, or leaves them blank with one empty
 * relative row for a new point. Offsets and relative names are typed into four shared editors that
 * embed_ places on the current cell, and each keystroke goes into that cell. Entries gathers the
 * widgets into a PointEntry, which ValidateEntries checks before WriteEntry stores it. Deleted
 * relative points are only collected until then, so Cancel leaves the grid's rows as they were.
 */
#include "editors/geometry/gui/frmAddPoints.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

#include "util/KvError.h"
#include "app/ModelTables.h"
#include "app/Module1.h"
#include "util/UserPrompt.h"
#include "util/gui/QtUserPrompt.h"
#include "app/modMCSLists.h"
#include "editors/geometry/PointGrid.h"
#include "ui_frmAddPoints.h"
#include "util/GridText.h"
#include "util/NumberFormat.h"
#include "util/gui/QtGridView.h"
#include "util/gui/QtListTarget.h"
#include "util/gui/SelectAllText.h"

namespace {
constexpr int kOffsetColumnWidth = 80;  // pixels; the name column is three times as wide

// The text the user typed into an offset cell, which the cell shows formatted.
constexpr int kTypedRole = Qt::UserRole;

// White is set explicitly so that a corrected field loses its red at the next check.
void Mark(QWidget* w, bool ok) { w->setStyleSheet(ok ? "background-color: rgb(255, 255, 255);" : "background-color: rgb(255, 0, 0);"); }

std::string CellText(const QTableWidget* t, int row, int col) {
    const QTableWidgetItem* item = t->item(row, col);
    return item ? FromQt(item->text()) : std::string();
}
// An offset cell as typed, or as loaded when nothing was typed into it.
std::string OffsetText(const QTableWidget* t, int row, int col) {
    const QTableWidgetItem* item = t->item(row, col);
    // The typed text wins because the shown one is rounded: 1.23456 appears as 1.23, but 1.23456
    // is handed on. An offset the user emptied still counts as typed and comes back empty, not as
    // the loaded value.
    if (item && item->data(kTypedRole).isValid()) return FromQt(item->data(kTypedRole).toString());
    return CellText(t, row, col);
}
}  // namespace

frmAddPoints::frmAddPoints(PointGrid& points, int editPointRow, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::frmAddPoints>()), points_(points), editPointRow_(editPointRow) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    connect(ui_->chkSecondaryPart, &QCheckBox::toggled, this, [this] { chkSecondaryPart_Click(); });
    connect(ui_->cmdAddRelative, &QPushButton::clicked, this, [this] { cmdAddRelative_Click(); });
    connect(ui_->cmdDeleteRelative, &QPushButton::clicked, this, [this] { cmdDeleteRelative_Click(); });
    connect(ui_->cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(ui_->cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    QTableWidget* grid = ui_->grdRelativePoints;
    // Both signals are needed: clicking the cell that is already current does not raise
    // currentCellChanged, and moving by keyboard does not raise cellClicked.
    connect(grid, &QTableWidget::cellClicked, this, [this] { grdRelativePoints_EnterCell(); });
    connect(grid, &QTableWidget::currentCellChanged, this, [this] { grdRelativePoints_EnterCell(); });
    // Scrolling moves the cells away from under an open editor, so the editors are hidden.
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { embed_->HideEmbedControls(&editors_, nullptr); });
    connect(ui_->tabPoints, &QTabWidget::currentChanged, this, [this] { embed_->HideEmbedControls(&editors_, ui_->grdRelativePoints); });

    // Every edit of an in-cell editor goes into its cell at once. An offset is read as typed,
    // by the rule of the dialog's coordinate boxes (no thousands separators), and its cell keeps
    // the typed text beside the number it shows.
    auto format = [this](const QString& text) {
        // Errors are caught inside the handler because an exception must not travel through Qt's
        // event loop.
        try {
            embed_->FormatData(text, "#,##0.00");
        } catch (const KvError& e) {
            ReportError(e.what(), "frmAddPoints", "txtX_Change", 100);
        }
    };
    auto formatOffset = [this](const QString& text) {
        try {
            embed_->FormatData(text, "#,##0.00", Grouping::None);
            // Stored after FormatData, so a text that makes it throw does not replace the last one
            // accepted. Without a current cell there is no item to keep it.
            if (QTableWidgetItem* item = ui_->grdRelativePoints->currentItem()) item->setData(kTypedRole, text);
        } catch (const KvError& e) {
            ReportError(e.what(), "frmAddPoints", "txtX_Change", 100);
        }
    };
    // textEdited reports only the user's typing, not text set by code, so filling an editor from a
    // cell does not count as an edit. Choosing from the list does not raise it either, hence the
    // second connection.
    connect(ui_->cboKeyword->lineEdit(), &QLineEdit::textEdited, this, format);
    connect(ui_->cboKeyword, &QComboBox::activated, this, [this, format](int i) { format(ui_->cboKeyword->itemText(i)); });
    for (QLineEdit* box : {ui_->txtX, ui_->txtY, ui_->txtZ}) connect(box, &QLineEdit::textEdited, this, formatOffset);
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->txtX, ui_->txtY, ui_->txtZ, ui_->cboKeyword,
                                                      ui_->cboKeyword->lineEdit(), ui_->txtPointLetter,
                                                      ui_->txtCoordX, ui_->txtCoordY, ui_->txtCoordZ})
        w->installEventFilter(this);
    // Runs last, and creates embed_ first of all, because the handlers connected above use it
    // without a null check.
    Form_Load();
}

frmAddPoints::~frmAddPoints() = default;

void frmAddPoints::LoadEmbedControls() {
    // The keys follow the grid's columns: 0 is the name, 1 to 3 the offsets. The hidden column 4
    // has no editor.
    editors_ = {{clsEmbedControls::Key(0), ui_->cboKeyword},
                {clsEmbedControls::Key(1), ui_->txtX},
                {clsEmbedControls::Key(2), ui_->txtY},
                {clsEmbedControls::Key(3), ui_->txtZ}};
    embed_ = std::make_unique<clsEmbedControls>();
}

void frmAddPoints::FillPointNameKeyword() {
    for (const std::string& n : PointDialog::PointNameKeywords(points_, false)) ui_->cmbPointName->addItem(ToQt(n));
    for (const std::string& n : PointDialog::PointNameKeywords(points_, true)) ui_->cboKeyword->addItem(ToQt(n));
}

void frmAddPoints::Form_Load() {
    LoadEmbedControls();
    ui_->lblPart->setText("Body:");
    ui_->chkSecondaryPart->setText("Point on Secondary Body:");
    QLabel* axis[3] = {ui_->lblX, ui_->lblY, ui_->lblZ};
    QLabel* units[3] = {ui_->lblXUnits, ui_->lblYUnits, ui_->lblZUnits};
    for (int k = 0; k < 3; ++k) {
        // AxisLabels is used from index 1, so k = 0 takes AxisLabels[1].
        axis[k]->setText(ToQt(AxisLabels[static_cast<size_t>(k + 1)] + ":"));
        units[k]->setText(ToQt(ModelUnits.DistanceLabel));
    }
    FillPointNameKeyword();
    // Filling an empty combo box selects its first item; -1 takes that back so that no name
    // appears chosen.
    ui_->cmbPointName->setCurrentIndex(-1);
    ui_->cboKeyword->setCurrentIndex(-1);
    for (const PointDialog::BodyChoice& b : PointDialog::BodyChoices()) {
        ui_->cboMainPart->addItem(ToQt(b.name));
        // The secondary list carries the body number as item data, which Entries reads back. The
        // main body is identified by its name alone.
        ui_->cboSecondaryPart->addItem(ToQt(b.name), b.number);
    }
    ui_->cboMainPart->setCurrentIndex(-1);
    ui_->cboSecondaryPart->setCurrentIndex(-1);

    QTableWidget* grid = ui_->grdRelativePoints;
    grid->setHorizontalHeaderLabels({"Relative Point Name", ToQt(AxisLabels[1]), ToQt(AxisLabels[2]), ToQt(AxisLabels[3]), ""});
    grid->setColumnWidth(0, 3 * kOffsetColumnWidth);
    for (int c = 1; c <= 3; ++c) grid->setColumnWidth(c, kOffsetColumnWidth);
    grid->setColumnHidden(4, true);
    // The four visible columns take 240 + 3 * 80 = 480 pixels, and 24 more are added to make 504.
    grid->setMinimumWidth(6 * kOffsetColumnWidth + 24);
    grid->verticalHeader()->setDefaultSectionSize(ui_->txtX->sizeHint().height());

    if (editPointRow_ != 0) {
        setWindowTitle("Edit Existing Point");
        const PointDialog::EditState st = PointDialog::LoadEntry(points_, editPointRow_);
        // The coordinates as loaded are kept for CheckForChangesPointData to compare with on OK.
        loaded_[0] = st.loadedX;
        loaded_[1] = st.loadedY;
        loaded_[2] = st.loadedZ;
        ui_->txtPointLetter->setText(ToQt(st.entry.letter));
        ui_->cmbPointName->setEditText(ToQt(st.entry.name));
        ComboListTarget mainList(ui_->cboMainPart);
        modMCS::SelectListItem(mainList, st.entry.mainBody);
        ui_->txtCoordX->setText(ToQt(st.entry.x));
        ui_->txtCoordY->setText(ToQt(st.entry.y));
        ui_->txtCoordZ->setText(ToQt(st.entry.z));
        {
            // The main body is already selected here, so an unblocked tick would run
            // chkSecondaryPart_Click and could show the Ground message while loading. The enabled
            // states come from LoadEntry below instead.
            const QSignalBlocker block(ui_->chkSecondaryPart);
            ui_->chkSecondaryPart->setChecked(st.entry.secondary);
        }
        if (st.entry.secondaryBody) {
            ComboListTarget secondary(ui_->cboSecondaryPart);
            modMCS::SelectListItemByData(secondary, *st.entry.secondaryBody);
        }
        ui_->chkSecondaryPart->setEnabled(st.secondaryBoxEnabled);
        ui_->cboSecondaryPart->setEnabled(st.secondaryListEnabled);
        ui_->cboMainPart->setEnabled(false);
        embed_->setBlnFillingGrid(true);
        grid->setRowCount(0);
        for (const RelativeEntry& r : st.entry.relatives) appendRelativeRow(r);
        embed_->setBlnFillingGrid(false);
    } else {
        setWindowTitle("Add New Point");
        ui_->cboMainPart->setEnabled(true);
        ui_->chkSecondaryPart->setEnabled(true);
        ui_->cboSecondaryPart->setEnabled(false);
        embed_->setBlnFillingGrid(true);
        // The blank relationship cell reads as 0, which marks the row as one with no relationship
        // in the grid yet.
        appendRelativeRow({});
        embed_->setBlnFillingGrid(false);
    }
    // With no current cell, Delete does nothing until the user picks a row.
    grid->setCurrentCell(-1, -1);
    ui_->tabPoints->setCurrentIndex(0);
    // The first box takes the first keys typed (the tab bar would take them otherwise).
    ui_->txtPointLetter->setFocus();
}

void frmAddPoints::appendRelativeRow(const RelativeEntry& r) {
    QTableWidget* grid = ui_->grdRelativePoints;
    const int row = grid->rowCount();
    grid->setRowCount(row + 1);
    const std::string cells[5] = {r.name, r.dx, r.dy, r.dz, r.relationship};
    for (int c = 0; c < 5; ++c) {
        // The table takes ownership of the item in setItem. The typed-text role stays unset, so
        // OffsetText returns the loaded text until the user edits the cell.
        auto* item = new QTableWidgetItem(ToQt(cells[c]));
        if (c >= 1 && c <= 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->setItem(row, c, item);
    }
    grid->setRowHeight(row, ui_->txtX->sizeHint().height());
}

void frmAddPoints::grdRelativePoints_EnterCell() {
    try {
        embed_->EnterCell(ui_->grdRelativePoints, &editors_);
    } catch (const KvError& e) {
        ReportError(e.what(), "frmAddPoints", "grdRelativePoints_EnterCell", 100);
    }
}

void frmAddPoints::chkSecondaryPart_Click() {
    const bool on = ui_->chkSecondaryPart->isChecked();
    ui_->cboSecondaryPart->setEnabled(on);
    if (!on) ui_->cboSecondaryPart->setCurrentIndex(-1);
    if (on && ui_->cboMainPart->currentText() == "Ground") {
        MsgBox(PointDialog::kGroundSecondary, MsgButtons::OK, MsgIcon::Information);
        // Unticking raises toggled again, and that nested call disables the list and clears its
        // choice.
        ui_->chkSecondaryPart->setChecked(false);
    }
}

void frmAddPoints::cmdAddRelative_Click() {
    QTableWidget* grid = ui_->grdRelativePoints;
    appendRelativeRow({});
    if (grid->isVisible()) grid->setFocus();
    // Making the new row's name cell current raises currentCellChanged, so
    // grdRelativePoints_EnterCell runs for it.
    grid->setCurrentCell(grid->rowCount() - 1, 0);
}

void frmAddPoints::cmdDeleteRelative_Click() {
    QTableWidget* grid = ui_->grdRelativePoints;
    if (grid->currentRow() < 0) return;  // the caption row is current: nothing chosen
    try {
        TableGridTarget rows(grid);
        const int before = rows.Rows();
        // Read before the row goes. A row added in this dialog gives 0, so it is removed without a
        // question and is not listed for OK.
        const int relationship = GridText::LenientInt(rows.TextMatrix(rows.Row(), 4));
        // A relative point that graphic elements are drawn with takes them along, if the user agrees.
        if (relationship > 0)
            for (int r = 1; r < points_.Grid().Rows(); ++r) {
                if (points_.RelationNumber(r) != relationship) continue;
                const std::vector<std::string> drawn = points_.GraphicsUsingRow(r);
                if (drawn.empty()) break;
                // Any answer but Yes returns before anything has changed.
                if (MsgBox("Are you sure you want to delete - " + points_.Cell(r, PointGrid::kColName) + "\r\n" +
                               PointGrid::GraphicsQuestion(drawn),
                           MsgButtons::YesNo) != MsgResult::Yes)
                    return;
                // Noted at once, ahead of OK. After a Cancel the point is still there, and Apply
                // deletes these elements only when a point they are drawn with is gone.
                points_.RemoveGraphicsWithPoints(drawn);
                break;
            }
        std::string text;
        Module1::DeleteGridRow(rows, 0, text, kKeep, false);
        // An existing relative point leaves the editor's grids only when OK writes.
        if (rows.Rows() < before && relationship > 0) deletedRelatives_.push_back(relationship);
    } catch (const KvError& e) {
        ReportError(e.what(), "frmAddPoints", "cmdDeleteRelative_Click", 100);
    }
    // Also reached after an error, so that no editor stays open over a row that may have gone or
    // moved up.
    embed_->HideEmbedControls(&editors_, grid);
}

PointEntry frmAddPoints::Entries() const {
    PointEntry e;
    e.mainBody = FromQt(ui_->cboMainPart->currentText());
    e.name = FromQt(ui_->cmbPointName->currentText());
    e.letter = FromQt(ui_->txtPointLetter->text());
    e.x = FromQt(ui_->txtCoordX->text());
    e.y = FromQt(ui_->txtCoordY->text());
    e.z = FromQt(ui_->txtCoordZ->text());
    e.secondary = ui_->chkSecondaryPart->isChecked();
    // Without a choice secondaryBody stays empty, which keeps "none" apart from body number 0.
    if (ui_->cboSecondaryPart->currentIndex() >= 0) e.secondaryBody = ui_->cboSecondaryPart->currentData().toInt();
    const QTableWidget* grid = ui_->grdRelativePoints;
    for (int r = 0; r < grid->rowCount(); ++r)
        e.relatives.push_back({CellText(grid, r, 0), OffsetText(grid, r, 1), OffsetText(grid, r, 2),
                               OffsetText(grid, r, 3), CellText(grid, r, 4)});
    e.deletedRelatives = deletedRelatives_;
    return e;
}

bool frmAddPoints::ValidateEntries() {
    // The second argument is true for a new point. The result is kept because cmdOK_Click takes
    // its message from it.
    lastCheck_ = PointDialog::ValidateEntries(Entries(), editPointRow_ == 0);
    const PointDialog::EntryCheck& c = lastCheck_;
    Mark(ui_->cboMainPart, c.mainBody);
    Mark(ui_->cmbPointName, c.name);
    Mark(ui_->txtCoordX, c.x);
    Mark(ui_->txtCoordY, c.y);
    Mark(ui_->txtCoordZ, c.z);
    if (!c.secondaryBox) Mark(ui_->chkSecondaryPart, false);
    Mark(ui_->cboSecondaryPart, c.secondaryList);
    return c.Valid();
}

void frmAddPoints::CheckForChangesPointData() {
    // The flag is only ever raised here; entries that match the loaded coordinates leave it as it
    // was.
    if (PointDialog::CoordinatesChanged(Entries(), loaded_[0], loaded_[1], loaded_[2])) pointChange_ = true;
}

void frmAddPoints::cmdOK_Click() {
    if (!ValidateEntries()) {
        MsgBox(lastCheck_.Message());
        return;
    }
    if (editPointRow_ != 0) CheckForChangesPointData();
    // A false result keeps the dialog open with the entries intact, even though they passed
    // validation.
    if (!PointDialog::WriteEntry(points_, editPointRow_, Entries())) return;
    accept();
}

void frmAddPoints::cmdCancel_Click() { reject(); }

bool frmAddPoints::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // Keys typed into the combo box reach its inner line edit, while embed_ knows the combo
        // box itself, so the one is mapped to the other.
        QWidget* editor = watched == ui_->cboKeyword->lineEdit() ? ui_->cboKeyword : qobject_cast<QWidget*>(watched);
        if (editor == ui_->cboKeyword || editor == ui_->txtX || editor == ui_->txtY || editor == ui_->txtZ) {
            auto* key = static_cast<QKeyEvent*>(event);
            try {
                // The keypad flag is removed so that Enter on the keypad counts as a key without
                // modifiers.
                embed_->KeyDown(editor, key->key(), key->modifiers() & ~Qt::KeypadModifier);
            } catch (const KvError& e) {
                ReportError(e.what(), "frmAddPoints", "txtX_KeyDown", 100);
            }
        }
    } else if (event->type() == QEvent::FocusIn) {
        // Selecting waits for the next turn of the event loop, after the box has handled the focus
        // event itself. The offset editors are left out; only their key presses are handled here.
        for (QLineEdit* box : {ui_->txtPointLetter, ui_->txtCoordX, ui_->txtCoordY, ui_->txtCoordZ})
            if (watched == box) QTimer::singleShot(0, box, [box] { modSafeFunctions::SelectAllText(box); });
    }
    return QDialog::eventFilter(watched, event);
}
