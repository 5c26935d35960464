#pragma once
// A small suspension model for the editor tests, on the derived-geometry fixture (built-in
// relationships, lateral axis model -Y so that mirrors negate Y through "Symmetric-2", a
// millimetre model, number flags marked as a load marks them).
//
// Bodies: Ground -1 (twin -6), ARM 3 (twin 43), KNUCKLE 4 (twin 44), SUBFRAME 5 (no twin),
// RACK 81. Points: LBJ 301 (letter A) on ARM with its mirror LBJ(SYM) 4301.
#include <gtest/gtest.h>

#include <string>

#include "tests/geometry/GeometryFixture.h"

class EditorsTest : public GeometryTest {
protected:
    void SetUp() override {
        GeometryTest::SetUp();
        AxisLabels = {"", "X", "Y", "Z"};
        for (auto [number, name, twin, show] : {std::tuple{-1, "Ground", -6, 1}, {-6, "Ground(SYM)", -1, 0},
                                                {3, "ARM", 43, 1}, {43, "ARM(SYM)", 3, 0},
                                                {4, "KNUCKLE", 44, 1}, {44, "KNUCKLE(SYM)", 4, 0},
                                                {5, "SUBFRAME", 0, 1}, {81, "RACK", 0, 1}}) {
            BodyRecord b;
            b.Number = static_cast<int16_t>(number);
            b.Name = name;
            b.SymmetricBodyNumber = static_cast<int16_t>(twin);
            b.Show = static_cast<int16_t>(show);
            Bodies.Append(b);
        }
        AddPoint(301, "LBJ", 10, 700, -150);
        Points[1].Letter = "A";
        AddPoint(4301, "LBJ(SYM)", 10, -700, -150, 301, 3, 0);
        MarkLoaded();
        ModelChanged = false;
        ModelSolved = true;
    }

    // A relationship of the given number: the identity and an offset.
    static void AddRelationship(int number, const std::string& name, float dx, float dy, float dz) {
        RelationshipRecord r;
        r.Number = static_cast<int16_t>(number);
        r.Name = name;
        for (int k = 1; k <= 3; ++k) r.At(k, k) = 1;
        r.At(1, 4) = dx;
        r.At(2, 4) = dy;
        r.At(3, 4) = dz;
        Relationships.Append(r);
    }
};
