#pragma once
// File names of the plot pictures: one file per picked SDF in the chosen folder.
#include <array>
#include <string>

namespace PlotExport {

// The picture types in the order of the dialog's options; each is also the file extension.
inline constexpr std::array<const char*, 4> kPictureTypes = {".wmf", ".bmp", ".jpg", ".gif"};

// The name proposed for an SDF: its name with every "/" made "-".
std::string DefaultName(const std::string& sdfName);

// Whether an answer names a file of the folder itself: not empty, and without a path
// separator or "..", so that a picture cannot land outside the folder.
bool IsPlainName(const std::string& answer);

// The folder, a separator unless it ends with one, the answer, and the extension unless the
// answer already holds it somewhere (exact case).
std::string PicturePath(const std::string& folder, const std::string& answer, const std::string& extension);

}  // namespace PlotExport
