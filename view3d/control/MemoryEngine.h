#pragma once
// The engine of the drawing control as a scene held in memory. Every call can be logged with its
// arguments (tests read the log); the OpenGL port views draw the meshes, materials, lights and
// per-viewport frames it holds.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "view3d/control/EngineInterface.h"

struct MeshVertex {
    Vec3 p, n;
};

struct MemMaterial {
    EngineColor ambient{0, 0, 0, 1}, diffuse{1, 1, 1, 1}, specular{0, 0, 0, 1}, emissive{0, 0, 0, 1};
    float power = 0;
    std::string name;
};

struct MemMesh {
    int serial = 0;  // engine's own number, in creation order from 1
    std::vector<MeshVertex> vertices;
    int version = 0;  // grows with every change of the vertices
    Vec3 position, scale{1, 1, 1};
    Mat4 orientation = VelkMath::Identity();
    int32_t material = 0;
    int32_t texture = 0;
    bool shine = false;
    int32_t cull = 0;
    bool alive = true;
    // Scale, then turn, then move.
    Mat4 WorldMatrix() const;
};

// What a viewport's camera holds; the matrices follow from it.
struct MemCamera {
    Vec3 from{0, 0, -1}, at;
    float roll = 0;  // degrees
    bool perspective = false;
    float fov = 45, farPlane = 1000, nearPlane = 1, isoDistance = 1;
    // Rows right, up, viewing direction, eye.
    Mat4 WorldMatrix() const;
    Mat4 ViewMatrix() const;
    // Projection to OpenGL's clip space (depth -1..1) for the given width / height.
    Mat4 ProjectionMatrix(float aspect) const;
};

struct MemLine {
    Vec3 from, to;
    uint32_t colour1 = 0, colour2 = 0;
};

struct MemViewport {
    EngineWindow window = 0;
    uint32_t background = 0xFF000000u;
    MemCamera camera;
    // What the last rendering showed: its camera, its lines; valid after the first RenderAll.
    bool rendered = false;
    MemCamera frameCamera;
    uint32_t frameBackground = 0xFF000000u;
    std::vector<MemLine> lines;
};

struct MemLight {
    EngineLight light;
    bool on = true;
};

class MemoryEngine : public EngineProvider {
public:
    struct Call {
        std::string name;          // "EngineMesh.SetPosition"
        std::vector<double> args;  // the numbers, in order
        std::string text;          // the text arguments, joined by "|"
        int target = 0;            // the mesh's serial for mesh calls, the material id for its setters
    };

    MemoryEngine();
    ~MemoryEngine() override;

    std::shared_ptr<EngineCore> NewCore() override;
    std::shared_ptr<MaterialFactory> NewMaterialFactory() override;
    std::shared_ptr<LightEngine> NewLightEngine() override;
    std::shared_ptr<EngineAuxiliary> NewAuxiliary() override;
    std::shared_ptr<EngineGlobals> NewGlobals() override;
    std::shared_ptr<EngineAtmosphere> NewAtmosphere() override;
    std::shared_ptr<EngineMath> NewMath() override;
    std::shared_ptr<SceneBuilder> NewSceneBuilder() override;

    // The log.
    bool logging = false;
    std::vector<Call> log;
    void Record(std::string name, std::vector<double> args = {}, std::string text = {}, int target = 0);
    std::vector<Call> Calls(const std::string& name) const;
    int CountOf(const std::string& name) const;
    // The names of the log in order, only those that start with prefix (all for "").
    std::vector<std::string> Names(const std::string& prefix = "") const;

    // Present of a viewport; the host repaints that window.
    std::function<void(EngineWindow)> onPresent;
    // Builds the triangles of a 3-D text (the windows layer has the fonts); none without it.
    std::function<std::vector<MeshVertex>(const std::string& text, const std::string& font, float size,
                                          float thick, float italic, bool bold, bool underline)>
        textMesher;

    // The scene.
    // The live meshes in creation order; a destroyed one leaves at once.
    std::vector<std::shared_ptr<MemMesh>> meshes;
    std::map<int32_t, MemMaterial> materials;
    std::map<int, MemLight> lights;
    std::map<int32_t, std::string> textures;
    std::vector<std::shared_ptr<MemViewport>> viewports;
    MemViewport* current = nullptr;
    bool backgroundTextureOn = false;
    std::string backgroundTexture;
    bool backgroundTiled = false;
    int angleUnit = 0;

    // The material a mesh shows (the engine's default for an unknown id).
    const MemMaterial& MaterialOf(int32_t id) const;
    MemViewport* ViewportOf(EngineWindow window) const;
    // The live mesh of that serial, or null.
    MemMesh* Mesh(int serial) const;
    // Takes a destroyed mesh out of the scene and frees its vertices.
    void Forget(MemMesh& m);

    int32_t nextMaterial = 1, nextTexture = 1;
    int nextLight = 1, nextMesh = 1;

private:
    MemMaterial defaultMaterial_;
};

// Packs 0..1 components (limited to that range) as 0xAARRGGBB.
uint32_t PackEngineColor(float r, float g, float b, float a);
EngineColor UnpackEngineColor(uint32_t packed);
