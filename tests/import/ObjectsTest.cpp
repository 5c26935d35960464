// The converted-model objects: point numbering, the numbered collections, mirror numbers, the
// vehicle record's unit lists and the plug-in's settings file.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/import/ImportFixture.h"
#include "util/INI.h"

using namespace OstrelImport;

namespace {

// Runs f and returns the source of the class error it raised ("" when none).
template <class F>
std::string FailureSource(F&& f) {
    // Only KvError is caught, so an exception of another type escapes and fails the calling test.
    // The number is checked with EXPECT, which lets the text still be returned, as source, colon
    // and message, for the caller to compare.
    try {
        f();
    } catch (const KvError& e) {
        EXPECT_EQ(e.Number(), kComponentFailure);
        return e.Source() + ": " + e.what();
    }
    return "";
}

// The offset depends on the range: 101 gains 4000, 8150 gains 40, 8500 gains 1000 and -101 loses
// 500. Not every pair can be reversed: 8150 gives 8190, but 8190 gives 8230. At the edges, -601
// gives -101 while -600 gives 0.
TEST(MirrorNumberTest, EveryRangeMapsToItsTwin) {
    const int cases[][2] = {{101, 4101},  {4101, 101},  {8150, 8190},  {8190, 8230}, {8100, 9100}, {8500, 9500},
                            {9500, 8500}, {9000, 10000}, {-101, -601}, {-601, -101}, {-600, 0},    {0, 0},
                            {4000, 8000}, {8000, 4000}, {-599, -1099}, {-32768, -32268}};
    for (const auto& c : cases)
        EXPECT_EQ(modMain::MakeSymmetricPoint(static_cast<int16_t>(c[0])), c[1]) << c[0];
}

TEST(PointObjectTest, NumberBodyAndSubNumberStayInStep) {
    // The body is the number divided by 100, cut towards zero and not rounded, and the sub-number
    // is the remainder without its sign. So 151 is body 1, sub 51, and -32768 is body -327, sub
    // 68.
    struct Case {
        int number, body, sub;
    } cases[] = {{312, 3, 12}, {151, 1, 51}, {150, 1, 50}, {250, 2, 50}, {99, 0, 99},
                 {-151, -1, 51}, {-150, -1, 50}, {100, 1, 0}, {7, 0, 7}, {-32768, -327, 68}};
    for (const Case& c : cases) {
        clsPoint p;
        p.SetPointNumber(static_cast<int16_t>(c.number));
        EXPECT_EQ(p.BodyNumber(), c.body) << c.number;
        EXPECT_EQ(p.SubNumber(), c.sub) << c.number;
        EXPECT_EQ(p.PointNumber(), c.number);
    }

    clsPoint added;  // a point the conversion adds: body first, sub-number from its collection
    EXPECT_EQ(added.Name, " ");
    EXPECT_EQ(added.Show, 0);
    // A body alone composes no number; it stays 0 until a sub-number arrives. From then on either
    // setter composes it anew, with the sub-number counted away from zero: body -2 and sub 5 give
    // -205.
    added.SetBodyNumber(-1);
    EXPECT_EQ(added.PointNumber(), 0);
    added.SetSubNumber(1);
    EXPECT_EQ(added.PointNumber(), -101);
    added.SetSubNumber(5);
    added.SetBodyNumber(-2);
    EXPECT_EQ(added.PointNumber(), -205);
    added.SetBodyNumber(4);
    EXPECT_EQ(added.PointNumber(), 405);

    clsPoint onBodyZero;
    // A number below 100 belongs to body 0, where a new sub-number leaves the point number as it
    // was.
    onBodyZero.SetPointNumber(77);
    onBodyZero.SetSubNumber(12);
    EXPECT_EQ(onBodyZero.PointNumber(), 77);

    clsPoint big;
    big.SetSubNumber(1);
    // Body 328 with sub 1 would be 32801, above the 16-bit limit of 32767. The body is stored
    // before the error is raised, so it reads 328 afterwards while the number keeps its old value.
    EXPECT_EQ(FailureSource([&] { big.SetBodyNumber(328); }), "OstrelImport.clsPoint.BodyNumber: clsPoint component failure");
    EXPECT_EQ(big.BodyNumber(), 328);
    EXPECT_EQ(big.PointNumber(), 0);  // on body 0 the sub-number composed nothing
    clsPoint low;
    low.SetBodyNumber(-327);
    low.SetSubNumber(68);
    EXPECT_EQ(low.PointNumber(), -32768);
    // Sub 68 on body -327 lands exactly on the lowest 16-bit value; 69 would need -32769, so the
    // setter fails and the number stays.
    EXPECT_EQ(FailureSource([&] { low.SetSubNumber(69); }), "OstrelImport.clsPoint.SubNumber: clsPoint component failure");
    EXPECT_EQ(low.PointNumber(), -32768);
}

TEST(CollectionsTest, PointsTakeTheLowestFreeSubNumber) {
    clsPoints points;
    auto add = [&](int sub) {
        auto p = std::make_shared<clsPoint>();
        p->SetBodyNumber(2);
        // A sub of 0 leaves the point unnumbered, so that Add has to choose the sub-number itself.
        if (sub) p->SetSubNumber(static_cast<int16_t>(sub));
        points.Add(p);
        return p->PointNumber();
    };
    EXPECT_EQ(add(0), 201);
    EXPECT_EQ(points.Item("P201")->PointNumber(), 201);
    EXPECT_EQ(add(5), 205);
    // With 201 and 205 taken, the gap is filled first, giving 202, 203 and 204; the next free
    // number after that is 206, because 205 is passed over.
    EXPECT_EQ(add(0), 202);
    EXPECT_EQ(add(0), 203);
    EXPECT_EQ(add(0), 204);
    EXPECT_EQ(add(0), 206);
    EXPECT_EQ(FailureSource([&] { add(5); }), "OstrelImport.clsPoints.Add: clsPoints component failure");
    EXPECT_EQ(FailureSource([&] { points.Item("P999"); }), "OstrelImport.clsPoints.Item: clsPoints component failure");
    EXPECT_EQ(FailureSource([&] { points.Item(0); }), "OstrelImport.clsPoints.Item: clsPoints component failure");

    clsPoints full;
    // All hundred additions must find a sub-number. Had one been left at 0, it would hold the key
    // "P0" and adding the spare point below would already fail.
    for (int s = 1; s <= 100; ++s) {
        auto p = std::make_shared<clsPoint>();
        p->SetBodyNumber(3);
        full.Add(p);
    }
    auto spare = std::make_shared<clsPoint>();
    spare->SetBodyNumber(3);
    full.Add(spare);  // no sub-number is left: it keeps number 0
    EXPECT_EQ(spare->SubNumber(), 0);
    auto second = std::make_shared<clsPoint>();
    second->SetBodyNumber(3);
    EXPECT_NE(FailureSource([&] { full.Add(second); }), "");  // the repeated key "P0"
}

TEST(CollectionsTest, BodiesStartWithGroundAndGetTheirTwins) {
    clsBodies bodies;
    // A new collection already holds the ground body -1 and its twin -6. Negative twins lie 5
    // apart and only the first of the pair is shown.
    ASSERT_EQ(bodies.Count(), 2);
    EXPECT_EQ(bodies.Item("B-1")->SymmetricBodyNumber, -6);
    EXPECT_EQ(bodies.Item("B-1")->Show, 1);
    EXPECT_EQ(bodies.Item("B-6")->SymmetricBodyNumber, -1);
    EXPECT_EQ(bodies.Item("B-6")->Show, 0);

    auto add = [&](int number, bool symmetric, int twin = 0) {
        auto b = std::make_shared<clsBody>();
        b->Number = static_cast<int16_t>(number);
        b->Symmetric = symmetric;
        b->SymmetricBodyNumber = static_cast<int16_t>(twin);
        bodies.Add(b);
        return b;
    };
    // These occupy 1 to 3, so the body added with number 0 takes 4. Its twin is 40 higher, and
    // adding 44 itself leads back to 4 with Show at 0.
    for (int n = 1; n <= 3; ++n) add(n, false);
    auto fourth = add(0, true);
    EXPECT_EQ(fourth->Number, 4);
    EXPECT_EQ(fourth->SymmetricBodyNumber, 44);
    EXPECT_EQ(fourth->Show, 1);
    auto twin = add(44, true);
    EXPECT_EQ(twin->SymmetricBodyNumber, 4);
    EXPECT_EQ(twin->Show, 0);
    // A twin number set beforehand is kept and not replaced by a computed one.
    auto rack = add(85, true, 7);
    EXPECT_EQ(rack->SymmetricBodyNumber, 7);
    EXPECT_EQ(rack->Show, 1);
    EXPECT_EQ(add(-3, true)->SymmetricBodyNumber, -8);
    EXPECT_EQ(add(-8, true)->SymmetricBodyNumber, -3);
    EXPECT_EQ(FailureSource([&] { add(101, false); }), "OstrelImport.clsBodies.Add: clsBodies component failure");

    clsBodies many;
    // Numbers handed out automatically end at 40. The next body stays at 0, gets no twin and is
    // filed under "B0" without an error.
    for (int n = 1; n <= 40; ++n) {
        auto b = std::make_shared<clsBody>();
        b->Symmetric = true;
        many.Add(b);
    }
    auto over = std::make_shared<clsBody>();
    over->Symmetric = true;
    many.Add(over);
    EXPECT_EQ(over->Number, 0);
    EXPECT_EQ(over->SymmetricBodyNumber, 0);
    EXPECT_EQ(many.Item("B0"), over);
}

TEST(CollectionsTest, RelationshipsAndComponentsNeverGiveANumberBack) {
    clsRelationships relationships;
    EXPECT_EQ(relationships.Item("R5")->Name, "Equal");
    // Clear empties the collection but not its count, so the next relationship is number 6 and not
    // 1.
    relationships.Clear();
    auto r = std::make_shared<clsRelationship>();
    relationships.Add(r);
    EXPECT_EQ(r->Number, 6);
    EXPECT_EQ(r->XScaleFactor, 0);

    clsComponents components;
    auto add = [&](int number) {
        auto c = std::make_shared<clsComponent>();
        c->Number = static_cast<int16_t>(number);
        components.Add(c);
        return c;
    };
    EXPECT_EQ(add(0)->Number, 1);
    EXPECT_EQ(components.Item("C1")->Show, 1);
    EXPECT_EQ(components.Item("c1")->Parameters->Item("P6")->Value, 0);
    add(2);
    EXPECT_EQ(add(0)->Number, 3);
    // The removed number 3 is not handed out again; the next component gets 4.
    components.Remove("C3");
    EXPECT_EQ(add(0)->Number, 4);
    EXPECT_EQ(FailureSource([&] { add(101); }), "OstrelImport.clsComponents.Add: clsComponents component failure");
    EXPECT_EQ(FailureSource([&] { add(-1); }), "OstrelImport.clsComponents.Add: clsComponents component failure");
    EXPECT_EQ(FailureSource([&] { add(2); }), "OstrelImport.clsComponents.Add: clsComponents component failure");
    // Components 1, 2 and 4 remain: the three refused additions left nothing behind, nor did they
    // use up a number, as the next one is 5.
    EXPECT_EQ(components.Count(), 3);
    auto keyed = std::make_shared<clsComponent>();
    components.Add(keyed, "MINE");
    EXPECT_EQ(keyed->Number, 5);
    EXPECT_EQ(components.Item("mine"), keyed);

    clsComponents five;
    auto c5 = std::make_shared<clsComponent>();
    // A number given by hand does not move the count up to itself: after 5, the next automatic
    // number is still 1.
    c5->Number = 5;
    five.Add(c5);
    auto next = std::make_shared<clsComponent>();
    five.Add(next);
    EXPECT_EQ(next->Number, 1);

    clsAssemblies assemblies;
    EXPECT_EQ(FailureSource([&] { assemblies.Item(1); }), "OstrelImport.clsAssemblies.Item: clsAssemblies component failure");
    EXPECT_EQ(clsAssembly().Show, 0);
    EXPECT_EQ(clsAssembly().Letter, " ");
    EXPECT_EQ(clsGraphic().Parameters->Count(), 3);
}

// These tests need the fixture's library folder, since unit names are looked up in the settings
// file copied there.
class VehicleTest : public ImportTest {};

TEST_F(VehicleTest, UnitsComeFromThePlugInsOwnSettingsFile) {
    clsVehicle vehicle;
    vehicle.SetDistanceUnits("MM");
    EXPECT_EQ(vehicle.DistanceIndex(), UnitIndex("Distance", "mm"));
    vehicle.SetForceUnits("lbs");
    EXPECT_EQ(vehicle.ForceIndex(), UnitIndex("Force", "lbs"));
    vehicle.SetAngleUnits("Deg");
    EXPECT_EQ(vehicle.AngleIndex(), UnitIndex("Angle", "DEG"));
    // The unit text is stored before the lookup fails, so the name reads "tonnes" while the index
    // still belongs to "lbs".
    EXPECT_THROW(vehicle.SetForceUnits("tonnes"), KvError);
    EXPECT_EQ(vehicle.ForceUnits(), "tonnes");
    EXPECT_EQ(vehicle.ForceIndex(), UnitIndex("Force", "lbs"));
    EXPECT_EQ(vehicle.VehiclePoints->Count(), 9);
    EXPECT_EQ(vehicle.Parameters->Count(), 12);
}

// The plug-in lists every unit under the number the program's settings file gives it, since the
// converted model stores those numbers.
TEST_F(VehicleTest, ThePlugInsUnitsAreTheProgramsUnits) {
    INI program, plugin;
    plugin.SetConfigName(OstrelImport::SettingsFilePath());
    for (const char* section : {"Force", "Distance", "Angle"}) {
        const std::string count = program.KeyGet(section, "Count", "");
        // This has to stop the test, because std::stoi below throws on an empty count.
        ASSERT_FALSE(count.empty()) << section;
        EXPECT_EQ(plugin.KeyGet(section, "Count", ""), count) << section;
        // The two reads use different defaults, "-" and "+", so a key missing from both files
        // counts as a mismatch instead of passing as equal.
        for (int i = 0; i < std::stoi(count); ++i)
            for (const std::string key : {"Unit", "Conv"})
                EXPECT_EQ(plugin.KeyGet(section, key + std::to_string(i), "-"), program.KeyGet(section, key + std::to_string(i), "+"))
                    << section << " " << key << i;
    }
}

TEST_F(VehicleTest, ASettingsFileWithoutAnAngleCountStopsTheConversionAtItsStart) {
    std::string text = dir.Read("plugins/OstrelImport.ini");
    // The search text is 18 characters long with its CR LF pairs, the same 18 replaced below. Only
    // the fixture's copy is changed, and the section header stays so that just the key is missing.
    const size_t at = text.find("[Angle]\r\nCount=2\r\n");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 18, "[Angle]\r\n");
    dir.Write("plugins/OstrelImport.ini", text);
    // The message names the file, the section and the key, so that the user can mend it.
    try {
        // The constructor itself must throw, before any conversion step is run.
        clsImportOstrel converter;
        ADD_FAILURE() << "the converter was made";
    } catch (const SettingsFault& e) {
        EXPECT_EQ(std::string(e.what()), OstrelImport::SettingsFilePath() + ", section [Angle], key Count: missing.");
    }
}

}  // namespace
