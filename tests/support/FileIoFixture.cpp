/*
 * Puts the program's global model state into known conditions for the file tests and moves it to
 * and from disk. ResetToStartUp clears the shared tables and settings; BuildRichModel and
 * BuildDefaultTemplate then fill them, the first with awkward values and the second with little
 * more than the two ground bodies. The FileIoTest methods copy resources into the test's folder
 * and open or save through CurrentModel. Because the state is global, a reset runs both before and
 * after each test.
 */
#include "tests/support/FileIoFixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/Module1.h"
#include "app/ViewDefaults.h"
#include "app/modMCS.h"
#include "app/modMCSLookups.h"
#include "app/modPoints.h"
#include "util/INI.h"
#include "tests/support/LookupFixture.h"
#include "util/modSafeFunctions.h"

// Tests share these globals within one process, so a global that a test changes and this function
// leaves out would carry over into the next test.
void ResetToStartUp() {
    modMCS::ClearModel();
    LogBook.Reset();
    LeafSpringTables.Reset();
    MaterialLibrary.Reset();
    ProjectHeader = ProjectHeaderRecord();
    AxisMatrix = AxisMatrixType();
    AxisLabels = {"", "X", "Y", "Z"};
    ModelUnits = ModelUnitsRecord();
    VehicleKeyPoints = {};
    VehicleValues = {};
    CFactor = InitialCamber = InitialToe = 0;
    CurrentRunType = "Ride";
    SuspensionPosition = kFront;
    ModelChanged = ModelSolved = AddRemoveEnabled = VirtualKingpin = false;
    DegToRad = static_cast<float>(1.0 / 57.29578);
    SetViewSettingsDefaults();
    CreateBuiltInRelationships();
    modMCS::ClearBodyNumbers();
    modMCS::ClearComponentNumbers();
    modPoints::ClearSubPointNumbers();
    modPoints::ClearRelationshipNumbers();
    CurrentModel = clsModel();
}

// Sets the upper-left block to a quarter turn, rows (0, -1) and (1, 0). The remaining entries keep
// what AxisMatrixType() gives them, which is why the matrix is renewed first.
void SetSystemAxes() {
    AxisMatrix = AxisMatrixType();
    AxisMatrix.M[0][0] = 0;
    AxisMatrix.M[0][1] = -1;
    AxisMatrix.M[1][0] = 1;
    AxisMatrix.M[1][1] = 0;
    AxisLabels = {"", "X", "Y", "Z"};
}

// Binary mode keeps line endings as they are on disk, so files can be compared byte for byte. A
// file that can't be opened gives an empty string and no error.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

namespace {

// The helpers append in call order and narrow their int arguments to int16_t, so numbers have to
// stay within 32767; the largest used here is 8101.
void AddPoint(int number, double x, double y, double z, const std::string& name, int relativePoint = 0,
              int relativeType = 0, const std::string& letter = "", int show = 1) {
    PointRecord p;
    p.PointNumber = static_cast<int16_t>(number);
    p.X = x;
    p.Y = y;
    p.Z = z;
    p.Name = name;
    p.RelativePoint = static_cast<int16_t>(relativePoint);
    p.RelativeType = static_cast<int16_t>(relativeType);
    p.Letter = letter;
    p.Show = static_cast<int16_t>(show);
    Points.Append(p);
}

void AddBody(int number, const std::string& name, int twin, const std::string& letter, int show) {
    BodyRecord b;
    b.Number = static_cast<int16_t>(number);
    b.Name = name;
    b.SymmetricBodyNumber = static_cast<int16_t>(twin);
    b.Letter = letter;
    b.Show = static_cast<int16_t>(show);
    Bodies.Append(b);
}

void AddComponent(int number, int type, std::initializer_list<double> p, const std::string& name, int show) {
    ComponentRecord c;
    c.Number = static_cast<int16_t>(number);
    c.ComponentType = static_cast<int16_t>(type);
    // P is filled from index 0 with no bounds check, so the list must not be longer than P. A
    // shorter one leaves the other parameters at their defaults.
    int k = 0;
    for (double v : p) c.P[k++] = v;
    c.Name = name;
    c.Show = static_cast<int16_t>(show);
    Components.Append(c);
}

// The references come before the name here, while SolverFixture::AddAssembly takes them last.
void AddAssembly(int component, int position, int connection, int ref1, int ref2, const std::string& name,
                 int show, const std::string& letter) {
    AssemblyRecord a;
    a.Component = static_cast<int16_t>(component);
    a.Position = static_cast<int16_t>(position);
    a.Connection = static_cast<int16_t>(connection);
    a.Reference1 = static_cast<int16_t>(ref1);
    a.Reference2 = static_cast<int16_t>(ref2);
    a.Name = name;
    a.Show = static_cast<int16_t>(show);
    a.Letter = letter;
    Assemblies.Append(a);
}

void AddGraphic(int p1, int p2, float a, float b, float c, int type, int color, float alpha,
                const std::string& name) {
    Graphics.Append(MakeGraphic(p1, p2, a, b, c, type, color, alpha, name));
}

void AddStatement(int kase, int element, int axis, double value, int kind) {
    LoadStatementRecord s;
    s.CaseNumber = static_cast<int16_t>(kase);
    s.ElementNumber = static_cast<int16_t>(element);
    s.Axis = static_cast<int16_t>(axis);
    s.Value = value;
    s.Kind = static_cast<int16_t>(kind);
    LoadStatements.Append(s);
}

}  // namespace

// Appends without clearing, so it needs ResetToStartUp first; a second call would double the rows.
// Names with commas, empty texts and very large and small numbers are there to be written and read
// back unchanged.
void BuildRichModel() {
    ProjectHeader.PictureFile = "front, sla.jpg";
    ProjectHeader.Reserved1 = "r1";
    ProjectHeader.CompanyName = "Acme, Chassis Ltd.";
    ProjectHeader.EngineerName = "R. Miller";
    ProjectHeader.StartDate = "2024-03-14";
    ProjectHeader.Reserved2 = "";
    ProjectHeader.Reserved3 = "r3";
    ProjectHeader.PositionText = "Front Suspension";
    ProjectHeader.SuspensionTypeName = "Short-Long Arm";
    ProjectHeader.HeaderFlag = "TRUE";
    // \xE9 is one byte outside ASCII and not valid UTF-8 on its own, so the text has to be carried
    // as plain bytes.
    ProjectHeader.HeaderNote = "Note with \xE9 and a comma, kept";
    SetSystemAxes();
    modMCS::SetModelUnits(1, 1, 0);

    // Twins name each other, -1 with -6 and 1 with 41, while body 81 is its own twin. A point's
    // number begins with its body's: 4101 belongs to body 41.
    AddBody(-1, "Ground", -6, "", 0);
    AddBody(-6, "Ground(SYM)", -1, "", 0);
    AddBody(1, "Upper arm, front", 41, "UA", 1);
    AddBody(41, "Upper arm, front(SYM)", 1, "", 0);
    AddBody(81, "RACK", 81, "R", 1);

    AddPoint(-101, 1234.567, -456.789, 321.004, "Frame, upper front", 0, 0, "F1");
    // Points with a relative point are entered at 0, 0, 0 and name a relationship instead. Point
    // 102 uses number 5, which is appended further down.
    AddPoint(-601, 0, 0, 0, "Frame, upper front(SYM)", -101, 3, "F1", 0);
    AddPoint(101, -12.35, -700.5, 410.25, "UPPER BALL JOINT", 0, 0, "UB");
    AddPoint(4101, 0, 0, 0, "UPPER BALL JOINT(SYM)", 101, 3, "UB", 0);
    AddPoint(102, 0, 0, 0, "2nd link end", 101, 5, "L2");
    AddPoint(8101, 123456.7, -0.004, 0.006, "RACK CENTER", 0, 0, "");

    AddComponent(1, 1, {1000, 1000, 500.25, 1.5e-05, 2e+20, 0.1}, "Upper bushing, front", 1);
    AddComponent(2, 13, {100, 100, 100, 0, 0, 0}, "Ball Joint", 1);
    AddComponent(3, 5, {345.678901234567, 0, 0, 0, 0, 0}, "Tie Rod", 1);
    AddComponent(4, 8, {1, 2, 3, 4, 5, 6}, "Leaf beam", 5);

    AddAssembly(1, -101, 101, 0, 0, "Upper bushing, front", 1, "B");
    AddAssembly(1, -601, 4101, -101, 0, "Upper bushing, front(SYM)", 0, "B");
    AddAssembly(3, 101, 8101, 0, 0, "Tie Rod", 1, "");

    AddGraphic(-101, 101, 25, 10.5f, 0, 1, 3, 1, "3D box");
    AddGraphic(101, 4101, 8, 0, 0, 2, 5, 0.5f, "");
    AddGraphic(101, 102, 1e-06f, 3.25e+12f, -7, 4, 12, 0.25f, "Tire, left");

    CurrentRunType = "Roll";
    // Case 1 has a single space as its name, which must not be lost, or the statements for case 2
    // would no longer match their row.
    LoadCases.Append(" ");
    LoadCases.Append("Roll 1.00 DEG");
    AddStatement(1, 101, 3, 0.5, 1);
    AddStatement(2, 101, 3, 1.0, 1);
    AddStatement(2, 3, 1, -2.75e-07, 2);

    // Cuts the table back to the built-in rows, so the new relationship directly follows them.
    Relationships.Resize(kBuiltInRelationshipCount);
    RelationshipRecord link;
    link.Name = "2nd link";
    link.Number = 5;
    link.At(1, 1) = 1;
    // The values set in this record are exact in binary, so a comparison after saving and reading
    // doesn't hinge on rounding.
    link.At(2, 2) = 0.5f;
    link.At(3, 3) = -1;
    link.At(1, 4) = 12.5f;
    link.At(2, 4) = -3.25f;
    link.At(3, 4) = 0.125f;
    Relationships.Append(link);
    Module1::Cleanoffs();

    ViewSettings.Record1[3] = 1.5f;
    ViewSettings.Record4b = 7;
    ViewSettings.LightTable[1][3][2] = -1234.5f;
    ViewSettings.Record9 = 3;

    // Of these numbers only 4101 and 101 belong to points added above, so a lookup of the others
    // can't be expected to find a row.
    VehicleKeyPoints = {4103, 4101, 103, 101, 4105, 4106, 105, 106, -1};
    VehicleValues = {0, 550, 2750.5f, 310, 250, 0.62f, 3.91f, 950, 850, 1510, 0.4f, 1};
    CFactor = 48.5;
    InitialCamber = -0.5;
    InitialToe = 0.125;

    LogBook.Append({"2024-03-14", "R. Miller", "First version, from drawings"});
    LogBook.Append({"2024-04-02", "", ""});

    LeafSpringTable a;
    a.BeamNumber = 4;
    a.LeafCount = 3;
    for (int row = 1; row <= 5; ++row)
        for (int col = 1; col <= 5; ++col) a.At(row, col) = row * 10 + col + 0.125;
    LeafSpringTables.Append(a);
    LeafSpringTable b;
    b.BeamNumber = 9;
    b.LeafCount = 0;
    b.At(1, 1) = -1;
    b.At(2, 5) = 1e-09;
    LeafSpringTables.Append(b);
}

void FileIoTest::SetUp() {
    Provide("Kinevra.ini");
    Provide(kMaterialLibraryFileName);
    Provide(kDefaultTemplateName);
    ResetToStartUp();
}

void FileIoTest::TearDown() {
    // Drops whatever window a test installed, so that later tests don't reach it.
    modFileIO::InstallSuspensionPictureWindow(nullptr);
    ResetToStartUp();
}

void FileIoTest::Provide(const std::string& name) {
    // A resource not yet made (the template before its first generation) is simply absent.
    if (!std::filesystem::exists(kResources + "/" + name)) return;
    // Overwriting lets a test call Provide again to replace a copy it has changed; without the
    // option copy_file would fail on the existing file.
    std::filesystem::copy_file(kResources + "/" + name, dir.Path(name),
                               std::filesystem::copy_options::overwrite_existing);
}

void FileIoTest::Open(const std::string& path) {
    CurrentModel.SetModelFile(path);
    modFileIO::OpenModelFile();
}

// The path becomes the current model's file before the write, so it is set even when false is
// returned.
bool FileIoTest::Save(const std::string& path) {
    CurrentModel.SetModelFile(path);
    return modFileIO::WriteModelFile();
}

// Compares Unit0 up to Unit(Count - 1) with the label exactly and returns the first match. A
// missing Count reads as 0 and skips the loop. An unknown label marks the test as failed but still
// returns 0, so the caller runs on.
int UnitIndex(const std::string& kind, const std::string& label) {
    INI ini;
    ini.SetSection(kind);
    int count = std::atoi(ini.KeyGet("NA", "Count", "0").c_str());
    for (int i = 0; i < count; ++i)
        if (ini.KeyGet("NA", "Unit" + std::to_string(i), "") == label) return i;
    ADD_FAILURE() << "no unit " << label << " in section " << kind;
    return 0;
}

// Resets the state itself, so unlike BuildRichModel it can be called at any time, but it discards
// the model then loaded.
void BuildDefaultTemplate() {
    ResetToStartUp();
    ProjectHeader.PositionText = "Front Suspension";
    ProjectHeader.HeaderFlag = "FALSE";
    BodyRecord ground;
    ground.Number = -1;
    ground.Name = "Ground";
    ground.SymmetricBodyNumber = -6;
    Bodies.Append(ground);
    BodyRecord twin;
    twin.Number = -6;
    twin.Name = "Ground(SYM)";
    twin.SymmetricBodyNumber = -1;
    Bodies.Append(twin);
    SetSystemAxes();
    // Units are looked up by label, so the template keeps N, mm and DEG even if the settings file
    // lists its units in another order.
    modMCS::SetModelUnits(UnitIndex("Force", "N"), UnitIndex("Distance", "mm"), UnitIndex("Angle", "DEG"));
    Relationships.Resize(kBuiltInRelationshipCount);
    CurrentRunType = "Ride";
    CFactor = 10.0;
}
