#pragma once
// The result print-outs: SDF values, joint loads and point displacements of chosen load cases
// as plain text tables, laid out on a PrintDocument for the printer.
#include <string>
#include <vector>

#include "results/PrintDocument.h"

namespace ResultPrintOuts {

// PrintOutKind, the value of frmSDFPrintOut.PrintType.
enum PrintOutKind { kPrintSdf = 1, kPrintLoad = 2, kPrintDisplacement = 3 };
// "SDF Print Selection", "Load Print Selection", "Displacement Print Selection".
std::string Caption(int printType);
// "Sdf Output", "Load Output", "Displacement Output".
std::string Title(int printType);

// The options of the print selection (their control indexes).
enum PrintOption { kAllCases = 0, kExtremeCases = 1, kUserSelected = 2, kCurrentCase = 3 };
// PrintCases: load-case indexes in print order. c = number of load cases, u = unreported ones:
// all reported cases; the first reported, the middle (u + (c - u) \ 2 + 1) and the last case;
// u + j + 1 for each selected list position j in ascending order; or the current case alone.
std::vector<int> BuildPrintCases(int option, int currentCase, const std::vector<int>& selectedPositions);

// The three print-outs (font size 10, coordinates in inches, every line from x 0.25, the first
// page from y 0.5; a new page below 10.0 in repeats the column heading). date is the printing
// date in the system's short date form. A case outside the load cases prints nothing; a case
// whose results do not belong to the open model prints its name and heading only.
void PrintSDFOut(PrintDocument& doc, const std::vector<int>& cases, const std::string& date);
void PrintLoadOut(PrintDocument& doc, const std::vector<int>& cases, const std::string& date);
void PrintDisplacementOut(PrintDocument& doc, const std::vector<int>& cases, const std::string& date);
// The print-out of a PrintOutKind, its tab columns closed up where a line would run past the
// printable width.
void Print(int printType, PrintDocument& doc, const std::vector<int>& cases, const std::string& date);

}  // namespace ResultPrintOuts

namespace modPrinting {
// Prints text at two thirds of the current font size (2 x size \ 3, 6 for 10 points) on the
// current line, ending at the bottom of the full-size line; the print position moves on behind
// it, CurrentY and the font size are restored.
void PrintSmallLine(PrintDocument& doc, const std::string& text);
}  // namespace modPrinting
