/*
 * Turns stored settings into a Qt file dialog, runs it and splits the chosen paths into folder,
 * names and title. Show gets its paths from testAnswer or from the dialog and passes them to take,
 * which fills the fields that GetNextFileName reads. Cancelling leaves the results of an earlier
 * choice as they were. The flag bits steer overwrite questions, multiple choice and the read-only
 * check.
 */
#include "util/gui/clsFileOpenSaveDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include "util/KvError.h"
#include "util/ProgramFolders.h"
#include "util/UserPrompt.h"
#include "util/gui/QtUserPrompt.h"

clsFileOpenSaveDialog::Answer clsFileOpenSaveDialog::testAnswer;

namespace {
constexpr int kBufferLength = 1024;
const char* kSource = "Kinevra.CFileOpenSaveDialog";

// Empty parts are kept, so descriptions and patterns stay in step: "a||b" gives three parts, and
// an empty text gives one empty part.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t k = s.find(sep, start);
        parts.push_back(s.substr(start, k == std::string::npos ? std::string::npos : k - start));
        if (k == std::string::npos) break;
        start = k + 1;
    }
    return parts;
}
}  // namespace

void clsFileOpenSaveDialog::Init(const std::string& filter, int defaultFilter, const std::string& initialDir,
                                 const std::string& fileName, const std::string& dialogTitle, QWidget* owner,
                                 long flags) {
    filter_ = filter;
    defaultFilter_ = defaultFilter;
    initialDir_ = initialDir;
    fileName_ = fileName;
    dialogTitle_ = dialogTitle;
    owner_ = owner;
    flags_ = flags;
}

QStringList clsFileOpenSaveDialog::QtFilters(const std::string& filter) {
    QStringList out;
    std::vector<std::string> parts = split(filter, '|');
    // Takes the parts in pairs; a last description without a pattern is left out.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = ToQt(parts[i]).trimmed();
        // Qt reads the patterns from the parentheses at the end of the description.
        int paren = static_cast<int>(desc.lastIndexOf('('));
        // The old parentheses are replaced by ones built from the pattern part: "Text
        // (*.txt)|*.txt;*.csv" becomes "Text (*.txt *.csv)".
        if (paren > 0 && desc.endsWith(')')) desc = desc.left(paren).trimmed();
        QStringList patterns;
        // As a wildcard "*.*" asks for a dot in the name, so "*" is used to show files without an
        // extension too.
        for (const QString& p : ToQt(parts[i + 1]).split(';', Qt::SkipEmptyParts))
            patterns << (p.trimmed() == "*.*" ? QString("*") : p.trimmed());
        out << QString("%1 (%2)").arg(desc, patterns.join(' '));
    }
    return out;
}

std::string clsFileOpenSaveDialog::GetNextFileName(int index) const {
    // Indexes start at 1 because slot 0 of fileNames_ holds the folder. A count of 1 goes to
    // FileName, whatever names an earlier multiple choice left in the list.
    if (index >= 1 && fileCount_ != 1 && index <= fileCount_ && static_cast<size_t>(index) < fileNames_.size())
        return selectedPath_ + "/" + fileNames_[static_cast<size_t>(index)];
    return fileName_;
}

void clsFileOpenSaveDialog::take(const std::vector<std::string>& chosen) {
    auto nameOf = [](const std::string& p) {
        size_t k = p.find_last_of("/\\");
        return k == std::string::npos ? p : p.substr(k + 1);
    };
    // Without the multiple-choice flag only the first path is used, even if several were given.
    // The list must not be empty, which Show checks before calling.
    if (chosen.size() > 1 && (flags_ & kAllowMultiSelect)) {
        std::string folder = ProgramFolders::FolderOf(chosen[0]);
        if (!folder.empty() && folder.size() > 1) folder.pop_back();
        selectedPath_ = folder;
        // All names are taken to lie in the first path's folder. For /data/a.txt and /data/b.txt
        // the list is the folder, "a.txt", "b.txt"; the count is 2 and fileName_ is the path of
        // a.txt.
        fileNames_.assign(1, folder);
        for (const auto& p : chosen) fileNames_.push_back(nameOf(p));
        fileCount_ = static_cast<int>(chosen.size());
        fileName_ = selectedPath_ + "/" + fileNames_[1];
    } else {
        fileName_ = chosen[0];
        fileCount_ = 1;
        std::string folder = ProgramFolders::FolderOf(fileName_);
        if (!folder.empty()) selectedPath_ = folder;
    }
    fileTitle_ = nameOf(fileName_);
}

bool clsFileOpenSaveDialog::Show(long dialogType) {
    if (centerDialog_) flags_ |= kEnableHook;
    if (dialogType != 0 && dialogType != 1) return false;
    // Checked before any dialog opens: a name or title of exactly 1024 bytes passes, 1025 raises
    // the error.
    if (fileName_.size() > kBufferLength || fileTitle_.size() > kBufferLength || filter_.size() > 32767)
        throw KvError("CFileOpenSaveDialog component failure", static_cast<int>(0x80044436), kSource);
    std::optional<std::vector<std::string>> chosen;
    if (testAnswer) {
        chosen = testAnswer(*this, dialogType);
    } else {
        QFileDialog d(owner_, ToQt(dialogTitle_), PathToQt(initialDir_));
        QStringList filters = QtFilters(filter_);
        if (!filters.isEmpty()) {
            d.setNameFilters(filters);
            // The default filter counts from 1, Qt's list from 0; a number outside the list leaves
            // Qt's own selection.
            if (defaultFilter_ >= 1 && defaultFilter_ <= filters.size()) d.selectNameFilter(filters[defaultFilter_ - 1]);
        }
        if (!fileName_.empty()) d.selectFile(PathToQt(fileName_));
        if (!defaultExt_.empty()) d.setDefaultSuffix(ToQt(defaultExt_));
        if (dialogType == 1) {
            d.setAcceptMode(QFileDialog::AcceptSave);
            d.setFileMode(QFileDialog::AnyFile);
            // Qt's option is the reverse of the flag: it is switched on, silencing the question,
            // when kOverwritePrompt is absent.
            d.setOption(QFileDialog::DontConfirmOverwrite, (flags_ & kOverwritePrompt) == 0);
        } else {
            d.setAcceptMode(QFileDialog::AcceptOpen);
            // Multiple choice is tested first and already demands existing files, so
            // kFileMustExist matters only for a single choice.
            d.setFileMode((flags_ & kAllowMultiSelect) ? QFileDialog::ExistingFiles
                          : (flags_ & kFileMustExist)  ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
        }
        if (centerDialog_)
            if (QScreen* s = QGuiApplication::primaryScreen()) d.move(s->geometry().center() - d.rect().center());
        // Each pass shows the same dialog again, so after a read-only refusal the user goes on
        // from there; Cancel ends the loop with nothing chosen.
        while (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty()) {
            QFileInfo info(d.selectedFiles().first());
            // A name that does not exist yet passes, since only an existing file can be read-only
            // here.
            if (dialogType == 1 && (flags_ & kNoReadOnlyReturn) && info.exists() && !info.isWritable()) {
                MsgBox(FromQt(info.filePath()) + "\r\nThis file is set read-only.\r\nTry again with a different file name.",
                       MsgButtons::OK, MsgIcon::Exclamation, FromQt(d.windowTitle()));
                continue;
            }
            std::vector<std::string> v;
            for (const QString& f : d.selectedFiles()) v.push_back(PathFromQt(f));
            chosen = v;
            break;
        }
    }
    // An empty first path counts as Cancel.
    if (!chosen || chosen->empty() || chosen->front().empty()) return false;
    take(*chosen);
    return true;
}
