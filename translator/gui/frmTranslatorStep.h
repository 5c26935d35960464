#pragma once
// The window of one form of the translator chain (kinematics, compliance, steering; both
// editions): the form's value boxes with the labels and units of the product's screen, its
// jounce list, roll steer box and "Get Vantiro Parameters from ParsFile" picker where it has
// them, "Create ..." and "Skip this file". Shown modally by the wizard.
#include <QDialog>
#include <map>
#include <memory>

#include "translator/TranslatorForms.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class frmTranslatorStep : public QDialog {
    Q_OBJECT
public:
    explicit frmTranslatorStep(std::unique_ptr<TranslatorForms::TranslatorStep> step, QWidget* parent = nullptr);
    ~frmTranslatorStep() override;

    TranslatorForms::TranslatorStep& Step() { return *step_; }
    QLineEdit* Box(int index) const;
    QComboBox* JounceList() const { return combo_; }
    QCheckBox* RollSteerCheck() const { return check_; }
    QRadioButton* Option(int index) const { return options_[index]; }
    QListWidget* FileList() const { return files_; }
    QLineEdit* PickerFolder() const { return folder_; }
    QPushButton* CreateButton() const { return create_; }
    QPushButton* SkipButton() const { return skip_; }
    QLabel* ProgressLine() const { return progress_; }  // Label1 of the steering forms

    void Command1_Click();  // Create
    void File1_DblClick(const QString& name);
    void Option1_Click(int index);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Refresh();
    void FocusFirstBox();
    void ListFolder();
    void TakeBoxes();
    std::unique_ptr<TranslatorForms::TranslatorStep> step_;
    std::map<int, QLineEdit*> boxes_;
    std::map<int, QWidget*> rows_[2];  // label and unit of each box
    QComboBox* combo_ = nullptr;
    QCheckBox* check_ = nullptr;
    QRadioButton* options_[3] = {nullptr, nullptr, nullptr};
    QLabel* pathLabel_ = nullptr;
    QLabel* fileLabel_ = nullptr;
    QLabel* progress_ = nullptr;
    QLineEdit* folder_ = nullptr;
    QListWidget* files_ = nullptr;
    QPushButton* create_ = nullptr;
    QPushButton* skip_ = nullptr;
    bool loaded_ = false;
    bool steering_ = false;
};
