#pragma once
#include <QDialog>
#include <memory>
#include <string>

namespace Ui {
class frmSplash;
}

// The start-up window: product name, version and a status line while the program starts.
class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);
    ~frmSplash() override;
    void Status(const std::string& strValue);  // shows the text and repaints at once
    Ui::frmSplash* ui() { return ui_.get(); }

    static constexpr int kVersionMajor = 1, kVersionMinor = 0, kVersionRevision = 0;

private slots:
    void Command1_Click();

private:
    void Form_Load();
    std::unique_ptr<Ui::frmSplash> ui_;
};

// Draws the program's logo (used by the splash and About windows).
class QPixmap;
QPixmap KinevraLogo(int size);
