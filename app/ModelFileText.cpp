#include "app/ModelFileText.h"

#include <algorithm>
#include <cmath>

#include "util/KvError.h"
#include "util/NumberFormat.h"

namespace ModelFileText {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

KvError PastEnd() { return KvError("Input past end of file", kErrPastEnd); }
KvError TypeMismatch() { return KvError("Type mismatch", kErrTypeMismatch); }

// The number an item holds; a quoted item or one that is not a number is a type mismatch, a
// number beyond the range of a Double an overflow.
double NumberOf(const Item& item) {
    if (item.quoted) throw TypeMismatch();
    double v = 0;
    if (ParseNumber(item.text, v)) return v;
    Val(item.text);  // raises Overflow for a well-formed number beyond the Double range
    throw TypeMismatch();
}

}  // namespace

bool IsBareNumber(const Item& item, double* value) {
    if (item.quoted) return false;
    double v = 0;
    if (!ParseNumber(item.text, v)) return false;
    if (value) *value = v;
    return true;
}

void ItemReader::SkipToItem() {
    while (pos_ < data_.size() && (IsBlank(data_[pos_]) || IsLineEnd(data_[pos_]))) ++pos_;
}

bool ItemReader::AtEnd() {
    SkipToItem();
    return pos_ >= data_.size();
}

int ItemReader::Line() {
    SkipToItem();
    const size_t end = std::min(pos_, data_.size());
    return 1 + int(std::count(data_.begin(), data_.begin() + std::ptrdiff_t(end), '\n'));
}

Item ItemReader::Peek() {
    size_t keep = pos_;
    Item it = Next();
    pos_ = keep;
    return it;
}

Item ItemReader::Next() {
    SkipToItem();
    if (pos_ >= data_.size()) throw PastEnd();
    Item it;
    const size_t n = data_.size();
    if (data_[pos_] == '"') {
        it.quoted = true;
        size_t close = data_.find('"', pos_ + 1);
        if (close == std::string::npos) close = n;  // an unclosed text runs to the end
        it.text = data_.substr(pos_ + 1, close - pos_ - 1);
        pos_ = close < n ? close + 1 : n;
        // Anything between the closing quote and the separator is not part of the item.
        while (pos_ < n && data_[pos_] != ',' && !IsLineEnd(data_[pos_])) ++pos_;
    } else {
        size_t end = pos_;
        while (end < n && data_[end] != ',' && !IsLineEnd(data_[end])) ++end;
        size_t last = end;
        while (last > pos_ && IsBlank(data_[last - 1])) --last;
        it.text = data_.substr(pos_, last - pos_);
        pos_ = end;
        // A quote inside a bare item is damage: no text of the file can hold one.
        if (it.text.find('"') != std::string::npos) throw TypeMismatch();
    }
    if (pos_ < n) {
        if (data_[pos_] == ',') {
            ++pos_;
        } else if (data_[pos_] == '\r') {
            ++pos_;
            if (pos_ < n && data_[pos_] == '\n') ++pos_;
        } else {
            ++pos_;  // '\n'
        }
    }
    return it;
}

int16_t ItemReader::IntegerOf(const Item& item) { return CInt(NumberOf(item)); }

float ItemReader::SingleOf(const Item& item) {
    double v = NumberOf(item);
    if (!FitsSingle(v)) throw Overflow();
    return static_cast<float>(v);
}

double ItemReader::DoubleOf(const Item& item) { return NumberOf(item); }

int16_t ItemReader::Integer() { return IntegerOf(Next()); }
float ItemReader::Single() { return SingleOf(Next()); }
double ItemReader::Double() { return DoubleOf(Next()); }

void RecordWriter::Separate() {
    if (!lineStart_) out_ += ',';
    lineStart_ = false;
}

QuoteInText::QuoteInText(std::string text)
    : KvError("The text " + text + " holds a double quote", kErrTypeMismatch), text_(std::move(text)) {}

RecordWriter& RecordWriter::Text(const std::string& s) {
    if (s.find('"') != std::string::npos) throw QuoteInText(s);
    Separate();
    out_ += '"';
    out_ += s;
    out_ += '"';
    return *this;
}

RecordWriter& RecordWriter::Integer(int v) {
    Separate();
    out_ += IntText(v);
    return *this;
}

RecordWriter& RecordWriter::Single(float v) {
    if (!std::isfinite(v)) throw ValueOverflow(v);
    Separate();
    out_ += ShortestSingle(v);
    return *this;
}

RecordWriter& RecordWriter::Double(double v) {
    if (!std::isfinite(v)) throw ValueOverflow(v);
    Separate();
    out_ += ShortestDouble(v);
    return *this;
}

RecordWriter& RecordWriter::End() {
    out_ += "\r\n";
    lineStart_ = true;
    return *this;
}

}  // namespace ModelFileText
