// The ambient-light and sensitivity dialogs over the stored view settings.
#include <gtest/gtest.h>

#include "app/ModelTables.h"
#include "tests/support/FileIoFixture.h"
#include "view3d/viewer/ViewSettingsDialogs.h"

namespace {

// Takes the texts a dialog would show from the global view settings, hands them back to the
// matching Apply call and compares the stored fields. The texts travel as four strings in a fixed
// order: horizontal, vertical, front and rear clipping for the sensitivities, and the four
// AmbientColour entries for the light. The settings are global, so the fixture puts back the
// start-up state before and after a test. Refusals are read from the scripted prompt.
class ViewSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetToStartUp(); }
    void TearDown() override { ResetToStartUp(); }
    ScriptedPrompt prompt;
};

TEST_F(ViewSettingsTest, StartUpDefaultsShowAndStoreUnchanged) {
    const ViewSettingsRecord before = ViewSettings;
    const auto sens = ViewSettingsDialogs::SensitivityTexts();
    EXPECT_EQ(sens, (std::array<std::string, 4>{"5", "5", "2", "2"}));
    ASSERT_TRUE(ViewSettingsDialogs::ApplySensitivities(sens));
    EXPECT_EQ(ViewSettings.HorizontalScale, before.HorizontalScale);
    EXPECT_EQ(ViewSettings.VerticalScale, before.VerticalScale);
    EXPECT_EQ(ViewSettings.FrontClippingScale, 2.0f);
    EXPECT_EQ(ViewSettings.RearClippingScale, 2.0f);

    const auto ambient = ViewSettingsDialogs::AmbientTexts();
    EXPECT_EQ(ambient, (std::array<std::string, 4>{"0.2", "0.2", "0.2", "1"}));
    ASSERT_TRUE(ViewSettingsDialogs::ApplyAmbient(ambient));
    // Compared exactly: a text such as "0.2" must turn back into the very float it was made from,
    // or opening the dialog and applying it would shift the colour.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(ViewSettings.AmbientColour[k], before.AmbientColour[k]) << k;
    EXPECT_FALSE(ModelChanged);  // Apply alone marks nothing
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

TEST_F(ViewSettingsTest, NewValuesAreStoredTheScalesInRadians) {
    ASSERT_TRUE(ViewSettingsDialogs::ApplySensitivities({"10", " 2.5 ", "3", "0.5"}));
    // The box holds degrees and the record radians: 10 / 57.29578 is about 0.1745. The two
    // clipping scales are stored as typed.
    EXPECT_FLOAT_EQ(ViewSettings.HorizontalScale, 10.0f / 57.29578f);
    EXPECT_FLOAT_EQ(ViewSettings.VerticalScale, 2.5f / 57.29578f);
    EXPECT_EQ(ViewSettings.FrontClippingScale, 3.0f);
    EXPECT_EQ(ViewSettings.RearClippingScale, 0.5f);
    EXPECT_EQ(ViewSettingsDialogs::SensitivityTexts()[0], "10");
    ASSERT_TRUE(ViewSettingsDialogs::ApplyAmbient({"0.5", "0.25", "1", "0.75"}));
    EXPECT_EQ(ViewSettings.AmbientColour[1], 0.25f);
}

TEST_F(ViewSettingsTest, ABoxThatIsNoNumberIsRefusedAndNothingIsStored) {
    const ViewSettingsRecord before = ViewSettings;
    const struct {
        std::string bad, why;
    } cases[] = {{"", "A number is required in "},
                 {"abc", "The entry \"abc\" in "},
                 {"1,5", "The entry \"1,5\" in "},
                 {"2x", "The entry \"2x\" in "},
                 {"1e39", "The entry \"1e39\" in "},
                 {"3.4028235e38", "The entry \"3.4028235e38\" in "}};
    for (const auto& [bad, why] : cases) {
        prompt.Clear();
        // The bad text comes last, after three good ones, so storing box by box would leave 7
        // degrees in HorizontalScale and fail the comparison after the loop.
        EXPECT_FALSE(ViewSettingsDialogs::ApplySensitivities({"7", "7", "7", bad})) << bad;
        EXPECT_FALSE(ViewSettingsDialogs::ApplyAmbient({"0.5", bad, "0.5", "1"})) << bad;
        ASSERT_EQ(prompt.messages.size(), 2u) << bad;
        // A search limited to position 0 is a prefix test: the message must begin with the reason
        // and the box's caption.
        EXPECT_EQ(prompt.messages[0].text.rfind(why + "Rear Clipping Scale", 0), 0u) << prompt.messages[0].text;
        EXPECT_EQ(prompt.messages[1].text.rfind(why + "Green", 0), 0u) << prompt.messages[1].text;
    }
    EXPECT_EQ(ViewSettings.HorizontalScale, before.HorizontalScale);
    EXPECT_EQ(ViewSettings.AmbientColour[0], before.AmbientColour[0]);
}

}  // namespace
