/*
 * Builds a parameter file as text in memory and puts it on disk in one step. ExportTo asks
 * DesignCase for the case to export, opens a writer on the path, adds the alignment values and two
 * tables, and ends with Release, the one place that touches the disk. An empty path turns the
 * writer into one whose writing methods add nothing.
 */
#include "translator/clsVantiroExport.h"

#include <cmath>

#include "app/ModelTables.h"
#include "results/ReportedCases.h"
#include "solver/ResultTables.h"
#include "util/KvError.h"
#include "util/NumberFormat.h"
#include "util/UserPrompt.h"
#include "util/modSafeFunctions.h"

clsVantiroExport::clsVantiroExport(const std::string& path) : cancel_(path.empty()), path_(path) {
    if (cancel_) return;
    Line("PARSFILE");
    Line("");
}

void clsVantiroExport::Line(const std::string& s) { text_ += s + "\r\n"; }

void clsVantiroExport::WriteParameter(const std::string& strName, double dblValue) {
    if (!cancel_) Line(strName + " " + ShortestDouble(dblValue));
}

void clsVantiroExport::WriteTable(const std::string& strName, int intSDF1, int intSDF2) {
    if (cancel_) return;
    Line(strName);
    // Cases count from 1 up to the bound of the first dimension, so a bound of 0 leaves just the
    // name and ENDTABLE.
    for (int i = 1; i <= SdfValues.Upper(1); ++i)
        Line(FormatNumber(SdfValues(i, intSDF1, 1), "0.000000") + ", " + FormatNumber(SdfValues(i, intSDF2, 1), "0.000000"));
    Line("ENDTABLE");
}

void clsVantiroExport::WriteDatabaseInfo(const std::string& strKeyWord, const std::string& strInfo) {
    if (!cancel_) Line("#" + strKeyWord + " " + strInfo);
}

void clsVantiroExport::WriteBlankLine(long lngNumberLines) {
    for (long k = 0; !cancel_ && k < lngNumberLines; ++k) Line("");
}

// Call it once, after all other writes, because each call appends the closing lines to text_
// again. A cancelled writer also returns true, so true alone does not prove that a file exists.
bool clsVantiroExport::Release() {
    if (cancel_) return true;
    WriteBlankLine(3);
    Line("END");
    std::string why;
    if (modSafeFunctions::TrySafeWriteFile(path_, text_, nullptr, &why)) return true;
    MsgBox("The file " + path_ + " cannot be written: " + why, MsgButtons::OK, MsgIcon::Exclamation);
    return false;
}

namespace modVantiroExport {

int DesignCase() {
    if (!ReportedCases::SdfResultsCurrent() || LoadCases.Count() == 0) return 0;
    int d = 0;
    if (LoadCases[1] != " ") {
        // Integer division: 5 cases give 5 / 2 + 1 = 3, and 4 cases also give 3.
        d = LoadCases.Count() / 2 + 1;
    } else {
        double smallest = 0;
        for (int c : ReportedCases::List()) {
            const double travel = std::fabs(SdfValues(c, 1, 1));
            // The d == 0 test admits the first listed case whatever its travel. The strict
            // comparison then keeps the earlier of equals: travels -2, 0.5, -0.5 select the
            // second.
            if (d == 0 || travel < smallest) {
                d = c;
                smallest = travel;
            }
        }
    }
    // The chosen case may still lack results; 0 then makes ExportTo report an unsolved model.
    return d > 0 && ReportedCases::SdfCaseAvailable(d) ? d : 0;
}

bool ExportTo(const std::string& path) {
    const int d = DesignCase();
    if (d == 0) {
        MsgBox(kNotSolved, MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    clsVantiroExport writer(path);
    if (writer.Cancel()) return false;
    writer.WriteBlankLine(1);
    // The position is the first index of the names: position 2 gives "A_CASTER(2,1)" and
    // "A_CASTER(2,2)", whose second index matches the last SdfValues index.
    const std::string n = std::to_string(SuspensionPosition);
    writer.WriteParameter("A_CASTER(" + n + ",1)", SdfValues(d, 5, 1));
    writer.WriteParameter("A_CASTER(" + n + ",2)", SdfValues(d, 5, 2));
    writer.WriteParameter("A_KPI(" + n + ",1)", SdfValues(d, 8, 1));
    writer.WriteParameter("A_KPI(" + n + ",2)", SdfValues(d, 8, 2));
    writer.WriteParameter("L_KPO(" + n + ",1)", SdfValues(d, 9, 1));
    writer.WriteParameter("L_KPO(" + n + ",2)", SdfValues(d, 9, 2));
    writer.WriteParameter("H_RC(" + n + ")", SdfValues(d, 47, 3));
    writer.WriteParameter("I_AXLE", SuspensionPosition);
    writer.WriteBlankLine(1);
    writer.WriteTable("TOE_TABLE", 1, 7);
    writer.WriteBlankLine(1);
    writer.WriteTable("CAMBER_TABLE", 1, 6);
    return writer.Release();
}

}  // namespace modVantiroExport
