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

// Apply: first every edited field the window reads is checked (a number its cell can hold; an
// empty CFactor is 10, an empty toe, camber or gear reduction 0, any other empty field no
// number; a camber, or a rear toe, that would put the spindle reference beyond a point
// coordinate, which no run can use): the first that fails is refused by its caption with a
// message, nothing is stored and the refusal is returned through refusal. Then every field into its cell by its rule, the
// key points recomputed and the model marked changed.
bool Apply(const Entries& e, std::string* refusal = nullptr);

// The caption a refusal names the field by.
std::string FieldName(Field f, bool front);

}  // namespace VehicleParameters
