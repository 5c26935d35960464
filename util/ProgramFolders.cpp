/*
 * Keeps the dialog folders in global strings and moves them to and from the settings through one
 * table of key and string pairs, so that reading and writing use the same keys in the same order.
 * The strings are empty until Read has run, so Write belongs after it.
 */
#include "util/ProgramFolders.h"

#include <utility>

#include "util/INI.h"
#include "util/modSafeFunctions.h"

namespace ProgramFolders {
std::string ExportDirectory;
std::string SDFExportDirectory;
std::string PlotDirectory;
std::string ModelDirectory;
std::string PictureDirectory;
std::string VantiroExportDirectory;

namespace {
std::pair<const char*, std::string*> kFolders[] = {
    {"ExportDirectory", &ExportDirectory},     {"SDFExportDirectory", &SDFExportDirectory},
    {"PlotDirectory", &PlotDirectory},         {"ModelDirectory", &ModelDirectory},
    {"PictureDirectory", &PictureDirectory},   {"VantiroExportDirectory", &VantiroExportDirectory},
};
}

void Read() {
    INI ini;
    ini.SetSection("General");
    const std::string appDir = modSafeFunctions::AppDirectory();
    for (auto& [key, text] : kFolders) *text = ini.KeyGet("NA", key, appDir);
}

void Write() {
    INI ini;
    ini.SetSection("General");
    for (auto& [key, text] : kFolders) ini.KeySave(*text, "NA", key);
}
std::string FolderOf(const std::string& path) {
    // i counts one past the character tested, so the unsigned loop can end at 0; for "a/b.txt" it
    // stops at i = 2 and gives "a/".
    for (size_t i = path.size(); i > 0; --i)
        if (modSafeFunctions::IsPathSeparator(path[i - 1])) return path.substr(0, i);
    return {};
}

}  // namespace ProgramFolders
