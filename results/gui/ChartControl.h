#pragma once
// The plot window's chart: a Qt Charts view of a ChartSettings. Its users set the settings,
// then choose a drawing action: draw on screen, print into the print placement, or write the
// picture file named in the settings (a metafile after action 2, a bitmap picture after 3, by
// the file's extension: ".bmp", ".jpg" or ".gif").
//
// Axis labels are placed at round divisions (results/ChartSettings.h) and formatted by the
// program's own number pictures.
#include <QWidget>
#include <functional>
#include <string>

#include "results/ChartSettings.h"

class QChart;
class QChartView;
class QPainter;

class ChartControl : public QWidget {
    Q_OBJECT
public:
    explicit ChartControl(QWidget* parent = nullptr);

    ChartSettings& Settings() { return settings_; }
    const ChartSettings& Settings() const { return settings_; }

    // Runs a drawing action (2, 3, 5 or 6 of results/ChartSettings.h). Writing and printing
    // raise KvError when the picture cannot be written or there is no printer.
    void SetDrawMode(int action);
    int DrawMode() const { return drawMode_; }

    // The printer that action 5 prints to, the rectangle taken from the print placement (twips
    // from the top left corner of its printable area).
    void SetPrinter(QPainter* printer) { printer_ = printer; }

    // The chart as drawn, rendered into target. The chart is laid out at logicalSize (pixels at
    // 96 to the inch; the target's own size when empty), so texts keep their sizes relative to
    // the picture.
    void Render(QPainter& painter, const QRectF& target, QSizeF logicalSize = {}) const;
    // The picture as the next write would make it, at the chart's size on screen.
    QImage Picture() const;
    QSize PictureSize() const;

    QChart* chart() const { return chart_; }
    QChartView* view() const { return view_; }

    // Mouse buttons pressed over the chart.
    std::function<void(Qt::MouseButton)> onMouseDown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WritePicture() const;
    void Print() const;

    ChartSettings settings_;
    QChartView* view_ = nullptr;
    QChart* chart_ = nullptr;
    QPainter* printer_ = nullptr;
    int drawMode_ = kDrawChart;
    int pictureKind_ = kDrawChart;  // the action before the last write: 2 metafile, 3 bitmap
};

// Fills a chart from the settings: one line with point markers per data set, marked points
// as open squares, axes with their ranges, labels, titles, fonts and grid lines.
void PopulateChart(QChart* chart, const ChartSettings& settings);
