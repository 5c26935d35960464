// The vehicle data's rules: what loading shows, what Apply stores, the position captions, and a
// model-file round trip of every field.
#include <gtest/gtest.h>

#include "app/clsUnitConvertion.h"
#include "app/modFileIO.h"
#include "app/modMCSLookups.h"
#include "util/NumberFormat.h"
#include "editors/vehicle/VehicleParameters.h"
#include "tests/vehicle/VehicleFixture.h"

namespace {

using namespace VehicleParameters;

// Each test starts from the template model, overlaid with fixed vehicle data whose signs and
// digits are chosen to expose rounding and negation. Typed then plays the user at the window, and
// Apply stores the result into the same globals that the tests read back.
class VehicleParametersTest : public TemplateModelTest {
protected:
    // The base opens the template first. Opening a model file loads vehicle values, so the
    // assignments below must come after it or they would be overwritten.
    // ApplyStoresEachFieldByItsRule calls this again between cases, so it has to reset every value
    // that test changes.
    void SetUp() override {
        TemplateModelTest::SetUp();
        // The units as the start-up reads them: the camber check measures the spindle reference
        // in them.
        DistanceUnits.Clear();
        DistanceUnits.UnitType("Distance");
        VehicleValues = {};
        VehicleValues[1] = 550;
        VehicleValues[2] = 2700;
        // The sign is data: Load shows this radius as 300 and reports the minus as a ticked axle
        // box.
        VehicleValues[3] = -300;
        VehicleValues[4] = -250;
        VehicleValues[5] = 0.6555f;
        VehicleValues[6] = 3.5f;
        VehicleValues[7] = 8400;
        VehicleValues[8] = 6300;
        VehicleValues[9] = 1550;
        VehicleValues[10] = 0.4f;
        VehicleValues[11] = -4.2f;
        CFactor = 48;
        // Smaller than the three decimals shown, so it reads "0.000". Storing the display instead
        // of the kept value would turn it into 0.
        InitialCamber = 0.0004;
        InitialToe = 0.25;
    }
    // Builds entries as if the user had typed only the listed fields. The rest keep the text and
    // boxes Load gives for the current model, so the result depends on the globals at the time of
    // the call.
    static Entries Typed(std::initializer_list<std::pair<Field, const char*>> edits) {
        Entries e = Load();
        for (auto [f, t] : edits) {
            e.Text[static_cast<size_t>(f)] = t;
            // Marks the text as typed. Text that came from Load is rounded, and the untouched case
            // below expects the exact stored value to survive it.
            e.Edited[static_cast<size_t>(f)] = true;
        }
        return e;
    }
};

// Fractions show as percent with one decimal (0.4 as 40.0), and the radius and rate show without
// their stored minus. The second half zeroes two slots to see their boxes come up unticked.
TEST_F(VehicleParametersTest, LoadingShowsTheFieldsByTheirRules) {
    const Entries e = Load();
    EXPECT_TRUE(e.Axle) << "a negative tire radius ticks the axle box";
    EXPECT_TRUE(e.Brakes);
    EXPECT_TRUE(e.LiveAxle);
    EXPECT_EQ(e.Text[kTireSLR], "300");
    EXPECT_EQ(e.Text[kTireRate], "250");
    EXPECT_EQ(e.Text[kFrontBraking], "65.5");  // the Single 0.6555 lies just below
    EXPECT_EQ(e.Text[kFrontDrivingTorque], "40.0");
    EXPECT_EQ(e.Text[kGearRatio], "-4.2");
    EXPECT_EQ(e.Text[kInitialCamber], "0.000");
    EXPECT_EQ(e.Text[kInitialToe], "0.250");
    EXPECT_EQ(e.Text[kCFactor], "48");

    VehicleValues[6] = 0;
    VehicleValues[11] = 0;
    const Entries plain = Load();
    EXPECT_FALSE(plain.Brakes);
    EXPECT_FALSE(plain.LiveAxle);
    EXPECT_EQ(plain.Text[kGearRatio], "0");
}

// Each case resets the model, loads it, edits the entries, applies them and then checks the
// globals. No case may rely on what an earlier one stored.
TEST_F(VehicleParametersTest, ApplyStoresEachFieldByItsRule) {
    struct Case {
        const char* what;
        std::function<void(Entries&)> edit;
        std::function<void()> check;
    } cases[] = {
        {"untouched: the stored values, not their display",
         [](Entries&) {},
         [] {
             // These comparisons are exact on purpose: reading the display back would give 0.655
             // for 0.6555 and 0 for 0.0004.
             EXPECT_EQ(VehicleValues[3], -300.0f);
             EXPECT_EQ(VehicleValues[5], 0.6555f);
             EXPECT_EQ(InitialCamber, 0.0004);
             EXPECT_EQ(VehicleValues[4], -250.0f);
         }},
        {"the axle box unticked stores the radius positive", [](Entries& e) { e.Axle = false; },
         [] { EXPECT_EQ(VehicleValues[3], 300.0f); }},
        {"a typed rate is stored negated", [](Entries& e) { e = Typed({{kTireRate, "-250"}}); },
         [] { EXPECT_EQ(VehicleValues[4], 250.0f); }},
        {"percent fields take percent", [](Entries& e) { e = Typed({{kFrontBraking, "70"}, {kFrontDrivingTorque, "0"}}); },
         [] {
             // 70 percent becomes 0.7 by arithmetic, so a few units of rounding are allowed here.
             EXPECT_FLOAT_EQ(VehicleValues[5], 0.7f);
             EXPECT_EQ(VehicleValues[10], 0.0f);
         }},
        {"unticked gear and live-axle boxes store zero",
         [](Entries& e) {
             e.Brakes = false;
             e.LiveAxle = false;
         },
         [] {
             // SetUp left -4.2 in slot 11 and 3.5 in slot 6, so both zeros must come from Apply.
             EXPECT_EQ(VehicleValues[11], 0.0f);
             EXPECT_EQ(VehicleValues[6], 0.0f);
         }},
        {"the gear field takes its number, blanks aside", [](Entries& e) { e = Typed({{kGearRatio, " 3.1 "}}); },
         [] { EXPECT_FLOAT_EQ(VehicleValues[11], 3.1f); }},
        {"empty CFactor, camber and toe take their defaults",
         [](Entries& e) { e = Typed({{kCFactor, ""}, {kInitialCamber, ""}, {kInitialToe, ""}}); },
         [] {
             // The defaults differ: an empty CFactor means 10, the other two mean 0. SetUp's 48
             // and 0.25 show that the old values are really replaced.
             EXPECT_EQ(CFactor, 10.0);
             EXPECT_EQ(InitialCamber, 0.0);
             EXPECT_EQ(InitialToe, 0.0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Entries e = Load();
        c.edit(e);
        // Cleared just before Apply so that the flag checked below can only come from it. Even the
        // untouched case is expected to set it.
        ModelChanged = false;
        Apply(e);
        c.check();
        EXPECT_TRUE(ModelChanged);
        EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    }
}

// Tries 13 fields with 9 texts each. A refused text must name its field and leave the model as it
// was; an accepted one must survive a save and a reopen.
TEST_F(VehicleParametersTest, EveryTypedFieldIsReadAsANumberItsCellHoldsOrRefusedByItsCaption) {
    // Slots are Singles; toe, camber and CFactor Doubles. Empty means 10 for CFactor, 0 for toe,
    // camber and gear reduction, and no number elsewhere.
    const std::pair<Field, const char*> fields[] = {
        {kCGHeight, "Vehicle C.G. Height"}, {kWheelbase, "Vehicle Wheelbase"}, {kTireSLR, "Tire SLR"},
        {kTireRate, "Tire Radial Spring Rate"}, {kFrontBraking, "% Front Braking"},
        {kFrontAxleMass, "Front Axle Weight"}, {kRearAxleMass, "Rear Axle Weight"},
        {kFrontDrivingTorque, "% Front Driving Torque"}, {kGearRatio, "Gear Reduction At Hub"},
        {kAxleRatio, "Axle Ratio"}, {kInitialToe, "Tie Rod Adjustment"}, {kInitialCamber, "Camber Adjustment"},
        {kCFactor, "CFactor"}};
    auto isDouble = [](Field f) { return f == kInitialToe || f == kInitialCamber || f == kCFactor; };
    auto emptyValue = [](Field f) -> const char* {
        switch (f) {
        case kCFactor: return "10";
        case kInitialToe:
        case kInitialCamber:
        case kGearRatio: return "0";
        default: return nullptr;
        }
    };
    // The toe caption depends on the position: "Tie Rod Adjustment" is the front one, while the
    // rear reads "Initial Toe".
    SuspensionPosition = kFront;
    Load();  // as the window does when it opens
    // The declarators initialise from left to right, so LastSaved already names the file that
    // SavedModel has just written. start is a copy, because later SavedModel calls change the
    // stored path.
    const std::string before = SavedModel(), start = LastSaved();
    for (const auto& [field, caption] : fields) {
        for (const char* typed : {"abc", "12,5", "", "   ", "1e309", "1e308", "3.4e38", "\"", "-0"}) {
            SCOPED_TRACE(std::string(caption) + " <- [" + typed + "]");
            const std::string t = typed;
            // A camber of 1e308 or 3.4e38 fits its Double but puts the spindle reference beyond a
            // Single.
            const bool huge = t == "1e308" || t == "3.4e38";
            // 3.4e38 lies just under the largest Single, about 3.403e38. 1e308 fits only a Double,
            // and 1e309 fits neither. Blanks alone are refused for every field, even where an
            // empty text has a default.
            const bool accepted = t == "-0" || (t == "3.4e38" && field != kInitialCamber) ||
                                  (t == "1e308" && isDouble(field) && field != kInitialCamber) ||
                                  (t.empty() && emptyValue(field));
            // Reopening the baseline keeps a value accepted in one round from leaking into the
            // next.
            Open(start);
            ModelChanged = false;
            prompt.Clear();
            std::string refusal;
            const bool applied = Apply(Typed({{field, typed}}), &refusal);
            ASSERT_EQ(applied, accepted) << prompt.All();
            if (!applied) {
                EXPECT_EQ(prompt.Last(), refusal);
                EXPECT_NE(refusal.find(caption), std::string::npos) << refusal;
                // A blank entry has nothing to quote, so only other texts must appear in the
                // message between quotation marks.
                if (!modMCS::TrimBlanks(t).empty()) {
                    EXPECT_NE(refusal.find("\"" + t + "\""), std::string::npos) << refusal;
                }
                if (field == kInitialCamber && huge) {
                    EXPECT_NE(refusal.find("puts the spindle reference beyond the range"), std::string::npos) << refusal;
                }
                EXPECT_FALSE(ModelChanged);
                // Comparing whole saved files also catches a change to some other field made
                // before the refusal.
                EXPECT_TRUE(SavedModel() == before) << "the model changed";
                continue;
            }
            EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
            if (t.empty()) {
                // Compared as numbers because the display may carry decimals: an empty toe shows
                // as "0.000", not "0".
                EXPECT_EQ(Val(ShownText(field)), Val(emptyValue(field)));
            }
            // What was stored saves, and reopens to the same digits.
            const std::string shown = ShownText(field);
            const std::string saved = SavedModel();
            // SavedModel reports failure through its returned text, so the prefix has to be ruled
            // out before the file is reopened.
            ASSERT_EQ(saved.rfind("Save failed", 0), std::string::npos) << saved;
            Open(LastSaved());
            EXPECT_EQ(ShownText(field), shown);
        }
    }
}

// Position 0 is a mixture: it takes the front's axle box text but the toe caption of the rear.
TEST_F(VehicleParametersTest, CaptionsFollowThePosition) {
    const Captions front = CaptionsFor(kFront), rear = CaptionsFor(kRear), neither = CaptionsFor(0);
    EXPECT_EQ(front.Window, "Vehicle Parameters - Front Suspension");
    EXPECT_EQ(front.AxleBox, "Solid Front Axle");
    EXPECT_EQ(front.ToeCaption, "Tie Rod Adjustment:");
    EXPECT_EQ(front.ToeUnits, "mm");
    EXPECT_EQ(rear.Window, "Vehicle Parameters - Rear Suspension");
    EXPECT_EQ(rear.AxleBox, "Independent Rear Axle");
    EXPECT_EQ(rear.ToeCaption, "Initial Toe:");
    EXPECT_EQ(rear.ToeUnits, "DEG");
    EXPECT_EQ(neither.Window, "Vehicle Parameters");
    EXPECT_EQ(neither.AxleBox, "Solid Front Axle");
    EXPECT_EQ(neither.ToeCaption, "Initial Toe:");
}

// Types a new value into all thirteen fields, so a slot that the file drops or swaps cannot match
// by chance with what SetUp left.
TEST_F(VehicleParametersTest, EveryFieldSurvivesTheModelFile) {
    Apply(Typed({{kCGHeight, "512.5"}, {kWheelbase, "2800"}, {kTireSLR, "305"}, {kTireRate, "260"},
                 {kFrontBraking, "62.5"}, {kFrontAxleMass, "8000"}, {kRearAxleMass, "7000"},
                 {kFrontDrivingTorque, "30"}, {kGearRatio, "-2.5"}, {kAxleRatio, "4.1"}, {kInitialToe, "0.125"},
                 {kInitialCamber, "-0.75"}, {kCFactor, "52.5"}}));
    const auto values = VehicleValues;
    const double cf = CFactor, camber = InitialCamber, toe = InitialToe;
    ASSERT_TRUE(Save(dir.Path("vehicle.kvm"))) << prompt.All();
    // Wiped after the copies are taken, so whatever matches below must have been read from the
    // file.
    VehicleValues = {};
    CFactor = InitialCamber = InitialToe = 0;
    Open(dir.Path("vehicle.kvm"));
    for (int s = 1; s <= 11; ++s) {
        if (s == 9) continue;  // written by the design factors
        EXPECT_EQ(VehicleValues[static_cast<size_t>(s)], values[static_cast<size_t>(s)]) << "slot " << s;
    }
    // The box ticked by Load stays ticked, so the typed 305 is stored as -305, and the typed 260
    // is negated as a rate.
    EXPECT_EQ(VehicleValues[3], -305.0f);
    EXPECT_EQ(VehicleValues[4], -260.0f);
    EXPECT_EQ(CFactor, cf);
    EXPECT_EQ(InitialCamber, camber);
    EXPECT_EQ(InitialToe, toe);
}

}  // namespace
