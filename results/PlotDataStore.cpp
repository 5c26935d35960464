#include "results/PlotDataStore.h"

#include <cerrno>

#include "app/ModelTables.h"
#include "app/SdfTables.h"
#include "util/UserPrompt.h"
#include "results/ReportedCases.h"
#include "solver/ResultTables.h"
#include "util/NumberFormat.h"
#include "util/modSafeFunctions.h"

PlotDataStoreType PlotDataStore;

void PlotDataStoreType::Recreate(int n) {
    cells_.assign(static_cast<size_t>(n > 0 ? n : 0) * kPerCase, 0.0);
    cases_ = n > 0 ? n : 0;
    dimensioned_ = true;
}

void PlotDataStoreType::ResizeCases(int n) {
    if (n < 0) n = 0;
    cells_.resize(static_cast<size_t>(n) * kPerCase, 0.0);
    cases_ = n;
    dimensioned_ = true;
}

namespace modSDFIO {

namespace {

constexpr int kValuesPerCase = 3 * kPlotRows;

// The fields of a plot-data file: a comma or a line end closes a field, blanks around a field
// are dropped, blank lines hold no field.
struct Field {
    std::string text;
    int line;
};

std::vector<Field> Fields(const std::string& text) {
    std::vector<Field> fields;
    int line = 0;
    for (const std::string& l : modSafeFunctions::SplitLines(text)) {
        ++line;
        if (modSafeFunctions::TrimBlanksAndTabs(l).empty()) continue;
        size_t start = 0;
        for (;;) {
            const size_t comma = l.find(',', start);
            fields.push_back({modSafeFunctions::TrimBlanksAndTabs(l.substr(start, comma == std::string::npos ? std::string::npos : comma - start)), line});
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    return fields;
}

double Number(const Field& f) {
    double v = 0;
    if (f.text.empty()) return 0;  // an empty field between commas reads as 0
    if (!ParseNumber(f.text, v)) throw KvError("\"" + f.text + "\" in line " + std::to_string(f.line) + " is not a number.", 13);
    return v;
}

bool Problem(const std::string& description) {
    MsgBox("Problem reading file\r\n" + description, MsgButtons::OK, MsgIcon::None, "Error");
    return false;
}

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
        const std::vector<Field> fields = Fields(text);
        if (fields.empty()) throw KvError("The file is empty.", 62);
        n = CInt(Number(fields[0]));
        if (n < 0 || (n == 0 && slot == 1))
            throw KvError("The case count " + fields[0].text + " in line 1 is not a number of cases.", 9);
        // The count is checked against what the file holds before anything is allocated.
        const size_t need = static_cast<size_t>(n) * kValuesPerCase;
        if (fields.size() - 1 < need)
            throw KvError("The file ends in case " + std::to_string((fields.size() - 1) / kValuesPerCase + 1) + " of " +
                              std::to_string(n) + ".",
                          62);
        values.reserve(need);
        for (size_t i = 1; i <= need; ++i) values.push_back(Number(fields[i]));
    } catch (const KvError& e) {
        return Problem(e.what());
    }
    if (slot == 1) {
        PlotDataStore.Recreate(n);
        PlotDataStore.CaseCount = static_cast<int16_t>(n);
    } else if (PlotDataStore.CaseCount < n || !PlotDataStore.Dimensioned()) {
        PlotDataStore.ResizeCases(std::max(n, PlotDataStore.Cases()));
        PlotDataStore.CaseCount = static_cast<int16_t>(PlotDataStore.Cases());
    }
    size_t i = 0;
    for (int k = 1; k <= n; ++k)
        for (int r = 1; r <= kPlotRows; ++r)
            for (int v = 1; v <= 3; ++v) PlotDataStore.Values(slot, v, r, k) = values[i++];
    if (slot == 1) RebuildNamesAndUnits();
    return true;
}

bool LoadCurrentResults(int slot) {
    if (!ReportedCases::SdfResultsCurrent()) return Problem("The results do not belong to the open model.");
    const std::vector<int> cases = ReportedCases::List();
    if (cases.empty() && !PlotDataStore.Dimensioned()) return Problem("The results hold no reported case.");
    if (!cases.empty()) {
        PlotDataStore.ResizeCases(static_cast<int>(cases.size()));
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
    return path.empty() ? LoadCurrentResults(slot) : LoadFile(slot, path);
}

std::string PlotDataText() {
    std::string out = IntText(PlotDataStore.CaseCount) + "\r\n";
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
    MsgBox("Error in Creating Plot File\r\nError Number " + std::to_string(code == EINVAL ? 52 : 75) + "\r\n" +
               "The file " + path + " cannot be written: " + text,
           MsgButtons::OK);
    return false;
}

}  // namespace modSDFIO
