#pragma once
// The vehicle data as the vehicle-parameters window edits it: the fields' texts as the window
// shows them, their sign and percent rules, the hidden key-point fields, and Apply.
#include <array>
#include <string>

namespace VehicleParameters {

// The value fields, in the order Apply reads them.
enum Field : int {
    kCGHeight,
    kWheelbase,
    kTireSLR,
    kTireRate,
    kFrontBraking,
    kFrontAxleMass,
    kRearAxleMass,
    kFrontDrivingTorque,
    kGearRatio,
    kAxleRatio,
    kInitialToe,
    kInitialCamber,
    kCFactor,
    kFieldCount
};

struct Entries {
    std::array<std::string, kFieldCount> Text;
    // Fields whose text the user changed; the others keep the stored value on Apply.
    std::array<bool, kFieldCount> Edited{};
    bool Axle = false;     // "Solid Front Axle" / "Independent Rear Axle": the tire radius negative
    bool Brakes = false;   // "Inboard Brakes w/Geared Hubs": the gear reduction counts
    bool LiveAxle = false; // "Live Axle": the axle ratio counts
    bool TireRateInModel = true;  // hidden and always ticked: the rate is stored negative
    std::array<std::string, 9> KeyPoints;  // the hidden key-point fields
};

struct Captions {
    std::string Window, AxleBox, ToeCaption, ToeUnits;
    bool Front = false, Rear = false;  // which position rules apply
};

// The window's captions for the stored suspension position.
Captions CaptionsFor(int suspensionPosition);
// A field's text as loading shows it (percent fields x 100 in "0.0", camber and toe "0.000",
// the tire radius and rate as absolute values, the rest in general form).
std::string ShownText(Field f);
// The fields as loading fills them: the check boxes from the stored slots, the gear and axle
// fields "0" while their box is unticked, the hidden key-point fields from the point names.
Entries Load();
// The hidden key-point fields for the stored points (fields 4..8 "0" unless a front suspension
// without a virtual kingpin).
std::array<std::string, 9> KeyPointFields(bool virtualKingpin, const std::array<std::string, 9>& loaded);

// Apply: every field into its cell by its rule, each step on its own: a text that does not read
// as a number reports "Type mismatch" (as frmVehicle.cmdApply_Click at the step's line) and
// keeps that value; then the key points are recomputed and the model is marked changed.
void Apply(const Entries& e);

}  // namespace VehicleParameters
