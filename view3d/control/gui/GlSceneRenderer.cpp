/*
 * Draws one window's viewport of a MemoryEngine with fixed-function OpenGL, through whichever
 * function table the caller passes as Gl. Draw first drops the buffers of meshes that are gone,
 * then paints the background, the opaque meshes, the transparent ones and last the lines.
 * GlMeshStore keeps vertex buffers by mesh serial and textures by file name between frames,
 * uploading a mesh again only when its version changes. Its names belong to a GL context, so that
 * context must be current for every call that takes a Gl.
 */
#include "view3d/control/gui/GlSceneRenderer.h"

#include <QFile>
#include <QOpenGLFunctions_2_1>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "view3d/control/MemoryEngine.h"
#include "view3d/control/gui/DirectGl.h"

namespace {

void Colour(float out[4], const EngineColor& c) {
    out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
}

template <class Gl>
void SetMaterial(Gl& gl, const MemMaterial& m) {
    float v[4];
    Colour(v, m.ambient);
    gl.glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, v);
    Colour(v, m.diffuse);
    gl.glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, v);
    Colour(v, m.specular);
    gl.glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, v);
    Colour(v, m.emissive);
    gl.glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, v);
    // GL rejects a shininess outside 0 to 128 and would keep the previous material's value.
    gl.glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(m.power, 0.0f, 128.0f));
}

template <class Gl>
void SetCull(Gl& gl, int code) {
    // Clockwise faces are the front ones: code 2 culls them, code 3 culls the others.
    if (code == 2 || code == 3) {
        gl.glEnable(GL_CULL_FACE);
        gl.glCullFace(code == 2 ? GL_FRONT : GL_BACK);
    } else {
        gl.glDisable(GL_CULL_FACE);
    }
}

// GL transforms light positions and directions by the modelview matrix current at the call, so
// this must run once the view matrix is loaded and before a mesh's world matrix is multiplied in.
template <class Gl>
void SetLights(Gl& gl, const MemoryEngine& e) {
    int n = 0;
    for (int i = 0; i < 8; ++i) gl.glDisable(GL_LIGHT0 + i);
    for (auto& [id, ml] : e.lights) {
        // Lights that are on take consecutive GL slots: on, off, on fills GL_LIGHT0 and GL_LIGHT1.
        // Those past the eighth are left out.
        if (!ml.on || n >= 8) continue;
        const EngineLight& l = ml.light;
        GLenum L = GL_LIGHT0 + n++;
        float v[4];
        Colour(v, l.ambient);
        gl.glLightfv(L, GL_AMBIENT, v);
        Colour(v, l.diffuse);
        gl.glLightfv(L, GL_DIFFUSE, v);
        Colour(v, l.specular);
        gl.glLightfv(L, GL_SPECULAR, v);
        // A slot may have held a spot or a fading light in the last frame, so cone and attenuation
        // are reset first; 180 means no cone.
        gl.glLightf(L, GL_SPOT_CUTOFF, 180.0f);
        gl.glLightf(L, GL_CONSTANT_ATTENUATION, 1);
        gl.glLightf(L, GL_LINEAR_ATTENUATION, 0);
        gl.glLightf(L, GL_QUADRATIC_ATTENUATION, 0);
        if (l.type == 3) {
            // With w = 0 GL takes the vector as pointing towards the light, hence the minus: a
            // light shining along (0, -1, 0) is passed as (0, 1, 0, 0).
            float p[4] = {-l.direction.x, -l.direction.y, -l.direction.z, 0};
            gl.glLightfv(L, GL_POSITION, p);
        } else {
            float p[4] = {l.position.x, l.position.y, l.position.z, 1};
            gl.glLightfv(L, GL_POSITION, p);
            float a0 = l.attenuation0, a1 = l.attenuation1, a2 = l.attenuation2;
            // Three zero factors would make the attenuation divide by zero; a constant 1 gives no
            // falloff.
            if (a0 == 0 && a1 == 0 && a2 == 0) a0 = 1;
            gl.glLightf(L, GL_CONSTANT_ATTENUATION, a0);
            gl.glLightf(L, GL_LINEAR_ATTENUATION, a1);
            gl.glLightf(L, GL_QUADRATIC_ATTENUATION, a2);
            if (l.type == 2) {
                float d[3] = {l.direction.x, l.direction.y, l.direction.z};
                gl.glLightfv(L, GL_SPOT_DIRECTION, d);
                // phi is the whole cone in radians, while GL wants half of it in degrees: pi/2
                // becomes 45. Besides 180, GL accepts only 0 to 90.
                float cut = std::clamp(static_cast<float>(l.phi * 0.5 * 180.0 / M_PI), 0.0f, 90.0f);
                gl.glLightf(L, GL_SPOT_CUTOFF, cut);
                gl.glLightf(L, GL_SPOT_EXPONENT, 1.0f);
            }
        }
        gl.glEnable(L);
    }
}

// A corner's position and normal compared bit by bit, in step with the hash: 0.0 and -0.0 count as
// different corners, and a NaN matches itself.
struct VertexKey {
    float v[6];
    bool operator==(const VertexKey& o) const { return std::memcmp(v, o.v, sizeof v) == 0; }
};
struct VertexKeyHash {
    size_t operator()(const VertexKey& k) const {
        uint32_t w[6];
        std::memcpy(w, k.v, sizeof w);
        size_t h = 1469598103934665603ull;
        for (uint32_t x : w) h = (h ^ x) * 1099511628211ull;
        return h;
    }
};

}  // namespace

// Returns the mesh's buffers, filling them on first use or after a version change. A changed mesh
// keeps its buffer names and only their contents are replaced.
template <class Gl>
const GlMeshStore::Buffers& GlMeshStore::Of(Gl& gl, const MemMesh& m) {
    Buffers& b = meshes_[m.serial];
    if (b.vertices && b.version == m.version) return b;
    if (!b.vertices) {
        gl.glGenBuffers(1, &b.vertices);
        gl.glGenBuffers(1, &b.indices);
    }
    b.version = m.version;
    ++uploads_;
    // Equal corners are drawn once: most of the meshes are smooth surfaces whose triangles
    // share their corners, and each distinct corner is lit once.
    const size_t n = (m.vertices.size() / 3) * 3;
    // Corners are stored as six floats, position then normal. Vertices beyond the last whole
    // triangle are dropped: 8 vertices give n = 6.
    std::vector<float> corners;
    std::vector<uint32_t> index;
    corners.reserve(n * 6);
    index.reserve(n);
    std::unordered_map<VertexKey, uint32_t, VertexKeyHash> seen;
    seen.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const MeshVertex& v = m.vertices[i];
        VertexKey k{{v.p.x, v.p.y, v.p.z, v.n.x, v.n.y, v.n.z}};
        // The number offered is the count of distinct corners so far, and is ignored if the corner
        // is known. Triangles A B C and A C D store four corners and the indices 0 1 2 0 2 3.
        auto [it, fresh] = seen.try_emplace(k, uint32_t(corners.size() / 6));
        if (fresh) corners.insert(corners.end(), k.v, k.v + 6);
        index.push_back(it->second);
    }
    b.count = int(index.size());
    gl.glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
    gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(corners.size() * sizeof(float)), corners.data(), GL_STATIC_DRAW);
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
    gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(index.size() * sizeof(uint32_t)), index.data(),
                    GL_STATIC_DRAW);
    return b;
}

// Returns 0 for an image that cannot be loaded. That 0 is remembered too, so the file is not tried
// again on each frame.
template <class Gl>
unsigned GlMeshStore::Texture(Gl& gl, const std::string& file) {
    auto it = textures_.find(file);
    if (it != textures_.end()) return it->second;
    unsigned id = 0;
    QImage img(QFile::decodeName(file.c_str()));
    if (!img.isNull()) {
        // GL takes the first row as the bottom of the texture, QImage as the top.
        img = img.convertToFormat(QImage::Format_RGBA8888).mirrored();
        gl.glGenTextures(1, &id);
        gl.glBindTexture(GL_TEXTURE_2D, id);
        // No mipmaps are uploaded, and GL's default minifying filter would need them.
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, img.width(), img.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                        img.constBits());
    }
    textures_[file] = id;
    return id;
}

template <class Gl>
void GlMeshStore::Prune(Gl& gl, const MemoryEngine& e) {
    // Both are in serial order.
    auto live = e.meshes.begin();
    // Walks both lists once, side by side: with 2, 5, 7 stored and 2, 7 in the engine, 5 is
    // deleted. A mesh list out of serial order would lose buffers still in use.
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        while (live != e.meshes.end() && (*live)->serial < it->first) ++live;
        if (live != e.meshes.end() && (*live)->serial == it->first) {
            ++it;
            continue;
        }
        gl.glDeleteBuffers(1, &it->second.vertices);
        gl.glDeleteBuffers(1, &it->second.indices);
        it = meshes_.erase(it);
    }
}

template <class Gl>
void GlMeshStore::Release(Gl& gl) {
    for (auto& [s, b] : meshes_) {
        gl.glDeleteBuffers(1, &b.vertices);
        gl.glDeleteBuffers(1, &b.indices);
    }
    meshes_.clear();
    for (auto& [f, t] : textures_)
        if (t) gl.glDeleteTextures(1, &t);
    textures_.clear();
}

// Makes no GL call, so it needs no current context; the GL objects themselves are not deleted.
// Later lookups start afresh.
void GlMeshStore::Forget() {
    meshes_.clear();
    textures_.clear();
}

// A rendered viewport shows the background recorded with its frame, not one set since. A window
// without a viewport is grey.
EngineColor GlSceneRenderer::Background(const MemoryEngine& e, int window) {
    const MemViewport* vp = e.ViewportOf(window);
    return vp ? UnpackEngineColor(vp->rendered ? vp->frameBackground : vp->background)
              : EngineColor{0.5f, 0.5f, 0.5f, 1};
}

template <class Gl>
void GlSceneRenderer::Draw(Gl& gl, GlMeshStore& store, const MemoryEngine& e, int window, int w,
                           int h) {
    // Done before the early return below, so buffers are freed even when the window has nothing to
    // show.
    store.Prune(gl, e);
    const MemViewport* vp = e.ViewportOf(window);
    gl.glViewport(0, 0, w, h);
    const EngineColor bg = Background(e, window);
    gl.glClearColor(bg.r, bg.g, bg.b, 1);
    gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!vp || !vp->rendered) return;

    gl.glMatrixMode(GL_PROJECTION);
    // With both matrices at identity, the corners from -1 to 1 of the background quad span the
    // whole viewport.
    gl.glLoadIdentity();
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glLoadIdentity();
    if (e.backgroundTextureOn && !e.backgroundTexture.empty()) {
        if (unsigned t = store.Texture(gl, e.backgroundTexture)) {
            gl.glDisable(GL_LIGHTING);
            // With the depth test off GL writes no depth either, so the quad cannot hide the
            // scene.
            gl.glDisable(GL_DEPTH_TEST);
            gl.glEnable(GL_TEXTURE_2D);
            gl.glBindTexture(GL_TEXTURE_2D, t);
            // A tiled background repeats four times each way; otherwise the image is stretched
            // over the window once.
            float rep = e.backgroundTiled ? 4.0f : 1.0f;
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
            gl.glColor4f(1, 1, 1, 1);
            gl.glBegin(GL_QUADS);
            gl.glTexCoord2f(0, 0), gl.glVertex2f(-1, -1);
            gl.glTexCoord2f(rep, 0), gl.glVertex2f(1, -1);
            gl.glTexCoord2f(rep, rep), gl.glVertex2f(1, 1);
            gl.glTexCoord2f(0, rep), gl.glVertex2f(-1, 1);
            gl.glEnd();
            gl.glDisable(GL_TEXTURE_2D);
        }
    }

    const MemCamera& cam = vp->frameCamera;
    Mat4 proj = cam.ProjectionMatrix(h > 0 ? float(w) / float(h) : 1.0f);
    Mat4 view = cam.ViewMatrix();
    gl.glMatrixMode(GL_PROJECTION);
    // GL reads the sixteen floats column by column, so each row of the Mat4 becomes a GL column.
    gl.glLoadMatrixf(&proj.m[0][0]);
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glLoadMatrixf(&view.m[0][0]);

    gl.glEnable(GL_DEPTH_TEST);
    gl.glDepthFunc(GL_LEQUAL);
    gl.glEnable(GL_LIGHTING);
    // A scaling world matrix would change the length of the normals and with it the brightness.
    gl.glEnable(GL_NORMALIZE);
    gl.glShadeModel(GL_SMOOTH);
    gl.glFrontFace(GL_CW);
    // Replaces GL's default global ambient light, leaving only what the lights and emission give.
    float none[4] = {0, 0, 0, 1};
    gl.glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
    gl.glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
    gl.glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
    SetLights(gl, e);

    struct Item {
        const MemMesh* mesh;
        float depth;
    };
    std::vector<Item> opaque, clear;
    for (auto& m : e.meshes) {
        if (!m->alive || m->vertices.size() < 3) continue;
        const MemMaterial& mat = e.MaterialOf(m->material);
        // Depth is the view-space z of the mesh's position, so transparent meshes are ordered as
        // wholes; the triangles within one keep their own order.
        Vec4 pv = VelkMath::Transform(m->position, view);
        (mat.diffuse.a < 0.999f ? clear : opaque).push_back({m.get(), pv.z});
    }
    std::sort(clear.begin(), clear.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
    // Handed half of the frame's triangles, the renderer is told to start on them: a software
    // renderer fills the pixels of the first half while the second half is handed over.
    size_t triangles = 0, given = 0;
    for (const auto* list : {&opaque, &clear})
        for (const Item& i : *list) triangles += i.mesh->vertices.size() / 3;
    bool flushed = false;

    // Only what differs from the previous object is set.
    const MemMaterial* lastMaterial = nullptr;
    // No cull code is -1, so the first mesh sets the state whatever was left in the context.
    int lastCull = -1;
    auto drawOne = [&](const MemMesh& m) {
        const MemMaterial& mat = e.MaterialOf(m.material);
        // Compared by address: equal materials held in two places are both sent.
        if (&mat != lastMaterial) SetMaterial(gl, mat);
        lastMaterial = &mat;
        int cull = (m.cull == 2 || m.cull == 3) ? m.cull : 0;
        if (cull != lastCull) SetCull(gl, cull);
        lastCull = cull;
        unsigned tex = 0;
        // An unknown texture id or an unreadable image leaves tex at 0, and the mesh is drawn
        // untextured.
        if (m.texture) {
            auto t = e.textures.find(m.texture);
            if (t != e.textures.end()) tex = store.Texture(gl, t->second);
        }
        if (tex) {
            gl.glEnable(GL_TEXTURE_2D);
            gl.glBindTexture(GL_TEXTURE_2D, tex);
            // The vertices carry no texture coordinates; GL derives them from the normal and the
            // view direction, as a reflection.
            gl.glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
            gl.glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
            gl.glEnable(GL_TEXTURE_GEN_S);
            gl.glEnable(GL_TEXTURE_GEN_T);
            gl.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        }
        const GlMeshStore::Buffers& b = store.Of(gl, m);
        Mat4 world = m.WorldMatrix();
        gl.glPushMatrix();
        // Multiplied onto the view matrix; the pop brings the bare view back for the next mesh and
        // for the lines.
        gl.glMultMatrixf(&world.m[0][0]);
        gl.glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
        // With a buffer bound, the pointers are byte offsets into it, so the bind comes first:
        // stride 24, positions at 0, normals at 12.
        gl.glVertexPointer(3, GL_FLOAT, 6 * sizeof(float), nullptr);
        gl.glNormalPointer(GL_FLOAT, 6 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
        gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
        gl.glDrawElements(GL_TRIANGLES, b.count, GL_UNSIGNED_INT, nullptr);
        gl.glPopMatrix();
        given += m.vertices.size() / 3;
        // For meshes of 10, 30 and 20 triangles the flush follows the second, as 2 * 40 >= 60. It
        // happens once a frame at most.
        if (!flushed && 2 * given >= triangles) {
            gl.glFlush();
            flushed = true;
        }
        if (tex) {
            gl.glDisable(GL_TEXTURE_GEN_S);
            gl.glDisable(GL_TEXTURE_GEN_T);
            gl.glDisable(GL_TEXTURE_2D);
        }
    };
    gl.glEnableClientState(GL_VERTEX_ARRAY);
    gl.glEnableClientState(GL_NORMAL_ARRAY);
    gl.glDisable(GL_BLEND);
    gl.glDepthMask(GL_TRUE);
    for (auto& i : opaque) drawOne(*i.mesh);
    if (!clear.empty()) {
        gl.glEnable(GL_BLEND);
        gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent meshes are still tested against the opaque depth but write none, so they do
        // not block what is drawn after them.
        gl.glDepthMask(GL_FALSE);
        for (auto& i : clear) drawOne(*i.mesh);
        // glClear obeys the depth mask; left off, the next frame's depth buffer would not be
        // cleared.
        gl.glDepthMask(GL_TRUE);
        gl.glDisable(GL_BLEND);
    }
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    gl.glDisableClientState(GL_VERTEX_ARRAY);
    gl.glDisableClientState(GL_NORMAL_ARRAY);
    // The last mesh may have left culling on.
    gl.glDisable(GL_CULL_FACE);
    // Line ends are in world coordinates, since the modelview matrix holds just the view. Lighting
    // goes off so that glColor4f counts, and the colour blends from one end to the other. The
    // depth test stays on, so meshes can cover lines.
    if (!vp->lines.empty()) {
        gl.glDisable(GL_LIGHTING);
        gl.glBegin(GL_LINES);
        for (auto& l : vp->lines) {
            EngineColor a = UnpackEngineColor(l.colour1), b = UnpackEngineColor(l.colour2);
            gl.glColor4f(a.r, a.g, a.b, a.a);
            gl.glVertex3f(l.from.x, l.from.y, l.from.z);
            gl.glColor4f(b.r, b.g, b.b, b.a);
            gl.glVertex3f(l.to.x, l.to.y, l.to.z);
        }
        gl.glEnd();
    }
}

// The template bodies live here, so other units can link only to these instances. Draw brings in
// Of, Texture and Prune by calling them; Release needs its own lines.
template void GlMeshStore::Release(QOpenGLFunctions_2_1&);
template void GlMeshStore::Release(DirectGl&);
template void GlSceneRenderer::Draw(QOpenGLFunctions_2_1&, GlMeshStore&, const MemoryEngine&, int, int, int);
template void GlSceneRenderer::Draw(DirectGl&, GlMeshStore&, const MemoryEngine&, int, int, int);
