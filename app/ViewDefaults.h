#pragma once
// Start values the start-up sets before the default model is read: the 3-D view values every
// model file carries after "SETTINGS" (ViewSettings), and the four built-in point relationships.
#include <cstdint>

#include "app/ModelTables.h"

// RelationshipNumber of the built-in relationships: "Equal" places a point on its control point,
// "Symmetric-1", "-2", "-3" mirror it by negating model X, Y or Z.
enum BuiltInRelationship : int16_t {
    kRelationshipEqual = 1,
    kRelationshipSymmetric1 = 2,
    kRelationshipSymmetric2 = 3,
    kRelationshipSymmetric3 = 4,
};
inline constexpr int kBuiltInRelationshipCount = 4;

// ViewSettings = the start-up defaults (the view scales use DegToRad). Items without a default
// of their own are 0.
void SetViewSettingsDefaults();

// Relationships = exactly the four built-in records, whatever the table held before.
void CreateBuiltInRelationships();
// The four built-in records.
Table<RelationshipRecord> BuiltInRelationships();
