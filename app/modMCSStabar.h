#pragma once
// The stabilizer bar's centre connection and its graphic elements, kept in line with the bar
// that the stabilizer-bar generator builds from its points and the component "Stabar Center".

namespace modMCS {

// True when some assembly is named "Stabar Center" (trimmed, any case).
bool HasStabarCenter();

// on: appends the assembly "Stabar Center" between "Stabar at Bushing" and its "(SYM)" twin
// when there is none; off: deletes it. Then UpdateStabarGraphics(on). When the component or a
// bushing point the connection needs is missing, a message names it and nothing changes.
void SetStabarCenter(bool on);

// on: writes the seven graphic elements of the bar, its links and its bushings (in place where
// they exist, appended otherwise), sized from P1 of the component "Stabar Center"; a missing
// component or point is named in a message and nothing is written. off: when the element
// "Stabar End" exists, deletes each of the seven that exists.
void UpdateStabarGraphics(bool on);

}  // namespace modMCS
