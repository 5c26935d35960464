/*
 * Draws one ChartSettings on screen, on a printer or into a picture file. SetDrawMode is the entry
 * point: the screen action refills the visible chart, while printing and writing go through
 * Render, which fills a temporary chart from the same settings. PopulateChart serves both ways, so
 * changed settings reach a print or a file even before the screen is redrawn. The order of actions
 * matters for files, because the last chart or bitmap action decides which kind the write action
 * makes.
 */
#include "results/gui/ChartControl.h"

#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

#include "util/KvError.h"
#include "util/gui/QtUserPrompt.h"
#include "results/GifWriter.h"
#include "results/gui/WmfPaintDevice.h"
#include "util/modSafeFunctions.h"

namespace {

// Colours of the data sets: the current model first, then the cross plots.
const QColor kSetColours[] = {
    QColor(0x1F, 0x4E, 0x9A), QColor(0xC0, 0x39, 0x2B), QColor(0x2E, 0x8B, 0x57), QColor(0x8E, 0x44, 0xAD),
    QColor(0xE6, 0x7E, 0x22), QColor(0x17, 0x8A, 0x9A), QColor(0x7F, 0x60, 0x00), QColor(0xD8, 0x1B, 0x60),
    QColor(0x55, 0x55, 0x55), QColor(0x6B, 0x8E, 0x23),
};

// Sets count from 1, and the colours repeat after ten: set 11 looks like set 1.
QColor SetColour(int set) { return kSetColours[(set - 1) % static_cast<int>(std::size(kSetColours))]; }

QFont FontOf(const ChartSettings& s, int use) {
    const ChartFont& f = s.Fonts[use];
    QFont font(ToQt(f.Name.empty() ? s.FontName : f.Name));
    // Size is a percentage of 12 points, so 75 gives 9 points. The lower limit keeps a zero or
    // negative size from reaching Qt, which accepts only positive ones.
    font.setPointSizeF(std::max(1.0, f.Size * 12.0 / 100.0));
    // Style 1 is italic, 2 is bold and 3 is both.
    font.setBold(f.Style == 2 || f.Style == 3);
    font.setItalic(f.Style == 1 || f.Style == 3);
    return font;
}

// Takes the data bounds and lets ChartScale choose the range and divisions. The returned axis has
// no owner until the caller adds it to a chart.
QCategoryAxis* MakeAxis(const ChartSettings& s, const ChartAxis& a, double lo, double hi, bool grid) {
    const AxisRange r = ChartScale::Compute(a, lo, hi);
    std::vector<std::string> labels = ChartScale::Labels(r, a.LabelFormat);
    auto* axis = new QCategoryAxis();
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Each label stands at its division; the first category starts a hair below the first
    // division so that the label of the axis minimum is kept.
    const double step = r.Step();
    axis->setStartValue(r.Min - step * 1e-6);
    // There is one more label than there are divisions, since both ends are labelled.
    for (int i = 0; i <= r.Divisions; ++i) {
        // QCategoryAxis refuses a label it already has, and that division would lose its text.
        // When rounding makes two labels read "0.1", the second gets an invisible zero-width
        // space.
        QString text = ToQt(labels[static_cast<size_t>(i)]);
        while (axis->categoriesLabels().contains(text)) text += QChar(0x200B);  // labels must differ
        axis->append(text, r.Min + i * step);
    }
    // The visible range starts at the exact minimum, so the small offset of the first category
    // stays outside it.
    axis->setRange(r.Min, r.Max);
    axis->setTitleText(ToQt(a.Title));
    axis->setTitleFont(FontOf(s, kFontAxisTitles));
    axis->setLabelsFont(FontOf(s, kFontLabels));
    axis->setLabelsColor(Qt::black);
    axis->setTitleBrush(Qt::black);
    axis->setLinePen(QPen(Qt::black, 1));
    axis->setGridLineVisible(grid);
    axis->setGridLinePen(QPen(QColor(0xB8, 0xB8, 0xB8), 1, Qt::SolidLine));
    axis->setShadesVisible(false);
    return axis;
}

}  // namespace

void PopulateChart(QChart* chart, const ChartSettings& s) {
    // The chart deletes its series here, but removeAxis only hands an axis back to the caller,
    // hence the explicit delete. Without this clearing, a second call would stack new axes and
    // series on the old ones.
    chart->removeAllSeries();
    for (QAbstractAxis* a : chart->axes()) {
        chart->removeAxis(a);
        delete a;
    }
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setBackgroundBrush(Qt::white);
    chart->setBackgroundPen(Qt::NoPen);
    chart->setPlotAreaBackgroundVisible(true);
    chart->setPlotAreaBackgroundBrush(Qt::white);
    chart->setPlotAreaBackgroundPen(QPen(Qt::black, 1));
    chart->setMargins(QMargins(6, 6, 12, 6));
    chart->setTitle(ToQt(s.GraphTitle));
    chart->setTitleFont(FontOf(s, kFontGraphTitle));
    chart->setTitleBrush(Qt::black);

    // Starting from reversed infinities lets the first finite point set all four bounds.
    double xlo = std::numeric_limits<double>::infinity(), xhi = -xlo, ylo = xlo, yhi = -xlo;
    for (int set = 1; set <= s.NumSets(); ++set)
        for (const ChartPoint& p : s.Points(set)) {
            if (!std::isfinite(p.X) || !std::isfinite(p.Y)) continue;
            xlo = std::min<double>(xlo, p.X);
            xhi = std::max<double>(xhi, p.X);
            ylo = std::min<double>(ylo, p.Y);
            yhi = std::max<double>(yhi, p.Y);
        }
    // The bounds are still reversed only when no set had a finite point; zeros then give the axes
    // something finite to scale.
    if (xlo > xhi) xlo = xhi = ylo = yhi = 0;

    QCategoryAxis* ax = MakeAxis(s, s.XAxis, xlo, xhi, s.GridStyle == kGridXAxis || s.GridStyle == kGridBoth);
    QCategoryAxis* ay = MakeAxis(s, s.YAxis, ylo, yhi, s.GridStyle == kGridYAxis || s.GridStyle == kGridBoth);
    // Position 1 puts the X axis on top and 2 puts the Y axis on the right; other values mean
    // bottom and left.
    chart->addAxis(ax, s.XAxis.Position == 1 ? Qt::AlignTop : Qt::AlignBottom);
    chart->addAxis(ay, s.YAxis.Position == 2 ? Qt::AlignRight : Qt::AlignLeft);

    bool anyLegend = false;
    std::vector<QAbstractSeries*> unnamed;
    for (int set = 1; set <= s.NumSets(); ++set) {
        const QColor colour = SetColour(set);
        // A scatter series has a single marker shape, so each set needs three series: the line
        // through all its points, the plain dots and the marked squares.
        auto* line = new QLineSeries();
        auto* dots = new QScatterSeries();
        auto* marked = new QScatterSeries();
        for (const ChartPoint& p : s.Points(set)) {
            // A point that is not finite leaves no gap: the line runs straight from its
            // predecessor to its successor.
            if (!std::isfinite(p.X) || !std::isfinite(p.Y)) continue;
            line->append(p.X, p.Y);
            (p.Mark ? marked : dots)->append(p.X, p.Y);
        }
        line->setPen(QPen(colour, 2));
        dots->setMarkerShape(QScatterSeries::MarkerShapeCircle);
        dots->setMarkerSize(6);
        dots->setColor(colour);
        dots->setBorderColor(colour);
        marked->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
        marked->setMarkerSize(9);
        marked->setColor(Qt::white);
        marked->setBorderColor(colour);
        const QString legend = ToQt(s.Legend(set));
        line->setName(legend);
        for (QAbstractSeries* series : {static_cast<QAbstractSeries*>(line), static_cast<QAbstractSeries*>(dots),
                                        static_cast<QAbstractSeries*>(marked)}) {
            // The series must belong to the chart before an axis can be attached to it.
            chart->addSeries(series);
            series->attachAxis(ax);
            series->attachAxis(ay);
        }
        // Only the line stands for the set in the legend; the dots and squares would add two more
        // entries for it.
        unnamed.push_back(dots);
        unnamed.push_back(marked);
        if (legend.trimmed().isEmpty()) unnamed.push_back(line);
        else anyLegend = true;
    }
    QLegend* legend = chart->legend();
    legend->setVisible(anyLegend);
    legend->setAlignment(Qt::AlignBottom);
    legend->setFont(FontOf(s, kFontLabels));
    legend->setLabelColor(Qt::black);
    // Legend markers exist only for series already in the chart, so hiding them waits until all
    // sets are added.
    for (QAbstractSeries* series : unnamed)
        for (QLegendMarker* m : legend->markers(series)) m->setVisible(false);
}

ChartControl::ChartControl(QWidget* parent) : QWidget(parent) {
    // These defaults give a bold title and 9-point labels. They must precede the first
    // PopulateChart below, which reads them.
    settings_.Fonts[kFontGraphTitle].Style = 2;
    settings_.Fonts[kFontLabels].Size = 75;
    chart_ = new QChart();
    view_ = new QChartView(chart_, this);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setFrameShape(QFrame::NoFrame);
    // A graphics view receives its mouse events on its viewport, so a filter on the view itself
    // would miss them.
    view_->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    PopulateChart(chart_, settings_);
}

bool ChartControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_->viewport() && event->type() == QEvent::MouseButtonPress && onMouseDown)
        onMouseDown(static_cast<QMouseEvent*>(event)->button());
    // The press is reported but not consumed, so the view still handles it.
    return QWidget::eventFilter(watched, event);
}

void ChartControl::SetDrawMode(int action) {
    // Stored before the action runs, so DrawMode reports the action even when printing or writing
    // throws.
    drawMode_ = action;
    switch (action) {
    case kDrawChart:
        pictureKind_ = kDrawChart;
        PopulateChart(chart_, settings_);
        break;
    // Draws nothing by itself; it only makes the next write produce a bitmap. Printing in between
    // does not change that choice.
    case kDrawBitmap: pictureKind_ = kDrawBitmap; break;
    case kDrawPrint: Print(); break;
    case kDrawWrite: WritePicture(); break;
    default: break;
    }
}

void ChartControl::Render(QPainter& painter, const QRectF& target, QSizeF logicalSize) const {
    if (logicalSize.isEmpty()) logicalSize = target.size();
    QGraphicsScene scene;
    auto* c = new QChart();
    // The scene takes ownership of the chart and deletes it when this method returns.
    scene.addItem(c);
    c->setGeometry(QRectF(QPointF(0, 0), logicalSize));
    PopulateChart(c, settings_);
    // Forces the layout now; it would otherwise wait for the event loop, and the scene is rendered
    // before that runs.
    c->layout()->activate();
    scene.setSceneRect(c->geometry());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The aspect ratio is ignored, so a target of another shape than the logical size stretches
    // the chart to fill it.
    scene.render(&painter, target, QRectF(QPointF(0, 0), logicalSize), Qt::IgnoreAspectRatio);
    painter.restore();
}

QSize ChartControl::PictureSize() const {
    const QSize s = size();
    // Keeps a small or not yet shown widget from giving an unreadable picture: 300 x 500 becomes
    // 480 x 500.
    return QSize(std::max(s.width(), 480), std::max(s.height(), 360));
}

QImage ChartControl::Picture() const {
    const QSize s = PictureSize();
    QImage image(s, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    Render(p, QRectF(QPointF(0, 0), QSizeF(s)));
    p.end();
    return image;
}

void ChartControl::WritePicture() const {
    const std::string path = settings_.PictureFileName;
    if (path.empty()) throw KvError("No picture file name was given.");
    std::string bytes;
    const QSize s = PictureSize();
    // After the chart action the file is a metafile, whatever its extension.
    if (pictureKind_ == kDrawChart) {
        WmfPaintDevice wmf(s.width(), s.height());
        QPainter p(&wmf);
        Render(p, QRectF(QPointF(0, 0), QSizeF(s)));
        // Painting must be finished before the bytes are collected.
        p.end();
        bytes = wmf.Bytes();
    } else {
        const QImage image = Picture();
        // Takes the text after the last dot in lower case. Extensions other than gif, jpg and jpeg
        // end up as BMP.
        const QString ext = ToQt(path).section('.', -1).toLower();
        if (ext == "gif") {
            std::vector<uint32_t> px(static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()));
            for (int y = 0; y < image.height(); ++y) {
                // Format_RGB32 holds one 32-bit value per pixel, so a scan line can be copied as
                // it stands.
                const auto* line = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
                std::copy(line, line + image.width(), px.begin() + static_cast<long>(y) * image.width());
            }
            bytes = GifWriter::Encode(image.width(), image.height(), px);
        } else {
            const char* format = (ext == "jpg" || ext == "jpeg") ? "JPG" : "BMP";
            QByteArray data;
            QBuffer buffer(&data);
            buffer.open(QIODevice::WriteOnly);
            // JPEG is saved at quality 92; -1 leaves the setting to Qt.
            if (!image.save(&buffer, format, format[0] == 'J' ? 92 : -1))
                throw KvError("The picture could not be made in the " + std::string(format) + " format.");
            bytes.assign(data.constData(), static_cast<size_t>(data.size()));
        }
    }
    // The picture is complete in memory by now, so a failed encoding throws before the file is
    // touched.
    modSafeFunctions::SafeWriteFile(path, bytes);
}

void ChartControl::Print() const {
    if (!printer_) throw KvError("No printer is installed");
    const QPaintDevice* dev = printer_->device();
    // A twip is 1/1440 inch, so these are device dots per twip. At 600 dots per inch, a width of
    // 7200 twips covers 3000 dots; at 15 twips per pixel it is laid out 480 pixels wide.
    const double dx = dev->logicalDpiX() / 1440.0, dy = dev->logicalDpiY() / 1440.0;
    const auto& pl = settings_.PrintPlacement;
    // Placement entries 2 to 5 are used as left, top, width and height.
    const QRectF target(pl[2] * dx, pl[3] * dy, pl[4] * dx, pl[5] * dy);
    if (target.isEmpty()) return;
    // Laid out as on a screen of 96 pixels to the inch, then scaled onto the page.
    Render(*printer_, target, QSizeF(pl[4] / 15.0, pl[5] / 15.0));
}
