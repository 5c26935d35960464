#pragma once
// The comma-separated result exports: the SDF export that the parameter-file translator reads,
// and the displacement and load exports for spreadsheets. Each file is built whole in memory
// and written through a temporary file that replaces the target only when all of it is on
// disk, so a failed write leaves the old file as it was and shows one message.
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace modFileIO {

inline constexpr const char* kSdfExportFileName = "SDF.csv";
inline constexpr const char* kDisplacementFileName = "Displacement.csv";
inline constexpr const char* kLoadFileName = "Load.csv";

// Shown instead of writing when the result tables do not belong to the open model (a model
// reloaded or a point edited after the run).
inline constexpr const char* kResultsNotCurrent =
    "The results do not belong to the open model.\r\nSolve the model again before exporting.";

// The clock of the SDF export's date item; tests replace it.
extern std::function<std::time_t()> ExportClock;
// "#yyyy-mm-dd hh:mm:ss#" of ExportClock in local time.
std::string ExportTimeStamp();

// SDF export. selection: SDF numbers 1..93 in column order, 0 = skip. The header values are
// CurrentRunType, the model's file name, DesignTrackWidth and the three export codes.
std::string SdfExportText(const std::vector<int>& selection, const std::string& timeStamp);
// Writes the export to path ("" = "SDF.csv" in the program directory). False, after one
// message, when the results are not current or the file cannot be written.
bool WriteSDFData(const std::string& path, const std::vector<int>& selection);

// Point displacements, positions and body rotations of every reported case.
std::string DisplacementExportText();
// End loads of every assembly in every reported case.
std::string LoadExportText();
// Write them to path ("" = "Displacement.csv" / "Load.csv" in the program directory). False,
// after one message, when the results are not current or the file cannot be written.
bool WriteDisplacement(const std::string& path);
bool WriteLoadData(const std::string& path);

// A field between double quotes, any double quote inside doubled.
std::string Quoted(const std::string& text);

}  // namespace modFileIO
