/*
 * Pictures pass between QImage and cDIBSection pixel by pixel, and a bitmap goes out either to the
 * clipboard or to a JPEG file. SaveJPG turns the bitmap into a QImage, encodes it in memory and
 * only then writes the file. Its failures leave as KvError, while the clipboard helper returns
 * false.
 */
#include "view3d/viewer/gui/modIJL.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QDateTime>

#include "util/KvError.h"
#include "util/UserPrompt.h"
#include "util/modSafeFunctions.h"

namespace {

KvError JpegError(const std::string& text) { return KvError(text, 26001, "Kinevra.mIntelJPEGLibrary"); }

}  // namespace

void CreateFromPicture(cDIBSection& dib, const QImage& picture) {
    QImage img = picture.convertToFormat(QImage::Format_RGB888);
    // If the bitmap cannot be created, the function returns without copying a pixel and raises no
    // error.
    if (!dib.Create(img.width(), img.height())) return;
    for (int y = 0; y < img.height(); ++y) {
        // Each row is fetched by itself because QImage pads rows to four bytes: five RGB pixels
        // take 15 bytes but occupy 16.
        const uchar* row = img.constScanLine(y);
        for (int x = 0; x < img.width(); ++x) dib.SetPixel(x, y, row[3 * x], row[3 * x + 1], row[3 * x + 2]);
    }
}

QImage PictureOf(const cDIBSection& dib) {
    QImage img(dib.Width(), dib.Height(), QImage::Format_RGB888);
    for (int y = 0; y < dib.Height(); ++y) {
        uchar* row = img.scanLine(y);
        for (int x = 0; x < dib.Width(); ++x) dib.GetPixel(x, y, row[3 * x], row[3 * x + 1], row[3 * x + 2]);
    }
    return img;
}

bool CopyToClipboard(const cDIBSection& dib, bool bAsDIB) {
    if (bAsDIB) {
        MsgBox("I don't know how to put a DIB on the clipboard! Copy as bitmap instead!!!");
        return false;
    }
    QClipboard* c = QGuiApplication::clipboard();
    if (!c) return false;
    c->setImage(PictureOf(dib));
    return true;
}

namespace modIJL {

bool SaveJPG(const cDIBSection& bitmap, const std::string& path, int quality) {
    if (!QImageWriter::supportedImageFormats().contains("jpeg")) throw JpegError("Failed to initialize the IJL library: 1");
    const QString file = QFile::decodeName(path.c_str());
    QFileInfo old(file);
    const bool existed = old.exists();
    QFile::Permissions perms;
    QDateTime accessed, modified;
    // Permissions and times must be read now, since the write below would change them.
    if (existed) {
        perms = old.permissions();
        accessed = old.lastRead();
        modified = old.lastModified();
    }
    // Encoding into memory first means that an encoder failure leaves an existing file untouched.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(PictureOf(bitmap))) throw JpegError("Failed to save to JPG " + std::to_string(int(writer.error())));
    int code = 0;
    std::string reason;
    if (!modSafeFunctions::TrySafeWriteFile(path, std::string(bytes.constData(), size_t(bytes.size())), &code, &reason))
        throw JpegError("Failed to save to JPG " + std::to_string(code));
    if (existed) {
        QFile f(file);
        // Qt sets file times only through an open file, and ReadWrite opens it without emptying
        // it. Permissions come last, as restoring a read-only state earlier would block this open.
        // If it fails, the times are skipped but the permissions are still restored.
        if (f.open(QIODevice::ReadWrite)) {
            f.setFileTime(accessed, QFileDevice::FileAccessTime);
            f.setFileTime(modified, QFileDevice::FileModificationTime);
            f.close();
        }
        QFile::setPermissions(file, perms);
    }
    return true;
}

}  // namespace modIJL
