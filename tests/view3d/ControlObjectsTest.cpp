/*
 * Drives the control logic against an engine that records its calls, and checks both the log and
 * the state of the recorded meshes, materials and lights. Callers hold object ids, while the
 * engine numbers meshes by serial, so tests take the serial from the newest CreateMesh call right
 * after making an object. Most tests run SetUpEngine first, which also empties the log. Colour
 * tests load the built-in material library beforehand, since entries are looked up there by number
 * or name.
 */
#include <cmath>

#include "../support/TempFolder.h"
#include "ControlFixture.h"

namespace {

// The serial of the engine mesh an object id holds now: the last mesh made for it.
int CreatorSerial(const MemoryEngine& e) { return e.Calls("SceneBuilder.CreateMesh").back().target; }

// The first argument picks the slot. Zero, a negative id or one past the end appends: with two
// objects, 7 yields id 3. An id in use replaces that object. Deleting 2 keeps the count at 4, and
// the coil then fills that slot, so the other ids never shift.
TEST_F(ControlTest, ObjectSlotsAppendReplaceAndReuse) {
    SetUpEngine();
    EXPECT_EQ(ctl.QEL_object_sphere(0, 1, 8, 8, 0, 0, 0, 0, 0, 0, 3), 1);
    // Must be read now: CreatorSerial knows only the newest mesh, and the next creator call would
    // change its answer.
    int firstMesh = CreatorSerial(engine);
    EXPECT_EQ(ctl.QEL_object_Block(0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 3), 2);
    EXPECT_EQ(ctl.QEL_object_cylinder(1, 1, 2, 8, true, 0, 0, 0, 0, 0, 0, 1), 1);
    EXPECT_EQ(engine.Mesh(firstMesh), nullptr) << "the replaced mesh leaves the scene";
    EXPECT_EQ(ctl.QEL_object_Tire(7, 600, 400, 200, 8, 0, 0, 0, 0, 0, 0, 3), 3);
    EXPECT_EQ(ctl.QEL_object_Teapot(-2, 1, 0, 0, 0, 0, 0, 0), 4);
    EXPECT_EQ(Last("EngineMesh.SetCullMode").args[0], 1) << "the teapot's default cull code";
    ctl.QEL_object_DeleteObject(2);
    EXPECT_EQ(ctl.ObjectCount(), 4);
    EXPECT_EQ(ctl.QEL_object_Coil(2, 10, 1, 2, 20, 8, 0, 0, 0, 0, 0, 0, 0), 2);
    EXPECT_EQ(ctl.ObjectCount(), 4);
    // Placement of an id outside the table does nothing; the mesh operations fail.
    engine.log.clear();
    ctl.QEL_object_PositionThing(0, 1, 1, 1, 0, 0, 0);
    ctl.QEL_object_MoveThing(9, 1, 1, 1, 0, 0, 0);
    EXPECT_TRUE(engine.log.empty());
    EXPECT_THROW(ctl.QEL_object_Scale(9, 1, 1, 1), KvError);
    EXPECT_THROW(ctl.QEL_object_PlaceCyl(0, 1, 0, 0, 0, 1, 1, 1), KvError);
}

// With the SAE mapping on, model y and z trade places on the way to the engine: position (1, 2, 3)
// arrives as (1, 3, 2) and angles (10, 20, 30) as (10, 30, 20).
TEST_F(ControlTest, CreatorsSetShapeCullPositionAndRotationThroughTheMapping) {
    SetUpEngine();
    ctl.QEL_system_SAEcoordinates(true);
    int id = ctl.QEL_object_sphere(0, 2, 16, 8, 1, 2, 3, 10, 20, 30, 3);
    int s = CreatorSerial(engine);
    EXPECT_EQ(Last("EngineMesh.CreateSphere", s).args, (std::vector<double>{0, 2, 16, 8, 1}));
    EXPECT_EQ(Last("EngineMesh.SetPosition", s).args, (std::vector<double>{1, 3, 2}));
    EXPECT_EQ(Last("EngineMesh.SetRotation", s).args, (std::vector<double>{10, 30, 20}));
    EXPECT_EQ(Last("EngineMesh.SetCullMode", s).args, (std::vector<double>{3}));
    ctl.QEL_object_MoveThing(id, 1, 1, 1, 5, 0, 0);
    ctl.QEL_object_MoveThing(id, 1, 1, 1, 5, 0, 0);
    // Moves add to the engine position (1, 3, 2): two steps of 1 on each axis bring x to 3 and y
    // to 5.
    EXPECT_EQ(MeshOf(s).position.x, 3);
    EXPECT_EQ(MeshOf(s).position.y, 5);
    EXPECT_NEAR(MeshOf(s).orientation.m[0][0], std::cos(20 * M_PI / 180) * std::cos(30 * M_PI / 180), 1e-5)
        << "two moves add the angles twice";
    // With the vehicle mapping the caller's z factor stretches engine y.
    ctl.QEL_object_Scale(id, 1, 1, 2.5f);
    EXPECT_EQ(Last("EngineMesh.SetScale", s).args, (std::vector<double>{1, 2.5, 1}));
    int surf = ctl.QEL_object_InitializeSurface(0, 0, 1);
    // The stretch belongs to the sphere alone; a surface made afterwards starts at 1 on each axis.
    EXPECT_EQ(Last("EngineMesh.SetScale", CreatorSerial(engine)).args, (std::vector<double>{1, 1, 1}));
    // The third corner is model (0, 1, 0), which the mapping carries to engine z. The normal
    // worked out from the unmapped corners is (0, 0, 1) and is passed on as it stands; mapped, it
    // would point along y.
    ctl.QEL_object_Triangle(surf, 0, 0, 0, 1, 0, 0, 0, 1, 0);
    auto& v = MeshOf(CreatorSerial(engine)).vertices;
    // Stops the test here if the triangle added no vertices, since v[2] would then be read out of
    // bounds.
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[2].p.z, 1) << "corners are mapped";
    EXPECT_EQ(v[2].n.z, 1) << "the normal is not";
}

// One placement and its expected outcome. P and V span the line, W is the third point of type 6,
// and height matters to type 7. A zero axis means that the turn axis is not unique, so only its
// being across A is checked. The angle is in degrees, and position is in model coordinates.
struct PlaceCase {
    int type;
    Vec3 P, V, W;
    float height;
    bool turns;
    Vec3 axis;
    float angle;
    Vec3 position;
};

// One cylinder runs through all cases, so each turn has to start afresh and not add to the one
// before. Type 1 places at P and type 5 at the midpoint, x = 2 for a line from 0 to 4. The type 7
// case, with height 6 and P at x = 1, ends at 1 + 6/2 = 4.
TEST_F(ControlTest, PlaceCylTurnsTheObjectAxisOntoTheLineAndPlacesIt) {
    SetUpEngine();
    ctl.QEL_system_SAEcoordinates(true);  // A, the object axis, is engine y
    int id = ctl.QEL_object_cylinder(0, 1, 2, 8, true, 0, 0, 0, 0, 0, 0, 1);
    int s = CreatorSerial(engine);
    const PlaceCase cases[] = {
        // Along model x: a quarter turn about engine z.
        {1, {0, 0, 0}, {1, 0, 0}, {}, 0, true, {0, 0, 1}, 90, {0, 0, 0}},
        {5, {0, 0, 0}, {4, 0, 0}, {}, 0, true, {0, 0, 1}, 90, {2, 0, 0}},
        {7, {1, 0, 0}, {5, 0, 0}, {}, 6, true, {0, 0, 1}, 90, {4, 0, 0}},
        // Type 6 turns towards the third point: W above the line (model z, engine y) keeps A.
        {6, {0, 0, 0}, {10, 0, 0}, {3, 0, 5}, 0, true, {}, 0, {0, 0, 0}},
        {6, {0, 0, 0}, {10, 0, 0}, {3, 0, -5}, 0, true, {}, 180, {0, 0, 0}},
        // Line from V to P along +A needs no turn, along -A a half turn.
        {1, {0, 0, 5}, {0, 0, 0}, {}, 0, true, {}, 0, {0, 0, 5}},
        {1, {0, 0, 0}, {0, 0, 5}, {}, 0, true, {}, 180, {0, 0, 0}},
        // No direction: placed, not turned.
        {1, {2, 2, 2}, {2, 2, 2}, {}, 0, false, {}, 0, {2, 2, 2}},
        {6, {0, 0, 0}, {10, 0, 0}, {5, 0, 0}, 0, false, {}, 0, {0, 0, 0}},
    };
    for (const PlaceCase& c : cases) {
        // Without this the counts below would include the calls of earlier cases.
        engine.log.clear();
        ctl.QEL_object_PlaceCyl(id, c.type, c.P.x, c.P.y, c.P.z, c.V.x, c.V.y, c.V.z, c.height, c.W.x, c.W.y, c.W.z);
        SCOPED_TRACE(c.type);
        // Stops before Last is asked for a turn that was never made. A line without direction must
        // give no turn at all, yet its position is still checked below.
        ASSERT_EQ(engine.CountOf("EngineMesh.RotateAboutAxis"), c.turns ? 1 : 0);
        if (c.turns) {
            auto a = Last("EngineMesh.RotateAboutAxis", s).args;
            EXPECT_NEAR(a[3], c.angle, 1e-4);
            if (VelkMath::Length(c.axis) > 0) {
                EXPECT_NEAR(a[0], c.axis.x, 1e-6);
                EXPECT_NEAR(a[1], c.axis.y, 1e-6);
                EXPECT_NEAR(a[2], c.axis.z, 1e-6);
            } else {
                // For 0 and 180 degrees any axis perpendicular to engine y will do, so the test
                // asks only for no y part and unit length.
                EXPECT_NEAR(a[1], 0, 1e-6) << "a half turn about an axis across A";
                EXPECT_NEAR(std::hypot(a[0], a[2]), 1, 1e-6);
            }
            // Whatever the case, the object's +A axis ends on the line from V towards P (or W).
            Vec4 ax = VelkMath::Transform(Vec4{0, 1, 0, 0}, MeshOf(s).orientation);
            // When the line runs along A, a cross product of the two has no length, and
            // normalising it would fill the orientation with NaN.
            EXPECT_FALSE(std::isnan(ax.x) || std::isnan(ax.y) || std::isnan(ax.z));
        }
        auto p = Last("EngineMesh.SetPosition", s).args;
        float ex, ey, ez;
        // The expected point goes through the control's own mapping, so this checks where the
        // object is placed and not the mapping itself.
        ctl.VelkTrans(c.position.x, c.position.y, c.position.z, ex, ey, ez);
        EXPECT_NEAR(p[0], ex, 1e-5);
        EXPECT_NEAR(p[1], ey, 1e-5);
        EXPECT_NEAR(p[2], ez, 1e-5);
    }
    engine.log.clear();
    // An unknown type neither moves nor turns the object.
    ctl.QEL_object_PlaceCyl(id, 8, 0, 0, 0, 1, 0, 0);
    EXPECT_EQ(engine.CountOf("EngineMesh.SetPosition") + engine.CountOf("EngineMesh.RotateAboutAxis"), 0);
    // The right-hand turn carries the object's +y onto -x for the first case.
    ctl.QEL_object_PlaceCyl(id, 1, 0, 0, 0, 1, 0, 0);
    Vec4 ax = VelkMath::Transform(Vec4{0, 1, 0, 0}, MeshOf(s).orientation);
    EXPECT_NEAR(ax.x, -1, 1e-6);
    EXPECT_NEAR(ax.y, 0, 1e-6);
}

// Looking up a name gives its entry number from 1, or 0 when nothing matches. Case is ignored but
// a trailing blank is not.
TEST_F(ControlTest, MaterialLibraryLoadsTheBuiltInSetAndFindsNamesIgnoringCase) {
    EXPECT_EQ(ctl.QEL_material_LoadMaterialFile("Internal"), 24) << "works before set-up";
    EXPECT_EQ(ctl.LibraryEntry(1).name, "Emerald");
    EXPECT_EQ(ctl.LibraryEntry(24).name, "Yellow Rubber");
    EXPECT_EQ(ctl.GetLibColor("SILVER"), 12);
    EXPECT_EQ(ctl.GetLibColor("Silver "), 0);
    EXPECT_EQ(ctl.GetLibColor(""), 0);
    // The built-in set answers only to this exact spelling, "Internal"; in lower case the word is
    // taken as a file name. A file that cannot be opened gives no value, which differs from the 0
    // of an empty library.
    EXPECT_EQ(ctl.QEL_material_LoadMaterialFile("internal"), std::nullopt);
    EXPECT_EQ(prompt.Last(), "Material File not found");
    EXPECT_EQ(ctl.MaterialCount(), 24) << "a file that does not open keeps the table";
}

// The power is the entry's shininess times 128: chrome has 0.6, giving 76.8, and entry 4 has
// 0.088, giving 11.264. The third case passes both 4 and "Chrome" and gets entry 4, so a valid
// number wins over the name.
TEST_F(ControlTest, LibraryColoursGiveShininessTimes128AndResolveNumbersNamesAndObjects) {
    ctl.QEL_material_LoadMaterialFile("Internal");
    SetUpEngine();
    int id = ctl.QEL_object_Block(0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 3);
    int s = CreatorSerial(engine);
    struct {
        int Im;
        std::string name;
        float power;
    } powers[] = {{19, "", 10.0f}, {0, "chrome", 76.8f}, {4, "Chrome", 11.264f}};
    for (auto& p : powers) {
        int mat = ctl.QEL_material_FullColor_Lib(id, p.Im, p.name, 0.5f, 0.6f, 0.7f, 0, 0, 0, 1);
        ASSERT_GT(mat, 0) << p.name;
        EXPECT_FLOAT_EQ(engine.MaterialOf(mat).power, p.power);
        EXPECT_EQ(MeshOf(s).material, mat);
    }
    auto names = engine.Names("MaterialFactory.");
    // The material must exist before its setters run. The three rounds above have logged well over
    // six factory calls, so stepping back six from the end is valid.
    std::vector<std::string> last(names.end() - 6, names.end());
    EXPECT_EQ(last, (std::vector<std::string>{"MaterialFactory.CreateMaterial", "MaterialFactory.SetAmbient",
                                              "MaterialFactory.SetDiffuse", "MaterialFactory.SetEmissive",
                                              "MaterialFactory.SetSpecular", "MaterialFactory.SetPower"}));
    // Still the material of the last round, entry 4. The alphas come from the call's arguments and
    // not from the library.
    const MemMaterial& pearl = engine.MaterialOf(MeshOf(s).material);
    EXPECT_FLOAT_EQ(pearl.diffuse.g, 0.829f);
    EXPECT_FLOAT_EQ(pearl.diffuse.a, 0.6f);
    EXPECT_FLOAT_EQ(pearl.specular.a, 0.7f);

    // A negative number takes another object's material; nothing is made.
    int other = ctl.QEL_object_Block(0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 3);
    int made = engine.CountOf("MaterialFactory.CreateMaterial");
    // Returns 0 although it succeeds, because the result is the number of a newly made material.
    // The caller cannot take 0 alone as failure.
    EXPECT_EQ(ctl.QEL_material_FullColor_Lib(other, -id, "whatever", 1, 1, 1, 0, 0, 0, 1), 0);
    EXPECT_EQ(MeshOf(CreatorSerial(engine)).material, MeshOf(s).material);
    // No entry by number or name: the message, nothing made.
    EXPECT_EQ(ctl.QEL_material_QuickColor_Lib(other, 0, "", 1), 0);
    EXPECT_EQ(ctl.QEL_material_LightColor_Lib(other, 25, "Plutonium", 1, 1), 0);
    EXPECT_EQ(engine.CountOf("MaterialFactory.CreateMaterial"), made);
    EXPECT_EQ(engine.CountOf("MaterialFactory.CreateQuickMaterial") +
                  engine.CountOf("MaterialFactory.CreateLightMaterial"),
              0);
    // One message for each failed lookup above; borrowing another object's material raised none.
    EXPECT_EQ(prompt.messages.size(), 2u);
    EXPECT_EQ(prompt.Last(), "Color not in Material Libray");
    // Quick and light colours take the entry's diffuse colour.
    ctl.QEL_material_QuickColor_Lib(other, 16, "", 0.5f);
    EXPECT_EQ(Last("MaterialFactory.CreateQuickMaterial").args, (std::vector<double>{0.5, 0, 0, 0.5, 0}));
}

// The first line gives the count, and each record has twelve fields: a number, ten values and a
// quoted name that may contain commas. A damaged file still replaces the old table, but only with
// the records read whole before the damage.
TEST_F(ControlTest, ADamagedLibraryFileSaysWhereAndKeepsTheWholeRecordsBeforeIt) {
    TempFolder dir(false);
    const std::string two = "1,0.1,0.2,0.3,0.4,0.5,0.6,0.7,0.8,0.9,0.25,\"One\"\r\n"
                            "2,1,1,1,1,1,1,1,1,1,0.5,\"Two, with comma\"\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        int count;            // what the load returns: the materials in use
        const char* message;  // what the message says after the file's name
    };
    const Case cases[] = {
        {"Short", "3\r\n" + two, 2, " is damaged at line 4: material 3 of 3 is incomplete; 2 materials"},
        {"Cut", "3\r\n" + two + "3,1,1,1,1,1\r\n", 2, " is damaged at line 4: material 3 of 3 is incomplete"},
        {"Negative", "-1\r\n" + two, 0, " is damaged at line 1: the count of materials is -1; 0 materials"},
        {"Blank", "\r\n\r\n", 0, " is damaged at line 3: the count of materials is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts 24 entries in the table before each case, so a count of 2 or 0 proves that the
        // damaged file replaced them.
        ctl.QEL_material_LoadMaterialFile("Internal");
        prompt.Clear();
        std::string file = dir.Write(std::string(c.name) + ".Mat", c.bytes);
        EXPECT_EQ(ctl.QEL_material_LoadMaterialFile(file), c.count);
        EXPECT_EQ(ctl.MaterialCount(), c.count) << "no blank or made-up entries";
        ASSERT_EQ(prompt.messages.size(), 1u);
        EXPECT_NE(prompt.Last().find("Material File " + file + c.message), std::string::npos) << prompt.Last();
    }
    std::string bad = dir.Write("Bad.Mat", "3\r\n" + two);
    ctl.QEL_material_LoadMaterialFile(bad);
    EXPECT_EQ(ctl.LibraryEntry(2).name, "Two, with comma");
    // Index 10 is the last of the ten values, the one before the name.
    EXPECT_FLOAT_EQ(ctl.LibraryEntry(1).v[10], 0.25f);
    // A record may stand over several lines; nothing after the n-th record is read.
    std::string good = dir.Write("Good.Mat", "1\n7,\n0,0,0,1,0,0,0,0,0,0.5,\"Red\"\nrubbish");
    // Commas and line ends both separate fields, so "7," may end one line and its values follow on
    // the next. Plain line feeds work as well as the carriage return pairs above.
    EXPECT_EQ(ctl.QEL_material_LoadMaterialFile(good), 1);
    EXPECT_EQ(ctl.GetLibColor("red"), 1);
    std::string empty = dir.Write("Empty.Mat", "0\r\n");
    // A count of zero is a valid library: it loads, returns 0 and empties the table, so "red" is
    // gone afterwards.
    EXPECT_EQ(ctl.QEL_material_LoadMaterialFile(empty), 0);
    EXPECT_EQ(ctl.GetLibColor("red"), 0);
    // The shipped library reads in full.
    EXPECT_EQ(ctl.QEL_material_LoadMaterialFile(std::string(KINEVRA_RESOURCE_DIR) + "/Material.Mat"), 24);
}

// Highlighting shows the default material on an object and remembers its own, which comes back
// when another object is highlighted or the highlight is taken off.
TEST_F(ControlTest, HighlightShowsOneObjectAtATimeAndEditsGoToItsOwnMaterial) {
    ctl.QEL_material_LoadMaterialFile("Internal");
    SetUpEngine();
    std::vector<int> mats;
    for (int i = 1; i <= 7; ++i) {
        ctl.QEL_object_Block(0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 3);
        // Object i gets library entry i, and its material number lands at index i - 1, so mats[4]
        // belongs to object 5.
        mats.push_back(ctl.QEL_material_FullColor_Lib(i, i, "", 1, 1, 1, 0, 0, 0, 1));
    }
    auto matOf = [&](int id) { return engine.meshes.at(size_t(id - 1))->material; };  // no slot was rebuilt
    ctl.QEL_Object_HighLight(5);
    EXPECT_EQ(matOf(5), ctl.DefaultMaterial());
    // Material 0 stands for the highlighted object's own one. The edit must reach mats[4], which
    // is not on show, and not the default material that object 5 wears now. Entry 12 is Silver,
    // with a diffuse red of 0.50754.
    ctl.QEL_Material_DoColor(0, 12, 0.3f, 0.3f, 0.3f, 0, 0, 0, 1);
    EXPECT_FLOAT_EQ(engine.MaterialOf(mats[4]).diffuse.r, 0.50754f) << "object 5's own material was edited";
    EXPECT_FLOAT_EQ(engine.MaterialOf(mats[4]).diffuse.a, 0.3f);
    ctl.QEL_Object_HighLight(7);
    EXPECT_EQ(matOf(5), mats[4]);
    EXPECT_EQ(matOf(7), ctl.DefaultMaterial());
    // A second highlight finds the default material on the object already; remembering that one
    // would lose the object's own for good.
    ctl.QEL_Object_HighLight(7);
    ctl.QEL_Object_UnHighLight();
    EXPECT_EQ(matOf(7), mats[6]) << "highlighting twice keeps the object's own material";
    size_t shown = prompt.messages.size();
    // A lookup by number 0 finds no entry, even with an explicit material to edit, so the call
    // only adds a message.
    ctl.QEL_Material_DoColor(mats[0], 0, 1, 1, 1, 0, 0, 0, 1);
    EXPECT_EQ(prompt.messages.size(), shown + 1);
    EXPECT_EQ(prompt.Last(), "Color not in Material Libray");
}

TEST_F(ControlTest, LightsUseEngineDirectionsForTheDefaultsAndTheMappingOtherwise) {
    ctl.QEL_material_LoadMaterialFile("Internal");
    SetUpEngine();
    ctl.QEL_system_SAEcoordinates(true);
    int a = 0, b = 0;
    ctl.QEL_lights_DefaultLights(a, b, 1);
    auto dl = engine.Calls("LightEngine.CreateDirectionalLight");
    ASSERT_EQ(dl.size(), 2u);
    EXPECT_EQ(dl[0].args, (std::vector<double>{3, 3, 3, 1, 1, 1, 0, 1}));
    // Mapped, this direction would read (0, -3, 0); it stays as given although the SAE mapping is
    // on.
    EXPECT_EQ(dl[1].args, (std::vector<double>{0, 0, -3, 1, 1, 1, 0, 1}));
    EXPECT_EQ(a, dl[0].target);
    EXPECT_EQ(b, dl[1].target);
    ctl.QEL_lights_QuickPointLight(1, 2, 3, 1, 1, 1, 100, 1);
    EXPECT_EQ(Last("LightEngine.CreatePointLight").args, (std::vector<double>{1, 3, 2, 1, 1, 1, 100, 0, 1}));
    auto lib = ctl.QEL_lights_QuickDirectionalLight_Lib(0, "rED pLASTIC", 0, 0, 1, 1);
    ASSERT_TRUE(lib.has_value());
    // The caller's direction (0, 0, 1) is mapped to engine y, and the colour is the diffuse one of
    // the entry found by name whatever its case.
    EXPECT_EQ(Last("LightEngine.CreateDirectionalLight").args, (std::vector<double>{0, 1, 0, 0.5, 0, 0, 0, 1}));
    EXPECT_FALSE(ctl.QEL_lights_QuickPointLight_Lib(30, "nothing", 0, 0, 0, 1, 1).has_value());
    EXPECT_EQ(prompt.Last(), "Light Color not in Material Libray");
    ctl.QEL_lights_GeneralLight();
    auto g = Last("LightEngine.CreateLight").args;
    // type, position (mapped), direction (mapped), diffuse, specular, range
    EXPECT_EQ(std::vector<double>(g.begin(), g.begin() + 16),
              (std::vector<double>{2, 0, -100, 0, 0, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 4000}));
    // Two default lights, the point light, the library light and the general one; the failed
    // lookup added none.
    EXPECT_EQ(engine.lights.size(), 5u);
    // Switching off keeps the light in the engine, whereas RemoveLight takes it out.
    ctl.QEL_lights_OnOff(a, false);
    EXPECT_FALSE(engine.lights.at(a).on);
    ctl.QEL_lights_RemoveLight(b);
    EXPECT_EQ(engine.lights.size(), 4u);
    EXPECT_THROW(ctl.QEL_lights_RemoveLight(b), KvError) << "an unknown light reaches the caller";
    // -1 removes all the lights that are left, and unlike an unknown number it does not throw.
    ctl.QEL_lights_RemoveLight(-1);
    EXPECT_TRUE(engine.lights.empty());
}

}  // namespace
