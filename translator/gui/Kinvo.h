#pragma once
// The translator wizard window "Kinevra to Vantiro Translator": the product edition, the
// database root folder, the export folder with its ride, roll and steering files, the options
// and the dataset naming. "Next -->" shows the chain's forms modally one after the other.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

#include "translator/TranslatorWizard.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStatusBar;
namespace TranslatorForms {
class TranslatorStep;
}

class Kinvo : public QWidget {
    Q_OBJECT
public:
    explicit Kinvo(QWidget* parent = nullptr);
    ~Kinvo() override;

    TranslatorWizard& Wizard() { return wizard_; }
    void Refresh();

    // Shows one form of the chain modally; tests replace it.
    static std::function<void(const std::string& name, const std::string& exportDir)> RunStep;

    void Command1_Click();  // "Next -->"
    void SetRootDir(const QString& path);
    void SetExportDir(const QString& path);

    QLineEdit* Dir1 = nullptr;
    QLineEdit* Dir2 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label4 = nullptr;
    QListWidget* File1 = nullptr;
    QListWidget* File2 = nullptr;
    QListWidget* File3 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QRadioButton *Option1, *Option2, *Option3, *Option4, *Option5, *Option6, *Option7, *Option8, *Option9, *Option10,
        *Option11, *Option12;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void FillFileLists();
    TranslatorWizard wizard_;
    QLabel* label7_ = nullptr;
    QLabel* label9_ = nullptr;
    bool refreshing_ = false;
};

namespace VantiroSupport {
// Opens a new translator wizard when guard is the guard word; any other argument does nothing.
void ShowTranslator(const std::string& guard);
// The wizard window created last (null when it was closed).
QWidget* TranslatorForm();
}  // namespace VantiroSupport
