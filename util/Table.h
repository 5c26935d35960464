#pragma once
// A model table: a record count and 1-based record positions. Storage always holds at least one
// record at position 1, also when the count is 0; appends grow it, deletes shrink it, and the
// count never passes 32767 (it is a 16-bit Integer in the model file and the callers).
#include <cstdint>
#include <vector>

#include "util/KvError.h"

inline constexpr int kMaxTableCount = 32767;

template <class R>
class Table {
public:
    Table() : rec_(2) {}

    int Count() const { return count_; }
    bool Empty() const { return count_ == 0; }

    // Record at position 1..Count(); anything else raises "Subscript out of range".
    R& operator[](int pos) {
        check(pos);
        return rec_[pos];
    }
    const R& operator[](int pos) const {
        check(pos);
        return rec_[pos];
    }
    // The storage record at position 1 even when the table is empty (the blank record).
    R& Storage1() { return rec_[1]; }

    bool Valid(int pos) const { return pos >= 1 && pos <= count_; }

    // Appends r; raises Overflow when the table is full and leaves it unchanged.
    int Append(const R& r = R()) {
        if (count_ >= kMaxTableCount) throw Overflow();
        ++count_;
        if (static_cast<int>(rec_.size()) <= count_) rec_.resize(count_ + 1);
        rec_[count_] = r;
        return count_;
    }
    // Inserts r before position pos (1..Count()+1).
    int Insert(int pos, const R& r = R()) {
        if (pos < 1 || pos > count_ + 1) throw SubscriptOutOfRange();
        if (count_ >= kMaxTableCount) throw Overflow();
        rec_.insert(rec_.begin() + pos, r);
        ++count_;
        return pos;
    }
    // Removes the record at pos; later records move down one. An emptied table keeps one blank.
    void Delete(int pos) {
        check(pos);
        rec_.erase(rec_.begin() + pos);
        --count_;
        if (count_ == 0) rec_.assign(2, R());
    }
    // One blank record of storage, count 0.
    void Reset() {
        rec_.assign(2, R());
        count_ = 0;
    }
    // Sets the count to n (0..32767), keeping the records below n and blanking the new ones.
    void Resize(int n) {
        if (n < 0 || n > kMaxTableCount) throw Overflow();
        rec_.resize(static_cast<size_t>(n < 1 ? 2 : n + 1));
        if (n == 0) rec_[1] = R();
        count_ = n;
    }

    // Range-for over positions 1..Count().
    auto begin() { return rec_.begin() + 1; }
    auto end() { return rec_.begin() + 1 + count_; }
    auto begin() const { return rec_.begin() + 1; }
    auto end() const { return rec_.begin() + 1 + count_; }

private:
    void check(int pos) const {
        if (pos < 1 || pos > count_) throw SubscriptOutOfRange();
    }
    std::vector<R> rec_;  // rec_[0] is never used
    int count_ = 0;
};

// A fixed 1-based array (SDF lists, view settings, key points) with checked access.
template <class T, int Lo, int Hi>
class FixedArray {
public:
    static_assert(Hi >= Lo);
    T& operator[](int i) {
        if (i < Lo || i > Hi) throw SubscriptOutOfRange();
        return v_[i - Lo];
    }
    const T& operator[](int i) const {
        if (i < Lo || i > Hi) throw SubscriptOutOfRange();
        return v_[i - Lo];
    }
    static constexpr int Lower() { return Lo; }
    static constexpr int Upper() { return Hi; }
    void Fill(const T& t) { for (auto& x : v_) x = t; }

private:
    T v_[Hi - Lo + 1]{};
};
