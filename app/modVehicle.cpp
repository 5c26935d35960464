#include "app/modVehicle.h"

#include <array>
#include <string>

#include "app/ModelTables.h"
#include "app/clsUnitConvertion.h"
#include "app/modMCS.h"
#include "app/modPoints.h"
#include "app/modPointsDerived.h"
#include "util/NumberFormat.h"

namespace modVehicle {

namespace {

const std::string kSpindleReference = "SPINDLE REFERENCE";
const std::string kWheelCenter = "WHEEL CENTER";
const std::string kSym = "(SYM)";

constexpr double kDegreesPerRadian = 57.295779;

int Exact(const std::string& name) { return modPoints::FindPointNumber(name, kKeepText); }

// The first lookup, else the point whose name holds the base name and the side tag.
int OrTagged(int found, const std::string& name, const std::string& tag) {
    return found != -1 ? found : modPoints::FindPointNumber(name, tag);
}

// The mirror slot of a key point; a point that was not found stays not found (its mirror number
// would be a real point number).
int MirrorSlot(int found) { return found == -1 ? -1 : modPoints::SymmetricNumber(found); }

// The spindle reference's offset from the wheel centre in model axes: in vehicle axes (lateral
// toward the left, fore-aft, vertical) a point inboard of the modelled wheel, turned by the toe
// (rear only) and the camber as small-angle displacements.
std::array<double, 3> SpindleOffset(double camber, double toe) {
    const double d = 100.0 * DistanceUnits.ConvertFactor("mm", ModelUnits.DistanceLabel);
    const double inboard = modMCS::LateralAxis(true) > 0 ? -d : d;
    const double vehicle[3] = {inboard, SuspensionPosition == kRear ? d * toe / kDegreesPerRadian : 0.0,
                               d * camber / kDegreesPerRadian};
    std::array<double, 3> model{};
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 3; ++r) model[static_cast<size_t>(c - 1)] += AxisMatrix(r, c) * vehicle[r - 1];
    return model;
}

}  // namespace

bool SpindleReferenceFits(double camber, double toe) {
    std::array<double, 3> offset{};
    try {
        offset = SpindleOffset(camber, toe);
    } catch (const std::exception&) {
        return true;  // units the run cannot convert: the run says so itself
    }
    const int w = modPoints::FindPointIndex(kWheelCenter);
    for (int k = 1; k <= 3; ++k) {
        const double at = offset[static_cast<size_t>(k - 1)];
        if (!FitsSingle(at) || !FitsSingle(at + (w > 0 ? Points[w].Coord(k) : 0.0))) return false;
    }
    return true;
}

void PlaceSpindleReference() {
    int s = modPoints::FindPointIndex(kSpindleReference);
    if (s < 0) {
        modPoints::CreateDerivedPoints();
        return;
    }
    if (!modPoints::IsOwnRelationship(Points[s].RelativeType)) {
        // Placed by nothing or by a shared built-in relationship: give it its own offset first.
        modPoints::CreateDerivedPoints();
        s = modPoints::FindPointIndex(kSpindleReference);
        if (s < 0 || !modPoints::IsOwnRelationship(Points[s].RelativeType)) return;  // no wheel centre to place it from
    }

    // The offset in the model's own axes, so that the reference lies inboard of the modelled
    // wheel whatever the axis convention.
    const std::array<double, 3> model = SpindleOffset(InitialCamber, InitialToe);
    int rt = Points[s].RelativeType;
    modPoints::SetRelationship(kSpindleReference, model[0], model[1], model[2], rt);
}

void FindVehicleKeyPoints() {
    const bool leftModelled = modMCS::LateralAxis(true) > 0;
    auto& k = VehicleKeyPoints;
    auto put = [&](int slot, int number) { k[static_cast<size_t>(slot)] = static_cast<int16_t>(number); };

    if (leftModelled) {
        put(kKeyReferenceLeft, OrTagged(Exact(kSpindleReference), kSpindleReference, "LH"));
        put(kKeyWheelCenterLeft, OrTagged(modPoints::WheelCenterNumber(), kWheelCenter, "LH"));
        put(kKeyReferenceRight, OrTagged(Exact(kSpindleReference + kSym), kSpindleReference, "RH"));
        put(kKeyWheelCenterRight, OrTagged(Exact(kWheelCenter + kSym), kWheelCenter, "RH"));
    } else {
        put(kKeyReferenceLeft, OrTagged(Exact(kSpindleReference + kSym), kSpindleReference, "LH"));
        put(kKeyWheelCenterLeft, OrTagged(Exact(kWheelCenter + kSym), kWheelCenter, "LH"));
        put(kKeyReferenceRight, OrTagged(Exact(kSpindleReference), kSpindleReference, "RH"));
        put(kKeyWheelCenterRight, OrTagged(Exact(kWheelCenter), kWheelCenter, "RH"));
    }

    if (SuspensionPosition != kFront) {
        for (int slot = kKeyUpperBallJointLeft; slot <= kKeyPitmanArmBall; ++slot) put(slot, 0);
        return;
    }

    if (VirtualKingpin) {
        for (int slot = kKeyUpperBallJointLeft; slot <= kKeyLowerBallJointRight; ++slot) put(slot, 0);
    } else {
        const std::string upper = Exact("UPPER BALL JOINT") != -1 ? "UPPER BALL JOINT" : "UPPER STRUT MOUNT";
        const int up = Exact(upper), low = Exact("LOWER BALL JOINT");
        const int upSlot = leftModelled ? kKeyUpperBallJointLeft : kKeyUpperBallJointRight;
        const int upMirror = leftModelled ? kKeyUpperBallJointRight : kKeyUpperBallJointLeft;
        const int lowSlot = leftModelled ? kKeyLowerBallJointLeft : kKeyLowerBallJointRight;
        const int lowMirror = leftModelled ? kKeyLowerBallJointRight : kKeyLowerBallJointLeft;
        put(upSlot, up);
        put(upMirror, MirrorSlot(up));
        put(lowSlot, low);
        put(lowMirror, MirrorSlot(low));
    }

    int steering = Exact("RACK CENTER");
    if (steering == -1) steering = Exact("PITMAN ARM BALL");
    if (steering != -1) put(kKeyPitmanArmBall, steering);
}

void UpdateSteeringPointsFlag() {
    VirtualKingpin = false;
    if (SuspensionPosition != kFront) return;
    for (int slot = kKeyUpperBallJointLeft; slot <= kKeyLowerBallJointRight; ++slot)
        if (VehicleKeyPoints[static_cast<size_t>(slot)] == 0) VirtualKingpin = true;
}

}  // namespace modVehicle
