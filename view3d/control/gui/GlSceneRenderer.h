#pragma once
// Draws what the memory engine holds for one viewport with OpenGL's fixed-function pipeline:
// per-vertex lighting with the engine's materials and lights, cull codes, translucent meshes
// after the opaque ones from back to front, the lines of the frame, a background texture.
#include <QImage>
#include <map>
#include <string>

class MemoryEngine;
class QOpenGLFunctions_2_1;

class GlSceneRenderer {
public:
    // Draws viewport window of engine into the current context of size w x h (device pixels).
    void Draw(QOpenGLFunctions_2_1& gl, const MemoryEngine& engine, int window, int w, int h);
    // Frees the display lists and textures of the current context.
    void Release(QOpenGLFunctions_2_1& gl);

private:
    unsigned meshList(QOpenGLFunctions_2_1& gl, const struct MemMesh& m);
    unsigned texture(QOpenGLFunctions_2_1& gl, const std::string& file);
    struct CachedList {
        unsigned list = 0;
        int version = -1;
    };
    std::map<int, CachedList> lists_;
    std::map<std::string, unsigned> textures_;
};
