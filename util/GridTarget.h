#pragma once
// A grid as the core edits it: rows and columns counted from 0, a current row, a text per cell
// and a height per row (height 0 = hidden row). The windows layer wraps its table widgets in
// this; tests use MemoryGrid.
#include <string>
#include <vector>

#include "util/KvError.h"

class GridTarget {
public:
    virtual ~GridTarget() = default;
    virtual int Rows() const = 0;
    // Sets the row count (n >= 0). Rows added at the end are empty; when the current row falls
    // outside the grid it becomes the last row.
    virtual void SetRows(int n) = 0;
    virtual int Cols() const = 0;
    virtual int Row() const = 0;
    virtual void SetRow(int row) = 0;
    // Cells and heights outside the grid raise KvError "Subscript out of range".
    virtual std::string TextMatrix(int row, int col) const = 0;
    virtual void SetTextMatrix(int row, int col, const std::string& text) = 0;
    virtual int RowHeight(int row) const = 0;
    virtual void SetRowHeight(int row, int height) = 0;
};

// A plain in-memory grid.
class MemoryGrid : public GridTarget {
public:
    MemoryGrid(int rows = 0, int cols = 0, int rowHeight = 240) : cols_(cols), defaultHeight_(rowHeight) {
        SetRows(rows);
    }
    int Rows() const override { return static_cast<int>(cells_.size()); }
    void SetRows(int n) override {
        if (n < 0) throw SubscriptOutOfRange();
        cells_.resize(static_cast<size_t>(n), std::vector<std::string>(static_cast<size_t>(cols_)));
        heights_.resize(static_cast<size_t>(n), defaultHeight_);
        if (row_ >= n) row_ = n - 1;
        if (row_ < 0 && n > 0) row_ = 0;
    }
    int Cols() const override { return cols_; }
    int Row() const override { return row_; }
    void SetRow(int row) override {
        if (row < 0 || row >= Rows()) throw SubscriptOutOfRange();
        row_ = row;
    }
    std::string TextMatrix(int row, int col) const override { return cell(row, col); }
    void SetTextMatrix(int row, int col, const std::string& text) override {
        const_cast<std::string&>(cell(row, col)) = text;
    }
    int RowHeight(int row) const override {
        if (row < 0 || row >= Rows()) throw SubscriptOutOfRange();
        return heights_[static_cast<size_t>(row)];
    }
    void SetRowHeight(int row, int height) override {
        if (row < 0 || row >= Rows()) throw SubscriptOutOfRange();
        heights_[static_cast<size_t>(row)] = height;
    }

private:
    const std::string& cell(int row, int col) const {
        if (row < 0 || row >= Rows() || col < 0 || col >= cols_) throw SubscriptOutOfRange();
        return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)];
    }
    std::vector<std::vector<std::string>> cells_;
    std::vector<int> heights_;
    int cols_;
    int defaultHeight_;
    int row_ = -1;
};
