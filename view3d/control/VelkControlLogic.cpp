/*
 * Turns the drawing control's public calls into calls on engine objects that come from an
 * EngineProvider, and keeps what the engine does not: port cameras, numbered objects and the
 * material library. QEL_system_SetUp has to run first, since it creates those engine objects and
 * the four viewports. Callers use numbers from 1 for ports, objects and library entries; check,
 * mesh and slot turn them into indices. Positions, directions and angles pass through VelkTrans,
 * so the chosen axis mapping applies when a call is made. Mouse and key handlers change the stored
 * cameras, and RenderPort hands those to the engine and draws.
 */
#include "view3d/control/VelkControlLogic.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/ModelFileText.h"
#include "util/KvError.h"
#include "util/UserPrompt.h"

using namespace VelkMath;

namespace {

const char* kNotInLibrary = "Color not in Material Libray";
const char* kLightNotInLibrary = "Light Color not in Material Libray";
const char* kFileNotFound = "Material File not found";

// The values run ambient red, green, blue, then diffuse, then specular, and last the shininess as
// a fraction of 128. QEL_material_LoadMaterialFile copies v[k] to LibraryMaterial's v[k + 1], so
// diffuse is v[3..5] here but v[4..6] in the library.
struct Internal {
    const char* name;
    float v[10];
};

// Loading "Internal" returns a literal 24, so an entry added here needs that number changed with
// the array size. An entry's place counts too: callers may pick a material by its position from 1,
// so Jade is 2.
const Internal kInternalMaterials[24] = {
    {"Emerald", {0.0215f, 0.1745f, 0.0215f, 0.07568f, 0.61424f, 0.07568f, 0.633f, 0.727811f, 0.633f, 0.6f}},
    {"Jade", {0.135f, 0.2225f, 0.1575f, 0.54f, 0.89f, 0.63f, 0.316228f, 0.316228f, 0.316228f, 0.1f}},
    {"Obsidian", {0.05375f, 0.05f, 0.06625f, 0.18275f, 0.17f, 0.22525f, 0.332741f, 0.328634f, 0.346435f, 0.3f}},
    {"Pearl", {0.25f, 0.20725f, 0.20725f, 1.0f, 0.829f, 0.829f, 0.296648f, 0.296648f, 0.296648f, 0.088f}},
    {"Ruby", {0.1745f, 0.01175f, 0.01175f, 0.61424f, 0.04136f, 0.04136f, 0.727811f, 0.626959f, 0.626959f, 0.6f}},
    {"Turquoise", {0.1f, 0.18725f, 0.1745f, 0.396f, 0.74151f, 0.69102f, 0.297254f, 0.30829f, 0.306678f, 0.1f}},
    {"Brass",
     {0.329412f, 0.223529f, 0.027451f, 0.780392f, 0.568627f, 0.113725f, 0.992157f, 0.941176f, 0.807843f, 0.21794872f}},
    {"Bronze", {0.2125f, 0.1275f, 0.054f, 0.714f, 0.4284f, 0.18144f, 0.393548f, 0.271906f, 0.166721f, 0.2f}},
    {"Chrome", {0.25f, 0.25f, 0.25f, 0.4f, 0.4f, 0.4f, 0.774597f, 0.774597f, 0.774597f, 0.6f}},
    {"Copper", {0.19125f, 0.0735f, 0.0225f, 0.7038f, 0.27048f, 0.0828f, 0.256777f, 0.137622f, 0.086014f, 0.1f}},
    {"Gold", {0.24725f, 0.1995f, 0.0745f, 0.75164f, 0.60648f, 0.22648f, 0.628281f, 0.555802f, 0.366065f, 0.4f}},
    {"Silver", {0.19225f, 0.19225f, 0.19225f, 0.50754f, 0.50754f, 0.50754f, 0.508273f, 0.508273f, 0.508273f, 0.4f}},
    {"Black Plastic", {0, 0, 0, 0.01f, 0.01f, 0.01f, 0.5f, 0.5f, 0.5f, 0.25f}},
    {"Cyan Plastic", {0, 0.1f, 0.06f, 0, 0.5098039f, 0.5098039f, 0.50196075f, 0.50196075f, 0.50196075f, 0.25f}},
    {"Green Plastic", {0, 0, 0, 0.1f, 0.35f, 0.1f, 0.45f, 0.55f, 0.45f, 0.25f}},
    {"Red Plastic", {0, 0, 0, 0.5f, 0, 0, 0.7f, 0.6f, 0.6f, 0.25f}},
    {"White Plastic", {0, 0, 0, 0.55f, 0.55f, 0.55f, 0.7f, 0.7f, 0.7f, 0.25f}},
    {"Yellow Plastic", {0, 0, 0, 0.5f, 0.5f, 0, 0.6f, 0.6f, 0.5f, 0.25f}},
    {"Black Rubber", {0.02f, 0.02f, 0.02f, 0.01f, 0.01f, 0.01f, 0.4f, 0.4f, 0.4f, 0.078125f}},
    {"Cyan Rubber", {0, 0.05f, 0.05f, 0.4f, 0.5f, 0.5f, 0.04f, 0.7f, 0.7f, 0.078125f}},
    {"Green Rubber", {0, 0.05f, 0, 0.4f, 0.5f, 0.4f, 0.04f, 0.7f, 0.04f, 0.078125f}},
    {"Red Rubber", {0.05f, 0, 0, 0.5f, 0.4f, 0.4f, 0.7f, 0.04f, 0.04f, 0.078125f}},
    {"White Rubber", {0.05f, 0.05f, 0.05f, 0.5f, 0.5f, 0.5f, 0.7f, 0.7f, 0.7f, 0.078125f}},
    {"Yellow Rubber", {0.05f, 0.05f, 0, 0.5f, 0.5f, 0.4f, 0.7f, 0.7f, 0.04f, 0.078125f}},
};

// Folds only A to Z; other bytes, accented letters among them, have to match exactly in
// GetLibColor.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The library keeps shininess as a fraction and the engine takes it on a scale to 128: Emerald's
// 0.6 becomes 76.8.
float Power(const LibraryMaterial& e) { return e.v[10] * 128.0f; }

}  // namespace

// Starting views of the four ports, held until QEL_port_View, the mouse, the keys or stereo change
// them. They are stored directly, without the axis mapping.
VelkControlLogic::VelkControlLogic(EngineProvider& engine, VelkHost& host) : provider_(engine), host_(host) {
    cameras_[0] = {0, 0, 20, 0, 0, 0, 0, 0, 0};
    cameras_[1] = {20, 0, 0, 0, 0, 0, 0, 0, 0};
    cameras_[2] = {0, 20, 0, 0, 0, 0, 0, 0, 0};
    cameras_[3] = {20, 20, 20, 0, 0, 0, 0, 0, 0};
}

// Without these explicit resets the members would go in the reverse order of their declaration, so
// a reordered header would change the order of release.
VelkControlLogic::~VelkControlLogic() {
    // The engine objects go first, then the meshes, then the ports shown.
    core_.reset();
    materials_.reset();
    lights_.reset();
    scene_.reset();
    auxiliary_.reset();
    globals_.reset();
    atmosphere_.reset();
    math_.reset();
    objects_.clear();
    for (auto& v : viewports_) v.reset();
}

// Turns a port number 1 to 4 into an index 0 to 3. Anything else throws before an array is
// touched.
size_t VelkControlLogic::check(int port) {
    if (port < 1 || port > 4) throw SubscriptOutOfRange();
    return static_cast<size_t>(port - 1);
}

// ---- shell ----

bool VelkControlLogic::QEL_system_SetUp() {
    // The old engine objects are let go before new ones are made, so that two cores are not held
    // here at the same time when set-up runs again.
    core_.reset();
    materials_.reset();
    lights_.reset();
    scene_.reset();
    core_ = provider_.NewCore();
    materials_ = provider_.NewMaterialFactory();
    lights_ = provider_.NewLightEngine();
    auxiliary_ = provider_.NewAuxiliary();
    globals_ = provider_.NewGlobals();
    atmosphere_ = provider_.NewAtmosphere();
    math_ = provider_.NewMath();
    core_->Init(host_.SetupWindow(), true);
    host_.DoEvents();
    scene_ = provider_.NewSceneBuilder();
    core_->SetAngleUnit(1);
    // This is the highlight material of QEL_Object_HighLight. Its colour is all emissive and the
    // other parts are black, so a highlighted object shows the same colour however the scene is
    // lit.
    defaultMaterial_ = materials_->CreateMaterial("Default");
    materials_->SetEmissive(defaultMaterial_, 0.75f, 0.5f, 0.25f, 1.0f);
    materials_->SetAmbient(defaultMaterial_, 0, 0, 0, 1.0f);
    materials_->SetDiffuse(defaultMaterial_, 0, 0, 0, 1.0f);
    materials_->SetSpecular(defaultMaterial_, 0, 0, 0, 1.0f);
    materials_->SetPower(defaultMaterial_, 80);
    // Until this is set, RenderPort, PortMouseMove and PortResized return at once, so window
    // events that arrive during the first set-up do not reach viewports that are still empty.
    ready_ = true;
    SetPorts();
    return true;
}

// All four viewports are made whatever the layout shows, so colours and cameras can be set for a
// port that is not visible yet.
void VelkControlLogic::SetPorts() {
    for (int i = 1; i <= 4; ++i) viewports_[i - 1] = core_->CreateViewport(host_.PortWindow(i), "");
}

// Layout n draws ports 1 to n. QEL_port_Shown stores its number unchecked, so a layout above 4
// ends in SubscriptOutOfRange at port 5, after the first four have been drawn.
void VelkControlLogic::Renderman() {
    for (int i = 1; i <= layout_; ++i) RenderPort(i);
}

// Draws one port from its stored camera. The viewport is made current before the core's camera is
// fetched and set, and the picture is cleared, rendered and presented in that order. Does nothing
// before set-up.
void VelkControlLogic::RenderPort(int i) {
    if (!ready_) return;
    auto& vp = viewports_.at(check(i));
    const PortCamera& c = cameras_[check(i)];
    core_->SetViewport(*vp, true);
    EngineCamera& cam = core_->GetCamera();
    cam.SetLookAt(c.FromX, c.FromY, c.FromZ, c.AtX, c.AtY, c.AtZ);
    // Port 3 gets a quarter turn whatever camera it holds. The turn is not part of cameras_, so
    // copying or reading a PortCamera does not carry it along.
    if (i == 3) cam.Turn(-90.0f);
    // The isometric view is given the distance from eye to target, so the up and down keys, which
    // change that distance, act on it too. FOV and Near are used only in perspective.
    float d = Length({c.FromX - c.AtX, c.FromY - c.AtY, c.FromZ - c.AtZ});
    if (perspective_)
        cam.SetPerspective(c.FOV, c.Far, c.Near);
    else
        cam.SetIsometric(d, c.Far);
    core_->Clear(false);
    scene_->RenderAll(true);
    core_->Present();
}

// Eye and target are stored already mapped, so a later change of the axis mapping leaves this
// camera as it is. Nothing is drawn until the next rendering of the port.
void VelkControlLogic::QEL_port_View(int iPort, float FromX, float FromY, float FromZ, float AtX, float AtY,
                                     float AtZ, float FOV, float Far, float Near) {
    PortCamera& c = cameras_.at(check(iPort));
    VelkTrans(FromX, FromY, FromZ, c.FromX, c.FromY, c.FromZ);
    VelkTrans(AtX, AtY, AtZ, c.AtX, c.AtY, c.AtZ);
    c.FOV = FOV;
    c.Far = Far;
    c.Near = Near;
}

void VelkControlLogic::QEL_port_Shown(int iPort) {
    layout_ = iPort;
    host_.LayOut();
}

void VelkControlLogic::QEL_port_PortColor(int iPort, float r, float g, float b, float a) {
    size_t p = check(iPort);
    viewports_[p]->SetBackgroundColor(globals_->PackColor(r, g, b, a));
    // Kept for QEL_port_MakeSereo, which divides by 256 again: 0.5 is stored as 128 and comes back
    // as 0.5, 0.3 is stored as 77 and comes back as about 0.301. Alpha is not kept.
    backgrounds_[p] = {static_cast<int>(std::lround(r * 256.0f)), static_cast<int>(std::lround(g * 256.0f)),
                       static_cast<int>(std::lround(b * 256.0f))};
}

void VelkControlLogic::QEL_system_refresh() { Renderman(); }

// Sets the three axis rows of the user's mapping. VelkTrans looks at saeMapping_ first, so the
// matrix has an effect only while that is false.
void VelkControlLogic::QEL_system_coord(float a11, float a12, float a13, float a21, float a22, float a23, float a31,
                                        float a32, float a33) {
    userMatrix_.m[0] = {a11, a12, a13, 0};
    userMatrix_.m[1] = {a21, a22, a23, 0};
    userMatrix_.m[2] = {a31, a32, a33, 0};
    mappingOn_ = true;
}

// False does not end the mapping: mappingOn_ is set either way, and VelkTrans then goes through
// userMatrix_.
void VelkControlLogic::QEL_system_SAEcoordinates(bool UseSAE) {
    saeMapping_ = UseSAE;
    mappingOn_ = true;
}

// The one place where the caller's axes become the engine's. Inputs are taken by value, so the
// outputs may be the same variables as the inputs.
void VelkControlLogic::VelkTrans(float Xi, float Yi, float Zi, float& Xo, float& Yo, float& Zo) const {
    if (!mappingOn_) {
        Xo = Xi, Yo = Yi, Zo = Zi;
    } else if (saeMapping_) {
        // Y and Z change places: (1, 2, 3) becomes (1, 3, 2), and a second pass gives back the
        // first values.
        Xo = Xi, Yo = Zi, Zo = Yi;
    } else {
        Vec4 v = Transform(Vec3{Xi, Yi, Zi}, userMatrix_);
        Xo = v.x, Yo = v.y, Zo = v.z;
    }
}

Vec3 VelkControlLogic::map(float x, float y, float z) const {
    Vec3 o;
    VelkTrans(x, y, z, o.x, o.y, o.z);
    return o;
}

// Applies only the matrix it is given; the axis mapping set for the control plays no part here.
void VelkControlLogic::VelkRotate(float& Xo, float& Yo, float& Zo, const Mat4& mt, float Xi, float Yi,
                                  float Zi) const {
    Vec4 v = Transform(Vec3{Xi, Yi, Zi}, mt);
    Xo = v.x, Yo = v.y, Zo = v.z;
}

void VelkControlLogic::QEL_system_BackgrondTexture(const std::string& inFile, bool Tiled) {
    atmosphere_->EnableBackgroundTexture(true);
    atmosphere_->SetBackgroundTexture(inFile, Tiled);
}

// Port 2 takes over port 1's background, now with alpha 1, and its camera, so both start from the
// same view. Switching off only clears the flag: port 2 keeps its camera and colour. Nothing is
// drawn here.
void VelkControlLogic::QEL_port_MakeSereo(bool OnOff) {
    stereoOn_ = OnOff;
    if (!OnOff) return;
    auto& b = backgrounds_[0];
    viewports_[1]->SetBackgroundColor(globals_->PackColor(b[0] / 256.0f, b[1] / 256.0f, b[2] / 256.0f, 1.0f));
    cameras_[1] = cameras_[0];
}

float VelkControlLogic::QEL_screen_Width() { return host_.ScreenWidth(); }
float VelkControlLogic::QEL_screen_Height() { return host_.ScreenHeight(); }

void VelkControlLogic::QEL_system_Clear() { core_->Clear(false); }

// Works only from its arguments. A layout of 1, 2 or 3 shows that many ports, any other value
// shows four.
void VelkControlLogic::LayoutPorts(int layout, int W, int H, std::array<PortRect, 4>& r) {
    int w = W / 2, h = H / 2;
    // The right and lower parts take the odd pixel, so the ports fill the window without a gap: a
    // width of 101 splits into 50 and 51.
    int w2 = W - w, h2 = H - h;
    // Every port is hidden first, and set shows those the layout uses. A hidden port keeps its old
    // rectangle, so callers have to look at shown before using it.
    for (auto& p : r) p.shown = false;
    auto set = [&](int i, int l, int t, int ww, int hh) { r[i] = {l, t, ww, hh, true}; };
    switch (layout) {
        case 1:
            set(0, 0, 0, W, H);
            break;
        case 2:
            set(0, 0, 0, w, H);
            set(1, w, 0, w2, H);
            break;
        case 3:
            set(0, 0, 0, W, h);
            set(1, 0, h, w, h2);
            set(2, w, h, w2, h2);
            break;
        default:
            set(0, 0, 0, w, h);
            set(1, w, 0, w2, h);
            set(2, 0, h, w, h2);
            set(3, w, h, w2, h2);
            break;
    }
}

// ---- objects ----

EngineMesh& VelkControlLogic::mesh(int iD) {
    if (iD < 1 || iD > ObjectCount()) throw SubscriptOutOfRange();
    return *objects_[iD - 1];
}

// Gives the caller an empty mesh and returns its number. A number in use has its mesh destroyed
// and replaced; any other number appends. With 3 objects, 2 is rebuilt in place, while 0 and 9
// both yield 4, so callers must go on with the returned number. A rebuilt object needs its
// material and texture set again, as these belonged to the old mesh.
int VelkControlLogic::slot(int iD) {
    int n;
    if (iD < 1 || iD > ObjectCount()) {
        objects_.push_back(nullptr);
        n = ObjectCount();
    } else {
        n = iD;
        objects_[n - 1]->Destroy();
    }
    objects_[n - 1] = scene_->CreateMesh("");
    return n;
}

// The angles go through the same mapping as the position, so with SAE axes the angle given for Y
// is used for Z and the other way round.
void VelkControlLogic::finish(int n, int32_t ToCull, float PX, float PY, float PZ, float Ax, float Ay, float Az) {
    EngineMesh& m = mesh(n);
    m.SetCullMode(ToCull);
    Vec3 p = map(PX, PY, PZ), a = map(Ax, Ay, Az);
    m.SetPosition(p.x, p.y, p.z);
    m.SetRotation(a.x, a.y, a.z);
}

void VelkControlLogic::addAll(int n, const MeshList& v) {
    EngineMesh& m = mesh(n);
    for (auto& x : v) m.AddVertex(x.p.x, x.p.y, x.p.z, x.n.x, x.n.y, x.n.z);
}

// Takes a finished vertex list, so the callers compute the shape before slot runs. If that
// computation throws, the object that already had this number is still intact. buildInSlot works
// the other way round.
int VelkControlLogic::build(int iD, const MeshList& v, int32_t ToCull, float PX, float PY, float PZ, float Ax,
                            float Ay, float Az) {
    int n = slot(iD);
    addAll(n, v);
    finish(n, ToCull, PX, PY, PZ, Ax, Ay, Az);
    return n;
}

int VelkControlLogic::QEL_object_Teapot(int iD, float Size, float PX, float PY, float PZ, float Ax, float Ay,
                                        float Az, int32_t ToCull) {
    int n = slot(iD);
    EngineMesh& m = mesh(n);
    m.CreateTeapot();
    Vec3 p = map(PX, PY, PZ), a = map(Ax, Ay, Az);
    m.SetPosition(p.x, p.y, p.z);
    m.SetRotation(a.x, a.y, a.z);
    m.SetScale(Size, Size, Size);
    m.SetCullMode(ToCull);
    return n;
}

int VelkControlLogic::QEL_object_sphere(int iD, float Radius, int32_t Slice, int32_t Stack, float PX, float PY,
                                        float PZ, float Ax, float Ay, float Az, int32_t ToCull) {
    int n = slot(iD);
    mesh(n).CreateSphere(0, Radius, Slice, Stack, true);
    finish(n, ToCull, PX, PY, PZ, Ax, Ay, Az);
    return n;
}

int VelkControlLogic::QEL_object_cylinder(int iD, float Radius, float Height, int32_t Slice, bool Capped, float PX,
                                          float PY, float PZ, float Ax, float Ay, float Az, int32_t ToCull) {
    int n = slot(iD);
    mesh(n).CreateCylinder(Radius, Height, Slice, Capped);
    finish(n, ToCull, PX, PY, PZ, Ax, Ay, Az);
    return n;
}

int VelkControlLogic::QEL_object_Block(int iD, float Width, float Height, float Depth, float PX, float PY, float PZ,
                                       float Ax, float Ay, float Az, int32_t ToCull) {
    int n = slot(iD);
    mesh(n).CreateBox(Width, Height, Depth, true);
    finish(n, ToCull, PX, PY, PZ, Ax, Ay, Az);
    return n;
}

int VelkControlLogic::QEL_object_3Dtext(int iD, const std::string& qelText, const std::string& FontName, float Size,
                                        float Thick, float Italic, bool Bold, bool Underline, float PX, float PY,
                                        float PZ, float Ax, float Ay, float Az, int32_t ToCull) {
    int n = slot(iD);
    mesh(n).Create3DText(qelText, FontName, Size, Thick, Italic, Bold, Underline);
    finish(n, ToCull, PX, PY, PZ, Ax, Ay, Az);
    mesh(n).SetScale(Size, Size, Size);
    return n;
}

// Starts an empty surface to be filled by QEL_object_Triangle under the returned number. Position
// and rotation are not set here; QEL_object_PositionThing does that.
int VelkControlLogic::QEL_object_InitializeSurface(int iD, float Size, int32_t ToCull) {
    int n = slot(iD);
    // A scale of zero would shrink the surface to a point, so zero is taken as full size.
    if (Size == 0) Size = 1;
    mesh(n).SetScale(Size, Size, Size);
    mesh(n).SetCullMode(ToCull);
    return n;
}

// Each call adds three vertices to those the object already has. The corners are mapped; the
// normal is the fixed (0, 0, 1) and is not worked out from them.
void VelkControlLogic::QEL_object_Triangle(int iD, float x1, float y1, float Z1, float X2, float Y2, float Z2,
                                           float X3, float Y3, float z3) {
    EngineMesh& m = mesh(iD);
    for (Vec3 p : {map(x1, y1, Z1), map(X2, Y2, Z2), map(X3, Y3, z3)}) m.AddVertex(p.x, p.y, p.z, 0, 0, 1);
}

// The entry stays in objects_, so the numbers of the other objects do not shift and ObjectCount()
// does not fall. Passing this number to a building call later puts a new mesh in the slot.
void VelkControlLogic::QEL_object_DeleteObject(int iD) { mesh(iD).Destroy(); }

// Unlike calls that go straight to mesh(), a number outside the list is ignored here and in
// QEL_object_MoveThing instead of throwing.
void VelkControlLogic::QEL_object_PositionThing(int iD, float PX, float PY, float PZ, float Ax, float Ay,
                                                float Az) {
    if (iD < 1 || iD > ObjectCount()) return;
    Vec3 p = map(PX, PY, PZ), a = map(Ax, Ay, Az);
    mesh(iD).SetPosition(p.x, p.y, p.z);
    mesh(iD).SetRotation(a.x, a.y, a.z);
}

// Adds the mapped step to what the mesh holds now. Angles are summed axis by axis, not combined as
// successive rotations: 30 about X followed by a step of 15 gives 45.
void VelkControlLogic::QEL_object_MoveThing(int iD, float PX, float PY, float PZ, float Ax, float Ay, float Az) {
    if (iD < 1 || iD > ObjectCount()) return;
    EngineMesh& m = mesh(iD);
    Vec3 p = Add(m.GetPosition(), map(PX, PY, PZ));
    m.SetPosition(p.x, p.y, p.z);
    Vec3 a = Add(m.GetRotation(), map(Ax, Ay, Az));
    m.SetRotation(a.x, a.y, a.z);
}

// The factors follow the axis mapping as well: with SAE axes, (1, 2, 3) scales the engine's Y by 3
// and its Z by 2.
void VelkControlLogic::QEL_object_Scale(int iD, float sx, float sy, float sz) {
    Vec3 s = map(sx, sy, sz);
    mesh(iD).SetScale(s.x, s.y, s.z);
}

void VelkControlLogic::QEL_object_texture(int iD, const std::string& inFile, bool Shine, int32_t Mode,
                                          int32_t Group) {
    int32_t t = scene_->LoadTexture(inFile, -1, -1, 0);
    EngineMesh& m = mesh(iD);
    m.SetTexture(t, -1.0f);
    m.SetTextureMode(Shine, Mode, Group);
}

void VelkControlLogic::QEL_line_DrawLine(float x1, float y1, float Z1, float X2, float Y2, float Z2, float r1,
                                         float g1, float b1, float a1, float r2, float g2, float b2, float a2) {
    Vec3 p = map(x1, y1, Z1), q = map(X2, Y2, Z2);
    uint32_t c1 = globals_->PackColor(r1, g1, b1, a1), c2 = globals_->PackColor(r2, g2, b2, a2);
    atmosphere_->DrawLine(p, q, c1, c2);
}

// The object's axis A is carried onto -U. A line along +A needs a half turn, one along -A none;
// without a direction the orientation is left as it is.
void VelkControlLogic::orient(EngineMesh& m, Vec3 U, const Vec3& A) {
    if (Length(U) < 1e-6f) return;
    // The turn that carries A onto -U has the axis A x -U, which equals U x A. For U = (1, 0, 0)
    // and A = (0, 0, 1) that is (0, -1, 0) with a dot product of 0, so a turn of 90 degrees.
    Vec3 C = Cross(U, A);
    float d = Dot(U, A);
    // The factor is 180 / pi, from radians to degrees. ArcCos(-d) is the angle between A and -U
    // only if both vectors have length 1.
    float angle = math_->ArcCos(-d) * 57.29578f;
    Vec3 axis = Normalize(C);
    // For parallel vectors the cross product vanishes and gives no axis, so one at right angles to
    // A is made up. The limit is scaled by both lengths so that the test does not depend on them.
    if (Length(C) < 1e-6f * Length(U) * Length(A)) {
        // The helper must not lie along A, or the cross product would vanish again. X serves
        // unless A is close to it, then Y.
        Vec3 other = std::fabs(A.x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        axis = Normalize(Cross(A, other));
        angle = d > 0 ? 180.0f : 0.0f;
    }
    m.RotateAboutAxis(axis.x, axis.y, axis.z, angle);
}

// Places an object relative to the line from P to V. Types 1, 5 and 7 lay it along the line, at P,
// at the midpoint or half of Height from P; types 2, 3 and 4 set it at right angles to the line
// and to the caller's Z, Y or X axis; type 6 uses a third point W. Any other type leaves the
// object untouched.
void VelkControlLogic::QEL_object_PlaceCyl(int iD, int32_t putType, float PX, float PY, float PZ, float Vx,
                                           float Vy, float Vz, float Height, float Wx, float Wy, float Wz) {
    EngineMesh& m = mesh(iD);
    Vec3 P = map(PX, PY, PZ), V = map(Vx, Vy, Vz), A = map(0, 0, 1);
    Vec3 N = Normalize(Subtract(V, P));
    Vec3 U, pos = P;
    switch (putType) {
        case 1: U = N; break;
        case 2: U = Normalize(Cross(A, N)); break;
        case 3: U = Normalize(Cross(map(0, 1, 0), N)); break;
        case 4: U = Normalize(Cross(map(1, 0, 0), N)); break;
        case 5:
            U = N;
            pos = Scale(Add(P, V), 0.5f);
            break;
        case 6: {
            Vec3 Wn = Normalize(Subtract(map(Wx, Wy, Wz), P));
            // (Wn x N) x N is at right angles to the line, in the plane through W, and points away
            // from W. As orient carries A onto -U, the object's axis ends up towards W. With N =
            // (0, 0, 1) and Wn = (1, 0, 0), U is (-1, 0, 0) and the axis goes to (1, 0, 0).
            U = Normalize(Cross(Cross(Wn, N), N));
            break;
        }
        case 7:
            U = N;
            // A mesh centred on its own origin then has one end at P. With P at the origin, V at
            // (0, 0, 10) and Height 4, the position is (0, 0, 2), where type 5 would give (0, 0,
            // 5).
            pos = Add(P, Scale(N, Height / 2));
            break;
        default: return;
    }
    orient(m, U, A);
    m.SetPosition(pos.x, pos.y, pos.z);
}

// ---- generated meshes ----

// The slot first: a failure while building leaves the new, empty mesh in it.
int VelkControlLogic::buildInSlot(int iD, const std::function<MeshList()>& make, int32_t ToCull, float PX, float PY,
                                  float PZ, float Ax, float Ay, float Az) {
    int n = slot(iD);
    addAll(n, make());
    finish(n, ToCull, PX, PY, PZ, Ax, Ay, Az);
    return n;
}

int VelkControlLogic::QEL_object_Revolve(int iD, int nPoints, const SingleArray2& Points, int32_t Slice, float PX,
                                         float PY, float PZ, float Ax, float Ay, float Az, int32_t ToCull) {
    MeshList v = RevolveMesh(nPoints, Points, Slice);
    return build(iD, v, ToCull, PX, PY, PZ, Ax, Ay, Az);
}

int VelkControlLogic::QEL_object_Tire(int iD, float Odiam, float Idiam, float Width, int32_t Slice, float PX,
                                      float PY, float PZ, float Ax, float Ay, float Az, int32_t ToCull) {
    MeshList v = TireMesh(Odiam, Idiam, Width, Slice);
    return build(iD, v, ToCull, PX, PY, PZ, Ax, Ay, Az);
}

int VelkControlLogic::QEL_object_cylinderTapered(int iD, float Radius1, float Radius2, float Height, int32_t Slice,
                                                 float PX, float PY, float PZ, float Ax, float Ay, float Az,
                                                 int32_t ToCull) {
    MeshList v = TaperedCylinderMesh(Radius1, Radius2, Height, Slice);
    return build(iD, v, ToCull, PX, PY, PZ, Ax, Ay, Az);
}

// A plain coil is the middle section of Coil2 with no turns below or above it. Height is shared
// out per turn: 10 over 5 coils gives 2. Zero coils throw before that division and before the slot
// is touched.
int VelkControlLogic::QEL_object_Coil(int iD, float Crad, float Wrad, float nCoils, float Height, int32_t Slice,
                                      float PX, float PY, float PZ, float Ax, float Ay, float Az, int32_t ToCull) {
    if (nCoils == 0) throw KvError("Division by zero", 11);
    float bHeight = Height / nCoils;
    return QEL_object_Coil2(iD, Crad, Wrad, 0, 1, nCoils, bHeight, 0, 1, Slice, PX, PY, PZ, Ax, Ay, Az, ToCull);
}

int VelkControlLogic::QEL_object_Coil2(int iD, float Crad, float Wrad, float lCoils, float lHeight, float bCoils,
                                       float bHeight, float uCoils, float uHeight, int32_t Slice, float PX, float PY,
                                       float PZ, float Ax, float Ay, float Az, int32_t ToCull) {
    // Checked ahead of buildInSlot, so a bad Slice leaves an existing object as it was. An error
    // inside Coil2Mesh comes after the old mesh has been destroyed.
    if (Slice < 1) throw KvError("Division by zero", 11);
    return buildInSlot(
        iD, [&] { return Coil2Mesh(Crad, Wrad, lCoils, lHeight, bCoils, bHeight, uCoils, uHeight, Slice); }, ToCull,
        PX, PY, PZ, Ax, Ay, Az);
}

int VelkControlLogic::QEL_object_ComplexCoil(int iD, int nVals, const SingleArray2& Vals, const SingleArray2& XY,
                                             int32_t Slice, float PX, float PY, float PZ, float Ax, float Ay,
                                             float Az, int32_t ToCull) {
    if (Slice < 1) throw KvError("Division by zero", 11);
    return buildInSlot(iD, [&] { return ComplexCoilMesh(nVals, Vals, XY, Slice); }, ToCull, PX, PY, PZ, Ax, Ay, Az);
}

// The second argument has no name and no effect; it stands where QEL_object_SimpleLeaf takes its
// lType.
int VelkControlLogic::QEL_object_SimpleLeaf1(int iD, float, int nStart, int nStop, const SingleArray2& Vals,
                                             float PX, float PY, float PZ, float Ax, float Ay, float Az,
                                             int32_t ToCull) {
    return buildInSlot(iD, [&] { return SimpleLeaf1Mesh(nStart, nStop, Vals); }, ToCull, PX, PY, PZ, Ax, Ay, Az);
}

int VelkControlLogic::QEL_object_SimpleLeaf(int iD, float lType, int nStart, int nStop, const SingleArray2& Vals,
                                            float PX, float PY, float PZ, float Ax, float Ay, float Az,
                                            int32_t ToCull) {
    return buildInSlot(iD, [&] { return SimpleLeafMesh(lType, nStart, nStop, Vals); }, ToCull, PX, PY, PZ, Ax, Ay,
                       Az);
}

int VelkControlLogic::QEL_object_ComplexLeaf(int iD, float lType, int nStart, int nStop, const SingleArray2& Vals,
                                             float PX, float PY, float PZ, float Ax, float Ay, float Az,
                                             int32_t ToCull) {
    return buildInSlot(iD, [&] { return ComplexLeafMesh(lType, nStart, nStop, Vals); }, ToCull, PX, PY, PZ, Ax, Ay,
                       Az);
}

// Collects the vertices in a list of its own and appends them to object jD, which has to exist
// already; what that object holds stays.
void VelkControlLogic::VelkVert(int jD, const LeafProfile& prof1, const LeafProfile& prof2, int i1, int i2, int j1,
                                int j2) {
    MeshList v;
    ::VelkVert(v, prof1, prof2, i1, i2, j1, j2);
    addAll(jD, v);
}

// ---- materials ----

std::optional<int> VelkControlLogic::QEL_material_LoadMaterialFile(const std::string& inFile) {
    if (inFile == "Internal") {
        library_.clear();
        for (auto& m : kInternalMaterials) {
            LibraryMaterial e;
            for (int k = 0; k < 10; ++k) e.v[k + 1] = m.v[k];
            e.name = m.name;
            library_.push_back(e);
        }
        return 24;
    }
    std::ifstream in(inFile, std::ios::binary);
    if (!in) {
        MsgBox(kFileNotFound);
        return std::nullopt;
    }
    // Read in binary mode, so the reader gets the line ends just as they are in the file.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    ModelFileText::ItemReader r(bytes);
    auto damaged = [&](int line, const std::string& what) {
        MsgBox("Material File " + inFile + " is damaged at line " + std::to_string(line) + ": " + what + "; " +
               std::to_string(library_.size()) + " materials read before it are used.");
    };
    // Cleared only once the file is open, and before any record is read, so the count in the
    // damage message covers this file alone.
    library_.clear();
    int n = 0;
    int line = r.Line();
    try {
        n = r.Integer();
    } catch (const KvError&) {
        damaged(line, "the count of materials is missing");
        return 0;
    }
    if (n < 0) {
        damaged(line, "the count of materials is " + std::to_string(n));
        return 0;
    }
    // A record cut short ends the library at the last whole one.
    for (int e = 1; e <= n; ++e) {
        // Taken before the record is read, so the message names the line where the broken record
        // starts, not the one where reading stopped.
        line = r.Line();
        LibraryMaterial m;
        try {
            (void)r.Integer();
            // A record is a whole number that is skipped, ten values and a name. The values go to
            // v[1] to v[10], the same places the internal table fills.
            for (int k = 1; k <= 10; ++k) m.v[k] = r.Single();
            m.name = r.Text();
        } catch (const KvError&) {
            damaged(line, "material " + std::to_string(e) + " of " + std::to_string(n) + " is incomplete");
            return int(library_.size());
        }
        library_.push_back(m);
    }
    return n;
}

// Returns the entry's number from 1, or 0 if no name matches. The comparison ignores case, and of
// several equal names the first wins.
int VelkControlLogic::GetLibColor(const std::string& Name) const {
    std::string want = Lower(Name);
    for (size_t e = 0; e < library_.size(); ++e)
        if (Lower(library_[e].name) == want) return static_cast<int>(e + 1);
    return 0;
}

// Picks a library entry for an object. A negative Im copies another object's material at once: -3
// gives iD the material of object 3, sets sameAs and returns null. An Im from 1 to the count picks
// by position; otherwise Name decides, with a message if it is unknown. The pointer leads into
// library_, so it holds only until the next load.
const LibraryMaterial* VelkControlLogic::resolve(int iD, int Im, const std::string& Name, bool& sameAs) {
    sameAs = false;
    if (Im < 0) {
        QEL_object_SameColorAs(iD, -Im);
        sameAs = true;
        return nullptr;
    }
    if (Im >= 1 && Im <= MaterialCount()) return &library_[Im - 1];
    int e = GetLibColor(Name);
    if (e == 0) {
        MsgBox(kNotInLibrary);
        return nullptr;
    }
    return &library_[e - 1];
}

int VelkControlLogic::QEL_material_LightColor(int iD, float r, float g, float b, float a, float amb) {
    int32_t id = materials_->CreateLightMaterial(r, g, b, a, amb, "");
    mesh(iD).SetMaterial(id, true);
    return id;
}

// Only the diffuse colour, v[4] to v[6], is taken from the library. The result is 0 both when the
// name is unknown and when resolve has copied another object's material.
int VelkControlLogic::QEL_material_LightColor_Lib(int iD, int Im, const std::string& Name, float a, float amb) {
    bool same;
    const LibraryMaterial* e = resolve(iD, Im, Name, same);
    if (!e) return 0;
    return QEL_material_LightColor(iD, e->v[4], e->v[5], e->v[6], a, amb);
}

int VelkControlLogic::QEL_material_QuickColor(int iD, float r, float g, float b, float a) {
    int32_t id = materials_->CreateQuickMaterial(r, g, b, a, 0);
    mesh(iD).SetMaterial(id, true);
    return id;
}

int VelkControlLogic::QEL_material_QuickColor_Lib(int iD, int Im, const std::string& Name, float a) {
    bool same;
    const LibraryMaterial* e = resolve(iD, Im, Name, same);
    if (!e) return 0;
    return QEL_material_QuickColor(iD, e->v[4], e->v[5], e->v[6], a);
}

// Makes a new material at every call and returns its id, by which it can later be changed, shared
// with QEL_object_ColorByIndex or deleted.
int VelkControlLogic::QEL_material_FullColor(int iD, float ra, float ga, float ba, float aa, float rd, float gd,
                                             float bd, float ad, float rs, float gs, float bs, float aas, float re,
                                             float ge, float Be, float ae, float Pow) {
    int32_t id = materials_->CreateMaterial("");
    materials_->SetAmbient(id, ra, ga, ba, aa);
    materials_->SetDiffuse(id, rd, gd, bd, ad);
    materials_->SetEmissive(id, re, ge, Be, ae);
    materials_->SetSpecular(id, rs, gs, bs, aas);
    materials_->SetPower(id, Pow);
    mesh(iD).SetMaterial(id, true);
    return id;
}

int VelkControlLogic::QEL_material_FullColor_Lib(int iD, int Im, const std::string& Name, float aa, float ad,
                                                 float aas, float re, float ge, float Be, float ae) {
    bool same;
    const LibraryMaterial* e = resolve(iD, Im, Name, same);
    if (!e) return 0;
    const auto& v = e->v;
    return QEL_material_FullColor(iD, v[1], v[2], v[3], aa, v[4], v[5], v[6], ad, v[7], v[8], v[9], aas, re, ge, Be,
                                  ae, Power(*e));
}

int32_t VelkControlLogic::QEL_Material_MakeColor() { return materials_->CreateMaterial(""); }

// Rewrites an existing material in place, so every mesh that uses its id changes with it.
void VelkControlLogic::QEL_Material_DoColor(int32_t iC, int Im, float aa, float ad, float aas, float re, float ge,
                                            float Be, float ae) {
    // An iC below 1 means the highlighted object's own material. That object shows the highlight
    // colour for now, and the new colour appears once the highlight is taken off.
    int32_t target = iC >= 1 ? iC : highlightSaved_;
    if (Im < 1 || Im > MaterialCount()) {
        MsgBox(kNotInLibrary);
        return;
    }
    const auto& v = library_[Im - 1].v;
    materials_->SetAmbient(target, v[1], v[2], v[3], aa);
    materials_->SetDiffuse(target, v[4], v[5], v[6], ad);
    materials_->SetEmissive(target, re, ge, Be, ae);
    materials_->SetSpecular(target, v[7], v[8], v[9], aas);
    materials_->SetPower(target, Power(library_[Im - 1]));
}

void VelkControlLogic::QEL_object_ColorByIndex(int iD, int32_t Im) { mesh(iD).SetMaterial(Im, true); }

// The two objects share one material id afterwards, so a later QEL_Material_DoColor on it changes
// both.
void VelkControlLogic::QEL_object_SameColorAs(int iD, int Im) {
    int32_t id = mesh(Im).GetMaterial(-1.0f);
    mesh(iD).SetMaterial(id, true);
}

void VelkControlLogic::QEL_material_DeleteMaterial(int32_t iD) { materials_->DeleteMaterial(iD); }

void VelkControlLogic::QEL_Object_HighLight(int iD) {
    // The old highlight goes first, which also makes highlighting the same object twice work. If
    // object 2 has material 7, the second call puts 7 back before saving; otherwise it would save
    // the highlight material as the object's own.
    QEL_Object_UnHighLight();
    highlighted_ = iD;
    highlightSaved_ = mesh(iD).GetMaterial(-1.0f);
    mesh(iD).SetMaterial(defaultMaterial_, true);
}

void VelkControlLogic::QEL_Object_UnHighLight() {
    if (highlighted_ >= 1 && highlighted_ <= ObjectCount()) mesh(highlighted_).SetMaterial(highlightSaved_, true);
}

// ---- lights ----

void VelkControlLogic::QEL_lights_DefaultLights(int& Ret_ID1, int& Ret_ID2, float SpecVal) {
    Vec3 a = globals_->VectorRecord(3, 3, 3);
    Ret_ID1 = lights_->CreateDirectionalLight(a, 1.0f, 1.0f, 1.0f, 0, SpecVal);
    Vec3 b = globals_->VectorRecord(0, 0, -3);
    Ret_ID2 = lights_->CreateDirectionalLight(b, 1.0f, 1.0f, 1.0f, 0, SpecVal);
}

// Zero or a negative number removes all lights, not just the default pair.
void VelkControlLogic::QEL_lights_RemoveLight(int iD) {
    if (iD > 0)
        lights_->DeleteLight(iD);
    else
        lights_->DeleteAllLights();
}

void VelkControlLogic::QEL_lights_OnOff(int iD, bool OnOrOff) { lights_->EnableLight(iD, OnOrOff); }

int VelkControlLogic::QEL_lights_QuickDirectionalLight(float dX, float dy, float DZ, float r, float g, float b,
                                                       float SpecVal) {
    Vec3 d = map(dX, dy, DZ);
    return lights_->CreateDirectionalLight(globals_->VectorRecord(d.x, d.y, d.z), r, g, b, 0, SpecVal);
}

// Works like resolve but without the copying from another object: a negative Im is simply out of
// range, and Name decides.
const LibraryMaterial* VelkControlLogic::lightEntry(int Im, const std::string& Name) {
    if (Im >= 1 && Im <= MaterialCount()) return &library_[Im - 1];
    int e = GetLibColor(Name);
    if (e == 0) {
        MsgBox(kLightNotInLibrary);
        return nullptr;
    }
    return &library_[e - 1];
}

std::optional<int> VelkControlLogic::QEL_lights_QuickDirectionalLight_Lib(int Im, const std::string& Name, float dX,
                                                                          float dy, float DZ, float SpecVal) {
    const LibraryMaterial* e = lightEntry(Im, Name);
    if (!e) return std::nullopt;
    return QEL_lights_QuickDirectionalLight(dX, dy, DZ, e->v[4], e->v[5], e->v[6], SpecVal);
}

int VelkControlLogic::QEL_lights_QuickPointLight(float PX, float PY, float PZ, float r, float g, float b,
                                                 float lightRange, float SpecVal) {
    Vec3 p = map(PX, PY, PZ);
    return lights_->CreatePointLight(globals_->VectorRecord(p.x, p.y, p.z), r, g, b, lightRange, 0, SpecVal);
}

std::optional<int> VelkControlLogic::QEL_lights_QuickPointLight_Lib(int Im, const std::string& Name, float PX,
                                                                    float PY, float PZ, float lightRange,
                                                                    float SpecVal) {
    const LibraryMaterial* e = lightEntry(Im, Name);
    if (!e) return std::nullopt;
    return QEL_lights_QuickPointLight(PX, PY, PZ, e->v[4], e->v[5], e->v[6], lightRange, SpecVal);
}

int VelkControlLogic::QEL_lights_DefaultGeneralLight() { return lights_->CreateLight(EngineLight{}, 0, true); }

// Fills direction and position whatever the type. Both are mapped, while the range and the
// attenuation values go through as given. Fields not set here keep EngineLight's defaults.
int VelkControlLogic::QEL_lights_GeneralLight(int32_t lType, float PX, float PY, float PZ, float dX, float dy,
                                              float DZ, float dr, float dg, float db, float da, float sr, float sg,
                                              float sb, float sa, float lRange, float FallOff, float Phi, float Theta,
                                              float Att0, float Att1, float Att2) {
    EngineLight l;
    l.type = lType;
    l.diffuse = globals_->ColorRecord(dr, dg, db, da);
    Vec3 d = map(dX, dy, DZ), p = map(PX, PY, PZ);
    l.direction = globals_->VectorRecord(d.x, d.y, d.z);
    l.position = globals_->VectorRecord(p.x, p.y, p.z);
    l.specular = globals_->ColorRecord(sr, sg, sb, sa);
    l.range = lRange;
    l.falloff = FallOff;
    l.attenuation0 = Att0;
    l.attenuation1 = Att1;
    l.attenuation2 = Att2;
    l.theta = Theta;
    l.phi = Phi;
    return lights_->CreateLight(l, 0, false);
}

// ---- navigation ----

void VelkControlLogic::PortMouseDown(int, float x, float y) {
    lastMouseX_ = x;
    lastMouseY_ = y;
}

// Turns a drag step into a camera change and redraws. With buttons equal to 2 the eye and target
// shift together; any other pressed state swings the eye around the target. A drag in port 1 is
// repeated for port 2 when stereo is on.
void VelkControlLogic::PortMouseMove(int port, int buttons, float x, float y, float Ws, float Hs) {
    if (!ready_ || buttons == 0) return;
    PortCamera& c = cameras_.at(check(port));
    float dist = Length({c.FromX, c.FromY, c.FromZ});
    // A port without size or an eye at the origin gives no step.
    if (Ws > 0 && Hs > 0 && dist > 0) {
        EngineCamera& cam = viewports_[check(port)]->GetCamera();
        Mat4 M = cam.GetMatrix();
        // The first two rows are the camera's right and up directions, so the step follows the
        // picture on screen, not the scene's axes.
        Vec3 R1{M.m[0][0], M.m[0][1], M.m[0][2]}, R2{M.m[1][0], M.m[1][1], M.m[1][2]};
        if (buttons == 2) {
            // The step grows with the eye's distance from the origin. At distance 20 in a 400 by
            // 400 port, 10 pixels to the right give 10 * -40 / 400 = -1: the camera goes 1 to its
            // left, so the scene follows the mouse to the right.
            float a = (x - lastMouseX_) * (-2 * dist) / Hs;
            float b = (y - lastMouseY_) * (2 * dist) / Ws;
            if (port == 2 && stereoOn_) b = 0;
            Vec3 D = Add(Scale(R1, a), Scale(R2, b));
            c.FromX += D.x, c.FromY += D.y, c.FromZ += D.z;
            c.AtX += D.x, c.AtY += D.y, c.AtZ += D.z;
        } else {
            float a = (x - lastMouseX_) * 4 / Hs;
            float b = (y - lastMouseY_) * (-4) / Ws;
            // A drag made in port 2 itself turns it only sideways in stereo, while a drag passed
            // on from port 1 is applied in full.
            if (port == 2 && stereoOn_ && !stereoFollowing_) b = 0;
            Vec3 m = Add(Scale(R1, a), Scale(R2, b));
            Vec3 v{c.FromX - c.AtX, c.FromY - c.AtY, c.FromZ - c.AtZ};
            // The length of this vector is used as the angle. In a 400 by 400 port with the target
            // at the origin, 10 pixels sideways give 10 * 4 / 400 = 0.1. The turn is applied to
            // the vector from target to eye, so their distance does not change.
            Vec3 axis = Scale(Cross(m, v), 1 / dist);
            float angle = Length(axis);
            // Without movement the axis has no direction to turn about.
            if (angle > 0) {
                Vec4 v2 = Transform(v, RotationAxis(axis, angle));
                c.FromX = c.AtX + v2.x, c.FromY = c.AtY + v2.y, c.FromZ = c.AtZ + v2.z;
            }
        }
    }
    if (port != 1) {
        lastMouseX_ = x;
        lastMouseY_ = y;
        RenderPort(port);
        return;
    }
    RenderPort(1);
    if (stereoOn_) {
        stereoFollowing_ = true;
        // This has to come before the last position is updated, as port 2 measures the same step
        // against it. The flag is up only for this nested call and lets the vertical part of the
        // turn through.
        PortMouseMove(2, buttons, x, y, Ws, Hs);
        stereoFollowing_ = false;
    }
    lastMouseX_ = x;
    lastMouseY_ = y;
}

void VelkControlLogic::PortResized(int port) {
    if (ready_) viewports_.at(check(port))->Resize();
}

// Left and right (37, 39) change the field of view by 1; up and down (38, 40) bring the eye 2.5 %
// nearer to the target or take it 2.5 % farther away. Other keys return without redrawing.
void VelkControlLogic::PortKeyDown(int port, int keyCode) {
    PortCamera& c = cameras_.at(check(port));
    float f = 0;
    switch (keyCode) {
        case 37: c.FOV += 1; break;
        case 39: c.FOV -= 1; break;
        case 38: f = 0.975f; break;
        case 40: f = 1.025f; break;
        default: return;
    }
    if (f != 0) {
        float d = Length({c.FromX - c.AtX, c.FromY - c.AtY, c.FromZ - c.AtZ});
        // The clipping planes shift with the eye, so they stay at about the same place in the
        // scene. At distance 20 the up key gives s = -0.025 * 20 = -0.5: the eye ends at 19.5, and
        // Far and Near each drop by 0.5. Near is held at 1 or more.
        float s = (f - 1) * d;
        c.Far += s;
        c.Near += s;
        if (c.Near < 1) c.Near = 1;
        c.FromX = c.AtX + f * (c.FromX - c.AtX);
        c.FromY = c.AtY + f * (c.FromY - c.AtY);
        c.FromZ = c.AtZ + f * (c.FromZ - c.AtZ);
    }
    RenderPort(port);
    // In stereo the whole camera is copied to the other port, whichever of the two had the key, so
    // both hold the same view afterwards.
    if (stereoOn_ && port == 1) {
        cameras_[1] = cameras_[0];
        RenderPort(2);
    } else if (stereoOn_ && port == 2) {
        cameras_[0] = cameras_[1];
        RenderPort(1);
    }
}
