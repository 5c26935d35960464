/*
 * A QPainter on the device drives the paint engine, which maps each primitive to device pixels,
 * applies the clip there and passes it to WmfWriter as records in finer 16-bit units. updateState
 * keeps the painter's pen, brush, font, transform and clip for the draw methods to read. Metafile
 * pens, brushes and fonts are made just before a record needs them and stay selected until a
 * different one is wanted. The device owns the engine, so the records outlive the painter and
 * Bytes can fetch them afterwards.
 */
#include "results/gui/WmfPaintDevice.h"

#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "util/gui/QtUserPrompt.h"
#include "results/WmfWriter.h"

namespace {
constexpr int kDpi = 96;

// A colour as the metafile takes it: no transparency, so a see-through colour is mixed into
// the white paper.
uint32_t Flat(const QColor& c) {
    const double a = c.alphaF();
    // A channel of 0 at 20 percent opacity becomes 255 * 0.8 = 204; an opaque colour stays as it
    // is.
    auto mix = [a](int v) { return static_cast<int>(std::lround(v * a + 255 * (1 - a))); };
    return WmfWriter::Rgb(mix(c.red()), mix(c.green()), mix(c.blue()));
}

QColor BrushColor(const QBrush& b) {
    // A gradient is reduced to the colour of its first stop, since the brushes made here are solid
    // or null.
    if (const QGradient* g = b.gradient()) return g->stops().isEmpty() ? QColor(Qt::white) : g->stops().first().second;
    return b.color();
}
}  // namespace

class WmfPaintEngine : public QPaintEngine {
public:
    // Claiming all features keeps QPainter from emulating any of them, so primitives arrive
    // untransformed and the engine maps them itself. A 640 by 480 device gets scale 15, hence an
    // extent of 9600 by 7200 units at 1440 units to the inch.
    WmfPaintEngine(int w, int h)
        : QPaintEngine(AllFeatures), scale_(Scale(w, h)),
          wmf_(static_cast<int16_t>(w * scale_), static_cast<int16_t>(h * scale_), static_cast<uint16_t>(kDpi * scale_)) {}

    bool begin(QPaintDevice*) override {
        wmf_.SetBkMode(WmfWriter::kTransparent);
        // Qt gives a text position as the left end of the baseline, and with this alignment
        // TextOut takes it the same way.
        wmf_.SetTextAlign(WmfWriter::kAlignBaseline);
        wmf_.SetPolyFillMode(WmfWriter::kWinding);
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& st) override {
        const auto f = st.state();
        if (f & DirtyPen) pen_ = st.pen();
        if (f & DirtyBrush) brush_ = st.brush();
        if (f & DirtyFont) font_ = st.font();
        if (f & DirtyTransform) transform_ = st.transform();
        // UpdateClip maps the clip through the painter's transform, so a change of transform
        // recomputes it as well.
        if (f & (DirtyClipRegion | DirtyClipPath | DirtyClipEnabled | DirtyTransform)) UpdateClip();
    }

    void drawPath(const QPainterPath& path) override {
        // Mapping comes first because clip_ is in device pixels. Callers must therefore pass paths
        // that are not yet transformed.
        const QPainterPath mapped = transform_.map(path);
        if (HasBrush()) {
            std::vector<std::vector<WmfWriter::Point>> polys;
            for (const QPolygonF& p : Clipped(mapped).toFillPolygons()) polys.push_back(Points(p));
            // A filled shape with an outline, such as the plot area, in one record when the clip
            // leaves it whole.
            const bool whole = HasPen() && Inside(mapped.boundingRect());
            // When the clip would cut the shape, it is filled without a pen and its outline is
            // stroked separately. One record for both would also draw an outline along the cut
            // edge.
            Use(whole, true);
            wmf_.PolyPolygon(polys);
            if (whole) return;
        }
        if (HasPen()) Stroke(mapped.toSubpathPolygons());
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        QPolygonF poly;
        for (int i = 0; i < count; ++i) poly << points[i];
        // A polyline is open and never filled, so it skips drawPath and has to be transformed
        // here.
        if (mode == PolylineMode) {
            if (HasPen()) Stroke({transform_.map(poly)});
            return;
        }
        QPainterPath path;
        path.addPolygon(poly);
        path.closeSubpath();
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        drawPath(path);
    }

    void drawLines(const QLineF* lines, int count) override {
        if (!HasPen()) return;
        QList<QPolygonF> polys;
        // Each line stays a polygon of its own, so Stroke does not connect the end of one to the
        // start of the next.
        for (int i = 0; i < count; ++i) polys << (QPolygonF() << transform_.map(lines[i].p1()) << transform_.map(lines[i].p2()));
        Stroke(polys);
    }

    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            QPainterPath p;
            p.addRect(rects[i]);
            drawPath(p);
        }
    }

    void drawEllipse(const QRectF& r) override {
        const QRectF d = transform_.mapRect(r);
        // An ellipse record holds only an upright bounding box. A rotated, sheared or clipped
        // ellipse goes out as a path instead, built from the untransformed r because drawPath does
        // the mapping.
        if (transform_.type() <= QTransform::TxScale && Inside(d)) {
            if (!HasPen() && !HasBrush()) return;
            Use(HasPen(), HasBrush());
            wmf_.Ellipse(C(d.left()), C(d.top()), C(d.right()), C(d.bottom()));
            return;
        }
        QPainterPath p;
        p.addEllipse(r);
        drawPath(p);
    }

    void drawPoints(const QPointF* points, int count) override {
        for (int i = 0; i < count; ++i) {
            const QPointF p = transform_.map(points[i]);
            if (clip_ && !clip_->contains(p)) continue;
            // A point becomes a filled square one pixel wide, which is scale_ units, with the
            // pen's colour used as the brush and no outline.
            Use(false, true, pen_.color());
            wmf_.Rectangle(C(p.x()), C(p.y()), static_cast<int16_t>(C(p.x()) + scale_), static_cast<int16_t>(C(p.y()) + scale_));
        }
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QString text = item.text();
        if (text.trimmed().isEmpty()) return;
        // Text is not cut at the clip: the whole item is written or left out, depending on whether
        // its starting point lies inside.
        if (clip_ && !clip_->contains(transform_.map(p))) return;
        const QFont f = item.font();
        // The length of the transformed horizontal unit vector is the scale along the text line,
        // and its direction gives the angle below.
        const double sx = std::hypot(transform_.m11(), transform_.m12());
        // pixelSize() is -1 for a font set in points, which is then converted at 96 dpi: 12 points
        // give 16 pixels, or a height of 240 units at scale 15.
        double px = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * kDpi / 72.0;
        px *= sx;
        const double angle = std::atan2(transform_.m12(), transform_.m11()) * 180.0 / std::numbers::pi;
        // Escapement counts tenths of a degree anticlockwise, while Qt's angles grow clockwise
        // because y points down. Text turned by -90 degrees, reading upwards, gets 900.
        const int16_t escapement = static_cast<int16_t>(std::lround(-angle * 10));
        const int16_t weight = static_cast<int16_t>(f.bold() ? 700 : 400);
        UseFont(static_cast<int16_t>(std::max<long>(1, std::lround(px * scale_))), escapement, weight, f.italic(),
                FromQt(f.family().isEmpty() ? QFontInfo(f).family() : f.family()));
        if (textColor_ != Flat(pen_.color())) {
            textColor_ = Flat(pen_.color());
            wmf_.SetTextColor(textColor_);
        }
        const QPointF at = transform_.map(p);
        wmf_.TextOut(C(at.x()), C(at.y()), FromQt(text));
    }

    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override {
        drawImage(r, pm.toImage(), sr, Qt::AutoColor);
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override {
        // Only a picture wholly outside the clip is dropped; one that overlaps it is written in
        // full.
        if (clip_ && !clip_->intersects(transform_.mapRect(r))) return;
        QImage part = image.copy(sr.toAlignedRect());
        if (part.isNull()) return;
        QImage flat(part.size(), QImage::Format_RGB32);
        // The bitmap carries no transparency, so the picture is painted over white, in line with
        // what Flat does for colours.
        flat.fill(Qt::white);
        {
            // The block ends the painter before the pixels of flat are read.
            QPainter p(&flat);
            p.drawImage(0, 0, part);
        }
        std::vector<uint32_t> px(static_cast<size_t>(flat.width()) * static_cast<size_t>(flat.height()));
        for (int y = 0; y < flat.height(); ++y) {
            const auto* line = reinterpret_cast<const uint32_t*>(flat.constScanLine(y));
            std::copy(line, line + flat.width(), px.begin() + static_cast<long>(y) * flat.width());
        }
        const QRectF d = transform_.mapRect(r);
        // The bitmap keeps its own resolution; the record carries the target size, and whoever
        // plays the metafile does the stretching.
        wmf_.StretchDIB(C(d.left()), C(d.top()), C(d.width()), C(d.height()), flat.width(), flat.height(), px);
    }

    void drawTiledPixmap(const QRectF& r, const QPixmap& pm, const QPointF&) override {
        drawPixmap(r, pm, QRectF(pm.rect()));
    }

    std::string Bytes() const { return wmf_.Bytes(); }

private:
    // Logical units per pixel: as fine as the 16-bit coordinates allow, at most 15 (twips).
    static int Scale(int w, int h) {
        // The 1 in the list keeps the division from failing on a size of zero.
        const int biggest = std::max({w, h, 1});
        // 32000 stays a little below the 16-bit limit of 32767. A longest side of 640 pixels would
        // allow 50 and is held to 15, one of 5000 gives 6, and one above 32000 gives 0, raised to
        // 1.
        return std::clamp(32000 / biggest, 1, 15);
    }
    int16_t C(double v) const {
        // Values out of range stop at the limit rather than wrap to the opposite side: at scale
        // 15, 3000 pixels would be 45000 and become 32767.
        return static_cast<int16_t>(std::clamp<long>(std::lround(v * scale_), -32768, 32767));
    }
    std::vector<WmfWriter::Point> Points(const QPolygonF& poly) const {
        std::vector<WmfWriter::Point> pts;
        for (const QPointF& p : poly) pts.push_back({C(p.x()), C(p.y())});
        return pts;
    }
    // Full transparency counts as no pen at all; partial transparency is left to Flat.
    bool HasPen() const { return pen_.style() != Qt::NoPen && pen_.color().alpha() > 0; }
    bool HasBrush() const { return brush_.style() != Qt::NoBrush && BrushColor(brush_).alpha() > 0; }

    void UsePenOnly() { Use(true, false); }

    // Selects the pen (or none) and the brush (or none) the next record draws with.
    void Use(bool pen, bool brush, std::optional<QColor> brushColor = std::nullopt) {
        GdiDesc want{WmfWriter::kPenNull, 0, 0};
        if (pen) {
            // A cosmetic or zero-width pen is one pixel wide under every transform. Other widths
            // grow with it: a pen of 2 under a scaling of 1.5 is 3 pixels, or 45 units at scale
            // 15.
            double w = pen_.isCosmetic() || pen_.widthF() == 0 ? 1.0 : pen_.widthF() * std::hypot(transform_.m11(), transform_.m12());
            uint16_t style = WmfWriter::kPenSolid;
            // Pen styles other than these three are written as solid lines.
            if (pen_.style() == Qt::DashLine) style = WmfWriter::kPenDash;
            else if (pen_.style() == Qt::DotLine) style = WmfWriter::kPenDot;
            else if (pen_.style() == Qt::DashDotLine) style = WmfWriter::kPenDashDot;
            want = {style, static_cast<int16_t>(std::max<long>(1, std::lround(w * scale_))), Flat(pen_.color())};
        }
        // The index test covers the first use, when the default description might happen to equal
        // the wanted one although no object exists yet.
        if (!(want == pen_obj_.desc) || pen_obj_.index < 0) Replace(pen_obj_, want, [&] { return wmf_.CreatePen(want.style, want.width, want.color); });
        GdiDesc wantBrush{brush ? WmfWriter::kBrushSolid : WmfWriter::kBrushNull, 0,
                      brush ? Flat(brushColor ? *brushColor : BrushColor(brush_)) : 0};
        if (!(wantBrush == brush_obj_.desc) || brush_obj_.index < 0)
            Replace(brush_obj_, wantBrush, [&] { return wmf_.CreateBrush(wantBrush.style, wantBrush.color); });
    }

    void UseFont(int16_t height, int16_t escapement, int16_t weight, bool italic, const std::string& face) {
        Font want{height, escapement, weight, italic, face};
        if (want == font_obj_.desc && font_obj_.index >= 0) return;
        Replace(font_obj_, want, [&] { return wmf_.CreateFont(height, escapement, weight, italic, face); });
    }

    // A pen or a brush: its style, width (pens only) and colour.
    struct GdiDesc {
        uint16_t style;
        int16_t width;
        uint32_t color;
        bool operator==(const GdiDesc&) const = default;
    };
    struct Font {
        int16_t height, escapement, weight;
        bool italic;
        std::string face;
        bool operator==(const Font&) const = default;
    };
    // The type parameter hides the struct of the same name, so this also holds a Font. An index of
    // -1 means nothing has been created yet.
    template <class GdiDesc>
    struct Object {
        int index = -1;
        GdiDesc desc{};
    };

    // A new object replaces the selected one of its kind, which is then deleted.
    template <class GdiDesc, class Make>
    void Replace(Object<GdiDesc>& obj, const GdiDesc& desc, Make make) {
        // The order matters: the new object is created and selected first, so the old one is no
        // longer in use when it is deleted.
        const int old = obj.index;
        obj.index = make();
        obj.desc = desc;
        wmf_.SelectObject(obj.index);
        if (old >= 0) wmf_.DeleteObject(old);
    }

    // Clipping is done here rather than by clip records, which readers follow unevenly: the
    // painter's clip, as a rectangle in device pixels, cuts what is drawn.
    void UpdateClip() {
        QPainter* p = painter();
        // clipBoundingRect() is in logical coordinates and is mapped to device pixels. A clip that
        // is not a rectangle counts as its bounding box, and an empty clip_ means that nothing is
        // cut.
        if (p && p->hasClipping()) clip_ = p->transform().mapRect(p->clipBoundingRect());
        else clip_.reset();
    }
    bool Inside(const QRectF& r) const { return !clip_ || clip_->contains(r); }
    QPainterPath Clipped(const QPainterPath& path) const {
        // A path that lies wholly inside is returned untouched, which spares the intersection and
        // keeps its points exact.
        if (!clip_ || clip_->contains(path.boundingRect())) return path;
        QPainterPath box;
        box.addRect(*clip_);
        return path.intersected(box);
    }

    // Lines cut to the clip rectangle (Liang-Barsky on every segment), as runs of points.
    void Stroke(const QList<QPolygonF>& lines) {
        std::vector<std::vector<WmfWriter::Point>> runs;
        for (const QPolygonF& line : lines) {
            std::vector<WmfWriter::Point> run;
            for (int i = 1; i < line.size(); ++i) {
                QPointF a = line[i - 1], b = line[i];
                // A segment wholly outside ends the current run, so the gap is not bridged by a
                // line.
                if (!ClipSegment(a, b)) {
                    if (run.size() > 1) runs.push_back(run);
                    run.clear();
                    continue;
                }
                const WmfWriter::Point pa{C(a.x()), C(a.y())}, pb{C(b.x()), C(b.y())};
                // After a cut, the clipped start differs from the last stored point, and a new run
                // begins there. The comparison uses rounded metafile units, so segments that
                // really join stay in one polyline.
                if (run.empty() || run.back().x != pa.x || run.back().y != pa.y) {
                    if (run.size() > 1) runs.push_back(run);
                    run = {pa};
                }
                run.push_back(pb);
            }
            if (run.size() > 1) runs.push_back(run);
        }
        // Leaving here avoids creating a pen for lines that were clipped away entirely.
        if (runs.empty()) return;
        UsePenOnly();
        for (const auto& run : runs) wmf_.Polyline(run);
    }
    bool ClipSegment(QPointF& a, QPointF& b) const {
        if (!clip_) return true;
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        double t0 = 0, t1 = 1;
        // Entries stand for the left, right, top and bottom edges; a point at parameter t is
        // inside an edge when t * p <= q. With a clip from 0 to 100 and x running from -50 to 150,
        // the left edge gives t0 = 50/200 = 0.25 and the right edge t1 = 150/200 = 0.75, which
        // cuts the segment to 0 and 100.
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {a.x() - clip_->left(), clip_->right() - a.x(), a.y() - clip_->top(), clip_->bottom() - a.y()};
        for (int i = 0; i < 4; ++i) {
            // The segment runs parallel to this edge, so it is either outside for its whole length
            // or not limited by it.
            if (p[i] == 0) {
                if (q[i] < 0) return false;
                continue;
            }
            const double t = q[i] / p[i];
            if (p[i] < 0) t0 = std::max(t0, t);
            else t1 = std::min(t1, t);
            if (t0 > t1) return false;
        }
        // Both ends are computed from the original start, which the next line overwrites.
        const QPointF start = a;
        a = start + QPointF(dx * t0, dy * t0);
        b = start + QPointF(dx * t1, dy * t1);
        return true;
    }

    // Must stay declared before wmf_: members are initialised in declaration order, and the
    // writer's size is computed from the scale.
    int scale_;
    WmfWriter wmf_;
    QPen pen_;
    QBrush brush_;
    QFont font_;
    QTransform transform_;
    Object<GdiDesc> pen_obj_, brush_obj_;
    Object<Font> font_obj_;
    // No 24-bit colour equals this value, so the first text drawn with one writes its colour
    // record.
    uint32_t textColor_ = 0xFFFFFFFF;
    std::optional<QRectF> clip_;
};

// Sizes below 1 are raised to 1, and the engine is built from the corrected members, which are
// declared before it.
WmfPaintDevice::WmfPaintDevice(int widthPixels, int heightPixels)
    : width_(std::max(1, widthPixels)), height_(std::max(1, heightPixels)),
      engine_(std::make_unique<WmfPaintEngine>(width_, height_)) {}

// Defined here because the unique_ptr needs the complete engine class to delete it, and the header
// only declares that class.
WmfPaintDevice::~WmfPaintDevice() = default;

QPaintEngine* WmfPaintDevice::paintEngine() const { return engine_.get(); }

std::string WmfPaintDevice::Bytes() const { return engine_->Bytes(); }

int WmfPaintDevice::metric(PaintDeviceMetric m) const {
    switch (m) {
    case PdmWidth: return width_;
    case PdmHeight: return height_;
    // At 96 dpi a width of 640 pixels is reported as 169 mm.
    case PdmWidthMM: return static_cast<int>(std::lround(width_ * 25.4 / kDpi));
    case PdmHeightMM: return static_cast<int>(std::lround(height_ * 25.4 / kDpi));
    case PdmNumColors: return 0xFFFFFF;
    case PdmDepth: return 24;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return kDpi;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
}
