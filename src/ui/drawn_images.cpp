/*
 * Paints the tab images and the program icon from vector shapes. Each picture is a function that
 * draws in its own logical units, and paintScaled fits those units to the target device. Pixmaps
 * for icons go through paintedPixmap, which paints afresh at each resolution, while orbyxIconImage
 * paints the same program picture straight into a QImage.
 */
#include "ui/drawn_images.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRadialGradient>

namespace orbyx {

namespace {

// Paints a picture in a square of `units` logical units.
using Painting = void (*)(QPainter& painter);

void paintScaled(QPaintDevice& device, int logicalSize, double units, Painting paint) {
    QPainter painter(&device);
    painter.setRenderHint(QPainter::Antialiasing);
    // The units are a double, so the division keeps its fraction: the 64-unit program icon at 16
    // pixels is scaled by 0.25.
    painter.scale(logicalSize / units, logicalSize / units);
    paint(painter);
}

// A picture painted at its own resolution for the given scale, so that no pixmap of an icon
// is a scaled copy of another.
QPixmap paintedPixmap(int logicalSize, double units, Painting paint, int scale) {
    QPixmap pixmap(logicalSize * scale, logicalSize * scale);
    // Set before painting starts, because the painter then works in logical units: a 20-unit tab
    // image at scale 2 fills all 40 by 40 pixels. Without it the picture would cover only the
    // upper left quarter.
    pixmap.setDevicePixelRatio(scale);
    // A new pixmap's contents are undefined, so it has to be cleared before shapes that leave
    // parts of it uncovered.
    pixmap.fill(Qt::transparent);
    paintScaled(pixmap, logicalSize, units, paint);
    return pixmap;
}

QIcon tabImage(Painting paint) {
    QIcon icon;
    icon.addPixmap(paintedPixmap(tabImageSize, tabImageSize, paint, 1));
    icon.addPixmap(paintedPixmap(tabImageSize, tabImageSize, paint, 2));
    return icon;
}

void paintStar(QPainter& painter, QPointF centre, double radius) {
    // The gradient has the disc's own radius, so the last colour stop falls exactly on the rim.
    QRadialGradient glow(centre, radius);
    glow.setColorAt(0.0, QColor(255, 255, 235));
    glow.setColorAt(0.55, QColor(255, 214, 64));
    glow.setColorAt(1.0, QColor(230, 120, 20));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, radius, radius);
}

void paintPlanet(QPainter& painter, QPointF centre, double radius) {
    // The light centre is moved up and left by 0.4 of the radius on each axis, about 0.57 in all.
    // The far rim is then about 1.57 radii away, so a gradient of 1.6 is almost at its darkest
    // there.
    QRadialGradient shade(centre - QPointF(radius * 0.4, radius * 0.4), radius * 1.6);
    shade.setColorAt(0.0, QColor(170, 225, 255));
    shade.setColorAt(1.0, QColor(20, 80, 190));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawEllipse(centre, radius, radius);
}

// "Orbyx" tab: a star and a planet on its orbit.
void paintNumerical(QPainter& painter) {
    painter.setPen(QPen(QColor(40, 40, 120), 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(1.5, 5.5, 17, 9));
    // The star and planet come after the orbit so that they cover its line.
    paintStar(painter, QPointF(8, 10), 4);
    paintPlanet(painter, QPointF(16.5, 7.5), 2.5);
}

// "Viewing" tab: a camera.
void paintViewing(QPainter& painter) {
    painter.setPen(QPen(QColor(30, 30, 30), 1));
    painter.setBrush(QColor(90, 90, 100));
    painter.drawRoundedRect(QRectF(1.5, 6.5, 17, 11), 2, 2);
    painter.drawRect(QRectF(4.5, 3.5, 5, 3));
    painter.setBrush(QColor(20, 20, 25));
    painter.drawEllipse(QPointF(10, 12), 4, 4);
    // The outline is switched off here so that the small blue and white discs of the lens keep
    // their full size.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(80, 160, 255));
    painter.drawEllipse(QPointF(10, 12), 2.2, 2.2);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(9.2, 11.2), 0.8, 0.8);
}

// "Rendering" tab: a lit sphere with its slices and stacks.
void paintRendering(QPainter& painter) {
    const QPointF centre(10, 10);
    // The lower right rim is about 13.1 from this light centre, beyond the gradient's 12, so it
    // takes the darkest colour unchanged.
    QRadialGradient shade(QPointF(7, 6.5), 12);
    shade.setColorAt(0.0, QColor(255, 235, 225));
    shade.setColorAt(0.35, QColor(230, 70, 50));
    shade.setColorAt(1.0, QColor(70, 10, 10));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawEllipse(centre, 8.5, 8.5);
    // The partly transparent white lets the sphere's shading show through the grid lines.
    painter.setPen(QPen(QColor(255, 255, 255, 110), 0.7));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 4, 8.5);
    painter.drawLine(QPointF(10, 1.5), QPointF(10, 18.5));
    painter.drawEllipse(centre, 8.5, 3.5);
    painter.drawLine(QPointF(1.5, 10), QPointF(18.5, 10));
}

// The program icon, in 64 units.
constexpr double orbyxIconUnits = 64;
void paintOrbyx(QPainter& painter) {
    QLinearGradient sky(0, 0, 0, 64);
    sky.setColorAt(0.0, QColor(18, 24, 64));
    sky.setColorAt(1.0, QColor(4, 6, 20));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sky);
    painter.drawRoundedRect(QRectF(1, 1, 62, 62), 12, 12);

    // Confines the shift and rotation to the orbit; the star and planet below are placed in the
    // icon's own coordinates.
    painter.save();
    painter.translate(32, 33);
    // Positive angles turn clockwise on the painter, so -20 raises the right end of the orbit to
    // about (57.4, 23.8), where the planet's disc covers it.
    painter.rotate(-20);
    painter.setPen(QPen(QColor(120, 180, 255), 2.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(-27, -13, 54, 26));
    painter.restore();

    paintStar(painter, QPointF(28, 34), 11);
    paintPlanet(painter, QPointF(54, 22), 6);
}

}  // namespace

QIcon numericalTabImage() {
    return tabImage(paintNumerical);
}
QIcon viewingTabImage() {
    return tabImage(paintViewing);
}
QIcon renderingTabImage() {
    return tabImage(paintRendering);
}

QIcon orbyxIcon() {
    QIcon icon;
    for (int size : orbyxIconSizes) {
        icon.addPixmap(paintedPixmap(size, orbyxIconUnits, paintOrbyx, 1));
    }
    return icon;
}

QImage orbyxIconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // The image starts uninitialised, and the corners outside the rounded background are never
    // painted, so they must be made transparent first.
    image.fill(Qt::transparent);
    paintScaled(image, size, orbyxIconUnits, paintOrbyx);
    return image;
}

}  // namespace orbyx
