/*
 * Shows one translator step as a modal form whose boxes, choices and file picker are built from
 * what the step declares. The step holds the values: user edits go straight into it, and Refresh
 * copies them back to the widgets. Steering forms load their data after they are first shown, the
 * others while being constructed. The create button closes the form as accepted once the step's
 * Create succeeds, while skipping rejects it.
 */
#include "translator/gui/frmTranslatorStep.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "translator/VantiroSupport.h"
#include "util/UserPrompt.h"
#include "util/UserSettings.h"
#include "util/gui/QtUserPrompt.h"
#include "util/gui/ScreenPlace.h"

using TranslatorForms::TranslatorStep;

// The step must not be null, since its fields are read from the first statement on. The order
// matters too: the widgets have to exist before Load and Refresh run at the end.
frmTranslatorStep::frmTranslatorStep(std::unique_ptr<TranslatorStep> step, QWidget* parent)
    : QDialog(parent), step_(std::move(step)) {
    setObjectName(ToQt(step_->Name));
    setWindowTitle(ToQt(step_->Caption));
    setModal(true);
    // This flag decides two things: whether the form has a progress label, and whether Load waits
    // for the first show event.
    steering_ = step_->Name == "Steer" || step_->Name == "TruckSteer";
    auto* top = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    create_ = new QPushButton(ToQt(step_->CreateCaption), this);
    create_->setObjectName("Command1");
    create_->setStyleSheet("background-color: #00c000; font-weight: bold;");
    skip_ = new QPushButton("Skip this file", this);
    skip_->setObjectName("Command2");
    skip_->setStyleSheet("background-color: #ff4040; font-weight: bold;");
    // Enter in a box must not write the datasets: no button of the form is a default one.
    for (QPushButton* b : {create_, skip_}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    buttons->addWidget(create_);
    buttons->addWidget(skip_);
    top->addLayout(buttons);
    if (steering_) {
        progress_ = new QLabel(this);
        progress_->setObjectName("Label1");
        progress_->setAlignment(Qt::AlignCenter);
        progress_->setFrameShape(QFrame::Box);
        progress_->setStyleSheet("background-color: #ffffc0; font-weight: bold;");
        progress_->hide();
        top->addWidget(progress_);
        // The callback captures this form, so the step must not call it once the form is gone.
        // repaint() draws at once; a queued update would not appear while Load keeps the event
        // loop busy.
        step_->Progress = [this](bool visible, const std::string& text) {
            progress_->setText(ToQt(text));
            progress_->setVisible(visible);
            if (visible) progress_->repaint();
        };
    }

    auto* body = new QHBoxLayout;
    auto* grid = new QGridLayout;
    int row = 0;
    for (const TranslatorForms::BoxInfo& b : step_->BoxList) {
        auto* label = new QLabel(ToQt(b.Label), this);
        auto* unit = new QLabel(ToQt(b.Unit), this);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString("Parm%1").arg(b.Index));
        edit->setAlignment(Qt::AlignCenter);
        edit->setStyleSheet("background-color: #ffffc0;");
        edit->setMinimumWidth(110);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(unit, row, 2);
        boxes_[b.Index] = edit;
        rows_[0][b.Index] = label;
        rows_[1][b.Index] = unit;
        const int index = b.Index;
        // textEdited fires for typing but not for setText, so Refresh can fill a box without
        // writing back into the step. The index is copied because the lambda outlives the loop
        // variable.
        connect(edit, &QLineEdit::textEdited, this,
                [this, index](const QString& s) { step_->Parm[static_cast<size_t>(index)] = FromQt(s); });
        ++row;
    }
    if (step_->HasJounceList) {
        combo_ = new QComboBox(this);
        combo_->setObjectName("Combo1");
        combo_->addItems({"Define jounce from spring data", "Specify jounce at design load"});
        grid->addWidget(new QLabel("Kinematics Based on Jounce", this), row, 0);
        grid->addWidget(combo_, row++, 1, 1, 2);
        // activated fires on a user's choice, not on setCurrentIndex, so the Refresh called here
        // does not trigger this handler again. The check box below relies on clicked in the same
        // way.
        connect(combo_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
            step_->Combo1 = i;
            Refresh();
        });
    }
    if (step_->HasRollSteerCheck) {
        check_ = new QCheckBox("Use linear roll steer coefficient", this);
        check_->setObjectName("Check1");
        grid->addWidget(check_, row++, 0, 1, 3);
        connect(check_, &QCheckBox::clicked, this, [this](bool on) {
            step_->Check1 = on ? 1 : 0;
            Refresh();
        });
    }
    body->addLayout(grid);
    if (step_->HasFilePicker) {
        auto* picker = new QVBoxLayout;
        const char* captions[] = {"I will input Vantiro Parameters in Vantiro", "I will input Vantiro Parameters now",
                                  "Get Vantiro Parameters from ParsFile"};
        for (int i = 0; i < 3; ++i) {
            options_[i] = new QRadioButton(captions[i], this);
            options_[i]->setObjectName(QString("Option1_%1").arg(i));
            picker->addWidget(options_[i]);
            connect(options_[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
        }
        pathLabel_ = new QLabel("Path", this);
        fileLabel_ = new QLabel("File", this);
        for (QLabel* l : {pathLabel_, fileLabel_}) l->setStyleSheet("font-weight: bold; font-size: 14pt;");
        folder_ = new QLineEdit(this);
        folder_->setObjectName("Dir1");
        files_ = new QListWidget(this);
        files_->setObjectName("File1");
        picker->addWidget(pathLabel_);
        picker->addWidget(folder_);
        picker->addWidget(fileLabel_);
        picker->addWidget(files_);
        picker->addStretch();
        body->addLayout(picker);
        // Runs on Enter or when the folder box loses focus, so the list is not rebuilt at every
        // keystroke.
        connect(folder_, &QLineEdit::editingFinished, this, [this] { ListFolder(); });
        connect(files_, &QListWidget::itemDoubleClicked, this,
                [this](QListWidgetItem* item) { File1_DblClick(item->text()); });
        folder_->hide();
        files_->hide();
        // The headings show until the first choice decides.
        if (step_->Option1 >= 0) {
            options_[step_->Option1]->setChecked(true);
            // setChecked does not emit clicked, so the handler is called directly to bring the
            // picker in line with the stored choice. A negative Option1 leaves every choice
            // unchecked.
            Option1_Click(step_->Option1);
        }
    }
    top->addLayout(body);
    connect(create_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(skip_, &QPushButton::clicked, this, &QDialog::reject);
    if (!steering_) {
        // When Load returns true the form is to close, but it is not being shown yet. The zero
        // timer delays reject until an event loop runs; rejecting here would have no effect on a
        // later exec().
        if (step_->Load()) QTimer::singleShot(0, this, &QDialog::reject);
        loaded_ = true;
    }
    Refresh();
    const UserSettings::WindowPlace place = UserSettings::StoredWindowPlace();
    PlaceOnScreen(this, QPoint(place.Left, place.Top));
}

frmTranslatorStep::~frmTranslatorStep() = default;

// Returns null for an index the step does not list.
QLineEdit* frmTranslatorStep::Box(int index) const {
    auto it = boxes_.find(index);
    return it == boxes_.end() ? nullptr : it->second;
}

// The steering forms read their export once, when they are first shown: a message box shown
// there must not read it again and overwrite what the user typed.
void frmTranslatorStep::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FocusFirstBox();
    if (loaded_) return;
    // Set before the timer is queued, so a second show event arriving before Load runs cannot
    // queue another one.
    loaded_ = true;
    // Deferring Load lets the show event finish first, so the form can be on screen while progress
    // is reported.
    QTimer::singleShot(0, this, [this] {
        // reject() hides the form but does not leave this lambda, so Refresh still runs
        // afterwards.
        if (step_->Load()) reject();
        Refresh();
    });
}

// The first box the form shows takes the focus, never a button.
void frmTranslatorStep::FocusFirstBox() {
    for (const TranslatorForms::BoxInfo& b : step_->BoxList) {
        QLineEdit* edit = boxes_[b.Index];
        // Boxes are tried in the step's own order; hidden or disabled ones are passed over, and if
        // none qualifies the focus stays where it was.
        if (step_->BoxVisible(b.Index) && edit->isEnabled()) {
            edit->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

// Copies the step's state to the widgets, so call it after anything that changes the step. Text
// that is typed but not yet in the step would be overwritten.
void frmTranslatorStep::Refresh() {
    for (auto& [index, edit] : boxes_) {
        const QString text = ToQt(step_->Parm[static_cast<size_t>(index)]);
        // Setting the text moves the cursor to the end, so a box that already matches is left
        // alone.
        if (edit->text() != text) edit->setText(text);
        const bool visible = step_->BoxVisible(index);
        edit->setVisible(visible);
        rows_[0][index]->setVisible(visible);
        rows_[1][index]->setVisible(visible);
    }
    if (combo_) combo_->setCurrentIndex(step_->Combo1);
    if (check_) check_->setChecked(step_->Check1 == 1);
}

// The reverse of Refresh: every box, hidden ones included, is copied into the step.
void frmTranslatorStep::TakeBoxes() {
    for (auto& [index, edit] : boxes_) step_->Parm[static_cast<size_t>(index)] = FromQt(edit->text());
}

void frmTranslatorStep::Option1_Click(int index) {
    step_->Option1 = index;
    const bool show = index == 2;
    if (show) {
        const std::string folder = step_->PickerFolder();
        // A folder that does not exist leaves the previous text in place, and that folder is
        // listed instead.
        if (QDir(ToQt(folder)).exists()) folder_->setText(ToQt(folder));
        ListFolder();
    }
    for (QWidget* w : {static_cast<QWidget*>(pathLabel_), static_cast<QWidget*>(fileLabel_),
                       static_cast<QWidget*>(folder_), static_cast<QWidget*>(files_)})
        w->setVisible(show);
}

void frmTranslatorStep::ListFolder() {
    files_->clear();
    // Only file names are listed, without their path; File1_DblClick joins them to the folder
    // text. Qt takes an empty folder text as the current directory.
    files_->addItems(QDir(folder_->text()).entryList(QDir::Files, QDir::Name));
}

void frmTranslatorStep::File1_DblClick(const QString& name) {
    for (QWidget* w : {static_cast<QWidget*>(pathLabel_), static_cast<QWidget*>(fileLabel_),
                       static_cast<QWidget*>(folder_), static_cast<QWidget*>(files_)})
        w->hide();
    // Boxes are saved before the file is read, so that values the file sets replace typed ones and
    // not the other way round. Refresh then shows the result.
    TakeBoxes();
    // Folder "data" and name "front.par" give "data/front.par".
    step_->TakeParameters(FromQt(QDir(folder_->text()).filePath(name)));
    Refresh();
}

void frmTranslatorStep::Command1_Click() {
    TakeBoxes();
    // When Create returns false the form stays open with the entries intact, so the user can
    // correct them and try again.
    if (step_->Create()) accept();
}
