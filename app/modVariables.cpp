/*
 * Reads and writes the SDF selection tables as text and holds the three global tables. Loading
 * goes from the file's bytes through ItemReader into a local table, which is copied to the
 * caller's table at the end or just before an error is raised. The user and factory readers differ
 * only in file name and target. ApplyUserSDFDefaults copies whatever UserSdfDefaults holds at that
 * moment, so the user file must be read first.
 */
#include "app/modVariables.h"

#include "util/KvError.h"
#include "util/NumberFormat.h"
#include "util/clsFile.h"
#include "util/modSafeFunctions.h"

SdfSelectionTable UserSdfDefaults;
SdfSelectionTable FactorySdfDefaults;
SdfSelectionTable SdfRunTypeFlags;

namespace modVariables {

namespace {

void Clear(SdfSelectionTable& t) {
    for (int g = 1; g <= kSdfRunTypeGroups; ++g) t[g].Fill(0);
}

// Items separated by commas or line ends; blanks and blank lines between items are skipped,
// and an empty item between two commas reads as 0.
class ItemReader {
public:
    // Keeps a reference, so the text must outlive the reader.
    explicit ItemReader(const std::string& text) : s_(text) {}

    // Moves the position as well as testing it. Next stops in front of a line end, so AtEnd must
    // run before each Next; otherwise the line end would read as an empty item.
    bool AtEnd() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\r' || s_[i_] == '\n')) ++i_;
        return i_ >= s_.size();
    }
    std::string Next() {
        size_t start = i_;
        while (i_ < s_.size() && s_[i_] != ',' && s_[i_] != '\r' && s_[i_] != '\n') ++i_;
        std::string item = s_.substr(start, i_ - start);
        // With "1,,3" the second call starts on a comma and returns an empty item; a comma before
        // a line end adds none, since AtEnd skips on to the next value.
        if (i_ < s_.size() && s_[i_] == ',') ++i_;
        return modSafeFunctions::TrimBlanksAndTabs(item);
    }

private:
    const std::string& s_;
    size_t i_ = 0;
};

void ReadDefaults(const char* fileName, SdfSelectionTable& table) {
    ReadSdfDefaultsFile(modSafeFunctions::AppDirectory() + fileName, table);
}

}  // namespace

void ReadSdfDefaultsFile(const std::string& path, SdfSelectionTable& table) {
    {
        clsFile file;
        file.Init(path);
        if (!file.Exists()) {
            Clear(table);
            return;
        }
    }
    std::string text;
    if (!modSafeFunctions::ReadWholeFile(path, text))
        throw KvError("The SDF defaults file " + path + " cannot be read.", 75);

    // Read into a copy, so that the table is never seen half-cleared; on damage it takes what
    // was read before it.
    SdfSelectionTable read;
    Clear(read);
    ItemReader in(text);
    for (int r = 1; r <= kSdfDisplayRows && !in.AtEnd(); ++r) {
        for (int g = 1; g <= kSdfRunTypeGroups; ++g) {
            // Always throws, so no caller continues past it.
            auto fail = [&](const std::string& why, int number) {
                table = read;
                throw KvError("The SDF defaults file " + path + " " + why + " in row " + std::to_string(r) + ".",
                              number);
            };
            // For the first column the row loop's condition has already made this call.
            if (g > 1 && in.AtEnd()) fail("ends", 62);
            std::string item = in.Next();
            double v = 0;
            if (!item.empty() && !ParseNumber(item, v)) fail("holds " + modSafeFunctions::QuoteItem(item) + ", which is not a number,", 13);
            try {
                read[g][r] = CInt(v);
            } catch (const KvError&) {
                // Replaces the conversion's own error with one that names the file and row.
                fail("holds " + modSafeFunctions::QuoteItem(item) + ", outside the range of an Integer,", 6);
            }
        }
    }
    table = read;
}

void WriteSdfDefaultsFile(const std::string& path, const SdfSelectionTable& table) {
    std::string out;
    for (int r = 1; r <= kSdfDisplayRows; ++r) {
        for (int g = 1; g <= kSdfRunTypeGroups; ++g) {
            if (g > 1) out += ',';
            out += IntText(table[g][r]);
        }
        out += "\r\n";
    }
    modSafeFunctions::SafeWriteFile(path, out);
}

void ReadUserSDFDefaults() { ReadDefaults(kUserSdfDefaultsFileName, UserSdfDefaults); }
void ReadSDFDefaults() { ReadDefaults(kSdfDefaultsFileName, FactorySdfDefaults); }

void ApplyUserSDFDefaults() {
    for (int g = 1; g <= kSdfRunTypeGroups; ++g)
        for (int r = 1; r <= kSdfDisplayRows; ++r) SdfRunTypeFlags[g][r] = UserSdfDefaults[g][r];
}

}  // namespace modVariables
