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

// The GPU copies of the engine's meshes and of its textures in one context: each mesh is uploaded
// once as an indexed vertex buffer and again only when its vertices change; the copy of a mesh that
// left the engine is freed at the next drawing. Gl is Qt's QOpenGLFunctions_2_1 or DirectGl.
class GlMeshStore {
public:
    struct Buffers {
        unsigned vertices = 0, indices = 0;
        int count = 0;  // indices to draw
        int version = -1;
    };
    template <class Gl>
    const Buffers& Of(Gl& gl, const MemMesh& m);
    template <class Gl>
    unsigned Texture(Gl& gl, const std::string& file);
    // Frees the copies of the meshes that are no longer in the engine.
    template <class Gl>
    void Prune(Gl& gl, const MemoryEngine& e);
    // Frees everything (the context must be current).
    template <class Gl>
    void Release(Gl& gl);
    // Forgets everything: the context went, and its copies with it.
    void Forget();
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
    template <class Gl>
    static void Draw(Gl& gl, GlMeshStore& store, const MemoryEngine& engine, int window, int w,
                     int h);
};
