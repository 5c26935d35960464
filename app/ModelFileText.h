#pragma once
// The item form shared by the model file and the material library: comma-separated items, one
// record a line (CR LF), texts in double quotes with nothing escaped, numbers bare in their
// shortest form. The reader treats line ends like commas, so which line an item stands on does
// not matter to it.
#include <cstdint>
#include <string>

#include "util/KvError.h"

namespace ModelFileText {

// The run-time error numbers a reading failure carries; the model-file reader picks its
// message by them.
inline constexpr int kErrSubscript = 9;
inline constexpr int kErrOverflow = 6;
inline constexpr int kErrTypeMismatch = 13;
inline constexpr int kErrPastEnd = 62;

struct Item {
    std::string text;
    bool quoted = false;  // the item stood in double quotes (a text, never a number)
};

// True for an item the older layouts wrote in a name's place: a bare (unquoted) number.
bool IsBareNumber(const Item& item, double* value = nullptr);

// Takes the items of a text one after another. Failures raise KvError with the numbers above:
// past the last item (62), a number field from an item that is not a number or is quoted (13),
// a bare item holding a double quote (13), a number beyond its field's range (6).
class ItemReader {
public:
    explicit ItemReader(std::string bytes) : data_(std::move(bytes)) {}

    // True when no item is left (blanks and line ends after the last item do not count).
    bool AtEnd();
    Item Next();
    // The next item without taking it.
    Item Peek();
    // The line (from 1) the next item stands on; at the end, the line after the last line end.
    int Line();

    std::string Text() { return Next().text; }
    int16_t Integer();
    float Single();
    double Double();

    // Number fields from an item already taken.
    static int16_t IntegerOf(const Item& item);
    static float SingleOf(const Item& item);
    static double DoubleOf(const Item& item);

private:
    void SkipToItem();
    std::string data_;
    size_t pos_ = 0;
};

// Raised by RecordWriter::Text for a text holding a double quote; carries the text.
class QuoteInText : public KvError {
public:
    explicit QuoteInText(std::string text);
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// Raised by RecordWriter::Single and Double for a number that is not finite (KvError "Overflow");
// carries the number, so that the writer can name the item that holds it.
class ValueOverflow : public KvError {
public:
    explicit ValueOverflow(double value) : KvError("Overflow", kErrOverflow), value_(value) {}
    double Value() const { return value_; }

private:
    double value_;
};

// Builds records: items joined by commas, each record ended by CR LF. A text holding a double
// quote or a number that is not finite cannot be written so that it reads back: they raise
// QuoteInText and ValueOverflow rather than produce such a file.
class RecordWriter {
public:
    RecordWriter& Text(const std::string& s);
    RecordWriter& Integer(int v);
    RecordWriter& Single(float v);
    RecordWriter& Double(double v);
    RecordWriter& End();
    const std::string& str() const { return out_; }

private:
    void Separate();
    std::string out_;
    bool lineStart_ = true;
};

}  // namespace ModelFileText
