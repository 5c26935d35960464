#pragma once
// The design-goal solver's variables and goals: program-wide, not stored in the model file.
// Their rows name table positions of the open model, so loading a model empties them
// (modMCS::ClearModel).
#include <cstdint>
#include <string>

#include "util/Table.h"

struct DesignVariableRecord {
    int16_t Index1 = 0;  // axis 1..3, parameter 1..6, or relationship row 1..3
    int16_t Index2 = 0;  // position in Points or Components, or relationship column 1..4
    int16_t Kind = 0;    // -1 point coordinate, -2 component parameter, 1.. a position in Relationships
    std::string Text;    // "X", "Y", "Z" or the component property's name
};

struct DesignGoalRecord {
    int16_t Side = 0;        // 1 left, 2 average, 3 right: the slot of SdfValues
    int16_t SdfNumber = 0;   // 1..93
    int16_t CaseNumber = 0;  // position in LoadCases
    float GoalValue = 0;
};

inline Table<DesignVariableRecord> DesignVariables;
inline Table<DesignGoalRecord> DesignGoals;
