/*
 * Fills the plot slots from a plot-data file or from the open model's results, and writes slot 1
 * back out as such a file. LoadPlotData chooses the source by whether a path is given. LoadFile
 * parses all the values before it touches the store, so a file that cannot be read or parsed
 * leaves the earlier plot data in place. The slots share one case count: loading a file into slot
 * 1 starts the store afresh, while other slots can only raise the count. Problems are shown in a
 * message box and reported to the caller as false.
 */
#include "results/PlotDataStore.h"

#include <cerrno>
#include <cmath>
#include <new>
#include <string_view>

#include "app/ModelTables.h"
#include "app/SdfTables.h"
#include "util/UserPrompt.h"
#include "results/ReportedCases.h"
#include "solver/ResultTables.h"
#include "util/NumberFormat.h"
#include "util/modSafeFunctions.h"

PlotDataStoreType PlotDataStore;

// Empties every slot, not just slot 1. Swapping with a new vector gives the memory back, which
// clear() would not promise. A negative n counts as 0.
void PlotDataStoreType::Recreate(int n) {
    for (std::vector<double>& cells : slots_) std::vector<double>().swap(cells);
    cases_ = n > 0 ? n : 0;
    dimensioned_ = true;
}

// Cells lie case after case, kPerCase to a case, so changing the length only adds or cuts cases at
// the end. Slots without storage stay without it.
void PlotDataStoreType::ResizeCases(int n) {
    if (n < 0) n = 0;
    // The cases below n keep their places in every slot that has storage.
    for (std::vector<double>& cells : slots_)
        if (!cells.empty()) cells.resize(static_cast<size_t>(n) * kPerCase, 0.0);
    cases_ = n;
    dimensioned_ = true;
}

namespace modSDFIO {

namespace {

constexpr int kValuesPerCase = 3 * kPlotRows;
// The case count is an Integer (of the store and of line 1).
constexpr int kMaxPlotCases = 32767;

// Takes the fields of a plot-data file one after another, without copying them: a comma or a
// line end (CR LF, LF or a lone CR) closes a field, blanks around a field are dropped, blank
// lines hold no field.
class FieldReader {
public:
    // Only a reference is kept, so the text must outlive the reader. A copy of the reader has its
    // own position, which LoadFile uses to count ahead.
    explicit FieldReader(const std::string& text) : t_(text) {}

    // The next field and its line; false after the last.
    bool Next(std::string_view& field, int& line) {
        const size_t n = t_.size();
        // Blank lines are skipped only at the start of a line. After a comma a field is still due,
        // even if nothing follows: "5," gives "5" and then an empty field.
        if (!inLine_) {
            // Skip blank lines; a line holding only blanks and tabs is blank too.
            for (;;) {
                if (pos_ >= n) return false;
                // Blank lines are counted too, so messages name the line as it stands in the file.
                ++line_;
                size_t e = pos_;
                while (e < n && t_[e] != '\r' && t_[e] != '\n') ++e;
                size_t b = pos_;
                while (b < e && (t_[b] == ' ' || t_[b] == '\t')) ++b;
                if (b < e) break;
                pos_ = SkipBreak(e);
            }
        }
        size_t e = pos_;
        while (e < n && t_[e] != ',' && t_[e] != '\r' && t_[e] != '\n') ++e;
        field = Trim(std::string_view(t_).substr(pos_, e - pos_));
        line = line_;
        if (e < n && t_[e] == ',') {
            pos_ = e + 1;
            inLine_ = true;
        } else {
            pos_ = SkipBreak(e);
            inLine_ = false;
        }
        return true;
    }

private:
    // CR LF is passed as one break; taken as two, it would add a line to the count. At the end of
    // the text the position stays put.
    size_t SkipBreak(size_t at) const {
        if (at >= t_.size()) return at;
        if (t_[at] == '\r' && at + 1 < t_.size() && t_[at + 1] == '\n') return at + 2;
        return at + 1;
    }
    static std::string_view Trim(std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
        return s;
    }
    const std::string& t_;
    size_t pos_ = 0;
    int line_ = 0;
    bool inLine_ = false;
};

double Number(std::string_view field, int line) {
    if (field.empty()) return 0;  // an empty field between commas reads as 0
    double v = 0;
    const std::string text(field);
    if (!ParseNumber(text, v))
        throw KvError(modSafeFunctions::QuoteItem(text) + " in line " + std::to_string(line) + " is not a number.", 13);
    return v;
}

// The result is false in every case, so that callers can show the message and leave in one
// statement.
bool Problem(const std::string& description) {
    MsgBox("Problem reading file\r\n" + description, MsgButtons::OK, MsgIcon::None, "Error");
    return false;
}

// SdfDisplayOrder gives the table row s for plot row r. LoadCurrentResults picks its values
// through the same order, which keeps names, units and values on the same row.
void RebuildNamesAndUnits() {
    for (int r = 1; r <= kPlotRows; ++r) {
        const int s = SdfDisplayOrder[r];
        PlotDataStore.SdfUnits[r] = SdfUnitText(s);
        PlotDataStore.SdfNames[r] = SdfNames[s];
    }
    PlotDataStore.CaseCount = static_cast<int16_t>(PlotDataStore.Cases());
}

bool LoadFile(int slot, const std::string& path) {
    std::string text;
    if (!modSafeFunctions::ReadWholeFile(path, text)) return Problem("The file " + path + " cannot be read.");
    std::vector<double> values;
    int n = 0;
    try {
        std::string_view f;
        int line = 0;
        FieldReader in(text);
        if (!in.Next(f, line)) throw KvError("The file is empty.", 62);
        const std::string countText(f);
        // Fractions are rounded to a whole count before the checks, so 32767.4 still passes as
        // 32767.
        const double count = std::nearbyint(Number(f, line));
        if (count > kMaxPlotCases)
            throw KvError("The case count " + modSafeFunctions::QuoteItem(countText) + " in line " +
                              std::to_string(line) + " is more than a plot holds: at most " +
                              std::to_string(kMaxPlotCases) + " cases.",
                          6);
        // Written as a negated test so that a count that is not a number is refused as well. Zero
        // cases are an error only for slot 1, whose count sets up the store.
        if (!(count >= 0) || (count == 0 && slot == 1))
            throw KvError("The case count " + modSafeFunctions::QuoteItem(countText) + " in line " +
                              std::to_string(line) + " is not a number of cases.",
                          9);
        n = static_cast<int>(count);
        // The count is checked against what the file holds before anything is allocated.
        const size_t need = static_cast<size_t>(n) * kValuesPerCase;
        size_t held = 0;
        // Counts on a copy, so the real reader stays just after the count field. The loop stops
        // once enough fields are found; further fields in the file are ignored.
        for (FieldReader count = in; held < need && count.Next(f, line);) ++held;
        // Complete cases are held / kValuesPerCase, so adding 1 names the case in which the data
        // stop.
        if (held < need)
            throw KvError("The file ends in case " + std::to_string(held / kValuesPerCase + 1) + " of " +
                              std::to_string(n) + ".",
                          62);
        // Number can still throw here for a field that is not numeric, while the store is
        // unchanged.
        values.reserve(need);
        while (values.size() < need && in.Next(f, line)) values.push_back(Number(f, line));
    } catch (const std::bad_alloc&) {
        return Problem("The file holds more cases than the memory can take.");
    } catch (const KvError& e) {
        return Problem(e.what());
    }
    try {
        // Suppose the store has 5 cases: a file of 3 for slot 2 leaves the count at 5, and one of
        // 8 raises it to 8, with zeros in the added cases of slots that already have storage.
        if (slot == 1) {
            PlotDataStore.Recreate(n);
            PlotDataStore.CaseCount = static_cast<int16_t>(n);
        } else if (PlotDataStore.CaseCount < n || !PlotDataStore.Dimensioned()) {
            PlotDataStore.ResizeCases(std::max(n, PlotDataStore.Cases()));
            PlotDataStore.CaseCount = static_cast<int16_t>(PlotDataStore.Cases());
        }
        // The file runs by case, then row, then the three values of a row; PlotDataText writes in
        // the same order.
        size_t i = 0;
        for (int k = 1; k <= n; ++k)
            for (int r = 1; r <= kPlotRows; ++r)
                for (int v = 1; v <= 3; ++v) PlotDataStore.Values(slot, v, r, k) = values[i++];
    } catch (const std::bad_alloc&) {
        return Problem("The plot data take more memory than there is.");
    }
    // Names and units belong to the whole store, so loading a file into another slot leaves them
    // alone.
    if (slot == 1) RebuildNamesAndUnits();
    return true;
}

bool LoadCurrentResults(int slot) {
    if (!ReportedCases::SdfResultsCurrent()) return Problem("The results do not belong to the open model.");
    const std::vector<int> cases = ReportedCases::List();
    // Having no reported case is a problem only while the store has never been dimensioned;
    // otherwise the values stay and just names, units and count are refreshed.
    if (cases.empty() && !PlotDataStore.Dimensioned()) return Problem("The results hold no reported case.");
    if (!cases.empty()) {
        // Unlike LoadFile for the higher slots, this can also shrink the store, which cuts the
        // last cases from every slot.
        PlotDataStore.ResizeCases(static_cast<int>(cases.size()));
        // k is the place in the store and c the case number in the results: reported cases 2, 5
        // and 9 go to places 1, 2 and 3.
        int k = 0;
        for (int c : cases) {
            ++k;
            for (int r = 1; r <= kPlotRows; ++r) {
                const int s = SdfDisplayOrder[r];
                for (int v = 1; v <= 3; ++v) PlotDataStore.Values(slot, v, r, k) = SdfValues(c, s, v);
            }
        }
    }
    RebuildNamesAndUnits();
    return true;
}

}  // namespace

bool LoadPlotData(int slot, const std::string& path) {
    if (slot < 1 || slot > kPlotSlots) return Problem("There is no plot slot " + std::to_string(slot) + ".");
    try {
        return path.empty() ? LoadCurrentResults(slot) : LoadFile(slot, path);
    } catch (const std::bad_alloc&) {
        // Catches memory running out where the loaders have no handler of their own, such as while
        // the file is read or results are copied.
        return Problem("The plot data take more memory than there is.");
    }
}

// The layout is the one LoadFile reads: the count on the first line, then one line of three values
// per row. ShortestDouble is used rather than a display format with fixed decimals.
std::string PlotDataText() {
    std::string out = IntText(PlotDataStore.CaseCount) + "\r\n";
    // Limits the loop to cases that the store really has, in case CaseCount is larger.
    const int cases = std::min<int>(PlotDataStore.CaseCount, PlotDataStore.Cases());
    for (int k = 1; k <= cases; ++k)
        for (int r = 1; r <= kPlotRows; ++r)
            out += ShortestDouble(PlotDataStore.Values(1, 1, r, k)) + "," + ShortestDouble(PlotDataStore.Values(1, 2, r, k)) +
                   "," + ShortestDouble(PlotDataStore.Values(1, 3, r, k)) + "\r\n";
    return out;
}

bool SavePlotData(const std::string& path) {
    int code = 0;
    std::string text;
    if (modSafeFunctions::TrySafeWriteFile(path, PlotDataText(), &code, &text)) return true;
    // The box shows 52 when the writer reports EINVAL and 75 for every other code; the writer's
    // own text follows with the reason.
    MsgBox("Error in Creating Plot File\r\nError Number " + std::to_string(code == EINVAL ? 52 : 75) + "\r\n" +
               "The file " + path + " cannot be written: " + text,
           MsgButtons::OK);
    return false;
}

}  // namespace modSDFIO
