#pragma once
// Draws what the memory engine holds for one viewport with OpenGL's fixed-function pipeline:
// per-vertex lighting with the engine's materials and lights, cull codes, translucent meshes
// after the opaque ones from back to front, the lines of the frame, a background texture.
#include <QImage>
#include <map>
#include <string>

#include "view3d/control/EngineInterface.h"

class MemoryEngine;
class QOpenGLFunctions_2_1;
struct MemMesh;

// The GPU copies of the engine's meshes and of its textures, for every context that shares them
// (the control's ports): each mesh is uploaded once as an indexed vertex buffer and again only
// when its vertices change; the copy of a mesh that left the engine is freed at the next drawing.
class GlMeshStore {
public:
    struct Buffers {
        unsigned vertices = 0, indices = 0;
        int count = 0;  // indices to draw
        int version = -1;
    };
    const Buffers& Of(QOpenGLFunctions_2_1& gl, const MemMesh& m);
    unsigned Texture(QOpenGLFunctions_2_1& gl, const std::string& file);
    // Frees the copies of the meshes that are no longer in the engine.
    void Prune(QOpenGLFunctions_2_1& gl, const MemoryEngine& e);
    // Frees everything (a context of the group must be current).
    void Release(QOpenGLFunctions_2_1& gl);
    size_t MeshCount() const { return meshes_.size(); }
    int Uploads() const { return uploads_; }

private:
    std::map<int, Buffers> meshes_;  // by the mesh's serial
    std::map<std::string, unsigned> textures_;
    int uploads_ = 0;
};

class GlSceneRenderer {
public:
    // The colour a port's picture is cleared to: the frame's background once the port was
    // rendered, its set background before, grey without a viewport.
    static EngineColor Background(const MemoryEngine& engine, int window);
    // Draws viewport window of engine into the current context of size w x h (device pixels).
    static void Draw(QOpenGLFunctions_2_1& gl, GlMeshStore& store, const MemoryEngine& engine, int window, int w,
                     int h);
};
