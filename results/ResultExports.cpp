/*
 * Builds each result export as one complete string and hands it to TrySafeWriteFile. The Write
 * functions first ask ReportedCases whether the tables fit the open model and then call the
 * matching text builder. The builders index the tables without that check, so a direct caller has
 * to make it first. The displacement and load exports share WriteCaseExport and differ there in
 * how a failure is shown.
 */
#include "results/ResultExports.h"

#include <cerrno>

#include "app/ModelTables.h"
#include "app/SdfTables.h"
#include "util/UserPrompt.h"
#include "app/clsModel.h"
#include "app/modMCS.h"
#include "app/modMCSLookups.h"
#include "results/LoadDisplacementTable.h"
#include "results/ReportedCases.h"
#include "solver/ResultTables.h"
#include "translator/ExportCodes.h"
#include "util/NumberFormat.h"
#include "util/modSafeFunctions.h"

namespace modFileIO {

std::function<std::time_t()> ExportClock = [] { return std::time(nullptr); };

namespace {

constexpr const char* kCrLf = "\r\n";

std::string OrDefault(const std::string& path, const char* name) {
    // The name is appended without a separator, so this relies on AppDirectory() ending in one.
    return path.empty() ? modSafeFunctions::AppDirectory() + name : path;
}

// A record of quoted fields joined by commas.
class RecordLine {
public:
    RecordLine& operator<<(const std::string& field) {
        // Counting fields rather than looking at their text keeps the column of an empty field,
        // which is written as a pair of quotes.
        if (count_++ > 0) line_ += ',';
        line_ += Quoted(field);
        return *this;
    }
    std::string End() const { return line_ + kCrLf; }

private:
    std::string line_;
    int count_ = 0;
};

// A record of one field.
std::string Record(const std::string& field) { return Quoted(field) + kCrLf; }

const std::string kSeparator = Record(std::string(30, '-'));
// A pair of quotes and a line end, not a blank line, so a spreadsheet still sees a record with one
// field.
const std::string kEmpty = Record("");

std::string WriteFailure(const std::string& path, const std::string& text) {
    return "The file " + path + " cannot be written: " + text;
}

}  // namespace

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        out += c;
        // Doubling keeps an inner quote from ending the field: 5" arm becomes "5"" arm".
        if (c == '"') out += '"';
    }
    return out + "\"";
}

std::string ExportTimeStamp() {
    std::time_t t = ExportClock();
    std::tm tm{};
    localtime_r(&t, &tm);
    // With a four-digit year the text has 21 characters, so 32 leave room for it and the
    // terminating zero.
    char buf[32];
    std::strftime(buf, sizeof buf, "#%Y-%m-%d %H:%M:%S#", &tm);
    return buf;
}

// ---- SDF export ----

std::string SdfExportText(const std::vector<int>& selection, const std::string& timeStamp) {
    std::string header;
    for (int sdf : selection) {
        // Zeros are skipped here and again in the rows below; both loops must skip alike or names
        // and values shift against each other.
        if (sdf == 0) continue;
        if (!header.empty()) header += ',';
        header += SdfNames[sdf];
    }
    header += kCrLf;
    const std::vector<int> cases = ReportedCases::List();
    // slot of SdfValues, slot of SdfExtraValues
    auto block = [&](int valueSlot, int extraSlot) {
        std::string out = header;
        for (int c : cases) {
            std::string line;
            bool first = true;
            for (int sdf : selection) {
                if (sdf == 0) continue;
                if (!first) line += ',';
                line += ShortestDouble(SdfValues(c, sdf, valueSlot));
                first = false;
            }
            // Two values follow the selected SDFs in each row without a name in the header. They
            // print as 0 when SdfExtra has nothing for the case, so the column count stays the
            // same.
            line += ',' + ShortestSingle(ReportedCases::SdfExtra(c, extraSlot, 1));
            line += ',' + ShortestSingle(ReportedCases::SdfExtra(c, extraSlot, 2));
            out += line + kCrLf;
        }
        return out;
    };
    std::string out;
    out += Quoted(CurrentRunType) + kCrLf;
    out += timeStamp + kCrLf;
    out += Quoted(CurrentModel.ModelFileName()) + kCrLf;
    out += ShortestSingle(DesignTrackWidth) + kCrLf;
    // The three codes follow the words without separators: 1, X and 2 would give "Average
    // Data1X2".
    out += Quoted("Average Data" + std::to_string(ExportFrontRear) + ExportStabilizerBar +
                  std::to_string(ExportAxleType)) +
           kCrLf;
    // The two tables number their sides differently. SdfValues holds left, average, right in slots
    // 1, 2, 3, while SdfExtraValues holds average, left, right, hence the pairs (2, 1), (1, 2) and
    // (3, 3).
    out += block(2, 1);
    out += kCrLf;
    out += Quoted("Left Hand Side Data") + kCrLf;
    out += block(1, 2);
    out += Quoted("Right hand Side Data") + kCrLf;
    out += block(3, 3);
    return out;
}

bool WriteSDFData(const std::string& path, const std::vector<int>& selection) {
    if (!ReportedCases::SdfResultsCurrent()) {
        MsgBox(kResultsNotCurrent, MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    const std::string target = OrDefault(path, kSdfExportFileName);
    int code = 0;
    std::string text;
    // The text is built inside the try, as an argument of the write, so a KvError from building it
    // is reported too, with its own message and without the target path.
    try {
        if (modSafeFunctions::TrySafeWriteFile(target, SdfExportText(selection, ExportTimeStamp()), &code, &text))
            return true;
        text = WriteFailure(target, text);
    } catch (const KvError& e) {
        text = e.what();
    }
    ReportError(text, "modFileIO", "WriteSDFData", 0);
    return false;
}

// ---- Displacement export ----

std::string DisplacementExportText() {
    const std::vector<int> cases = ReportedCases::List();
    std::string out;
    for (int b = 1; b <= Bodies.Count(); ++b) {
        // Points are matched to a body by its Number, but CaseBodyPositions is indexed by the
        // table position b; the two must not be swapped.
        const int number = Bodies[b].Number;
        out += kSeparator;
        out += Record(modMCS::BodyName(number));
        out += kSeparator;
        for (int p = 1; p <= Points.Count(); ++p) {
            const PointRecord& pt = Points[p];
            if (!LoadDisplacementTable::OnBody(pt, number)) continue;
            if (LoadDisplacementTable::GroundFixed(pt)) {
                out += kEmpty;
                continue;
            }
            out += Record(pt.Name);
            RecordLine head;
            head << "Case";
            // These three loops fix the column order for the rows below: displacement, rotation,
            // global position. With labels X, Y, Z they read X, Y, Z, then XX, YY, ZZ, then
            // X(Global) and so on.
            for (int k = 1; k <= 3; ++k) head << AxisLabels[k];
            for (int k = 1; k <= 3; ++k) head << AxisLabels[k] + AxisLabels[k];
            for (int k = 1; k <= 3; ++k) head << AxisLabels[k] + "(Global)";
            out += head.End();
            for (int c : cases) {
                RecordLine line;
                line << LoadCases[c];
                // Displacement is the solved position minus the model coordinate: 102.5 against
                // 100 gives 2.50.
                for (int k = 1; k <= 3; ++k) line << FormatNumber(CasePointPositions(c, p, k) - pt.Coord(k), "0.00");
                // Entries 4 to 6 of a body position are its rotations in radians; 0.1 becomes
                // 5.7296 degrees.
                for (int k = 4; k <= 6; ++k)
                    line << FormatNumber(CaseBodyPositions(c, b, k) * LoadDisplacementTable::kDegreesPerRadian, "0.0000");
                for (int k = 1; k <= 3; ++k) line << FormatNumber(CasePointPositions(c, p, k), "0.00");
                out += line.End();
            }
            out += kEmpty;
        }
    }
    return out;
}

// ---- Load export ----

std::string LoadExportText() {
    std::string out;
    using LoadDisplacementTable::LoadHeading;
    const std::string moment = LoadDisplacementTable::MomentUnit();
    for (int c : ReportedCases::List()) {
        out += kSeparator;
        out += Record(LoadCases[c]);
        out += kSeparator;
        out += kEmpty;
        RecordLine head;
        head << "Joint Name" << "Local/Global Point" << "";
        for (int k = 1; k <= 3; ++k) head << LoadHeading("F", k, ModelUnits.ForceLabel);
        for (int k = 1; k <= 3; ++k) head << LoadHeading("M", k, moment);
        out += head.End();
        for (int d = 1; d <= Assemblies.Count(); ++d) {
            const AssemblyRecord& a = Assemblies[d];
            // The assembly's name stands only on its first end line; the later ones leave that
            // field empty.
            bool first = true;
            for (const LoadDisplacementTable::EndLine& l : LoadDisplacementTable::EndLines(a)) {
                RecordLine line;
                line << (first ? a.Name : std::string()) << LoadDisplacementTable::EndName(l) << (l.body ? "G" : "L");
                // Reads six consecutive loads from firstLoad on. The table's last dimension is 12,
                // so firstLoad may be at most 7, which reads 7 to 12.
                for (int k = 0; k < 6; ++k)
                    line << modMCS::FormatValueShort(CaseAssemblyForces(c, d, l.frame, l.firstLoad + k));
                // Adds an empty tenth field after the nine that have headings.
                line << "";
                out += line.End();
                first = false;
            }
            out += kEmpty;
        }
        out += kEmpty;
    }
    return out;
}

namespace {
bool WriteCaseExport(const std::string& target, const std::string& procedure, std::string (*build)(),
                     bool busyMessage) {
    if (!ReportedCases::CaseResultsCurrent()) {
        MsgBox(kResultsNotCurrent, MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    int code = 0;
    std::string text;
    try {
        if (modSafeFunctions::TrySafeWriteFile(target, build(), &code, &text)) return true;
    } catch (const KvError& e) {
        // Zero marks a failure without a system code, so the busy test below cannot match and the
        // exception's text is shown unchanged.
        code = 0;
        text = e.what();
    }
    // These codes can mean that another program holds the file, which the user can cure by closing
    // it, so they get a plain hint instead of the error text.
    if (busyMessage && (code == EACCES || code == EPERM || code == EBUSY || code == ETXTBSY)) {
        MsgBox("File is being used by another application\r\nClose File and Try again", MsgButtons::OK,
               MsgIcon::Information);
        return false;
    }
    const std::string description = code != 0 ? WriteFailure(target, text) : text;
    if (busyMessage)
        MsgBox(description + "\r\nin Kinevra.modFileIO." + procedure + " at line 0\r\n" +
                   "File wasn't created or completed do to an Error.",
               MsgButtons::OK, MsgIcon::Critical);
    else
        ReportError(description, "modFileIO", procedure, 0);
    return false;
}
}  // namespace

bool WriteDisplacement(const std::string& path) {
    return WriteCaseExport(OrDefault(path, kDisplacementFileName), "WriteDisplacement", &DisplacementExportText,
                           false);
}

bool WriteLoadData(const std::string& path) {
    return WriteCaseExport(OrDefault(path, kLoadFileName), "WriteLoadData", &LoadExportText, true);
}

}  // namespace modFileIO
