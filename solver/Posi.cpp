// Body positions and element evaluation: the first half of every residual evaluation.
#include <cmath>
#include <string>

#include "app/Module1.h"
#include "app/ModelTables.h"
#include "app/ProgramState.h"
#include "util/UserPrompt.h"
#include "solver/Elements.h"
#include "solver/LeafBeam.h"
#include "solver/Module2Iteration.h"
#include "solver/Orient.h"
#include "solver/Rotation.h"

namespace Module2 {

namespace {

// A fault met while evaluating one assembly that no element status describes.
struct AssemblyFault {
    std::string What;
};

Values3 PointPosition(int p) {
    const PointRecord& r = Points[p];
    return MakeValues3(r.X, r.Y, r.Z);
}

Values3 Difference(const Values3& a, const Values3& b) {
    return MakeValues3(a[1] - b[1], a[2] - b[2], a[3] - b[3]);
}

// Upper-cased Name equals "TIE ROD", without building a string.
bool IsTieRod(const std::string& name) {
    static const char kTieRod[] = "TIE ROD";
    if (name.size() != sizeof(kTieRod) - 1) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != kTieRod[i]) return false;
    }
    return true;
}

int RoundedPointNumber(double p) {
    const double r = std::nearbyint(p);  // half to even, as the model's Integer conversion
    if (!(r >= -32768.0 && r <= 32767.0)) throw Overflow();
    return static_cast<int>(r);
}

// The end-2 triad of a leaf beam from its two orientation points (component P5, P6), in the
// frame of the assembly.
Matrix3x3 LeafEndTriad(const ComponentRecord& comp, const Values3& end2, const Matrix3x3& orientation) {
    const int q5 = Module1::FindPnt(RoundedPointNumber(comp.Param(5)));
    const int q6 = Module1::FindPnt(RoundedPointNumber(comp.Param(6)));
    if (q5 < 1 || q6 < 1) throw AssemblyFault{"an orientation point of the leaf beam does not exist"};
    Matrix3x3 T;
    switch (CloseFrame(Difference(PointPosition(q5), end2), Difference(PointPosition(q6), end2), T)) {
        case FrameResult::ZeroAxis: throw AssemblyFault{"the leaf beam's first orientation point lies on its end point"};
        case FrameResult::Collinear: throw AssemblyFault{"the leaf beam's orientation points are collinear with its end point"};
        case FrameResult::Ok: break;
    }
    Matrix3x3 local;
    XTULT(orientation, T, local);
    return local;
}

// The rotation vector of body b that the element laws read. While the compliance step
// perturbs the solved orientation, the body's pose is the small turn composed with it, and its
// rotation vector is that of the composed matrix (taken with the matrix): the stored vector
// plus the turn is not, once the body has turned, and the step would then not be the tangent
// of the equilibrium.
Values3 RotationVectorOf(int b) {
    if (IncrementalRotations != 0) return BodyRotationVectors[b];
    const Values6& u = BodyPositions[b];
    return MakeValues3(u[4], u[5], u[6]);
}

// An element fault's message: shown, or kept while the iteration tries a step.
void ShowElementFault(const std::string& text) {
    if (SolverMessageHeld) SolverMessageHeld->Hold(text, MsgIcon::Exclamation);
    else MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
}

void ShowAssemblyFault(int a, const std::string& what) {
    const ComponentRecord& comp = Components[AssemblyPointIndexes[a][1]];
    ShowElementFault("Assembly " + Assemblies[a].Name + " (component " + comp.Name + "): " + what);
}

// Evaluates assembly a whose ends are the points p1, p2 on the bodies b1, b2. Returns false after
// its one message when the case must end.
bool EvaluateAssembly(int a, int p1, int p2, int b1, int b2) {
    const AssemblyIndexSet& links = AssemblyPointIndexes[a];
    const ComponentRecord& comp = Components[links[1]];
    const int t = comp.ComponentType;

    // The frame of every assembly turns with the body of its end 1.
    Matrix3x3 orientation;
    XMULT(BodyRotationMatrices[b1], AssemblyFrames[a], orientation);
    const Values3 end1 = PointPosition(p1);
    const Values3 end2 = PointPosition(p2);
    Values3 relTrans;
    VTULT(orientation, Difference(end2, end1), relTrans);

    Values3 relRot;
    Matrix3x3 leafEnd;
    if (t == kCompLeafBeam) {
        leafEnd = LeafEndTriad(comp, end2, orientation);
    } else {
        const Values3 r1 = RotationVectorOf(b1), r2 = RotationVectorOf(b2);
        VTULT(orientation, MakeValues3(r2[1] - r1[1], r2[2] - r1[2], r2[3] - r1[3]), relRot);
    }

    Values6 params;
    for (int i = 1; i <= 6; ++i) params[i] = comp.Param(i);
    if (t == kCompBushing && comp.Show == 4) {
        for (int i = 1; i <= 6; ++i) params[i] *= SubFrameBushingScale;
    } else if (t == kCompFixedLink && SuspensionPosition == kFront && IsTieRod(comp.Name)) {
        params[1] = comp.Param(1) + InitialToe;
    }

    AssemblyLoads& local = AssemblyForcesLocal[a];
    AssemblyLoads endLoads = local;
    Values6 constraintResiduals;
    ElementStatus status;
    const int k = AssemblyFirstUnknown[a];
    int leafTable = 0;
    switch (t) {
        case kCompBushing: status = BUSH(relTrans, relRot, endLoads, params, a); break;
        case kCompSpringDamper: status = SPRING(relTrans, endLoads, params); break;
        case kCompTubeBeam: status = BEAM(relTrans, relRot, endLoads, params, a); break;
        case kCompRack: status = Rack(relTrans, relRot, endLoads, params, a); break;
        case kCompFixedLink: status = SPHERE(relTrans, Residuals[k], endLoads, params); break;
        case kCompAxisCurve: status = NONBSH(relTrans, endLoads, params); break;
        case kCompLeafBeam:
            status = NONLBM(relTrans, leafEnd, constraintResiduals, endLoads, params, Assemblies[a].Component,
                            leafTable);
            break;
        case kCompBumpStop: status = BUMPST(relTrans, endLoads, params); break;
        default:
            if (t > 10) status = constrant(relTrans, relRot, constraintResiduals, endLoads, params, t);
            break;  // 6, 10 and below 1: no element, the loads stay as they were
    }
    if (!status.Ok()) {
        ShowElementFault(ElementFaultMessage(status, a));
        SolveAbortCode = 1;
        return false;
    }
    if (t > 10) {
        for (int j = 0; j < t - 10; ++j) Residuals[k + j] = constraintResiduals[j + 1];
    } else if (t == kCompLeafBeam) {
        for (int j = 0; j < 6; ++j) Residuals[k + j] = constraintResiduals[j + 1];
        // The element leaves its stations in the assembly frame; turn them into model axes.
        LeafSpringTable& table = LeafSpringTables[leafTable];
        const Values6& u1 = BodyPositions[b1];
        for (int r = 1; r <= table.LeafCount; ++r) {
            Values3 v;
            VMULT(orientation, MakeValues3(table.At(r, 7), table.At(r, 8), table.At(r, 9)), v);
            for (int c = 1; c <= 3; ++c) table.At(r, 6 + c) = v[c] + end1[c];
            VMULT(orientation, MakeValues3(table.At(r, 20), table.At(r, 21), table.At(r, 22)), v);
            for (int c = 1; c <= 3; ++c) table.At(r, 19 + c) = v[c] - u1[c + 3];
        }
    }
    local = endLoads;

    double f = 0;
    if (t == kCompFixedLink) {
        // The link's force acts along the line between its ends.
        f = local[1];
        const double L = Norm(relTrans);
        if (!(L > 0.0)) throw AssemblyFault{"the two ends of the fixed-length link coincide"};
        for (int i = 1; i <= 3; ++i) {
            local[i] = f * relTrans[i] / L;
            local[i + 6] = -local[i];
        }
    }
    AssemblyLoads& global = AssemblyForcesGlobal[a];
    for (int g = 0; g < 12; g += 3) {
        Values3 v;
        VMULT(orientation, MakeValues3(local[g + 1], local[g + 2], local[g + 3]), v);
        for (int i = 1; i <= 3; ++i) global[g + i] = v[i];
    }
    if (t == kCompFixedLink) {
        // Back to the scalar form, which holds the link's unknown.
        local[1] = f;
        local[2] = local[3] = 0;
        local[7] = -f;
        local[8] = local[9] = 0;
    }
    return true;
}

}  // namespace

void POSI(int Selector, const RunArray<bool>& BodyPoseCurrent, RunArray<bool>& BodyBalanceCurrent) {
    int a = 0;
    try {
        const bool all = Selector != 0;
        if (Selector <= 0) {
            const int nb = Bodies.Count();
            for (int b = 1; b <= nb; ++b) {
                if (!all && BodyPoseCurrent[b]) continue;
                const Values6& u = BodyPositions[b];
                const Values6& q = BodyPositionsBase[b];
                TRANIN(u[4], u[5], u[6], BodyRotationMatrices[b], q[4], q[5], q[6], IncrementalRotations);
                if (IncrementalRotations != 0) ROTVEC(BodyRotationMatrices[b], BodyRotationVectors[b]);
                // A moved body's own balance changes with it, whether or not an assembly touches it.
                if (!all) BodyBalanceCurrent[b] = false;
            }
            const int np = Points.Count();
            for (int p = 1; p <= np; ++p) {
                const int b = PointBodyIndexes[p];
                if (b <= 2 || (!all && BodyPoseCurrent[b])) continue;
                const Values6& u = BodyPositions[b];
                Values3 r;
                VMULT(BodyRotationMatrices[b], PointLocalOffsets[p], r);
                PointRecord& pt = Points[p];
                pt.X = u[1] + r[1];
                pt.Y = u[2] + r[2];
                pt.Z = u[3] + r[3];
            }
        }

        const int first = Selector >= 1 ? Selector : 1;
        const int last = Selector >= 1 ? Selector : Assemblies.Count();
        if (Selector >= 1 && Selector > Assemblies.Count()) throw SubscriptOutOfRange();
        for (a = first; a <= last; ++a) {
            const AssemblyIndexSet& links = AssemblyPointIndexes[a];
            const int p1 = links[2];
            const int p2 = links[3];
            if (p1 == -1 || p2 == -1) {
                MsgBox(std::string("Problem with Assembly: ") + Assemblies[a].Name);
                SolveAbortCode = 100;
                return;
            }
            const int b1 = PointBodyIndexes[p1];
            const int b2 = PointBodyIndexes[p2];
            if (!all && BodyPoseCurrent[b1] && BodyPoseCurrent[b2]) continue;
            BodyBalanceCurrent[b1] = false;
            BodyBalanceCurrent[b2] = false;
            if (!EvaluateAssembly(a, p1, p2, b1, b2)) return;
        }
    } catch (const AssemblyFault& f) {
        ShowAssemblyFault(a, f.What);
        SolveAbortCode = 1;
    } catch (const KvError& e) {
        ReportError(e.what(), "Module2", "POSI", 0);
        SolveAbortCode = -99;
    }
}

}  // namespace Module2
