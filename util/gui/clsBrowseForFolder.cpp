/*
 * Runs a folder choice from stored settings to a checked path. Browse takes its answer from
 * testAnswer when that is set and from Qt's folder dialog otherwise, then puts both through the
 * same folder check. A cancelled or failed Browse leaves the earlier selectedPath_ in place.
 */
#include "util/gui/clsBrowseForFolder.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QWidget>

#include "util/KvError.h"
#include "util/gui/QtUserPrompt.h"

namespace {
constexpr const char* kSource = "Kinevra.CBrowseForFolder";
}

clsBrowseForFolder::Answer clsBrowseForFolder::testAnswer;

void clsBrowseForFolder::SetHWndOwner(long Value) {
    // Zero and negative values skip the lookup and mean no owner; a refused handle leaves owner_
    // unchanged.
    if (Value > 0 && !QWidget::find(static_cast<WId>(Value)))
        throw KvError("Invalid window handle", kBrowseInvalidWindow, kSource);
    owner_ = Value;
}

void clsBrowseForFolder::Init(const std::string& InitialPath, long HWndOwner, const std::string& DialogTitle,
                              long Flags) {
    initialPath_ = InitialPath;
    title_ = DialogTitle;
    SetHWndOwner(HWndOwner);
    flags_ = Flags;
}

bool clsBrowseForFolder::Browse() {
    std::optional<std::string> chosen;
    try {
        if (testAnswer) {
            chosen = testAnswer(*this);
        } else {
            // The owner is looked up again because it may have closed since it was set; the dialog
            // then opens without one.
            QWidget* owner = owner_ > 0 ? QWidget::find(static_cast<WId>(owner_)) : nullptr;
            const QString dir = QFileDialog::getExistingDirectory(owner, ToQt(title_), PathToQt(initialPath_),
                                                                  QFileDialog::ShowDirsOnly);
            if (!dir.isEmpty()) chosen = PathFromQt(dir);
        }
    } catch (const std::exception&) {
        throw KvError("CBrowseForFolder component failure", kBrowseFailure, kSource);
    }
    if (!chosen) return false;
    // Thrown outside the try block, so it keeps its own number and is not turned into
    // kBrowseFailure.
    if (chosen->empty() || !QFileInfo(PathToQt(*chosen)).isDir())
        throw KvError("Could not get the path of the selected folder", kBrowseNoPath, kSource);
    std::string path = *chosen;
    if (path.back() != '/' && path.back() != '\\') path += '/';
    selectedPath_ = path;
    return true;
}
