#pragma once
// What the tests read of the last run's results.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/ModelTables.h"
#include "solver/ResultTables.h"

// The left wheel's vertical load and wheel rate (factors 38 and 39) in the case of that name.
inline std::pair<double, double> WheelLoadAndRateIn(const std::string& caseName) {
    for (int c = 1; c <= LoadCases.Count(); ++c)
        if (LoadCases[c] == caseName) return {SdfValues(c, 38, 1), SdfValues(c, 39, 1)};
    ADD_FAILURE() << "no case " << caseName;
    return {0, 0};
}
