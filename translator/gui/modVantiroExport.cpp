/*
 * Asks where to write the export and hands the path to ExportTo, but only when the design case is
 * not 0. Cancelling, or an empty name, ends it before the remembered folder changes.
 */
#include "translator/gui/modVantiroExport.h"

#include <QApplication>

#include "translator/clsVantiroExport.h"
#include "util/ProgramFolders.h"
#include "util/UserPrompt.h"
#include "util/gui/clsFileOpenSaveDialog.h"

namespace modVantiroExport {

void ExportVantiroParsfile() {
    if (DesignCase() == 0) {
        MsgBox(kNotSolved, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    clsFileOpenSaveDialog dlg;
    dlg.SetCenterDialog(true);
    dlg.SetDialogTitle("Vantiro Export File");
    dlg.SetInitialDir(ProgramFolders::VantiroExportDirectory);
    dlg.SetFilter("PAR - Vantiro Parsfile|*.par|*.* - All Files|*.*");
    dlg.SetFlags(0x80006);
    dlg.SetHWndOwner(QApplication::activeWindow());
    dlg.SetMaxFileSize(255);
    if (!dlg.Show(1) || dlg.FileName().empty()) return;
    const std::string path = dlg.FileName();
    const size_t slash = path.find_last_of("/\\");
    // The slash is kept, so "/a/b.par" leaves "/a/"; a name without one leaves the old folder.
    if (slash != std::string::npos) ProgramFolders::VantiroExportDirectory = path.substr(0, slash + 1);
    ExportTo(path);
}

}  // namespace modVantiroExport
