/*
 * Shows the state of tuner_ in the window and passes the user's actions on to it. The handlers
 * share one path: hand over what the widgets hold, call the tuner's method, then let Refresh write
 * the tuner's state back into the widgets. Refresh changes widgets that report changes themselves,
 * so signal blockers and refreshing_ keep it from setting off handlers. During a solve the tuner
 * calls back into the window and events are processed, so handlers can run while Command2_Click
 * has not yet returned; solving_ marks that time.
 */
#include "design/gui/Design.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QCloseEvent>
#include <QMouseEvent>

#include "app/gui/FormFactory.h"
#include "solver/ResultTables.h"
#include "solver/gui/frmRun2.h"
#include "ui_Design.h"
#include "util/gui/QtUserPrompt.h"

namespace {
// Runs during static initialisation, so the form is registered under its name before main starts.
FormFactory::AutoRegister reg("Design", FormFactory::Kind::MdiChild, [] { return new Design(); });

// Shows the list's texts, rebuilt only when they differ.
void ShowTexts(QListWidget* list, const std::vector<std::string>& texts) {
    // Rebuilding would drop the selection and scroll position, so equal texts leave the list
    // alone. After a rebuild the old row is selected again if it still exists: row 4 of a list now
    // holding 4 entries (0 to 3) is not.
    bool same = list->count() == static_cast<int>(texts.size());
    for (int i = 0; same && i < list->count(); ++i) same = list->item(i)->text() == ToQt(texts[static_cast<size_t>(i)]);
    if (same) return;
    const int row = list->currentRow();
    list->clear();
    for (const std::string& t : texts) list->addItem(ToQt(t));
    if (row < list->count()) list->setCurrentRow(row);
}
}  // namespace

Design::Design(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::Design>()) {
    ui_->setupUi(this);
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);
    // Both callbacks capture this, so the window must outlive any solve; closeEvent sees to that
    // for the user's close button.
    tuner_.RunMeAgain = [this] { return frmRun2::RunSolve(this); };
    tuner_.onEvaluated = [this] {
        Refresh();
        // Lets the window repaint and receive clicks between evaluations, including the close
        // request that ends a solve.
        QApplication::processEvents();
    };
    for (int k = 0; k < 2; ++k) {
        QListWidget* list = lists()[static_cast<size_t>(k)];
        list->installEventFilter(this);
        connect(list, &QListWidget::currentRowChanged, this, [this, k] { Label1_Click(k); });
        connect(list, &QListWidget::itemDoubleClicked, this, [this, k] { Variables_DblClick(k); });
    }
    // A QLabel has no clicked signal, so presses on the headings are caught in eventFilter.
    ui_->Label1_0->installEventFilter(this);
    ui_->Label1_1->installEventFilter(this);
    connect(ui_->Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(ui_->Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(ui_->Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(ui_->Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(ui_->Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(ui_->Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    QRadioButton* options[] = {ui_->Option1_0, ui_->Option1_1, ui_->Option1_2};
    // clicked, like activated and textEdited below, is emitted for user actions only; setting the
    // same widgets from code does not call these handlers.
    for (int i = 0; i < 3; ++i)
        connect(options[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    for (int k = 0; k < 3; ++k) {
        QComboBox* box = boxes()[static_cast<size_t>(k)];
        connect(box, &QComboBox::activated, this, [this, k](int position) { Lis_Click(k, position); });
        // lineEdit() is null for a combo box that is not editable, so the three boxes must be
        // editable in the form.
        connect(box->lineEdit(), &QLineEdit::textEdited, this, [this, k](const QString& t) { Lis_Change(k, t); });
    }
    connect(ui_->Sugg, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { Sugg_Click(ui_->Sugg->row(item)); });
    connect(ui_->Text1, &QLineEdit::textEdited, this, [this](const QString& t) { tuner_.Text1 = FromQt(t); });
    connect(ui_->Text2, &QLineEdit::textEdited, this, [this](const QString& t) { tuner_.Text2 = FromQt(t); });
    Form_Load();
}

// Defined here because deleting ui_ needs the complete type Ui::Design from ui_Design.h.
Design::~Design() = default;

std::array<QListWidget*, 2> Design::lists() const { return {ui_->Variables_0, ui_->Variables_1}; }
std::array<QComboBox*, 3> Design::boxes() const { return {ui_->Lis_0, ui_->Lis_1, ui_->Lis_2}; }
std::array<QLabel*, 4> Design::labs() const { return {ui_->Lab_0, ui_->Lab_1, ui_->Lab_2, ui_->Lab_3}; }

void Design::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Only the first showing maximises the window; later ones keep the size the user gave it.
    // Outside an MDI area the cast yields null and nothing is maximised.
    if (shown_) return;
    shown_ = true;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->showMaximized();
}

// Only observes: the event goes on to the base class, so lists still take the focus and select
// rows as usual.
bool Design::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && (watched == ui_->Label1_0 || watched == ui_->Label1_1))
        Label1_Click(watched == ui_->Label1_0 ? 0 : 1);
    else if (event->type() == QEvent::FocusIn && (watched == ui_->Variables_0 || watched == ui_->Variables_1))
        Label1_Click(watched == ui_->Variables_0 ? 0 : 1);
    return QWidget::eventFilter(watched, event);
}

void Design::Form_Load() {
    tuner_.Form_Load();
    Refresh();
}

void Design::Refresh() {
    // Writing to the widgets can lead back here, for instance when switching pages moves the focus
    // to a list. Focus events are not signals, so the blockers below do not hold them back; this
    // flag does, here and in Label1_Click.
    if (refreshing_) return;
    refreshing_ = true;
    const DesignTuner& t = tuner_;
    for (int k = 0; k < 2; ++k) {
        QListWidget* list = lists()[static_cast<size_t>(k)];
        // Clearing and refilling the list changes its current row, which would otherwise call
        // Label1_Click with a row the user did not choose.
        const QSignalBlocker block(list);
        ShowTexts(list, k == 0 ? t.VariableLines : t.GoalLines);
    }
    // The active list's heading in red, bold and underlined; Add and Remove under that list.
    QLabel* headings[] = {ui_->Label1_0, ui_->Label1_1};
    for (int k = 0; k < 2; ++k) {
        QFont f = headings[k]->font();
        const bool active = t.ActiveList == k;
        f.setBold(active);
        f.setUnderline(active);
        headings[k]->setFont(f);
        headings[k]->setStyleSheet(active ? "color: rgb(225, 0, 0);" : "color: black;");
    }
    // Items 0 and 3 of the layout are stretched in turn: with list 0 active the space lies at the
    // end and the buttons move to the start, with list 1 the other way round.
    ui_->layListButtons->setStretch(0, t.ActiveList == 0 ? 0 : 1);
    ui_->layListButtons->setStretch(3, t.ActiveList == 0 ? 1 : 0);
    ui_->Label2->setText(ToQt(t.Label2));
    // Written only when different, since setText moves the cursor to the end and would disturb
    // typing.
    if (ui_->Text2->text() != ToQt(t.Text2)) ui_->Text2->setText(ToQt(t.Text2));

    ui_->stkPages->setCurrentWidget(t.AddsVisible ? static_cast<QWidget*>(ui_->Adds) : ui_->pageMain);
    ui_->Adds->setTitle(ToQt(t.AddsCaption));
    QRadioButton* options[] = {ui_->Option1_0, ui_->Option1_1, ui_->Option1_2};
    for (int i = 0; i < 3; ++i) {
        options[i]->setVisible(t.OptionsVisible);
        const QSignalBlocker block(options[i]);
        options[i]->setChecked(t.OptionSelected == i);
    }
    for (int k = 0; k < 4; ++k) labs()[static_cast<size_t>(k)]->setText(ToQt(t.LabCaption[static_cast<size_t>(k)]));
    for (int k = 0; k < 3; ++k) {
        QComboBox* box = boxes()[static_cast<size_t>(k)];
        const QSignalBlocker block(box);
        const MemoryList& l = t.Lis[static_cast<size_t>(k)];
        bool same = box->count() == l.ListCount();
        for (int e = 0; same && e < l.ListCount(); ++e) same = box->itemText(e) == ToQt(l.ItemText(e));
        if (!same) {
            box->clear();
            for (int e = 0; e < l.ListCount(); ++e) box->addItem(ToQt(l.ItemText(e)));
        }
        // The index goes first, because choosing an entry also replaces the edit text; the tuner's
        // own text, which may be half typed, is then put over it.
        if (box->currentIndex() != l.ListIndex()) box->setCurrentIndex(l.ListIndex());
        const QString text = ToQt(t.LisText[static_cast<size_t>(k)]);
        if (box->currentText() != text) box->setEditText(text);
        box->setVisible(t.LisVisible[static_cast<size_t>(k)]);
        labs()[static_cast<size_t>(k)]->setVisible(t.LisVisible[static_cast<size_t>(k)]);
        box->setEnabled(t.LisEnabled[static_cast<size_t>(k)]);
    }
    ui_->Lab_3->setVisible(t.GoalValueVisible);
    ui_->Text1->setVisible(t.GoalValueVisible);
    if (ui_->Text1->text() != ToQt(t.Text1)) ui_->Text1->setText(ToQt(t.Text1));
    {
        const QSignalBlocker block(ui_->Sugg);
        std::vector<std::string> suggestions;
        for (const auto& item : t.Sugg.items) suggestions.push_back(item.text);
        ShowTexts(ui_->Sugg, suggestions);
        ui_->Sugg->setVisible(t.SuggVisible);
    }
    refreshing_ = false;
}

void Design::Label1_Click(int k) {
    if (refreshing_) return;
    // Hands over the selected row as well, -1 when nothing is selected.
    tuner_.Label1_Click(k, lists()[static_cast<size_t>(k)]->currentRow());
    Refresh();
}

void Design::Variables_DblClick(int k) {
    // Makes the double-clicked list and row the active ones first, as the tuner's edit takes no
    // arguments and works on its active list.
    tuner_.Label1_Click(k, lists()[static_cast<size_t>(k)]->currentRow());
    tuner_.Variables_DblClick();
    Refresh();
}

void Design::Command4_Click() {
    tuner_.Command4_Click();
    Refresh();
}

void Design::Command1_Click() {
    tuner_.Command1_Click();
    Refresh();
}

void Design::Command5_Click() {
    // Taken from the widget once more, so that Accept uses exactly what the box shows.
    tuner_.Text1 = FromQt(ui_->Text1->text());
    tuner_.Command5_Click();
    Refresh();
}

void Design::Command6_Click() {
    tuner_.Command6_Click();
    Refresh();
}

void Design::Command2_Click() {
    // Events are processed during a solve, so the button can be pressed again; a second solve must
    // not start inside the first.
    if (solving_) return;
    tuner_.Text2 = FromQt(ui_->Text2->text());
    solving_ = true;
    tuner_.Command2_Click();
    solving_ = false;
    Refresh();
}

void Design::closeEvent(QCloseEvent* e) {
    if (!solving_) {
        QWidget::closeEvent(e);
        return;
    }
    // While solving, closing only asks for a stop, which the solver notices before its next step.
    // The window stays open because the running solve still uses its members; the user closes it
    // again afterwards.
    DesignStopRequested = true;
    e->ignore();
}

void Design::Option1_Click(int index) {
    tuner_.Option1_Click(index);
    Refresh();
}

void Design::Lis_Click(int k, int position) {
    // The tuner's list must hold the new index before Lis_Click, which receives only the box
    // number.
    tuner_.Lis[static_cast<size_t>(k)].SetListIndex(position);
    tuner_.Lis_Click(k);
    Refresh();
}

void Design::Lis_Change(int k, const QString& text) {
    tuner_.Lis_Change(k, FromQt(text));
    Refresh();
}

void Design::Sugg_Click(int position) {
    tuner_.Sugg_Click(position);
    Refresh();
}
