/*
 * Builds small leaf spring tables by hand, loads the free end through NONLBM and compares the
 * result with beam theory, equilibrium and reciprocity. MakeTable must run before Eval, because
 * NONLBM looks the table up by beam number and writes the deformed stations and their loads back
 * into it. Eval leaves the end loads, the six closure residuals and the table index in the
 * fixture, where the tests and Compliance read them. Position residuals are 100 times end point
 * minus last station, and rotation residuals 1000 times beam rotation minus end rotation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ElementFixture.h"
#include "solver/LeafBeam.h"
#include "solver/Rotation.h"

using namespace Module2;

namespace {

// Moduli P1 E, P2 torsion shear, P3 and P4 shear, and one rectangular section (60 wide, 8 thick).
constexpr double E = 2e5, Gt = 8e4, Gy = 7e4, Gz = 9e4;
// For bending, Iy = 60 * 8^3 / 12 = 2560 and Iz = 8 * 60^3 / 12 = 144000, so the leaf is far
// softer in Z than in Y. A = 60 * 8 = 480.
constexpr double A = 480, J = 9000, Iy = 2560, Iz = 144000;

class LeafBeamTest : public ElementFixture {
protected:
    void SetUp() override {
        ElementFixture::SetUp();
        AddComponent(7, kCompLeafBeam, {E, Gt, Gy, Gz, 0, 0}, "LEAF SPRING FRONT");
        assembly = AddElementAssembly(7, "FRONT LEAF");
    }

    // A leaf table for component 7 through the given stations, one section, segment frames with
    // section x along each segment, and the end triad `endTriad` (columns x, y, z).
    int MakeTable(const std::vector<Values3>& stations, const Matrix3x3& endTriad = Matrix3x3::Identity(),
                  int beamNumber = 7) {
        const int s = LeafSpringTables.Append();
        // The frames of earlier tables are copied out before Size and written back after it, so
        // they survive whatever Size does to the contents.
        std::vector<LeafSpringFrames> kept;
        for (int k = 1; k <= LeafSegmentFrames.Count(); ++k) kept.push_back(LeafSegmentFrames[k]);
        LeafSegmentFrames.Size(s);
        for (int k = 1; k <= static_cast<int>(kept.size()); ++k) LeafSegmentFrames[k] = kept[k - 1];
        LeafSpringTable& t = LeafSpringTables[s];
        t.BeamNumber = static_cast<int16_t>(beamNumber);
        const int n = static_cast<int>(stations.size());
        t.LeafCount = static_cast<int16_t>(n);
        for (int r = 1; r <= n; ++r) {
            for (int c = 1; c <= 3; ++c) t.At(r, c) = stations[r - 1][c];
            t.At(r, 16) = A;
            t.At(r, 17) = J;
            t.At(r, 18) = Iy;
            t.At(r, 19) = Iz;
            // Column 6 is the length of the segment that ends at this station, so row 1 has none.
            if (r > 1) {
                const Values3& a = stations[r - 2];
                const Values3& b = stations[r - 1];
                t.At(r, 6) = Norm(V3(b[1] - a[1], b[2] - a[2], b[3] - a[3]));
            }
        }
        // n stations have n - 1 segments, and frame j runs from station j to station j + 1.
        for (int j = 1; j < n; ++j) LeafSegmentFrames[s][j] = FrameAlong(stations[j - 1], stations[j]);
        // The end triad follows the last station in rows n + 1 to n + 3, transposed: each row
        // holds one axis of the triad.
        for (int c = 1; c <= 3; ++c)
            for (int k = 1; k <= 3; ++k) t.At(n + c, k) = endTriad(k, c);
        return s;
    }

    // Right-handed frame with its x axis from a to b and its z axis as near model +Z as it goes.
    static Matrix3x3 FrameAlong(const Values3& a, const Values3& b) {
        Values3 x = V3(b[1] - a[1], b[2] - a[2], b[3] - a[3]);
        const double l = Norm(x);
        x = V3(x[1] / l, x[2] / l, x[3] / l);
        // Z cross x gives a horizontal y axis, so a segment must have some length and must not be
        // vertical, or the divisions here are by zero. A segment along +X gives the identity
        // frame.
        Values3 y = Cross(V3(0, 0, 1), x);
        const double ly = Norm(y);
        y = V3(y[1] / ly, y[2] / ly, y[3] / ly);
        Matrix3x3 f;
        SetColumn(f, 1, x);
        SetColumn(f, 2, y);
        SetColumn(f, 3, Cross(x, y));
        return f;
    }

    // Evaluates with the load W on the beam's free end (EndLoads 7-12 = -W).
    ElementStatus Eval(const Values3& rt, const Values6& W, const Matrix3x3& endOrientation = Matrix3x3::Identity()) {
        // Slots 1-6 are results that NONLBM fills in. Slots 7-12 are its input, with the sign
        // turned because W acts on the beam.
        for (int j = 1; j <= 6; ++j) {
            loads[j] = 0;
            loads[j + 6] = -W[j];
        }
        return NONLBM(rt, endOrientation, residuals, loads, V6({E, Gt, Gy, Gz, 0, 0}), 7, tableIndex);
    }

    // c[i][j]: change of the free end's position (i = 1-3) and rotation (4-6) per unit end load
    // j, by central differences about the unloaded beam with steps hForce and hMoment.
    void Compliance(const Values3& rt, double hForce, double hMoment, double (&c)[7][7]) {
        for (int j = 1; j <= 6; ++j) {
            const double h = j <= 3 ? hForce : hMoment;
            double plus[7], minus[7];
            // The difference of the two runs removes the constant gap between rt and the unloaded
            // end, and with it the even-order part of the nonlinear response.
            for (double sign : {1.0, -1.0}) {
                Values6 W;
                W[j] = sign * h;
                ASSERT_TRUE(Eval(rt, W).Ok());
                // The residuals are turned back into movements. The position equation subtracts
                // the station, hence the minus sign, while the rotation equation adds the beam's
                // rotation.
                for (int i = 1; i <= 6; ++i)
                    (sign > 0 ? plus : minus)[i] = i <= 3 ? -residuals[i] / 100 : residuals[i] / 1000;
            }
            for (int i = 1; i <= 6; ++i) c[i][j] = (plus[i] - minus[i]) / (2 * h);
        }
    }

    static std::vector<Values3> Straight(int n, double length) {
        std::vector<Values3> s;
        // n must be at least 2. Straight(5, 400) gives x = 0, 100, 200, 300 and 400.
        for (int i = 0; i < n; ++i) s.push_back(V3(length * i / (n - 1), 0, 0));
        return s;
    }

    // Columns 7-9 hold the deformed position, columns 1-3 the design position.
    Values3 Station(int row) { return V3(Cell(row, 7), Cell(row, 8), Cell(row, 9)); }
    double Cell(int row, int col) { return LeafSpringTables[tableIndex].At(row, col); }

    int assembly = 0;
    Values12 loads;
    Values6 residuals;
    // Starts at -1, which differs both from a found table (1 and up) and from the 0 that reports a
    // missing one.
    int tableIndex = -1;
};

TEST_F(LeafBeamTest, UnloadedBeamStaysAtItsDesignPositionAndClosesOnTheEndPoint) {
    const std::vector<Values3> st = {V3(0, 0, 0), V3(100, 0, 10), V3(220, 30, 15), V3(300, 30, 0)};
    MakeTable(st);
    for (int j = 1; j <= 12; ++j) loads[j] = 5;  // end 1 loads are overwritten
    ASSERT_TRUE(Eval(st.back(), V6({})).Ok());
    EXPECT_EQ(tableIndex, 1);
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 3; ++c) EXPECT_NEAR(Station(r)[c], st[r - 1][c], 1e-12) << r;
    for (int j = 1; j <= 6; ++j) {
        EXPECT_EQ(loads[j], 0.0);
        EXPECT_NEAR(residuals[j], 0, 1e-9) << j;
    }
    for (int r = 1; r <= 3; ++r)
        for (int c = 10; c <= 15; ++c) EXPECT_EQ(Cell(r, c), 0.0);
    // orientation of a station: minus the rotation vector of its (next) segment's frame
    Values3 v;
    ROTVEC(LeafSegmentFrames[1][2], v);
    for (int c = 1; c <= 3; ++c) EXPECT_NEAR(Cell(2, 19 + c), -v[c], 1e-12);
    ROTVEC(LeafSegmentFrames[1][3], v);
    for (int c = 1; c <= 3; ++c) EXPECT_NEAR(Cell(4, 19 + c), -v[c], 1e-12);  // last station: last segment
}

TEST_F(LeafBeamTest, RotationEquationsCompareTheEndTriadWithTheEndOrientation) {
    Matrix3x3 triad, end;
    TRANS(0.1, 0.2, -0.3, triad);
    TRANS(0.05, 0.2, -0.1, end);
    MakeTable(Straight(3, 200), triad);
    ASSERT_TRUE(Eval(V3(201, -2, 3), V6({}), end).Ok());
    // Position: 100 * (201 - 200, -2 - 0, 3 - 0). Rotation: 1000 * (0.1 - 0.05, 0.2 - 0.2, -0.3 +
    // 0.1), with the beam's triad first.
    const double expected[6] = {100, -200, 300, 50, 0, -200};
    for (int j = 1; j <= 6; ++j) EXPECT_NEAR(residuals[j], expected[j - 1], 1e-6) << j;
}

TEST_F(LeafBeamTest, AxialForceStretchesEveryStationInProportion) {
    MakeTable(Straight(5, 400));
    const double N = 3000;
    ASSERT_TRUE(Eval(V3(400, 0, 0), V6({N, 0, 0, 0, 0, 0})).Ok());
    for (int r = 1; r <= 5; ++r) {
        const double s = 100.0 * (r - 1);
        EXPECT_NEAR(Station(r)[1], s * (1 + N / (E * A)), 1e-10) << r;
        EXPECT_NEAR(Station(r)[2], 0, 1e-12);
        EXPECT_NEAR(Station(r)[3], 0, 1e-12);
        for (int c = 20; c <= 22; ++c) EXPECT_NEAR(Cell(r, c), 0, 1e-15);
    }
    EXPECT_NEAR(Cell(1, 10), N, 1e-9);  // station force in the segment frame
    // The strain is 3000 / (2e5 * 480) = 3.125e-5, so the end moves 0.0125 beyond rt and the
    // residual is -1.25.
    EXPECT_NEAR(residuals[1], -100 * 400 * N / (E * A), 1e-8);
}

TEST_F(LeafBeamTest, PureMomentBendsTheBeamOnACircularArc) {
    const double L = 600, My = 2e6;  // a large bend: 600 * 2e6 / (2e5 * 2560) = 2.34 rad
    MakeTable(Straight(14, L));
    ASSERT_TRUE(Eval(V3(L, 0, 0), V6({0, 0, 0, 0, My, 0})).Ok());
    // 2e6 / 5.12e8 = 0.00390625, an arc of radius 256. A positive moment about Y turns the free
    // end towards -Z.
    const double kappa = My / (E * Iy);
    for (int r = 1; r <= 14; ++r) {
        const double s = L * (r - 1) / 13;
        EXPECT_NEAR(Station(r)[1], std::sin(kappa * s) / kappa, 1e-3) << r;
        EXPECT_NEAR(Station(r)[2], 0, 1e-12);
        EXPECT_NEAR(Station(r)[3], -(1 - std::cos(kappa * s)) / kappa, 1e-3) << r;
    }
    // identity frames: columns 20-22 of the last station are minus the accumulated rotation
    EXPECT_NEAR(Cell(14, 21), -kappa * L, 1e-9);
    EXPECT_NEAR(Cell(14, 20), 0, 1e-12);
    EXPECT_NEAR(Cell(14, 22), 0, 1e-12);
    EXPECT_NEAR(residuals[5], 1000 * kappa * L, 1e-6);
}

TEST_F(LeafBeamTest, ComplianceOfAStraightCantileverIsTheBeamFormulaMatrix) {
    const double L = 400;
    MakeTable(Straight(5, L));
    double c[7][7] = {};
    // The steps are small enough to stay in the linear range: a unit Z force moves the end about
    // 0.042 over a length of 400.
    Compliance(V3(L, 0, 0), 1.0, 100.0, c);
    double want[7][7] = {};
    want[1][1] = L / (E * A);
    // Bending plus shear, with the factor 1.2 of a rectangular section. Here that is 7.4e-4 +
    // 1.4e-5, so a lost shear term of about 2 percent would be far outside the tolerance.
    want[2][2] = L * L * L / (3 * E * Iz) + 1.2 * L / (Gy * A);
    want[3][3] = L * L * L / (3 * E * Iy) + 1.2 * L / (Gz * A);
    want[4][4] = L / (Gt * J);
    want[5][5] = L / (E * Iy);
    want[6][6] = L / (E * Iz);
    // A positive moment about Z lifts the end towards +Y, but one about Y lowers it towards -Z,
    // hence the opposite signs of the two coupling terms.
    want[2][6] = want[6][2] = L * L / (2 * E * Iz);
    want[3][5] = want[5][3] = -L * L / (2 * E * Iy);
    // The entries mix units, so each tolerance is scaled by the two diagonal terms of its row and
    // column.
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j)
            EXPECT_NEAR(c[i][j], want[i][j], 1e-6 * std::sqrt(std::fabs(want[i][i] * want[j][j])) + 1e-15)
                << i << "," << j;
}

TEST_F(LeafBeamTest, ComplianceOfABentLeafIsSymmetric) {
    // Reciprocity holds for any linear elastic structure: a fault in a frame, a sign or a load
    // transfer breaks it.
    const std::vector<Values3> st = {V3(0, 0, 0), V3(120, 0, 15), V3(250, 20, 20), V3(380, 20, 5), V3(450, 10, -20)};
    MakeTable(st);
    double c[7][7] = {};
    Compliance(st.back(), 0.1, 10.0, c);
    for (int i = 1; i <= 6; ++i) {
        // A load must move its own point in its own direction. This also keeps the square root
        // below real.
        EXPECT_GT(c[i][i], 0) << i;
        for (int j = i + 1; j <= 6; ++j)
            EXPECT_NEAR(c[i][j], c[j][i], 1e-5 * std::sqrt(c[i][i] * c[j][j])) << i << "," << j;
    }
}

TEST_F(LeafBeamTest, EndOneTakesTheLoadCarriedToStationOneSoTheElementBalances) {
    const std::vector<Values3> st = {V3(5, -3, 2), V3(100, 0, 10), V3(200, 5, 0)};
    MakeTable(st);
    const Values3 rt = V3(201, 4, -1);
    const Values6 W = V6({100, -200, 50, 1000, 2000, -3000});
    ASSERT_TRUE(Eval(rt, W).Ok());
    const Values3 f2 = V3(loads[7], loads[8], loads[9]);
    // The arm runs from station 1 to the end point rt, not to the last station: (196, 7, -3). Its
    // cross product with (-100, 200, -50) is (250, 10100, 39900), so the end 1 moment about X is
    // 1000 - 250 = 750.
    const Values3 arm = V3(rt[1] - 5, rt[2] + 3, rt[3] - 2);
    const Values3 m = Cross(arm, f2);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(loads[i] + loads[i + 6], 0, 1e-9);
        EXPECT_NEAR(loads[i + 3] + loads[i + 9] + m[i], 0, 1e-7);
    }
}

TEST_F(LeafBeamTest, OneStationAndTheLastMatchingTableAndMissingTables) {
    MakeTable({V3(0, 0, 0)}, Matrix3x3::Identity(), 7);
    MakeTable({V3(1, 2, 3)}, Matrix3x3::Identity(), 7);
    // Both tables belong to beam 7 and the later one is used. With one station there is no segment
    // to deform, so the force has no effect and residual 3 is 100 * (4 - 3).
    ASSERT_TRUE(Eval(V3(1, 2, 4), V6({10, 0, 0, 0, 0, 0})).Ok());
    EXPECT_EQ(tableIndex, 2);
    EXPECT_NEAR(residuals[3], 100, 1e-12);
    EXPECT_EQ(LeafSpringTables[1].At(1, 7), 0.0);  // the other table is not touched
    EXPECT_EQ(FindLeafTable(8), 0);

    LeafSpringTables[2].BeamNumber = 0;  // as the generator leaves it
    // Both numbers must be cleared, or the search would still find the other table.
    LeafSpringTables[1].BeamNumber = 0;
    const ElementStatus s = Eval(V3(1, 2, 4), V6({}));
    EXPECT_EQ(s.Fault, ElementFault::LeafTableMissing);
    EXPECT_EQ(tableIndex, 0);
    const std::string msg = ElementFaultMessage(s, assembly);
    EXPECT_NE(msg.find("Beam 7 not found"), std::string::npos) << msg;
    EXPECT_NE(msg.find("FRONT LEAF"), std::string::npos) << msg;
}

TEST_F(LeafBeamTest, BadStationCountsAndZeroSectionsAreFaults) {
    const int s = MakeTable(Straight(4, 300));
    // Zero, negative and 15 are refused, while the arc test runs with 14 stations.
    for (int count : {0, 15, -2}) {
        LeafSpringTables[s].LeafCount = static_cast<int16_t>(count);
        EXPECT_EQ(Eval(V3(300, 0, 0), V6({})).Fault, ElementFault::LeafStationCount) << count;
    }
    // A valid count is needed again to get past the count check to the section check, whose Detail
    // names the station row.
    LeafSpringTables[s].LeafCount = 4;
    LeafSpringTables[s].At(3, 18) = 0;  // a skipped station keeps a zero section
    const ElementStatus st = Eval(V3(300, 0, 0), V6({}));
    EXPECT_EQ(st.Fault, ElementFault::LeafZeroDivisor);
    EXPECT_EQ(st.Detail, 3);
}

}  // namespace
