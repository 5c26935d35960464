#pragma once
// Which moving bodies the model holds: a body is held when it is fixed (the table's first two
// rows, the ground pair), when a load case prescribes a displacement of one of its points, or
// when an assembly other than a leaf beam joins it to a held body, directly or through other
// bodies (a leaf beam gives neither of its bodies a stiffness of its own). A body that nothing
// holds leaves the equilibrium equations without a solution.
#include <string>
#include <vector>

namespace modRun {

// The names the leaf-spring generator gives its bodies and key points.
inline constexpr const char* kLeafFrontBody = "LEAF SPRING FRONT";
inline constexpr const char* kLeafRearBody = "LEAF SPRING REAR";
inline constexpr const char* kLeafEye = "BUSHING CENTER AT FRONT EYE";
inline constexpr const char* kLeafFrontClamp = "FRONT CLAMP POINT";
inline constexpr const char* kLeafRearClamp = "REAR CLAMP POINT";
inline constexpr const char* kLeafShackleAtFrame = "SHACKLE AT FRAME";
inline constexpr const char* kLeafShackleEnd = "SPRING AT SHACKLE";

// One join a generated leaf spring needs before it can be solved: its eye to the frame, its
// shackle end to the shackle at the frame, each of its clamps to the axle. A key point that lies
// on neither generated leaf body (the clamps, which the leaf window puts on the axle) needs none;
// one on a leaf body needs an assembly, other than a leaf beam, that joins it to another body,
// except a clamp on the body of its half's eye or shackle end (a spring made before the clamps
// went on the axle): no join lets that beam bend, so the clamp has to be made again on the axle.
struct LeafJoin {
    std::string point;  // the key point's name
    std::string body;   // the name of the body it lies on
    std::string what;   // "its eye BUSHING CENTER AT FRONT EYE to the frame (a bushing to a ground point)"
    bool made = false;
};
// The joins of the key points the model has, eye, shackle end, front and rear clamp in order.
std::vector<LeafJoin> LeafSpringJoins();

// One line "Body <name> is not joined to the ground or to a body that is" for every moving
// body with points that is not held, in table order; "" when every one is. For a generated
// leaf-spring body the line goes on with the joins of its key points that are not made.
std::string UnjoinedBodies();

}  // namespace modRun
