#pragma once
// The project information window: the project header, position, add/remove switch and status
// on page "General", the log book on page "Project Log", the axis convention and the model
// units on page "Coordinates and Units". Apply and OK write the pages into the model; closing
// after an Apply marks the model changed; closing by the close box asks about unapplied edits,
// Cancel drops them.
#include <QGroupBox>
#include <QPushButton>
#include "editors/vehicle/gui/VehicleWindow.h"
#include <array>
#include <functional>
#include <memory>

#include "editors/vehicle/AxisLetters.h"
#include "editors/vehicle/ProjectInfo.h"
#include "util/gui/clsEmbedControls.h"

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

// The frame "Coordinate System": the car picture with the three axis lines drawn over it.
class CoordinateFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit CoordinateFrame(QWidget* parent);
    // The box at which each axis line ends (-1: at the origin).
    void SetLineEnds(const std::array<int, 3>& boxes);
    const std::array<int, 3>& LineEnds() const { return lines_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::array<int, 3> lines_{-1, -1, -1};
};

class frmCover2 : public VehicleWindow {
    Q_OBJECT
public:
    explicit frmCover2(QWidget* parent = nullptr);
    ~frmCover2() override;

    bool cmdApply_Click();  // false when a text was refused
    void cmdOK_Click() override;
    void cmdFileOpen_Click();
    void cmdAddComment_Click();
    void optCoordinateSys_Click(int index);
    void MonthView1_DateClick(const QDate& date);

    // The rows of the log grid as typed.
    std::vector<ProjectInfo::LogRow> LogGridRows() const;
    // The comment dialog's entry into the log grid.
    void AddDialogComment(const ProjectInfo::LogRow& entry);
    const AxisLetters::LetterBoxModel& Letters() const { return letters_; }
    bool ChangesApplied() const { return changesApplied_; }

    // The picture-file chooser; returns the chosen path or an empty text. Tests replace it.
    std::function<QString()> chooseFile;

    QTabWidget* tabProjectInfo;
    QPushButton *cmdOK, *cmdApply, *cmdCancel;
    QComboBox* cboSuspensionType;
    std::array<QRadioButton*, 2> optSusType;
    QLineEdit *txtEngineerName, *txtCompanyName, *txtDate;
    QPushButton* cmdMonthView;
    QCalendarWidget* MonthView1;
    QLabel *lblStabarOnOff, *lblForceUnits, *lblDistanceUnits, *lblAngleUnits, *lblCoordinates;
    QCheckBox* chkAddRemoveEnable;
    QLineEdit* txtPictureFileName;
    QPushButton* cmdFileOpen;
    QTableWidget* grdLogBook;
    QLineEdit *txtLogDate, *txtLogEngineer, *txtLogComment;
    QPushButton* cmdAddComment;
    CoordinateFrame* fraCooridnate;
    std::array<QPushButton*, 4> optCoordinateSys{};  // 1..3
    std::array<QLineEdit*, 6> txtCooridnate;
    QLineEdit *txtXReletter, *txtYReletter, *txtZReletter;
    QComboBox *cmbForce, *cmbDistance, *cmbAngle;

protected:
    bool ApplyChanges() override { return cmdApply_Click(); }
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void nameControls();
    void buildGeneralPage(QWidget* page);
    void buildLogPage(QWidget* page);
    void buildCoordinatesPage(QWidget* page);
    void Form_Load();
    void LoadProjectInformation();
    void FillLogBookGrid();
    void SetUpCoordinateSystem();
    void FillUnitCombos();
    void showLetters();
    void enableApply() { cmdApply->setEnabled(true); }

    bool loading_ = false;
    bool changesApplied_ = false;
    AxisLetters::LetterBoxModel letters_;
    clsEmbedControls::Collection colEditors_;
    std::unique_ptr<clsEmbedControls> embed_;
};
