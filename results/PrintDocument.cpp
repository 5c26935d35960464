/*
 * Collects a print-out as placed texts on pages and measures it through PrintMetrics. Print, Tab,
 * EndLine and NewPage move one shared print position, so their order decides the layout.
 * FitTabColumns in the header builds the document repeatedly: Restart empties it, FittingScale
 * measures the overrun, and ColumnX applies the new TabScale on the next build.
 */
#include "results/PrintDocument.h"

#include <cmath>

double PrintMetrics::TextWidth(const std::string& text, double fontSize) const {
    // Counts bytes, not glyphs: 10 characters at 10 points come to 10 x 10 x 0.5 / 72, about 0.69
    // inches.
    return static_cast<double>(text.size()) * AverageCharWidth(fontSize);
}

double PrintMetrics::TextHeight(double fontSize) const { return fontSize * 1.15 / 72.0; }

double PrintMetrics::AverageCharWidth(double fontSize) const { return fontSize * 0.5 / 72.0; }

double PrintMetrics::PrintableWidth() const { return 8.27 - 0.5; }

void PrintDocument::Print(const std::string& text) {
    // An empty text leaves no entry on the page.
    if (!text.empty()) pages_.back().texts.push_back({CurrentX, CurrentY, FontSize, text});
    CurrentX += TextWidth(text);
}

void PrintDocument::Tab(int n) {
    const double x = ColumnX(n);
    // A small tolerance keeps a text that ends exactly on the column on its line.
    if (CurrentX > x + 1e-9) {
        // Ending the line sets CurrentX to 0, so the column is assigned afterwards.
        EndLine();
        CurrentX = x;
        return;
    }
    const double gap = metrics_.TextWidth(" ", FontSize);
    // At 10 points a blank is about 0.069 wide and column 11 begins at 0.694: from 0.66 the next
    // text starts at 0.729, from 0.5 at 0.694. Position 0 is exempt, so column 1 stays at the left
    // edge of a fresh line.
    CurrentX = CurrentX > 0 && CurrentX > x - gap + 1e-9 ? CurrentX + gap : x;
}

void PrintDocument::Restart() {
    // One empty page must remain, since Print writes to the last page.
    pages_.assign(1, PrintedPage());
    CurrentX = 0;
    CurrentY = 0;
}

double PrintDocument::RightEdge() const {
    double right = 0;
    for (const PrintedPage& page : pages_)
        for (const PrintedText& t : page.texts) right = std::max(right, t.x + metrics_.TextWidth(t.text, t.fontSize));
    return right;
}

double PrintDocument::ColumnX(int n) const {
    const double avg = metrics_.AverageCharWidth(FontSize);
    const int from = std::max(1, TabScaleFrom);
    // For column 21 with TabScaleFrom 11 and TabScale 0.8 this is 10 + 10 x 0.8 = 18 average
    // widths. Up to TabScaleFrom the second part is 0.
    return (std::min(n, from) - 1) * avg + std::max(0, n - from) * avg * TabScale;
}

double PrintDocument::FittingScale() const {
    const double width = PrintableWidth();
    // Where the scaled columns begin; it is worked out at the font size the build left behind.
    const double fixed = ColumnX(TabScaleFrom);
    double scale = 1;
    for (const PrintedPage& page : pages_)
        for (const PrintedText& t : page.texts) {
            const double w = metrics_.TextWidth(t.text, t.fontSize);
            // A text that starts in the unscaled columns cannot be moved by scaling, so it is
            // passed over; this also keeps the divisor below above zero.
            if (t.x + w <= width + 1e-9 || t.x <= fixed + 1e-9) continue;
            // With 7.77 printable, fixed 1 and a text 1.5 wide at 7, the factor is (7.77 - 1.5 -
            // 1) / 6, about 0.88. A text too wide for the space gives 0, which FitTabColumns
            // limits to a TabScale of 0.5.
            scale = std::min(scale, std::max(0.0, width - w - fixed) / (t.x - fixed));
        }
    return scale;
}

void PrintDocument::EndLine() {
    CurrentX = 0;
    // The step uses the font size in force now, so after mixed sizes the last one set counts.
    CurrentY += TextHeight();
}

void PrintDocument::NewPage() {
    // Font size and tab settings carry over to the new page.
    pages_.emplace_back();
    CurrentX = 0;
    CurrentY = 0;
}

std::string PrintDocument::PlainText() const {
    std::string out;
    for (size_t p = 0; p < pages_.size(); ++p) {
        if (p > 0) out += "\f";
        // Texts printed one after the other whose bottoms line up (a subscript ends at the bottom
        // of its line) belong to one print line.
        const std::vector<PrintedText>& texts = pages_[p].texts;
        // Below zero means no text yet on this page, so no separator is put before its first one.
        double lastBottom = -1;
        for (const PrintedText& t : texts) {
            const double bottom = t.y + metrics_.TextHeight(t.fontSize);
            // Bottoms within 0.02 inches count as one line and are joined by a blank.
            if (lastBottom >= 0) out += std::fabs(bottom - lastBottom) > 0.02 ? "\n" : " ";
            out += t.text;
            lastBottom = bottom;
        }
        out += "\n";
    }
    return out;
}
