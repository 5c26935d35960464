#pragma once
// A print-out as pages of placed texts, built the way the program drives its printer: a print
// position (CurrentX, CurrentY, in inches from the top left corner of the printable area), a
// font size, texts printed at the position, tab columns counted in average character widths,
// line ends and new pages. The windows layer measures texts with the printer's font
// (PrintMetrics) and draws the finished pages; the core builds and tests them without one.
#include <algorithm>
#include <string>
#include <vector>

class PrintMetrics {
public:
    virtual ~PrintMetrics() = default;
    // Width and height of a text, and the average character width, at a font size (points), in
    // inches. The defaults are a plain estimate for a proportional font.
    virtual double TextWidth(const std::string& text, double fontSize) const;
    virtual double TextHeight(double fontSize) const;
    virtual double AverageCharWidth(double fontSize) const;
    // Width of the printable area in inches (default: A4 less the usual margins).
    virtual double PrintableWidth() const;
};

struct PrintedText {
    double x = 0;  // inches from the left of the printable area
    double y = 0;  // inches from its top to the top of the text
    double fontSize = 10;
    std::string text;
};

struct PrintedPage {
    std::vector<PrintedText> texts;
};

class PrintDocument {
public:
    explicit PrintDocument(const PrintMetrics& metrics) : metrics_(metrics), pages_(1) {}

    double CurrentX = 0;
    double CurrentY = 0;
    double FontSize = 10;
    // The columns from tab column TabScaleFrom on are TabScale of their width in average
    // characters (FitTabColumns); the ones before it keep theirs.
    double TabScale = 1;
    int TabScaleFrom = 1;

    // Prints text at the print position; the position moves on behind it (no line end).
    void Print(const std::string& text);
    // Moves to tab column n, which begins n - 1 average character widths from the left edge (the
    // widths from column TabScaleFrom on times TabScale); when the position is already past it, to column n of the next line. A text
    // that ends less than a blank before the column keeps a blank's gap, so columns never run
    // together.
    void Tab(int n);
    // Ends the line: CurrentX 0, CurrentY one line lower.
    void EndLine();
    // Prints text and ends the line.
    void PrintLine(const std::string& text) {
        Print(text);
        EndLine();
    }
    // Starts a new page at position 0, 0.
    void NewPage();
    // Drops every page and starts again at position 0, 0 (TabScale stays).
    void Restart();

    // The right end of the widest line, in inches from the left of the printable area.
    double RightEdge() const;
    double PrintableWidth() const { return metrics_.PrintableWidth(); }
    // Builds the document with `build` and, while a line runs past the printable width, closes
    // the tab columns from column `from` on up and builds it again; a face wider than the one the
    // columns were counted for then still fits the paper.
    template <class Build>
    void FitTabColumns(int from, Build build);

    double TextHeight() const { return metrics_.TextHeight(FontSize); }
    double TextWidth(const std::string& text) const { return metrics_.TextWidth(text, FontSize); }

    const std::vector<PrintedPage>& Pages() const { return pages_; }
    // Every text of the document in page order, one line of text per print line (for tests).
    std::string PlainText() const;

private:
    // Left edge of tab column n.
    double ColumnX(int n) const;
    // The factor on TabScale at which the widest line would just fit, taking its text's start
    // as moving with the columns; 1 when everything fits.
    double FittingScale() const;

    const PrintMetrics& metrics_;
    std::vector<PrintedPage> pages_;
};

template <class Build>
void PrintDocument::FitTabColumns(int from, Build build) {
    TabScale = 1;
    TabScaleFrom = from;
    // A few rounds: a text printed behind another one in a column moves less than its column.
    for (int round = 0; round < 5; ++round) {
        Restart();
        build(*this);
        const double scale = FittingScale();
        if (scale >= 1 || TabScale <= 0.5) return;
        TabScale = std::max(0.5, TabScale * scale);
    }
    Restart();
    build(*this);
}
