/*
 * Shows the state of a GraphicsEditor in Qt controls and passes the user's actions to it. An edit
 * first changes editor_ or its panel, then Refresh copies the resulting state back into the
 * controls. The refreshing_ flag and the signal blockers keep that copying from returning as user
 * input. Combo entries are filled once, at load, so Refresh only moves their selection.
 */
#include "view3d/viewer/gui/frmGraphics.h"

#include <QEvent>
#include <QHeaderView>
#include <QTimer>

#include "app/gui/FormFactory.h"
#include "ui_frmGraphics.h"
#include "util/gui/QtUserPrompt.h"
#include "util/gui/SelectAllText.h"

namespace {
FormFactory::AutoRegister reg("frmGraphics", FormFactory::Kind::MdiChild, [] { return new frmGraphics(); });

constexpr int kTwipsPerPixel = 15;

using C = GraphicsPanel::Control;
constexpr C kLists[] = {GraphicsPanel::kKind, GraphicsPanel::kPoint1, GraphicsPanel::kPoint2,
                        GraphicsPanel::kOrientation, GraphicsPanel::kColor};
constexpr C kBoxes[] = {GraphicsPanel::kComment, GraphicsPanel::kParam1, GraphicsPanel::kParam2,
                        GraphicsPanel::kParam3};

void PaintControl(QWidget* w, Paint p) {
    QString css;
    switch (p) {
    case Paint::Normal: css = "background-color: rgb(255, 255, 255);"; break;
    case Paint::Missing: css = "background-color: rgb(255, 0, 0);"; break;
    // A box the kind does not use: its text is invisible on the button face.
    case Paint::Unused: css = "background-color: palette(button); color: palette(button);"; break;
    }
    // The class name as selector limits the rule to widgets of that type; a bare declaration would
    // also pass down to child widgets.
    const QString sheet = QString("%1 { %2 }").arg(w->metaObject()->className(), css);
    // Setting a style sheet makes Qt restyle the widget, so an unchanged one is left alone on each
    // Refresh.
    if (w->styleSheet() != sheet) w->setStyleSheet(sheet);
}
}  // namespace

frmGraphics::frmGraphics(QWidget* parent) : EditorWindow(parent), ui_(std::make_unique<Ui::frmGraphics>()) {
    ui_->setupUi(this);
    connect(ui_->cmdAddGraphicElement, &QPushButton::clicked, this, [this] { cmdAddGraphicElement_Click(); });
    connect(ui_->cmdDeleteGraphicElement, &QPushButton::clicked, this, [this] { cmdDeleteGraphicElement_Click(); });
    connect(ui_->cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(ui_->cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(ui_->cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // This signal follows the keyboard as well as the mouse, and brings a null item when the list
    // loses its current row. Rows count from 1, so the top item gives 0 + 1.
    connect(ui_->lvwGraphics, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (refreshing_ || !item) return;
        lvwGraphics_ItemClick(ui_->lvwGraphics->indexOfTopLevelItem(item) + 1);
    });
    for (C c : kLists) {
        // The activated signal comes from a user's choice only, not from setCurrentIndex, so
        // Refresh cannot trigger it.
        connect(combo(c), &QComboBox::activated, this, [this, c](int index) {
            list(c).SetListIndex(index);
            Refresh();
        });
    }
    for (C c : kBoxes) {
        // Likewise textEdited is silent when setText changes the box.
        connect(box(c), &QLineEdit::textEdited, this, [this, c](const QString& text) {
            editor_.Panel.SetText(c, FromQt(text));
            Refresh();
        });
        box(c)->installEventFilter(this);
    }
    ui_->lvwGraphics->installEventFilter(this);
    // Its state is read when Apply runs; a click alone enables nothing.
    connect(ui_->chkSymmetric, &QCheckBox::clicked, this, [this](bool on) { editor_.Panel.NonSymmetric = on; });
    Form_Load();
}

// Defined here, where Ui::frmGraphics is complete, because the unique_ptr has to delete it.
frmGraphics::~frmGraphics() = default;

QComboBox* frmGraphics::combo(C c) const {
    switch (c) {
    case GraphicsPanel::kKind: return ui_->cboGraphicElementTypes;
    case GraphicsPanel::kPoint1: return ui_->cboPoint1;
    case GraphicsPanel::kPoint2: return ui_->cboPoint2;
    case GraphicsPanel::kOrientation: return ui_->cboOrientationPoint;
    default: return ui_->cboColors;
    }
}

QLineEdit* frmGraphics::box(C c) const {
    switch (c) {
    case GraphicsPanel::kParam1: return ui_->txtParameter1;
    case GraphicsPanel::kParam2: return ui_->txtParameter2;
    case GraphicsPanel::kParam3: return ui_->txtParameter3;
    default: return ui_->txtGraphicComment;
    }
}

// Has to pair each control with the same one as combo(), since an index taken from the combo is
// stored in this list and read back from it.
PanelList& frmGraphics::list(C c) {
    GraphicsPanel& p = editor_.Panel;
    switch (c) {
    case GraphicsPanel::kKind: return p.Kinds;
    case GraphicsPanel::kPoint1: return p.Point1;
    case GraphicsPanel::kPoint2: return p.Point2;
    case GraphicsPanel::kOrientation: return p.Orientation;
    default: return p.Colors;
    }
}

void frmGraphics::Form_Load() {
    // The editor loads first because fillCombos copies the panel's lists as they stand at that
    // moment.
    editor_.Form_Load();
    fillCombos();
    Refresh();
}

void frmGraphics::fillCombos() {
    for (C c : kLists) {
        QComboBox* cb = combo(c);
        // Clearing the combo and adding its first entry both change the current index, which is
        // not a user's choice.
        const QSignalBlocker block(cb);
        cb->clear();
        const PanelList& l = list(c);
        // Entries go in list order, so a combo index equals the PanelList index; the activated
        // handler and Refresh pass indexes across unchanged.
        for (int e = 0; e < l.ListCount(); ++e) cb->addItem(ToQt(l.ItemText(e)), l.ItemData(e));
    }
}

void frmGraphics::showList() {
    QTreeWidget* t = ui_->lvwGraphics;
    const QSignalBlocker block(t);  // choosing the shown row from here is no click
    const auto& rows = editor_.Rows;
    // Rows are rebuilt only when the count, a text or a key differs. If the counts differ the loop
    // does not run at all, which keeps the index into rows in range.
    bool same = t->topLevelItemCount() == static_cast<int>(rows.size());
    for (int r = 0; same && r < t->topLevelItemCount(); ++r)
        same = t->topLevelItem(r)->text(0) == ToQt(rows[static_cast<size_t>(r)].text) &&
               t->topLevelItem(r)->data(0, Qt::UserRole).toString() == ToQt(rows[static_cast<size_t>(r)].key);
    if (!same) {
        t->clear();
        for (const auto& row : rows) {
            auto* item = new QTreeWidgetItem(t, QStringList(ToQt(row.text)));
            item->setData(0, Qt::UserRole, ToQt(row.key));
        }
    }
    const int sel = editor_.SelectedRow;
    // SelectedRow counts from 1; 0 or a value past the end leaves the list without a current row.
    t->setCurrentItem(sel >= 1 && sel <= t->topLevelItemCount() ? t->topLevelItem(sel - 1) : nullptr);
    // The editor works in twips: a list 200 pixels wide is passed as 3000, and the column width it
    // returns is divided by 15 again, with 1 pixel as the minimum.
    editor_.SetListWidth(t->width() * kTwipsPerPixel);
    t->header()->resizeSection(0, std::max(1, editor_.ColumnWidth() / kTwipsPerPixel));
}

void frmGraphics::Refresh() {
    // Disabling or focusing a control below can take the focus from a parameter box, and
    // eventFilter then calls Refresh again. That nested call ends here.
    if (refreshing_) return;
    refreshing_ = true;
    const GraphicsPanel& p = editor_.Panel;
    const QSignalBlocker blockCheck(ui_->chkSymmetric);
    showList();

    for (C c : kBoxes) {
        QLineEdit* b = box(c);
        const QString text = ToQt(p.Text(c));
        // Writing the text moves the cursor to the end, so an equal text is skipped; otherwise
        // typing in the middle of a box would throw the cursor out after each key.
        if (b->text() != text) {
            const QSignalBlocker block(b);
            b->setText(text);
        }
        PaintControl(b, p.Paints[c]);
    }
    for (C c : kLists) {
        QComboBox* cb = combo(c);
        // An index of -1 leaves the combo with nothing chosen.
        if (cb->currentIndex() != list(c).ListIndex()) {
            const QSignalBlocker block(cb);
            cb->setCurrentIndex(list(c).ListIndex());
        }
        PaintControl(cb, p.Paints[c]);
    }
    ui_->chkSymmetric->setChecked(p.NonSymmetric);

    QGroupBox* frames[] = {ui_->fraParameter1, ui_->fraParameter2, ui_->fraParameter3};
    QLabel* units[] = {ui_->lblParameter1Unit, ui_->lblParameter2Unit, ui_->lblParameter3Unit};
    for (int k = 0; k < 3; ++k) {
        frames[k]->setTitle(ToQt(p.ParamCaption[static_cast<size_t>(k)]));
        frames[k]->setEnabled(p.ParamEnabled[static_cast<size_t>(k)]);
        units[k]->setText(ToQt(p.UnitLabel));
        units[k]->setVisible(p.UnitVisible[static_cast<size_t>(k)]);
        units[k]->setEnabled(p.UnitEnabled[static_cast<size_t>(k)]);
    }
    ui_->fraPoint2->setEnabled(p.Point2Enabled);
    ui_->fraOrientationPoint->setEnabled(p.OrientationEnabled);
    ui_->fraOrientationPoint->setTitle(ToQt(p.OrientationCaption));

    ui_->cmdApply->setEnabled(editor_.ApplyEnabled);
    ui_->cmdAddGraphicElement->setEnabled(editor_.AddEnabled);
    ui_->cmdDeleteGraphicElement->setEnabled(editor_.DeleteEnabled);
    // A one-time request from the editor: it is cleared as it is served, so later refreshes leave
    // the focus where the user put it.
    if (editor_.FocusComment) {
        editor_.FocusComment = false;
        ui_->txtGraphicComment->setFocus();
    }
    refreshing_ = false;
}

// Watches the list for resizing and the text boxes for focus changes. Events are passed on to the
// base class afterwards, so the widgets still handle them as usual.
bool frmGraphics::eventFilter(QObject* watched, QEvent* event) {
    // The column follows the list's width.
    if (watched == ui_->lvwGraphics && event->type() == QEvent::Resize) showList();
    auto* b = qobject_cast<QLineEdit*>(watched);
    // The box is the timer's context object, so the call is dropped if the box is destroyed first.
    if (b && event->type() == QEvent::FocusIn) {
        // After the click that gave the focus has placed the cursor.
        QTimer::singleShot(0, b, [b] { modSafeFunctions::SelectAllText(b); });
    } else if (b && event->type() == QEvent::FocusOut && b != ui_->txtGraphicComment) {
        // The comment box is already excluded, so a box that is neither of the first two is
        // parameter 3. LeaveParameter may alter the panel, hence the Refresh.
        const int k = b == ui_->txtParameter1 ? 1 : (b == ui_->txtParameter2 ? 2 : 3);
        editor_.Panel.LeaveParameter(k);
        Refresh();
    }
    return EditorWindow::eventFilter(watched, event);
}

void frmGraphics::lvwGraphics_ItemClick(int row) {
    editor_.lvwGraphics_ItemClick(row);
    Refresh();
}

void frmGraphics::cmdApply_Click() {
    editor_.cmdApply_Click();
    Refresh();
}

void frmGraphics::cmdAddGraphicElement_Click() {
    editor_.cmdAddGraphicElement_Click();
    Refresh();
}

void frmGraphics::cmdDeleteGraphicElement_Click() {
    editor_.cmdDeleteGraphicElement_Click();
    Refresh();
}

void frmGraphics::cmdOK_Click() {
    // The result decides about closing, but the controls are refreshed first, so a window that
    // stays open shows the editor's current state.
    const bool unload = editor_.cmdOK_Click();
    Refresh();
    if (unload) close();
}

void frmGraphics::cmdCancel_Click() { CloseDroppingEdits(); }

// Runs the same editor step as OK but leaves the window open, handing the result to the caller
// instead.
bool frmGraphics::ApplyChanges() {
    const bool stored = editor_.cmdOK_Click();
    Refresh();
    return stored;
}
