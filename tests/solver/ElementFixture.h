#pragma once
// Model state for the element tests: the solver fixture's empty tables, plus the per-assembly
// run arrays the elements read; small builders for the element vectors.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "SolverFixture.h"
#include "solver/Elements.h"

inline Values3 V3(double x, double y, double z) { return MakeValues3(x, y, z); }

template <class V>
V FilledFrom(std::initializer_list<double> v) {
    V r;
    int i = 1;
    for (double x : v) r[i++] = x;
    return r;
}
inline Values6 V6(std::initializer_list<double> v) { return FilledFrom<Values6>(v); }
inline Values12 V12(std::initializer_list<double> v) { return FilledFrom<Values12>(v); }

class ElementFixture : public SolverFixture {
protected:
    void SetUp() override {
        SolverFixture::SetUp();
        ClearElementArrays();
    }
    void TearDown() override {
        ClearElementArrays();
        SolverFixture::TearDown();
    }

    static void ClearElementArrays() {
        AssemblyAxisCurves.Size(0);
        BeamDesignLengths.Size(0);
        LeafSegmentFrames.Size(0);
        ModelUnits.AngleLabel.clear();
        StabarEffectiveness = 100.0f;
    }

    // Appends an assembly of component `number` and sizes the per-assembly run arrays for it
    // (which clears them).
    static int AddElementAssembly(int number, const std::string& name) {
        const int index = AddAssembly(number, 0, 0, name);
        AssemblyAxisCurves.Size(index);
        BeamDesignLengths.Size(index);
        return index;
    }
};
