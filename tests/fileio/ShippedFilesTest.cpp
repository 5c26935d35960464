// The default template and the material library shipped beside the program: the template is
// what the writer makes of the default tables and opens as the model every start begins with;
// the library carries the built-in materials the viewer and the graphic editor use.
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "util/INI.h"
#include "app/ModelTables.h"
#include "app/ViewDefaults.h"
#include "app/modMCS.h"
#include "tests/support/FileIoFixture.h"

namespace {

class ShippedFiles : public FileIoTest {};

}  // namespace

TEST_F(ShippedFiles, TheTemplateIsWhatTheWriterMakesOfTheDefaultTables) {
    // The defaults go into the tables first because the comparison is byte for byte: one differing
    // value or separator fails the test.
    BuildDefaultTemplate();
    ASSERT_TRUE(Save(dir.Path("made.kvx"))) << prompt.All();
    const std::string shipped = kResources + "/" + kDefaultTemplateName;
    // Setting the variable to anything, even an empty text, overwrites the shipped file with the
    // new bytes, so the comparison after it then passes. The unnamed stream closes at the end of
    // this statement, which is why the next line can already read the whole file. Binary mode
    // keeps the line ends as written.
    if (std::getenv("KINEVRA_REGENERATE_FIXTURES")) std::ofstream(shipped, std::ios::binary) << dir.Read("made.kvx");
    EXPECT_EQ(ReadBytes(shipped), dir.Read("made.kvx")) << "regenerate with KINEVRA_REGENERATE_FIXTURES=1";
}

TEST_F(ShippedFiles, TheTemplateOpensAsTheStartingModel) {
    Open(TemplatePath());
    ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
    EXPECT_TRUE(AddRemoveEnabled);
    EXPECT_FALSE(ModelChanged);
    ASSERT_EQ(Bodies.Count(), 2);
    EXPECT_EQ(Bodies[1].Name, "Ground");
    EXPECT_EQ(Bodies[1].Number, -1);
    EXPECT_EQ(Bodies[2].Number, -6);
    EXPECT_EQ(Points.Count(), 0);
    ASSERT_EQ(Relationships.Count(), 4);
    EXPECT_EQ(Relationships[1].Name, "Equal");
    EXPECT_EQ(Relationships[4].Name, "Symmetric-3");
    EXPECT_EQ(Relationships[3].At(2, 2), -1.0f);
    EXPECT_EQ(ModelUnits.DistanceLabel, "mm");
    EXPECT_EQ(ModelUnits.ForceLabel, "N");
    EXPECT_EQ(ModelUnits.AngleLabel, "DEG");
    // The lateral axis is model -Y, given as axis 2 with a minus sign. The mirror must therefore
    // negate Y, which is relationship 3, the one with -1 at row 2, column 2.
    EXPECT_EQ(modMCS::LateralAxis(true), -2);
    EXPECT_EQ(SymmetryRelationship, 3);
    EXPECT_EQ(SuspensionPosition, kFront);
    EXPECT_EQ(CurrentRunType, "Ride");
    EXPECT_EQ(CFactor, 10.0);

    // The copy must be taken before the next call, which overwrites the same global. The
    // comparison is on raw bytes, so even 0.0 and -0.0 would count as different.
    ViewSettingsRecord loaded = ViewSettings;
    SetViewSettingsDefaults();
    EXPECT_EQ(0, std::memcmp(&loaded, &ViewSettings, sizeof loaded)) << "view values differ from the defaults";
}

TEST_F(ShippedFiles, TheMaterialLibraryHoldsTheBuiltInMaterials) {
    Open(TemplatePath());
    ASSERT_GE(MaterialLibrary.Count(), 24);
    const char* names[] = {"Emerald", "Jade", "Obsidian", "Pearl", "Ruby", "Turquoise", "Brass", "Bronze",
                           "Chrome", "Copper", "Gold", "Silver", "Black Plastic", "Cyan Plastic",
                           "Green Plastic", "Red Plastic", "White Plastic", "Yellow Plastic", "Black Rubber",
                           "Cyan Rubber", "Green Rubber", "Red Rubber", "White Rubber", "Yellow Rubber"};
    // The library counts from 1 and the array from 0: entry 7 is names[6], "Brass". Position and
    // Number must agree, so further materials can only follow the first 24.
    for (int i = 1; i <= 24; ++i) {
        const MaterialRecord& m = MaterialLibrary[i];
        EXPECT_EQ(m.Name, names[i - 1]);
        EXPECT_EQ(m.Number, i);
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(m.Ambient[k], 0.0f);
            EXPECT_LE(m.Diffuse[k], 1.0f);
            EXPECT_LE(m.Specular[k], 1.0f);
        }
        EXPECT_GT(m.Shininess, 0.0f);
    }
    EXPECT_EQ(MaterialLibrary[12].Diffuse[1], 0.50754f);  // "silver", looked up by the viewer
    EXPECT_EQ(MaterialLibrary[7].Shininess, 0.2179487f);
}
