#include "solver/LeafBeam.h"

#include "app/ModelTables.h"
#include "solver/Rotation.h"

namespace Module2 {

namespace {

constexpr int kMaxStations = 14;
constexpr double kShearFactor = 1.2;  // rectangular section, both shear directions

struct Section {
    double A = 0, J = 0, Iy = 0, Iz = 0;
};

Section SectionOfRow(LeafSpringTable& t, int row) {
    return Section{t.At(row, 16), t.At(row, 17), t.At(row, 18), t.At(row, 19)};
}

Section MeanSection(const Section& a, const Section& b) {
    return Section{(a.A + b.A) / 2.0, (a.J + b.J) / 2.0, (a.Iy + b.Iy) / 2.0, (a.Iz + b.Iz) / 2.0};
}

Values3 RowVector(LeafSpringTable& t, int row, int firstColumn) {
    return MakeValues3(t.At(row, firstColumn), t.At(row, firstColumn + 1), t.At(row, firstColumn + 2));
}

void SetRowVector(LeafSpringTable& t, int row, int firstColumn, const Values3& v) {
    for (int k = 1; k <= 3; ++k) t.At(row, firstColumn + k - 1) = v[k];
}

// a + s b
Values3 AddScaled(const Values3& a, const Values3& b, double s) {
    return MakeValues3(a[1] + s * b[1], a[2] + s * b[2], a[3] + s * b[3]);
}

// What one evaluation of the centre-line rates needs besides the point.
struct BeamLoad {
    const Values3& EndPoint;  // where W acts: the real end-2 point
    const Values6& W;         // load on the beam at its free end
    const Values6& Moduli;    // P1 E, P2 torsion shear, P3 and P4 shear along y and z
};

// Rates of the centre line at position p with section rotation theta over a segment of
// length L and design frame G: rotation increment dTheta and position increment dP. The local
// force f and moment m (section axes) are left for the station record. False on a zero divisor.
bool Rates(const BeamLoad& load, const Values3& p, const Values3& theta, const Section& sec,
           const Matrix3x3& G, double L, Values3& dTheta, Values3& dP, Values3& f, Values3& m) {
    const Values6& P = load.Moduli;
    const double dBendT = P[2] * sec.J, dBendY = P[1] * sec.Iy, dBendZ = P[1] * sec.Iz;
    const double dAxial = sec.A * P[1], dShearY = P[3] * sec.A, dShearZ = P[4] * sec.A;
    if (dBendT == 0.0 || dBendY == 0.0 || dBendZ == 0.0 || dAxial == 0.0 || dShearY == 0.0 || dShearZ == 0.0)
        return false;

    Values6 atP;
    GLLOAD(p, load.EndPoint, load.W, atP);
    const Values3 F = MakeValues3(atP[1], atP[2], atP[3]);
    const Values3 M = MakeValues3(atP[4], atP[5], atP[6]);

    Matrix3x3 R, Q;
    TRANS(theta[1], theta[2], theta[3], R);
    XMULT(R, G, Q);  // columns: the current section axes

    VTULT(Q, M, m);
    const Values3 kappa = MakeValues3(m[1] / dBendT, m[2] / dBendY, m[3] / dBendZ);
    Values3 turn;
    VMULT(Q, kappa, turn);
    dTheta = MakeValues3(L * turn[1], L * turn[2], L * turn[3]);

    VTULT(Q, F, f);
    const Values3 strain = MakeValues3(f[1] / dAxial, kShearFactor * f[2] / dShearY, kShearFactor * f[3] / dShearZ);
    Values3 stretch;
    VMULT(Q, strain, stretch);
    // the stretched and sheared tangent
    for (int k = 1; k <= 3; ++k) dP[k] = L * (stretch[k] + Q(k, 1));
    return true;
}

// Rotation vector of TRANS(theta) x frame.
Values3 TurnedFrameVector(const Values3& theta, const Matrix3x3& frame) {
    Matrix3x3 R, turned;
    TRANS(theta[1], theta[2], theta[3], R);
    XMULT(R, frame, turned);
    Values3 v;
    ROTVEC(turned, v);
    return v;
}

ElementStatus LeafFault(ElementFault f, int row = 0) {
    ElementStatus s;
    s.Fault = f;
    s.Detail = row;
    return s;
}

}  // namespace

int FindLeafTable(int ComponentNumber) {
    int found = 0;
    for (int s = 1; s <= LeafSpringTables.Count(); ++s)
        if (LeafSpringTables[s].BeamNumber == ComponentNumber) found = s;  // the last one wins
    return found;
}

ElementStatus NONLBM(const Values3& RelativeTranslation, const Matrix3x3& LeafEndOrientation,
                     Values6& ConstraintResiduals, Values12& EndLoads, const Values6& ElementParams,
                     int ComponentNumber, int& LeafTableIndex) {
    LeafTableIndex = FindLeafTable(ComponentNumber);
    if (LeafTableIndex == 0) return LeafFault(ElementFault::LeafTableMissing);
    LeafSpringTable& t = LeafSpringTables[LeafTableIndex];
    const int n = t.LeafCount;
    if (n < 1 || n > kMaxStations) return LeafFault(ElementFault::LeafStationCount);

    Values6 W;  // the load end 2 applies to the beam
    for (int j = 1; j <= 6; ++j) W[j] = -EndLoads[j + 6];
    const BeamLoad load{RelativeTranslation, W, ElementParams};

    // Station 1 is clamped at its design position.
    SetRowVector(t, 1, 7, RowVector(t, 1, 1));
    SetRowVector(t, 1, 20, MakeValues3(0, 0, 0));
    Values3 accumulated = MakeValues3(0, 0, 0);
    Section current = SectionOfRow(t, 1);

    // End 1 takes the load carried to station 1, so the element applies no net load.
    Values6 atStation1;
    GLLOAD(RowVector(t, 1, 7), RelativeTranslation, W, atStation1);
    for (int j = 1; j <= 6; ++j) EndLoads[j] = atStation1[j];

    for (int i = 2; i <= n; ++i) {
        const double L = t.At(i, 6);
        const Matrix3x3& G = LeafSegmentFrames[LeafTableIndex][i - 1];
        const Values3 p0 = RowVector(t, i - 1, 7);
        const Values3 th0 = accumulated;
        const Section next = SectionOfRow(t, i);
        const Section mean = MeanSection(current, next);
        Values3 dTh1, dP1, dTh2, dP2, dTh3, dP3, dTh4, dP4, f, m;

        if (!Rates(load, p0, th0, current, G, L, dTh1, dP1, f, m)) return LeafFault(ElementFault::LeafZeroDivisor, i - 1);
        SetRowVector(t, i - 1, 10, f);
        SetRowVector(t, i - 1, 13, m);
        if (!Rates(load, AddScaled(p0, dP1, 0.5), AddScaled(th0, dTh1, 0.5), mean, G, L, dTh2, dP2, f, m) ||
            !Rates(load, AddScaled(p0, dP2, 0.5), AddScaled(th0, dTh2, 0.5), mean, G, L, dTh3, dP3, f, m))
            return LeafFault(ElementFault::LeafZeroDivisor, i);
        if (!Rates(load, AddScaled(p0, dP3, 1.0), AddScaled(th0, dTh3, 1.0), next, G, L, dTh4, dP4, f, m))
            return LeafFault(ElementFault::LeafZeroDivisor, i);
        current = next;

        // The rotation vector advances by adding increments, not by composing rotations.
        Values3 pos;
        for (int k = 1; k <= 3; ++k) {
            accumulated[k] = th0[k] + (dTh1[k] + 2.0 * dTh2[k] + 2.0 * dTh3[k] + dTh4[k]) / 6.0;
            pos[k] = p0[k] + (dP1[k] + 2.0 * dP2[k] + 2.0 * dP3[k] + dP4[k]) / 6.0;
        }
        SetRowVector(t, i, 7, pos);

        // A station takes the frame of the segment that starts at it; the last one the last.
        const int k = i == n ? n - 1 : i;
        const Values3 v = TurnedFrameVector(accumulated, LeafSegmentFrames[LeafTableIndex][k]);
        SetRowVector(t, i, 20, MakeValues3(-v[1], -v[2], -v[3]));
    }

    Matrix3x3 endFrame;
    for (int c = 1; c <= 3; ++c) SetColumn(endFrame, c, RowVector(t, n + c, 1));
    const Values3 a = TurnedFrameVector(accumulated, endFrame);
    Values3 b;
    ROTVEC(LeafEndOrientation, b);
    for (int j = 1; j <= 3; ++j) {
        ConstraintResiduals[j] = (RelativeTranslation[j] - t.At(n, j + 6)) * 100.0;
        ConstraintResiduals[j + 3] = (a[j] - b[j]) * 1000.0;
    }
    return ElementStatus();
}

}  // namespace Module2
