#pragma once
// What the user types into a box, read as a number or refused by the box's name. The files keep
// their own lenient reading (Val); this is only for entries, so that "abc" or "12,5" never
// become 0 or 12 without a word, and a value the model file cannot hold is refused where it is
// typed instead of at the next Save.
#include <string>

// The field a box's number is stored in, which bounds what may be typed.
enum class BoxField { Single, Double, Integer, Long };
// What an empty box means: 0, or an entry the window needs.
enum class EmptyBox { Zero, Required };
// Whether the box may hold the commas its own "#,##0.00" display puts between thousands.
enum class Grouping { None, Thousands };

struct BoxNumber {
    bool ok = false;
    double value = 0;
    std::string message;  // why it was refused, naming the box and quoting the entry
};

// The one reading of a typed number. Blanks, tabs and line ends anywhere are dropped first
// ("1 000" is 1000); with Grouping::Thousands, commas standing exactly in the thousands places of
// the integer part ("-1,234.50") are dropped too, and any other comma ("12,5", "1,5000") stays,
// so that the text is refused. A decimal comma is never taken.
std::string PackedEntry(const std::string& text, Grouping grouping);
// The packed text read as one whole number with "." as its decimal point, within a Double
// (1E+395 in any spelling is not, whatever the sign of its exponent); false otherwise.
bool ReadEntryNumber(const std::string& text, Grouping grouping, double& value);

// The reading above, then the number must fit the range of field (a Single's is +-FLT_MAX, the
// bound the model file keeps, so 3.4028235E+38 is beyond it; an Integer or Long is rounded as
// it is stored and must fit). A refusal names the box and quotes the entry.
BoxNumber ReadBoxNumber(const std::string& text, const std::string& box, BoxField field,
                        EmptyBox empty = EmptyBox::Zero, Grouping grouping = Grouping::None);

// "A number is required in <box>.", the refusal of an empty box that needs a number (a box
// named with a closing point, "O.D.", gets no second one).
std::string NumberRequired(const std::string& box);

// "The entry "<text>" in <box> <why>": a typed number refused for what it would do, why saying
// it ("puts the bend beyond ...").
std::string EntryRefusal(const std::string& text, const std::string& box, const std::string& why);
// The same for a number that puts a point the window derives from it (what) beyond the range a
// point coordinate keeps in the model file: "... puts <what> beyond the range of a point
// coordinate (-3.402823E+38 to 3.402823E+38)".
std::string BeyondPointRange(const std::string& text, const std::string& box, const std::string& what);

// The name of a grid cell as the messages give it: row 3, column "Z".
std::string GridCellName(long row, const std::string& column);

// A text the model file cannot carry (it holds a double quote) refused by the box's name; an
// empty message when the text is fine.
std::string BoxTextRefusal(const std::string& text, const std::string& box);
