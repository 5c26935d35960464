/*
 * Lays out result tables line by line on a PrintDocument by moving its print position and tab
 * stops. Each print-out begins with TitleBlock, which sets the font size and starting point, and
 * then walks the given cases. PageEnd is called only between finished lines, so a break never
 * splits a line, and it repeats the column heading on the new page. BuildPrintCases turns the
 * user's choice into the case indexes, and Print runs the chosen print-out inside FitTabColumns.
 */
#include "results/ResultPrintOuts.h"

#include <cmath>

#include "app/ModelTables.h"
#include "app/SdfTables.h"
#include "app/clsModel.h"
#include "app/modMCS.h"
#include "app/modVariables.h"
#include "results/LoadDisplacementTable.h"
#include "results/ReportedCases.h"
#include "results/SdfSelection.h"
#include "solver/ResultTables.h"
#include "util/NumberFormat.h"

namespace modPrinting {

void PrintSmallLine(PrintDocument& doc, const std::string& text) {
    // The size is rounded to a whole number first because the two-thirds rule below is integer
    // arithmetic: 11 gives 22 / 3 = 7.
    const double s = std::nearbyint(doc.FontSize);
    // The full-size height has to be taken before the font changes and the small one after it.
    // Their difference is how far the small text moves down: 0.16 and 0.10 give 0.06.
    const double h1 = doc.TextHeight();
    const double y0 = doc.CurrentY;
    doc.FontSize = static_cast<double>((2 * static_cast<int>(s)) / 3);
    const double h2 = doc.TextHeight();
    doc.CurrentY = doc.CurrentY + h1 - h2;
    doc.Print(text);
    doc.CurrentY = y0;
    doc.FontSize = s;
}

}  // namespace modPrinting

namespace ResultPrintOuts {

namespace {

constexpr double kLeft = 0.25;
constexpr double kTop = 0.5;
constexpr double kPageEnd = 10.0;

// A line starts at the left margin.
void Line(PrintDocument& doc) { doc.CurrentX = kLeft; }

void TitleBlock(PrintDocument& doc, int printType, const std::string& date) {
    doc.FontSize = 10;
    doc.CurrentX = kLeft;
    doc.CurrentY = kTop;
    Line(doc);
    doc.PrintLine(Title(printType));
    Line(doc);
    doc.PrintLine(CurrentModel.ModelFile() + "     Date Printed " + date);
    Line(doc);
    doc.PrintLine(modMCS::SolvedCaption(CurrentRunType));
    // Line only sets the left margin, so Line followed by EndLine leaves an empty line; the
    // print-outs use this pair throughout.
    Line(doc);
    doc.EndLine();
}

// Prints the heading again on a new page once the position has reached the page end.
template <class Heading>
void PageEnd(PrintDocument& doc, Heading heading) {
    // The test looks at where the next line would start, not where it would end: at 9.9 one more
    // line still goes on this page, at 10.0 a new page begins.
    if (doc.CurrentY < kPageEnd) return;
    doc.NewPage();
    doc.CurrentY = kTop;
    doc.CurrentX = kLeft;
    heading(doc);
}

// Guards the LoadCases index, since the case lists passed in are not checked beforehand.
bool Printable(int loadCase) { return loadCase >= 1 && loadCase <= LoadCases.Count(); }

// ---- SDF values ----

void SdfHeading(PrintDocument& doc) {
    Line(doc);
    doc.Print("Sdf Names");
    // The tab stops must match the cells in PrintSDFOut, which place the values under these
    // headings.
    const std::pair<int, const char*> heads[] = {{35, "Left"}, {55, "Right"}, {75, "Average"}, {95, "Comment"}, {105, "Units"}};
    for (const auto& [tab, text] : heads) {
        doc.Tab(tab);
        doc.Print(text);
    }
    doc.EndLine();
}

// ---- Joint loads ----

std::string Twice(const std::string& s) { return s + s; }

void LoadHeading(PrintDocument& doc) {
    Line(doc);
    doc.Print("Point Names");
    // The same stops are repeated in LoadValues; change both together or the numbers leave their
    // headings.
    const int tabs[6] = {35, 58, 71, 84, 97, 110};
    for (int k = 0; k < 6; ++k) {
        doc.Tab(tabs[k]);
        doc.Print(k < 3 ? "F" : "M");
        // AxisLabels counts from 1, so k + 1 serves the forces (k = 0..2) and k - 2 the moments (k
        // = 3..5). For k = 4 the second label is doubled: a large M, then a small YY if that label
        // is Y.
        modPrinting::PrintSmallLine(doc, k < 3 ? AxisLabels[k + 1] : Twice(AxisLabels[k - 2]));
    }
    doc.EndLine();
}

// Indexes the force table unchecked, so it may run only for a case that CaseStart has accepted.
void LoadValues(PrintDocument& doc, const std::string& name, int loadCase, int assembly, int frame, int firstLoad) {
    const int tabs[6] = {35, 58, 71, 84, 97, 110};
    Line(doc);
    doc.Print(name);
    for (int k = 0; k < 6; ++k) {
        doc.Tab(tabs[k]);
        doc.Print(modMCS::FormatValueShort(CaseAssemblyForces(loadCase, assembly, frame, firstLoad + k)));
    }
    doc.EndLine();
}

// ---- Point displacements ----

void DisplacementHeading(PrintDocument& doc) {
    Line(doc);
    doc.PrintLine("Body");
    Line(doc);
    doc.Print("Point");
    const int tabs[6] = {35, 50, 65, 80, 95, 110};
    for (int k = 0; k < 6; ++k) {
        doc.Tab(tabs[k]);
        doc.Print(k < 3 ? AxisLabels[k + 1] + " (" + ModelUnits.DistanceLabel + ")"
                        : Twice(AxisLabels[k - 2]) + " (" + ModelUnits.AngleLabel + ")");
    }
    doc.EndLine();
    Line(doc);
    doc.EndLine();
}

// The case name and an empty line, then the heading of a load or displacement print-out; true
// when the case's values are there to print.
template <class Heading>
bool CaseStart(PrintDocument& doc, int loadCase, Heading heading) {
    // Returns before LoadCases is indexed with a bad number. Callers treat this false like the one
    // for missing results and go on to the next case.
    if (!Printable(loadCase)) return false;
    Line(doc);
    doc.PrintLine(LoadCases[loadCase]);
    Line(doc);
    doc.EndLine();
    heading(doc);
    return ReportedCases::CaseAvailable(loadCase);
}

}  // namespace

std::string Caption(int printType) {
    switch (printType) {
    case kPrintLoad: return "Load Print Selection";
    case kPrintDisplacement: return "Displacement Print Selection";
    default: return "SDF Print Selection";
    }
}

std::string Title(int printType) {
    switch (printType) {
    case kPrintLoad: return "Load Output";
    case kPrintDisplacement: return "Displacement Output";
    default: return "Sdf Output";
    }
}

std::vector<int> BuildPrintCases(int option, int currentCase, const std::vector<int>& selectedPositions) {
    const int c = LoadCases.Count();
    // With c = 10 and u = 3, all cases gives 4 to 10, the extreme choice gives 4, 3 + 7 / 2 + 1 =
    // 7 and 10, and list position 0 becomes case 4.
    const int u = ReportedCases::UnreportedCount();
    std::vector<int> cases;
    switch (option) {
    case kAllCases:
        for (int k = 1; k <= c - u; ++k) cases.push_back(u + k);
        break;
    // Duplicates stay in: with c = 4 and u = 3 the list is 4, 4, 4.
    case kExtremeCases: cases = {u + 1, u + (c - u) / 2 + 1, c}; break;
    case kUserSelected:
        // Positions are neither sorted nor checked here; the print-outs skip an index outside the
        // load cases.
        for (int j : selectedPositions) cases.push_back(u + j + 1);
        break;
    default: cases = {currentCase}; break;
    }
    return cases;
}

void PrintSDFOut(PrintDocument& doc, const std::vector<int>& cases, const std::string& date) {
    TitleBlock(doc, kPrintSdf, date);
    const int group = SdfSelection::DisplayGroup(CurrentRunType);
    for (int i : cases) {
        if (!Printable(i)) continue;
        const bool values = ReportedCases::SdfCaseAvailable(i);
        Line(doc);
        doc.PrintLine(LoadCases[i]);
        SdfHeading(doc);
        for (int r = 1; r <= kSdfDisplayRows; ++r) {
            if (values && SdfRunTypeFlags[group][r] == 1) {
                // The run-type flags go by display row r, but names, values, comments and units go
                // by SDF number s, so the row has to be translated first.
                const int s = SdfDisplayOrder[r];
                Line(doc);
                doc.Print(SdfNames[s]);
                // Slots are read as 1, 3, 2 because the columns run left, right, average while the
                // table holds the average in slot 2.
                const std::pair<int, std::string> cells[] = {{35, modMCS::FormatValue(SdfValues(i, s, 1))},
                                                             {55, modMCS::FormatValue(SdfValues(i, s, 3))},
                                                             {75, modMCS::FormatValue(SdfValues(i, s, 2))},
                                                             {95, SdfComments(i, s)},
                                                             {105, SdfUnitText(s)}};
                for (const auto& [tab, text] : cells) {
                    doc.Tab(tab);
                    doc.Print(text);
                }
                doc.EndLine();
            }
            // Runs for rows that print nothing as well, so it also catches a case name and heading
            // that have themselves reached the page end.
            PageEnd(doc, SdfHeading);
        }
        Line(doc);
        doc.EndLine();
    }
}

void PrintLoadOut(PrintDocument& doc, const std::vector<int>& cases, const std::string& date) {
    TitleBlock(doc, kPrintLoad, date);
    for (int i : cases) {
        if (!CaseStart(doc, i, LoadHeading)) continue;
        for (int a = 1; a <= Assemblies.Count(); ++a) {
            const AssemblyRecord& rec = Assemblies[a];
            Line(doc);
            doc.PrintLine(rec.Name);
            const auto lines = LoadDisplacementTable::EndLines(rec);
            for (size_t k = 0; k < lines.size(); ++k) {
                const LoadDisplacementTable::EndLine& l = lines[k];
                LoadValues(doc, LoadDisplacementTable::EndName(l), i, a, l.frame, l.firstLoad);
                // After the last end line the test waits until the empty line below is out, so a
                // new page does not start with that empty line.
                if (k + 1 < lines.size()) PageEnd(doc, LoadHeading);
            }
            Line(doc);
            doc.EndLine();
            PageEnd(doc, LoadHeading);
        }
    }
}

void PrintDisplacementOut(PrintDocument& doc, const std::vector<int>& cases, const std::string& date) {
    TitleBlock(doc, kPrintDisplacement, date);
    for (int i : cases) {
        if (!CaseStart(doc, i, DisplacementHeading)) continue;
        for (int b = 1; b <= Bodies.Count(); ++b) {
            const int number = Bodies[b].Number;
            Line(doc);
            doc.PrintLine(Bodies[b].Name);
            for (int k = 1; k <= Points.Count(); ++k) {
                const PointRecord& pt = Points[k];
                if (!LoadDisplacementTable::OnBody(pt, number) || LoadDisplacementTable::GroundFixed(pt)) continue;
                Line(doc);
                doc.PrintLine(pt.Name);
                Line(doc);
                doc.Print("Global");
                for (int j = 1; j <= 3; ++j) {
                    // 20 + 15 * j gives 35, 50, 65 for j = 1..3 and 80, 95, 110 for j = 4..6, the
                    // stops set in DisplacementHeading.
                    doc.Tab(20 + 15 * j);
                    doc.Print(FormatNumber(CasePointPositions(i, k, j), "0.00"));
                }
                doc.EndLine();
                // A break here puts the Relative line on the new page under the column heading,
                // without the point's name.
                PageEnd(doc, DisplacementHeading);
                Line(doc);
                doc.Print("Relative");
                for (int j = 1; j <= 3; ++j) {
                    doc.Tab(20 + 15 * j);
                    doc.Print(FormatNumber(CasePointPositions(i, k, j) - pt.Coord(j), "0.000"));
                }
                // Rotations belong to the body, so the same three values appear for each of its
                // printed points.
                for (int j = 4; j <= 6; ++j) {
                    doc.Tab(20 + 15 * j);
                    doc.Print(FormatNumber(CaseBodyPositions(i, b, j) * LoadDisplacementTable::kDegreesPerRadian, "0.0000"));
                }
                doc.EndLine();
                PageEnd(doc, DisplacementHeading);
                Line(doc);
                doc.EndLine();
                PageEnd(doc, DisplacementHeading);
            }
            Line(doc);
            doc.EndLine();
            PageEnd(doc, DisplacementHeading);
        }
    }
}

void Print(int printType, PrintDocument& doc, const std::vector<int>& cases, const std::string& date) {
    // The columns are counted for a face of Arial's widths; in a wider face they close up so
    // that the last one stays on the paper.
    // The names' column (up to tab 35) keeps its width.
    doc.FitTabColumns(35, [&](PrintDocument& d) {
        // The print-outs get d, the document FitTabColumns passes in, not the outer doc, so that
        // its column fitting applies. An unknown type prints the SDF values, in line with Title
        // and Caption.
        switch (printType) {
        case kPrintLoad: PrintLoadOut(d, cases, date); break;
        case kPrintDisplacement: PrintDisplacementOut(d, cases, date); break;
        default: PrintSDFOut(d, cases, date); break;
        }
    });
}

}  // namespace ResultPrintOuts
