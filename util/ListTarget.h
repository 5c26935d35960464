#pragma once
// A list or combo box as the core fills and reads it: item texts in order, each with a 32-bit
// data value, and one selected position. The windows layer wraps its combo and list boxes in
// this; tests use MemoryList.
#include <cstdint>
#include <string>
#include <vector>

class ListTarget {
public:
    virtual ~ListTarget() = default;
    virtual void Clear() = 0;
    // Adds an item at the end; returns its position (0-based).
    virtual int AddItem(const std::string& text, int32_t data) = 0;
    int AddItem(const std::string& text) { return AddItem(text, 0); }
    virtual int ListCount() const = 0;
    virtual std::string ItemText(int position) const = 0;
    virtual int32_t ItemData(int position) const = 0;
    // The selected position, -1 for none. Selecting raises the box's selection-change event.
    virtual int ListIndex() const = 0;
    virtual void SetListIndex(int position) = 0;
};

// A plain in-memory list.
class MemoryList : public ListTarget {
public:
    struct Item {
        std::string text;
        int32_t data = 0;
    };
    using ListTarget::AddItem;
    void Clear() override { items.clear(); selected = -1; }
    int AddItem(const std::string& text, int32_t data) override {
        items.push_back({text, data});
        return static_cast<int>(items.size()) - 1;
    }
    int ListCount() const override { return static_cast<int>(items.size()); }
    std::string ItemText(int position) const override { return items.at(static_cast<size_t>(position)).text; }
    int32_t ItemData(int position) const override { return items.at(static_cast<size_t>(position)).data; }
    int ListIndex() const override { return selected; }
    void SetListIndex(int position) override { selected = position; ++selectionEvents; }

    std::vector<Item> items;
    int selected = -1;
    int selectionEvents = 0;
};
