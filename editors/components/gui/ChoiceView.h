#pragma once
// Draws a list of an editor's working state into a combo box: its items (rebuilt only when they
// differ) and its selection.
#include <QComboBox>

#include "util/ListTarget.h"
#include "util/gui/QtUserPrompt.h"

inline void DrawChoices(QComboBox* box, const MemoryList& list) {
    bool same = box->count() == list.ListCount();
    for (int i = 0; same && i < list.ListCount(); ++i)
        same = box->itemText(i) == ToQt(list.ItemText(i)) && box->itemData(i).toInt() == list.ItemData(i);
    if (!same) {
        box->clear();
        for (int i = 0; i < list.ListCount(); ++i) box->addItem(ToQt(list.ItemText(i)), list.ItemData(i));
    }
    box->setCurrentIndex(list.ListIndex());
}
