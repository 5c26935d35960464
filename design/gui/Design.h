#pragma once
// The Design Tuner form "QEL Design": the variables and goals lists, the Add/Edit panel over the
// whole form, Solve (each evaluation shows the solve window for one full run) and Close. The
// state and the rules are DesignTuner's; this window shows them and passes the user's actions in.
// The main window's Tools entry that opens it is hidden.
#include <QWidget>
#include <array>
#include <memory>

#include "design/DesignTuner.h"

class QComboBox;
class QLabel;
class QListWidget;
namespace Ui {
class Design;
}

class Design : public QWidget {
    Q_OBJECT
public:
    explicit Design(QWidget* parent = nullptr);
    ~Design() override;
    Ui::Design* ui() { return ui_.get(); }
    DesignTuner& Tuner() { return tuner_; }

    void Form_Load();
    void Label1_Click(int k);
    void Variables_DblClick(int k);
    void Command4_Click();
    void Command1_Click();
    void Command5_Click();
    void Command6_Click();
    void Command2_Click();
    void Command3_Click() { close(); }
    void Option1_Click(int index);
    void Lis_Click(int k, int position);
    void Lis_Change(int k, const QString& text);
    void Sugg_Click(int position);

    // Shows the tuner's state in the controls.
    void Refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;
    // While Solve runs the form stays usable but is not closed: closing asks the goal solver to
    // stop at its next step instead.
    void closeEvent(QCloseEvent* e) override;

private:
    std::array<QListWidget*, 2> lists() const;
    std::array<QComboBox*, 3> boxes() const;
    std::array<QLabel*, 4> labs() const;

    std::unique_ptr<Ui::Design> ui_;
    DesignTuner tuner_;
    bool refreshing_ = false;
    bool shown_ = false;
    bool solving_ = false;
};
