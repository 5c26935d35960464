/*
 * Runs the import dialog for the host program and keeps the path it hands back. StartOstrelImport
 * installs a Qt prompt for the dialog's lifetime, reads the chosen name before the dialog is
 * destroyed, and turns exceptions into false plus a short text. The plug-in root fills in the
 * library folder only when none is set yet.
 */
#include "plugins/import/gui/clsMain.h"

#include <dlfcn.h>

#include <filesystem>

#include "plugins/import/OstrelObjects.h"
#include "plugins/import/gui/frmImportOstrel.h"
#include "util/gui/QtUserPrompt.h"

namespace {
std::atomic<int> live{0};

// The folder of the library file that holds this code.
std::string OwnFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&OwnFolder), &info) && info.dli_fname)
        return std::filesystem::path(info.dli_fname).parent_path().string();
    return "";
}
}  // namespace

clsMain::clsMain() { ++live; }
clsMain::~clsMain() { --live; }
int clsMain::LiveObjects() { return live; }

bool clsMain::StartOstrelImport(QString* failure) {
    try {
        QtUserPrompt prompt;
        UserPrompt* previous = InstallPrompt(&prompt);
        std::string name;
        try {
            frmImportOstrel dialog;
            dialog.exec();
            name = dialog.KinevraFileName();
        } catch (...) {
            // The prompt is a local object, so the previous one is put back before unwinding
            // destroys it; otherwise the installed pointer would dangle.
            InstallPrompt(previous);
            throw;
        }
        InstallPrompt(previous);
        kinevraFileName_ = PathToQt(name);
        return true;
    } catch (...) {
        if (failure) *failure = "clsMain component failure";
        return false;
    }
}

OstrelImportPlugin::OstrelImportPlugin() {
    if (OstrelImport::LibraryFolder().empty()) OstrelImport::SetLibraryFolder(OwnFolder());
}

std::unique_ptr<OstrelImportObject> OstrelImportPlugin::CreateInstance() { return std::make_unique<clsMain>(); }
