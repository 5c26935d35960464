/*
 * Picks the suspension picture, falling back to the template, and sizes its window.
 */
#include "editors/vehicle/SuspensionPicture.h"

#include <filesystem>

#include "editors/vehicle/ProjectInfo.h"

namespace SuspensionPicture {

std::string PicturePath(const std::string& modelDirectory, const std::string& pictureFile,
                        const std::string& programDirectory) {
    const std::string name = ProjectInfo::BareFileName(pictureFile);
    std::error_code ec;
    if (!name.empty()) {
        // Joined without a separator, so modelDirectory must already end in one.
        const std::string path = modelDirectory + name;
        // With the error code a failing file query yields false instead of throwing, which leads
        // to the fallback.
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return programDirectory + kFallbackPicture;
}

Size WindowSize(int pictureWidthPixels, int pictureHeightPixels, int unitsPerPixel) {
    return Size{pictureWidthPixels * unitsPerPixel + 360, pictureHeightPixels * unitsPerPixel + 660};
}

}  // namespace SuspensionPicture
