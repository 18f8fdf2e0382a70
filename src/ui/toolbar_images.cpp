/*
 * Paints the toolbar pictures as vector shapes at run time. A painter function works in 16 by 16
 * logical coordinates; drawnIcon runs it once per pixel ratio on a transparent pixmap, and
 * drawnIcons does that for a whole list. The painters set their own pen and brush before drawing,
 * so none depends on what was painted earlier. Pixmaps need a QGuiApplication, so icons can be
 * made only once it exists.
 */
#include "ui/toolbar_images.h"

#include <QPainterPath>
#include <QPixmap>
#include <cmath>
#include <numbers>

namespace orbyx {

QPen thinPen(const QColor& colour, qreal width) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void dot(QPainter& painter, QPointF centre, qreal radius, const QColor& colour) {
    painter.setPen(thinPen(outline, 0.8));
    painter.setBrush(colour);
    painter.drawEllipse(centre, radius, radius);
}

QIcon drawnIcon(ImagePainter paint) {
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
        // 16 device pixels a side at ratio 1, 32 at ratio 2.
        const int side = static_cast<int>(toolbarImageSize * ratio);
        QPixmap pixmap(side, side);
        // Set before the painter opens: it scales the coordinates, so logical 16 lands on device
        // pixel 32 at ratio 2.
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(painter);
        // The painter lets go of the pixmap before the icon takes it.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

std::vector<QIcon> drawnIcons(std::span<const ImagePainter> painters) {
    std::vector<QIcon> icons;
    icons.reserve(painters.size());
    for (ImagePainter paint : painters) {
        icons.push_back(drawnIcon(paint));
    }
    return icons;
}

void paintStopImage(QPainter& painter) {
    painter.setPen(thinPen(QColor(120, 20, 20), 1.0));
    painter.setBrush(bodyRed);
    painter.drawRoundedRect(QRectF(3.5, 3.5, 9, 9), 1.5, 1.5);
}

namespace {

// The green triangle of Run and Step, pointing right, from x = left to x = tip.
void runTriangle(QPainter& painter, qreal left, qreal tip, qreal top, qreal bottom) {
    QPainterPath triangle;
    triangle.moveTo(left, top);
    triangle.lineTo(tip, (top + bottom) / 2.0);
    triangle.lineTo(left, bottom);
    triangle.closeSubpath();
    painter.setPen(thinPen(QColor(20, 100, 30), 1.0));
    painter.setBrush(QColor(40, 180, 60));
    painter.drawPath(triangle);
}

}  // namespace

void paintRunImage(QPainter& painter) {
    runTriangle(painter, 4.5, 13.0, 2.5, 13.5);
}

void paintStepImage(QPainter& painter) {
    runTriangle(painter, 3.0, 10.0, 3.5, 12.5);
    // Without this the triangle's pen would outline the bar and widen it.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 60, 60));
    painter.drawRect(QRectF(11.0, 3.5, 2.5, 9.0));
}

void paintTrailsImage(QPainter& painter) {
    // A quarter circle about the lower left corner, drawn in pieces that darken towards its
    // start, then the body at its end.
    constexpr int pieces = 6;
    constexpr QPointF centre(2.5, 13.5);
    constexpr qreal radius = 10.5;
    // Fraction 0 gives the top of the arc at (2.5, 3.0), fraction 1 its right end at (13.0, 13.5).
    const auto along = [&](qreal fraction) {
        const qreal angle = fraction * std::numbers::pi / 2.0;
        return centre + QPointF(radius * std::sin(angle), -radius * std::cos(angle));
    };
    for (int piece = 0; piece < pieces; ++piece) {
        QColor colour = bodyBlue;
        // Opacity rises from 1/6 for the first piece to 1 for the last; the cast prevents integer
        // division.
        colour.setAlphaF(static_cast<float>(piece + 1) / pieces);
        painter.setPen(thinPen(colour, 1.6));
        painter.drawLine(along(static_cast<qreal>(piece) / pieces),
                         along(static_cast<qreal>(piece + 1) / pieces));
    }
    dot(painter, along(1.0), 2.4, bodyYellow);
}

}  // namespace orbyx
