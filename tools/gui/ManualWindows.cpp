/*
 * Pairs the class names of windows with functions that read the captions those windows show.
 * Others only hands out the list; a window is made when a caller runs an entry's function, and is
 * gone again when that function returns. Plain windows are built on the spot, while the plot
 * window's dialogs go through PlotDialog, which makes a fresh plot window, has the entry's command
 * open the dialog and then takes the plot window down. Captions leave as copied strings, so no
 * result points into a closed window.
 */
#include "tools/gui/ManualWindows.h"

#include <QApplication>
#include <QGroupBox>
#include <QWidget>
#include <memory>

#include "app/gui/FormFactory.h"
#include "editors/geometry/BodyGrid.h"
#include "editors/geometry/PointGrid.h"
#include "editors/geometry/gui/frmAddPart.h"
#include "editors/geometry/gui/frmAddPoints.h"
#include "plugins/import/gui/frmImportOstrel.h"
#include "results/gui/frmEditAxis.h"
#include "results/gui/frmGraphSettings.h"
#include "results/gui/frmPlot.h"
#include "results/gui/frmPlotExport.h"
#include "solver/gui/frmRun2.h"
#include "translator/TranslatorForms.h"
#include "translator/gui/Kinvo.h"
#include "translator/gui/frmVerify.h"
#include "util/gui/QtUserPrompt.h"

namespace ManualWindows {

namespace {

std::string Caption(const QWidget& w) { return FromQt(w.windowTitle().simplified()); }

// Lets the windows closed meanwhile go.
void Settle() {
    // Deferred deletions can stay queued through processEvents, so they are sent by hand after it.
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The plot window's dialogs, each opened by its command as the user opens it.
std::vector<std::string> PlotDialog(const std::function<QWidget*(frmPlot&)>& open) {
    std::unique_ptr<QWidget> w(FormFactory::Create("frmPlot"));
    auto* plot = qobject_cast<frmPlot*>(w.get());
    // A form that is not a frmPlot gives an empty list, not an error.
    if (!plot) return {};
    QWidget* dialog = open(*plot);
    std::vector<std::string> out;
    // A dialog that did not open adds nothing. The caption is copied before w.reset(), since the
    // dialog may go with its plot window.
    if (dialog) out.push_back(Caption(*dialog));
    w.reset();
    Settle();
    return out;
}

}  // namespace

const std::vector<Other>& Others() {
    // Built once, on the first call, so the returned reference stays good for later callers.
    static const std::vector<Other> list = {
        {"frmAddPart",
         [] {
             BodyGrid bodies;
             frmAddPart add(bodies, 0);
             return std::vector<std::string>{Caption(add)};
         }},
        {"frmAddPoints",
         [] {
             PointGrid points;
             frmAddPoints add(points, 0);
             return std::vector<std::string>{Caption(add)};
         }},
        {"frmEditAxis",
         [] {
             std::vector<std::string> out;
             // Axis 1 is X and 2 is Y. Each gets a plot window of its own, so the result is up to
             // two captions, X first.
             for (int axis = 1; axis <= 2; ++axis)
                 for (const std::string& c : PlotDialog([axis](frmPlot& p) -> QWidget* {
                          axis == 1 ? p.mnuXAxis_Click() : p.mnuYAxis_Click();
                          return p.AxisDialog();
                      }))
                     out.push_back(c);
             return out;
         }},
        {"frmGraphSettings",
         [] {
             return PlotDialog([](frmPlot& p) -> QWidget* {
                 p.mnuGraphSettings_Click();
                 return p.GraphSettingsDialog();
             });
         }},
        {"frmImportOstrel",
         [] {
             frmImportOstrel import;
             return std::vector<std::string>{Caption(import)};
         }},
        {"frmPlotExport",
         [] {
             return PlotDialog([](frmPlot& p) -> QWidget* {
                 p.mnuSaveGraphtoFile_Click();
                 return p.ExportDialog();
             });
         }},
        {"frmRun2",
         [] {
             frmRun2 run;
             return std::vector<std::string>{Caption(run)};
         }},
        {"frmTranslatorStep",
         [] {
             // The window takes its caption from its form, which it fills from the exports the
             // wizard read: the form's caption without them.
             std::vector<std::string> out;
             // A form for which MakeStep gives nothing is passed over, so there may be fewer
             // captions than names here.
             for (const char* form : {"Kinetic", "Compliance", "TWKinetic", "SAKinetic", "SAcompliance", "Steer",
                                      "TruckKinIndy", "TruckCompIndy", "TruckKinSA", "TruckCompSA", "TruckSteer"})
                 if (const auto step = TranslatorForms::MakeStep(form, "")) out.push_back(step->Caption);
             return out;
         }},
        {"frmVerify",
         [] {
             // A frame without a title bar: its caption is the title of its frame.
             frmVerify verify;
             // Without a child named Frame1 the entry still gives one caption, an empty one.
             const auto* frame = verify.findChild<QGroupBox*>("Frame1");
             return std::vector<std::string>{frame ? FromQt(frame->title().simplified()) : std::string()};
         }},
        {"Kinvo",
         [] {
             auto* wizard = new Kinvo();
             const std::string caption = Caption(*wizard);
             delete wizard;
             return std::vector<std::string>{caption};
         }},
    };
    return list;
}

}  // namespace ManualWindows
