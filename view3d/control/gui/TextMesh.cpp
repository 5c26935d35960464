// 3-D text: the glyph outlines of a font, filled by the GLU tessellator and extruded.
#include <GL/glu.h>

#include <QFont>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <list>

#include "view3d/control/gui/VelkControl.h"

namespace {

struct Tess {
    std::vector<Vec3> triangle;  // the fan or strip being taken apart
    GLenum mode = GL_TRIANGLES;
    std::vector<Vec3> out;       // plain triangles
    std::list<std::array<double, 3>> extra;
    int count = 0;
};

// Turns the tessellator's vertices into plain triangles as they arrive. Separate triangles are
// flushed and cleared at every third vertex; fans and strips keep their vertices, because later
// triangles reuse them. From v0 to v3 a fan gives v0 v1 v2 and v0 v2 v3, a strip v0 v1 v2 and v1
// v2 v3, whose winding alternates.
void Emit(Tess& t, const Vec3& v) {
    t.triangle.push_back(v);
    size_t n = t.triangle.size();
    if (t.mode == GL_TRIANGLES) {
        if (n == 3) {
            t.out.insert(t.out.end(), t.triangle.begin(), t.triangle.end());
            t.triangle.clear();
        }
    } else if (t.mode == GL_TRIANGLE_FAN) {
        if (n >= 3) t.out.insert(t.out.end(), {t.triangle[0], t.triangle[n - 2], t.triangle[n - 1]});
    } else if (t.mode == GL_TRIANGLE_STRIP) {
        if (n >= 3) t.out.insert(t.out.end(), {t.triangle[n - 3], t.triangle[n - 2], t.triangle[n - 1]});
    }
}

void GLAPIENTRY Begin(GLenum mode, void* data) {
    auto& t = *static_cast<Tess*>(data);
    t.mode = mode;
    // Vertices left from the previous fan or strip would otherwise join this one's triangles.
    t.triangle.clear();
}
void GLAPIENTRY Vertex(void* v, void* data) {
    auto* d = static_cast<double*>(v);
    Emit(*static_cast<Tess*>(data), {float(d[0]), float(d[1]), 0});
}
void GLAPIENTRY End(void*) {}
// GLU calls this where contours cross and a new vertex is needed. Its storage must outlive the
// call, since GLU hands the pointer back to Vertex later.
void GLAPIENTRY Combine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* data) {
    auto& t = *static_cast<Tess*>(data);
    t.extra.push_back({coords[0], coords[1], coords[2]});
    *out = t.extra.back().data();
}

}  // namespace

std::vector<MeshVertex> TextMesh(const std::string& text, const std::string& font, float size, float thick,
                                 float italic, bool bold, bool underline) {
    QFont f(QString::fromStdString(font));
    f.setPixelSize(100);
    f.setBold(bold);
    f.setItalic(italic != 0);
    f.setUnderline(underline);
    QPainterPath path;
    path.addText(0, 0, f, QString::fromStdString(text));
    // Outlines are taken at 100 pixels and scaled afterwards: size 2 gives k = 0.02, so 50 pixels
    // become 1 unit. Size 0 counts as 1.
    const double k = (size != 0 ? size : 1.0) / 100.0;
    QList<QPolygonF> outlines = path.toSubpathPolygons();

    Tess t;
    // GLU keeps pointers to these coordinates until the polygon ends; a list never moves its
    // elements as it grows, which a vector would.
    std::list<std::array<double, 3>> points;
    GLUtesselator* tess = gluNewTess();
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<void(GLAPIENTRY*)()>(&Begin));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<void(GLAPIENTRY*)()>(&Vertex));
    gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<void(GLAPIENTRY*)()>(&End));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<void(GLAPIENTRY*)()>(&Combine));
    // Overlapping contours of the same direction stay filled, while a contour running the other
    // way cuts a hole.
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    gluTessNormal(tess, 0, 0, 1);
    gluTessBeginPolygon(tess, &t);
    for (const QPolygonF& poly : outlines) {
        gluTessBeginContour(tess);
        for (const QPointF& p : poly) {
            // Qt's y axis points down, so y is negated to stand the text upright.
            points.push_back({p.x() * k, -p.y() * k, 0});
            gluTessVertex(tess, points.back().data(), points.back().data());
        }
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);

    std::vector<MeshVertex> m;
    // The text is centred on z = 0: thick 4 puts the faces at -2 and 2.
    const float zf = -thick / 2, zb = thick / 2;
    for (const Vec3& v : t.out) m.push_back({{v.x, v.y, zf}, {0, 0, -1}});
    for (const Vec3& v : t.out) m.push_back({{v.x, v.y, zb}, {0, 0, 1}});
    if (thick != 0) {
        for (const QPolygonF& poly : outlines)
            for (int i = 0; i + 1 < poly.size(); ++i) {
                Vec3 a{float(poly[i].x() * k), float(-poly[i].y() * k), 0};
                Vec3 b{float(poly[i + 1].x() * k), float(-poly[i + 1].y() * k), 0};
                Vec3 d = VelkMath::Subtract(b, a);
                // A repeated point gives an edge with no direction, hence no normal.
                if (VelkMath::Length(d) == 0) continue;
                // Outward for a contour either way round: the side faces away from the filled part.
                Vec3 n = VelkMath::Normalize({d.y, -d.x, 0});
                Vec3 a0{a.x, a.y, zf}, a1{a.x, a.y, zb}, b0{b.x, b.y, zf}, b1{b.x, b.y, zb};
                m.insert(m.end(), {{a0, n}, {b0, n}, {b1, n}, {a0, n}, {b1, n}, {a1, n}});
            }
    }
    WindByNormals(m);
    return m;
}
