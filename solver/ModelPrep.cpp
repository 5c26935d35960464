#include "solver/ModelPrep.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "util/KvError.h"
#include "app/ModelTables.h"
#include "app/Module1.h"
#include "util/UserPrompt.h"
#include "app/modMCSLookups.h"
#include "solver/Orient.h"
#include "solver/Vec3.h"

namespace Module2 {
namespace {

constexpr const char* kCrLf = "\r\n";
constexpr const char* kSym = "(SYM)";
constexpr double kSolverPi = 3.1415926;  // the solver's pi, this value and no closer
constexpr int kMaxLeaves = 14;  // row k + 3 must exist in the 17 rows of a station table

Values3 Row(const LeafSpringTable& t, int row) {
    return MakeValues3(t.Station[row - 1][0], t.Station[row - 1][1], t.Station[row - 1][2]);
}
Values3 RowDelta(const LeafSpringTable& t, int row, int from) {
    const Values3 a = Row(t, row), b = Row(t, from);
    return MakeValues3(a[1] - b[1], a[2] - b[2], a[3] - b[3]);
}
void SetRow(LeafSpringTable& t, int row, const Matrix3x3& f, int column) {
    for (int c = 1; c <= 3; ++c) t.At(row, c) = f(c, column);
}

// Prepares one spring in place (t is a copy); returns "" or why it cannot be prepared.
std::string PrepareLeafSpring(LeafSpringTable& t, LeafSpringFrames& frames, double pi) {
    const int k = t.LeafCount;
    if (k < 0 || k > kMaxLeaves)
        return "has " + std::to_string(k) + " leaf stations (at most 14 can be solved)";

    // Sections; a row with a negative thickness keeps what it holds.
    for (int r = 1; r <= k; ++r) {
        const double th = t.At(r, 4), w = t.At(r, 5);
        if (th < 0) continue;
        const LeafSection s = LeafSectionProperties(th, w, pi);
        t.At(r, 16) = s.Area;
        t.At(r, 17) = s.Torsion;
        t.At(r, 18) = s.InertiaW;
        t.At(r, 19) = s.InertiaT;
    }
    // Segment lengths and frames.
    if (k >= 1) t.At(1, 6) = 0;
    for (int r = 2; r <= k; ++r) t.At(r, 6) = Norm(RowDelta(t, r, r - 1));
    for (int j = 1; j <= k - 1; ++j) {
        const Values3 d = RowDelta(t, j + 1, j);
        frames[j] = LeafSegmentFrame(d[1], d[2], d[3]);
    }
    // End frame from the two closing vectors: e1 along P, e2 U made orthogonal to P.
    Matrix3x3 end;
    if (CloseFrame(Row(t, k + 1), Row(t, k + 2), end) != FrameResult::Ok)
        return "has closing vectors (rows " + std::to_string(k + 1) + " and " +
               std::to_string(k + 2) + ") that are zero or parallel";
    SetRow(t, k + 1, end, 1);
    SetRow(t, k + 2, end, 2);
    SetRow(t, k + 3, end, 3);
    return "";
}

}  // namespace

LeafSection LeafSectionProperties(double t, double w, double pi) {
    LeafSection s;
    if (w > 0) {
        s.Area = t * w;
        s.InertiaW = w * t * t * t / 12;
        s.InertiaT = t * w * w * w / 12;
        const double a = std::max(t, w), b = std::min(t, w);
        s.Torsion = a > 0 ? a * b * b * b *
                                (16.0 / 3 - 3.36 * (b / a) * (1 - b * b * b * b / (12 * a * a * a * a))) /
                                16
                          : 0;
        return s;
    }
    const double r = t / 2;
    s.Area = pi * r * r;
    s.Torsion = pi * r * r * r * r / 2;
    if (w < 0) {
        const double q = -w / 2;
        s.Area -= pi * q * q;
        s.Torsion -= pi * q * q * q * q / 2;
    }
    s.InertiaW = s.Torsion / 2;
    s.InertiaT = s.InertiaW;
    return s;
}

Matrix3x3 LeafSegmentFrame(double dx, double dy, double dz) {
    Values3 d = MakeValues3(dx, dy, dz);
    double len = Norm(d);
    if (len == 0) {
        d = MakeValues3(1, 0, 0);
        len = 1;
    }
    // The auxiliary direction, scaled by that component of e1, makes e3 model +Z for every
    // horizontal segment whichever way it runs.
    const double ex = d[1] / len, ey = d[2] / len;
    Values3 v = std::fabs(ex) > std::fabs(ey) ? MakeValues3(0, ex, 0) : MakeValues3(-ey, 0, 0);
    if (v[1] == 0 && v[2] == 0) v = MakeValues3(1, 0, 0);
    Matrix3x3 f = Matrix3x3::Identity();
    CloseFrame(d, v, f);  // v is never zero nor parallel to d
    return f;
}

bool PRERUN() {
    int line = 100;
    try {
        std::string text;

        // Points: body numbers become body indexes.
        for (int p = 1; p <= Points.Count(); ++p)
            PointBodyIndexes[p] = static_cast<int16_t>(Module1::BodyIndex(PointBodyIndexes[p]));

        // Bodies from row 3 on are placed at their reference points.
        line = 102;
        for (int b = 3; b <= Bodies.Count(); ++b) {
            const int r = BodyReferencePoints[b];
            if (r >= 1) {
                for (int c = 1; c <= 3; ++c) BodyPositions[b][c] = Points[r].Coord(c);
            } else {
                if (text.empty()) text = kCrLf;
                text += Bodies[b].Name + kCrLf;
            }
        }
        if (!text.empty()) {
            MsgBox("No points have been assigned to the following body(s)" + text, MsgButtons::OK,
                   MsgIcon::None, "Error");
            return false;
        }

        // Assemblies: numbers become indexes; missing orientation points are collected.
        line = 104;
        for (int a = 1; a <= Assemblies.Count(); ++a) {
            const std::string& name = Assemblies[a].Name;
            const bool twin = name.find(kSym) != std::string::npos;
            AssemblyIndexSet& ix = AssemblyPointIndexes[a];
            const int comp = modMCS::FindComponent(static_cast<int>(ix[1]));
            if (comp >= 1) {
                ix[1] = static_cast<int16_t>(comp);
            } else {
                // The number would otherwise be read as a row of the component table.
                text += name + "   Component " + std::to_string(ix[1]) + kCrLf;
            }
            ix[2] = static_cast<int16_t>(Module1::FindPnt(ix[2]));
            ix[3] = static_cast<int16_t>(Module1::FindPnt(ix[3]));
            // A line or beam takes its axis from its end points and uses Reference1 only for
            // its plane, so a twin's missing Reference2 of such an element is never read.
            const int type = comp >= 1 ? Components[comp].ComponentType : 0;
            const bool secondUnused = type == kCompSpringDamper || type == kCompTubeBeam;
            for (int c = 4; c <= 5; ++c) {
                if (ix[c] == 0) continue;
                ix[c] = static_cast<int16_t>(Module1::FindPnt(ix[c]));
                if (ix[c] != -1) continue;
                if (twin && c == 5 && secondUnused) continue;
                text += name + "   Ref. Point " + std::to_string(c - 3) + kCrLf;
            }
            // Non-linear axis curves are type-7 components named after the owner and the axis
            // digit; an ordinary component of such a name is no curve.
            AxisCurveSet& curves = AssemblyAxisCurves[a];
            for (int axis = 1; axis <= 6; ++axis) {
                const int curve = comp >= 1 ? modMCS::FindAxisCurve(Components[comp].Name, axis) : -1;
                curves[axis] = static_cast<int16_t>(curve == -1 ? 0 : curve);
            }
        }

        // Leaf springs are prepared on copies, so a refused run leaves their tables alone.
        line = 106;
        std::vector<LeafSpringTable> springs;
        std::vector<LeafSpringFrames> frames(static_cast<size_t>(LeafSpringTables.Count()));
        for (int s = 1; s <= LeafSpringTables.Count(); ++s) {
            springs.push_back(LeafSpringTables[s]);
            frames[s - 1] = LeafSegmentFrames[s];
            const std::string why = PrepareLeafSpring(springs.back(), frames[s - 1], kSolverPi);
            if (!why.empty())
                text += "Leaf Spring " + std::to_string(s) + " (Beam " +
                        std::to_string(springs.back().BeamNumber) + ")   " + why + kCrLf;
        }

        line = 108;
        if (!text.empty()) {
            MsgBox(std::string("Check the following Assembly(s)") + kCrLf + text, MsgButtons::OK,
                   MsgIcon::None, "Model Errors");
            return false;
        }
        for (int s = 1; s <= LeafSpringTables.Count(); ++s) {
            LeafSpringTables[s] = springs[s - 1];
            LeafSegmentFrames[s] = frames[s - 1];
        }
        return true;
    } catch (const KvError& e) {
        // A preparation that did not finish must not start the run.
        ReportError(e.what(), "Module2", "PRERUN", line);
        return false;
    }
}

}  // namespace Module2
