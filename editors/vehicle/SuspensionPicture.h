#pragma once
// Where the suspension picture window finds its picture and how large it makes itself.
#include <string>

namespace SuspensionPicture {

inline constexpr const char* kFallbackPicture = "Template.jpg";

// The project picture: the file-name part of pictureFile (the model file may carry a path or a
// leading separator) in the model's folder; when no such file exists, "Template.jpg" in the
// program folder.
std::string PicturePath(const std::string& modelDirectory, const std::string& pictureFile,
                        const std::string& programDirectory);

// The window's outer size in layout units for a picture of the given pixels: the picture
// (pixels x layout units per pixel) plus margins of 360 across and 660 down.
struct Size {
    int Width, Height;
};
Size WindowSize(int pictureWidthPixels, int pictureHeightPixels, int unitsPerPixel);

}  // namespace SuspensionPicture
