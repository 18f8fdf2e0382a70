/*
 * Draws the toolbar's icons in code, one small painter function per picture, and hands the table
 * of those functions to drawnIcons. The painters share a coordinate space centred on (8, 8) and
 * build each picture from back to front, so orbits come before the bodies that cover them. Pen and
 * brush stay set on the painter between calls, so each shape needs its own set before it is drawn.
 */
#include "topdown/interact_toolbar_images.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>

#include "model/colour_table.h"
#include "ui/toolbar_images.h"

namespace orbyx {

namespace {

const QColor orbitGrey(110, 110, 110);
const QColor sizeGrey(150, 150, 150);
constexpr QPointF middle(8.0, 8.0);

// Clearing the brush keeps the ellipse hollow, so a second orbit inside it does not get painted
// over.
void orbit(QPainter& painter, QPointF centre, qreal rx, qreal ry) {
    painter.setPen(thinPen(orbitGrey, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, rx, ry);
}

// A point on the circle of radius r about the middle, at angle degrees counter-clockwise.
QPointF onCircle(qreal r, qreal degrees) {
    // The sine is negated because y grows downwards: radius 6 at 45 degrees gives about (12.24,
    // 3.76), to the upper right.
    const qreal a = degrees * std::numbers::pi / 180.0;
    return middle + QPointF(r * std::cos(a), -r * std::sin(a));
}

void paintUnassistedImage(QPainter& painter) {
    painter.setPen(thinPen(orbitGrey, 1.0));
    // The four ticks stop 3 units from the middle, which leaves a gap of 0.4 around the dot of
    // radius 2.6.
    painter.drawLine(QPointF(8, 1.5), QPointF(8, 5));
    painter.drawLine(QPointF(8, 11), QPointF(8, 14.5));
    painter.drawLine(QPointF(1.5, 8), QPointF(5, 8));
    painter.drawLine(QPointF(11, 8), QPointF(14.5, 8));
    dot(painter, middle, 2.6, bodyBlue);
}

void paintCircleImage(QPainter& painter) {
    orbit(painter, middle, 6.0, 6.0);
    dot(painter, middle, 2.2, bodyYellow);
    dot(painter, onCircle(6.0, 45), 1.7, bodyBlue);
}

void paintCirclesImage(QPainter& painter) {
    orbit(painter, middle, 6.5, 6.5);
    orbit(painter, middle, 3.8, 3.8);
    dot(painter, middle, 1.8, bodyYellow);
    dot(painter, onCircle(6.5, 30), 1.5, bodyBlue);
    dot(painter, onCircle(3.8, 210), 1.3, bodyBlue);
}

void paintBinaryImage(QPainter& painter) {
    orbit(painter, middle, 5.0, 5.0);
    // The angles differ by 180 degrees, so the two equal bodies face each other across an empty
    // middle.
    dot(painter, onCircle(5.0, 150), 2.3, bodyYellow);
    dot(painter, onCircle(5.0, 330), 2.3, bodyBlue);
}

void paintRingImage(QPainter& painter) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(bodyBlue);
    for (int k = 0; k < 12; ++k) {
        // Alternate dots lie on radius 6.3 and 4.8, which makes a loose band; the angles run 10,
        // 40, 70 and so on up to 340.
        const qreal r = k % 2 == 0 ? 6.3 : 4.8;
        painter.drawEllipse(onCircle(r, k * 30.0 + 10.0), 0.9, 0.9);
    }
    dot(painter, middle, 2.0, bodyYellow);
}

void paintEllipseImage(QPainter& painter) {
    constexpr qreal a = 5.8;
    constexpr qreal b = 3.8;
    orbit(painter, middle, a, b);
    // The centre body sits at a focus; the new body travels the ellipse.
    dot(painter, middle + QPointF(std::sqrt(a * a - b * b), 0), 2.0, bodyYellow);
    // The height follows from the ellipse equation: 2.9 is half of a, so y is 3.8 * sqrt(0.75),
    // about 3.29 above the middle. A change to a or b keeps the body on the curve as long as a
    // stays at least 2.9.
    dot(painter, middle + QPointF(-2.9, -std::sqrt(b * b * (1 - 2.9 * 2.9 / (a * a)))), 1.5,
        bodyBlue);
}

void sizeImage(QPainter& painter, qreal fraction) {
    // The fraction scales the radius, so 1.0 gives 6.8, 0.6 gives 4.08 and 0.25 gives 1.7.
    dot(painter, middle, 6.8 * fraction, sizeGrey);
}

void paintLargestImage(QPainter& painter) {
    sizeImage(painter, 1.0);
}
void paintLargeImage(QPainter& painter) {
    sizeImage(painter, 0.8);
}
void paintMediumImage(QPainter& painter) {
    sizeImage(painter, 0.6);
}
void paintSmallImage(QPainter& painter) {
    sizeImage(painter, 0.4);
}
void paintSmallestImage(QPainter& painter) {
    sizeImage(painter, 0.25);
}

// A body of the colour table's colour at index, opaque.
template <int index>
void paintColourImage(QPainter& painter) {
    const float* c = colourTable[index].colour;
    dot(painter, middle, 6.0, QColor::fromRgbF(c[0], c[1], c[2]));
}

// A planet lit from the upper left: a dark disc, a lit part and a highlight.
void paintReflectiveImage(QPainter& painter) {
    dot(painter, middle, 6.0, QColor(40, 40, 60));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(120, 130, 165));
    // Shifted one unit up and left, the lit part reaches about 1.41 + 4.6 = 6.01 from the middle,
    // just to the rim of the dark disc.
    painter.drawEllipse(QPointF(7.0, 7.0), 4.6, 4.6);
    painter.setBrush(QColor(225, 228, 240));
    painter.drawEllipse(QPointF(5.8, 5.8), 1.8, 1.8);
}

// A star: a bright core with rays.
void paintGlowingImage(QPainter& painter) {
    painter.setPen(thinPen(QColor(230, 150, 20), 1.3));
    for (int k = 0; k < 8; ++k) {
        // Each ray starts one unit outside the core of radius 3.6, so the rays stay apart from it.
        painter.drawLine(onCircle(4.6, k * 45.0), onCircle(7.2, k * 45.0));
    }
    dot(painter, middle, 3.6, QColor(250, 190, 30));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 250, 200));
    painter.drawEllipse(middle, 1.8, 1.8);
}

// An arrow pointing at a ringed body.
void paintSelectImage(QPainter& painter) {
    painter.setPen(thinPen(QColor(230, 190, 0), 1.3));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(10.0, 10.0), 4.5, 4.5);
    dot(painter, QPointF(10.0, 10.0), 2.0, bodyBlue);
    QPainterPath arrow;
    arrow.moveTo(1.5, 1.5);
    arrow.lineTo(7.5, 3.8);
    arrow.lineTo(3.8, 7.5);
    arrow.closeSubpath();
    painter.setPen(thinPen(outline, 1.0));
    painter.setBrush(outline);
    painter.drawPath(arrow);
}

}  // namespace

// An image is found by its position in the table, so moving or inserting a painter changes the
// picture of every button whose index follows it.
std::vector<QIcon> interactToolbarImages() {
    // Colour images take the colour table's entries: Red 2, Green 3, Blue 4, Magenta 5,
    // Yellow 6, Cyan 1, White 0.
    static constexpr ImagePainter painters[] = {
        paintStopImage,      paintRunImage,       paintUnassistedImage, paintCircleImage,
        paintCirclesImage,   paintBinaryImage,    paintRingImage,       paintLargestImage,
        paintLargeImage,     paintMediumImage,    paintSmallImage,      paintSmallestImage,
        paintColourImage<2>, paintColourImage<3>, paintColourImage<4>,  paintColourImage<5>,
        paintColourImage<6>, paintColourImage<1>, paintColourImage<0>,  paintReflectiveImage,
        paintGlowingImage,   paintEllipseImage,   paintTrailsImage,     paintStepImage,
        paintSelectImage,
    };
    return drawnIcons(painters);
}

}  // namespace orbyx
