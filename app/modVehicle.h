#pragma once
// The model items that follow the vehicle data before a solve: the spindle reference's camber
// and toe, the vehicle key points located by name, and the virtual-kingpin flag.
#include <cstdint>

// Slots of VehicleKeyPoints.
enum VehicleKeyPointSlot : int {
    kKeyReferenceLeft = 0,
    kKeyWheelCenterLeft = 1,
    kKeyReferenceRight = 2,
    kKeyWheelCenterRight = 3,
    kKeyUpperBallJointLeft = 4,
    kKeyLowerBallJointLeft = 5,
    kKeyUpperBallJointRight = 6,
    kKeyLowerBallJointRight = 7,
    kKeyPitmanArmBall = 8,
};

namespace modVehicle {

// Gives the spindle reference's own relationship the offset of a point 100 mm from the wheel
// centre turned by InitialCamber (and, at the rear, InitialToe): (toe, -100 mm, camber) as
// small-angle displacements. Without a spindle reference the derived points are created
// instead; one not yet placed by a relationship of its own gets one first.
void PlaceSpindleReference();

// Whether a run can place the spindle reference for this camber and toe (degrees; the toe
// counts at the rear only): its offset, added to the wheel centre, must lie within the range of
// a point coordinate (a Single). Beyond it every run fails while the relative points are placed.
// Units the run cannot convert count as fitting: the run reports them itself.
bool SpindleReferenceFits(double camber, double toe);

// Fills VehicleKeyPoints from the point names. A slot whose point is not found holds -1, and so
// does its mirror slot; slots that do not apply (a rear suspension's, or a virtual kingpin's
// ball joints) hold 0. Slot 8 keeps its value when neither "RACK CENTER" nor "PITMAN ARM BALL"
// exists.
void FindVehicleKeyPoints();

// VirtualKingpin = front suspension with a ball-joint slot 4..7 of 0.
void UpdateSteeringPointsFlag();

}  // namespace modVehicle
