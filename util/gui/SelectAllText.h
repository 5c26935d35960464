#pragma once
// Selects the whole text of a text box, so that typing replaces it.
#include <QLineEdit>

namespace modSafeFunctions {
inline void SelectAllText(QLineEdit* box) { box->setSelection(0, static_cast<int>(box->text().size())); }
}  // namespace modSafeFunctions
