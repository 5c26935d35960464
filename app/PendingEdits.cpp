/*
 * Keeps a list of raw pointers to editors, without owning them, and settles them in turn; an
 * editor must unregister before it is destroyed.
 */
#include "app/PendingEdits.h"

#include <algorithm>
#include <vector>

namespace PendingEdits {

namespace {
std::vector<Editor*>& editors() {
    static std::vector<Editor*> e;
    return e;
}
}  // namespace

void Register(Editor* editor) {
    if (std::find(editors().begin(), editors().end(), editor) == editors().end()) editors().push_back(editor);
}

void Unregister(Editor* editor) { editors().erase(std::remove(editors().begin(), editors().end(), editor), editors().end()); }

bool SettleAll() {
    const std::vector<Editor*> copy = editors();  // an editor may unregister while it settles
    // Settling one editor may unregister a later one, so each copied pointer is looked up in the
    // live list before use.
    for (Editor* e : copy)
        if (std::find(editors().begin(), editors().end(), e) != editors().end() && !e->SettleEdits()) return false;
    return true;
}

}  // namespace PendingEdits
