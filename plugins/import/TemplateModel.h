#pragma once
// The plug-in's own model tables and their reader. Every converted model takes from the
// template "Model_Template.wqz" beside the plug-in what the older file does not carry: the
// header, axis convention, run type, load cases and statements, built-in relationships, the
// 3-D view block, CFactor, camber, toe, log book and leaf springs. The tables live as long as
// the library and share nothing with the program's.
#include <cstdint>
#include <string>
#include <vector>

#include "app/ModelTables.h"

namespace OstrelImport {

// One leaf spring as the model file carries it: a flag, a leaf count k and values 1..5 of
// stations 1..k + 2.
struct TemplateLeafSpring {
    int16_t Flag = 0;
    int16_t LeafCount = 0;
    double Station[17][22] = {};  // [station - 1][value - 1]
};

struct TemplateTables {
    ProjectHeaderRecord ProjectHeader;
    int16_t SuspensionPosition = 0;
    AxisMatrixType AxisMatrix;
    std::string AxisLabels[3];
    ModelUnitsRecord ModelUnits;
    std::vector<BodyRecord> Bodies;
    std::vector<PointRecord> Points;
    std::vector<ComponentRecord> Components;
    std::vector<AssemblyRecord> Assemblies;
    std::vector<GraphicRecord> Graphics;
    std::string CurrentRunType;
    std::vector<std::string> LoadCases;
    std::vector<LoadStatementRecord> LoadStatements;
    std::vector<RelationshipRecord> Relationships;
    ViewSettingsRecord ViewSettings;
    int16_t VehicleKeyPoints[9] = {};
    float VehicleValues[12] = {};
    double CFactor = 0, InitialCamber = 0, InitialToe = 0;
    std::vector<LogBookEntry> LogBook;
    std::vector<TemplateLeafSpring> LeafSpringTables;
};

// The plug-in's program-wide tables and the file its reader reads.
extern TemplateTables Template;
extern std::string ModelFile;

namespace modVariables {
// Empties the record tables of bodies, points, components, assemblies, graphic elements, load
// cases and load statements.
void ClearModel();
}  // namespace modVariables

namespace modFileIO {
// Reads ModelFile into the tables. A file that cannot be read is reported (one message) and the
// template is read in its place, unless ModelFile is the template itself. True when the file
// that ModelFile names at the end was read whole.
bool OpenModelFile();
}  // namespace modFileIO

}  // namespace OstrelImport
