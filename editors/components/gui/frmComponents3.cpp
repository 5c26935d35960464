/*
 * Binds the controls of a generated form to a ComponentEditor that holds the working state. A
 * signal from a control runs one editor call, mostly through act, and Refresh then redraws the
 * form from the editor's fields, so the user sees what the editor made of the action. Drawing
 * changes the same controls that send the signals; drawing_ is raised meanwhile and the handlers
 * ignore what arrives. The controls must be found by name before they are connected.
 */
#include "editors/components/gui/frmComponents3.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

#include "app/gui/FormFactory.h"
#include "editors/components/gui/ChoiceView.h"
#include "editors/geometry/gui/frmDistance.h"
#include "ui_frmComponents3.h"
#include "util/gui/QtUserPrompt.h"

namespace {
FormFactory::AutoRegister reg("frmComponents3", FormFactory::Kind::MdiChild, [] { return new frmComponents3(); });

// Name endings of the axis page controls, indexed by page 1 to 6; entry 0 only fills the place.
// Page 4 has "XX", so its method box is looked up as "cboMethodXX" and its first coefficient as
// "txtParamXX_0".
const char* const kSuffix[7] = {"", "X", "Y", "Z", "XX", "YY", "ZZ"};

void SetBackground(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    if (p.color(QPalette::Base) == c) return;
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

// Writes only a text that differs. Refresh runs after each keystroke, and setText on the box being
// typed in would throw the cursor to the end and clear the undo history.
void SetText(QLineEdit* box, const std::string& text) {
    const QString t = ToQt(text);
    if (box->text() != t) box->setText(t);
}

}  // namespace

frmComponents3::frmComponents3(QWidget* parent) : EditorWindow(parent), ui_(std::make_unique<Ui::frmComponents3>()) {
    ui_->setupUi(this);
    // The control names carry the index, which lets the arrays be filled and later handled in
    // loops. findChild gives null for a name the form lacks, and the code below uses the pointers
    // without a test, so the form has to keep these names.
    for (int i = 1; i <= 6; ++i) {
        const QString n = QString::number(i);
        txtParam_[i] = findChild<QLineEdit*>("txtParam_" + n);
        lblParam_[i] = findChild<QLabel*>("lblParam_" + n);
        lblUnits_[i] = findChild<QLabel*>("lblUnits_" + n);
        chkDOF_[i] = findChild<QCheckBox*>("chkDOF_" + n);
        Page& pg = pages_[i];
        const QString s = kSuffix[i];
        pg.method = findChild<QComboBox*>("cboMethod" + s);
        pg.symmetric = findChild<QCheckBox*>("chkSymmetric" + s);
        for (int j = 0; j < 6; ++j) {
            pg.coef[j] = findChild<QLineEdit*>("txtParam" + s + "_" + QString::number(j));
            pg.caption[j] = findChild<QLabel*>("lblParam" + s + "_" + QString::number(j));
        }
    }
    for (int k = 0; k < 3; ++k) optType_[k] = findChild<QRadioButton*>("optType_" + QString::number(k));
    ui_->lvwComponents->header()->setStretchLastSection(false);
    // The cast gives null when Show returns no frmDistance, and then nothing happens.
    openDistance = [](QLineEdit* box) {
        if (auto* calc = qobject_cast<frmDistance*>(FormFactory::Show("frmDistance"))) {
            calc->SetControlToChange(box);
            calc->SetUseControl(true);
        }
    };
    connectControls();
    Form_Load();
}

frmComponents3::~frmComponents3() = default;

// Runs one action of the user on the editor and draws the result; changes the drawing makes
// to the controls are not actions.
template <class F>
void frmComponents3::act(F&& f) {
    // Refresh sets texts, which emits textChanged and leads back here. Without this return the
    // drawing would count as typing and call Refresh again from inside itself.
    if (drawing_) return;
    f();
    Refresh();
}

void frmComponents3::connectControls() {
    connect(ui_->cmdAddComponent, &QPushButton::clicked, this, [this] { cmdAddComponent_Click(); });
    connect(ui_->cmdDeleteComponent, &QPushButton::clicked, this, [this] { cmdDeleteComponent_Click(); });
    connect(ui_->cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(ui_->cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(ui_->cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(ui_->txtComponentName, &QLineEdit::textChanged, this,
            [this](const QString& t) { act([&] { ed_.EditName(FromQt(t)); }); });
    // activated and clicked are not sent when code calls setCurrentIndex or setChecked, unlike
    // textChanged, which also fires for setText.
    connect(ui_->cboComponentType, &QComboBox::activated, this, [this](int pos) { act([&] { ed_.ChooseType(pos); }); });
    connect(ui_->chkNonLinear, &QCheckBox::clicked, this, [this](bool on) { act([&] { ed_.ClickNonLinear(on); }); });
    // A change of page is only recorded and needs no redraw. Hiding tabs in Refresh can move the
    // current page by itself; the drawing_ test keeps such a move from overwriting the user's
    // page.
    connect(ui_->tabComponent, &QTabWidget::currentChanged, this, [this](int t) {
        if (!drawing_) ed_.currentTab = t;
    });
    for (int k = 0; k < 3; ++k)
        connect(optType_[k], &QRadioButton::clicked, this, [this, k] { act([&] { ed_.ChooseOption(k); }); });
    for (int i = 1; i <= 6; ++i) {
        connect(txtParam_[i], &QLineEdit::textChanged, this,
                [this, i](const QString& t) { act([&] { ed_.EditParam(i, FromQt(t)); }); });
        connect(chkDOF_[i], &QCheckBox::clicked, this, [this, i](bool on) { act([&] { ed_.ClickDOF(i, on); }); });
        txtParam_[i]->installEventFilter(this);
        lblParam_[i]->installEventFilter(this);
        const Page& pg = pages_[i];
        connect(pg.method, &QComboBox::activated, this, [this, i](int pos) { act([&] { ed_.ChooseMethod(i, pos); }); });
        connect(pg.symmetric, &QCheckBox::clicked, this, [this, i](bool on) { act([&] { ed_.ClickSymmetric(i, on); }); });
        for (int j = 0; j < 6; ++j) {
            connect(pg.coef[j], &QLineEdit::textChanged, this,
                    [this, i, j](const QString& t) { act([&] { ed_.EditCoefficient(i, j, FromQt(t)); }); });
            pg.coef[j]->installEventFilter(this);
        }
    }
    ui_->txtComponentName->installEventFilter(this);
    // An item view receives its mouse presses and size changes on the viewport, so the filter has
    // to sit there and not on the list.
    ui_->lvwComponents->viewport()->installEventFilter(this);
    connect(ui_->lvwComponents, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // moving through the list with the keys chooses as a click does
        if (!drawing_ && item) lvwComponents_MouseDown(ui_->lvwComponents->indexOfTopLevelItem(item));
    });
}

bool frmComponents3::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == ui_->lvwComponents->viewport()) sizeColumns();
    if (event->type() == QEvent::MouseButtonPress && watched == ui_->lvwComponents->viewport()) {
        const QModelIndex at = ui_->lvwComponents->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        // The press is consumed, so the list does not select by itself: the editor decides, and
        // Refresh then highlights the entry it settled on. A press below the last entry passes -1.
        lvwComponents_MouseDown(at.isValid() ? at.row() : -1);
        return true;
    }
    // Only parameter 1 can open the calculator, and only when the editor agrees. Returning false
    // leaves the double click to the control as well.
    if (event->type() == QEvent::MouseButtonDblClick && (watched == txtParam_[1] || watched == lblParam_[1])) {
        if (ed_.ParamDoubleClick(1) && openDistance) openDistance(txtParam_[1]);
        return false;
    }
    // A mouse press that brings the focus places the cursor after this event and would undo a
    // selection made now. The zero timer selects once control is back in the event loop; with box
    // as its context, the call is dropped if the box is destroyed first.
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, [box] { box->selectAll(); });  // typing replaces the value
    return EditorWindow::eventFilter(watched, event);
}

void frmComponents3::Form_Load() {
    sizeColumns();
    ed_.Form_Load();
    Refresh();
}

// The list's two columns take 73.5 % and 24 % of its width.
void frmComponents3::sizeColumns() {
    // The casts cut fractions off: a viewport of 300 gives 220 and 72, with 8 left free.
    const int width = ui_->lvwComponents->viewport()->width();
    ui_->lvwComponents->setColumnWidth(0, static_cast<int>(width * 0.735));
    ui_->lvwComponents->setColumnWidth(1, static_cast<int>(width * 0.24));
}

void frmComponents3::drawList() {
    QTreeWidget* list = ui_->lvwComponents;
    // The counts are compared first, so the loop indexes entries only when both sides have the
    // same length. An unchanged list is not rebuilt, which spares its items and scroll position
    // during typing.
    bool same = list->topLevelItemCount() == static_cast<int>(ed_.entries.size());
    for (int i = 0; same && i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        const ComponentEditor::ListEntry& e = ed_.entries[static_cast<size_t>(i)];
        same = item->text(0) == ToQt(e.text) && item->text(1) == ToQt(e.used) && item->data(0, Qt::UserRole) == ToQt(e.key);
    }
    if (!same) {
        list->clear();
        for (const ComponentEditor::ListEntry& e : ed_.entries) {
            auto* item = new QTreeWidgetItem(list, {ToQt(e.text), ToQt(e.used)});
            item->setData(0, Qt::UserRole, ToQt(e.key));
            item->setTextAlignment(1, Qt::AlignCenter);
        }
    }
    // setCurrentItem emits currentItemChanged, which would count as a choice by the user; drawList
    // therefore has to run while drawing_ is raised.
    QTreeWidgetItem* current = ed_.selectedEntry >= 0 ? list->topLevelItem(ed_.selectedEntry) : nullptr;
    list->setCurrentItem(current);
    if (!current) list->clearSelection();
}

void frmComponents3::Refresh() {
    drawing_ = true;
    drawList();
    SetText(ui_->txtComponentName, ed_.name);
    SetBackground(ui_->txtComponentName, ed_.nameRed ? QColor(255, 0, 0) : QColor(255, 255, 255));
    DrawChoices(ui_->cboComponentType, ed_.typeList);

    QTabWidget* tabs = ui_->tabComponent;
    for (int k = 0; k <= 6; ++k) {
        const ComponentEditor::Tab& t = ed_.tabs[static_cast<size_t>(k)];
        tabs->setTabText(k, ToQt(t.caption));
        tabs->setTabVisible(k, t.visible);
        tabs->setTabEnabled(k, t.enabled);
    }
    // When the page shown has just been hidden or disabled, page 0 takes its place. The editor's
    // currentTab is corrected too, so both sides agree.
    const ComponentEditor::Tab& current = ed_.tabs[static_cast<size_t>(ed_.currentTab)];
    if (!current.visible || !current.enabled) ed_.currentTab = 0;
    tabs->setCurrentIndex(ed_.currentTab);

    for (size_t i = 1; i <= 6; ++i) {
        const ComponentEditor::ParamRow& r = ed_.rows[i];
        lblParam_[i]->setText(ToQt(r.caption));
        lblParam_[i]->setVisible(r.labelVisible);
        SetText(txtParam_[i], r.text);
        txtParam_[i]->setVisible(r.boxVisible);
        txtParam_[i]->setEnabled(r.boxEnabled);
        SetBackground(txtParam_[i], r.red ? QColor(255, 0, 0) : QColor(255, 255, 255));
        lblUnits_[i]->setText(ToQt(r.units));
        lblUnits_[i]->setVisible(r.unitsVisible);
        const ComponentEditor::CheckBox& d = ed_.dof[i];
        chkDOF_[i]->setText(ToQt(d.caption));
        chkDOF_[i]->setChecked(d.ticked);
        chkDOF_[i]->setVisible(d.visible);
        chkDOF_[i]->setEnabled(d.enabled);
    }
    for (int k = 0; k < 3; ++k) {
        const ComponentEditor::Option& o = ed_.options[static_cast<size_t>(k)];
        optType_[k]->setText(ToQt(o.caption));
        optType_[k]->setVisible(o.visible);
        // An exclusive group does not let its checked button be unchecked, so a chosenOption that
        // matches no button could not be drawn. Exclusivity is lifted for the write and restored
        // for the user's clicks.
        optType_[k]->setAutoExclusive(false);
        optType_[k]->setChecked(ed_.chosenOption == k);
        optType_[k]->setAutoExclusive(true);
    }
    ui_->chkNonLinear->setChecked(ed_.nonLinear.ticked);
    ui_->chkNonLinear->setVisible(ed_.nonLinear.visible);

    const QColor face = palette().color(QPalette::Button);
    for (size_t k = 1; k <= 6; ++k) {
        const ComponentEditor::AxisPage& p = ed_.pages[k];
        Page& pg = pages_[k];
        DrawChoices(pg.method, p.methods);
        for (size_t j = 0; j < 6; ++j) {
            SetText(pg.coef[j], p.coef[j]);
            pg.coef[j]->setVisible(p.coefVisible[j]);
            pg.coef[j]->setEnabled(p.coefEnabled[j]);
            // Red is tested before grey, so a box with both marks shows red.
            SetBackground(pg.coef[j], p.coefRed[j] ? QColor(255, 0, 0) : p.coefGreyed[j] ? face : QColor(255, 255, 255));
            pg.caption[j]->setText(ToQt(p.captions[j]));
            pg.caption[j]->setVisible(p.coefVisible[j]);
            pg.caption[j]->setEnabled(p.captionEnabled[j]);
        }
        pg.symmetric->setChecked(p.symmetric.ticked);
        pg.symmetric->setVisible(p.symmetric.visible);
    }

    ui_->cmdAddComponent->setEnabled(ed_.addEnabled);
    ui_->cmdDeleteComponent->setEnabled(ed_.deleteEnabled);
    ui_->cmdApply->setEnabled(ed_.applyEnabled);
    // A request is served once and then cleared; otherwise each later redraw would pull the focus
    // back to the name box.
    if (ed_.focusRequest == "txtComponentName") ui_->txtComponentName->setFocus();
    ed_.focusRequest.clear();
    drawing_ = false;
}

void frmComponents3::cmdAddComponent_Click() { act([&] { ed_.cmdAddComponent_Click(); }); }

void frmComponents3::cmdDeleteComponent_Click() { act([&] { ed_.cmdDeleteComponent_Click(); }); }

// Does not go through act, because the result is needed by the caller. The redraw follows a
// refusal too, so that the editor's marks on the entries become visible.
bool frmComponents3::cmdApply_Click() {
    const bool stored = ed_.cmdApply_Click();
    Refresh();
    return stored;
}

void frmComponents3::cmdOK_Click() {
    // The window closes only when the editor reports success; after a refusal it stays open with
    // the redrawn state.
    const bool done = ed_.cmdOK_Click();
    Refresh();
    if (done) close();
}

// Discards nothing itself. EditorWindow reaches the pending edits through PendingChanges,
// ApplyChanges and DropChanges.
void frmComponents3::cmdCancel_Click() { close(); }

void frmComponents3::lvwComponents_MouseDown(int row) { act([&] { ed_.lvwComponents_MouseDown(row); }); }
