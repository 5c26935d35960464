/*
 * Copies the model tables into a self-contained input, builds one 3D object per drawable element
 * from it and moves those objects from frame to frame. BuildViewerInput feeds Start, which fills
 * the scene's own 1-based arrays and calls SetUpScene; objects are created there once and
 * PlaceSceneObjects then places them for a given frame. Frames 1 to CaseCount are load cases, and
 * CaseCount + 1 holds the model's own point positions. An object id of 0 marks an element without
 * an object, and the placing and editing code tests for it. Part editing tries colours on a shared
 * material and writes the scene's element arrays only in Keep.
 */
#include "view3d/viewer/ViewerScene.h"

#include <cfenv>
#include <cmath>

#include "app/ModelTables.h"
#include "app/Module1.h"
#include "app/modPoints.h"
#include "solver/ResultTables.h"
#include "util/modSafeFunctions.h"

using namespace VelkMath;

namespace {

int RoundEven(double v) {
    // Ties go to the even neighbour (62.5 gives 62, 63.5 gives 64). lrint follows the current
    // rounding mode, so the mode is set for this call and the caller's is put back.
    int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    long r = std::lrint(v);
    std::fesetround(mode);
    return static_cast<int>(r);
}

float Distance(const Vec3& a, const Vec3& b) {
    double dx = double(b.x) - a.x, dy = double(b.y) - a.y, dz = double(b.z) - a.z;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

// Kinds whose object needs the second point as well as the first.
bool NeedsSecondPoint(int kind) { return kind != 6; }

bool Drawn(int kind) { return kind >= 1 && kind <= 21 && kind != 9 && kind != 10 && kind != 11; }

}  // namespace

// Slot 0 of the arrays sized here stays unused, so table positions serve as indexes directly.
// Without cases the load arrays are not filled, and Start must then be called with withCases false
// as well.
ViewerInput BuildViewerInput(bool withCases) {
    ViewerInput in;
    in.nPnts = Points.Count();
    in.Pnts.resize(in.nPnts + 1);
    in.pntNames.resize(in.nPnts + 1);
    for (int p = 1; p <= in.nPnts; ++p) {
        in.Pnts[p] = {float(Points[p].X), float(Points[p].Y), float(Points[p].Z)};
        in.pntNames[p] = Points[p].Name;
    }
    in.nGp = Graphics.Count();
    in.GPin.resize(in.nGp + 1);
    in.GPval.resize(in.nGp + 1);
    in.gpNames.resize(in.nGp + 1);
    for (int e = 1; e <= in.nGp; ++e) {
        const GraphicRecord& g = Graphics[e];
        // Elements name points by number, while the scene indexes them by position: a point
        // numbered 120 in the third row becomes 3. Param3 below stays raw, so kinds 4, 13 and 18
        // look up their orientation point in placeElement.
        in.GPin[e] = {modPoints::FindPointIndex(int(g.Point1)), modPoints::FindPointIndex(int(g.Point2)),
                      g.GraphicType, g.Color};
        in.GPval[e] = {g.Param1, g.Param2, g.Param3, g.Alpha};
        in.gpNames[e] = g.Name;
    }
    if (withCases) {
        in.nLoads = LoadCases.Count();
        in.Rpnts.assign(in.nLoads + 1, std::vector<std::array<float, 3>>(in.nPnts + 1));
        in.loadNames.resize(in.nLoads + 1);
        for (int c = 1; c <= in.nLoads; ++c) {
            in.loadNames[c] = LoadCases[c];
            for (int p = 1; p <= in.nPnts; ++p)
                for (int k = 1; k <= 3; ++k) in.Rpnts[c][p][k - 1] = float(CasePointPositions(c, p, k));
        }
    }
    in.matName = modSafeFunctions::AppDirectory() + "Material.Mat";
    in.cusName = "NONE";
    return in;
}

void ViewerScene::Load() {
    FastCoils = true;
    SliderValue = 25;
    // At the starting slider value of 25 this is 40 milliseconds per frame.
    FrameInterval = 1000.0f / SliderValue;
    SceneReady = false;
    // Makes the next placeLeafSprings pass create new objects instead of rebuilding ids kept from
    // before.
    LeafSpringsPending = true;
}

void ViewerScene::Start(const ViewerInput& in, bool withCases) {
    PointCount = in.nPnts;
    ElementCount = in.nGp;
    CaseCount = withCases ? in.nLoads : 0;
    ElementCodes.assign(ElementCount + 1, {});
    ElementValues.assign(ElementCount + 1, {});
    // Shifts the input's 0-based columns to 1-based ones. Codes 1 to 4 are first point, second
    // point, kind and colour; values 1 to 4 are the three parameters and alpha.
    for (int e = 1; e <= ElementCount; ++e)
        for (int k = 1; k <= 4; ++k) {
            ElementCodes[e][k] = in.GPin.at(e)[k - 1];
            ElementValues[e][k] = in.GPval.at(e)[k - 1];
        }
    CaseNames.assign(CaseCount + 1, "");
    for (int c = 1; c <= CaseCount; ++c) CaseNames[c] = in.loadNames.at(c);
    // A material file that yields no count leaves the library count at 0, and the start goes on.
    LibraryMaterialCount = QEL.QEL_material_LoadMaterialFile(in.matName).value_or(0);
    CustomName = in.cusName;
    PointNames = in.pntNames;
    ElementNames = in.gpNames;
    ElementNames.resize(ElementCount + 1);
    // With 3 cases this makes 5 slots: 0 unused, 1 to 3 for the cases and 4 for the model's own
    // positions.
    FramePoints.assign(CaseCount + 2, std::vector<Vec3>(PointCount + 1));
    for (int c = 1; c <= CaseCount; ++c)
        for (int p = 1; p <= PointCount; ++p) {
            auto& r = in.Rpnts.at(c).at(p);
            FramePoints[c][p] = {r[0], r[1], r[2]};
        }
    for (int p = 1; p <= PointCount; ++p) {
        auto& r = in.Pnts.at(p);
        FramePoints[CaseCount + 1][p] = {r[0], r[1], r[2]};
    }
    // Only leading cases named with a single blank are skipped; a blank one further on still
    // plays. The value stays 0 when no case has another name.
    FirstReportedCase = 0;
    for (int c = 1; c <= CaseCount; ++c)
        if (CaseNames[c] != " ") {
            FirstReportedCase = c;
            break;
        }
    SetUpScene(CaseCount + 1);
}

// The centre is the middle of the bounding box and r the distance to the farthest point: (0, 0, 0)
// and (6, 8, 0) give centre (3, 4, 0) and r 5. Without points everything is 0.
void ViewerScene::FrameExtent(int f, float& cx, float& cy, float& cz, float& r) const {
    cx = cy = cz = r = 0;
    if (PointCount < 1) return;
    Vec3 lo = Point(f, 1), hi = lo;
    for (int p = 2; p <= PointCount; ++p) {
        const Vec3& v = Point(f, p);
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    cx = (lo.x + hi.x) * 0.5f, cy = (lo.y + hi.y) * 0.5f, cz = (lo.z + hi.z) * 0.5f;
    Vec3 c{cx, cy, cz};
    for (int p = 1; p <= PointCount; ++p) r = std::max(r, Distance(c, Point(f, p)));
}

void ViewerScene::SetUpScene(int f) {
    QEL.QEL_system_SetUp();
    SceneReady = true;
    QEL.QEL_system_SAEcoordinates(true);
    float cx, cy, cz, r;
    FrameExtent(f, cx, cy, cz, r);
    // Points all in one place would put every eye on the target: frame at least one unit.
    r = std::max(r, 1.0f);
    // Port 1 looks at the centre along the diagonal, from about 3.46 r away; ports 2 to 4 look
    // along x, y and z from 3 r. Everything scales with r, so small and large models are framed
    // alike.
    QEL.QEL_port_View(1, cx + 2 * r, cy + 2 * r, cz + 2 * r, cx, cy, cz, 45, 5 * r, 0.25f * r);
    QEL.QEL_port_View(2, cx + 3 * r, cy, cz, cx, cy, cz, 45, 5 * r, 0.25f * r);
    QEL.QEL_port_View(3, cx, cy + 3 * r, cz, cx, cy, cz, 45, 5 * r, 0.25f * r);
    QEL.QEL_port_View(4, cx, cy, cz + 3 * r, cx, cy, cz, 45, 5 * r, 0.25f * r);
    for (int port = 1; port <= 4; ++port) QEL.QEL_port_PortColor(port, 0.5f, 0.5f, 0.5f, 1);
    QEL.QEL_lights_DefaultLights(LightIds[0], LightIds[1], 1);
    // Creation comes first because placing works on the ids and lengths it stores. The same frame
    // goes to both, so objects built from a point distance fit the positions they are first placed
    // at.
    CreateSceneObjects(f);
    PlaceSceneObjects(f);
    // One spare material for trying out colours: EditPart puts it on the picked part, and the bars
    // recolour it without touching the part's own material.
    EditMaterial = QEL.QEL_Material_MakeColor();
    QEL.QEL_system_refresh();
}

// An element is drawn when its kind is one the viewer draws and its points exist (a coil also
// needs coils and two separate points).
bool ViewerScene::drawable(int i) const {
    // Checks only the kind and the points. The coil's further conditions are tested in
    // CreateSceneObjects, where its length is known.
    int kind = ElementCodes[i][3];
    if (!Drawn(kind) || !pointOk(ElementCodes[i][1])) return false;
    if (NeedsSecondPoint(kind) && !pointOk(ElementCodes[i][2])) return false;
    return true;
}

void ViewerScene::colour(int i, int id, float E) {
    float A = ElementValues[i][4];
    // The material number is kept apart from the object id, because Keep, Exit and the coil
    // rebuild recolour this same material later.
    ObjectMaterials[i] = QEL.QEL_material_FullColor_Lib(id, ElementCodes[i][4], "", A, A, A, 0, 0, 0, E);
}

void ViewerScene::CreateSceneObjects(int f) {
    // Clearing to 0 matters: an element skipped by a continue below keeps id 0, and placeElement
    // then leaves it alone.
    ObjectIds.assign(ElementCount + 1, 0);
    ObjectLengths.assign(ElementCount + 1, 0.0f);
    ObjectMaterials.assign(ElementCount + 1, 0);
    for (int i = 1; i <= ElementCount; ++i) {
        if (!drawable(i)) continue;
        int kind = ElementCodes[i][3];
        float P1 = ElementValues[i][1], P2 = ElementValues[i][2], P3 = ElementValues[i][3];
        bool capped = kind >= 12 && kind <= 16;
        float L = NeedsSecondPoint(kind) ? Distance(Point(f, ElementCodes[i][1]), Point(f, ElementCodes[i][2])) : 0;
        // P1 and P2 are diameters and are halved to radii. Only the straight cylinder takes the
        // capped flag; GraphicsEditor's Apply copies the first diameter to the second for kinds
        // 12, 14, 15 and 16, so elements stored there take that branch.
        auto rod = [&](float height) {
            if (P1 == P2) return QEL.QEL_object_cylinder(0, P1 / 2, height, 32, capped, 0, 0, 0, 0, 0, 0, 1);
            return QEL.QEL_object_cylinderTapered(0, P2 / 2, P1 / 2, height, 32, 0, 0, 0, 0, 0, 0, 1);
        };
        int id = 0;
        float E = 0;
        switch (kind) {
            case 1: id = QEL.QEL_object_Tire(0, P1, P2, P3, 32, 0, 0, 0, 0, 0, 0, 3); break;
            case 2:
                // A coil needs coils and a length to be built.
                if (P3 == 0 || L == 0) continue;
                id = QEL.QEL_object_Coil(0, P1 / 2, P2 / 2, P3, L, 16, 0, 0, 0, 0, 0, 0, 0);
                // For a coil this holds the reciprocal of the built length, for the stretch factor
                // in placeElement; for kinds 7, 15 and 20 it holds the full length itself.
                ObjectLengths[i] = 1 / L;
                E = 1;
                break;
            case 3:
            case 12:
                id = rod(L);
                E = 1;
                break;
            case 4:
            case 13: id = QEL.QEL_object_cylinder(0, P1 / 2, P2, 32, capped, 0, 0, 0, 0, 0, 0, 1); break;
            case 5:
            case 14:
                id = rod(P3);
                E = 1;
                break;
            case 6: id = QEL.QEL_object_sphere(0, P1 / 2, 32, 32, 0, 0, 0, 0, 0, 0, 3); break;
            case 7:
            case 15:
                // The third parameter extends the object beyond the point distance: points 300
                // apart with P3 at 20 give 320. The sum is stored because placing needs the same
                // height.
                ObjectLengths[i] = L + P3;
                id = rod(ObjectLengths[i]);
                E = 1;
                break;
            case 8:
            case 16: id = rod(P3); break;
            case 17:
                id = QEL.QEL_object_Block(0, P1, L, P2, 0, 0, 0, 0, 0, 0, 3);
                E = 1;
                break;
            case 18: id = QEL.QEL_object_Block(0, P1, P1, P2, 0, 0, 0, 0, 0, 0, 3); break;
            case 19: id = QEL.QEL_object_Block(0, P1, P2, P3, 0, 0, 0, 0, 0, 0, 3); break;
            case 20:
                ObjectLengths[i] = L + P3;
                id = QEL.QEL_object_Block(0, P1, ObjectLengths[i], P2, 0, 0, 0, 0, 0, 0, 3);
                break;
            case 21: id = QEL.QEL_object_Block(0, P1, P3, P2, 0, 0, 0, 0, 0, 0, 3); break;
            default: continue;
        }
        ObjectIds[i] = id;
        colour(i, id, E);
    }
}

void ViewerScene::placeElement(int i, int f) {
    int id = ObjectIds[i];
    if (id == 0) return;
    int kind = ElementCodes[i][3];
    const Vec3 P = Point(f, ElementCodes[i][1]);
    // The sphere is handled before the second point is read, since drawable accepts it without a
    // valid one.
    if (kind == 6) {
        QEL.QEL_object_PositionThing(id, P.x, P.y, P.z, 0, 0, 0);
        return;
    }
    const Vec3 V = Point(f, ElementCodes[i][2]);
    float L = Distance(P, V);
    // Without a direction the element stays as the previous frame left it.
    if (L == 0) return;
    auto place = [&](int type, float height = 0) { QEL.QEL_object_PlaceCyl(id, type, P.x, P.y, P.z, V.x, V.y, V.z, height); };
    switch (kind) {
        case 1:
        case 8:
        case 16:
        case 21: place(1); break;
        case 2: {
            if (FastCoils) {
                // Stretches the existing mesh by current over built length: built at 200 (factor
                // 0.005) and now 250 long, it is scaled by 1.25.
                QEL.QEL_object_Scale(id, 1, 1, L * ObjectLengths[i]);
            } else {
                // Renewed with each rebuild, so that switching FastCoils back on scales from the
                // length of the latest mesh.
                ObjectLengths[i] = 1 / L;
                float P1 = ElementValues[i][1], P2 = ElementValues[i][2], P3 = ElementValues[i][3];
                ObjectIds[i] = id = QEL.QEL_object_Coil(id, P1 / 2, P2 / 2, P3, L, 16, 0, 0, 0, 0, 0, 0, 0);
                // The rebuilt mesh takes the coil's own material again, edited to the current colour.
                float A = ElementValues[i][4];
                // Reusing the coil's material avoids making a new one at every frame. A colour
                // number outside the material range goes through colour() instead, which makes and
                // records a new material.
                if (ObjectMaterials[i] > 0 && ElementCodes[i][4] >= 1 && ElementCodes[i][4] <= QEL.MaterialCount()) {
                    QEL.QEL_object_ColorByIndex(id, ObjectMaterials[i]);
                    QEL.QEL_Material_DoColor(ObjectMaterials[i], ElementCodes[i][4], A, A, A, 0, 0, 0, 1);
                } else {
                    colour(i, id, 1);
                }
            }
            place(5);
            break;
        }
        case 3:
        case 12:
        case 17: place(5); break;
        case 4:
        case 13:
        case 18: {
            Vec3 W;
            // The third parameter is a point number here, looked up at each placing. The result
            // must also lie within PointCount, because the frames hold no positions beyond it.
            int k = modPoints::FindPointIndex(double(ElementValues[i][3]));
            if (k >= 1 && k <= PointCount) {
                W = Point(f, k);
            } else {
                Vec3 c;
                // Without an orientation point, W is set off from P by the cross product of the
                // axis and the z direction; for an axis along x that offset lies along y.
                Module1::CrossProduct(V.x - P.x, V.y - P.y, V.z - P.z, 0, 0, 1, c.x, c.y, c.z, 100);
                W = Add(P, c);
            }
            // No plane through P, V and W: no turn is defined.
            if (Length(Cross(Subtract(W, P), Subtract(V, P))) == 0) return;
            QEL.QEL_object_PlaceCyl(id, 6, P.x, P.y, P.z, V.x, V.y, V.z, 0, W.x, W.y, W.z);
            break;
        }
        // These kinds were built with parameter 3 as their length, so the same value is passed as
        // the height.
        case 5:
        case 14:
        case 19: place(7, ElementValues[i][3]); break;
        // The height is the length stored at creation, not the distance in this frame, because the
        // object is not rebuilt when its points move.
        case 7:
        case 15:
        case 20: place(7, ObjectLengths[i]); break;
        default: break;
    }
}

void ViewerScene::placeLeafSprings(int f) {
    const int springs = LeafSpringTables.Count();
    // The number of springs may have changed since the viewer opened.
    LeafSpringObjectIds.resize(springs + 1, 0);
    LeafSpringMaterials.resize(springs + 1, 0);
    SingleArray2 vals(8, 15);
    for (int s = 1; s <= springs; ++s) {
        LeafSpringTable& t = LeafSpringTables[s];
        // vals has 15 columns, so a spring of 18 leaves is drawn with its first 15. Columns past k
        // may still hold the previous spring's numbers; k tells the mesh call how many count.
        int k = std::min<int>(t.LeafCount, 15);
        if (k < 1) continue;
        // A spring the last solve has no stations for is not drawn.
        if (CaseLeafStations.Empty() || CaseLeafStations.Upper(1) < f || CaseLeafStations.Upper(2) < s ||
            CaseLeafStations.Upper(3) < k)
            continue;
        for (int j = 1; j <= k; ++j) {
            for (int v = 1; v <= 6; ++v) vals(v, j) = CaseLeafStations(f, s, j, v);
            vals(7, j) = float(t.At(j, 5));
            vals(8, j) = float(t.At(j, 4));
        }
        int& id = LeafSpringObjectIds[s];
        // Passing id 0 creates an object, while a valid id rebuilds that one in place. An id
        // beyond the current object count no longer belongs to this scene and is treated as new.
        bool fresh = LeafSpringsPending || id < 1 || id > QEL.ObjectCount();
        id = QEL.QEL_object_ComplexLeaf(fresh ? 0 : id, -0.75f, 1, k, vals, 0, 0, 0, 0, 0, 0, 1);
        // The rebuilt mesh gets the spring's material back; a new material only the first time.
        if (LeafSpringMaterials[s] > 0)
            QEL.QEL_object_ColorByIndex(id, LeafSpringMaterials[s]);
        else
            LeafSpringMaterials[s] = QEL.QEL_material_FullColor_Lib(id, 0, "silver", 1, 1, 1, 0, 0, 0, 1);
    }
    // Cleared only after the loop, so that every spring drawn in the first pass gets a new object.
    LeafSpringsPending = false;
}

void ViewerScene::PlaceSceneObjects(int f) {
    for (int i = 1; i <= ElementCount; ++i) placeElement(i, f);
    // The frame of the model's own positions has no solved leaf stations, so the springs stay as
    // they are.
    if (f > CaseCount) return;
    placeLeafSprings(f);
}

// A slider value of 25 gives 40; 80 gives 12.5, which rounds to 12.
int ViewerScene::IntervalMs(int sliderValue) { return RoundEven(1000.0 / sliderValue); }

void ViewerScene::StartAnimation() {
    FrameInterval = 1000.0f / SliderValue;
    // One before the first reported case, because NextFrame steps before it draws.
    CurrentFrame = FirstReportedCase - 1;
    FrameStep = 1;
}

int ViewerScene::NextFrame() {
    CurrentFrame += FrameStep;
    // Playback runs back and forth and shows each end twice: with cases 1 to 3 the order is 1, 2,
    // 3, 3, 2, 1, 1, 2.
    if (CurrentFrame > CaseCount) {
        CurrentFrame = CaseCount;
        FrameStep = -1;
    } else if (CurrentFrame < FirstReportedCase) {
        CurrentFrame = FirstReportedCase;
        FrameStep = 1;
    }
    PlaceSceneObjects(CurrentFrame);
    QEL.QEL_system_refresh();
    return CurrentFrame;
}

// CurrentFrame is left alone, so a running animation goes on from its own position.
void ViewerScene::ShowFrame(int frame) {
    PlaceSceneObjects(frame);
    QEL.QEL_system_refresh();
}

// The bar works in tenths: alpha 0.5 gives 5, and 0.25 gives 2, which Keep would store as 0.2.
int ViewerScene::TransparencyOf(float alpha) { return RoundEven(double(alpha) * 10.0); }

void ViewerScene::PickPart(int part) {
    // A part number outside the element range keeps the earlier selection. An element without an
    // object can be selected but is not highlighted.
    if (part < 1 || part > ElementCount) return;
    if (ObjectIds[part] > 0) QEL.QEL_Object_HighLight(ObjectIds[part]);
    SelectedPart = part;
    QEL.QEL_system_refresh();
    QEL.QEL_system_refresh();
}

bool ViewerScene::EditPart() {
    if (SelectedPart <= 0) return false;
    // Both bar values start from the part's stored colour and alpha. False means no part is picked
    // and nothing was changed.
    EditLibraryMaterial = ElementCodes[SelectedPart][4];
    if (ObjectIds[SelectedPart] > 0) QEL.QEL_object_ColorByIndex(ObjectIds[SelectedPart], EditMaterial);
    TransparencyValue = TransparencyOf(ElementValues[SelectedPart][4]);
    return true;
}

void ViewerScene::LibraryBarChanged(int value) {
    EditLibraryMaterial = value;
    // Passing the unchanged transparency on recolours the edit material with the new library entry
    // and redraws.
    TransparencyBarChanged(TransparencyValue);
}

void ViewerScene::TransparencyBarChanged(int value) {
    // Stored before the scene test, so a bar moved before SetUpScene has run is remembered without
    // any drawing call.
    TransparencyValue = value;
    if (!SceneReady) return;
    float t = value / 10.0f;
    QEL.QEL_Material_DoColor(EditMaterial, EditLibraryMaterial, t, t, t, 0, 0, 0, 1);
    QEL.QEL_system_refresh();
    QEL.QEL_system_refresh();
}

void ViewerScene::Keep(const std::string& texture, bool shiny) {
    int p = SelectedPart;
    if (p < 1) return;
    float a = TransparencyValue / 10.0f;
    // Alpha here and the colour number below are what Exit and a coil rebuild read, so both must
    // be stored for the choice to last. They are the scene's copies; the Graphics table is not
    // written.
    ElementValues[p][4] = a;
    // The part's own material (not its object number) takes the choice.
    if (ObjectMaterials[p] > 0) QEL.QEL_Material_DoColor(ObjectMaterials[p], EditLibraryMaterial, a, a, a, 0, 0, 0, 1);
    if (ObjectIds[p] > 0) QEL.QEL_object_texture(ObjectIds[p], texture, shiny, 0, -1);
    ElementCodes[p][4] = EditLibraryMaterial;
    QEL.QEL_system_refresh();
    QEL.QEL_system_refresh();
}

void ViewerScene::Exit() {
    int p = SelectedPart;
    if (p < 1) return;
    // Recolours the part's own material from the stored values. The bars do not write these, so
    // choices not kept are dropped, while after Keep the kept ones are applied again.
    float a = ElementValues[p][4];
    if (ObjectMaterials[p] > 0) QEL.QEL_Material_DoColor(ObjectMaterials[p], ElementCodes[p][4], a, a, a, 0, 0, 0, 1);
    QEL.QEL_system_refresh();
    QEL.QEL_system_refresh();
}
