#pragma once
// An ordered collection of shared elements, each under a text key compared without regard to
// letter case, reached by 1-based position or by key. Adding a key that is present, or asking
// for an unknown key or a position outside 1..Count(), raises KvError and changes nothing.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "util/KvError.h"

template <class T>
class KeyedCollection {
public:
    using Element = std::shared_ptr<T>;

    void Add(Element clsItem, const std::string& varKey) {
        if (find(varKey) != entries_.end())
            throw KvError("This key is already associated with an element of this collection", 457);
        entries_.push_back({varKey, std::move(clsItem)});
    }
    void Remove(int varIndex) { entries_.erase(entries_.begin() + position(varIndex)); }
    void Remove(const std::string& varIndex) { entries_.erase(existing(varIndex)); }
    Element Item(int varIndex) const { return entries_[position(varIndex)].second; }
    Element Item(const std::string& varIndex) const { return existing(varIndex)->second; }
    Element operator()(int varIndex) const { return Item(varIndex); }
    Element operator()(const std::string& varIndex) const { return Item(varIndex); }
    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
    // A new empty collection; elements nobody else holds are released.
    void Clear() { entries_.clear(); }

    // NewEnum: the elements in order.
    class Iterator {
    public:
        using Inner = typename std::vector<std::pair<std::string, Element>>::const_iterator;
        explicit Iterator(Inner it) : it_(it) {}
        const Element& operator*() const { return it_->second; }
        Iterator& operator++() {
            ++it_;
            return *this;
        }
        bool operator!=(const Iterator& o) const { return it_ != o.it_; }

    private:
        Inner it_;
    };
    Iterator begin() const { return Iterator(entries_.begin()); }
    Iterator end() const { return Iterator(entries_.end()); }

private:
    using Entries = std::vector<std::pair<std::string, Element>>;
    static bool sameKey(const std::string& a, const std::string& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    }
    typename Entries::const_iterator find(const std::string& key) const {
        return std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return sameKey(e.first, key); });
    }
    typename Entries::const_iterator existing(const std::string& key) const {
        auto it = find(key);
        if (it == entries_.end()) throw KvError("Invalid procedure call or argument", 5);
        return it;
    }
    size_t position(int index) const {
        if (index < 1 || index > Count()) throw SubscriptOutOfRange();
        return static_cast<size_t>(index - 1);
    }
    Entries entries_;
};
