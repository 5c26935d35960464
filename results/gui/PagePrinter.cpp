/*
 * Layout and painting share one font and one printer, so text measured through QtPrintMetrics
 * takes the same room when PrintPages draws it. Measurements come out in inches, the device's
 * pixels divided by its resolution, and PrintPages multiplies the document's inch positions by
 * that resolution again.
 */
#include "results/gui/PagePrinter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include "util/gui/QtUserPrompt.h"

QtPrintMetrics::QtPrintMetrics(QPrinter& printer, QFont font) : printer_(printer), font_(std::move(font)) {}

QFont QtPrintMetrics::FontAt(double fontSize) const {
    QFont f = font_;
    // QFont refuses a point size of zero or less, so such a size becomes 1 point.
    f.setPointSizeF(fontSize > 0 ? fontSize : 1);
    return f;
}

double QtPrintMetrics::TextWidth(const std::string& text, double fontSize) const {
    return QFontMetricsF(FontAt(fontSize), &printer_).horizontalAdvance(ToQt(text)) / printer_.resolution();
}

double QtPrintMetrics::TextHeight(double fontSize) const {
    return QFontMetricsF(FontAt(fontSize), &printer_).height() / printer_.resolution();
}

double QtPrintMetrics::AverageCharWidth(double fontSize) const {
    // The printer's average character width as the platform's printers report it for a
    // proportional face: the advances of the small letters and the blank weighted by how often
    // they occur in text (per thousand).
    static const std::pair<char, int> kWeights[] = {
        {'a', 64}, {'b', 14}, {'c', 27}, {'d', 35}, {'e', 100}, {'f', 20}, {'g', 14}, {'h', 42}, {'i', 63},
        {'j', 3},  {'k', 6},  {'l', 35}, {'m', 20}, {'n', 56},  {'o', 56}, {'p', 17}, {'q', 4},  {'r', 49},
        {'s', 56}, {'t', 71}, {'u', 31}, {'v', 10}, {'w', 18},  {'x', 3},  {'y', 18}, {'z', 2},  {' ', 166}};
    const QFontMetricsF m(FontAt(fontSize), &printer_);
    double sum = 0;
    for (const auto& [ch, weight] : kWeights) sum += weight * m.horizontalAdvance(QChar(ch));
    // The weights add up to 1000, so the first division gives the mean advance in device pixels
    // and the second turns it into inches.
    return sum / 1000.0 / printer_.resolution();
}

double QtPrintMetrics::PrintableWidth() const {
    return printer_.pageLayout().paintRect(QPageLayout::Inch).width();
}

bool PrintPages(QPrinter& printer, const QtPrintMetrics& metrics, const PrintDocument& doc) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const double dpi = printer.resolution();
    bool first = true;
    for (const PrintedPage& page : doc.Pages()) {
        // begin() has already opened the first page; a call before it would put out a blank sheet.
        if (!first) printer.newPage();
        first = false;
        for (const PrintedText& t : page.texts) {
            const QFont f = metrics.FontAt(t.fontSize);
            painter.setFont(f);
            const double ascent = QFontMetricsF(f, &printer).ascent();
            // drawText places the baseline while t.y is the top of the text. The ascent is already
            // in device pixels, so it is added after scaling: 0.5 inch at 600 dpi gives 300 plus
            // the ascent.
            painter.drawText(QPointF(t.x * dpi, t.y * dpi + ascent), ToQt(t.text));
        }
    }
    return painter.end();
}
