// Builds the example models of examples/ from the dimensions of a mid-size rear-driven car,
// through the program's own create operations and editors, and writes them with the model-file
// writer:
//
//   make_examples <output folder>
//
// The program directory (the folder of this tool, where the build copies the shipped settings
// file, default template and material library) must hold those files: every model starts as the
// default template, as File New starts it.
//
// Axes are the system's own: X rearward from the front axle line, Y toward the right side, Z up
// from the ground. Everything symmetric is entered on the right side (+Y) and mirrored to the
// left as "(SYM)" twins, the way the point, body and assembly editors enter it.
//
// The shipped files are the output of this tool; change the models here and regenerate them
// rather than editing the files.
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>

#include "util/KvError.h"
#include "util/NumberFormat.h"
#include "app/ModelTables.h"
#include "app/Module1.h"
#include "util/UserPrompt.h"
#include "app/ViewDefaults.h"
#include "app/clsModel.h"
#include "app/modCreateDelete.h"
#include "app/modFileIO.h"
#include "app/modMCS.h"
#include "app/modMCSLookups.h"
#include "app/modMCSPending.h"
#include "app/modPoints.h"
#include "app/modPointsDerived.h"
#include "app/modVehicle.h"
#include "editors/vehicle/LeafSpring.h"
#include "solver/LoadCases.h"
#include "app/modMath.h"
#include "tools/ExampleModels.h"
#include "util/NumberFormat.h"
#include "view3d/viewer/GraphicsEditor.h"

namespace {

// Every message the program would show is a fault of the model being built.
class ToolPrompt : public UserPrompt {
public:
    MsgResult Message(const std::string& text, MsgButtons, MsgIcon, const std::string&) override {
        ++count;
        std::cerr << "make_examples: message: " << text << "\n";
        return MsgResult::OK;
    }
    void Status(const std::string&) override {}
    void DoEvents() override {}
    int count = 0;
};

const std::string kSym = "(SYM)";

// Component type codes (the settings-file catalogue's "CompType" values).
constexpr int kBushing = 1, kSpringDamper = 2, kRack = 4, kLink = 5, kBallJoint = 13, kRigidJoint = 16;
// Graphic-element kinds (positions in the catalogue "GraphicElements").
constexpr int kTire = 1, kCoil = 2, kCylinder = 3, kSphere = 6;
// Entries of the shipped material library "Material.Mat".
constexpr int kChrome = 9, kSilver = 12, kBlackPlastic = 13, kRedPlastic = 16, kBlackRubber = 19;

int Require(int found, const std::string& what) {
    if (found == -1) throw KvError("make_examples: no " + what);
    return found;
}
int PointNo(const std::string& name) { return Require(modPoints::FindPointNumber(name, "-9999"), "point " + name); }
int PointIndex(const std::string& name) { return Require(modPoints::FindPointIndex(name), "point " + name); }
int ComponentNo(const std::string& name) {
    return Components[Require(modMCS::FindComponent(name), "component " + name)].Number;
}
int Mirror(int pointNumber) { return pointNumber == 0 ? 0 : modPoints::TwinPointNumber(pointNumber); }
int PointNoOrNone(const std::string& name) { return name.empty() ? 0 : PointNo(name); }

// What start-up does before it opens the default template, then File New: the template.
void StartNewModel() {
    ExampleModels::PrepareProgramState();
    CurrentRunType = modLoadCases::kRunRide;
    CurrentModel = clsModel();
    modFileIO::OpenModelFile();
}

// A body as the bodies editor enters it (Show 1); a symmetric one with its "(SYM)" twin.
void NewBody(const std::string& name, const std::string& bodyLetter, bool symmetric) {
    std::string letter = bodyLetter;
    int show = 1;
    int index = kKeep;
    modCreateDelete::CreateBodyStatement(name, symmetric ? 1 : 0, letter, show, index);
}
// The steering rack's body: number 81, its own mirror, no twin record, as the bodies editor
// applies a body named "RACK".
void NewRackBody() {
    BodyRecord rack;
    rack.Number = 81;
    rack.Name = "RACK";
    rack.Letter = "R";
    rack.Show = 1;
    Bodies.Append(rack);
    UsedBodyNumbers[81] = 1;
}

// A point as the point dialog enters it: the point on its body; its "(SYM)" mirror when the body
// has a twin (unless mirrored is false); and with a secondary body the coincident copy on that
// body, named name + "(GND)" on the ground or name + "(" + body + ")" otherwise, relative to the
// point through "Equal", with the copy's own mirror. Each twin directly follows its point.
// A body that carries both wheels (a beam axle modelled as one body) has no twin: its points'
// mirrors lie on the body itself, named with "(SYM)" like every other mirror.
std::string OneBodyAxle;

bool MirroredOnItself(const std::string& body) { return !OneBodyAxle.empty() && body == OneBodyAxle; }

// The number of the mirror of point number on body: the twin body's, or a new one on a body
// that is its own mirror.
int MirrorNumber(int number, const std::string& body) {
    return MirroredOnItself(body) ? modPoints::NewPointNumber(body) : modPoints::SymmetricNumber(number);
}

void NewPoint(const std::string& name, const std::string& body, double x, double y, double z,
              const std::string& letter, const std::string& secondary = "", bool mirrored = true) {
    const int p = modPoints::NewPointNumber(body);
    modCreateDelete::CreatePointStatement(name, p, x, y, z, 0, 0, letter, 1, kKeep);
    std::string bodyName = body;
    const bool symmetric = mirrored && (modMCS::IsSymmetricBody(bodyName, 0) || MirroredOnItself(body));
    const auto mirror = [&](const std::string& pointName, int number, const std::string& onBody) {
        modCreateDelete::CreatePointStatement(pointName + kSym, MirrorNumber(number, onBody),
                                              x * MirrorSigns[1], y * MirrorSigns[2], z * MirrorSigns[3], p,
                                              SymmetryRelationship, letter, 0, kKeep);
    };
    if (symmetric) mirror(name, p, body);
    if (!secondary.empty()) {
        const int p2 = modPoints::NewPointNumber(secondary);
        const std::string copy = p2 < 0 ? name + "(GND)" : name + "(" + secondary + ")";
        modCreateDelete::CreatePointStatement(copy, p2, x, y, z, p, kRelationshipEqual, letter, 0, kKeep);
        if (symmetric) mirror(copy, p2, secondary);
    }
}

void NewComponent(const std::string& name, int type, double p1, double p2, double p3, double p4,
                  double p5, double p6) {
    modCreateDelete::CreateCompStatement(name, p1, p2, p3, p4, p5, p6, kKeep, type, 1, kKeep);
}

// An assembly as the assembly editor enters it (Show 1), and with mirrored its twin right after
// it between the mirror points (Show 0). Points by name; an empty name is no point.
void NewAssembly(const std::string& name, const std::string& component, const std::string& position,
                 const std::string& connection, const std::string& reference1,
                 const std::string& reference2, bool mirrored) {
    const int c = ComponentNo(component);
    const int pos = PointNo(position), con = PointNo(connection);
    const int r1 = PointNoOrNone(reference1), r2 = PointNoOrNone(reference2);
    modCreateDelete::CreateAssmStatement(name, c, pos, con, r1, r2, 1, "", kKeep);
    if (mirrored)
        modCreateDelete::CreateAssmStatement(name + kSym, c, Mirror(pos), Mirror(con), Mirror(r1),
                                             Mirror(r2), 0, "", kKeep);
}

// A graphic element as the graphic-element editor enters it: Add, the entries, Apply, which
// also writes the "(SYM)" twin on the mirror points unless the element is marked
// non-symmetric. Points by name; an empty name is no point.
void NewGraphic(const std::string& name, int kind, const std::string& point1, const std::string& point2,
                float param1, float param2, float param3, int material, bool mirrored) {
    // On an axle that is one body the editor's twin rule (the mirror body) does not apply: the
    // left element is entered on the left points by name, as an element of its own "(LH)".
    const auto onOwnMirror = [](const std::string& point) {
        return !point.empty() && !OneBodyAxle.empty() && PointNo(point) / 100 == modMCS::BodyNumberByName(OneBodyAxle);
    };
    if (mirrored && (onOwnMirror(point1) || onOwnMirror(point2))) {
        NewGraphic(name, kind, point1, point2, param1, param2, param3, material, false);
        NewGraphic(name + "(LH)", kind, point1 + "(SYM)", point2.empty() ? "" : point2 + "(SYM)", param1, param2,
                   param3, material, false);
        return;
    }
    GraphicsEditor editor;
    editor.Form_Load();
    editor.cmdAddGraphicElement_Click();
    GraphicsPanel& panel = editor.Panel;
    panel.SetText(GraphicsPanel::kComment, name);
    panel.Kinds.SetListIndex(kind - 1);
    if (!GraphicsPanel::ChoosePoint(panel.Point1, PointNo(point1)) ||
        (!point2.empty() && !GraphicsPanel::ChoosePoint(panel.Point2, PointNo(point2))))
        throw KvError("make_examples: graphic " + name + ": a point is not listed");
    const float params[3] = {param1, param2, param3};
    for (int k = 0; k < 3; ++k)
        if (panel.ParamEnabled[static_cast<size_t>(k)])
            panel.SetText(static_cast<GraphicsPanel::Control>(GraphicsPanel::kParam1 + k), ShortestSingle(params[k]));
    panel.Colors.SetListIndex(material - 1);
    panel.NonSymmetric = !mirrored;
    const int before = Graphics.Count();
    editor.cmdApply_Click();
    if (Graphics.Count() != before + (mirrored ? 2 : 1)) throw KvError("make_examples: graphic " + name);
}

double Distance(const std::string& a, const std::string& b) {
    return modMath::PointDistance(PointIndex(a), PointIndex(b));
}

// The car both examples belong to: about 1500 kg, 57 % on the front axle, rear-wheel drive.
void SetVehicle(float track, float axleRatio) {
    VehicleValues = {};
    VehicleValues[1] = 550;    // C.G. height
    VehicleValues[2] = 2700;   // wheelbase
    VehicleValues[3] = 310;    // tire static loaded radius
    VehicleValues[4] = -250;   // tire radial rate, N/mm; stored negative, as the vehicle editor does
    VehicleValues[5] = 0.7f;   // front braking fraction
    VehicleValues[6] = axleRatio;
    VehicleValues[7] = 8400;   // front axle weight, N
    VehicleValues[8] = 6300;   // rear axle weight, N
    VehicleValues[9] = track;  // track width (the SDF evaluation writes the solved one)
    VehicleValues[10] = 0;     // front driving-torque fraction: rear-wheel drive
    VehicleValues[11] = 0;     // no hub reduction
    CFactor = 48;              // rack travel per handwheel turn, mm
}

void SetHeader(const std::string& position, const std::string& type, const std::string& note) {
    ProjectHeader.CompanyName = "Kinevra";
    ProjectHeader.EngineerName = "Example models";
    ProjectHeader.StartDate = "01/15/2025";
    ProjectHeader.PositionText = position;
    ProjectHeader.SuspensionTypeName = type;
    ProjectHeader.HeaderFlag = "FALSE";
    ProjectHeader.HeaderNote = note;
    LogBookEntry entry;
    entry.Date = "01/15/2025";
    entry.Engineer = "Example models";
    entry.Comment = "Example model, built from the dimensions of a mid-size car. Save it under a name of your own before you change it.";
    LogBook.Append(entry);
}

// What a solve brings in line before it runs, then a ride sweep of +-90 mm in steps of 30 mm as
// the load-case dialog writes it, so the model opens ready for "Advance User Defined" too.
void FinishModel() {
    modPoints::CreateDerivedPoints();
    modVehicle::PlaceSpindleReference();
    if (!Module1::Cleanoffs()) throw KvError("make_examples: relative points");
    if (!modMCS::UpdateTieRodLength()) throw KvError("make_examples: tie rod");
    modVehicle::FindVehicleKeyPoints();
    modVehicle::UpdateSteeringPointsFlag();
    const double wheelCenterHeight = Points[PointIndex("WHEEL CENTER")].Z;
    modLoadCases::WriteRideStatements(wheelCenterHeight, 30, 30, 3, false);
    CurrentRunType = modLoadCases::kRunRide;
}

bool Write(const std::string& folder, const std::string& name) {
    CurrentModel.SetModelFile(folder + name);
    const bool ok = modFileIO::WriteModelFile();
    if (ok) std::cout << "wrote " << folder << name << "\n";
    return ok;
}

// Front double wishbone: short-long arms on rubber bushings to the body, ball joints to the
// knuckle, a coil spring with the damper inside it between the lower arm and the body, and a
// rack-and-pinion behind the axle with tie rods to steering arms on the knuckles.
// Track 1550 mm, wheel centre 310 mm high on a 310 mm loaded radius, caster about 4 degrees,
// kingpin inclination about 10 degrees, scrub radius about 25 mm, roll centre about 100 mm.
void BuildFrontDoubleWishbone() {
    StartNewModel();
    SuspensionPosition = kFront;
    SetHeader("Front Suspension", "Double Wishbone",
              "Mid-size car, front double wishbone: track 1550 mm, wheelbase 2700 mm");
    SetVehicle(1550, 0);
    InitialCamber = -0.5;
    InitialToe = 0;

    NewBody("UPPER ARM", "UA", true);
    NewBody("LOWER ARM", "LA", true);
    NewBody("KNUCKLE", "KN", true);
    NewRackBody();

    NewPoint("WHEEL CENTER", "KNUCKLE", 0, 775, 310, "WC");
    NewPoint("UPPER BALL JOINT", "KNUCKLE", 17, 655, 535, "UB", "UPPER ARM");
    NewPoint("LOWER BALL JOINT", "KNUCKLE", -10, 725, 145, "LB", "LOWER ARM");
    NewPoint("OUTER TIE ROD END", "KNUCKLE", 140, 690, 190, "OT");
    NewPoint("UPPER ARM FRONT PIVOT", "UPPER ARM", -130, 430, 515, "UF", "Ground");
    NewPoint("UPPER ARM REAR PIVOT", "UPPER ARM", 110, 440, 520, "UR", "Ground");
    NewPoint("LOWER ARM FRONT PIVOT", "LOWER ARM", -160, 350, 172, "LF", "Ground");
    NewPoint("LOWER ARM REAR PIVOT", "LOWER ARM", 200, 360, 178, "LR", "Ground");
    NewPoint("SPRING BOTTOM", "LOWER ARM", 10, 580, 165, "SB");
    NewPoint("DAMPER BOTTOM", "LOWER ARM", 10, 580, 165, "DB");
    NewPoint("SPRING TOP", "Ground", 10, 500, 470, "ST");
    NewPoint("DAMPER TOP", "Ground", 10, 500, 470, "DT");
    NewPoint("INNER TIE ROD END", "RACK", 150, 358, 208, "IT");

    // Bushings: local x along the arm's pivot axis; rates N/mm and N*mm/deg.
    NewComponent("Upper Arm Bushing", kBushing, 600, 3000, 3000, 1000, 30000, 30000);
    NewComponent("Lower Arm Bushing", kBushing, 1000, 6000, 6000, 2000, 60000, 60000);
    NewComponent("Ball Joint", kBallJoint, 100, 100, 100, 0, 0, 0);
    NewComponent("Tie Rod", kLink, 0, 0, 0, 0, 0, 0);  // length from the tie rod as modelled
    // 80 N/mm, compressed 80 mm at design: 6400 N, about 3800 N at the wheel centre.
    const double springLength = Distance("SPRING TOP", "SPRING BOTTOM");
    NewComponent("Front Coil Spring", kSpringDamper, springLength + 80, 80, 0, 0, 0, -1);
    NewComponent("Front Damper", kSpringDamper, Distance("DAMPER TOP", "DAMPER BOTTOM"), 0, 0, 0, 0, 0);
    // Rack and pinion along the lateral axis, the settings file's default rates.
    NewComponent("RACK", kRack, 0, 100000, 1000000, 100000000, 100000000, 1);

    modPoints::CreateDerivedPoints();  // the rack centre the rack assembly needs, the spindle reference

    NewAssembly("UPPER ARM FRONT BUSHING", "Upper Arm Bushing", "UPPER ARM FRONT PIVOT(GND)",
                "UPPER ARM FRONT PIVOT", "UPPER ARM REAR PIVOT(GND)", "", true);
    NewAssembly("UPPER ARM REAR BUSHING", "Upper Arm Bushing", "UPPER ARM REAR PIVOT(GND)",
                "UPPER ARM REAR PIVOT", "UPPER ARM FRONT PIVOT(GND)", "", true);
    NewAssembly("LOWER ARM FRONT BUSHING", "Lower Arm Bushing", "LOWER ARM FRONT PIVOT(GND)",
                "LOWER ARM FRONT PIVOT", "LOWER ARM REAR PIVOT(GND)", "", true);
    NewAssembly("LOWER ARM REAR BUSHING", "Lower Arm Bushing", "LOWER ARM REAR PIVOT(GND)",
                "LOWER ARM REAR PIVOT", "LOWER ARM FRONT PIVOT(GND)", "", true);
    NewAssembly("UPPER BALL JOINT", "Ball Joint", "UPPER BALL JOINT", "UPPER BALL JOINT(UPPER ARM)", "", "", true);
    NewAssembly("LOWER BALL JOINT", "Ball Joint", "LOWER BALL JOINT", "LOWER BALL JOINT(LOWER ARM)", "", "", true);
    NewAssembly("Tie Rod", "Tie Rod", "OUTER TIE ROD END", "INNER TIE ROD END", "", "", true);
    NewAssembly("RIDE SPRING", "Front Coil Spring", "SPRING TOP", "SPRING BOTTOM", "", "", true);
    NewAssembly("DAMPER", "Front Damper", "DAMPER TOP", "DAMPER BOTTOM", "", "", true);
    NewAssembly("RACK", "RACK", "RACK CENTER(GND)", "RACK CENTER", "INNER TIE ROD END", "", false);

    NewGraphic("Tire", kTire, "WHEEL CENTER", "SPINDLE REFERENCE", 640, 406, 215, kBlackRubber, true);
    NewGraphic("Knuckle", kCylinder, "UPPER BALL JOINT", "LOWER BALL JOINT", 45, 45, 0, kSilver, true);
    NewGraphic("Steering Arm", kCylinder, "LOWER BALL JOINT", "OUTER TIE ROD END", 25, 25, 0, kSilver, true);
    NewGraphic("Upper Arm Front", kCylinder, "UPPER ARM FRONT PIVOT", "UPPER BALL JOINT(UPPER ARM)", 25, 25, 0,
               kSilver, true);
    NewGraphic("Upper Arm Rear", kCylinder, "UPPER ARM REAR PIVOT", "UPPER BALL JOINT(UPPER ARM)", 25, 25, 0,
               kSilver, true);
    NewGraphic("Lower Arm Front", kCylinder, "LOWER ARM FRONT PIVOT", "LOWER BALL JOINT(LOWER ARM)", 30, 30, 0,
               kSilver, true);
    NewGraphic("Lower Arm Rear", kCylinder, "LOWER ARM REAR PIVOT", "LOWER BALL JOINT(LOWER ARM)", 30, 30, 0,
               kSilver, true);
    NewGraphic("Upper Ball Joint", kSphere, "UPPER BALL JOINT", "", 40, 0, 0, kBlackPlastic, true);
    NewGraphic("Lower Ball Joint", kSphere, "LOWER BALL JOINT", "", 40, 0, 0, kBlackPlastic, true);
    NewGraphic("Upper Arm Front Bushing", kSphere, "UPPER ARM FRONT PIVOT", "", 50, 0, 0, kBlackRubber, true);
    NewGraphic("Upper Arm Rear Bushing", kSphere, "UPPER ARM REAR PIVOT", "", 50, 0, 0, kBlackRubber, true);
    NewGraphic("Lower Arm Front Bushing", kSphere, "LOWER ARM FRONT PIVOT", "", 55, 0, 0, kBlackRubber, true);
    NewGraphic("Lower Arm Rear Bushing", kSphere, "LOWER ARM REAR PIVOT", "", 55, 0, 0, kBlackRubber, true);
    NewGraphic("Tie Rod", kCylinder, "OUTER TIE ROD END", "INNER TIE ROD END", 20, 20, 0, kChrome, true);
    NewGraphic("Coil Spring", kCoil, "SPRING TOP", "SPRING BOTTOM", 110, 13, 6, kRedPlastic, true);
    NewGraphic("Damper", kCylinder, "DAMPER TOP", "DAMPER BOTTOM", 40, 40, 0, kBlackPlastic, true);
    NewGraphic("Rack", kCylinder, "INNER TIE ROD END", "INNER TIE ROD END(SYM)", 40, 40, 0, kBlackPlastic, false);

    FinishModel();
}

// Rear solid axle, located by two lower and two upper trailing links on rubber bushings and a
// Panhard rod, with coil springs and dampers to the body. Track 1560 mm, wheel centre 310 mm
// high, rear axle 2700 mm behind the front axle; side-view instant centre giving about 35 %
// anti-squat. The axle is either two halves welded at its centre, each half the twin of the
// other, or one body that carries both wheels (the same axle, so the same design factors).
void BuildRearAxle(bool oneBody) {
    StartNewModel();
    SuspensionPosition = kRear;
    if (oneBody)
        SetHeader("Rear Suspension", "Solid Axle - Four Link",
                  "Mid-size car, rear beam axle as one body on four links and a Panhard rod: track 1560 mm");
    else
        SetHeader("Rear Suspension", "Solid Axle - Four Link",
                  "Mid-size car, rear solid axle on four links and a Panhard rod: track 1560 mm");
    SetVehicle(1560, 3.73f);
    InitialCamber = 0;
    InitialToe = 0;
    OneBodyAxle = oneBody ? "AXLE" : "";

    NewBody("AXLE", "AX", !oneBody);
    NewBody("LOWER LINK", "LL", true);
    NewBody("UPPER LINK", "UL", true);

    NewPoint("WHEEL CENTER", "AXLE", 2700, 780, 310, "WC");
    NewPoint("AXLE CENTER", "AXLE", 2700, 0, 310, "AC", "", !oneBody);  // the weld between the two halves
    NewPoint("SPRING BOTTOM", "AXLE", 2700, 560, 360, "SB");
    NewPoint("DAMPER BOTTOM", "AXLE", 2790, 610, 260, "DB");
    NewPoint("PANHARD ROD AXLE END", "AXLE", 2770, 520, 300, "PA", "", false);
    NewPoint("LOWER LINK FRONT", "LOWER LINK", 2220, 620, 240, "LF", "Ground");
    NewPoint("LOWER LINK REAR", "LOWER LINK", 2700, 640, 210, "LR", "AXLE");
    NewPoint("UPPER LINK FRONT", "UPPER LINK", 2300, 400, 440, "UF", "Ground");
    NewPoint("UPPER LINK REAR", "UPPER LINK", 2700, 400, 420, "UR", "AXLE");
    NewPoint("SPRING TOP", "Ground", 2700, 555, 640, "ST");
    NewPoint("DAMPER TOP", "Ground", 2820, 600, 580, "DT");
    NewPoint("PANHARD ROD FRAME END", "Ground", 2770, -540, 420, "PF", "", false);

    // Link bushings with lateral pins, in model axes: radial X and Z, axial Y, torsion about Y.
    NewComponent("Link Bushing", kBushing, 5000, 800, 5000, 50000, 1500, 50000);
    // 30 N/mm, compressed 90 mm at design: 2700 N per side.
    NewComponent("Rear Coil Spring", kSpringDamper, Distance("SPRING TOP", "SPRING BOTTOM") + 90, 30, 0, 0, 0, -1);
    NewComponent("Rear Damper", kSpringDamper, Distance("DAMPER TOP", "DAMPER BOTTOM"), 0, 0, 0, 0, 0);
    NewComponent("Panhard Rod", kLink, Distance("PANHARD ROD FRAME END", "PANHARD ROD AXLE END"), 0, 0, 0, 0, 0);
    if (!oneBody) NewComponent("Axle Weld", kRigidJoint, 100, 100, 100, 100, 100, 100);

    modPoints::CreateDerivedPoints();  // the spindle reference the tire is drawn to

    NewAssembly("LOWER LINK FRONT BUSHING", "Link Bushing", "LOWER LINK FRONT(GND)", "LOWER LINK FRONT", "", "",
                true);
    NewAssembly("LOWER LINK REAR BUSHING", "Link Bushing", "LOWER LINK REAR(AXLE)", "LOWER LINK REAR", "", "",
                true);
    NewAssembly("UPPER LINK FRONT BUSHING", "Link Bushing", "UPPER LINK FRONT(GND)", "UPPER LINK FRONT", "", "",
                true);
    NewAssembly("UPPER LINK REAR BUSHING", "Link Bushing", "UPPER LINK REAR(AXLE)", "UPPER LINK REAR", "", "",
                true);
    NewAssembly("RIDE SPRING", "Rear Coil Spring", "SPRING TOP", "SPRING BOTTOM", "", "", true);
    NewAssembly("DAMPER", "Rear Damper", "DAMPER TOP", "DAMPER BOTTOM", "", "", true);
    NewAssembly("PANHARD ROD", "Panhard Rod", "PANHARD ROD FRAME END", "PANHARD ROD AXLE END", "", "", false);
    if (!oneBody) NewAssembly("AXLE WELD", "Axle Weld", "AXLE CENTER", "AXLE CENTER(SYM)", "", "", false);

    NewGraphic("Tire", kTire, "WHEEL CENTER", "SPINDLE REFERENCE", 640, 406, 215, kBlackRubber, true);
    if (oneBody)
        NewGraphic("Axle Tube", kCylinder, "WHEEL CENTER", "WHEEL CENTER(SYM)", 75, 75, 0, kSilver, false);
    else
        NewGraphic("Axle Tube", kCylinder, "WHEEL CENTER", "AXLE CENTER", 75, 75, 0, kSilver, true);
    NewGraphic("Differential", kSphere, "AXLE CENTER", "", 260, 0, 0, kSilver, false);
    NewGraphic("Lower Link", kCylinder, "LOWER LINK FRONT", "LOWER LINK REAR", 35, 35, 0, kBlackPlastic, true);
    NewGraphic("Upper Link", kCylinder, "UPPER LINK FRONT", "UPPER LINK REAR", 30, 30, 0, kBlackPlastic, true);
    NewGraphic("Lower Link Front Bushing", kSphere, "LOWER LINK FRONT", "", 55, 0, 0, kBlackRubber, true);
    NewGraphic("Lower Link Rear Bushing", kSphere, "LOWER LINK REAR", "", 55, 0, 0, kBlackRubber, true);
    NewGraphic("Upper Link Front Bushing", kSphere, "UPPER LINK FRONT", "", 50, 0, 0, kBlackRubber, true);
    NewGraphic("Upper Link Rear Bushing", kSphere, "UPPER LINK REAR", "", 50, 0, 0, kBlackRubber, true);
    NewGraphic("Coil Spring", kCoil, "SPRING TOP", "SPRING BOTTOM", 130, 13, 6.5f, kRedPlastic, true);
    NewGraphic("Damper", kCylinder, "DAMPER TOP", "DAMPER BOTTOM", 45, 45, 0, kBlackPlastic, true);
    NewGraphic("Panhard Rod", kCylinder, "PANHARD ROD FRAME END", "PANHARD ROD AXLE END", 35, 35, 0,
               kBlackPlastic, false);

    FinishModel();
    OneBodyAxle.clear();
}

// Rear solid axle on leaf springs (Hotchkiss): each spring hangs from the frame by a bushing at
// its front eye and by a shackle link at its rear end, and is clamped to the axle tube on top. The
// leaf-spring window puts the clamp points on the axle (the wheel centre's body); entered here
// first they keep the numbers this model has always had. Each half-spring beam runs from the axle
// to the eye or to the shackle. Track 1560 mm, wheel centre 310 mm high, springs 1000 mm apart.
void BuildRearLeafSpringAxle() {
    StartNewModel();
    SuspensionPosition = kRear;
    SetHeader("Rear Suspension", "Solid Axle - Leaf Spring",
              "Mid-size truck-like rear solid axle on semi-elliptic leaf springs: track 1560 mm");
    SetVehicle(1560, 3.73f);
    InitialCamber = 0;
    InitialToe = 0;

    NewBody("AXLE", "AX", true);
    NewPoint("WHEEL CENTER", "AXLE", 2700, 780, 310, "WC");
    NewPoint("AXLE CENTER", "AXLE", 2700, 0, 310, "AC");  // the weld between the two halves
    NewPoint("FRONT CLAMP POINT", "AXLE", 2650, 500, 360, "FCP");
    NewPoint("REAR CLAMP POINT", "AXLE", 2750, 500, 360, "RCP");
    NewPoint("DAMPER BOTTOM", "AXLE", 2790, 610, 260, "DB");
    NewPoint("FRONT HANGER", "Ground", 2100, 500, 420, "FH");
    NewPoint("DAMPER TOP", "Ground", 2820, 600, 580, "DT");

    // The shackle is 130 mm long: full rebound deepens the arch and swings it forward to about 27
    // degrees from vertical; an 80 mm one swung past 50 degrees there and locked the axle.
    const LeafSpring::Entries e = ExampleModels::RearLeafSprings();
    if (!LeafSpring::Apply(e, LeafSpring::NoTables())) throw KvError("make_examples: leaf spring");

    NewComponent("Eye Bushing", kBushing, 8000, 2000, 8000, 200000, 5000, 200000);
    NewComponent("Shackle", kLink, Distance("SHACKLE AT FRAME", "SPRING AT SHACKLE"), 0, 0, 0, 0, 0);
    NewComponent("Rear Damper", kSpringDamper, Distance("DAMPER TOP", "DAMPER BOTTOM"), 0, 0, 0, 0, 0);
    NewComponent("Axle Weld", kRigidJoint, 100, 100, 100, 100, 100, 100);

    modPoints::CreateDerivedPoints();  // the spindle reference the tire is drawn to

    NewAssembly("FRONT EYE BUSHING", "Eye Bushing", "FRONT HANGER", "BUSHING CENTER AT FRONT EYE", "", "", true);
    NewAssembly("SHACKLE", "Shackle", "SHACKLE AT FRAME", "SPRING AT SHACKLE", "", "", true);
    NewAssembly("DAMPER", "Rear Damper", "DAMPER TOP", "DAMPER BOTTOM", "", "", true);
    NewAssembly("AXLE WELD", "Axle Weld", "AXLE CENTER", "AXLE CENTER(SYM)", "", "", false);

    NewGraphic("Tire", kTire, "WHEEL CENTER", "SPINDLE REFERENCE", 640, 406, 215, kBlackRubber, true);
    NewGraphic("Axle Tube", kCylinder, "WHEEL CENTER", "AXLE CENTER", 75, 75, 0, kSilver, true);
    NewGraphic("Differential", kSphere, "AXLE CENTER", "", 260, 0, 0, kSilver, false);
    NewGraphic("Front Eye Bushing", kSphere, "BUSHING CENTER AT FRONT EYE", "", 50, 0, 0, kBlackRubber, true);
    NewGraphic("Shackle", kCylinder, "SHACKLE AT FRAME", "SPRING AT SHACKLE", 25, 25, 0, kChrome, true);
    NewGraphic("Damper", kCylinder, "DAMPER TOP", "DAMPER BOTTOM", 45, 45, 0, kBlackPlastic, true);

    FinishModel();
}

// The front double wishbone with the anti-roll bar of ExampleModels::FrontStabilizerBar entered
// through the stabilizer-bar window.
void BuildFrontDoubleWishboneWithBar() {
    BuildFrontDoubleWishbone();
    ProjectHeader.HeaderNote += ", with a stabilizer bar";
    const StabilizerBar::Entries e = ExampleModels::FrontStabilizerBar();
    bool newBar = true;
    if (!StabilizerBar::Apply(e, newBar)) throw KvError("make_examples: stabilizer bar");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_examples <output folder>\n";
        return 2;
    }
    std::string folder = argv[1];
    if (folder.empty() || (folder.back() != '/' && folder.back() != '\\')) folder += '/';

    ToolPrompt prompt;
    InstallPrompt(&prompt);
    bool ok = true;
    try {
        BuildFrontDoubleWishbone();
        ok = Write(folder, ExampleModels::kFrontDoubleWishbone) && ok;
        BuildRearAxle(false);
        ok = Write(folder, ExampleModels::kRearSolidAxle) && ok;
        BuildFrontDoubleWishboneWithBar();
        ok = Write(folder, ExampleModels::kFrontStabilizerBar) && ok;
        BuildRearLeafSpringAxle();
        ok = Write(folder, ExampleModels::kRearLeafSpringAxle) && ok;
        BuildRearAxle(true);
        ok = Write(folder, ExampleModels::kRearBeamAxle) && ok;
    } catch (const std::exception& e) {
        std::cerr << "make_examples: " << e.what() << "\n";
        ok = false;
    }
    InstallPrompt(nullptr);
    if (prompt.count > 0) ok = false;
    return ok ? 0 : 1;
}
