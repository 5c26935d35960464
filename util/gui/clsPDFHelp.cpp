/*
 * Finds a PDF viewer and the manual, then starts the one with the other. OpenHelpFile takes the
 * viewer from the registry or, failing that, from desktopViewer, checks that both files exist and
 * hands them to launcher. The two static function objects are shared by the whole process and can
 * be replaced, which changes how viewers are found or started without touching OpenHelpFile.
 */
#include "util/gui/clsPDFHelp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "util/KvError.h"
#include "util/UserPrompt.h"
#include "util/gui/QtUserPrompt.h"
#include "util/clsFile.h"
#include "util/clsRegistry.h"
#include "util/modSafeFunctions.h"

namespace {

constexpr const char* kReaderKey = "Software\\Adobe\\Acrobat\\Exe";

// The program of a desktop entry's Exec line, found on the path.
QString ExecProgram(const QString& desktopFile) {
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        QFile f(QDir(dir).filePath(desktopFile));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        while (!f.atEnd()) {
            const QString line = QString::fromUtf8(f.readLine()).trimmed();
            // The first Exec line with a command decides, since later ones in a desktop entry
            // belong to its extra actions. "Exec=okular %U" splits into "okular" and "%U"; only
            // the first part is looked up, so placeholders are dropped.
            if (!line.startsWith("Exec=")) continue;
            const QStringList parts = QProcess::splitCommand(line.mid(5));
            if (!parts.isEmpty()) return QStandardPaths::findExecutable(parts.first());
        }
    }
    return QString();
}

std::string DesktopPdfViewer() {
    QProcess query;
    query.start("xdg-mime", {"query", "default", "application/pdf"});
    // The wait lasts at most three seconds and also fails when xdg-mime cannot be started. Either
    // way the search goes on with the known viewers below, in their listed order.
    if (query.waitForFinished(3000) && query.exitCode() == 0) {
        const QString entry = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
        if (!entry.isEmpty()) {
            const QString program = ExecProgram(entry);
            if (!program.isEmpty()) return FromQt(program);
        }
    }
    for (const char* name : {"evince", "okular", "atril", "xreader", "qpdfview", "zathura", "mupdf", "xpdf"}) {
        const QString program = QStandardPaths::findExecutable(name);
        if (!program.isEmpty()) return FromQt(program);
    }
    return "";
}

}  // namespace

std::function<bool(const std::string&, const std::vector<std::string>&)> clsPDFHelp::launcher =
    [](const std::string& program, const std::vector<std::string>& args) {
        QStringList list;
        // Each argument stays a separate list item, so a path with spaces needs no quoting.
        for (const std::string& a : args) list << ToQt(a);
        return QProcess::startDetached(ToQt(program), list);
    };

std::function<std::string()> clsPDFHelp::desktopViewer = DesktopPdfViewer;

clsPDFHelp::clsPDFHelp() = default;

void clsPDFHelp::Fail(const char* member) {
    throw KvError("clsPDFHelp component failure", kPDFHelpFailure, std::string("Kinevra.clsPDFHelp.") + member);
}

std::string clsPDFHelp::HelpFileName() {
    try {
        // The default is worked out on first use and then kept. For a program /opt/kv/tool, with
        // no other program folder set, it is "/opt/kv/tool.PDF"; the capital extension matters
        // where file names are case-sensitive.
        if (helpFileName_.empty())
            helpFileName_ = modSafeFunctions::AppDirectory() +
                            PathFromQt(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()) + ".PDF";
        return helpFileName_;
    } catch (const std::exception&) {
        Fail("HelpFileName");
    }
}

void clsPDFHelp::SetHelpFileName(const std::string& Value) { helpFileName_ = Value; }

void clsPDFHelp::OpenHelpFile() {
    try {
        std::string reader;
        {
            clsRegistry reg;
            reg.Init(HKEY_CLASSES_ROOT);
            if (reg.KeyExists(kReaderKey)) {
                // A value of another type than string leaves reader empty, just like a missing
                // key, so the desktop is asked instead.
                RegistryValue v = reg.GetValue(kReaderKey, "", std::string());
                if (auto* s = std::get_if<std::string>(&v)) reader = *s;
            }
        }
        // Every leading and trailing double quote goes; quotes inside stay.
        for (bool changed = true; changed && !reader.empty();) {
            changed = false;
            if (reader.front() == '"') {
                reader.erase(0, 1);
                changed = true;
            }
            // A reader of one lone quote is already empty after the erase above, and back() must
            // not be called on an empty string.
            if (!reader.empty() && reader.back() == '"') {
                reader.pop_back();
                changed = true;
            }
        }
        if (reader.empty() && desktopViewer) reader = desktopViewer();

        clsFile file;
        const std::string helpFile = HelpFileName();
        file.Init(helpFile);
        // From here on an empty manual or program stands for a file that was not found. The path
        // is taken now because the same clsFile is set to the viewer next.
        const std::string manual = file.Exists() ? file.ShortFileName() : std::string();
        std::string program;
        if (!reader.empty()) {
            file.Init(reader);
            if (file.Exists()) program = file.ShortFileName();
        }
        if (!program.empty() && !manual.empty()) {
            if (!launcher(program, {manual})) Fail("OpenHelpFile");
            return;
        }
        // Both say where the manual is, so that the user can open it without this command.
        if (program.empty())
            MsgBox(std::string(kNoViewerMessage) +
                       (manual.empty() ? std::string() : "\r\nOpen the manual in a PDF viewer of your choice:\r\n" + helpFile),
                   MsgButtons::OK, MsgIcon::None, "Error");
        if (manual.empty())
            MsgBox(std::string(kNoManualMessage) + "\r\nThe manual belongs at:\r\n" + helpFile, MsgButtons::OK,
                   MsgIcon::None, "Error");
    } catch (const KvError& e) {
        // A failure that already has this class's number passes unchanged, so one from
        // HelpFileName keeps that member as its source. Other errors, such as those of the
        // registry, are replaced.
        if (e.Number() == kPDFHelpFailure) throw;
        Fail("OpenHelpFile");
    } catch (const std::exception&) {
        Fail("OpenHelpFile");
    }
}
