/*
 * Builds the three-tab project window in code, fills it from the model's global tables and stores
 * it back on Apply. The constructor makes the pages, Form_Load fills them while loading_ is set,
 * and TrackEdits then starts watching for edits. Apply gathers the controls into one
 * ProjectInfo::Entries, which ProjectInfo::Apply accepts or refuses as a whole. Choosing a
 * coordinate preset or a picture skips that path and writes to the model at once. The log grid is
 * edited through three line edits managed by embed_, and letters_ holds the axis letters that the
 * six boxes and the red axis lines show.
 */
#include "editors/vehicle/gui/frmCover2.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>

#include "app/ModelTables.h"
#include "app/clsModel.h"
#include "app/clsUnitConvertion.h"
#include "app/gui/FormFactory.h"
#include "app/gui/WindowRegistry.h"
#include "app/modMCS.h"
#include "app/modMCSLists.h"
#include "editors/vehicle/gui/VehiclePictures.h"
#include "util/INI.h"
#include "util/gui/QtListTarget.h"
#include "util/gui/QtUserPrompt.h"

namespace {
FormFactory::AutoRegister reg("frmCover2", FormFactory::Kind::MdiChild, [] { return new frmCover2(); });

// Layout units (1/1440 inch) to pixels.
constexpr int Px(double twips) { return static_cast<int>(twips / 15.0 + 0.5); }
// Each value is rounded to the nearest pixel by itself: T(3600, 297, 550, 500) gives x 240, y 20
// (from 19.8), width 37 and height 33. Positions count from the parent widget.
QRect T(double x, double y, double w, double h) { return QRect(Px(x), Px(y), Px(w), Px(h)); }
// A control placed on a tab page: the designed positions count from the tab control's top,
// its row of tabs included.
QRect TP(double x, double y, double w, double h) { return T(x, y - 330, w, h); }

// The frame's size in layout units. It sets the widget's geometry and, through the origin below,
// the place of the axis lines and letter boxes, so all of them move together.
constexpr double kFrameWidth = 6735, kFrameHeight = 4215;
// Works out to (4067.5, 2107.5), about pixel (271, 140.5). The painted lines and the letter boxes
// both start from it; a different origin in either would pull the lines away from their boxes.
constexpr double kOriginX = kFrameWidth / 2 + 700, kOriginY = kFrameHeight / 2;
// Per letter box: its offset and the offset of a line ending at it, from the axis origin.
constexpr double kBoxOffset[6][2] = {{-1200, 120}, {0, 1200}, {1080, 600}, {1200, -120}, {0, -1200}, {-1080, -600}};
// Rows match kBoxOffset by box number, and y grows downward. Boxes b and b + 3 lie opposite each
// other with both signs reversed, as 0 at (-1200, 120) and 3 at (1200, -120). Each line is shorter
// than its box's offset so that it stops before the letter.
constexpr double kLineEnd[6][2] = {{-1000, 120}, {0, 960}, {860, 460}, {1000, -120}, {0, -960}, {-860, -460}};

QGroupBox* Frame(QWidget* parent, const QString& caption, QRect r) {
    auto* f = new QGroupBox(caption, parent);
    f->setGeometry(r);
    return f;
}

QLabel* Label(QWidget* parent, const QString& text, QRect r, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(r);
    l->setAlignment(a);
    return l;
}

QPixmap FolderIcon() {
    QPixmap pm(24, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setBrush(QColor(230, 190, 80));
    p.setPen(QColor(120, 90, 20));
    p.drawRect(2, 6, 19, 12);
    p.drawRect(2, 3, 8, 3);
    return pm;
}

QPixmap CalendarIcon() {
    QPixmap pm(24, 20);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setPen(Qt::darkGray);
    p.drawRect(1, 1, 21, 17);
    p.fillRect(2, 2, 20, 4, QColor(200, 40, 40));
    // Twelve day marks in three rows of four, at x 4, 9, 14 and 19; the last ends inside the
    // outline.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) p.fillRect(4 + j * 5, 8 + i * 3, 3, 2, Qt::darkGray);
    return pm;
}

}  // namespace

CoordinateFrame::CoordinateFrame(QWidget* parent) : QGroupBox("Coordinate System", parent) {}

// Takes one box number from 0 to 5 per axis; a negative number means that axis has no line. The
// numbers index kLineEnd unchecked, so a value above 5 would read past the table.
void CoordinateFrame::SetLineEnds(const std::array<int, 3>& boxes) {
    lines_ = boxes;
    update();
}

// Paints back to front: the group box, the car, then the lines over it. The letter boxes are child
// widgets, which Qt draws afterwards on top. The 360 x 136 picture is turned into layout units
// (5400 x 2040) to centre it, then moved right by 500, which puts its corner at pixel (78, 73).
void CoordinateFrame::paintEvent(QPaintEvent* e) {
    QGroupBox::paintEvent(e);
    QPainter p(this);
    const QPixmap car = VehiclePictures::Car();
    const double pw = car.width() * 15.0, ph = car.height() * 15.0;
    p.drawPixmap(Px((kFrameWidth - pw) / 2 + 500), Px((kFrameHeight - ph) / 2), car);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::red, 2));
    const QPointF o(kOriginX / 15.0, kOriginY / 15.0);
    for (int box : lines_) {
        if (box < 0) continue;
        p.drawLine(o, o + QPointF(kLineEnd[box][0] / 15.0, kLineEnd[box][1] / 15.0));
    }
}

frmCover2::frmCover2(QWidget* parent) : VehicleWindow(parent) {
    setWindowTitle("Project Information");
    resize(Px(10005), Px(7395));
    QFont f = font();
    f.setPointSizeF(9.75);
    setFont(f);
    // Held as a replaceable function, so the file dialog can be exchanged for another source of a
    // path. The start folder is read from the settings at each call, and a cancelled dialog
    // returns an empty string.
    chooseFile = [this] {
        INI ini;
        QString jpg = "JPG (*.jpg)";  // preselected
        return QFileDialog::getOpenFileName(this, "Open", ToQt(ini.KeyGet("General", "ModelDirectory", "")),
                                            "All Files (*.*);;" + jpg, &jpg);
    };

    tabProjectInfo = new QTabWidget(this);
    tabProjectInfo->setGeometry(T(120, 120, 9735, 6255));
    auto* general = new QWidget;
    auto* log = new QWidget;
    auto* coords = new QWidget;
    tabProjectInfo->addTab(general, "General");
    tabProjectInfo->addTab(log, "Project Log");
    tabProjectInfo->addTab(coords, "Coordinates and Units");
    cmdOK = new QPushButton("&OK", this);
    cmdApply = new QPushButton("A&pply", this);
    cmdCancel = new QPushButton("&Cancel", this);
    cmdOK->setGeometry(T(6240, 6480, 1095, 495));
    cmdApply->setGeometry(T(7440, 6480, 1095, 495));
    cmdCancel->setGeometry(T(8640, 6480, 1095, 495));
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    buildGeneralPage(general);
    buildLogPage(log);
    buildCoordinatesPage(coords);
    nameControls();

    // A child of the window and not of a page, created after the tab control, so that it can lie
    // over the tabs and reach beyond the page.
    MonthView1 = new QCalendarWidget(this);
    MonthView1->setGeometry(T(600, 4680, 3330, 2820));
    MonthView1->hide();
    connect(MonthView1, &QCalendarWidget::clicked, this, [this](const QDate& d) { MonthView1_DateClick(d); });
    // The button is visible only while the log page is in front, so this gives it the focus on
    // entering that page and does nothing on the other two.
    connect(tabProjectInfo, &QTabWidget::currentChanged, this, [this] {
        if (cmdAddComment->isVisible()) cmdAddComment->setFocus();
    });
    // Loading needs the finished controls, and TrackEdits comes last because it clears the pending
    // flag: the window opens without edits to ask about.
    Form_Load();
    TrackEdits();
}

frmCover2::~frmCover2() = default;

// The controls carry the names the window's other forms give theirs, so that a script (the
// manual's walk-through) can find them.
void frmCover2::nameControls() {
    const std::pair<QWidget*, const char*> named[] = {
        {tabProjectInfo, "tabProjectInfo"},   {cmdOK, "cmdOK"},
        {cmdApply, "cmdApply"},               {cmdCancel, "cmdCancel"},
        {cboSuspensionType, "cboSuspensionType"}, {optSusType[0], "optSusType_0"},
        {optSusType[1], "optSusType_1"},      {txtEngineerName, "txtEngineerName"},
        {txtCompanyName, "txtCompanyName"},   {txtDate, "txtDate"},
        {cmdMonthView, "cmdMonthView"},       {chkAddRemoveEnable, "chkAddRemoveEnable"},
        {txtPictureFileName, "txtPictureFileName"}, {cmdFileOpen, "cmdFileOpen"},
        {cmdAddComment, "cmdAddComment"},     {grdLogBook, "grdLogBook"},
        {txtXReletter, "txtXReletter"},       {txtYReletter, "txtYReletter"},
        {txtZReletter, "txtZReletter"},       {cmbForce, "cmbForce"},
        {cmbDistance, "cmbDistance"},         {cmbAngle, "cmbAngle"},
    };
    for (const auto& [w, name] : named) w->setObjectName(name);
    // Slot 0 is left out: the array is indexed by the preset number, 1 to 3.
    for (int i = 1; i <= 3; ++i) optCoordinateSys[static_cast<size_t>(i)]->setObjectName(QString("optCoordinateSys_%1").arg(i));
}

void frmCover2::buildGeneralPage(QWidget* page) {
    QGroupBox* type = Frame(page, "Suspension Type", TP(240, 480, 4335, 1455));
    cboSuspensionType = new QComboBox(type);
    cboSuspensionType->setEditable(true);
    cboSuspensionType->setGeometry(T(240, 420, 3855, 375));
    // Both radio buttons have the same parent, so Qt unchecks one when the other is checked.
    // Loading can therefore set just one of them, and Apply can read just the first.
    optSusType[0] = new QRadioButton("Front Suspension", type);
    optSusType[1] = new QRadioButton("Rear Suspension", type);
    optSusType[0]->setGeometry(T(240, 960, 2000, 300));
    optSusType[1]->setGeometry(T(2280, 960, 2000, 300));

    QGroupBox* engineer = Frame(page, "Engineer's Name", TP(240, 2040, 4335, 975));
    txtEngineerName = new QLineEdit(engineer);
    txtEngineerName->setGeometry(T(240, 400, 3855, 375));
    QGroupBox* company = Frame(page, "Company Name", TP(240, 3120, 4335, 975));
    txtCompanyName = new QLineEdit(company);
    txtCompanyName->setGeometry(T(240, 400, 3855, 375));
    QGroupBox* date = Frame(page, "", TP(240, 4200, 4335, 975));
    Label(date, "Start Date:", T(60, 390, 1080, 300), Qt::AlignRight | Qt::AlignVCenter);
    txtDate = new QLineEdit(date);
    txtDate->setGeometry(T(1200, 360, 2295, 375));
    cmdMonthView = new QPushButton(date);
    cmdMonthView->setGeometry(T(3600, 297, 550, 500));
    cmdMonthView->setIcon(QIcon(CalendarIcon()));
    cmdMonthView->setToolTip("Choose the start date");

    QGroupBox* status = Frame(page, "Model Status", TP(4680, 480, 4335, 2535));
    const char* captions[5] = {"Stabilizer Bar:", "Model Force Units:", "Model Distance Units:", "Model Angle Units:",
                               "Model Coordinates:"};
    const int rows[5] = {360, 1080, 1440, 1800, 2160};
    QLabel* values[5];
    // The value labels are made in the order of the captions and handed to the members by index
    // below, so a new row must be added at the same place in captions, rows and the assignments.
    for (int i = 0; i < 5; ++i) {
        Label(status, captions[i], T(240, rows[i], 2380, 300));
        values[i] = Label(status, "", T(2640, rows[i], 1600, 300));
    }
    lblStabarOnOff = values[0];
    lblForceUnits = values[1];
    lblDistanceUnits = values[2];
    lblAngleUnits = values[3];
    lblCoordinates = values[4];
    lblStabarOnOff->setObjectName("lblStabarOnOff");
    lblCoordinates->setObjectName("lblCoordinates");

    QGroupBox* sw = Frame(page, "", TP(4680, 3120, 4335, 975));
    chkAddRemoveEnable = new QCheckBox("Add/Remove Enabled", sw);
    chkAddRemoveEnable->setGeometry(T(240, 360, 3000, 300));
    QGroupBox* picture = Frame(page, "Picture File", TP(4680, 4200, 4335, 975));
    txtPictureFileName = new QLineEdit(picture);
    txtPictureFileName->setGeometry(T(240, 383, 3135, 375));
    cmdFileOpen = new QPushButton(picture);
    cmdFileOpen->setGeometry(T(3600, 320, 550, 500));
    cmdFileOpen->setIcon(QIcon(FolderIcon()));
    cmdFileOpen->setToolTip("Choose the project picture");

    connect(cboSuspensionType, &QComboBox::activated, this, [this] { enableApply(); });
    for (QRadioButton* b : optSusType) connect(b, &QRadioButton::clicked, this, [this] { enableApply(); });
    connect(chkAddRemoveEnable, &QCheckBox::clicked, this, [this] { enableApply(); });
    // Listens to textChanged and not textEdited, so a date put in by the calendar or a name put
    // back by Esc also reaches enableApply.
    for (QLineEdit* box : {txtCompanyName, txtDate, txtEngineerName})
        connect(box, &QLineEdit::textChanged, this, [this] { enableApply(); });
    for (QLineEdit* box : {txtCompanyName, txtEngineerName}) box->installEventFilter(this);
    connect(cmdFileOpen, &QPushButton::clicked, this, [this] { cmdFileOpen_Click(); });
    // The button stays disabled while the calendar is open; MonthView1_DateClick hides the
    // calendar and enables it again.
    connect(cmdMonthView, &QPushButton::clicked, this, [this] {
        MonthView1->show();
        MonthView1->raise();
        cmdMonthView->setEnabled(false);
    });
}

// The table's own cell editing is switched off. One line edit per column takes its place, and what
// is typed there is copied into the current cell at each keystroke, so the grid's items hold the
// log text that Apply reads through LogGridRows.
void frmCover2::buildLogPage(QWidget* page) {
    grdLogBook = new QTableWidget(1, 3, page);
    grdLogBook->setGeometry(TP(240, 480, 9255, 4935));
    grdLogBook->setHorizontalHeaderLabels({"Date", "Engineer", "Comment"});
    grdLogBook->horizontalHeaderItem(2)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grdLogBook->verticalHeader()->hide();
    grdLogBook->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLogBook->setSelectionMode(QAbstractItemView::SingleSelection);
    txtLogDate = new QLineEdit(page);
    txtLogEngineer = new QLineEdit(page);
    txtLogComment = new QLineEdit(page);
    txtLogDate->setObjectName("txtLogDate");
    txtLogEngineer->setObjectName("txtLogEngineer");
    txtLogComment->setObjectName("txtLogComment");
    for (QLineEdit* e : {txtLogDate, txtLogEngineer, txtLogComment}) {
        e->resize(Px(1695), Px(375));
        e->hide();
        e->installEventFilter(this);
        // The cell keeps the text as typed: a comment "42" is not a number to format.
        connect(e, &QLineEdit::textEdited, this, [this](const QString& text) {
            // Both are -1 when the grid has no current cell, and there is then nowhere to put the
            // text. A cell that was never filled has no item, so one is made on the first
            // keystroke; the table owns it.
            const int r = grdLogBook->currentRow(), c = grdLogBook->currentColumn();
            if (r < 0 || c < 0) return;
            QTableWidgetItem* item = grdLogBook->item(r, c);
            if (!item) grdLogBook->setItem(r, c, item = new QTableWidgetItem);
            item->setText(text);
        });
    }
    cmdAddComment = new QPushButton("Add Comment", page);
    cmdAddComment->setGeometry(TP(240, 5640, 1695, 495));
    connect(cmdAddComment, &QPushButton::clicked, this, [this] { cmdAddComment_Click(); });
    // Both signals are needed: a click on the cell that is already current changes no current
    // cell, while the keyboard and setCurrentCell send no click. A click on another cell may enter
    // it twice.
    connect(grdLogBook, &QTableWidget::cellClicked, this, [this] { embed_->EnterCell(grdLogBook, &colEditors_); });
    connect(grdLogBook, &QTableWidget::currentCellChanged, this, [this] { embed_->EnterCell(grdLogBook, &colEditors_); });
    // Scrolling moves the cells, so an open editor would no longer lie over the one it edits.
    for (QScrollBar* bar : {grdLogBook->verticalScrollBar(), grdLogBook->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { embed_->HideEmbedControls(&colEditors_); });
}

void frmCover2::buildCoordinatesPage(QWidget* page) {
    QGroupBox* letters = Frame(page, "Coordinate Letters", TP(360, 480, 2295, 4215));
    Label(letters, "Custom Letter Mapping:", T(120, 300, 2100, 480))->setWordWrap(true);
    // Pointers to the members themselves, so the loop can create each box and store it in its own
    // member.
    QLineEdit** boxes[3] = {&txtXReletter, &txtYReletter, &txtZReletter};
    const char* names[3] = {"X:", "Y:", "Z:"};
    for (int i = 0; i < 3; ++i) {
        Label(letters, names[i], T(480, 900 + i * 600, 400, 360), Qt::AlignRight | Qt::AlignVCenter);
        *boxes[i] = new QLineEdit(letters);
        (*boxes[i])->setGeometry(T(960, 900 + i * 600, 375, 360));
        (*boxes[i])->setMaxLength(2);
        (*boxes[i])->setAlignment(Qt::AlignCenter);
        connect(*boxes[i], &QLineEdit::textChanged, this, [this] { enableApply(); });
    }

    fraCooridnate = new CoordinateFrame(page);
    fraCooridnate->setGeometry(TP(2760, 480, kFrameWidth, kFrameHeight));
    auto* group = new QButtonGroup(this);
    const char* captions[4] = {"", "&Kinevra", "&Ostrel", "Vantiro/Haulvex"};
    const double x[4] = {0, 600, 2220, 3840};
    for (int i = 1; i <= 3; ++i) {
        optCoordinateSys[static_cast<size_t>(i)] = new QPushButton(captions[i], fraCooridnate);
        QPushButton* b = optCoordinateSys[static_cast<size_t>(i)];
        b->setCheckable(true);
        b->setGeometry(T(x[i], 360, 1560, 375));
        group->addButton(b, i);
        // A clicked signal also comes from the button that is already checked, so clicking it
        // writes its preset again. setChecked sends none, which is why SetUpCoordinateSystem calls
        // the handler itself.
        connect(b, &QPushButton::clicked, this, [this, i] { optCoordinateSys_Click(i); });
    }
    group->setExclusive(true);
    QFont small = font();
    small.setPointSizeF(8.25);
    for (int b = 0; b < 6; ++b) {
        auto* box = new QLineEdit(fraCooridnate);
        box->setObjectName(QString("txtCooridnate_%1").arg(b));
        box->setMaxLength(1);
        box->setAlignment(Qt::AlignCenter);
        box->setFont(small);
        // The 120 taken off is about half a box, which centres it on its offset. Box 0 lands at
        // pixel (183, 141) and is 21 pixels square, so its right edge is at 204, just short of its
        // line's end at 204.5.
        const double bx = kOriginX - 120 + kBoxOffset[b][0], by = kOriginY - 120 + kBoxOffset[b][1];
        box->setGeometry(Px(bx), Px(by), Px(255) + 4, Px(285) + 2);
        box->installEventFilter(this);
        txtCooridnate[static_cast<size_t>(b)] = box;
        // Typing goes into letters_ first and is then shown from there, since one letter may
        // change other boxes or the lines. textEdited stays silent when showLetters sets a text,
        // so the two do not call each other in a loop.
        connect(box, &QLineEdit::textEdited, this, [this, b](const QString& text) {
            letters_.SetText(b, FromQt(text));
            showLetters();
        });
    }

    QGroupBox* units = Frame(page, "Model Units", TP(360, 4800, 9135, 1215));
    Label(units, "Force:", T(360, 300, 2295, 300));
    Label(units, "Distance:", T(3360, 300, 2295, 300));
    Label(units, "Angle:", T(6480, 300, 2295, 300));
    cmbForce = new QComboBox(units);
    cmbDistance = new QComboBox(units);
    cmbAngle = new QComboBox(units);
    cmbForce->setGeometry(T(360, 600, 2295, 375));
    cmbDistance->setGeometry(T(3360, 600, 2295, 375));
    cmbAngle->setGeometry(T(6480, 600, 2295, 375));
    for (QComboBox* c : {cmbForce, cmbDistance, cmbAngle}) {
        // Filling the lists changes their index too, and loading_ keeps that from counting as a
        // user's choice. The activated signal below also comes when the user picks the entry
        // already shown.
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (!loading_) enableApply();
        });
        connect(c, &QComboBox::activated, this, [this] { enableApply(); });
    }
}

void frmCover2::Form_Load() {
    // While this is set, optCoordinateSys_Click shows the stored axes and does not overwrite them.
    // It must be cleared at the end, or later preset clicks would not be stored.
    loading_ = true;
    colEditors_ = {{clsEmbedControls::Key(0), txtLogDate},
                   {clsEmbedControls::Key(1), txtLogEngineer},
                   {clsEmbedControls::Key(2), txtLogComment}};
    // Must exist before the grid is filled: changing the current cell calls EnterCell through
    // embed_, which would otherwise be null. The filling flag is set around the load because those
    // calls come from code and not from the user.
    embed_ = std::make_unique<clsEmbedControls>();
    embed_->setBlnFillingGrid(true);
    LoadProjectInformation();
    embed_->setBlnFillingGrid(false);
    // Gives the rows the height of the line edits, 25 pixels, so an editor fits its cell.
    grdLogBook->verticalHeader()->setMinimumSectionSize(txtLogDate->height());
    grdLogBook->verticalHeader()->setDefaultSectionSize(txtLogDate->height());
    tabProjectInfo->setCurrentIndex(0);
    loading_ = false;
}

void frmCover2::LoadProjectInformation() {
    for (const std::string& t : ProjectInfo::SuspensionTypes()) cboSuspensionType->addItem(ToQt(t));
    const ProjectInfo::Entries e = ProjectInfo::Load();
    txtDate->setText(ToQt(e.StartDate));
    txtEngineerName->setText(ToQt(e.EngineerName));
    txtCompanyName->setText(ToQt(e.CompanyName));
    ComboListTarget types(cboSuspensionType);
    // The list is editable so that a stored type it does not contain can still be shown, as free
    // text; Apply reads the current text and not an index.
    if (!modMCS::SelectListItem(types, e.SuspensionType)) cboSuspensionType->setEditText(ToQt(e.SuspensionType));
    optSusType[e.Front ? 0 : 1]->setChecked(true);
    txtPictureFileName->setText(ToQt(e.PictureFile));
    chkAddRemoveEnable->setChecked(e.AddRemove);
    cmdApply->setEnabled(false);

    const ProjectInfo::Status s = ProjectInfo::ModelStatus();
    lblStabarOnOff->setText(ToQt(s.Stabar));
    lblForceUnits->setText(ToQt(s.ForceUnits));
    lblDistanceUnits->setText(ToQt(s.DistanceUnits));
    lblAngleUnits->setText(ToQt(s.AngleUnits));
    lblCoordinates->setText(ToQt(s.Coordinates));
    FillLogBookGrid();
    SetUpCoordinateSystem();
    FillUnitCombos();
}

// Fills the grid from the stored log and replaces its old cells. The columns come to 100, 133 and
// 363 pixels, which leaves 21 of the grid's 617.
void frmCover2::FillLogBookGrid() {
    const std::vector<ProjectInfo::LogRow> rows = ProjectInfo::LogRows();
    grdLogBook->setRowCount(static_cast<int>(rows.size()));
    grdLogBook->setColumnWidth(0, Px(1500));
    grdLogBook->setColumnWidth(1, Px(2000));
    grdLogBook->setColumnWidth(2, Px(9255 - 1600 - 2000 - 205));
    for (int r = 0; r < grdLogBook->rowCount(); ++r)
        for (int c = 0; c < 3; ++c)
            grdLogBook->setItem(r, c, new QTableWidgetItem(ToQt(rows[static_cast<size_t>(r)][static_cast<size_t>(c)])));
    // An empty log gets no current cell, so typed text has no target until the user picks a cell
    // or adds a comment.
    if (!LogBook.Empty()) grdLogBook->setCurrentCell(0, 0);
    else grdLogBook->setCurrentCell(-1, -1);
}

// The inverse of FillLogBookGrid: reads the cells as they stand, edits not yet applied included. A
// cell without an item gives an empty string, so each row always has three texts.
std::vector<ProjectInfo::LogRow> frmCover2::LogGridRows() const {
    std::vector<ProjectInfo::LogRow> rows(static_cast<size_t>(grdLogBook->rowCount()));
    for (int r = 0; r < grdLogBook->rowCount(); ++r)
        for (int c = 0; c < 3; ++c)
            if (const QTableWidgetItem* item = grdLogBook->item(r, c))
                rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = FromQt(item->text());
    return rows;
}

void frmCover2::cmdAddComment_Click() {
    grdLogBook->setFocus();
    std::vector<ProjectInfo::LogRow> rows = LogGridRows();
    // ProjectInfo chooses the row, which may be an existing one or one past the end; the grid
    // grows only in the second case.
    const int row = ProjectInfo::AddCommentRow(rows, ProjectInfo::Today(), FromQt(txtEngineerName->text()));
    if (row >= grdLogBook->rowCount()) grdLogBook->setRowCount(row + 1);
    for (int c = 0; c < 2; ++c)
        grdLogBook->setItem(row, c, new QTableWidgetItem(ToQt(rows[static_cast<size_t>(row)][static_cast<size_t>(c)])));
    // An item is made only when the cell has none, so a comment already in that row is kept.
    // Making the cell current then opens it for typing by way of currentCellChanged.
    if (!grdLogBook->item(row, 2)) grdLogBook->setItem(row, 2, new QTableWidgetItem);
    grdLogBook->setCurrentCell(row, 2);
}

void frmCover2::AddDialogComment(const ProjectInfo::LogRow& entry) {
    std::vector<ProjectInfo::LogRow> rows = LogGridRows();
    const int row = ProjectInfo::AddCommentDialogRow(rows, entry);
    if (row >= grdLogBook->rowCount()) grdLogBook->setRowCount(row + 1);
    for (int c = 0; c < 3; ++c) grdLogBook->setItem(row, c, new QTableWidgetItem(ToQt(entry[static_cast<size_t>(c)])));
    // Setting items from code sends no textEdited, so the edit has to be marked here or closing
    // the window would drop the comment without a question.
    MarkEdited();
}

void frmCover2::SetUpCoordinateSystem() {
    const int preset = AxisLetters::PresetForMatrix(AxisMatrix);
    optCoordinateSys[static_cast<size_t>(preset)]->setChecked(true);
    // Called directly because setChecked sends no clicked signal. With loading_ set it leaves a
    // stored matrix alone and only brings the letters and boxes in line with it.
    optCoordinateSys_Click(preset);
    txtXReletter->setText(ToQt(AxisLabels[1]));
    txtYReletter->setText(ToQt(AxisLabels[2]));
    txtZReletter->setText(ToQt(AxisLabels[3]));
    letters_.ShowAxisLetters(AxisMatrix);
    showLetters();
    // A template's axes are shown but cannot be changed. This has to come after
    // optCoordinateSys_Click, which enables the six letter boxes for preset 3.
    if (CurrentModel.ModelTemplate()) {
        for (int i = 1; i <= 3; ++i) optCoordinateSys[static_cast<size_t>(i)]->setEnabled(false);
        for (QLineEdit* b : {txtXReletter, txtYReletter, txtZReletter}) b->setEnabled(false);
        for (QLineEdit* b : txtCooridnate) b->setEnabled(false);
    }
}

// On a user's click, writes the chosen preset into the global AxisMatrix and brings the symmetry
// axis up to date. While loading it writes only if the matrix is still unset, using preset 1, and
// does not mark the model changed. The letters are read back after the write, so they show the new
// axes; only preset 3 leaves them open to typing.
void frmCover2::optCoordinateSys_Click(int index) {
    if (!loading_) {
        AxisLetters::WritePreset(AxisMatrix, index);
        modMCS::UpdateSymmetryAxis();
        ModelChanged = true;  // written at once: not undone by Cancel
    } else if (AxisLetters::Unset(AxisMatrix)) {
        AxisLetters::WritePreset(AxisMatrix, 1);
        modMCS::UpdateSymmetryAxis();
    }
    for (QLineEdit* b : txtCooridnate) b->setEnabled(index == 3);
    letters_.ShowAxisLetters(AxisMatrix);
    showLetters();
    enableApply();
}

void frmCover2::showLetters() {
    for (int b = 0; b < 6; ++b) {
        QLineEdit* box = txtCooridnate[static_cast<size_t>(b)];
        const QString text = ToQt(letters_.Text(b));
        // A box that already shows its letter is left alone, because setText would move the cursor
        // and drop the selection under the user's hands.
        if (box->text() != text) {
            const QSignalBlocker block(box);
            box->setText(text);
        }
    }
    fraCooridnate->SetLineEnds({letters_.LineBox(0), letters_.LineBox(1), letters_.LineBox(2)});
}

void frmCover2::FillUnitCombos() {
    ComboListTarget force(cmbForce), distance(cmbDistance), angle(cmbAngle);
    ForceUnits.PopulateComboBox(force);
    DistanceUnits.PopulateComboBox(distance);
    for (const std::string& u : ProjectInfo::AngleUnits()) cmbAngle->addItem(ToQt(u));
    // Qt selects the first entry when an empty list gets its items. Clearing that leaves a stored
    // unit missing from the list as no selection, index -1, and not as the first unit by mistake.
    for (QComboBox* c : {cmbForce, cmbDistance, cmbAngle}) c->setCurrentIndex(-1);
    modMCS::SelectListItem(force, ModelUnits.ForceLabel);
    modMCS::SelectListItem(distance, ModelUnits.DistanceLabel);
    modMCS::SelectListItem(angle, ModelUnits.AngleLabel);
    const bool enabled = !CurrentModel.ModelTemplate();
    for (QComboBox* c : {cmbForce, cmbDistance, cmbAngle}) c->setEnabled(enabled);
}

// Returns false when ProjectInfo refuses the entries; the pending flag and the Apply button then
// stay as they were. The axis letters come from letters_ and not from the boxes, and each unit
// goes in as its list index, -1 for none.
bool frmCover2::cmdApply_Click() {
    ProjectInfo::Entries e;
    e.EngineerName = FromQt(txtEngineerName->text());
    e.CompanyName = FromQt(txtCompanyName->text());
    e.SuspensionType = FromQt(cboSuspensionType->currentText());
    e.StartDate = FromQt(txtDate->text());
    e.Front = optSusType[0]->isChecked();
    e.AddRemove = chkAddRemoveEnable->isChecked();
    e.ForceIndex = cmbForce->currentIndex();
    e.DistanceIndex = cmbDistance->currentIndex();
    e.AngleIndex = cmbAngle->currentIndex();
    const std::array<std::string, 3> labels = {FromQt(txtXReletter->text()), FromQt(txtYReletter->text()),
                                               FromQt(txtZReletter->text())};
    try {
        if (!ProjectInfo::Apply(e, LogGridRows(), letters_.Texts(), labels)) return false;
    } catch (const std::exception& ex) {
        ReportError(ex.what(), "frmCover2", "cmdApply_Click", 0);
    }
    // A picture window that is open is unloaded first, so that Show starts it afresh with the
    // current picture. It is then lowered to keep it from covering this window.
    if (!ProjectHeader.PictureFile.empty() && FormFactory::Has("frmSuspensionPic")) {
        QWidget* w = WindowRegistry::Find("frmSuspensionPic");
        if (w && w->isVisible()) FormFactory::Unload("frmSuspensionPic");
        if (QWidget* shown = FormFactory::Show("frmSuspensionPic")) shown->lower();
    }
    changesApplied_ = true;
    cmdApply->setEnabled(false);
    // Clears the pending flag before cmdOK_Click calls close, so closing after a successful Apply
    // asks no question.
    EditsApplied();
    return true;
}

void frmCover2::cmdOK_Click() {
    // A refused text keeps the window open on it.
    if (cmdApply_Click()) close();
}

void frmCover2::cmdFileOpen_Click() {
    const QString path = chooseFile ? chooseFile() : QString();
    // An empty path, as from a cancelled dialog, leaves both the model and the box untouched.
    if (path.isEmpty()) return;
    enableApply();
    ProjectHeader.PictureFile = ProjectInfo::BareFileName(FromQt(path));
    ModelChanged = true;  // written at once: not undone by Cancel
    txtPictureFileName->setText(ToQt(ProjectHeader.PictureFile));
}

void frmCover2::MonthView1_DateClick(const QDate& date) {
    txtDate->setText(date.toString("MM/dd/yyyy"));
    // Needed because setText sends no textEdited, the signal TrackEdits listens to.
    MarkEdited();
    MonthView1->hide();
    cmdMonthView->setEnabled(true);
}

void frmCover2::closeEvent(QCloseEvent* e) {
    VehicleWindow::closeEvent(e);
    // The base class may refuse the close, for instance when the user decides to stay, so the
    // event is checked after it has run. One successful Apply since opening is enough, even if
    // later edits were dropped.
    if (e->isAccepted() && changesApplied_) ModelChanged = true;
}

// Keeps the three buttons at the lower right corner, 80 pixels apart and 68 above the bottom edge;
// the tab control keeps its size. Qt holds back the resize event of a hidden window until it is
// shown, so the buttons exist by the time this runs.
void frmCover2::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const int w = width(), h = height();
    cmdOK->move(w - Px(3700), h - Px(1020));
    cmdApply->move(w - Px(2500), h - Px(1020));
    cmdCancel->move(w - Px(1300), h - Px(1020));
}


bool frmCover2::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Esc in either name box puts back the stored name, undoing only that box. Returning true
        // keeps the key from reaching keyPressEvent, where Esc would cancel the whole window.
        if (key->key() == Qt::Key_Escape && watched == txtCompanyName) {
            txtCompanyName->setText(ToQt(ProjectHeader.CompanyName));
            return true;
        }
        if (key->key() == Qt::Key_Escape && watched == txtEngineerName) {
            txtEngineerName->setText(ToQt(ProjectHeader.EngineerName));
            return true;
        }
        if (watched == txtLogDate || watched == txtLogEngineer || watched == txtLogComment) {
            embed_->KeyDown(static_cast<QWidget*>(watched), key->key(), key->modifiers());
            // Up and Down stop here, after embed_ has had them; other keys go on to the line edit
            // so that typing still works.
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) return true;
        }
    } else if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        for (int b = 0; b < 6; ++b) {
            if (watched != txtCooridnate[static_cast<size_t>(b)]) continue;
            // The three key codes follow one another and are the same for small and capital
            // letters. Handling the release means the box already holds the typed letter, which is
            // passed on before KeyUp works with it.
            if (key->key() >= Qt::Key_X && key->key() <= Qt::Key_Z) {
                letters_.SetText(b, FromQt(txtCooridnate[static_cast<size_t>(b)]->text()));
                letters_.KeyUp(b, key->key());
                showLetters();
            }
        }
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        // A box takes one letter and refuses more once full; with the letter selected, the next
        // one typed replaces it.
        for (QLineEdit* b : txtCooridnate)
            if (watched == b) b->selectAll();
    }
    return QWidget::eventFilter(watched, event);
}
