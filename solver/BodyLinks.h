#pragma once
// Which moving bodies the model holds: a body is held when it is fixed (the table's first two
// rows, the ground pair), when a load case prescribes a displacement of one of its points, or
// when an assembly joins it to a held body, directly or through other bodies. A body that
// nothing holds leaves the equilibrium equations without a solution.
#include <string>

namespace modRun {

// One line "Body <name> is not joined to the ground or to a body that is" for every moving
// body with points that is not held, in table order; "" when every one is.
std::string UnjoinedBodies();

}  // namespace modRun
