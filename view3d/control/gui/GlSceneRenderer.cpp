#include "view3d/control/gui/GlSceneRenderer.h"

#include <QFile>
#include <QOpenGLFunctions_2_1>
#include <algorithm>
#include <cmath>
#include <vector>

#include "view3d/control/MemoryEngine.h"

namespace {

void Colour(float out[4], const EngineColor& c) {
    out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
}

void SetMaterial(QOpenGLFunctions_2_1& gl, const MemMaterial& m) {
    float v[4];
    Colour(v, m.ambient);
    gl.glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, v);
    Colour(v, m.diffuse);
    gl.glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, v);
    Colour(v, m.specular);
    gl.glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, v);
    Colour(v, m.emissive);
    gl.glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, v);
    gl.glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(m.power, 0.0f, 128.0f));
}

void SetCull(QOpenGLFunctions_2_1& gl, int code) {
    // Clockwise faces are the front ones: code 2 culls them, code 3 culls the others.
    if (code == 2 || code == 3) {
        gl.glEnable(GL_CULL_FACE);
        gl.glCullFace(code == 2 ? GL_FRONT : GL_BACK);
    } else {
        gl.glDisable(GL_CULL_FACE);
    }
}

void SetLights(QOpenGLFunctions_2_1& gl, const MemoryEngine& e) {
    int n = 0;
    for (int i = 0; i < 8; ++i) gl.glDisable(GL_LIGHT0 + i);
    for (auto& [id, ml] : e.lights) {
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
        gl.glLightf(L, GL_SPOT_CUTOFF, 180.0f);
        gl.glLightf(L, GL_CONSTANT_ATTENUATION, 1);
        gl.glLightf(L, GL_LINEAR_ATTENUATION, 0);
        gl.glLightf(L, GL_QUADRATIC_ATTENUATION, 0);
        if (l.type == 3) {
            float p[4] = {-l.direction.x, -l.direction.y, -l.direction.z, 0};
            gl.glLightfv(L, GL_POSITION, p);
        } else {
            float p[4] = {l.position.x, l.position.y, l.position.z, 1};
            gl.glLightfv(L, GL_POSITION, p);
            float a0 = l.attenuation0, a1 = l.attenuation1, a2 = l.attenuation2;
            if (a0 == 0 && a1 == 0 && a2 == 0) a0 = 1;
            gl.glLightf(L, GL_CONSTANT_ATTENUATION, a0);
            gl.glLightf(L, GL_LINEAR_ATTENUATION, a1);
            gl.glLightf(L, GL_QUADRATIC_ATTENUATION, a2);
            if (l.type == 2) {
                float d[3] = {l.direction.x, l.direction.y, l.direction.z};
                gl.glLightfv(L, GL_SPOT_DIRECTION, d);
                float cut = std::clamp(static_cast<float>(l.phi * 0.5 * 180.0 / M_PI), 0.0f, 90.0f);
                gl.glLightf(L, GL_SPOT_CUTOFF, cut);
                gl.glLightf(L, GL_SPOT_EXPONENT, 1.0f);
            }
        }
        gl.glEnable(L);
    }
}

}  // namespace

unsigned GlSceneRenderer::meshList(QOpenGLFunctions_2_1& gl, const MemMesh& m) {
    CachedList& c = lists_[m.serial];
    if (c.list && c.version == m.version) return c.list;
    if (!c.list) c.list = gl.glGenLists(1);
    c.version = m.version;
    gl.glNewList(c.list, GL_COMPILE);
    gl.glBegin(GL_TRIANGLES);
    for (size_t i = 0; i < (m.vertices.size() / 3) * 3; ++i) {
        const MeshVertex& v = m.vertices[i];
        gl.glNormal3f(v.n.x, v.n.y, v.n.z);
        gl.glVertex3f(v.p.x, v.p.y, v.p.z);
    }
    gl.glEnd();
    gl.glEndList();
    return c.list;
}

unsigned GlSceneRenderer::texture(QOpenGLFunctions_2_1& gl, const std::string& file) {
    auto it = textures_.find(file);
    if (it != textures_.end()) return it->second;
    unsigned id = 0;
    QImage img(QFile::decodeName(file.c_str()));
    if (!img.isNull()) {
        img = img.convertToFormat(QImage::Format_RGBA8888).mirrored();
        gl.glGenTextures(1, &id);
        gl.glBindTexture(GL_TEXTURE_2D, id);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, img.width(), img.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                        img.constBits());
    }
    textures_[file] = id;
    return id;
}

void GlSceneRenderer::Release(QOpenGLFunctions_2_1& gl) {
    for (auto& [s, c] : lists_)
        if (c.list) gl.glDeleteLists(c.list, 1);
    lists_.clear();
    for (auto& [f, t] : textures_)
        if (t) gl.glDeleteTextures(1, &t);
    textures_.clear();
}

void GlSceneRenderer::Draw(QOpenGLFunctions_2_1& gl, const MemoryEngine& e, int window, int w, int h) {
    const MemViewport* vp = e.ViewportOf(window);
    gl.glViewport(0, 0, w, h);
    EngineColor bg = vp ? UnpackEngineColor(vp->rendered ? vp->frameBackground : vp->background)
                        : EngineColor{0.5f, 0.5f, 0.5f, 1};
    gl.glClearColor(bg.r, bg.g, bg.b, 1);
    gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!vp || !vp->rendered) return;

    gl.glMatrixMode(GL_PROJECTION);
    gl.glLoadIdentity();
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glLoadIdentity();
    if (e.backgroundTextureOn && !e.backgroundTexture.empty()) {
        if (unsigned t = texture(gl, e.backgroundTexture)) {
            gl.glDisable(GL_LIGHTING);
            gl.glDisable(GL_DEPTH_TEST);
            gl.glEnable(GL_TEXTURE_2D);
            gl.glBindTexture(GL_TEXTURE_2D, t);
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
    gl.glLoadMatrixf(&proj.m[0][0]);
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glLoadMatrixf(&view.m[0][0]);

    gl.glEnable(GL_DEPTH_TEST);
    gl.glDepthFunc(GL_LEQUAL);
    gl.glEnable(GL_LIGHTING);
    gl.glEnable(GL_NORMALIZE);
    gl.glShadeModel(GL_SMOOTH);
    gl.glFrontFace(GL_CW);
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
        Vec4 pv = VelkMath::Transform(m->position, view);
        (mat.diffuse.a < 0.999f ? clear : opaque).push_back({m.get(), pv.z});
    }
    std::sort(clear.begin(), clear.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });

    auto drawOne = [&](const MemMesh& m) {
        SetMaterial(gl, e.MaterialOf(m.material));
        SetCull(gl, m.cull);
        unsigned tex = 0;
        if (m.texture) {
            auto t = e.textures.find(m.texture);
            if (t != e.textures.end()) tex = texture(gl, t->second);
        }
        if (tex) {
            gl.glEnable(GL_TEXTURE_2D);
            gl.glBindTexture(GL_TEXTURE_2D, tex);
            gl.glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
            gl.glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
            gl.glEnable(GL_TEXTURE_GEN_S);
            gl.glEnable(GL_TEXTURE_GEN_T);
            gl.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        }
        Mat4 world = m.WorldMatrix();
        gl.glPushMatrix();
        gl.glMultMatrixf(&world.m[0][0]);
        gl.glCallList(meshList(gl, m));
        gl.glPopMatrix();
        if (tex) {
            gl.glDisable(GL_TEXTURE_GEN_S);
            gl.glDisable(GL_TEXTURE_GEN_T);
            gl.glDisable(GL_TEXTURE_2D);
        }
    };
    gl.glDisable(GL_BLEND);
    gl.glDepthMask(GL_TRUE);
    for (auto& i : opaque) drawOne(*i.mesh);
    if (!clear.empty()) {
        gl.glEnable(GL_BLEND);
        gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl.glDepthMask(GL_FALSE);
        for (auto& i : clear) drawOne(*i.mesh);
        gl.glDepthMask(GL_TRUE);
        gl.glDisable(GL_BLEND);
    }
    gl.glDisable(GL_CULL_FACE);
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
