#pragma once
// "Save Graph to File": a picture file of the plot window's chart for every picked SDF, with
// that SDF on the X axis, in the chosen folder and format.
#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class frmPlot;
class QRadioButton;

namespace Ui {
class frmPlotExport;
}

class frmPlotExport : public QDialog {
    Q_OBJECT
public:
    explicit frmPlotExport(frmPlot* plot);
    ~frmPlotExport() override;
    Ui::frmPlotExport* ui() { return ui_.get(); }

    void cmdDirectoryBrowser_Click();
    void cmdOK_Click();
    void cmdCancel_Click() { close(); }

    QRadioButton* optFileType(int index) const;

    // The input box asking for each file name: the answer, nothing for Cancel. Tests
    // replace it.
    static std::function<std::optional<std::string>(const std::string& prompt, const std::string& title,
                                                     const std::string& defaultText)>
        inputBox;

private:
    void Form_Load();
    // The name for one picture, asked until it names a file of the folder that may be
    // written; nothing when the user gives up on this picture.
    std::optional<std::string> AskPath(const std::string& folder, const std::string& defaultName,
                                       const std::string& extension);

    std::unique_ptr<Ui::frmPlotExport> ui_;
    frmPlot* plot_;
};
