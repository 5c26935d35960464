#include "solver/BodyLinks.h"

#include <utility>
#include <vector>

#include "app/ModelTables.h"
#include "app/Module1.h"
#include "app/modMCSLookups.h"
#include "app/modPoints.h"

namespace modRun {

namespace {
// The table row of the body a point number lies on, 0 when there is none.
int BodyRowOfPoint(int pointNumber) {
    if (Module1::FindPnt(pointNumber) < 1) return 0;
    const int row = Module1::BodyIndex(modPoints::PointBody(pointNumber));
    return Bodies.Valid(row) ? row : 0;
}
}  // namespace

std::string UnjoinedBodies() {
    const int nb = Bodies.Count();
    std::vector<char> held(static_cast<size_t>(nb) + 1, 0), hasPoints(static_cast<size_t>(nb) + 1, 0);
    for (int b = 1; b <= nb && b <= 2; ++b) held[static_cast<size_t>(b)] = 1;
    for (const PointRecord& p : Points)
        if (const int b = BodyRowOfPoint(p.PointNumber)) hasPoints[static_cast<size_t>(b)] = 1;
    const int cases = LoadCases.Count();
    for (const LoadStatementRecord& s : LoadStatements)
        if (s.Kind == kLoadDisplacement && s.CaseNumber >= 1 && s.CaseNumber <= cases)
            if (const int b = BodyRowOfPoint(s.ElementNumber)) held[static_cast<size_t>(b)] = 1;

    // The joins: both ends of every assembly whose component is in the model.
    std::vector<std::pair<int, int>> joins;
    for (const AssemblyRecord& a : Assemblies) {
        if (modMCS::FindComponent(static_cast<int>(a.Component)) < 1) continue;
        const int from = BodyRowOfPoint(a.Position), to = BodyRowOfPoint(a.Connection);
        if (from > 0 && to > 0 && from != to) joins.emplace_back(from, to);
    }
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [from, to] : joins) {
            char &x = held[static_cast<size_t>(from)], &y = held[static_cast<size_t>(to)];
            if (x != y) {
                x = y = 1;
                grew = true;
            }
        }
    }

    std::string lines;
    for (int b = 3; b <= nb; ++b)
        if (hasPoints[static_cast<size_t>(b)] && !held[static_cast<size_t>(b)]) {
            if (!lines.empty()) lines += "\r\n";
            lines += "Body " + Bodies[b].Name + " is not joined to the ground or to a body that is";
        }
    return lines;
}

}  // namespace modRun
