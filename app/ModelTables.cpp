/*
 * Gives the program-wide model its single storage, which the extern declarations refer to. The
 * tables begin empty and the other values hold their start-up defaults until something fills them.
 */
#include "app/ModelTables.h"

Table<BodyRecord> Bodies;
Table<PointRecord> Points;
Table<RelationshipRecord> Relationships;
Table<ComponentRecord> Components;
Table<AssemblyRecord> Assemblies;
Table<GraphicRecord> Graphics;
Table<std::string> LoadCases;
Table<LoadStatementRecord> LoadStatements;

ProjectHeaderRecord ProjectHeader;
int16_t SuspensionPosition = kFront;
AxisMatrixType AxisMatrix;
// Slot 0 is only a filler, so an axis number 1..3 indexes its label directly.
std::array<std::string, 4> AxisLabels{"", "X", "Y", "Z"};
ModelUnitsRecord ModelUnits;
std::string CurrentRunType = "Ride";
ViewSettingsRecord ViewSettings;
std::array<int16_t, 9> VehicleKeyPoints{};
std::array<float, 12> VehicleValues{};
double CFactor = 0, InitialCamber = 0, InitialToe = 0;
Table<LogBookEntry> LogBook;
Table<LeafSpringTable> LeafSpringTables;
Table<MaterialRecord> MaterialLibrary;

bool ModelChanged = false;
bool ModelSolved = false;
bool AddRemoveEnabled = false;
bool LoadsApplied = false;
bool ViewerOpen = false;
bool VirtualKingpin = false;
