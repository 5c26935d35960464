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

// Whether an assembly other than a leaf beam ends at point `number` and joins it to another body.
bool JoinedToAnotherBody(int number, int body) {
    for (const AssemblyRecord& a : Assemblies) {
        const int c = modMCS::FindComponent(static_cast<int>(a.Component));
        if (c < 1 || Components[c].ComponentType == kCompLeafBeam) continue;
        int other = 0;
        if (a.Position == number) other = BodyRowOfPoint(a.Connection);
        else if (a.Connection == number) other = BodyRowOfPoint(a.Position);
        if (other > 0 && other != body) return true;
    }
    return false;
}
}  // namespace

std::vector<LeafJoin> LeafSpringJoins() {
    const struct {
        const char* point;
        const char* role;
        std::string to;
    } joins[] = {
        {kLeafEye, "eye", "the frame (a bushing to a ground point)"},
        {kLeafShackleEnd, "shackle end", std::string(kLeafShackleAtFrame) + " (a link: the shackle)"},
        {kLeafFrontClamp, "clamp", "the axle"},
        {kLeafRearClamp, "clamp", "the axle"},
    };
    std::vector<LeafJoin> out;
    for (const auto& j : joins) {
        const int p = modPoints::FindPointIndex(std::string(j.point));
        if (p < 1) continue;
        const int number = Points[p].PointNumber;
        const int body = BodyRowOfPoint(number);
        LeafJoin join;
        join.point = j.point;
        join.body = body > 0 ? Bodies[body].Name : std::string();
        join.what = std::string("its ") + j.role + " " + j.point + " to " + j.to;
        const std::string upper = modMCS::UpperCase(join.body);
        const bool onLeafBody = upper == kLeafFrontBody || upper == kLeafRearBody;
        join.made = body > 0 && (!onLeafBody || JoinedToAnotherBody(number, body));
        // A clamp on the body of its half's own end (as the leaf window made it before it put
        // the clamps on the axle) leaves the leaf beam nothing to bend, joined or not.
        const bool clamp = j.point == kLeafFrontClamp || j.point == kLeafRearClamp;
        const int end = modPoints::FindPointIndex(std::string(j.point == kLeafFrontClamp ? kLeafEye : kLeafShackleEnd));
        if (clamp && onLeafBody && end > 0 && BodyRowOfPoint(Points[end].PointNumber) == body) {
            join.made = false;
            join.what += ": the point lies on " + join.body +
                         " with the leaf's end, where the leaf beam has nothing to bend; delete it in the Points "
                         "window and enter it again in the Leaf Spring window, which puts it on the axle";
        }
        out.push_back(join);
    }
    return out;
}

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

    // The joins: both ends of every assembly whose component is in the model, but a leaf beam's.
    // A leaf beam carries its end by loads that are unknowns of the solve and gives neither of
    // its bodies a stiffness of its own: a body that only leaf beams hang on has no equation the
    // iteration can solve (its pivot is 0).
    std::vector<std::pair<int, int>> joins;
    for (const AssemblyRecord& a : Assemblies) {
        const int c = modMCS::FindComponent(static_cast<int>(a.Component));
        if (c < 1 || Components[c].ComponentType == kCompLeafBeam) continue;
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

    std::vector<LeafJoin> leaf = LeafSpringJoins();
    std::string lines;
    for (int b = 3; b <= nb; ++b)
        if (hasPoints[static_cast<size_t>(b)] && !held[static_cast<size_t>(b)]) {
            if (!lines.empty()) lines += "\r\n";
            lines += "Body " + Bodies[b].Name + " is not joined to the ground or to a body that is";
            // A generated leaf-spring body: the joins of its key points the user has still to add.
            std::string missing;
            for (const LeafJoin& j : leaf)
                if (!j.made && j.body == Bodies[b].Name) missing += (missing.empty() ? "" : " and ") + j.what;
            if (!missing.empty()) lines += ": join " + missing;
        }
    return lines;
}

}  // namespace modRun
