#include "util/gui/clsPDFHelp.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "app/UserPrompt.h"
#include "app/gui/QtUserPrompt.h"
#include "util/modSafeFunctions.h"

void clsPDFHelp::OpenHelpFile() {
    QString manual = ToQt(modSafeFunctions::AppDirectory()) + QCoreApplication::applicationName() + ".PDF";
    if (!QFileInfo::exists(manual)) {
        MsgBox("Can't find Help File.", MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // The desktop opens the file by its type; no shell sees the path.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(manual)))
        MsgBox("Can't find Adobe Acrobat Reader.", MsgButtons::OK, MsgIcon::Exclamation);
}
