/*
 * Connects the controls of the assembly window to the editing state held in ed_. A control's
 * signal goes through act(), which runs the matching handler of ed_ and then calls Refresh() to
 * copy the whole state back onto the widgets. Refresh() holds drawing_ set while it writes, so
 * signals raised by the drawing itself are not taken for user input. Apply and OK call their
 * handlers directly because they need the result, then redraw themselves.
 */
#include "editors/components/gui/frmAssembly3.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>

#include "app/gui/FormFactory.h"
#include "editors/components/gui/ChoiceView.h"
#include "ui_frmAssembly3.h"
#include "util/gui/QtUserPrompt.h"

namespace {
// Runs during static initialization, so the window can be created by its name without the caller
// knowing the class.
FormFactory::AutoRegister reg("frmAssembly3", FormFactory::Kind::MdiChild, [] { return new frmAssembly3(); });

// The rule names the widget's own class, for example "QLineEdit { ... }" for the name box. The
// sheet is set only when it differs, because setting one makes Qt restyle the widget on every
// redraw.
void SetRed(QWidget* w, bool red) {
    const QString sheet = red ? QString("%1 { background-color: rgb(255, 0, 0); }").arg(w->metaObject()->className()) : "";
    if (w->styleSheet() != sheet) w->setStyleSheet(sheet);
}

// Qt refuses to uncheck the checked button of an auto-exclusive group, so exclusivity is lifted
// for the change. Meanwhile checking one button does not clear its neighbours, so the caller has
// to set every button of the group.
void SetChecked(QRadioButton* button, bool on) {
    button->setAutoExclusive(false);
    button->setChecked(on);
    button->setAutoExclusive(true);
}
}  // namespace

// The order matters: setupUi() creates the widgets, boxes_ then points at them, connectControls()
// indexes boxes_, and Form_Load() draws through them.
frmAssembly3::frmAssembly3(QWidget* parent) : EditorWindow(parent), ui_(std::make_unique<Ui::frmAssembly3>()) {
    ui_->setupUi(this);
    boxes_ = {ui_->cboComponent, ui_->cboFirstPoint, ui_->cboSecondPoint, ui_->cboThirdPoint, ui_->cboFourthPoint};
    ui_->SSTab1->setVisible(false);  // the local coordinate page is never shown
    connectControls();
    Form_Load();
}

// Defined here because the unique_ptr needs the complete Ui type to delete it, and only this
// source includes that header.
frmAssembly3::~frmAssembly3() = default;

template <class F>
void frmAssembly3::act(F&& f) {
    // Without this test, a signal raised by Refresh() would feed the drawn value back into ed_ as
    // an edit and start another redraw.
    if (drawing_) return;
    f();
    Refresh();
}

void frmAssembly3::connectControls() {
    connect(ui_->cmdAddAssembly, &QPushButton::clicked, this, [this] { cmdAddAssembly_Click(); });
    connect(ui_->cmdDeleteAssembly, &QPushButton::clicked, this, [this] { cmdDeleteAssembly_Click(); });
    connect(ui_->cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(ui_->cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(ui_->cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // textChanged also fires for setText(), unlike the clicked and activated signals used for the
    // other inputs, so this connection relies on the drawing_ guard in act().
    connect(ui_->txtAssemblyName, &QLineEdit::textChanged, this,
            [this](const QString& t) { act([&] { ed_.EditName(FromQt(t)); }); });
    for (int k = 0; k < 5; ++k)
        connect(boxes_[k], &QComboBox::activated, this, [this, k](int pos) { act([&] { ed_.ChooseEntry(k, pos); }); });
    // The tick means non-symmetric, the reverse of what the control's name suggests; Refresh()
    // sets it from ed_.nonSymmetric.
    connect(ui_->chkSymmetric, &QCheckBox::clicked, this, [this](bool on) { act([&] { ed_.ClickNonSymmetric(on); }); });
    connect(ui_->chkShowAllPoints, &QCheckBox::clicked, this,
            [this](bool on) { act([&] { ed_.ClickShowAllPoints(on); }); });
    // Covers selection by keyboard as well as by mouse. The item is null when the list loses its
    // current entry.
    connect(ui_->lvwAssemblies, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!drawing_ && item) lvwAssemblies_ItemClick(ui_->lvwAssemblies->indexOfTopLevelItem(item));
    });
    // Clicking the entry that is already current changes nothing in the list, so only this signal
    // reports it. A click on another row can raise both signals and run the handler twice.
    connect(ui_->lvwAssemblies, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (!drawing_ && item) lvwAssemblies_ItemClick(ui_->lvwAssemblies->indexOfTopLevelItem(item));
    });
    // The dormant coordinate page keeps its handlers.
    connect(ui_->optLocalGlobal_0, &QRadioButton::clicked, this, [this] { act([&] { ed_.optLocalGlobal_Click(0); }); });
    connect(ui_->optLocalGlobal_1, &QRadioButton::clicked, this, [this] { act([&] { ed_.optLocalGlobal_Click(1); }); });
    connect(ui_->optAbsRel1_0, &QRadioButton::clicked, this, [this] { act([&] { ed_.optAbsRel1_Click(0); }); });
    connect(ui_->optAbsRel1_1, &QRadioButton::clicked, this, [this] { act([&] { ed_.optAbsRel1_Click(1); }); });
    connect(ui_->optAbsRel2_0, &QRadioButton::clicked, this, [this] { act([&] { ed_.optAbsRel2_Click(0); }); });
    connect(ui_->optAbsRel2_1, &QRadioButton::clicked, this, [this] { act([&] { ed_.optAbsRel2_Click(1); }); });
    ui_->grdLocalCoord->installEventFilter(this);
    ui_->lvwAssemblies->viewport()->installEventFilter(this);
}

bool frmAssembly3::eventFilter(QObject* watched, QEvent* event) {
    // Keeps the column slightly narrower than the list: a viewport 1000 pixels wide gives 972. The
    // event is not consumed and still reaches the base class.
    if (event->type() == QEvent::Resize && watched == ui_->lvwAssemblies->viewport())
        ui_->lvwAssemblies->setColumnWidth(0, static_cast<int>(ui_->lvwAssemblies->viewport()->width() * 0.9725));
    if (watched == ui_->grdLocalCoord && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        QTableWidget* grid = ui_->grdLocalCoord;
        // The handlers act on the cell recorded in ed_, so the table's current cell is copied
        // there first. With no current row the recorded cell stays; a missing column counts as 0.
        if (grid->currentRow() >= 0) {
            ed_.coordinates.grid.SetRow(grid->currentRow());
            ed_.coordinates.gridCol = grid->currentColumn() < 0 ? 0 : grid->currentColumn();
        }
        act([&] {
            // Delete is tested first so that any text it carries is not passed on as a typed
            // character. Other keys count only when they produce exactly one character.
            if (key->key() == Qt::Key_Delete) ed_.grdLocalCoord_KeyDown(46, 0);
            else if (key->text().size() == 1) ed_.grdLocalCoord_KeyPress(key->text().at(0).unicode());
        });
        // Every key press on the grid is consumed, including arrows and Tab, so the table's own
        // navigation and editing never see it.
        return true;
    }
    return EditorWindow::eventFilter(watched, event);
}

void frmAssembly3::Form_Load() {
    ed_.Form_Load();
    Refresh();
}

// Rebuilds the items only when the count, a text or a key differs. Clearing and selecting raise
// currentItemChanged, so this must run with drawing_ set, as it does from Refresh().
void frmAssembly3::drawList() {
    QTreeWidget* list = ui_->lvwAssemblies;
    bool same = list->topLevelItemCount() == static_cast<int>(ed_.entries.size());
    for (int i = 0; same && i < list->topLevelItemCount(); ++i) {
        const AssemblyEditor::ListEntry& e = ed_.entries[static_cast<size_t>(i)];
        same = list->topLevelItem(i)->text(0) == ToQt(e.text) && list->topLevelItem(i)->data(0, Qt::UserRole) == ToQt(e.key);
    }
    if (!same) {
        list->clear();
        for (const AssemblyEditor::ListEntry& e : ed_.entries) {
            auto* item = new QTreeWidgetItem(list, {ToQt(e.text)});
            item->setData(0, Qt::UserRole, ToQt(e.key));
        }
    }
    QTreeWidgetItem* current = ed_.selectedEntry >= 0 ? list->topLevelItem(ed_.selectedEntry) : nullptr;
    list->setCurrentItem(current);
    // Having no current item does not by itself remove the highlight, so the selection is cleared
    // too.
    if (!current) list->clearSelection();
}

void frmAssembly3::Refresh() {
    drawing_ = true;
    drawList();
    const QString name = ToQt(ed_.name);
    // Writing the same text again would move the cursor to the end while the user types in the
    // middle of the name.
    if (ui_->txtAssemblyName->text() != name) ui_->txtAssemblyName->setText(name);
    SetRed(ui_->txtAssemblyName, ed_.nameRed);
    for (size_t k = 0; k < 5; ++k) {
        DrawChoices(boxes_[k], ed_.boxes[k].list);
        SetRed(boxes_[k], ed_.boxes[k].red);
        boxes_[k]->setEnabled(ed_.boxes[k].enabled);
    }
    ui_->fraThirdPoint->setEnabled(ed_.boxes[AssemblyEditor::kThird].enabled);
    ui_->fraFourthPoint->setEnabled(ed_.boxes[AssemblyEditor::kFourth].enabled);
    ui_->chkSymmetric->setChecked(ed_.nonSymmetric);
    ui_->chkShowAllPoints->setChecked(ed_.showAllPoints);

    const AssemblyEditor::CoordinatePage& c = ed_.coordinates;
    ui_->SSTab1->setVisible(c.visible);
    QLabel* labels[3] = {ui_->lblX, ui_->lblY, ui_->lblZ};
    for (int k = 0; k < 3; ++k) {
        labels[k]->setText(ToQt(c.columnLabels[static_cast<size_t>(k)]));
        labels[k]->setEnabled(c.enabled);
    }
    ui_->lblQo->setEnabled(c.enabled);
    ui_->grdLocalCoord->setEnabled(c.enabled);
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col) {
            QTableWidgetItem* cell = ui_->grdLocalCoord->item(r, col);
            // Cells are created on the first draw, owned by the table, and reused afterwards.
            if (!cell) ui_->grdLocalCoord->setItem(r, col, cell = new QTableWidgetItem());
            cell->setText(ToQt(c.grid.TextMatrix(r, col)));
        }
    // Both buttons end up unchecked when the state is neither 0 nor 1.
    SetChecked(ui_->optLocalGlobal_0, c.localGlobal == 0);
    SetChecked(ui_->optLocalGlobal_1, c.localGlobal == 1);
    QRadioButton* absRel[2][2] = {{ui_->optAbsRel1_0, ui_->optAbsRel1_1}, {ui_->optAbsRel2_0, ui_->optAbsRel2_1}};
    QComboBox* axisPoints[2] = {ui_->cboXPoint, ui_->cboYPoint};
    for (size_t a = 0; a < 2; ++a) {
        for (int k = 0; k < 2; ++k) {
            SetChecked(absRel[a][k], c.absRel[a] == k);
            absRel[a][k]->setEnabled(c.absRelEnabled[a]);
        }
        DrawChoices(axisPoints[a], c.axisPoint[a]);
        axisPoints[a]->setEnabled(c.axisPointEnabled[a]);
    }

    ui_->cmdAddAssembly->setEnabled(ed_.addEnabled);
    ui_->cmdDeleteAssembly->setEnabled(ed_.deleteEnabled);
    ui_->cmdApply->setEnabled(ed_.applyEnabled);
    // The request holds a widget's object name; one that matches no child is ignored. It is
    // cleared either way, so later redraws do not pull the focus back.
    if (!ed_.focusRequest.empty())
        if (QWidget* w = findChild<QWidget*>(ToQt(ed_.focusRequest))) w->setFocus();
    ed_.focusRequest.clear();
    drawing_ = false;
}

void frmAssembly3::cmdAddAssembly_Click() { act([&] { ed_.cmdAddAssembly_Click(); }); }
void frmAssembly3::cmdDeleteAssembly_Click() { act([&] { ed_.cmdDeleteAssembly_Click(); }); }
void frmAssembly3::lvwAssemblies_ItemClick(int row) { act([&] { ed_.lvwAssemblies_ItemClick(row); }); }

bool frmAssembly3::cmdApply_Click() {
    const bool written = ed_.cmdApply_Click();
    Refresh();
    return written;
}

void frmAssembly3::cmdOK_Click() {
    const bool done = ed_.cmdOK_Click();
    Refresh();
    // When the handler returns false the window stays open, already redrawn with the state it
    // left.
    if (done) close();
}

void frmAssembly3::cmdCancel_Click() {
    // Comes before close(), so whatever runs during closing sees the state after the drop.
    ed_.DropEdits();
    close();
}
