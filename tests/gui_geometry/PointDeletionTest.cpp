// Deleting a point that graphic elements are drawn with, in the points window of the solid-axle
// example: the question names the elements, Yes deletes them (with their twins) together with
// the point at OK, No keeps both; the model saves without an element that names a missing point.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <string>

#include "app/modMCSLookups.h"
#include "editors/geometry/gui/frmPoint.h"
#include "tests/gui_geometry/GeometryWindowFixture.h"
#include "tests/support/ExampleModelFile.h"
#include "tests/support/gui/WindowTestHelpers.h"
#include "ui_frmPoint.h"

namespace {

class PointDeletionTest : public GeometryWindowTest {
protected:
    void SetUp() override {
        GeometryWindowTest::SetUp();
        model = dir.Path("axle.kvm");
        std::filesystem::copy_file(ExampleModelPath(ExampleModels::kRearSolidAxle), model);
        Open(model);
        ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
        AddRemoveEnabled = true;
        ModelChanged = false;
    }
    // Clicks the point's row in the grid and then Delete Point, as a user does.
    static void DeleteByButton(frmPoint& w, const QString& name) {
        QTableWidget* t = w.ui()->MSHFlexGrid1;
        int row = -1;
        for (int r = 0; r < t->rowCount() && row < 0; ++r)
            if (!t->isRowHidden(r) && t->item(r, PointGrid::kColName)->text() == name) row = r;
        ASSERT_GE(row, 0) << name.toStdString();
        t->scrollToItem(t->item(row, 0));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(row, 0)).center());
        QTest::mouseClick(w.ui()->cmdDeletePoint, Qt::LeftButton);
    }
    std::string model;
};

constexpr const char* kQuestion =
    "Are you sure you want to delete - LOWER LINK FRONT\r\nThe graphic elements Lower Link and Lower Link Front "
    "Bushing are drawn with it or with a point that goes with it, and are deleted with it.";

TEST_F(PointDeletionTest, TheQuestionNamesTheGraphicElementsAndYesDeletesThemWithThePoint) {
    const int elements = Graphics.Count();
    {
        frmPoint w;
        WindowTest::Activate(&w);
        prompt.Answer(MsgResult::No);
        DeleteByButton(w, "LOWER LINK FRONT");
        ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
        EXPECT_EQ(prompt.Last(), kQuestion);
        QTest::mouseClick(w.ui()->cmdOK, Qt::LeftButton);
        WindowTest::Settle();
    }
    EXPECT_GT(modPoints::FindPointIndex(std::string("LOWER LINK FRONT")), 0) << "No keeps the point";
    EXPECT_EQ(Graphics.Count(), elements) << "and its elements";

    prompt.Clear();
    {
        frmPoint w;
        WindowTest::Activate(&w);
        prompt.Answer(MsgResult::Yes);
        DeleteByButton(w, "LOWER LINK FRONT");
        EXPECT_EQ(prompt.Last(), kQuestion);
        EXPECT_EQ(Graphics.Count(), elements) << "nothing leaves the model before OK";
        QTest::mouseClick(w.ui()->cmdOK, Qt::LeftButton);
        WindowTest::Settle();
    }
    for (const char* gone : {"LOWER LINK FRONT", "LOWER LINK FRONT(SYM)", "LOWER LINK FRONT(GND)"})
        EXPECT_LT(modPoints::FindPointIndex(std::string(gone)), 1) << gone;
    for (const char* gone : {"Lower Link", "Lower Link(SYM)", "Lower Link Front Bushing", "Lower Link Front Bushing(SYM)"})
        EXPECT_LT(modMCS::FindGraphic(gone), 1) << gone;
    EXPECT_EQ(Graphics.Count(), elements - 4);
    EXPECT_GT(modMCS::FindGraphic("Lower Link Rear Bushing"), 0) << "an element of another point stays";
    // No element left names a point the model lacks, in memory or in the saved file.
    prompt.Clear();
    ASSERT_TRUE(Save(model)) << prompt.All();
    Open(model);
    for (const GraphicRecord& g : Graphics)
        for (int n : {static_cast<int>(g.Point1), static_cast<int>(g.Point2)})
            if (n != 0) {
                EXPECT_GT(modPoints::FindPointIndex(n), 0) << g.Name << " names point " << n;
            }
}

// The elements of a point deleted and then given back by Cancel stay.
TEST_F(PointDeletionTest, CancelAfterYesKeepsThePointAndItsElements) {
    const int elements = Graphics.Count();
    frmPoint w;
    WindowTest::Activate(&w);
    prompt.Answer(MsgResult::Yes);
    DeleteByButton(w, "UPPER LINK FRONT");
    ASSERT_TRUE(prompt.Saw("The graphic elements Upper Link and Upper Link Front Bushing are drawn with it"))
        << prompt.All();
    prompt.Answer(MsgResult::No);  // "Would you like to save changes made?"
    QTest::mouseClick(w.ui()->cmdCancel, Qt::LeftButton);
    WindowTest::Settle();
    EXPECT_GT(modPoints::FindPointIndex(std::string("UPPER LINK FRONT")), 0);
    EXPECT_EQ(Graphics.Count(), elements);
}

}  // namespace
