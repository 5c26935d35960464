#pragma once
// The example models shipped in examples/. tools/make_examples writes them; the tests open every
// one of them.
#include <array>

#include "app/Module1.h"
#include "app/SdfTables.h"
#include "app/ViewDefaults.h"
#include "app/clsUnitConvertion.h"
#include "app/modMCSLookups.h"
#include "editors/vehicle/StabilizerBar.h"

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

}  // namespace ExampleModels
