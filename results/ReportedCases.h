#pragma once
// Which load cases the result views list, and whether the result tables still belong to the
// open model.
//
// A reported case is a load case whose name is not the single blank " " (the intermediate steps
// of a run). The load-case dialog writes all intermediate steps first, so list position p
// (0-based) of a list of reported cases is load case p + (number of blank names) + 1.
//
// The result tables keep the last run's contents until the next run sizes them again; a model
// reload or a point edit only clears ModelSolved. Every view and export asks here before it
// reads them, so it never shows an older run's values and never reads past the tables.
#include <vector>

namespace ReportedCases {

bool IsReported(int loadCase);
// Number of load cases named " ".
int UnreportedCount();
// Indexes of the reported cases in LoadCases order.
std::vector<int> List();
// Load case of list position p: p + unreported + 1.
inline int CaseOfPosition(int position, int unreported) { return position + unreported + 1; }

// The model is solved and SdfValues and SdfComments are sized for its load cases.
bool SdfResultsCurrent();
// The model is solved and the point, body and assembly result tables are sized for its load
// cases, points, bodies and assemblies.
bool CaseResultsCurrent();
// The same for one load case (1..LoadCases count).
bool SdfCaseAvailable(int loadCase);
bool CaseAvailable(int loadCase);

// SDF 91 (extra 1) or 92 (extra 2) of a case, slot 1 average, 2 left, 3 right; 0 for a case the
// run filed no design factors for.
float SdfExtra(int loadCase, int slot, int extra);

}  // namespace ReportedCases
