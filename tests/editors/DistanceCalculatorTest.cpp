// The distance calculator's answer, and the settling of editors before a model is replaced.
#include <gtest/gtest.h>

#include "util/ListTarget.h"
#include "app/PendingEdits.h"
#include "app/modMCSLists.h"
#include "editors/geometry/DistanceCalculator.h"
#include "tests/editors/EditorsFixture.h"

namespace {

class DistanceCalculatorTest : public EditorsTest {
protected:
    // The answer for two entries of the point list, picked by their text.
    std::string answer(const std::string& first, const std::string& second) {
        MemoryList list;
        modPoints::FillPointCombo(list, true);
        auto index = [&](const std::string& text) {
            for (const auto& item : list.items)
                if (item.text == text) return DistanceCalculator::PointIndexOfEntry(item.text, item.data);
            return -1;
        };
        return DistanceCalculator::Answer(index(first), index(second));
    }
};

TEST_F(DistanceCalculatorTest, MeasuresBetweenThePointsTheEntriesName) {
    Points.Reset();
    AddPoint(301, "O", 0, 0, 0);
    AddPoint(302, "P", 300, 400, 0);
    AddPoint(303, "FAR", 1234.567, 0, 0);
    EXPECT_EQ(answer("   () O", "   () P"), "500.00");
    EXPECT_EQ(answer("   () P", "   () P"), "0.00");
    EXPECT_EQ(answer("   () O", "   () FAR"), "1234.57");
    EXPECT_EQ(answer("ARM", "   () P"), "N/A") << "a body entry";
    EXPECT_EQ(answer(" ", "   () P"), "N/A") << "the closing blank entry";
    EXPECT_EQ(answer("", "   () P"), "N/A") << "nothing chosen";
}

TEST_F(DistanceCalculatorTest, TwoPointsOfOneNameAreToldApartByNumber) {
    Points.Reset();
    AddPoint(301, "MOUNT", 0, 0, 0);
    AddPoint(401, "mount", 0, 0, 50);
    AddPoint(402, "TOP", 0, 0, 100);
    MemoryList list;
    modPoints::FillPointCombo(list, true);
    int second = -1, top = -1;
    for (const auto& item : list.items) {
        if (item.data == 401) second = DistanceCalculator::PointIndexOfEntry(item.text, item.data);
        if (item.data == 402) top = DistanceCalculator::PointIndexOfEntry(item.text, item.data);
    }
    EXPECT_EQ(DistanceCalculator::Answer(second, top), "50.00");
}

TEST_F(DistanceCalculatorTest, OnlyNumbersCountAsAnswersToCopy) {
    EXPECT_TRUE(DistanceCalculator::IsNumber("123.45"));
    EXPECT_FALSE(DistanceCalculator::IsNumber("N/A"));
    EXPECT_FALSE(DistanceCalculator::IsNumber(""));
}

class Settling : public PendingEdits::Editor {
public:
    explicit Settling(bool answer) : answer_(answer) { PendingEdits::Register(this); }
    ~Settling() override { PendingEdits::Unregister(this); }
    bool SettleEdits() override {
        ++asked;
        return answer_;
    }
    int asked = 0;

private:
    bool answer_;
};

TEST(PendingEditsTest, ACancelledEditorStopsTheModelChange) {
    EXPECT_TRUE(PendingEdits::SettleAll()) << "no editor open";
    Settling first(true), cancelled(false), last(true);
    EXPECT_FALSE(PendingEdits::SettleAll());
    EXPECT_EQ(first.asked, 1);
    EXPECT_EQ(cancelled.asked, 1);
    EXPECT_EQ(last.asked, 0) << "after a Cancel nobody else is asked";
}

}  // namespace
