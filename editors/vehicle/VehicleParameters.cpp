/*
 * Moves the vehicle parameters between the program's shared state and the texts of the window.
 * Load refreshes the key points and formats the stored values; Apply reads the edited texts first
 * and stores nothing until they have all passed, then finds the key points again and marks the
 * model changed. Some VehicleValues slots also encode a check box, through their sign or through
 * being zero, so value and flag have to be written together.
 */
#include "editors/vehicle/VehicleParameters.h"

#include <cfloat>
#include <cmath>
#include <functional>

#include "app/ModelTables.h"
#include "app/modMCS.h"
#include "app/modMCSLookups.h"
#include "app/modPoints.h"
#include "app/modVehicle.h"
#include "util/BoxEntry.h"
#include "util/NumberFormat.h"
#include "util/UserPrompt.h"
#include "util/modSafeFunctions.h"

namespace VehicleParameters {

namespace {

// The captions the window shows beside the fields, by which a refusal names them.
const char* const kCaptions[kFieldCount] = {
    "Vehicle C.G. Height", "Vehicle Wheelbase", "Tire SLR", "Tire Radial Spring Rate", "% Front Braking",
    "Front Axle Weight", "Rear Axle Weight", "% Front Driving Torque", "Gear Reduction At Hub", "Axle Ratio",
    "Initial Toe", "Camber Adjustment", "CFactor"};

// How Apply reads a field: the cell it is stored in, and what an empty text means there.
struct Reading {
    BoxField field;
    EmptyBox empty;
    // Used only when empty is EmptyBox::Zero; for a required field the 0.0 is just a filler.
    double emptyValue;
};
Reading ReadingOf(Field f) {
    switch (f) {
    case kGearRatio: return {BoxField::Single, EmptyBox::Zero, 0.0};
    case kInitialToe:
    case kInitialCamber: return {BoxField::Double, EmptyBox::Zero, 0.0};
    // Despite EmptyBox::Zero, an emptied CFactor means 10, not 0.
    case kCFactor: return {BoxField::Double, EmptyBox::Zero, 10.0};
    default: return {BoxField::Single, EmptyBox::Required, 0.0};
    }
}

float Slot(int i) { return VehicleValues[static_cast<size_t>(i)]; }
// Narrows to float, which is why the fields kept in slots are read as BoxField::Single.
void SetSlot(int i, double v) { VehicleValues[static_cast<size_t>(i)] = static_cast<float>(v); }

int Exact(const std::string& name) { return modPoints::FindPointNumber(name, "-9999"); }
// A point that was not found (-1) gets the fixed number -501 instead of being passed to
// SymmetricNumber.
int Mirror(int n) { return n == -1 ? -501 : modPoints::SymmetricNumber(n); }

}  // namespace

Captions CaptionsFor(int position) {
    Captions c;
    c.Window = "Vehicle Parameters";
    c.AxleBox = "Solid Front Axle";
    c.Front = position == kFront;
    c.Rear = position == kRear;
    if (c.Front) c.Window += " - Front Suspension";
    if (c.Rear) {
        c.Window += " - Rear Suspension";
        c.AxleBox = "Independent Rear Axle";
    }
    // The toe field is a tie rod adjustment at the front and a toe elsewhere. Caption and unit
    // switch together, and FieldName makes the same choice for messages.
    c.ToeCaption = c.Front ? "Tie Rod Adjustment:" : "Initial Toe:";
    c.ToeUnits = modMCS::UnitText(c.Front ? "$" : "~");
    return c;
}

std::string ShownText(Field f) {
    switch (f) {
    case kCGHeight: return ShortestSingle(Slot(1));
    case kWheelbase: return ShortestSingle(Slot(2));
    // The sign of slots 3 and 4 is a flag that Apply sets from Axle and TireRateInModel, so only
    // the magnitude is shown.
    case kTireSLR: return ShortestSingle(std::fabs(Slot(3)));
    case kTireRate: return ShortestSingle(std::fabs(Slot(4)));
    // Stored as a fraction and shown as a percentage with one decimal: 0.6234 appears as 62.3.
    // Storing that text back would lose digits, which is why Apply skips unedited fields.
    case kFrontBraking: return FormatNumber(Slot(5) * 100.0, "0.0");
    case kAxleRatio: return ShortestSingle(Slot(6));
    case kFrontAxleMass: return ShortestSingle(Slot(7));
    case kRearAxleMass: return ShortestSingle(Slot(8));
    case kFrontDrivingTorque: return FormatNumber(Slot(10) * 100.0, "0.0");
    case kGearRatio: return ShortestSingle(Slot(11));
    case kCFactor: return ShortestDouble(CFactor);
    case kInitialCamber: return FormatNumber(InitialCamber, "0.000");
    case kInitialToe: return FormatNumber(InitialToe, "0.000");
    default: return "";
    }
}

std::array<std::string, 9> KeyPointFields(bool virtualKingpin, const std::array<std::string, 9>& loaded) {
    std::array<std::string, 9> f = loaded;
    const int s = Exact("SPINDLE REFERENCE"), w = modPoints::WheelCenterNumber();
    const bool left = modMCS::LateralAxis(true) > 0;
    // Fields 0 to 3 hold spindle and wheel centre of one side, then of the other; the lateral axis
    // sign decides whether the named points or their mirrors come first.
    const int order[4] = {left ? s : Mirror(s), left ? w : Mirror(w), left ? Mirror(s) : s, left ? Mirror(w) : w};
    for (int i = 0; i < 4; ++i) f[static_cast<size_t>(i)] = std::to_string(order[i]);
    if (SuspensionPosition == kFront && !virtualKingpin) {
        int u = Exact("UPPER BALL JOINT");
        // A strut suspension has no upper ball joint, so its upper mount stands in. When neither
        // exists, fields 4 and 6 keep their loaded values.
        if (u == -1) u = Exact("UPPER STRUT MOUNT");
        const int b = Exact("LOWER BALL JOINT");
        if (u != -1) {
            f[4] = std::to_string(left ? u : Mirror(u));
            f[6] = std::to_string(left ? Mirror(u) : u);
        }
        f[5] = std::to_string(left ? b : Mirror(b));
        f[7] = std::to_string(left ? Mirror(b) : b);
    } else {
        for (int i = 4; i <= 8; ++i) f[static_cast<size_t>(i)] = "0";
    }
    return f;
}

Entries Load() {
    // Has to come first, because VehicleKeyPoints is read further down.
    modVehicle::FindVehicleKeyPoints();
    Entries e;
    for (int f = 0; f < kFieldCount; ++f) e.Text[static_cast<size_t>(f)] = ShownText(static_cast<Field>(f));
    e.Axle = Slot(3) < 0;
    e.Brakes = Slot(11) != 0;
    e.LiveAxle = Slot(6) != 0;
    if (!e.Brakes) e.Text[kGearRatio] = "0";
    if (!e.LiveAxle) e.Text[kAxleRatio] = "0";
    std::array<std::string, 9> loaded;
    for (int i = 0; i < 9; ++i) loaded[static_cast<size_t>(i)] = std::to_string(VehicleKeyPoints[static_cast<size_t>(i)]);
    // Loading can change shared state: a front suspension whose key point 4 is 0 switches
    // VirtualKingpin on, and KeyPointFields then gives 0 for the kingpin fields.
    if (SuspensionPosition == kFront && VehicleKeyPoints[4] == 0) {
        VirtualKingpin = true;
        for (int i = 4; i <= 7; ++i) loaded[static_cast<size_t>(i)] = "0";
    }
    e.KeyPoints = KeyPointFields(SuspensionPosition == kFront && VirtualKingpin, loaded);
    return e;
}

std::string FieldName(Field f, bool front) {
    if (f == kInitialToe) return front ? "Tie Rod Adjustment" : "Initial Toe";
    return kCaptions[f];
}

// Works in two phases: every edited text is parsed into typed and checked, and only then is
// anything stored, so a refusal leaves the model as it was.
bool Apply(const Entries& e, std::string* refusal) {
    auto edited = [&](Field f) { return e.Edited[static_cast<size_t>(f)]; };
    auto text = [&](Field f) { return e.Text[static_cast<size_t>(f)]; };
    // Fields the user did not touch keep the stored value, not their rounded display; a field
    // Apply does not read (a gear or axle ratio whose box is unticked) is not checked.
    std::array<double, kFieldCount> typed{};
    for (int i = 0; i < kFieldCount; ++i) {
        const Field f = static_cast<Field>(i);
        if (!edited(f) || (f == kGearRatio && !e.Brakes) || (f == kAxleRatio && !e.LiveAxle)) continue;
        const Reading how = ReadingOf(f);
        // Only a text of length 0 takes the field's empty meaning; blanks alone are no number.
        const std::string& t = text(f);
        BoxNumber r;
        if (t.empty() && how.empty == EmptyBox::Zero) {
            r.ok = true;
            r.value = how.emptyValue;
        } else {
            // Blanks alone are passed on as an empty required entry, so they are refused even in a
            // field where an empty text has a meaning.
            r = ReadBoxNumber(modMCS::TrimBlanks(t).empty() ? std::string() : t,
                              FieldName(f, SuspensionPosition == kFront), how.field, EmptyBox::Required);
        }
        if (!r.ok) {
            if (refusal) *refusal = r.message;
            MsgBox(r.message, MsgButtons::OK, MsgIcon::Exclamation, "Vehicle Parameters");
            return false;
        }
        typed[static_cast<size_t>(i)] = r.value;
    }
    // The run places the spindle reference from the camber (and, at the rear, the toe): a value
    // that puts it beyond a coordinate would make every run fail, so it is refused here.
    {
        const double camber = edited(kInitialCamber) ? typed[kInitialCamber] : InitialCamber;
        const double toe = edited(kInitialToe) ? typed[kInitialToe] : InitialToe;
        Field blamed = kFieldCount;
        // Camber is tried first with a toe of 0, so that the message blames the right field: toe
        // is named only when camber alone would fit. An unedited field takes part with its stored
        // value.
        if (!modVehicle::SpindleReferenceFits(camber, 0.0)) blamed = kInitialCamber;
        else if (!modVehicle::SpindleReferenceFits(camber, toe)) blamed = kInitialToe;
        if (blamed != kFieldCount) {
            const std::string message = "The entry " + modSafeFunctions::QuoteItem(text(blamed)) + " in " +
                                        FieldName(blamed, SuspensionPosition == kFront) +
                                        " puts the spindle reference beyond the range of a point coordinate "
                                        "(-3.402823E+38 to 3.402823E+38): no run could use it.";
            if (refusal) *refusal = message;
            MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation, "Vehicle Parameters");
            return false;
        }
    }

    int line = 100;
    // Runs one assignment under its own number; an exception is reported with that number and the
    // remaining steps still run.
    auto step = [&](int at, const std::function<void()>& run) {
        line = at;
        try {
            run();
        } catch (const std::exception& ex) {
            ReportError(ex.what(), "frmVehicle", "cmdApply_Click", line);
        }
    };
    // Gives the parsed entry for an edited field and the stored value at full precision otherwise.
    auto value = [&](Field f, double stored) { return edited(f) ? typed[static_cast<size_t>(f)] : stored; };

    for (int i = 0; i <= 8; ++i)
        step(100 + 2 * i, [&] { VehicleKeyPoints[static_cast<size_t>(i)] = CInt(Val(e.KeyPoints[static_cast<size_t>(i)])); });
    step(120, [&] { SetSlot(1, value(kCGHeight, Slot(1))); });
    step(122, [&] { SetSlot(2, value(kWheelbase, Slot(2))); });
    step(124, [&] {
        // The magnitude is taken before the sign is set again, so changing only Axle works: a
        // stored -300 becomes 300 when it is unticked, and repeated calls do not flip it.
        const double r = value(kTireSLR, std::fabs(Slot(3)));
        SetSlot(3, e.Axle ? -r : r);
    });
    step(126, [&] {
        const double r = value(kTireRate, std::fabs(Slot(4)));
        SetSlot(4, e.TireRateInModel ? -r : r);
    });
    // Only a typed percentage is divided, 60 becoming 0.6; the stored value is already a fraction.
    step(128, [&] { SetSlot(5, edited(kFrontBraking) ? typed[kFrontBraking] / 100.0 : Slot(5)); });
    step(130, [&] { SetSlot(7, value(kFrontAxleMass, Slot(7))); });
    step(132, [&] { SetSlot(8, value(kRearAxleMass, Slot(8))); });
    step(134, [&] { SetSlot(10, edited(kFrontDrivingTorque) ? typed[kFrontDrivingTorque] / 100.0 : Slot(10)); });
    // A 0 in slot 11 is how Load recognises that Brakes is unticked; slot 6 does the same for
    // LiveAxle.
    step(136, [&] { SetSlot(11, !e.Brakes ? 0.0 : value(kGearRatio, Slot(11))); });
    step(138, [&] { SetSlot(6, !e.LiveAxle ? 0.0 : value(kAxleRatio, Slot(6))); });
    step(140, [&] { InitialToe = value(kInitialToe, InitialToe); });
    step(142, [&] { InitialCamber = value(kInitialCamber, InitialCamber); });
    step(144, [&] { CFactor = value(kCFactor, CFactor); });
    step(146, [&] { modVehicle::FindVehicleKeyPoints(); });
    ModelChanged = true;
    return true;
}

}  // namespace VehicleParameters
