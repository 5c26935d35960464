#include "editors/vehicle/gui/VehiclePictures.h"

#include <QPainter>
#include <QPainterPath>

namespace VehiclePictures {

namespace {

void Wheel(QPainter& p, QPointF centre, double rx, double ry) {
    p.setBrush(QColor(60, 60, 60));
    p.drawEllipse(centre, rx, ry);
    p.setBrush(QColor(170, 170, 170));
    p.drawEllipse(centre, rx * 0.55, ry * 0.55);
}

// A point of the key-point drawing: a dot and its number.
void Numbered(QPainter& p, QPointF at, const QString& number, QPointF label) {
    p.setBrush(Qt::red);
    p.drawEllipse(at, 4, 4);
    p.drawText(at + label, number);
}

// A closed outline filled with one colour, drawn with the current pen.
void Filled(QPainter& p, std::initializer_list<QPointF> corners, const QColor& colour) {
    p.setBrush(colour);
    p.drawPolygon(QPolygonF(QList<QPointF>(corners)));
}

}  // namespace

QPixmap Car() {
    QPixmap pm(360, 136);
    pm.fill(QColor(214, 214, 214));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(70, 70, 70), 1.5));
    // Far-side wheels, seen past the body.
    Wheel(p, {96, 98}, 14, 19);
    Wheel(p, {274, 98}, 14, 19);
    // Body, the left side toward the viewer and the front to the left: a long low bonnet, the
    // raked windscreen, the roof, the rear window and a short boot.
    Filled(p, {{12, 98}, {14, 76}, {26, 68}, {104, 60}, {150, 32}, {246, 30}, {296, 56}, {340, 60}, {346, 98}},
           QColor(150, 150, 150));
    // The windscreen seen slanting back from the bonnet.
    Filled(p, {{98, 62}, {144, 33}, {156, 34}, {112, 61}}, QColor(150, 185, 215));
    // Side windows.
    Filled(p, {{118, 60}, {158, 37}, {240, 35}, {282, 58}}, QColor(190, 200, 210));
    p.drawLine(QPointF(196, 36), QPointF(198, 60));
    p.drawLine(QPointF(198, 62), QPointF(200, 98));
    // Head lamp at the front, tail lamp at the back.
    p.setBrush(QColor(255, 245, 170));
    p.drawEllipse(QPointF(20, 76), 5, 4);
    p.setBrush(QColor(200, 30, 30));
    p.drawRect(QRectF(338, 63, 6, 9));
    // Near-side wheels.
    Wheel(p, {72, 104}, 22, 26);
    Wheel(p, {292, 104}, 22, 26);
    // The direction of travel.
    p.setPen(QPen(QColor(20, 20, 20), 2));
    p.drawLine(QPointF(10, 14), QPointF(62, 14));
    Filled(p, {{4, 14}, {14, 8}, {14, 20}}, QColor(20, 20, 20));
    QFont f = p.font();
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QPointF(12, 36), QStringLiteral("Front"));
    return pm;
}

QPixmap LeafSpringKeyPoints(int width, int height) {
    QPixmap pm(width, height);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width, h = height;
    const QPointF eye(w * 0.12, h * 0.45), frontClamp(w * 0.44, h * 0.70), rearClamp(w * 0.56, h * 0.70),
        shackleFrame(w * 0.90, h * 0.22), shackleSpring(w * 0.88, h * 0.46);
    // Frame above, axle under the clamps, the spring's arc between eye and shackle.
    p.setPen(QPen(QColor(120, 120, 120), 6));
    p.drawLine(QPointF(w * 0.04, h * 0.2), QPointF(w * 0.96, h * 0.2));
    p.setPen(QPen(QColor(40, 40, 40), 3));
    QPainterPath spring;
    spring.moveTo(eye);
    spring.cubicTo(QPointF(w * 0.3, h * 0.72), QPointF(w * 0.7, h * 0.74), shackleSpring);
    p.drawPath(spring);
    p.drawLine(shackleFrame, shackleSpring);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(QColor(200, 200, 200));
    p.drawEllipse(QPointF(w * 0.5, h * 0.80), h * 0.09, h * 0.09);
    p.setPen(QPen(Qt::black, 1));
    QFont f = p.font();
    f.setBold(true);
    p.setFont(f);
    Numbered(p, eye, "1", {-6, -10});
    Numbered(p, frontClamp, "2", {-14, 16});
    Numbered(p, rearClamp, "3", {6, 16});
    Numbered(p, shackleFrame, "4", {8, 4});
    Numbered(p, shackleSpring, "5", {8, 10});
    // 6: the seat angle between the clamp line and the horizontal.
    p.setPen(QPen(Qt::blue, 1, Qt::DashLine));
    p.drawLine(QPointF(w * 0.36, h * 0.70), QPointF(w * 0.64, h * 0.70));
    p.drawLine(QPointF(w * 0.36, h * 0.74), QPointF(w * 0.64, h * 0.66));
    p.setPen(Qt::blue);
    p.drawText(QPointF(w * 0.66, h * 0.68), "6 Seat Angle");
    // Axes.
    const QPointF o(w * 0.06, h * 0.92);
    p.setPen(QPen(Qt::red, 2));
    p.drawLine(o, o + QPointF(40, 0));
    p.drawLine(o, o + QPointF(0, -40));
    p.drawLine(o, o + QPointF(18, -14));
    p.setPen(Qt::black);
    p.drawText(o + QPointF(44, 4), "X");
    p.drawText(o + QPointF(-4, -44), "Z");
    p.drawText(o + QPointF(20, -16), "Y");
    p.setFont(QFont(p.font().family(), 8));
    p.drawText(QRectF(w * 0.2, h * 0.80, w * 0.78, h * 0.2), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
               "1 Bushing Center @ Front Eye  2 Front Clamp Point  3 Rear Clamp Point  4 Shackle at Frame  "
               "5 Shackle at Spring  6 Spring Seat Angle");
    return pm;
}

QPixmap LeafSpringStations(int width, int height) {
    QPixmap pm(width, height);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width, h = height;
    const double base = h * 0.62, centre = w * 0.5;
    // Reference plane.
    p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DashLine));
    p.drawLine(QPointF(w * 0.03, base + 26), QPointF(w * 0.97, base + 26));
    p.drawText(QPointF(w * 0.03, base + 40), "Reference plane");
    // The free spring: an arc from the front eye through the centre to the rear eye.
    auto y = [&](double x) {
        const double t = (x - centre) / (w * 0.44);
        return base - h * 0.34 * t * t;
    };
    p.setPen(QPen(QColor(40, 40, 40), 3));
    QPainterPath spring;
    spring.moveTo(w * 0.06, y(w * 0.06));
    for (double x = w * 0.06; x <= w * 0.94; x += 2) spring.lineTo(x, y(x));
    p.drawPath(spring);
    // Stations 1..10 of each half, from the centre outward.
    QFont small = p.font();
    small.setPointSizeF(7);
    p.setFont(small);
    for (int half = -1; half <= 1; half += 2)
        for (int s = 1; s <= 10; ++s) {
            const double x = centre + half * (w * 0.02 + (s - 1) * w * 0.42 / 9);
            p.setPen(Qt::NoPen);
            p.setBrush(half < 0 ? QColor(200, 40, 40) : QColor(40, 90, 200));
            p.drawEllipse(QPointF(x, y(x)), 3, 3);
            p.setPen(Qt::black);
            p.drawText(QPointF(x - 4, y(x) + 14), QString::number(s));
        }
    QFont f = p.font();
    f.setPointSizeF(8);
    p.setFont(f);
    p.setPen(QColor(200, 40, 40));
    p.drawText(QPointF(w * 0.08, h * 0.12), "Front segment (10 = front eye)");
    p.setPen(QColor(40, 90, 200));
    p.drawText(QPointF(w * 0.60, h * 0.12), "Rear segment (10 = rear eye)");
    p.setPen(Qt::black);
    p.drawText(QRectF(w * 0.02, h * 0.80, w * 0.96, h * 0.2), Qt::AlignCenter | Qt::TextWordWrap,
               "Each segment is divided into 9 segments whose ends, 1 to 10, lie at the centroid of the "
               "spring, in its free, uninstalled shape.");
    return pm;
}

QPixmap PushPin(bool pressed) {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    if (pressed) {
        // Seen from above: the head pressed flat.
        p.setBrush(QColor(200, 40, 40));
        p.drawEllipse(QPointF(12, 12), 7, 7);
        p.setBrush(QColor(240, 150, 150));
        p.drawEllipse(QPointF(10, 10), 2.5, 2.5);
    } else {
        // From the side: the needle out.
        p.drawLine(QPointF(4, 12), QPointF(11, 12));
        p.setBrush(QColor(200, 40, 40));
        p.drawRect(QRectF(11, 8, 5, 8));
        p.drawRect(QRectF(16, 5, 4, 14));
    }
    return pm;
}

QPixmap TemplatePicture() {
    QPixmap pm(400, 300);
    pm.fill(QColor(235, 235, 235));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawPixmap(20, 60, Car());
    p.setPen(QColor(90, 90, 90));
    QFont f = p.font();
    f.setPointSize(14);
    p.setFont(f);
    p.drawText(QRectF(0, 210, 400, 40), Qt::AlignCenter, "Kinevra");
    f.setPointSize(9);
    p.setFont(f);
    p.drawText(QRectF(0, 245, 400, 30), Qt::AlignCenter, "Choose the project picture in Project Information");
    return pm;
}

}  // namespace VehiclePictures
