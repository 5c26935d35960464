#pragma once
// The example models shipped in examples/. tools/make_examples writes them; the tests open every
// one of them.
#include <array>

#include "app/Module1.h"
#include "app/SdfTables.h"
#include "app/ViewDefaults.h"
#include "app/clsUnitConvertion.h"

namespace ExampleModels {

inline constexpr const char* kFrontDoubleWishbone = "Front Double Wishbone.kvm";
inline constexpr const char* kRearSolidAxle = "Rear Solid Axle.kvm";
inline constexpr const char* kRearLeafSpringAxle = "Rear Leaf Spring Axle.kvm";
inline constexpr const char* kFrontStabilizerBar = "Front Double Wishbone Stabilizer Bar.kvm";

inline constexpr std::array<const char*, 4> kAll = {kFrontDoubleWishbone, kRearSolidAxle, kRearLeafSpringAxle,
                                                    kFrontStabilizerBar};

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

}  // namespace ExampleModels
