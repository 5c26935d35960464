#pragma once
// What the headless solve driver (tools/solve_model) does around a run: the standard load cases
// of a run type, and the results as comma-separated text.
#include <ostream>
#include <string>

namespace modRun {

// Writes the load cases of runType ("Ride", "Roll", ..., "Custom"; not "UserDefined") the way the
// load-case dialog's Solve does, from the dialog's inputs stored in the settings file or their
// defaults. A Custom run without a stored apply point applies its loads at the left wheel centre.
// False after a message when the run type is unknown or the inputs are refused; the model's
// load cases are then as they were.
bool WriteStandardLoadCases(const std::string& runType);

// The results of the last run, one line per point of every reported case (a case whose name is
// not the single blank of an intermediate step): "point,<case name>,<point number>,X,Y,Z"; and,
// when the run evaluated the design factors, one line per SDF: "sdf,<case name>,<SDF number>,
// left,average,right". Numbers at full precision (17 significant digits); a case name holding a
// comma or a double quote is quoted.
void WriteResultsCsv(std::ostream& out);

}  // namespace modRun
