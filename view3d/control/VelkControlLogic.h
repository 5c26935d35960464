/*
 * Holds the logic side of a four-port 3D drawing control in one class. The host interface supplies
 * windows, screen size and layout, and an engine provider supplies the drawing engine; the logic
 * borrows both. Ports are counted from 1 in the calls and turned into array indices by check.
 * Scene objects and library materials live in two tables addressed by number, while engine
 * materials travel as int32_t handles. Most shape calls take an object id, the sizes, a place,
 * three angles and a cull setting, and return an int.
 */
#pragma once
// The drawing control's logic, free of any window: the control state (port cameras, colours,
// layout, coordinate mapping), the object and material tables, and every public operation by its
// name. The widget VelkControl (gui/) lends it the windows and forwards its events here.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "view3d/control/EngineInterface.h"
#include "view3d/control/VelkMeshes.h"

// What the logic needs of the window that holds it.
class VelkHost {
public:
    virtual ~VelkHost() = default;
    virtual EngineWindow PortWindow(int port) = 0;  // 1..4
    virtual EngineWindow SetupWindow() = 0;
    virtual void DoEvents() = 0;
    virtual void LayOut() = 0;  // place the ports again (after a layout change)
    virtual float ScreenWidth() = 0;
    virtual float ScreenHeight() = 0;
};

// Far is declared before Near, the same order as the last two arguments of QEL_port_View, so brace
// initialisation must follow it. A camera that was never set has its From and At points both at
// the origin and therefore no viewing direction.
struct PortCamera {
    float FromX = 0, FromY = 0, FromZ = 0, AtX = 0, AtY = 0, AtZ = 0, FOV = 0, Far = 0, Near = 0;
};

// LayoutPorts receives these by reference and a hidden port keeps its last place, so the same
// array has to be passed again on the next layout. A fresh array would leave hidden ports with a
// zero rectangle.
struct PortRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool shown = false;
};

// One entry of the library: values 1..10 (ambient, diffuse, specular, shininess) and a name.
struct LibraryMaterial {
    // Eleven floats, so that value numbers 1 to 10 serve as indices without an offset; v[0] is not
    // one of the values.
    std::array<float, 11> v{};
    std::string name;
};

class VelkControlLogic {
public:
    // The engine provider and the host are held as references, so both must outlive this object.
    VelkControlLogic(EngineProvider& engine, VelkHost& host);
    ~VelkControlLogic();

    // Shell, ports and rendering.
    bool QEL_system_SetUp();
    void Renderman();
    void RenderPort(int i);
    void SetPorts();
    // The plane distances come as Far, then Near. The nine arguments after iPort are all floats,
    // so a swapped pair still compiles.
    void QEL_port_View(int iPort, float FromX, float FromY, float FromZ, float AtX, float AtY, float AtZ, float FOV,
                       float Far, float Near);
    void QEL_port_Shown(int iPort);
    void QEL_port_PortColor(int iPort, float r, float g, float b, float a);
    void QEL_system_refresh();
    void QEL_system_coord(float a11, float a12, float a13, float a21, float a22, float a23, float a31, float a32,
                          float a33);
    void QEL_system_SAEcoordinates(bool UseSAE);
    // The point is taken by value and the result written through references, so a caller may name
    // the same three variables for both.
    void VelkTrans(float Xi, float Yi, float Zi, float& Xo, float& Yo, float& Zo) const;
    // Here the results come first, then the matrix, then the point, which is the reverse of
    // VelkTrans.
    void VelkRotate(float& Xo, float& Yo, float& Zo, const Mat4& mt, float Xi, float Yi, float Zi) const;
    void QEL_system_BackgrondTexture(const std::string& inFile, bool Tiled);
    void QEL_port_MakeSereo(bool OnOff);
    float QEL_screen_Width();
    float QEL_screen_Height();
    void QEL_system_Clear();

    // Materials and the library.
    int QEL_material_LightColor(int iD, float r, float g, float b, float a, float amb);
    // The _Lib forms take a library entry, by Im or by Name, where the plain forms take r, g and
    // b. Alpha and amb still come from the caller.
    int QEL_material_LightColor_Lib(int iD, int Im, const std::string& Name, float a, float amb);
    int QEL_material_QuickColor(int iD, float r, float g, float b, float a);
    int QEL_material_QuickColor_Lib(int iD, int Im, const std::string& Name, float a);
    int QEL_material_FullColor(int iD, float ra, float ga, float ba, float aa, float rd, float gd, float bd, float ad,
                               float rs, float gs, float bs, float aas, float re, float ge, float Be, float ae,
                               float Pow);
    int QEL_material_FullColor_Lib(int iD, int Im, const std::string& Name, float aa, float ad, float aas, float re,
                                   float ge, float Be, float ae);
    // The new count, or nothing when the file could not be read.
    std::optional<int> QEL_material_LoadMaterialFile(const std::string& inFile);
    int GetLibColor(const std::string& Name) const;
    int32_t QEL_Material_MakeColor();
    // iC has the int32_t type that QEL_Material_MakeColor returns, so it is a material handle and
    // not an object id.
    void QEL_Material_DoColor(int32_t iC, int Im, float aa, float ad, float aas, float re, float ge, float Be,
                              float ae);
    void QEL_object_ColorByIndex(int iD, int32_t Im);
    // Im is an int here, while in QEL_object_ColorByIndex it is an int32_t material handle. The
    // compiler accepts either number in both calls, so a mix-up gives no error.
    void QEL_object_SameColorAs(int iD, int Im);
    // iD is an int32_t as for materials, not the object id that neighbouring calls take under the
    // same name.
    void QEL_material_DeleteMaterial(int32_t iD);
    // The class has one highlighted_ number and one highlightSaved_ value, so its state can
    // describe a single highlighted object at a time.
    void QEL_Object_HighLight(int iD);
    void QEL_Object_UnHighLight();

    // Lights.
    void QEL_lights_DefaultLights(int& Ret_ID1, int& Ret_ID2, float SpecVal);
    void QEL_lights_RemoveLight(int iD);
    void QEL_lights_OnOff(int iD, bool OnOrOff);
    int QEL_lights_QuickDirectionalLight(float dX, float dy, float DZ, float r, float g, float b, float SpecVal);
    // The result may be empty, unlike that of the plain form, so test it before using it as a
    // light id.
    std::optional<int> QEL_lights_QuickDirectionalLight_Lib(int Im, const std::string& Name, float dX, float dy,
                                                            float DZ, float SpecVal);
    int QEL_lights_QuickPointLight(float PX, float PY, float PZ, float r, float g, float b, float lightRange,
                                   float SpecVal);
    std::optional<int> QEL_lights_QuickPointLight_Lib(int Im, const std::string& Name, float PX, float PY, float PZ,
                                                      float lightRange, float SpecVal);
    int QEL_lights_DefaultGeneralLight();
    // Called without arguments, it describes a light at (0, 0, -100) with direction (0, 0, 1),
    // which points at the origin. The range of 4000 reaches well past it.
    int QEL_lights_GeneralLight(int32_t lType = 2, float PX = 0, float PY = 0, float PZ = -100, float dX = 0,
                                float dy = 0, float DZ = 1, float dr = 1, float dg = 1, float db = 1, float da = 0,
                                float sr = 1, float sg = 1, float sb = 1, float sa = 0, float lRange = 4000,
                                float FallOff = 4000, float Phi = 1, float Theta = 0.5f, float Att0 = 0,
                                float Att1 = 1, float Att2 = 0);

    // Scene objects.
    int QEL_object_Teapot(int iD, float Size, float PX, float PY, float PZ, float Ax, float Ay, float Az,
                          int32_t ToCull = 1);
    void QEL_object_texture(int iD, const std::string& inFile, bool Shine, int32_t Mode, int32_t Group);
    void QEL_object_PositionThing(int iD, float PX, float PY, float PZ, float Ax, float Ay, float Az);
    void QEL_object_MoveThing(int iD, float PX, float PY, float PZ, float Ax, float Ay, float Az);
    int QEL_object_sphere(int iD, float Radius, int32_t Slice, int32_t Stack, float PX, float PY, float PZ, float Ax,
                          float Ay, float Az, int32_t ToCull);
    int QEL_object_cylinder(int iD, float Radius, float Height, int32_t Slice, bool Capped, float PX, float PY,
                            float PZ, float Ax, float Ay, float Az, int32_t ToCull);
    // Height and the W vector may be left out. They then arrive as zeros, which cannot be told
    // from zeros given on purpose.
    void QEL_object_PlaceCyl(int iD, int32_t putType, float PX, float PY, float PZ, float Vx, float Vy, float Vz,
                             float Height = 0, float Wx = 0, float Wy = 0, float Wz = 0);
    int QEL_object_Block(int iD, float Width, float Height, float Depth, float PX, float PY, float PZ, float Ax,
                         float Ay, float Az, int32_t ToCull);
    int QEL_object_3Dtext(int iD, const std::string& qelText, const std::string& FontName, float Size, float Thick,
                          float Italic, bool Bold, bool Underline, float PX, float PY, float PZ, float Ax, float Ay,
                          float Az, int32_t ToCull);
    // Takes no place or angles, unlike the shape calls above it.
    int QEL_object_InitializeSurface(int iD, float Size, int32_t ToCull);
    void QEL_object_DeleteObject(int iD);
    // No id goes in or comes out, so a line cannot be named in a later call as an object can.
    void QEL_line_DrawLine(float x1, float y1, float Z1, float X2, float Y2, float Z2, float r1, float g1, float b1,
                           float a1, float r2, float g2, float b2, float a2);
    void QEL_object_Triangle(int iD, float x1, float y1, float Z1, float X2, float Y2, float Z2, float X3, float Y3,
                             float z3);
    void QEL_object_Scale(int iD, float sx, float sy, float sz);

    // Generated meshes.
    int QEL_object_Tire(int iD, float Odiam, float Idiam, float Width, int32_t Slice, float PX, float PY, float PZ,
                        float Ax, float Ay, float Az, int32_t ToCull);
    int QEL_object_cylinderTapered(int iD, float Radius1, float Radius2, float Height, int32_t Slice, float PX,
                                   float PY, float PZ, float Ax, float Ay, float Az, int32_t ToCull);
    // RevolveMesh reads its points as two rows, the axial position in row 1 and the radius in row
    // 2, with one column per point counted from 1.
    int QEL_object_Revolve(int iD, int nPoints, const SingleArray2& Points, int32_t Slice, float PX, float PY,
                           float PZ, float Ax, float Ay, float Az, int32_t ToCull);
    int QEL_object_Coil(int iD, float Crad, float Wrad, float nCoils, float Height, int32_t Slice, float PX, float PY,
                        float PZ, float Ax, float Ay, float Az, int32_t ToCull);
    int QEL_object_Coil2(int iD, float Crad, float Wrad, float lCoils, float lHeight, float bCoils, float bHeight,
                         float uCoils, float uHeight, int32_t Slice, float PX, float PY, float PZ, float Ax, float Ay,
                         float Az, int32_t ToCull);
    // ComplexCoilMesh reads rows 1, 3 and 4 of its values as turns, height and wire radius, and
    // rows 1 and 2 of the second array as x and z of the wire's centre.
    int QEL_object_ComplexCoil(int iD, int nVals, const SingleArray2& Vals, const SingleArray2& XY, int32_t Slice,
                               float PX, float PY, float PZ, float Ax, float Ay, float Az, int32_t ToCull);
    int QEL_object_SimpleLeaf1(int iD, float lType, int nStart, int nStop, const SingleArray2& Vals, float PX,
                               float PY, float PZ, float Ax, float Ay, float Az, int32_t ToCull);
    int QEL_object_SimpleLeaf(int iD, float lType, int nStart, int nStop, const SingleArray2& Vals, float PX,
                              float PY, float PZ, float Ax, float Ay, float Az, int32_t ToCull);
    // ComplexLeafMesh reads rows 1 to 8 of its values, one column per station, for the stations
    // nStart to nStop inclusive.
    int QEL_object_ComplexLeaf(int iD, float lType, int nStart, int nStop, const SingleArray2& Vals, float PX,
                               float PY, float PZ, float Ax, float Ay, float Az, int32_t ToCull);
    // Appends the two triangles between edge i1-i2 of two profiles to object jD.
    void VelkVert(int jD, const LeafProfile& prof1, const LeafProfile& prof2, int i1, int i2, int j1, int j2);

    // Navigation (events of the port windows). Buttons: 1 left, 2 right, 4 middle.
    void PortMouseDown(int port, float x, float y);
    // The button values are separate bits, so left and right held together can be given as 3.
    void PortMouseMove(int port, int buttons, float x, float y, float innerWidth, float innerHeight);
    void PortKeyDown(int port, int keyCode);
    // The port window changed its size.
    void PortResized(int port);

    // State, for the widget and for tests.
    bool EngineReady() const { return ready_; }
    int PortLayout() const { return layout_; }
    // Only stores the number; no port moves until the ports are laid out again.
    void SetPortLayout(int layout) { layout_ = layout; }
    // The port number goes through check first, and at() then guards the four-element array. The
    // reference shows later camera changes too.
    const PortCamera& Camera(int port) const { return cameras_.at(check(port)); }
    const std::array<int, 3>& PortBackground(int port) const { return backgrounds_.at(check(port)); }
    bool Perspective() const { return perspective_; }
    void SetPerspective(bool on) { perspective_ = on; }
    bool StereoOn() const { return stereoOn_; }
    // Counts the slots of the table, so a slot whose pointer is empty counts as well.
    int ObjectCount() const { return static_cast<int>(objects_.size()); }
    int MaterialCount() const { return static_cast<int>(library_.size()); }
    // i counts from 1, so entry 1 is element 0. With i = 0 the index -1 converts to a huge
    // unsigned value and at() throws std::out_of_range. Do not hold the reference across a change
    // of library_.
    const LibraryMaterial& LibraryEntry(int i) const { return library_.at(i - 1); }
    int32_t DefaultMaterial() const { return defaultMaterial_; }
    int HighlightedObject() const { return highlighted_; }
    int ColorPanelPort = 1;

    // Where the ports lie in a control of W x H (no gap; a hidden port keeps its last place).
    static void LayoutPorts(int layout, int W, int H, std::array<PortRect, 4>& rects);

private:
    // Turns a port number into the index used for the arrays that have one element per port.
    static size_t check(int port);
    EngineMesh& mesh(int iD);
    int slot(int iD);
    void finish(int n, int32_t ToCull, float PX, float PY, float PZ, float Ax, float Ay, float Az);
    void addAll(int n, const MeshList& v);
    // Takes a function where build takes a finished list, so the mesh can be generated inside the
    // call.
    int buildInSlot(int iD, const std::function<MeshList()>& make, int32_t ToCull, float PX, float PY, float PZ,
                    float Ax, float Ay, float Az);
    int build(int iD, const MeshList& v, int32_t ToCull, float PX, float PY, float PZ, float Ax, float Ay, float Az);
    // There are two results: the entry comes back as a pointer, and sameAs is set through the
    // reference.
    const LibraryMaterial* resolve(int iD, int Im, const std::string& Name, bool& sameAs);
    const LibraryMaterial* lightEntry(int Im, const std::string& Name);
    Vec3 map(float x, float y, float z) const;
    void orient(EngineMesh& m, Vec3 U, const Vec3& A);

    EngineProvider& provider_;
    VelkHost& host_;
    bool ready_ = false;
    int layout_ = 1;
    bool perspective_ = false;
    std::array<PortCamera, 4> cameras_{};
    std::array<std::array<int, 3>, 4> backgrounds_{};
    bool stereoOn_ = false, stereoFollowing_ = false;
    bool mappingOn_ = false, saeMapping_ = false;
    // Starts as the identity, which leaves a point where it is until another matrix is stored.
    Mat4 userMatrix_ = VelkMath::Identity();
    float lastMouseX_ = 0, lastMouseY_ = 0;
    int32_t defaultMaterial_ = 0;

    // Members are destroyed in reverse order of declaration, so objects_, viewports_ and scene_
    // drop their engine references before core_ does. Keep core_ ahead of them.
    std::shared_ptr<EngineCore> core_;
    std::shared_ptr<MaterialFactory> materials_;
    std::shared_ptr<LightEngine> lights_;
    std::shared_ptr<EngineAuxiliary> auxiliary_;
    std::shared_ptr<EngineGlobals> globals_;
    std::shared_ptr<EngineAtmosphere> atmosphere_;
    std::shared_ptr<EngineMath> math_;
    std::shared_ptr<SceneBuilder> scene_;
    std::array<std::shared_ptr<EngineViewport>, 4> viewports_{};
    // Shared pointers, so a mesh lives on while another holder still has it, even after its slot
    // is emptied.
    std::vector<std::shared_ptr<EngineMesh>> objects_;

    std::vector<LibraryMaterial> library_;
    int highlighted_ = 0;
    int32_t highlightSaved_ = 0;
};
