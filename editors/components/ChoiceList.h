#pragma once
// A drop-down list of an editor's working state whose selection change runs its click handler,
// a change made by code too, as the window's lists do.
#include <functional>

#include "util/ListTarget.h"

class ChoiceList : public MemoryList {
public:
    void SetListIndex(int position) override {
        if (position == selected) return;
        MemoryList::SetListIndex(position);
        if (onClick) onClick();
    }
    // The text of the selected item; "" without a selection.
    std::string Text() const { return selected >= 0 && selected < ListCount() ? ItemText(selected) : ""; }
    std::function<void()> onClick;
};
