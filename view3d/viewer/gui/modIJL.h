#pragma once
// JPEG pictures of a bitmap, through Qt's image writer, and the bitmap's picture and clipboard
// helpers.
#include <QImage>
#include <string>

#include "view3d/viewer/cDIBSection.h"

namespace modIJL {
// Writes bitmap as a JPEG at quality (0..100). An existing file's permissions and times are kept.
// Raises KvError 26001 ("Failed to initialize the IJL library: " or "Failed to save to JPG ").
bool SaveJPG(const cDIBSection& bitmap, const std::string& path, int quality);
}  // namespace modIJL

// The bitmap holds a copy of the picture.
void CreateFromPicture(cDIBSection& dib, const QImage& picture);
QImage PictureOf(const cDIBSection& dib);
// The bitmap onto the clipboard as a picture; asDIB is refused with a message.
bool CopyToClipboard(const cDIBSection& dib, bool bAsDIB);
