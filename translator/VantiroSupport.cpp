/*
 * Reads suspension exports into numeric tables and turns the built-in templates into the texts of
 * parameter files and dataset indexes. ReadExportFile checks a whole export and finds its design
 * rows. The list readers take dataset paths from a template's head and give each a file number
 * based on its index file; ParFileBuilder then puts those numbers and the box texts into the
 * template's lines, and the Rewrite functions return the extended index texts without writing them
 * to disk. Names, symmetry, side words, root folder and template cursor live in the shared
 * Translator() state, so the root folder, symmetry and side words must be set before a list is
 * read.
 */
#include "translator/VantiroSupport.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <limits>

#include "app/SdfTables.h"
#include "translator/TranslatorTemplates.h"
#include "util/KvError.h"
#include "util/NumberFormat.h"
#include "util/UserPrompt.h"
#include "util/modSafeFunctions.h"

namespace fs = std::filesystem;

namespace TranslatorTemplates {
// Form and name must match in letter case too. The copy takes Size bytes and does not depend on a
// terminating zero.
std::string Text(std::string_view form, std::string_view name) {
    for (const Entry& e : All())
        if (form == e.Form && name == e.Name) return std::string(e.Data, e.Size);
    throw KvError("The program holds no template " + std::string(form) + "/" + std::string(name));
}
}  // namespace TranslatorTemplates

namespace VantiroSupport {

namespace {

const std::string kCrLf = "\r\n";

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
bool SameText(const std::string& a, const char* b) { return Upper(a) == Upper(b); }

// The leading whole number of a text (blanks before it skipped); false when it has none.
bool LeadingInteger(const std::string& text, long& value) {
    size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return false;
    size_t j = i;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
    const size_t digits = j;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
    // Nine digits fit a 32-bit long, so std::stol below cannot throw. " 12 abc" gives 12; a
    // ten-digit number is refused.
    if (j == digits || j - digits > 9) return false;
    value = std::stol(text.substr(i, j - i));
    return true;
}

// A whole text as a number a Single holds; false for anything else (beyond its range too, which
// would be read as infinity).
bool SingleNumber(const std::string& text, float& value) {
    double v = 0;
    // Written as a negated <= so that a NaN, for which every ordered comparison is false, is
    // refused as well.
    if (!ParseNumber(text, v) || !(std::fabs(v) <= std::numeric_limits<float>::max())) return false;
    value = static_cast<float>(v);
    return true;
}

// The leading number of a template text as a small whole number; 0 for anything out of range.
int SmallInt(const std::string& text) {
    const double v = Val(text);
    // The range is tested before the cast because converting a double that an int cannot hold is
    // undefined. A fraction is cut off: 2.7 gives 2.
    return v > -1000.0 && v < 1000.0 ? static_cast<int>(v) : 0;
}

// Fields of one line of the export: separated by commas, a field in double quotes without them.
std::vector<std::string> LineFields(const std::string& line) {
    std::vector<std::string> fields;
    size_t i = 0;
    for (;;) {
        std::string f;
        if (i < line.size() && line[i] == '"') {
            ++i;
            while (i < line.size()) {
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        f += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                f += line[i++];
            }
        }
        while (i < line.size() && line[i] != ',') f += line[i++];
        fields.push_back(f);
        if (i >= line.size()) break;
        ++i;  // the comma
    }
    return fields;
}

}  // namespace

// ---- ExportTable ----

void ExportTable::Size(int cases) {
    cases_ = cases;
    values_.assign(static_cast<size_t>(3 * kExportColumns * std::max(cases, 0)), 0.0f);
}
float& ExportTable::operator()(int block, int column, int row) {
    if (block < 1 || block > 3 || column < 1 || column > kExportColumns || row < 1 || row > cases_)
        throw SubscriptOutOfRange();
    // Indexes count from 1, and the rows of one column lie next to each other. With 10 cases,
    // block 1, column 2, row 3 is element (0 + 1) * 10 + 2 = 12.
    return values_[static_cast<size_t>(((block - 1) * kExportColumns + (column - 1)) * cases_ + (row - 1))];
}
float ExportTable::operator()(int block, int column, int row) const {
    return const_cast<ExportTable&>(*this)(block, column, row);
}

// One instance for the whole program, created at the first call; code that changes it changes it
// for every caller.
TranslatorState& Translator() {
    static TranslatorState state;
    return state;
}

// ---- Export reading ----

std::vector<std::string> DelimitedItems(const std::string& text) {
    std::vector<std::string> items;
    for (const std::string& line : modSafeFunctions::SplitLines(text)) {
        std::vector<std::string> f = LineFields(line);
        items.insert(items.end(), f.begin(), f.end());
    }
    return items;
}

// Finds the row whose value in the column is nearest zero. The comparison is strict, so the first
// of equal values wins: -2, -0.5, 0.5 gives row 2. When no value is below the start limit, half
// the case count remains.
int16_t DesignRow(const ExportTable& table, int block, int column) {
    int16_t row = CInt(table.Cases() / 2.0);
    float smallest = 999999.0f;
    for (int i = 1; i <= table.Cases(); ++i) {
        const float v = std::fabs(table(block, column, i));
        if (v < smallest) {
            smallest = v;
            row = static_cast<int16_t>(i);
        }
    }
    return row;
}

ReadResult ReadExportFile(const std::string& path, int designColumn, ExportFile& file, const ReadProgress& progress) {
    auto show = [&](const std::string& text) {
        if (progress) progress(text);
    };
    auto failed = [&](const std::string& why) {
        return ReadResult{ReadOutcome::Failed, "The export file " + path + " cannot be read: " + why + "."};
    };
    std::string text;
    if (!modSafeFunctions::ReadWholeFile(path, text)) return failed("it is missing or cannot be opened");
    // An empty first name marks the tables as not built yet; header() below compares the export's
    // titles with them.
    if (SdfNames[1].empty()) BuildSdfDefinitionTables();
    const std::vector<std::string> lines = modSafeFunctions::SplitLines(text);
    size_t at = 0;
    auto single = [&](std::string& out) {
        if (at >= lines.size()) return false;
        out = LineFields(lines[at++])[0];
        return true;
    };
    ExportFile f;
    std::string track;
    for (std::string* item : {&f.RunType, &f.DateItem, &f.ModelName}) {
        if (!single(*item)) return failed("it ends early");
        show(*item);
    }
    if (!single(track)) return failed("it ends early");
    if (!SingleNumber(track, f.TrackWidth)) return failed("line 4 holds no track width");
    show(ShortestSingle(f.TrackWidth));
    if (f.TrackWidth == 0.0f) {
        if (MsgBox(kZeroTrackQuestion, MsgButtons::YesNo, MsgIcon::Question) == MsgResult::No) {
            // The caller gets the items read so far and the zero width, but neither the "Average
            // Data" line nor a table.
            file = std::move(f);
            return {ReadOutcome::Declined, ""};
        }
    }
    if (!single(f.AverageData)) return failed("it ends early");
    if (f.AverageData.rfind("Average Data", 0) != 0) return failed("line 5 is not the \"Average Data\" line");
    show(f.AverageData);

    auto header = [&]() -> std::string {
        if (at >= lines.size()) return "it ends early";
        const std::vector<std::string> names = LineFields(lines[at++]);
        bool all = names.size() == static_cast<size_t>(kExportNames);
        for (int j = 1; all && j <= kExportNames; ++j) all = names[static_cast<size_t>(j - 1)] == SdfNames[j];
        // The index has already moved past the line, so it equals that line's number counted from
        // 1.
        return all ? "" : "line " + std::to_string(at) + " does not name all the SDFs in number order; export \"All the SDFs\"";
    };
    using Row = std::vector<float>;
    // The first block's rows are counted aloud: what the progress line shows while they are read.
    auto rows = [&](std::vector<Row>& out, bool counted) -> std::string {
        auto count = [&](const std::string& first, const std::string& last) {
            if (!counted) return;
            const std::string next = std::to_string(out.size() + 1);
            show("Checking for line: " + next);
            show("First number line: " + next + " = " + first);
            show("Last number line: " + std::to_string(out.size() + (first.empty() ? 0 : 1)) + " = " + last);
        };
        // A block ends at the end of the text, at an empty line or at a line that starts with a
        // quote. The average block is closed by an empty line, the left block by the quoted title
        // of the right one, which must follow directly.
        while (at < lines.size() && !lines[at].empty() && lines[at][0] != '"') {
            const std::vector<std::string> items = LineFields(lines[at]);
            if (items.size() != static_cast<size_t>(kExportColumns))
                return "line " + std::to_string(at + 1) + " holds " + std::to_string(items.size()) +
                       " values instead of 87";
            Row r(items.size());
            for (size_t c = 0; c < items.size(); ++c)
                if (!SingleNumber(items[c], r[c]))
                    return "line " + std::to_string(at + 1) + ", column " + std::to_string(c + 1) + " holds " +
                           modSafeFunctions::QuoteItem(items[c]) + ", which is not a number a Single can hold";
            count(items.front(), items.back());
            out.push_back(std::move(r));
            ++at;
        }
        count("", "");
        return out.empty() ? "it holds no case rows" : "";
    };
    auto title = [&](const char* expected) -> std::string {
        if (at >= lines.size()) return "it ends early";
        if (LineFields(lines[at++])[0] != expected)
            return "line " + std::to_string(at) + " is not \"" + std::string(expected) + "\"";
        return "";
    };
    std::vector<Row> blocks[3];
    // An empty text means no error so far. Each later step runs only while it stays empty, so the
    // first error found is the one reported.
    std::string why = header();
    if (why.empty()) show("Titles read");
    if (why.empty()) why = rows(blocks[0], true);
    if (why.empty()) {
        if (at >= lines.size() || !lines[at].empty()) why = "the average block does not end with an empty line";
        ++at;
    }
    if (why.empty()) why = title("Left Hand Side Data");
    if (why.empty()) why = header();
    if (why.empty()) why = rows(blocks[1], false);
    if (why.empty()) why = title("Right hand Side Data");
    if (why.empty()) why = header();
    if (why.empty()) why = rows(blocks[2], false);
    if (why.empty()) {
        while (at < lines.size() && lines[at].empty()) ++at;
        if (at < lines.size()) why = "line " + std::to_string(at + 1) + " follows the right-hand block";
    }
    if (why.empty() && (blocks[1].size() != blocks[0].size() || blocks[2].size() != blocks[0].size()))
        why = "its three blocks hold different numbers of rows";
    // Case counts and design rows are kept as int16_t, whose largest value is 32767.
    if (why.empty() && blocks[0].size() > 32767) why = "it holds too many rows";
    if (!why.empty()) return failed(why);

    const int cases = static_cast<int>(blocks[0].size());
    f.Table.Size(cases);
    for (int b = 1; b <= 3; ++b)
        for (int i = 1; i <= cases; ++i)
            for (int j = 1; j <= kExportColumns; ++j)
                f.Table(b, j, i) = blocks[b - 1][static_cast<size_t>(i - 1)][static_cast<size_t>(j - 1)];
    // Block 2 is the left side and block 3 the right. Ride exports are searched in column 1 and
    // roll exports in column 3, as their callers ask.
    f.LeftDesignRow = DesignRow(f.Table, 2, designColumn);
    f.RightDesignRow = DesignRow(f.Table, 3, designColumn);
    file = std::move(f);
    return {ReadOutcome::Read, ""};
}

bool ReadRollExport(const std::string& exportDir) {
    TranslatorState& t = Translator();
    ExportFile f;
    const ReadResult r = ReadExportFile(DiskPath(exportDir, t.RollFileName), 3, f);
    if (r.Outcome == ReadOutcome::Failed) {
        MsgBox(r.Message, MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    // The roll export's track width replaces the ride export's, even when its zero value is then
    // declined; the roll table and its design rows change only after a full read.
    t.ExportTrackWidth = f.TrackWidth;
    if (r.Outcome == ReadOutcome::Declined) return false;
    t.RollExportTable = f.Table;
    t.RollCaseCount = static_cast<int16_t>(f.Table.Cases());
    t.RollLeftDesignRow = f.LeftDesignRow;
    t.RollRightDesignRow = f.RightDesignRow;
    return true;
}

// ---- Template engine ----

std::string NextTemplateLine(const std::string& tpl, int continueFlag, bool stripBlanks) {
    TranslatorState& t = Translator();
    if (continueFlag == 0) {
        t.TemplateCursor = 1;
        return "";
    }
    const size_t start = static_cast<size_t>(std::max<int>(t.TemplateCursor, 1) - 1);
    if (start >= tpl.size()) return "";
    const size_t p = tpl.find_first_of("\r\n", start);
    std::string line = tpl.substr(start, p == std::string::npos ? std::string::npos : p - start);
    if (p != std::string::npos) {
        size_t next = p + 1;
        // CR LF counts as one break, a lone CR or LF too. In "ab\r\ncd" the cursor moves from 1 to
        // 5, the position of c.
        if (tpl[p] == '\r' && next < tpl.size() && tpl[next] == '\n') ++next;
        t.TemplateCursor = static_cast<int16_t>(next + 1);
    }
    if (stripBlanks) line.erase(std::remove(line.begin(), line.end(), ' '), line.end());
    return line;
}

namespace {
// Every line of a template from a rewound cursor (the cursor stops at the text's end).
std::vector<std::string> TemplateLines(const std::string& tpl, bool stripBlanks) {
    std::vector<std::string> lines;
    NextTemplateLine(tpl, 0, false);
    // After a final break the cursor lies beyond the text, so no extra empty line is produced, and
    // an empty template gives no lines.
    while (static_cast<size_t>(Translator().TemplateCursor) <= tpl.size()) {
        const int16_t before = Translator().TemplateCursor;
        lines.push_back(NextTemplateLine(tpl, 1, stripBlanks));
        if (Translator().TemplateCursor == before) break;  // the last line had no break
    }
    return lines;
}
}  // namespace

// Finds lines that end in a slot mark, with blanks removed first: "Kx [{12}]" gives the name KX
// and slot number 12. Element 0 of both vectors is a filler, so the found slots count from 1.
// Lines after END are ignored.
void CollectParameterSlots(const std::string& tpl, ParameterSlots& slots) {
    slots = ParameterSlots();
    slots.ParameterNames.push_back("");
    slots.SlotNumbers.push_back(0);
    for (const std::string& line : TemplateLines(tpl, true)) {
        const size_t p = line.find("[{");
        if (line.size() >= 2 && line.compare(line.size() - 2, 2, "}]") == 0 && p != std::string::npos &&
            p + 2 <= line.size() - 2) {
            ++slots.SlotCount;
            slots.SlotNumbers.push_back(static_cast<int16_t>(SmallInt(line.substr(p + 2, line.size() - 2 - (p + 2)))));
            slots.ParameterNames.push_back(Upper(line.substr(0, p)));
        }
        if (SameText(line, "end")) break;
    }
}

void DatasetList::Resize(int n) {
    // Entry numbers count from 1, so n entries need n + 1 elements. The vectors only grow here,
    // which keeps entries already filled.
    const size_t size = static_cast<size_t>(std::max(n, 0) + 1);
    if (FileNumbers.size() < size) FileNumbers.resize(size, 0);
    if (DatasetPaths.size() < size) DatasetPaths.resize(size);
    if (LinkNames.size() < size) LinkNames.resize(size);
}

std::string DatasetLinkName(const std::string& path) {
    const size_t p = path.find_last_of('\\');
    return (p == std::string::npos ? path : path.substr(p + 1)) + ":";
}

// Replaces the characters start to end, counted from 1 and both included: "abcdef", 3, 4, "X"
// gives "abXef". An end before start removes nothing and inserts the value at start; positions
// outside the text are clamped.
std::string SpliceText(const std::string& text, int start, int end, const std::string& value) {
    const size_t head = static_cast<size_t>(std::clamp(start - 1, 0, static_cast<int>(text.size())));
    const size_t tail = static_cast<size_t>(std::clamp(end, 0, static_cast<int>(text.size())));
    return text.substr(0, head) + value + text.substr(std::max(tail, head));
}

// Walks the path name by name, taking either slash as separator. A name that does not exist as
// spelled is replaced by an entry equal to it apart from letter case. With no such entry it stays
// as given, so a path for a new file can be formed too.
std::string DiskPath(const std::string& root, const std::string& relative) {
    fs::path path(root.empty() ? "." : root);
    std::string part;
    auto step = [&](const std::string& name) {
        if (name.empty()) return;
        fs::path exact = path / name;
        std::error_code ec;
        if (!fs::exists(exact, ec) && fs::is_directory(path, ec)) {
            for (const auto& e : fs::directory_iterator(path, ec)) {
                if (Upper(e.path().filename().string()) == Upper(name)) {
                    exact = e.path();
                    break;
                }
            }
        }
        path = exact;
    };
    for (char c : relative) {
        if (c == '\\' || c == '/') {
            step(part);
            part.clear();
        } else {
            part += c;
        }
    }
    step(part);
    return path.string();
}

namespace {

struct IndexHead {
    long Count = 0, Last = 0;
};

// The entry count (line 2) and the last file number (line 3) of an index text.
bool ReadIndexHead(const std::vector<std::string>& lines, IndexHead& head) {
    // The sign of Count is tested before the cast to size_t, which would turn a negative count
    // into a huge one. Callers rely on the last test when they copy Count entry lines from index 3
    // on.
    return lines.size() >= 3 && LeadingInteger(lines[1], head.Count) && LeadingInteger(lines[2], head.Last) &&
           head.Count >= 0 && lines.size() >= static_cast<size_t>(3 + head.Count);
}

std::string ReadIndexText(const std::string& relative) {
    const std::string disk = DiskPath(Translator().TranslatorRootDir, relative);
    std::string text;
    if (!modSafeFunctions::ReadWholeFile(disk, text))
        throw KvError("The dataset index file " + disk + " is missing or cannot be read.");
    IndexHead head;
    if (!ReadIndexHead(modSafeFunctions::SplitLines(text), head))
        throw KvError("The dataset index file " + disk + " is damaged: its lines 2 and 3 do not begin with the entry count and the last file number.");
    return text;
}

int LastFileNumber(const std::string& path) {
    IndexHead head;
    // The result can be ignored because ReadIndexText throws for a text whose head does not parse.
    ReadIndexHead(modSafeFunctions::SplitLines(ReadIndexText(path + ".ind")), head);
    return static_cast<int>(head.Last);
}

// An entry line of a dataset list: the path before the first blank, the entry number after it.
int ListEntry(const std::string& line, DatasetList& list) {
    // The path ends at the first blank, so it cannot contain one itself. A line without a blank,
    // an empty one included, gets number 0 and is refused.
    const size_t blank = line.find(' ');
    const int n = blank == std::string::npos ? 0 : SmallInt(line.substr(blank + 1));
    if (n < 1 || n > 100) throw KvError("Bad dataset list line in a template: " + line);
    list.Resize(n);
    list.DatasetPaths[static_cast<size_t>(n)] = line.substr(0, blank);
    return n;
}

// Reads the list ahead of PARSFILE and gives each entry a file number and a link name. Entries
// after a SYMMETRY line are the right side: a symmetric suspension lets them share the left side's
// numbers, otherwise they get numbers of their own. It also leaves in IndexEntryCount how many
// entries the index files need.
void ReadList(const std::string& tpl, DatasetList& list, bool noSidePrefix, bool sided) {
    TranslatorState& t = Translator();
    list = DatasetList();
    std::string prefix = noSidePrefix ? "" : t.LeftWord;
    bool reuse = false;
    int increment = 0, offset = 0, lastEntry = 0;
    for (const std::string& line : TemplateLines(tpl, false)) {
        if (SameText(line, "PARSFILE")) break;
        if (SameText(line, "SYMMETRY")) {
            reuse = t.TranslatorSymmetry != 0;
            prefix = t.RightWord;
            increment = 1;
            // With four entries before the SYMMETRY line the offset is 3, so entry 5 reuses the
            // number of entry 2 and entry 6 that of entry 3; entry 1 has no right-hand twin.
            offset = lastEntry - 1;
            continue;
        }
        // In a sided list the entries from the seventh on are named Left even when LeftWord is
        // empty, until a SYMMETRY line or the fifteenth entry changes the prefix. From the
        // fifteenth on they are named Right and take their own numbers.
        if (sided && list.DatasetCount == 6) prefix = "Left";
        if (sided && list.DatasetCount == 14) {
            prefix = "Right";
            reuse = false;
        }
        const int n = ListEntry(line, list);
        const std::string& path = list.DatasetPaths[static_cast<size_t>(n)];
        if (reuse && n - offset >= 1)
            list.FileNumbers[static_cast<size_t>(n)] = list.FileNumbers[static_cast<size_t>(n - offset)];
        else
            list.FileNumbers[static_cast<size_t>(n)] = LastFileNumber(path) + 1 + increment;
        // The index files do not change while a list is read, so the increment keeps a right
        // dataset apart from its left twin: with a last number of 41 the left one gets 42 and the
        // right one 43.
        ++list.DatasetCount;
        list.LinkNames[static_cast<size_t>(n)] = prefix + DatasetLinkName(path);
        lastEntry = n;
    }
    if (sided)
        t.IndexEntryCount = static_cast<int16_t>(t.TranslatorSymmetry ? 12 : list.DatasetCount);
    else
        t.IndexEntryCount = static_cast<int16_t>(t.TranslatorSymmetry ? offset + 1 : list.DatasetCount);
    list.Resize(1);
    list.LinkNames[1] = "";
}

void ReadSteerList(const std::string& tpl, DatasetList& list, int k) {
    list = DatasetList();
    for (const std::string& line : TemplateLines(tpl, false)) {
        if (SameText(line, "PARSFILE")) break;
        const int n = ListEntry(line, list);
        const std::string& path = list.DatasetPaths[static_cast<size_t>(n)];
        list.FileNumbers[static_cast<size_t>(n)] = LastFileNumber(path) + 1;
        list.LinkNames[static_cast<size_t>(n)] = DatasetLinkName(path);
        ++list.DatasetCount;
    }
    // The template lists one dataset for both sides at entry k. Its right-hand twin is made here
    // at k + 1 with the same path and the next file number, so the count becomes k + 1 whatever
    // was read.
    list.Resize(k + 1);
    list.DatasetCount = k + 1;
    list.LinkNames[static_cast<size_t>(k)] = "LeftKin:";
    list.DatasetPaths[static_cast<size_t>(k + 1)] = list.DatasetPaths[static_cast<size_t>(k)];
    list.FileNumbers[static_cast<size_t>(k + 1)] = list.FileNumbers[static_cast<size_t>(k)] + 1;
    list.LinkNames[static_cast<size_t>(k + 1)] = "RightKin:";
    list.LinkNames[1] = "";
}

// Each index file is read once and then extended in memory, so several datasets in the same index
// all keep their entries. The result maps the index path, relative to the root folder, to its new
// text.
std::map<std::string, std::string> Rewrite(const DatasetList& list, int count, bool sided) {
    std::map<std::string, std::string> out;
    const bool symmetric = Translator().TranslatorSymmetry != 0;
    for (int i = 1; i <= count; ++i) {
        // A symmetric sided list needs 12 index entries: 1 to 9 as they are, then 15 to 17 for i =
        // 10 to 12. Entries 10 to 14 are passed over.
        const int e = sided && symmetric && i > 9 ? i + 5 : i;
        if (e >= static_cast<int>(list.DatasetPaths.size())) throw SubscriptOutOfRange();
        const std::string index = list.DatasetPaths[static_cast<size_t>(e)] + ".ind";
        auto it = out.find(index);
        if (it == out.end()) it = out.emplace(index, ReadIndexText(index)).first;
        it->second = AddIndexEntry(it->second, list.FileNumbers[static_cast<size_t>(e)], list.LinkNames[static_cast<size_t>(e)]);
    }
    return out;
}

}  // namespace

void ReadDatasetList(const std::string& tpl, DatasetList& list, bool noSidePrefix) {
    ReadList(tpl, list, noSidePrefix, false);
}
void ReadSidedDatasetList(const std::string& tpl, DatasetList& list) { ReadList(tpl, list, false, true); }
void ReadSteerDatasetList(const std::string& tpl, DatasetList& list) { ReadSteerList(tpl, list, 4); }
void ReadTruckSteerDatasetList(const std::string& tpl, DatasetList& list) { ReadSteerList(tpl, list, 2); }

std::string AddIndexEntry(const std::string& indexText, int fileNumber, const std::string& linkName) {
    const TranslatorState& t = Translator();
    const std::vector<std::string> lines = modSafeFunctions::SplitLines(indexText);
    IndexHead head;
    if (!ReadIndexHead(lines, head)) throw KvError("A dataset index file is damaged.");
    std::string out = lines[0] + kCrLf;
    out += " " + std::to_string(head.Count + 1) + " " + "      1" + kCrLf;
    const size_t blank = lines[2].find(' ');
    out += std::to_string(fileNumber) + (blank == std::string::npos ? "" : lines[2].substr(blank)) + kCrLf;
    for (long k = 0; k < head.Count; ++k) out += lines[static_cast<size_t>(3 + k)] + kCrLf;
    out += " " + std::to_string(fileNumber) + " ," + linkName + t.DatasetName + "` " + t.DatasetGroup + "` ` ` 0" + kCrLf;
    out += "END" + kCrLf;
    return out;
}

bool EntryFileNumber(const std::string& entryLine, long& number) { return LeadingInteger(entryLine, number); }

std::set<long> IndexFileNumbers(const std::string& indexText) {
    const std::vector<std::string> lines = modSafeFunctions::SplitLines(indexText);
    std::set<long> numbers;
    for (size_t i = 3; i < lines.size() && lines[i] != "END"; ++i) {
        long n = 0;
        if (EntryFileNumber(lines[i], n)) numbers.insert(n);
    }
    return numbers;
}

std::map<std::string, std::string> RewriteDatasetIndex(const DatasetList& list, int count) {
    return Rewrite(list, count, false);
}
std::map<std::string, std::string> RewriteSidedDatasetIndex(const DatasetList& list, int count) {
    return Rewrite(list, count, true);
}

// Fills in three kinds of marks: {{word}} for names and side words, [{n}] for a box text and [[n]]
// for a file number. "K [{2}] [[1]]" with box text 35 and file number 42 gives "K 35 42". Inserted
// values are not searched for further marks.
std::string ExpandTemplateLine(const std::string& line, const std::vector<int>& fileNumbers,
                               const std::vector<std::string>& slotValues, int firstInt, int secondInt) {
    const TranslatorState& t = Translator();
    std::string out;
    size_t i = 0;
    while (i < line.size()) {
        const std::string open = line.substr(i, 2);
        const char* close = open == "{{" ? "}}" : open == "[{" ? "}]" : open == "[[" ? "]]" : nullptr;
        const size_t end = close ? line.find(close, i + 2) : std::string::npos;
        if (end == std::string::npos) {
            out += line[i++];
            continue;
        }
        const std::string inner = line.substr(i + 2, end - i - 2);
        bool known = true;
        std::string value;
        if (open == "{{") {
            if (inner == "group") value = t.DatasetGroup;
            else if (inner == "rlname") value = t.DatasetName;
            else if (inner == "left") value = t.LeftWord;
            else if (inner == "right") value = t.RightWord;
            else known = false;
        } else {
            const long n = SmallInt(inner);
            if (open == "[{") {
                // A slot beyond the given values becomes empty, whereas a file number beyond its
                // list leaves the mark in the text. Slots -1 and -2 stand for the two extra
                // integers.
                if (n >= 1) value = static_cast<size_t>(n) < slotValues.size() ? slotValues[static_cast<size_t>(n)] : "";
                else if (n == -1) value = std::to_string(firstInt);
                else if (n == -2) value = std::to_string(secondInt);
                else known = false;
            } else if (n >= 1 && static_cast<size_t>(n) < fileNumbers.size()) {
                value = std::to_string(fileNumbers[static_cast<size_t>(n)]);
            } else {
                known = false;
            }
        }
        if (!known) {
            // An unknown mark is copied one character at a time, so a valid mark inside or behind
            // it is still found.
            out += line[i++];
            continue;
        }
        out += value;
        i = end + 2;
    }
    return out;
}

// ---- Writing ----

std::string ParFileBuilder::MainFile(const std::string& tpl) const {
    // Skips the dataset list at the template's head and copies from PARSFILE up to and including
    // END. A template without PARSFILE gives an empty text.
    std::string out;
    bool on = false;
    for (const std::string& line : TemplateLines(tpl, false)) {
        if (!on && SameText(line, "PARSFILE")) on = true;
        if (!on) continue;
        out += ExpandTemplateLine(line, fileNumbers_, slotValues_, first_, second_) + kCrLf;
        if (SameText(line, "END")) break;
    }
    return out;
}

// The map's keys are template line numbers counted from 1; the rows follow that line as they are,
// without expansion. A key beyond the last line has no effect.
std::string ParFileBuilder::TableFile(const std::string& tpl,
                                      const std::map<int, std::vector<std::string>>& rowsAfterLine) const {
    std::string out;
    int n = 0;
    for (const std::string& line : TemplateLines(tpl, false)) {
        out += ExpandTemplateLine(line, fileNumbers_, slotValues_, first_, second_) + kCrLf;
        auto it = rowsAfterLine.find(++n);
        if (it != rowsAfterLine.end())
            for (const std::string& row : it->second) out += row + kCrLf;
    }
    return out;
}

std::string TableRow(float x, float y) { return PrintSingle(x) + " ," + PrintSingle(y) + " "; }

std::string PrintRow(const std::vector<float>& values) {
    std::string out;
    for (float v : values) out += PrintSingle(v) + " ";
    return out;
}

std::string RoundText(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // In the default rounding mode halves go to the even neighbour: 0.125 with 2 decimals becomes
    // 12.5, then 12, and gives 0.12.
    double r = std::nearbyint(value * scale) / scale;
    // Negative zero compares equal to zero, so this turns it into plain zero; -0.001 with 2
    // decimals would otherwise keep its sign.
    if (r == 0.0) r = 0.0;
    return ShortestDouble(r);
}

}  // namespace VantiroSupport
