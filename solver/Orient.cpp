/*
 * Derives from the design geometry a frame for each assembly, the offset of each point from its
 * body's origin and the length of each tube beam. OREINT does this in three passes, the first of
 * which calls CloseFrame with two directions taken from the assembly's points. The points must
 * still hold their design coordinates and BodyPositions the matching body origins, because frames
 * and offsets are both measured from them.
 */
#include "solver/Orient.h"

#include <cmath>
#include <string>

#include "util/KvError.h"
#include "app/ModelTables.h"
#include "util/UserPrompt.h"
#include "solver/SolverState.h"
#include "solver/Vec3.h"

namespace Module2 {
namespace {

constexpr const char* kCrLf = "\r\n";
// A second direction whose product with the first is below this share of their lengths does
// not fix a plane: rounding alone would choose the frame.
constexpr double kCollinearTolerance = 1e-9;

Values3 PointAt(int index) {
    const PointRecord& p = Points[index];
    return MakeValues3(p.X, p.Y, p.Z);
}

Values3 Difference(const Values3& a, const Values3& b) {
    return MakeValues3(a[1] - b[1], a[2] - b[2], a[3] - b[3]);
}

Values3 Unit(const Values3& a, double length) {
    return MakeValues3(a[1] / length, a[2] / length, a[3] / length);
}

bool FrameFailure(const std::string& what, const std::string& assembly) {
    MsgBox(what + kCrLf + "in Assembly " + assembly, MsgButtons::OK);
    SolveAbortCode = 1;
    return false;
}

}  // namespace

FrameResult CloseFrame(const Values3& d, const Values3& v, Matrix3x3& frame) {
    const double ld = Norm(d);
    // Written as a negated comparison so that a NaN length is rejected along with zero.
    if (!(ld > 0) || !std::isfinite(ld)) return FrameResult::ZeroAxis;
    const Values3 w = Cross(d, v);
    const double lw = Norm(w);
    if (!(lw > kCollinearTolerance * ld * Norm(v)) || !std::isfinite(lw))
        return FrameResult::Collinear;
    // Crossing back gives the part of v square to d: d = (2,0,0) and v = (1,1,0) give w = (0,0,2)
    // and u = (0,4,0), hence the model axes.
    const Values3 u = Cross(w, d);
    SetColumn(frame, 1, Unit(d, ld));
    SetColumn(frame, 2, Unit(u, Norm(u)));
    SetColumn(frame, 3, Unit(w, lw));
    return FrameResult::Ok;
}

bool OREINT() {
    enum class Pass { Frames, Points, Beams } pass = Pass::Frames;
    int current = 0;
    try {
        const int na = Assemblies.Count();
        // Assemblies skipped below for want of an orientation point keep this identity.
        for (int a = 1; a <= na; ++a) AssemblyFrames[a] = Matrix3x3::Identity();

        for (int a = 1; a <= na; ++a) {
            current = a;
            AssemblyIndexSet& ix = AssemblyPointIndexes[a];
            const int type = Components[ix[1]].ComponentType;
            if (type == kCompSpringDamper || type == kCompTubeBeam) {
                // The element's own line is axis 1; Reference1 fixes the plane.
                ix[5] = ix[4];
                ix[4] = ix[3];
            }
            if (ix[4] == 0) continue;  // acts along the model axes

            const Values3 p0 = PointAt(ix[2]);
            const Values3 d = Difference(PointAt(ix[4]), p0);
            // Without a second point, v is a model axis that cannot be parallel to d: d = (5,1,0)
            // takes Y, while d = (0,0,3) takes X.
            Values3 v;
            if (ix[5] > 0) v = Difference(PointAt(ix[5]), p0);
            else if (std::fabs(d[1]) > std::fabs(d[2])) v = MakeValues3(0, 1, 0);
            else v = MakeValues3(1, 0, 0);

            switch (CloseFrame(d, v, AssemblyFrames[a])) {
            case FrameResult::ZeroAxis:
                return FrameFailure("Orientation - 1 same as position", Assemblies[a].Name);
            case FrameResult::Collinear:
                return FrameFailure("Collinear orientation points", Assemblies[a].Name);
            case FrameResult::Ok: break;
            }
        }

        pass = Pass::Points;
        for (int p = 1; p <= Points.Count(); ++p) {
            current = p;
            // POSI later rotates this offset and adds the body's position, so a point at X = 120
            // on a body at X = 100 stores 20.
            const Values6& origin = BodyPositions[PointBodyIndexes[p]];
            for (int k = 1; k <= 3; ++k) PointLocalOffsets[p][k] = Points[p].Coord(k) - origin[k];
        }

        pass = Pass::Beams;
        for (int a = 1; a <= na; ++a) {
            current = a;
            const AssemblyIndexSet& ix = AssemblyPointIndexes[a];
            // Column 3 still holds the Connection point here, since the first pass only copied it.
            if (Components[ix[1]].ComponentType == kCompTubeBeam)
                BeamDesignLengths[a] = Norm(Difference(PointAt(ix[3]), PointAt(ix[2])));
        }
        return true;
    } catch (const KvError&) {
        // The pass tells whether current is a point or an assembly, and the validity tests keep
        // the message itself from failing on a bad index.
        std::string context;
        if (pass == Pass::Points) {
            context = "A body doesn't exist for this point:  " +
                      (Points.Valid(current) ? Points[current].Name : std::string());
        } else {
            context = "Problem with this Assembly:  " +
                      (Assemblies.Valid(current) ? Assemblies[current].Name : std::string());
        }
        // One message: the error's own text would only say the same in other words.
        MsgBox(std::string("Error Occurred in Oreint Routine") + kCrLf + context + kCrLf +
                   "Model won't solve",
               MsgButtons::OK);
        return false;
    }
}

}  // namespace Module2
