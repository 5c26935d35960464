/*
 * Checks two ways a plot leaves the program: as a Qt chart drawn from a ChartSettings, and as the
 * bytes of a Windows metafile recorded by a paint device. The chart test fills settings, hands
 * them to one ChartControl, and reads axes, series and legend back from its QChart, then repeats
 * with changed settings on the same control. The metafile test paints with an ordinary QPainter,
 * splits the device's bytes into records and checks their parameters.
 */
#include <gtest/gtest.h>

#include <QCategoryAxis>
#include <QChart>
#include <QLegendMarker>
#include <QPainter>
#include <QScatterSeries>

#include "results/gui/ChartControl.h"
#include "results/gui/WmfPaintDevice.h"
#include "tests/plot/WmfRecords.h"

namespace {

using namespace WmfRecords;

// Both sets have x at 10, 20 and 30; y is 1, 2, 3 in the first and 2, 4, 6 in the second, so y
// runs from 1 to 6 overall.
ChartSettings TwoSets() {
    ChartSettings s;
    s.SetNumSets(2);
    s.SetNumPoints(3);
    for (int set = 1; set <= 2; ++set) {
        s.SetThisSet(set);
        for (int p = 1; p <= 3; ++p) {
            s.XData(p) = static_cast<float>(p * 10);
            s.YData(p) = static_cast<float>(set * p);
        }
    }
    // Data and marks go to the set selected last, which the loop leaves at 2; without this the
    // mark would land on the second set.
    s.SetThisSet(1);
    s.PointMark(1) = 1;
    return s;
}

// Null when the first axis of that direction lies on the opposite side, so a non-null result also
// proves the side.
QCategoryAxis* AxisAt(QChart& chart, Qt::Alignment a) {
    const auto axes = chart.axes(a == Qt::AlignTop || a == Qt::AlignBottom ? Qt::Horizontal : Qt::Vertical);
    return axes.isEmpty() || axes.first()->alignment() != a ? nullptr : qobject_cast<QCategoryAxis*>(axes.first());
}

TEST(ChartControlTest, ChartShowsTheSettingsRoles) {
    ChartSettings s = TwoSets();
    s.XAxis.Position = 1;
    s.YAxis.Position = 2;
    s.YAxis.LabelFormat = "0.000";
    s.GridStyle = kGridYAxis;
    s.Legend(2) = "rear.plt";
    ChartControl control;
    control.Settings() = s;
    control.SetDrawMode(kDrawChart);
    control.show();
    QChart& chart = *control.chart();
    QCategoryAxis* x = AxisAt(chart, Qt::AlignTop);
    QCategoryAxis* y = AxisAt(chart, Qt::AlignRight);
    ASSERT_TRUE(x && y);
    EXPECT_FALSE(x->isGridLineVisible());
    EXPECT_TRUE(y->isGridLineVisible());
    // Labels at the divisions in the program's number pictures.
    const AxisRange ry = ChartScale::Compute(s.YAxis, 1, 6);
    QStringList expect;
    for (const std::string& l : ChartScale::Labels(ry, "0.000")) expect << QString::fromStdString(l);
    EXPECT_EQ(y->categoriesLabels(), expect);
    EXPECT_DOUBLE_EQ(y->min(), ry.Min);
    EXPECT_DOUBLE_EQ(y->max(), ry.Max);

    // One line and two kinds of marks per set; only a set with a legend text shows in the legend.
    ASSERT_EQ(chart.series().size(), 6);
    EXPECT_TRUE(chart.legend()->isVisible());
    int shown = 0;
    // Hidden markers count too: two sets of three series give six.
    ASSERT_EQ(chart.legend()->markers().size(), 6);
    for (QLegendMarker* m : chart.legend()->markers())
        if (m->isVisible()) {
            ++shown;
            EXPECT_EQ(m->label().toStdString(), "rear.plt");
        }
    EXPECT_EQ(shown, 1);
    auto* marked = qobject_cast<QScatterSeries*>(chart.series()[2]);
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->count(), 1);  // the marked first point
    EXPECT_EQ(marked->markerShape(), QScatterSeries::MarkerShapeRectangle);

    s.Legend(2) = "";
    s.GridStyle = kGridXAxis;
    s.XAxis.Position = 0;
    control.Settings() = s;
    // The mode is unchanged, but the checks below expect the new settings to be drawn once this
    // returns.
    control.SetDrawMode(kDrawChart);
    EXPECT_FALSE(chart.legend()->isVisible());
    ASSERT_NE(AxisAt(chart, Qt::AlignBottom), nullptr);
    EXPECT_TRUE(AxisAt(chart, Qt::AlignBottom)->isGridLineVisible());
    EXPECT_EQ(chart.axes().size(), 2);  // the former axes are gone
}

TEST(WmfPaintDeviceTest, PainterCallsBecomeRecordsCutToTheClip) {
    WmfPaintDevice device(200, 100);
    {
        // The inner block ends the painter before the bytes are read.
        QPainter p(&device);
        p.setPen(QPen(Qt::red, 0));
        p.setClipRect(QRect(0, 0, 100, 100));
        p.drawLine(QPointF(50, 50), QPointF(150, 50));  // half outside the clip
        p.setClipping(false);
        p.setFont(QFont("DejaVu Sans", 12));
        p.setPen(Qt::black);
        p.drawText(QPointF(10, 80), "Toe");
        p.translate(20, 90);
        p.rotate(-90);
        p.drawText(QPointF(0, 0), "Up");
        p.drawEllipse(QRectF(-3, -3, 6, 6));
    }
    const std::string bytes = device.Bytes();
    const std::vector<Rec> recs = Records(bytes);
    // The placeable header holds its units per inch at byte 14; 1440 there would give 15.
    const int scale = Word(bytes, 14) / 96;  // logical units per pixel
    ASSERT_GT(scale, 0);
    std::vector<Rec> lines, texts, fonts, ellipses;
    for (const Rec& r : recs) {
        if (r.function == 0x0213 || r.function == 0x0214) lines.push_back(r);
        if (r.function == 0x0A32) texts.push_back(r);
        if (r.function == 0x02FB) fonts.push_back(r);
        if (r.function == 0x0418) ellipses.push_back(r);
    }
    ASSERT_EQ(lines.size(), 2u);  // move to (50, 50), line to the clip's edge at x 100
    EXPECT_EQ(lines[0].params, (std::vector<uint16_t>{static_cast<uint16_t>(50 * scale), static_cast<uint16_t>(50 * scale)}));
    // Metafile records store y before x, so index 1 is the x coordinate.
    EXPECT_EQ(lines[1].params[1], 100 * scale);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].params[2], 3);
    // Two characters share a word, the first in the low byte.
    EXPECT_EQ(texts[0].params[4], 'T' | 'o' << 8);
    // Drawn at the origin after the translation, so x is 20 pixels; the rotation turns about that
    // point.
    EXPECT_EQ(texts[1].params[1], 20 * scale);
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_EQ(static_cast<int16_t>(fonts[0].params[2]), 0);
    EXPECT_EQ(static_cast<int16_t>(fonts[1].params[2]), 900);  // rotated text runs up the page
    EXPECT_EQ(static_cast<int16_t>(fonts[0].params[0]), -16 * scale);  // 12 points at 96 dpi
    // An ellipse record holds only an upright bounding box, which cannot express a turn.
    EXPECT_EQ(ellipses.size(), 0u);  // under a rotation an ellipse goes as a polygon
}

}  // namespace
