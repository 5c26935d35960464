#pragma once
// The 3-D engine as the drawing control sees it. MemoryEngine implements it: it keeps the scene
// in memory, can log every call with its arguments (the recording engine of the tests), and the
// OpenGL port views draw what it holds. The frame is left-handed: x right, y up, z into the
// screen.
//
// Cull codes: 1 (and 0) none, 2 clockwise faces culled, 3 counter-clockwise faces culled.
#include <cstdint>
#include <memory>
#include <string>

#include "view3d/control/VelkMath.h"

// A window the host lends the engine, by the host's own number.
using EngineWindow = int;

struct EngineColor {
    float r = 0, g = 0, b = 0, a = 0;
};

// Laid out as the classic fixed-function light record.
struct EngineLight {
    int32_t type = 0;  // 1 point, 2 spot, 3 directional
    EngineColor diffuse, specular, ambient;
    Vec3 position, direction;
    float range = 0, falloff = 0, attenuation0 = 0, attenuation1 = 0, attenuation2 = 0;
    float theta = 0, phi = 0;
};

class EngineCamera {
public:
    virtual ~EngineCamera() = default;
    // +y is up; a vertical view takes +z as up.
    virtual void SetLookAt(float fromX, float fromY, float fromZ, float atX, float atY, float atZ) = 0;
    // Rolls the camera about its viewing axis by degrees.
    virtual void Turn(float degrees) = 0;
    // Vertical field of view in degrees.
    virtual void SetPerspective(float fov, float farPlane, float nearPlane) = 0;
    // Parallel projection whose half height is distance x tan(22.5 degrees).
    virtual void SetIsometric(float distance, float farPlane) = 0;
    // Rows: screen right, screen up, viewing direction, eye.
    virtual Mat4 GetMatrix() = 0;
};

class EngineViewport {
public:
    virtual ~EngineViewport() = default;
    virtual void Resize() = 0;
    virtual EngineCamera& GetCamera() = 0;
    virtual void SetBackgroundColor(uint32_t packed) = 0;
};

class EngineMesh {
public:
    virtual ~EngineMesh() = default;
    virtual void CreateTeapot() = 0;
    virtual void CreateSphere(int centre, float radius, int32_t slices, int32_t stacks, bool normals) = 0;
    virtual void CreateBox(float width, float height, float depth, bool normals) = 0;
    // Along y, centred on the origin.
    virtual void CreateCylinder(float radius, float height, int32_t slices, bool capped) = 0;
    virtual void Create3DText(const std::string& text, const std::string& font, float size, float thick,
                              float italic, bool bold, bool underline) = 0;
    // Every three vertices make one triangle.
    virtual void AddVertex(float x, float y, float z, float nx, float ny, float nz) = 0;
    virtual void SetPosition(float x, float y, float z) = 0;
    // Angles in degrees, about x, then y, then z.
    virtual void SetRotation(float ax, float ay, float az) = 0;
    virtual void SetScale(float sx, float sy, float sz) = 0;
    virtual Vec3 GetPosition() = 0;
    virtual Vec3 GetRotation() = 0;
    // Replaces the orientation by a turn about axis (right-hand rule), degrees.
    virtual void RotateAboutAxis(float ax, float ay, float az, float degrees) = 0;
    virtual void SetMaterial(int32_t material, bool allGroups) = 0;
    virtual int32_t GetMaterial(float group) = 0;
    virtual void SetTexture(int32_t texture, float group) = 0;
    virtual void SetTextureMode(bool shine, int32_t mode, int32_t group) = 0;
    virtual void SetCullMode(int32_t code) = 0;
    // Takes the mesh out of the scene.
    virtual void Destroy() = 0;
};

class EngineCore {
public:
    virtual ~EngineCore() = default;
    virtual void Init(EngineWindow window, bool windowed) = 0;
    virtual void SetAngleUnit(int unit) = 0;
    virtual std::shared_ptr<EngineViewport> CreateViewport(EngineWindow window, const std::string& name) = 0;
    virtual void SetViewport(EngineViewport& viewport, bool current) = 0;
    // The camera of the current viewport.
    virtual EngineCamera& GetCamera() = 0;
    virtual void Clear(bool depthOnly) = 0;
    virtual void Present() = 0;
};

class SceneBuilder {
public:
    virtual ~SceneBuilder() = default;
    virtual std::shared_ptr<EngineMesh> CreateMesh(const std::string& name) = 0;
    virtual int32_t LoadTexture(const std::string& file, int width, int height, int colorKey) = 0;
    virtual void RenderAll(bool all) = 0;
};

class MaterialFactory {
public:
    virtual ~MaterialFactory() = default;
    virtual int32_t CreateMaterial(const std::string& name) = 0;
    // Diffuse (r, g, b, a), ambient amb times the colour.
    virtual int32_t CreateLightMaterial(float r, float g, float b, float a, float amb, const std::string& name) = 0;
    // Diffuse and ambient (r, g, b, a); the last value is the specular level.
    virtual int32_t CreateQuickMaterial(float r, float g, float b, float a, float specular) = 0;
    virtual void SetAmbient(int32_t id, float r, float g, float b, float a) = 0;
    virtual void SetDiffuse(int32_t id, float r, float g, float b, float a) = 0;
    virtual void SetSpecular(int32_t id, float r, float g, float b, float a) = 0;
    virtual void SetEmissive(int32_t id, float r, float g, float b, float a) = 0;
    virtual void SetPower(int32_t id, float power) = 0;
    virtual void DeleteMaterial(int32_t id) = 0;
};

class LightEngine {
public:
    virtual ~LightEngine() = default;
    // The light shines along direction; its ambient part is its colour. flags: 0.
    virtual int CreateDirectionalLight(const Vec3& direction, float r, float g, float b, float flags,
                                       float specular) = 0;
    virtual int CreatePointLight(const Vec3& position, float r, float g, float b, float range, float flags,
                                 float specular) = 0;
    virtual int CreateLight(const EngineLight& light, int flags, bool fromDefaults) = 0;
    virtual void EnableLight(int id, bool on) = 0;
    virtual void DeleteLight(int id) = 0;
    virtual void DeleteAllLights() = 0;
};

class EngineGlobals {
public:
    virtual ~EngineGlobals() = default;
    virtual Vec3 VectorRecord(float x, float y, float z) = 0;
    virtual EngineColor ColorRecord(float r, float g, float b, float a) = 0;
    // 0xAARRGGBB; each component is limited to 0..1 first.
    virtual uint32_t PackColor(float r, float g, float b, float a) = 0;
};

class EngineAtmosphere {
public:
    virtual ~EngineAtmosphere() = default;
    // Drawn into the current viewport until its next clear.
    virtual void DrawLine(const Vec3& from, const Vec3& to, uint32_t colour1, uint32_t colour2) = 0;
    virtual void EnableBackgroundTexture(bool on) = 0;
    virtual void SetBackgroundTexture(const std::string& file, bool tiled) = 0;
};

class EngineMath {
public:
    virtual ~EngineMath() = default;
    virtual float Sin(float degrees) = 0;
    virtual float Cos(float degrees) = 0;
    virtual float ArcCos(float x) = 0;  // radians
};

// Called by nothing: kept because set-up creates it.
class EngineAuxiliary {
public:
    virtual ~EngineAuxiliary() = default;
};

// Creates the engine's top-level objects, as set-up asks for them.
class EngineProvider {
public:
    virtual ~EngineProvider() = default;
    virtual std::shared_ptr<EngineCore> NewCore() = 0;
    virtual std::shared_ptr<MaterialFactory> NewMaterialFactory() = 0;
    virtual std::shared_ptr<LightEngine> NewLightEngine() = 0;
    virtual std::shared_ptr<EngineAuxiliary> NewAuxiliary() = 0;
    virtual std::shared_ptr<EngineGlobals> NewGlobals() = 0;
    virtual std::shared_ptr<EngineAtmosphere> NewAtmosphere() = 0;
    virtual std::shared_ptr<EngineMath> NewMath() = 0;
    virtual std::shared_ptr<SceneBuilder> NewSceneBuilder() = 0;
};
