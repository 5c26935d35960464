#pragma once
// The example models shipped in examples/. tools/make_examples writes them; the tests open every
// one of them.
#include <array>
#include <cmath>

#include "app/Module1.h"
#include "app/SdfTables.h"
#include "app/ViewDefaults.h"
#include "app/clsUnitConvertion.h"
#include "app/modMCSLookups.h"
#include "editors/vehicle/LeafSpring.h"
#include "editors/vehicle/StabilizerBar.h"
#include "util/NumberFormat.h"

namespace ExampleModels {

inline constexpr const char* kFrontDoubleWishbone = "Front Double Wishbone.kvm";
inline constexpr const char* kRearSolidAxle = "Rear Solid Axle.kvm";
inline constexpr const char* kRearLeafSpringAxle = "Rear Leaf Spring Axle.kvm";
// The solid axle as one body that carries both wheels.
inline constexpr const char* kRearBeamAxle = "Rear Beam Axle.kvm";
inline constexpr const char* kFrontStabilizerBar = "Front Double Wishbone Stabilizer Bar.kvm";

inline constexpr std::array<const char*, 5> kAll = {kFrontDoubleWishbone, kRearSolidAxle, kRearLeafSpringAxle,
                                                    kFrontStabilizerBar, kRearBeamAxle};

// What start-up sets before it reads the first model and that building or reading a model relies
// on: the view defaults, the four built-in relationships, the SDF definition tables and the unit
// lists of the settings file in the program directory.
inline void PrepareProgramState() {
    DegToRad = static_cast<float>(1.0 / 57.29578);
    SetViewSettingsDefaults();
    CreateBuiltInRelationships();
    BuildSdfDefinitionTables();
    BuildSdfUnitTables();
    ForceUnits.Clear();
    ForceUnits.UnitType("Force");
    DistanceUnits.Clear();
    DistanceUnits.UnitType("Distance");
}

// The stabilizer bar of the front double wishbone as its window takes it: drop links from the
// lower arms, the bar 200 mm in front of the links, its bushings on the body; a 25 x 20 mm steel
// tube.
inline StabilizerBar::Entries FrontStabilizerBar() {
    StabilizerBar::Entries e;
    e.P1 = {"60", "560", "190"};
    e.P2 = {"60", "540", "380"};
    e.Length = "-200";
    e.Modulus = "206000";
    e.Poisson = "0.3";
    e.Effectiveness = "100";
    e.OuterDiameter = "25";
    e.InnerDiameter = "20";
    e.ArmBody = modMCS::BodyNumberByName("LOWER ARM");
    e.BushingBody = -1;
    e.BushingBodyName = "Ground";
    return e;
}

// Length of the parabolic arc z = rise (x / chord)^2 over 0 <= x <= chord.
inline double ParabolaLength(double chord, double rise) {
    constexpr int kSteps = 2000;
    double length = 0;
    for (int i = 0; i < kSteps; ++i) {
        const double x = (i + 0.5) / kSteps * chord;
        length += std::hypot(1.0, 2 * rise * x / (chord * chord)) * chord / kSteps;
    }
    return length;
}

// The chord of a parabolic leaf of the given rise as long as the one of designChord and
// designRise: bending the free leaf flat to the design shape then brings its end to the design
// end, not past it.
inline double ChordOfTheSameLength(double designChord, double designRise, double rise) {
    const double length = ParabolaLength(designChord, designRise);
    double low = 0.5 * designChord, high = designChord;
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (low + high);
        (ParabolaLength(mid, rise) > length ? high : low) = mid;
    }
    return 0.5 * (low + high);
}

// The leaf springs of the rear leaf-spring axle as the leaf-spring window's grids take them:
// key points, then ten stations per half from the clamp to the eye (front) or the shackle end
// (rear), in each half's own frame (x away from the axle, z up); a 60 mm wide pack, 8.5 mm
// effective. The free leaf is arched 121 mm more than the design shape, as long as it, so that
// at design height each spring carries its wheel's share of the rear axle load, 3150 N, and full
// rebound still leaves some 800 N.
inline LeafSpring::Entries RearLeafSprings() {
    LeafSpring::Entries e;
    e.KeyPoints = {{{"2,100.00", "500.00", "420.00"},
                    {"2,650.00", "500.00", "360.00"},
                    {"2,750.00", "500.00", "360.00"},
                    {"3,310.00", "500.00", "560.00"},
                    {"3,300.00", "500.00", "430.00"}}};
    auto stations = [](LeafSpring::HalfEntries& half, double designRise) {
        const double rise = designRise + 121;
        const double chord = ChordOfTheSameLength(550, designRise, rise);
        for (int r = 0; r < LeafSpring::kStationRows; ++r) {
            const double t = r / 9.0;
            half.Stations[static_cast<size_t>(r)] = {FormatNumber(chord * t, "#,##0.00"), "0.00",
                                                     FormatNumber(rise * t * t, "#,##0.00"), "8.50", "60.00"};
        }
        half.ElasticModulus = "206,000.00";
        half.ShearModulus = "79,000.00";
    };
    stations(e.Front, 60);
    stations(e.Rear, 70);
    return e;
}

}  // namespace ExampleModels
