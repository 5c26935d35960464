/*
 * Builds the path of one plot picture from an SDF name and the user's answer. IsPlainName has to
 * accept the answer before PicturePath is called, because PicturePath joins its parts without
 * checking them.
 */
#include "results/PlotExport.h"

#include "app/modMCS.h"
#include "app/modMCSLookups.h"
#include "util/modSafeFunctions.h"

namespace PlotExport {

std::string DefaultName(const std::string& sdfName) {
    std::string name = sdfName;
    return modMCS::SlashToDash(name);
}

bool IsPlainName(const std::string& answer) {
    if (modMCS::TrimBlanks(answer).empty()) return false;
    for (char c : answer)
        if (modSafeFunctions::IsPathSeparator(c)) return false;
    // Two dots are refused anywhere, so "a..b" fails too.
    return answer.find("..") == std::string::npos;
}

std::string PicturePath(const std::string& folder, const std::string& answer, const std::string& extension) {
    std::string path = folder;
    // Emptiness is tested first because back() on an empty string is undefined.
    if (path.empty() || !modSafeFunctions::IsPathSeparator(path.back())) path += modSafeFunctions::kPathSeparator;
    path += answer;
    // With ".bmp", "toe.bmp" stays as it is but "toe.BMP" becomes "toe.BMP.bmp".
    if (answer.find(extension) == std::string::npos) path += extension;
    return path;
}

}  // namespace PlotExport
