#pragma once
// The program-wide model: eight tables and the model-wide values the model file carries.
// They live from start-up to exit; ClearModel empties them, the model-file reader fills them,
// the create and delete operations change them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "util/Table.h"

inline constexpr int kKeep = -9999;           // KeepSentinel: append, or keep the stored value
inline constexpr double kKeepD = -9999.0;
inline constexpr const char* kKeepText = "-9999";

struct BodyRecord {
    int16_t Number = 0;
    std::string Name;
    int16_t SymmetricBodyNumber = 0;
    std::string Letter;
    int16_t Show = 0;
};

struct PointRecord {
    int16_t PointNumber = 0;
    double X = 0, Y = 0, Z = 0;
    std::string Name;
    int16_t RelativePoint = 0;  // control point number; 0 = independent
    int16_t RelativeType = 0;   // relationship number; 0 = none
    std::string Letter;
    int16_t Show = 0;
    double& Coord(int k) { return k == 1 ? X : (k == 2 ? Y : Z); }  // k = 1..3
    double Coord(int k) const { return k == 1 ? X : (k == 2 ? Y : Z); }
};

struct RelationshipRecord {
    std::string Name;
    float M[3][4] = {};  // M[row][col], cols 0..2 the matrix, col 3 the offset
    int16_t Number = 0;
    // 1-based accessors as the relationship matrix is indexed elsewhere.
    float& At(int row, int col) { return M[row - 1][col - 1]; }
    float At(int row, int col) const { return M[row - 1][col - 1]; }
};

struct ComponentRecord {
    int16_t Number = 0;
    int16_t ComponentType = 0;
    double P[6] = {};  // P1..P6
    std::string Name;
    int16_t Show = 0;
    double& Param(int k) { return P[k - 1]; }  // k = 1..6
    double Param(int k) const { return P[k - 1]; }
};

struct AssemblyRecord {
    int16_t Component = 0;
    int16_t Position = 0;
    int16_t Connection = 0;
    int16_t Reference1 = 0;
    int16_t Reference2 = 0;
    std::string Name;
    int16_t Show = 0;
    std::string Letter;
};

struct GraphicRecord {
    int16_t Point1 = 0;
    int16_t Point2 = 0;
    float Param1 = 0, Param2 = 0, Param3 = 0;
    int16_t GraphicType = 0;
    int16_t Color = 0;
    float Alpha = 0;
    std::string Name;
};

struct LoadStatementRecord {
    int16_t CaseNumber = 0;     // position in LoadCases
    int16_t ElementNumber = 0;  // point number (Kind 0, 1) or component number (Kind 2)
    int16_t Axis = 0;           // 1..3 along X, Y, Z; 4..6 about X, Y, Z
    double Value = 0;
    int16_t Kind = 0;           // LoadKind
};

enum LoadKind : int16_t { kLoadForce = 0, kLoadDisplacement = 1, kLoadComponentInput = 2 };

enum ComponentTypeCode : int16_t {
    kCompBushing = 1,
    kCompSpringDamper = 2,
    kCompTubeBeam = 3,
    kCompRack = 4,
    kCompFixedLink = 5,
    kCompAxisCurve = 7,
    kCompLeafBeam = 8,
    kCompBumpStop = 9,
    // codes above 10 are joints
};

extern Table<BodyRecord> Bodies;
extern Table<PointRecord> Points;
extern Table<RelationshipRecord> Relationships;
extern Table<ComponentRecord> Components;
extern Table<AssemblyRecord> Assemblies;
extern Table<GraphicRecord> Graphics;
extern Table<std::string> LoadCases;
extern Table<LoadStatementRecord> LoadStatements;

// Project information at the head of the model file (records 1..11).
struct ProjectHeaderRecord {
    std::string PictureFile;
    std::string Reserved1;
    std::string CompanyName;
    std::string EngineerName;
    std::string StartDate;
    std::string Reserved2;
    std::string Reserved3;
    std::string PositionText;  // "Front Suspension" / "Rear Suspension"
    std::string SuspensionTypeName;
    std::string HeaderFlag = "FALSE";
    std::string HeaderNote;
};
extern ProjectHeaderRecord ProjectHeader;

enum SuspensionPositionType : int16_t { kFront = 1, kRear = 2 };
extern int16_t SuspensionPosition;

// Row = vehicle axis (lateral, fore-aft, vertical), column = model axis X, Y, Z; 1-based.
struct AxisMatrixType {
    float M[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    float& operator()(int r, int c) { return M[r - 1][c - 1]; }
    float operator()(int r, int c) const { return M[r - 1][c - 1]; }
};
extern AxisMatrixType AxisMatrix;
extern std::array<std::string, 4> AxisLabels;  // 1..3

struct ModelUnitsRecord {
    std::string ForceLabel, DistanceLabel, AngleLabel;
    double ForceFactor = 1, DistanceFactor = 1, AngleFactor = 1;
    int16_t ForceIndex = 0, DistanceIndex = 0, AngleIndex = 0;
};
extern ModelUnitsRecord ModelUnits;

extern std::string CurrentRunType;  // RunType key: "Ride", "Roll", ...

// 3-D view values carried from file to file (model-file records 32..41).
struct ViewSettingsRecord {
    float Record1[9] = {};
    float Record2a = 0, Record2b = 0;
    int16_t Record2c = 0;
    float Record3 = 0;
    float Record4a = 0;
    int16_t Record4b = 0, Record4c = 0, Record4d = 0;
    float VerticalScale = 0, HorizontalScale = 0;
    int16_t Record5[4] = {};
    int16_t Record6a = 0, Record6b = 0;
    float FrontClippingScale = 0, RearClippingScale = 0;
    float AmbientColour[4] = {};
    float LightTable[2][6][4] = {};  // (a, b, c) 1-based in the file order a, b, c
    int16_t Record8[2] = {};
    int16_t Record9 = 0;
};
extern ViewSettingsRecord ViewSettings;

extern std::array<int16_t, 9> VehicleKeyPoints;  // slots 0..8
extern std::array<float, 12> VehicleValues;      // slots 0..11
extern double CFactor, InitialCamber, InitialToe;

struct LogBookEntry {
    std::string Date, Engineer, Comment;
};
extern Table<LogBookEntry> LogBook;

// One leaf spring: beam number, leaf count k, and its station table (columns 1..22, rows 1..17).
struct LeafSpringTable {
    int16_t BeamNumber = 0;
    int16_t LeafCount = 0;
    double Station[17][22] = {};  // Station[row-1][col-1]
    double StationMatrix[17][3][3] = {};  // per station row, filled by the solver
    int16_t ViewerFlag = 0;
    double& At(int row, int col) {
        if (row < 1 || row > 17 || col < 1 || col > 22) throw SubscriptOutOfRange();
        return Station[row - 1][col - 1];
    }
};
extern Table<LeafSpringTable> LeafSpringTables;

struct MaterialRecord {
    int16_t Number = 0;
    float Ambient[3] = {}, Diffuse[3] = {}, Specular[3] = {};
    float Shininess = 0;
    std::string Name;
};
extern Table<MaterialRecord> MaterialLibrary;

// State flags.
extern bool ModelChanged;
extern bool ModelSolved;
extern bool AddRemoveEnabled;
extern bool LoadsApplied;
extern bool ViewerOpen;
extern bool VirtualKingpin;  // front steering axis not given by ball-joint points
