/*
 * Passes list operations straight to a Qt widget, converting text through ToQt and FromQt and
 * keeping each entry's number beside it as item data under Qt::UserRole. The adapters hold no
 * state but a widget pointer, which they do not delete, so the widget must outlive them.
 */
#pragma once
// A combo box or list widget as the core's list interface, so the core's list fillers work on
// the windows' controls.
#include <QComboBox>
#include <QListWidget>

#include "util/ListTarget.h"
#include "util/gui/QtUserPrompt.h"

class ComboListTarget : public ListTarget {
public:
    explicit ComboListTarget(QComboBox* box) : box_(box) {}
    using ListTarget::AddItem;
    void Clear() override { box_->clear(); }
    int AddItem(const std::string& text, int32_t data) override {
        box_->addItem(ToQt(text), QVariant(static_cast<int>(data)));
        return box_->count() - 1;
    }
    int ListCount() const override { return box_->count(); }
    std::string ItemText(int position) const override { return FromQt(box_->itemText(position)); }
    // Position -1 (nothing selected) or an entry without data reads as 0, because an invalid
    // QVariant converts to 0.
    int32_t ItemData(int position) const override { return box_->itemData(position).toInt(); }
    int ListIndex() const override { return box_->currentIndex(); }
    void SetListIndex(int position) override { box_->setCurrentIndex(position); }

private:
    QComboBox* box_;
};

class ListWidgetTarget : public ListTarget {
public:
    explicit ListWidgetTarget(QListWidget* list) : list_(list) {}
    using ListTarget::AddItem;
    void Clear() override { list_->clear(); }
    int AddItem(const std::string& text, int32_t data) override {
        // Giving the list as parent inserts the item and hands over ownership, so nothing here has
        // to delete it.
        auto* item = new QListWidgetItem(ToQt(text), list_);
        item->setData(Qt::UserRole, static_cast<int>(data));
        return list_->count() - 1;
    }
    int ListCount() const override { return list_->count(); }
    // The position must lie in 0 to ListCount() - 1, as item() answers null elsewhere.
    std::string ItemText(int position) const override { return FromQt(list_->item(position)->text()); }
    int32_t ItemData(int position) const override { return list_->item(position)->data(Qt::UserRole).toInt(); }
    int ListIndex() const override { return list_->currentRow(); }
    void SetListIndex(int position) override { list_->setCurrentRow(position); }

private:
    QListWidget* list_;
};
