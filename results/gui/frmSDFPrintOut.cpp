/*
 * Lets the user choose which reported cases to print and sends the chosen kind of print-out to the
 * program's printer. Open passes print type and current case either to the window already open or,
 * through two variables, to the factory that creates a new one. OK turns the checked option and
 * the list selection into printCases_, which PrintKind then lays out as a document and prints.
 * Printer setup changes the same program-wide printer, so its settings carry over to the
 * print-out.
 */
#include "results/gui/frmSDFPrintOut.h"

#include <QDate>
#include <QFontDatabase>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>

#include "app/ModelTables.h"
#include "util/UserPrompt.h"
#include "app/gui/FormFactory.h"
#include "util/gui/QtUserPrompt.h"
#include "app/gui/WindowRegistry.h"
#include "app/gui/frmMain.h"
#include "results/ReportedCases.h"
#include "results/ResultPrintOuts.h"
#include "results/gui/PagePrinter.h"
#include "ui_frmSDFPrintOut.h"
#include "util/gui/ProgramPrinter.h"

namespace {
// What the next load of the window starts from (Open sets them before it shows the window).
int g_nextPrintType = ResultPrintOuts::kPrintSdf;
int g_nextCurrentCase = 0;

// The factory function takes no arguments, so the two variables above carry them. They are read
// when a window is created, not when this registration runs.
FormFactory::AutoRegister reg("frmSDFPrintOut", FormFactory::Kind::TopLevel,
                              [] { return new frmSDFPrintOut(g_nextPrintType, g_nextCurrentCase, MainWindow.data()); });
// After a run the list holds the new cases; the current case is the one the rebuilt output
// windows show first, the middle reported case.
void prepareRebuild(QWidget* w) {
    // Keeps the kind of print-out the open window had; with a widget of another class the cast
    // gives null and the last type stays.
    if (auto* open = qobject_cast<frmSDFPrintOut*>(w)) g_nextPrintType = open->PrintType();
    const int u = ReportedCases::UnreportedCount();
    // With 9 load cases of which 2 are unreported, 7 are listed and position 3 is the middle one.
    // frmSDFOutPut halves its list count the same way, and the two must agree.
    g_nextCurrentCase = ReportedCases::CaseOfPosition((LoadCases.Count() - u) / 2, u);
}
const bool rebuiltAfterRun = (WindowRegistry::RebuildAfterRun("frmSDFPrintOut", prepareRebuild), true);
}  // namespace

std::function<bool(QPrinter&, QWidget*)> frmSDFPrintOut::printerDialog = [](QPrinter& printer, QWidget* owner) {
    QPrintDialog dlg(&printer, owner);
    dlg.setWindowTitle("Print");
    // Page range and selection are switched off because what is printed is chosen by case in this
    // window.
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dlg.setOption(QAbstractPrintDialog::PrintSelection, false);
    return dlg.exec() == QDialog::Accepted;
};

frmSDFPrintOut* frmSDFPrintOut::Open(int printType, int currentCase) {
    // An open window is not loaded again: only the two values change, and they take effect at the
    // next OK.
    if (auto* open = qobject_cast<frmSDFPrintOut*>(WindowRegistry::Find("frmSDFPrintOut"))) {
        open->SetPrintType(printType);
        open->SetCurrentCase(currentCase);
        FormFactory::Show("frmSDFPrintOut");
        return open;
    }
    // Must be set before Show, since the factory reads them while it creates the window.
    g_nextPrintType = printType;
    g_nextCurrentCase = currentCase;
    return qobject_cast<frmSDFPrintOut*>(FormFactory::Show("frmSDFPrintOut"));
}

frmSDFPrintOut::frmSDFPrintOut(int printType, int currentCase, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::frmSDFPrintOut>()), printType_(printType), currentCase_(currentCase) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    for (int i = 0; i < 4; ++i)
        connect(optPrintOptions(i), &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) optPrintOptions_Click(i);
        });
    connect(ui_->cmdPrinterSetup, &QPushButton::clicked, this, [this] { cmdPrinterSetup_Click(); });
    connect(ui_->cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(ui_->cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    Form_Load();
    setFixedSize(sizeHint());
}

frmSDFPrintOut::~frmSDFPrintOut() = default;

QRadioButton* frmSDFPrintOut::optPrintOptions(int index) const {
    switch (index) {
    case 0: return ui_->optPrintOptions_0;
    case 1: return ui_->optPrintOptions_1;
    case 2: return ui_->optPrintOptions_2;
    default: return ui_->optPrintOptions_3;
    }
}

void frmSDFPrintOut::Form_Load() {
    setWindowTitle(ToQt(ResultPrintOuts::Caption(printType_)));
    unreportedCaseCount_ = 0;
    for (const std::string& name : LoadCases) {
        if (name == " ") ++unreportedCaseCount_;
        else ui_->lstSolutionCases->addItem(ToQt(name));
    }
}

void frmSDFPrintOut::optPrintOptions_Click(int Index) {
    ui_->lstSolutionCases->setEnabled(Index == ResultPrintOuts::kUserSelected);
}

void frmSDFPrintOut::cmdPrinterSetup_Click() { printerDialog(ProgramPrinter(), this); }

void frmSDFPrintOut::cmdOK_Click() {
    // The current case applies unless one of the other three options is checked.
    int option = ResultPrintOuts::kCurrentCase;
    for (int i : {ResultPrintOuts::kAllCases, ResultPrintOuts::kExtremeCases, ResultPrintOuts::kUserSelected})
        if (optPrintOptions(i)->isChecked()) {
            option = i;
            break;
        }
    // List positions are collected whatever the option. A disabled list keeps its selection, so
    // option has to go along to say which cases are meant.
    std::vector<int> selected;
    for (int j = 0; j < ui_->lstSolutionCases->count(); ++j)
        if (ui_->lstSolutionCases->item(j)->isSelected()) selected.push_back(j);
    // PrintKind reads printCases_, so the list must be built first.
    printCases_ = ResultPrintOuts::BuildPrintCases(option, currentCase_, selected);
    PrintKind(printType_);
    close();
}

QFont frmSDFPrintOut::PrintFont() {
    // The printers' usual proportional face, whose character widths the tab columns were laid
    // out for, or a face of the same widths; else the desktop's own face.
    const QStringList installed = QFontDatabase::families();
    // The outer loop runs over the faces, so an earlier face wins wherever it stands in the
    // installed list. Qt may add a foundry in brackets to a family name; the test for " [" accepts
    // that but not a different family such as Arial Black. The installed spelling is returned,
    // with any bracket part.
    for (const char* face : {"Arial", "Liberation Sans", "Nimbus Sans", "Helvetica"})
        for (const QString& family : installed)
            if (family.compare(face, Qt::CaseInsensitive) == 0 ||
                family.startsWith(QString(face) + " [", Qt::CaseInsensitive))
                return QFont(family);
    return QFont();
}

// These three print the cases already in printCases_, which is empty until OK has been pressed
// once.
void frmSDFPrintOut::PrintSDFOut() { PrintKind(ResultPrintOuts::kPrintSdf); }
void frmSDFPrintOut::PrintLoadOut() { PrintKind(ResultPrintOuts::kPrintLoad); }
void frmSDFPrintOut::PrintDisplacementOut() { PrintKind(ResultPrintOuts::kPrintDisplacement); }

void frmSDFPrintOut::PrintKind(int printType) {
    QPrinter& printer = ProgramPrinter();
    // Comes before the metrics, which are made from this printer, so that the layout is measured
    // on a portrait page. It overrides an orientation picked in the printer dialog.
    printer.setPageOrientation(QPageLayout::Portrait);
    QFont font = PrintFont();
    font.setPointSizeF(10);
    QtPrintMetrics metrics(printer, font);
    PrintDocument doc(metrics);
    // Uses the short date form of the program's default locale.
    const std::string date = FromQt(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    // The document is composed completely before PrintPages sends it. Both steps use the same
    // metrics, so measured and printed positions agree.
    ResultPrintOuts::Print(printType, doc, printCases_, date);
    // A failure is only reported, and cmdOK_Click closes the window afterwards all the same. When
    // the printer has no name, as in printing to a file, the message shows the output file.
    if (!PrintPages(printer, metrics, doc))
        MsgBox("The print-out could not be sent to the printer " +
                   FromQt(printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName()) + ".",
               MsgButtons::OK, MsgIcon::Exclamation);
}
