/*
 * Keeps a 3-D scene as plain data and hands out small handle objects through which callers change
 * it. A handle other than the maths one logs its call through Record, then edits state held by the
 * shared MemoryEngine, so a view can read meshes, lights, materials and viewports from there. A
 * frame runs SetViewport, Clear, RenderAll, DrawLine and Present: Clear takes the background,
 * RenderAll the camera, and Present tells the host. Handles hold a plain reference to the engine,
 * which must outlive them. The matrix code at the end turns mesh and camera state into transforms
 * for row vectors, with the translation in the last row.
 */
#include "view3d/control/MemoryEngine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "util/KvError.h"
#include "view3d/control/VelkMeshes.h"

using namespace VelkMath;

namespace {

// Kept in double, so that angles are converted and evaluated at full precision and narrowed to
// float only for the result.
constexpr double kDegree = std::numbers::pi / 180.0;

// Maps 0..1 to 0..255, rounding to the nearest step: 0.5 gives 127.5 and so 128. The clamp comes
// first because a value such as 1.2 would give 306, which does not fit a byte.
uint8_t Byte(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    return static_cast<uint8_t>(std::lround(v * 255.0f));
}

// Floats widen to double inside the braces by themselves, but int and bool variables count as
// narrowing there, which is why the callers write double(...) around them.
std::vector<double> Nums(std::initializer_list<double> v) { return std::vector<double>(v); }

// Edits a camera that lives inside a MemViewport and holds nothing of its own, so several of these
// may stand for the same camera and see each other's changes.
class MemCameraObject : public EngineCamera {
public:
    MemCameraObject(MemoryEngine& e, MemCamera& c) : e_(e), c_(c) {}
    void SetLookAt(float fx, float fy, float fz, float ax, float ay, float az) override {
        e_.Record("EngineCamera.SetLookAt", Nums({fx, fy, fz, ax, ay, az}));
        c_.from = {fx, fy, fz};
        c_.at = {ax, ay, az};
        // A new aim starts level, so a roll has to be applied after SetLookAt; a Turn made before
        // it is lost.
        c_.roll = 0;
    }
    void Turn(float degrees) override {
        e_.Record("EngineCamera.Turn", Nums({degrees}));
        // Rolls add up: Turn(10) twice leaves 20 degrees until the next SetLookAt.
        c_.roll += degrees;
    }
    // Sets the flag by which ProjectionMatrix picks its branch. The parallel distance is left as
    // it was, while farPlane is shared by both kinds of projection.
    void SetPerspective(float fov, float farPlane, float nearPlane) override {
        e_.Record("EngineCamera.SetPerspective", Nums({fov, farPlane, nearPlane}));
        c_.perspective = true;
        c_.fov = fov;
        c_.farPlane = farPlane;
        c_.nearPlane = nearPlane;
    }
    void SetIsometric(float distance, float farPlane) override {
        e_.Record("EngineCamera.SetIsometric", Nums({distance, farPlane}));
        c_.perspective = false;
        c_.isoDistance = distance;
        c_.farPlane = farPlane;
    }
    // Worked out at each call from the live eye, target and roll, not from the copy RenderAll took
    // for the frame.
    Mat4 GetMatrix() override {
        e_.Record("EngineCamera.GetMatrix");
        return c_.WorldMatrix();
    }

private:
    MemoryEngine& e_;
    MemCamera& c_;
};

// The host's handle on a viewport. It shares ownership of the state with the engine's list, so the
// state stays valid for as long as the handle is held.
class MemViewportObject : public EngineViewport {
public:
    // The camera is bound through v_ because v has been moved from by then. This relies on v_
    // being declared before camera_, as members are initialised in the order of declaration.
    MemViewportObject(MemoryEngine& e, std::shared_ptr<MemViewport> v)
        : e_(e), v_(std::move(v)), camera_(e, v_->camera) {}
    void Resize() override { e_.Record("EngineViewport.Resize", Nums({double(v_->window)})); }
    EngineCamera& GetCamera() override {
        e_.Record("EngineViewport.GetCamera", Nums({double(v_->window)}));
        return camera_;
    }
    void SetBackgroundColor(uint32_t packed) override {
        e_.Record("EngineViewport.SetBackgroundColor", Nums({double(v_->window), double(packed)}));
        // Takes effect at the next Clear, which copies it to frameBackground; a frame already
        // cleared keeps its colour.
        v_->background = packed;
    }
    // Lets MemCore::SetViewport get from the interface back to the stored viewport.
    MemViewport& State() { return *v_; }

private:
    MemoryEngine& e_;
    std::shared_ptr<MemViewport> v_;
    MemCameraObject camera_;
};

// A handle on one MemMesh. Shape calls replace or extend the vertices and raise version;
// placement, material and cull calls leave both alone, since WorldMatrix applies the placement
// separately. Sharing ownership keeps the record readable after Destroy has taken it out of the
// scene.
class MemMeshObject : public EngineMesh {
public:
    MemMeshObject(MemoryEngine& e, std::shared_ptr<MemMesh> m) : e_(e), m_(std::move(m)) {}
    void CreateTeapot() override {
        rec("CreateTeapot", {});
        fill(TeapotMesh());
    }
    // The shape depends on radius, slices and stacks; centre and normals go to the log and nowhere
    // else.
    void CreateSphere(int centre, float radius, int32_t slices, int32_t stacks, bool normals) override {
        rec("CreateSphere", {double(centre), radius, double(slices), double(stacks), double(normals)});
        fill(SphereMesh(radius, slices, stacks));
    }
    void CreateBox(float width, float height, float depth, bool normals) override {
        rec("CreateBox", {width, height, depth, double(normals)});
        fill(BoxMesh(width, height, depth));
    }
    void CreateCylinder(float radius, float height, int32_t slices, bool capped) override {
        rec("CreateCylinder", {radius, height, double(slices), double(capped)});
        fill(CylinderMesh(radius, height, slices, capped));
    }
    void Create3DText(const std::string& text, const std::string& font, float size, float thick, float italic,
                      bool bold, bool underline) override {
        // Goes to Record directly because rec has no place for a text. Text and font share one
        // field, joined by a bar: "Hello" in Arial is logged as "Hello|Arial".
        e_.Record("EngineMesh.Create3DText", Nums({size, thick, italic, double(bold), double(underline)}),
                  text + "|" + font, m_->serial);
        // Without a textMesher the call is logged and the mesh keeps the vertices and version it
        // had.
        if (e_.textMesher) fill(e_.textMesher(text, font, size, thick, italic, bold, underline));
    }
    void AddVertex(float x, float y, float z, float nx, float ny, float nz) override {
        rec("AddVertex", {x, y, z, nx, ny, nz});
        // Appends, so vertices added after a Create call extend that shape, whereas a Create call
        // after this one discards them.
        m_->vertices.push_back({{x, y, z}, {nx, ny, nz}});
        ++m_->version;
    }
    void SetPosition(float x, float y, float z) override {
        rec("SetPosition", {x, y, z});
        m_->position = {x, y, z};
    }
    void SetRotation(float ax, float ay, float az) override {
        rec("SetRotation", {ax, ay, az});
        // The angles are kept as a matrix, which replaces the earlier orientation; turns do not
        // accumulate.
        m_->orientation = EulerMatrix({ax, ay, az});
    }
    void SetScale(float sx, float sy, float sz) override {
        rec("SetScale", {sx, sy, sz});
        m_->scale = {sx, sy, sz};
    }
    Vec3 GetPosition() override {
        rec("GetPosition", {});
        return m_->position;
    }
    Vec3 GetRotation() override {
        rec("GetRotation", {});
        // Derived back from the matrix, because RotateAboutAxis may have set an orientation that
        // was never given as three angles.
        return EulerOf(m_->orientation);
    }
    void RotateAboutAxis(float ax, float ay, float az, float degrees) override {
        rec("RotateAboutAxis", {ax, ay, az, degrees});
        // RotationAxis is given radians: 90 degrees becomes about 1.571.
        m_->orientation = RotationAxis({ax, ay, az}, static_cast<float>(degrees * kDegree));
    }
    void SetMaterial(int32_t material, bool allGroups) override {
        rec("SetMaterial", {double(material), double(allGroups)});
        // One material serves the whole mesh, so allGroups is logged without effect, and
        // GetMaterial answers the same id for any group.
        m_->material = material;
    }
    int32_t GetMaterial(float group) override {
        rec("GetMaterial", {group});
        return m_->material;
    }
    void SetTexture(int32_t texture, float group) override {
        rec("SetTexture", {double(texture), group});
        m_->texture = texture;
    }
    void SetTextureMode(bool shine, int32_t mode, int32_t group) override {
        rec("SetTextureMode", {double(shine), double(mode), double(group)});
        m_->shine = shine;
    }
    void SetCullMode(int32_t code) override {
        rec("SetCullMode", {double(code)});
        m_->cull = code;
    }
    void Destroy() override {
        rec("Destroy", {});
        // m_ still owns the mesh here, so the reference stays valid while Forget drops the
        // engine's share of it.
        e_.Forget(*m_);
    }

private:
    // Logs under the interface's name with the mesh's serial as target, so that calls on different
    // meshes can be told apart.
    void rec(const char* name, std::vector<double> args) {
        e_.Record(std::string("EngineMesh.") + name, std::move(args), {}, m_->serial);
    }
    // Replaces the whole vertex list and raises version, by which a reader that remembers the last
    // number can tell that the shape changed.
    void fill(std::vector<MeshVertex> v) {
        m_->vertices = std::move(v);
        ++m_->version;
    }
    MemoryEngine& e_;
    std::shared_ptr<MemMesh> m_;
};

// Drives the frame. The current viewport is engine state shared by all cores, but the camera
// handle belongs to this core, so GetCamera works once SetViewport was called on this same object.
class MemCore : public EngineCore {
public:
    explicit MemCore(MemoryEngine& e) : e_(e) {}
    void Init(EngineWindow window, bool windowed) override {
        e_.Record("EngineCore.Init", Nums({double(window), double(windowed)}));
    }
    void SetAngleUnit(int unit) override {
        e_.Record("EngineCore.SetAngleUnit", Nums({double(unit)}));
        e_.angleUnit = unit;
    }
    std::shared_ptr<EngineViewport> CreateViewport(EngineWindow window, const std::string& name) override {
        e_.Record("EngineCore.CreateViewport", Nums({double(window)}), name);
        auto v = std::make_shared<MemViewport>();
        v->window = window;
        // A window keeps one viewport: a new one replaces the old.
        auto& all = e_.viewports;
        all.erase(std::remove_if(all.begin(), all.end(), [&](auto& o) { return o->window == window; }), all.end());
        all.push_back(v);
        if (e_.current && e_.current->window == window) e_.current = v.get();
        return std::make_shared<MemViewportObject>(e_, v);
    }
    void SetViewport(EngineViewport& viewport, bool current) override {
        // The cast is unchecked: the viewport must come from a MemoryEngine's CreateViewport, not
        // from another implementation of the interface.
        auto& v = static_cast<MemViewportObject&>(viewport).State();
        e_.Record("EngineCore.SetViewport", Nums({double(v.window), double(current)}));
        e_.current = &v;
        // Bound to the viewport's own camera, so changes made through GetCamera here and through
        // the viewport's handle reach the same data.
        currentCamera_ = std::make_unique<MemCameraObject>(e_, v.camera);
    }
    EngineCamera& GetCamera() override {
        e_.Record("EngineCore.GetCamera");
        // The call is logged before this check, so a failed request still shows in the log.
        if (!currentCamera_) throw KvError("No viewport is current", 91);
        return *currentCamera_;
    }
    void Clear(bool depthOnly) override {
        e_.Record("EngineCore.Clear", Nums({double(depthOnly)}));
        if (!e_.current) return;
        // Lines last until this point, so DrawLine has to follow Clear within a frame.
        e_.current->lines.clear();
        e_.current->frameBackground = e_.current->background;
    }
    void Present() override {
        // Window 0 is logged when no viewport is current, and onPresent is then not called.
        int w = e_.current ? e_.current->window : 0;
        e_.Record("EngineCore.Present", Nums({double(w)}));
        if (e_.current && e_.onPresent) e_.onPresent(w);
    }

private:
    MemoryEngine& e_;
    std::unique_ptr<MemCameraObject> currentCamera_;
};

class MemScene : public SceneBuilder {
public:
    explicit MemScene(MemoryEngine& e) : e_(e) {}
    std::shared_ptr<EngineMesh> CreateMesh(const std::string& name) override {
        auto m = std::make_shared<MemMesh>();
        // Serials only grow and new meshes go to the end of the list, which keeps it sorted by
        // serial. Mesh and Forget search it by halves and depend on that order.
        m->serial = e_.nextMesh++;
        e_.Record("SceneBuilder.CreateMesh", {}, name, m->serial);
        e_.meshes.push_back(m);
        return std::make_shared<MemMeshObject>(e_, m);
    }
    int32_t LoadTexture(const std::string& file, int width, int height, int colorKey) override {
        e_.Record("SceneBuilder.LoadTexture", Nums({double(width), double(height), double(colorKey)}), file);
        // The file is not opened here; the id just stands for its name. Loading the same file
        // twice gives two ids.
        int32_t id = e_.nextTexture++;
        e_.textures[id] = file;
        return id;
    }
    void RenderAll(bool all) override {
        e_.Record("SceneBuilder.RenderAll", Nums({double(all)}));
        if (!e_.current) return;
        // The frame keeps a copy of the camera, so moving the live one afterwards does not shift
        // the picture until the next RenderAll. Meshes are not copied.
        e_.current->frameCamera = e_.current->camera;
        e_.current->rendered = true;
    }

private:
    MemoryEngine& e_;
};

// Issues material ids and edits the records behind them. Meshes store the id alone, so a change
// here shows on each mesh that uses it.
class MemMaterials : public MaterialFactory {
public:
    explicit MemMaterials(MemoryEngine& e) : e_(e) {}
    int32_t CreateMaterial(const std::string& name) override {
        int32_t id = e_.nextMaterial++;
        e_.Record("MaterialFactory.CreateMaterial", {}, name, id);
        MemMaterial m;
        m.name = name;
        e_.materials[id] = m;
        return id;
    }
    int32_t CreateLightMaterial(float r, float g, float b, float a, float amb, const std::string& name) override {
        int32_t id = e_.nextMaterial++;
        e_.Record("MaterialFactory.CreateLightMaterial", Nums({r, g, b, a, amb}), name, id);
        MemMaterial m;
        m.name = name;
        m.diffuse = {r, g, b, a};
        // The level scales the colour but not alpha: red 0.8 with amb 0.5 gives ambient red 0.4.
        m.ambient = {r * amb, g * amb, b * amb, a};
        e_.materials[id] = m;
        return id;
    }
    int32_t CreateQuickMaterial(float r, float g, float b, float a, float specular) override {
        int32_t id = e_.nextMaterial++;
        e_.Record("MaterialFactory.CreateQuickMaterial", Nums({r, g, b, a, specular}), {}, id);
        MemMaterial m;
        m.diffuse = {r, g, b, a};
        m.ambient = {r, g, b, a};
        // The level becomes a grey highlight, independent of the material's colour.
        m.specular = {specular, specular, specular, 1};
        e_.materials[id] = m;
        return id;
    }
    void SetAmbient(int32_t id, float r, float g, float b, float a) override {
        e_.Record("MaterialFactory.SetAmbient", Nums({r, g, b, a}), {}, id);
        at(id).ambient = {r, g, b, a};
    }
    void SetDiffuse(int32_t id, float r, float g, float b, float a) override {
        e_.Record("MaterialFactory.SetDiffuse", Nums({r, g, b, a}), {}, id);
        at(id).diffuse = {r, g, b, a};
    }
    void SetSpecular(int32_t id, float r, float g, float b, float a) override {
        e_.Record("MaterialFactory.SetSpecular", Nums({r, g, b, a}), {}, id);
        at(id).specular = {r, g, b, a};
    }
    void SetEmissive(int32_t id, float r, float g, float b, float a) override {
        e_.Record("MaterialFactory.SetEmissive", Nums({r, g, b, a}), {}, id);
        at(id).emissive = {r, g, b, a};
    }
    void SetPower(int32_t id, float power) override {
        e_.Record("MaterialFactory.SetPower", Nums({power}), {}, id);
        at(id).power = power;
    }
    void DeleteMaterial(int32_t id) override {
        e_.Record("MaterialFactory.DeleteMaterial", {}, {}, id);
        // An unknown id is ignored, unlike in DeleteLight. Meshes may keep the erased id;
        // MaterialOf then answers the default material.
        e_.materials.erase(id);
    }

private:
    // A material the engine never issued is created on first use, as the classic engines do.
    MemMaterial& at(int32_t id) { return e_.materials[id]; }
    MemoryEngine& e_;
};

// Issues light ids and stores each light with an on flag. New lights start switched on, and
// switching one off keeps its settings.
class MemLights : public LightEngine {
public:
    explicit MemLights(MemoryEngine& e) : e_(e) {}
    int CreateDirectionalLight(const Vec3& d, float r, float g, float b, float flags, float specular) override {
        int id = e_.nextLight++;
        e_.Record("LightEngine.CreateDirectionalLight", Nums({d.x, d.y, d.z, r, g, b, flags, specular}), {}, id);
        EngineLight l;
        l.type = 3;
        l.direction = d;
        l.diffuse = {r, g, b, 1};
        l.ambient = {r, g, b, 1};
        // The highlight is the light's colour times the level: green 0.5 at level 0.4 gives 0.2.
        l.specular = {r * specular, g * specular, b * specular, 1};
        e_.lights[id] = {l, true};
        return id;
    }
    int CreatePointLight(const Vec3& p, float r, float g, float b, float range, float flags, float specular) override {
        int id = e_.nextLight++;
        e_.Record("LightEngine.CreatePointLight", Nums({p.x, p.y, p.z, r, g, b, range, flags, specular}), {}, id);
        EngineLight l;
        l.type = 1;
        l.position = p;
        l.range = range;
        // The classic formula divides by a0 + a1*d + a2*d*d. With 1, 0, 0 the divisor is 1, so the
        // light does not fade with distance; all zeros would divide by zero.
        l.attenuation0 = 1;
        l.diffuse = {r, g, b, 1};
        l.ambient = {r, g, b, 1};
        l.specular = {r * specular, g * specular, b * specular, 1};
        e_.lights[id] = {l, true};
        return id;
    }
    int CreateLight(const EngineLight& l, int flags, bool fromDefaults) override {
        int id = e_.nextLight++;
        // Readers of the log find values by position, so the order matters: the type is at index
        // 0, the position at 1 to 3 and the range at 15.
        e_.Record("LightEngine.CreateLight",
                  Nums({double(l.type), l.position.x, l.position.y, l.position.z, l.direction.x, l.direction.y,
                        l.direction.z, l.diffuse.r, l.diffuse.g, l.diffuse.b, l.diffuse.a, l.specular.r,
                        l.specular.g, l.specular.b, l.specular.a, l.range, l.falloff, l.attenuation0,
                        l.attenuation1, l.attenuation2, l.theta, l.phi, double(flags), double(fromDefaults)}),
                  {}, id);
        e_.lights[id] = {l, true};
        return id;
    }
    void EnableLight(int id, bool on) override {
        e_.Record("LightEngine.EnableLight", Nums({double(on)}), {}, id);
        auto it = e_.lights.find(id);
        if (it == e_.lights.end()) throw KvError("Invalid light", 5);
        it->second.on = on;
    }
    void DeleteLight(int id) override {
        e_.Record("LightEngine.DeleteLight", {}, {}, id);
        // erase answers how many entries it removed, so 0 means the id was unknown or already
        // deleted.
        if (!e_.lights.erase(id)) throw KvError("Invalid light", 5);
    }
    void DeleteAllLights() override {
        e_.Record("LightEngine.DeleteAllLights");
        // The id counter is not reset, so a light made afterwards does not take over the id of a
        // removed one.
        e_.lights.clear();
    }

private:
    MemoryEngine& e_;
};

class MemGlobals : public EngineGlobals {
public:
    explicit MemGlobals(MemoryEngine& e) : e_(e) {}
    Vec3 VectorRecord(float x, float y, float z) override {
        e_.Record("EngineGlobals.VectorRecord", Nums({x, y, z}));
        return {x, y, z};
    }
    EngineColor ColorRecord(float r, float g, float b, float a) override {
        e_.Record("EngineGlobals.ColorRecord", Nums({r, g, b, a}));
        return {r, g, b, a};
    }
    uint32_t PackColor(float r, float g, float b, float a) override {
        e_.Record("EngineGlobals.PackColor", Nums({r, g, b, a}));
        return PackEngineColor(r, g, b, a);
    }

private:
    MemoryEngine& e_;
};

class MemAtmosphere : public EngineAtmosphere {
public:
    explicit MemAtmosphere(MemoryEngine& e) : e_(e) {}
    void DrawLine(const Vec3& a, const Vec3& b, uint32_t c1, uint32_t c2) override {
        e_.Record("EngineAtmosphere.DrawLine", Nums({a.x, a.y, a.z, b.x, b.y, b.z, double(c1), double(c2)}));
        // With no current viewport the line is logged and then dropped.
        if (e_.current) e_.current->lines.push_back({a, b, c1, c2});
    }
    void EnableBackgroundTexture(bool on) override {
        e_.Record("EngineAtmosphere.EnableBackgroundTexture", Nums({double(on)}));
        // The switch and the file are stored apart and for the whole engine, not per viewport, so
        // they can be set in either order.
        e_.backgroundTextureOn = on;
    }
    void SetBackgroundTexture(const std::string& file, bool tiled) override {
        e_.Record("EngineAtmosphere.SetBackgroundTexture", Nums({double(tiled)}), file);
        e_.backgroundTexture = file;
        e_.backgroundTiled = tiled;
    }

private:
    MemoryEngine& e_;
};

class MemMath : public EngineMath {
public:
    explicit MemMath(MemoryEngine& e) : e_(e) {}
    float Sin(float d) override { return static_cast<float>(std::sin(d * kDegree)); }
    float Cos(float d) override { return static_cast<float>(std::cos(d * kDegree)); }
    // Rounding can push the cosine of two unit vectors slightly past 1, for which acos gives NaN;
    // the clamp turns 1.0000001 into an angle of 0.
    float ArcCos(float x) override { return std::acos(std::clamp(x, -1.0f, 1.0f)); }

private:
    MemoryEngine& e_;
};

}  // namespace

// Alpha goes into the top byte, then red, green and blue: (1, 0.5, 0, 1) packs to 0xFFFF8000.
uint32_t PackEngineColor(float r, float g, float b, float a) {
    return (uint32_t(Byte(a)) << 24) | (uint32_t(Byte(r)) << 16) | (uint32_t(Byte(g)) << 8) | uint32_t(Byte(b));
}

// Reverses PackEngineColor up to its rounding: a green of 0.5 was stored as 128 and comes back as
// about 0.502.
EngineColor UnpackEngineColor(uint32_t p) {
    return {((p >> 16) & 255) / 255.0f, ((p >> 8) & 255) / 255.0f, (p & 255) / 255.0f, ((p >> 24) & 255) / 255.0f};
}

// Scales first, then turns, then moves, so the scale follows the mesh's own axes and the position
// is not scaled. Unrotated, with scale 2 and position (10, 0, 0), the vertex (1, 0, 0) lands at
// (12, 0, 0).
Mat4 MemMesh::WorldMatrix() const {
    Mat4 s = Identity();
    s.m[0][0] = scale.x;
    s.m[1][1] = scale.y;
    s.m[2][2] = scale.z;
    Mat4 w = Multiply(s, orientation);
    w.m[3][0] += position.x;
    w.m[3][1] += position.y;
    w.m[3][2] += position.z;
    return w;
}

Mat4 MemCamera::WorldMatrix() const {
    Vec3 look = Normalize(Subtract(at, from));
    // Eye and target coincide, which gives no direction; the camera then looks along +z.
    if (Length(look) == 0) look = {0, 0, 1};
    Vec3 up{0, 1, 0};
    // Looking straight up or down makes +y parallel to the view, and the cross product below would
    // vanish. With +z as up, a view straight down has +x to the right and +z at the top of the
    // screen.
    if (Length(Cross(up, look)) < 1e-6f) up = {0, 0, 1};
    // The order of the factors makes the frame left-handed: up (0, 1, 0) crossed with look (0, 0,
    // 1) gives right (1, 0, 0).
    Vec3 right = Normalize(Cross(up, look));
    Vec3 trueUp = Cross(look, right);
    if (roll != 0) {
        double a = roll * kDegree;
        float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
        // Both new axes are computed from the old pair before either is replaced. A roll of 90
        // degrees on a level camera turns right into (0, 1, 0) and up into (-1, 0, 0).
        Vec3 r2 = Add(Scale(right, c), Scale(trueUp, s));
        Vec3 u2 = Subtract(Scale(trueUp, c), Scale(right, s));
        right = r2;
        trueUp = u2;
    }
    Mat4 m = Identity();
    m.m[0] = {right.x, right.y, right.z, 0};
    m.m[1] = {trueUp.x, trueUp.y, trueUp.z, 0};
    m.m[2] = {look.x, look.y, look.z, 0};
    m.m[3] = {from.x, from.y, from.z, 1};
    return m;
}

// Inverts WorldMatrix without a general inversion: the axes are perpendicular unit vectors, so the
// transpose undoes the turn and the dot products undo the move. With the eye at (0, 0, -5) looking
// at the origin, the origin comes out at depth 5.
Mat4 MemCamera::ViewMatrix() const {
    Mat4 w = WorldMatrix();
    Vec3 r{w.m[0][0], w.m[0][1], w.m[0][2]}, u{w.m[1][0], w.m[1][1], w.m[1][2]},
        l{w.m[2][0], w.m[2][1], w.m[2][2]};
    Mat4 v = Identity();
    v.m[0] = {r.x, u.x, l.x, 0};
    v.m[1] = {r.y, u.y, l.y, 0};
    v.m[2] = {r.z, u.z, l.z, 0};
    v.m[3] = {-Dot(r, from), -Dot(u, from), -Dot(l, from), 1};
    return v;
}

// Depth maps to -1..1 as OpenGL expects, and aspect is width over height. Unusable settings are
// replaced, so the divisions below stay defined.
Mat4 MemCamera::ProjectionMatrix(float aspect) const {
    if (aspect <= 0) aspect = 1;
    Mat4 p;
    if (perspective) {
        // Forces 0 < n < f: near 0 becomes 0.01, and a far plane at or before the near one is put
        // 1 beyond it.
        float n = nearPlane > 0 ? nearPlane : 0.01f, f = farPlane > n ? farPlane : n + 1;
        float fovd = (fov > 0.5f && fov < 179.5f) ? fov : 45.0f;
        float ys = static_cast<float>(1.0 / std::tan(fovd * kDegree / 2));
        p.m[0][0] = ys / aspect;
        p.m[1][1] = ys;
        p.m[2][2] = (f + n) / (f - n);
        // Copies the view depth into w, so the later division makes far things smaller. At depth n
        // the result is -n / n = -1, at depth f it is 1.
        p.m[2][3] = 1;
        p.m[3][2] = -2 * f * n / (f - n);
    } else {
        // Half the height a 45-degree perspective view shows at that distance: 10 gives about
        // 4.14, so y = 4.14 reaches the top edge. Distance 0 falls back to 1.
        float hh = static_cast<float>(std::fabs(isoDistance) * std::tan(22.5 * kDegree));
        if (hh <= 0) hh = 1;
        float f = farPlane > 0 ? farPlane : 1000;
        float n = -f;  // a parallel view shows what lies behind the eye as well
        p.m[0][0] = 1 / (hh * aspect);
        p.m[1][1] = 1 / hh;
        p.m[2][2] = 2 / (f - n);
        p.m[3][2] = -(f + n) / (f - n);
        p.m[3][3] = 1;
    }
    return p;
}

MemoryEngine::MemoryEngine() = default;
MemoryEngine::~MemoryEngine() = default;

// Takes a mesh out of the scene once; a second call returns at the alive test, so version and the
// list are not touched again.
void MemoryEngine::Forget(MemMesh& m) {
    if (!m.alive) return;
    m.alive = false;
    // The handle may outlive the mesh; its vertices go now.
    std::vector<MeshVertex>().swap(m.vertices);
    ++m.version;
    // Finds the first serial not below this one, then compares addresses, so that nothing but this
    // very mesh is erased.
    auto it = std::lower_bound(meshes.begin(), meshes.end(), m.serial,
                               [](const std::shared_ptr<MemMesh>& a, int s) { return a->serial < s; });
    if (it != meshes.end() && it->get() == &m) meshes.erase(it);
}

// Answers null for a serial that was never issued or whose mesh was destroyed. The pointer does
// not own the mesh.
MemMesh* MemoryEngine::Mesh(int serial) const {
    auto it = std::lower_bound(meshes.begin(), meshes.end(), serial,
                               [](const std::shared_ptr<MemMesh>& a, int s) { return a->serial < s; });
    return it != meshes.end() && (*it)->serial == serial ? it->get() : nullptr;
}

// With logging off the call costs no log entry, but the handle still changes the scene.
void MemoryEngine::Record(std::string name, std::vector<double> args, std::string text, int target) {
    if (!logging) return;
    log.push_back({std::move(name), std::move(args), std::move(text), target});
}

// Matches the full name, such as "EngineMesh.SetScale", and returns copies in call order, which
// later logging does not disturb.
std::vector<MemoryEngine::Call> MemoryEngine::Calls(const std::string& name) const {
    std::vector<Call> out;
    for (auto& c : log)
        if (c.name == name) out.push_back(c);
    return out;
}

int MemoryEngine::CountOf(const std::string& name) const {
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](auto& c) { return c.name == name; }));
}

std::vector<std::string> MemoryEngine::Names(const std::string& prefix) const {
    std::vector<std::string> out;
    // A name shorter than the prefix does not match, and an empty prefix matches every call.
    for (auto& c : log)
        if (c.name.compare(0, prefix.size(), prefix) == 0) out.push_back(c.name);
    return out;
}

// Looks up without inserting, unlike the setters of MemMaterials, so drawing with an unknown id
// adds no material.
const MemMaterial& MemoryEngine::MaterialOf(int32_t id) const {
    auto it = materials.find(id);
    return it == materials.end() ? defaultMaterial_ : it->second;
}

MemViewport* MemoryEngine::ViewportOf(EngineWindow window) const {
    for (auto& v : viewports)
        if (v->window == window) return v.get();
    return nullptr;
}

// The object returned works on this engine's state, so a second core shares its viewports but
// needs its own SetViewport before GetCamera.
std::shared_ptr<EngineCore> MemoryEngine::NewCore() {
    Record("Create EngineCore");
    return std::make_shared<MemCore>(*this);
}
std::shared_ptr<MaterialFactory> MemoryEngine::NewMaterialFactory() {
    Record("Create MaterialFactory");
    return std::make_shared<MemMaterials>(*this);
}
std::shared_ptr<LightEngine> MemoryEngine::NewLightEngine() {
    Record("Create LightEngine");
    return std::make_shared<MemLights>(*this);
}
std::shared_ptr<EngineAuxiliary> MemoryEngine::NewAuxiliary() {
    Record("Create EngineAuxiliary");
    return std::make_shared<EngineAuxiliary>();
}
std::shared_ptr<EngineGlobals> MemoryEngine::NewGlobals() {
    Record("Create EngineGlobals");
    return std::make_shared<MemGlobals>(*this);
}
std::shared_ptr<EngineAtmosphere> MemoryEngine::NewAtmosphere() {
    Record("Create EngineAtmosphere");
    return std::make_shared<MemAtmosphere>(*this);
}
std::shared_ptr<EngineMath> MemoryEngine::NewMath() {
    Record("Create EngineMath");
    return std::make_shared<MemMath>(*this);
}
std::shared_ptr<SceneBuilder> MemoryEngine::NewSceneBuilder() {
    Record("Create SceneBuilder");
    return std::make_shared<MemScene>(*this);
}
