/*
 * Turns a run type into load cases before a solve and writes the result tables as text after it.
 * WriteStandardLoadCases combines the model's opening state with the stored inputs and hands them
 * to Apply, returning false at the first refusal. WriteResultsCsv only reads the global tables, so
 * a run must have filled them first.
 */
#include "solver/RunCsv.h"

#include <cstdio>

#include "app/ModelTables.h"
#include "app/SdfTables.h"
#include "util/UserPrompt.h"
#include "app/modPoints.h"
#include "solver/LoadCases.h"
#include "solver/ResultTables.h"
#include "solver/SolverState.h"

namespace modRun {

namespace {

// Seventeen significant digits let a double be read back as the same value; such text is at most
// 24 characters, well within the buffer.
std::string Number(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// Line breaks also force quoting, and inner quotes are doubled: Bump "A", 1 becomes "Bump ""A"",
// 1".
std::string Field(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string q = "\"";
    for (char c : text) {
        if (c == '"') q += '"';
        q += c;
    }
    return q + "\"";
}

}  // namespace

bool WriteStandardLoadCases(const std::string& runType) {
    using namespace modLoadCases;
    static const char* const kTypes[] = {kRunRide,         kRunRoll,           kRunSteering,
                                         kRunLatForcePar,  kRunLatForceOpp,    kRunLongitudinal,
                                         kRunAlignTorquePar, kRunAlignTorqueOpp, kRunCustom};
    bool known = false;
    for (const char* t : kTypes) known = known || runType == t;
    if (!known) {
        MsgBox("Unknown run type: " + runType, MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    const OpeningState open = OpenLoads();
    if (runType == kRunSteering && !open.SteeringEnabled) {
        MsgBox("No Rack/Gear defined in the model", MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    LoadInputs in;
    in.RunType = runType;
    in.RecirculatingBall = open.RecirculatingBall;
    in.TCPVerticalConstraint = open.TCPVerticalConstraint;
    in.ApplyPoint = open.ApplyPoint;
    if (!LoadRunTypeInputs(in)) return false;
    // An index below 1 means no usable apply point. The text is then built from key point 1, for
    // example "   (A) Hub" for letter A and name Hub; if that point is not found, ApplyPoint stays
    // as loaded.
    if (runType == kRunCustom && ApplyPointIndex(in) < 1) {
        const int wc = modPoints::FindPointIndex(static_cast<int>(VehicleKeyPoints[1]));
        if (wc > 0) in.ApplyPoint = "   (" + Points[wc].Letter + ") " + Points[wc].Name;
    }
    return Apply(in);
}

void WriteResultsCsv(std::ostream& out) {
    const int cases = CasePointPositions.Upper(1);
    // Requiring equal row counts keeps the SdfValues reads below within the table's rows.
    const bool sdfs = SuspensionEnd < 3 && SdfWanted == 1 && SdfValues.Upper(1) == cases;
    for (int c = 1; c <= cases && c <= LoadCases.Count(); ++c) {
        const std::string& name = LoadCases[c];
        if (name == " ") continue;
        std::string head(",");
        head += Field(name);
        head += ',';
        for (int p = 1; p <= Points.Count() && p <= CasePointPositions.Upper(2); ++p)
            out << "point" << head << Points[p].PointNumber << ',' << Number(CasePointPositions(c, p, 1)) << ','
                << Number(CasePointPositions(c, p, 2)) << ',' << Number(CasePointPositions(c, p, 3)) << "\n";
        if (!sdfs) continue;
        for (int s = 1; s <= kSdfCount; ++s)
            out << "sdf" << head << s << ',' << Number(SdfValues(c, s, 1)) << ',' << Number(SdfValues(c, s, 2))
                << ',' << Number(SdfValues(c, s, 3)) << "\n";
    }
}

}  // namespace modRun
