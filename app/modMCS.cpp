/*
 * Answers questions that depend on the model's axes and units, and turns numbers and run types
 * into display text. The axis functions read AxisMatrix afresh on each call, while the mirror
 * globals hold what UpdateSymmetryAxis last computed, so it has to run again after row 1 changes.
 * SetModelUnits copies factors and labels from the settings file into ModelUnits, from which
 * UnitText takes the labels. ClearModel empties the model tables but leaves axes, units and mirror
 * globals standing.
 */
#include "app/modMCS.h"

#include <cmath>
#include <limits>

#include "util/INI.h"
#include "app/DesignTables.h"
#include "app/ModelTables.h"
#include "util/NumberFormat.h"

FixedArray<int16_t, 1, 3> MirrorSigns;
int16_t SymmetryRelationship = 0;
int16_t LateralAxisIndex = 0;

namespace modMCS {

namespace {

// The model axis of one vehicle row of AxisMatrix (see LateralAxis).
int AxisOfRow(int row, bool isSigned) {
    // A row (0, -1, 0) gives 2 unsigned; signed, 2 x -1 gives -2, so the sign tells which way the
    // vehicle axis runs along the model axis.
    for (int j = 1; j <= 3; ++j) {
        const float e = AxisMatrix(row, j);
        if (e != 0) return isSigned ? CInt(static_cast<double>(j) * e) : j;
    }
    return 0;
}

std::string AxisLabel(int axis) {
    if (axis == 1) return AxisLabels[1];
    if (axis == 2) return AxisLabels[2];
    return AxisLabels[3];
}

// Every occurrence of what in text replaced by with; the inserted text is not searched again.
void ReplaceAll(std::string& text, char what, const std::string& with) {
    // Resuming behind the inserted text keeps a label that itself holds the sought character from
    // looping for ever. An empty label just deletes the character.
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + with.size()))
        text.replace(pos, 1, with);
}

struct UnitEntry {
    std::string label;
    double factor = 0;
};

UnitEntry ReadUnit(INI& ini, const std::string& section, int index) {
    // The section has to be set first, because the KeyGet calls below pass "NA" in place of a
    // section name.
    ini.SetSection(section);
    const std::string key = std::to_string(index);
    UnitEntry u;
    const double factor = Val(ini.KeyGet("NA", "Conv" + key, ""));
    // Tested before the cast below, because converting a double beyond the float range is
    // undefined in C++; a factor of 1E+39 stops here.
    if (std::fabs(factor) > std::numeric_limits<float>::max()) throw Overflow();  // held as a Single
    // The field is a double but takes Single precision: 25.4 is stored as about 25.3999996.
    u.factor = static_cast<float>(factor);
    u.label = ini.KeyGet("NA", "Unit" + key, "");
    return u;
}

}  // namespace

// The flags in UsedBodyNumbers and UsedComponentNumbers are not touched here; ClearBodyNumbers and
// ClearComponentNumbers reset those.
void ClearModel() {
    VirtualKingpin = false;
    ModelSolved = false;
    // The counts go to 0 with the storage: a count left above its one blank record would make
    // every loop over the table fail when the reader stops before that table.
    Bodies.Reset();
    Points.Reset();
    Components.Reset();
    Assemblies.Reset();
    Graphics.Reset();
    LoadCases.Reset();
    LoadStatements.Reset();
    // The design tuner's rows name positions in the tables just emptied.
    DesignVariables.Reset();
    DesignGoals.Reset();
}

void UpdateSymmetryAxis() {
    // Starting again from 1 keeps the lateral axis of an earlier matrix from staying negated. Row
    // 1 = (0, -1, 0) then gives signs (1, -1, 1), relationship 3 and index 2; the sign of the
    // entry plays no part.
    MirrorSigns.Fill(1);
    for (int j = 1; j <= 3; ++j) {
        if (AxisMatrix(1, j) != 0) {
            MirrorSigns[j] = -1;
            SymmetryRelationship = static_cast<int16_t>(j + 1);
            LateralAxisIndex = static_cast<int16_t>(j);
        }
    }
}

int LateralAxis(bool isSigned) { return AxisOfRow(1, isSigned); }
int LongitudinalAxis(bool isSigned) { return AxisOfRow(2, isSigned); }
int VerticalAxis(bool isSigned) { return AxisOfRow(3, isSigned); }

std::string LateralAxisLabel() { return AxisLabel(LateralAxis(false)); }
std::string LongitudinalAxisLabel() { return AxisLabel(LongitudinalAxis(false)); }
std::string VerticalAxisLabel() { return AxisLabel(VerticalAxis(false)); }

void SetModelUnits(int forceIndex, int distanceIndex, int angleIndex) {
    INI ini;
    // All three are read before any is stored, so a bad value leaves the units as they were.
    const UnitEntry force = ReadUnit(ini, "Force", forceIndex);
    const UnitEntry distance = ReadUnit(ini, "Distance", distanceIndex);
    const UnitEntry angle = ReadUnit(ini, "Angle", angleIndex);
    // Converted before the first store as well, so a conversion that raises an error cannot leave
    // ModelUnits half changed.
    const int16_t forceNo = CInt(forceIndex), distanceNo = CInt(distanceIndex), angleNo = CInt(angleIndex);
    ModelUnits.ForceFactor = force.factor;
    ModelUnits.ForceLabel = force.label;
    ModelUnits.ForceIndex = forceNo;
    ModelUnits.DistanceFactor = distance.factor;
    ModelUnits.DistanceLabel = distance.label;
    ModelUnits.DistanceIndex = distanceNo;
    ModelUnits.AngleFactor = angle.factor;
    ModelUnits.AngleLabel = angle.label;
    ModelUnits.AngleIndex = angleNo;
}

std::string UnitText(const std::string& unitTemplate) {
    std::string text = unitTemplate;
    // Three passes over the same text: with force label N and distance label mm, "#/$" becomes
    // "N/$" and then "N/mm".
    ReplaceAll(text, '#', ModelUnits.ForceLabel);
    ReplaceAll(text, '~', ModelUnits.AngleLabel);
    ReplaceAll(text, '$', ModelUnits.DistanceLabel);
    return text;
}

std::string FormatValue(double x) {
    const double a = std::fabs(x);
    const char* pattern = "#,##0.000";
    // This test has to come first, since a value such as 1E-12 would also meet the "a < 0.001"
    // test below and print with an exponent. Traced: 0.5 prints as 0.50000, 250000 as 2.500E+05,
    // and 100000 itself still as 100,000.000.
    if (x != 0 && a < 1e-10)
        pattern = "0.000";
    else if (a >= 0.001 && a < 1)
        pattern = "0.00000";
    else if ((x != 0 && a < 0.001) || a > 100000)
        pattern = "0.000E+00";
    return FormatNumber(x, pattern);
}

std::string FormatValueShort(double x) {
    const double a = std::fabs(x);
    const char* pattern = "#,##0.0";
    // Unlike FormatValue there is no separate band from 0.001 to 1, so 0.5 prints as 0.5 while
    // 0.0005 prints as 5.00E-04.
    if (x != 0 && a < 1e-10)
        pattern = "0.0";
    else if ((x != 0 && a < 0.001) || a > 100000)
        pattern = "0.00E+00";
    return FormatNumber(x, pattern);
}

double ConvertAngle(double value, bool toDegrees) { return toDegrees ? value * 57.3 : value / 57.3; }

// The product is cut to Single before CLng rounds it, so very large sizes are whole only to Single
// precision; 0.5 inch gives 720.
int32_t InchesToTwips(float inches) { return CLng(static_cast<float>(inches * 1440.0f)); }

std::string SlashToDash(std::string& text) {
    for (char& ch : text)
        if (ch == '/') ch = '-';
    return text;
}

std::string SolvedCaption(const std::string& runType) {
    static const struct {
        const char* runType;
        const char* caption;
    } kCaptions[] = {
        {"Ride", "Solved in Ride"},
        {"Roll", "Solved in Roll"},
        {"Steering", "Solved in Steering"},
        {"LatForcePar", "Solved in Lateral Force In-Phase"},
        {"LatForceOpp", "Solved in Lateral Force Out-Phase"},
        {"Longitudinal", "Solved in Longitudinal"},
        {"AlignTorquePar", "Solved in Aligning Torque In-Phase"},
        {"AlignTorqueOpp", "Solved in Aligning Torque Out-Phase"},
        {"Custom", "Solved in Custom Force"},
        {"UserDefined", "Solved in User Defined Load/Displacement"},
    };
    // The match is exact and case-sensitive: "ride" finds no caption.
    for (const auto& c : kCaptions)
        if (runType == c.runType) return c.caption;
    return "";
}

bool SubFrameState() {
    for (const ComponentRecord& c : Components)
        if (c.ComponentType == kCompBushing && c.Show == 4) return true;
    return false;
}

}  // namespace modMCS
