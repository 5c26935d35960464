#pragma once
// One conversion of an older Ostrel model (.orl) into a Kinevra model file: the six section
// readers, the renumbering steps, the vehicle key points and the writer, run in this order on one
// object that is created for the conversion and dropped after it. Readers and steps report a
// failure by raising "clsImportOstrel component failure"; the bodies and components readers show
// their own messages and go on.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "plugins/import/OstrelObjects.h"

namespace OstrelImport {

using Matrix = std::array<std::array<double, 4>, 3>;

struct InputBody {
    int16_t Present = 0;
    int16_t TwinNumber = 0;
    int16_t NewNumber = 0;
};

struct InputPoint {
    int16_t OldNumber = 0;
    int16_t Relation = 0;  // 0 plain, -1 ground, 2..4 mirror, else the control point's old number
    int16_t Partner = 0;
    int16_t NewNumber = 0;
};

class clsImportOstrel {
public:
    static constexpr int kCells = 1000, kBodies = 100, kPoints = 1000;

    clsImportOstrel();  // empty tables; fails when the unit lists cannot be loaded

    void SetPathFileName(const std::string& value) { path_ = value; }
    std::string PathFileName() const { return path_; }

    void ReadSpreadSheetData();
    void ReadParametersSection();
    void ReadUnitsSection();
    void ReadBodiesSection();
    void ReadComponentsSection();
    void ReadAssemblySection();

    void ConvertBodyNumbers();
    void ConvertPointNumbers();
    void ConvertAssemblyPoints();
    void ConvertGraphicPoints();
    void StorePoints();
    void ConvertVehiclePoints();
    void CreateGroundPoints();
    void CreateExtraPoints();

    // Writes the converted model through the template. An empty name becomes the older file's
    // name with the extension "kvm". Coordinates are written as the program writes them
    // (rounded to two decimals), relative points where the program puts them, so that the
    // program's first save changes no point. Nothing is written unless the template was read,
    // the units were set, every coordinate fits the file (a point beyond is named with its line
    // of the older file), every record was made and the program's reader takes the text; the
    // first failure is reported once and the target stays as it was. True when the file was
    // written.
    bool SaveModel(std::string& strFileName);

    int16_t FindPoint(const std::string& strValue) const;
    double DistanceBetweenPoints(int16_t intPoint1, int16_t intPoint2) const;
    int FindPointSlot(int16_t number) const;
    static std::string RemoveDigits(std::string& text);
    static std::string ReplaceTabs(const std::string& text);
    static double ConvertScientificNotation(std::string& text);

    // The working tables, 1-based.
    double SpreadSheetCells[kCells + 1] = {};
    InputBody InputBodies[kBodies + 1];
    std::string InputBodyNames[kBodies + 1];
    InputPoint InputPoints[kPoints + 1];
    std::string InputPointNames[kPoints + 1];
    double InputPointValues[kPoints + 1][3] = {};
    int InputPointLines[kPoints + 1] = {};  // the line of the older file that gave the point
    int16_t UsedInputSubNumbers[kBodies + 1][101] = {};

    std::shared_ptr<clsBodies> ConvertedBodies;
    std::shared_ptr<clsRelationships> ConvertedRelationships;
    clsComponents ConvertedComponents;
    clsAssemblies ConvertedAssemblies;
    clsGraphics ConvertedGraphics;
    std::unique_ptr<clsVehicle> Vehicle;

private:
    void CheckCoordinates() const;
    void PlaceRelativePoints();
    std::string ParseSpreadSheetEntry(std::string& text, float& value) const;
    void VehiclePoints(const std::string& line);
    void VehicleParameters(const std::string& line, int which);
    std::shared_ptr<clsPoint> PointOf(int16_t number) const;
    std::string ModelText() const;

    std::string path_;
    bool unitsSet_ = false;  // ConvertVehiclePoints found every unit
};

// The steps of one conversion after the readers' path is set, in their fixed order, with the
// line number a failure names, the status text shown before the step (none for nullptr) and the
// progress value after it (none for -1). SaveModel follows them.
struct ConversionStep {
    int line;
    const char* status;
    std::function<void(clsImportOstrel&)> run;
    int progress;
};
const std::vector<ConversionStep>& ConversionSteps();

}  // namespace OstrelImport
