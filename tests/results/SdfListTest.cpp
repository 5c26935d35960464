/*
 * Checks that FillSdfList offers the named, ticked SDFs of the current run type's group, by
 * filling the global flags and names and comparing the list as text.
 */
#include <gtest/gtest.h>

#include "app/modVariables.h"
#include "results/PlotDataStore.h"
#include "results/SdfList.h"
#include "tests/support/LookupFixture.h"

using namespace modMCS;

namespace {

std::string Texts(const MemoryList& list) {
    std::string s;
    for (const auto& item : list.items) s += item.text + "=" + std::to_string(item.data) + ";";
    return s;
}

class SdfListTest : public ModelTest {};

TEST_F(SdfListTest, SdfListFollowsTheRunTypeGroup) {
    for (int r = 1; r <= 93; ++r) PlotDataStore.SdfNames[r] = r <= 85 ? "SDF " + std::to_string(r) : "";
    PlotDataStore.SdfNames[3] = "";
    for (int g = 1; g <= kSdfRunTypeGroups; ++g) SdfRunTypeFlags[g].Fill(0);
    SdfRunTypeFlags[kGroupRide][1] = 1;
    SdfRunTypeFlags[kGroupRide][3] = 1;  // selected but nameless: left out
    SdfRunTypeFlags[kGroupLateral][85] = 1;
    SdfRunTypeFlags[kGroupAlignTorque][2] = 1;
    SdfRunTypeFlags[kGroupCustom][4] = 1;
    // An unknown run type falls back to the Ride group, while Custom uses its own.
    struct Case {
        std::string runType, texts;
    } cases[] = {{"Ride", "SDF 1=1;"},           {"Unknown", "SDF 1=1;"},      {"LatForceOpp", "SDF 85=85;"},
                 {"AlignTorquePar", "SDF 2=2;"}, {"Custom", "SDF 4=4;"},      {"Roll", ""}};
    MemoryList list;
    for (const Case& c : cases) {
        CurrentRunType = c.runType;
        // The added item must vanish, which shows that filling the list replaces its old content.
        list.AddItem("stale", 0);
        FillSdfList(list);
        EXPECT_EQ(Texts(list), c.texts) << c.runType;
    }
    // Flags and names are global, so they are cleared for the tests that follow.
    for (int g = 1; g <= kSdfRunTypeGroups; ++g) SdfRunTypeFlags[g].Fill(0);
    PlotDataStore.SdfNames.Fill("");
}

}  // namespace
