/*
 * Draws the 3D view's toolbar images in code with QPainter and returns them as icons. Each image
 * has its own painter function, and the table in renderToolbarImages fixes the index by which
 * toolbar entries and reference frames ask for it. Pen and brush carry over between calls, so
 * painters set them anew for their own strokes, and later shapes cover earlier ones.
 */
#include "view3d/render_toolbar_images.h"

#include <QPainterPath>
#include <array>

#include "ui/toolbar_images.h"

namespace orbyx {

namespace {

// Axes from the lower left corner, shared by the frame images.
void axes(QPainter& painter) {
    painter.setPen(thinPen(QColor(90, 90, 90), 1.0));
    painter.drawLine(QPointF(2.5, 13.5), QPointF(14.5, 13.5));
    painter.drawLine(QPointF(2.5, 13.5), QPointF(2.5, 1.5));
}

// Fills the triangle without an outline. The painter is left with no pen, so a line drawn
// afterwards needs a new one.
void arrowHead(QPainter& painter, QPointF tip, QPointF back1, QPointF back2, const QColor& colour) {
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(back1);
    head.lineTo(back2);
    head.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(head);
}

void paintShowCmImage(QPainter& painter) {
    painter.setPen(thinPen(QColor(30, 30, 200), 2.0));
    painter.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
    painter.setPen(thinPen(bodyRed, 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(8, 8), 5.0, 2.2);
    dot(painter, QPointF(8, 8), 1.6, bodyRed);
}

void paintFixedImage(QPainter& painter) {
    axes(painter);
    painter.setPen(thinPen(outline, 1.4));
    painter.drawLine(QPointF(9, 3), QPointF(9, 10));
    dot(painter, QPointF(9, 4), 2.4, bodyRed);
}

void paintCmFrameImage(QPainter& painter) {
    axes(painter);
    painter.setPen(thinPen(QColor(120, 120, 120), 0.8));
    painter.drawLine(QPointF(4, 10), QPointF(13, 4));
    dot(painter, QPointF(5, 9.5), 2.4, bodyYellow);
    dot(painter, QPointF(12.5, 4.5), 1.5, bodyBlue);
    painter.setPen(thinPen(bodyRed, 1.2));
    painter.drawLine(QPointF(8.3, 5.3), QPointF(8.3, 8.7));
    painter.drawLine(QPointF(6.6, 7), QPointF(10, 7));
}

void paintRotatingImage(QPainter& painter) {
    painter.setPen(thinPen(QColor(30, 140, 60), 1.4));
    painter.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, counter-clockwise from three o'clock: the arc starts
    // at 30 degrees, near (12.8, 5.3), under the arrowhead, and ends at 310.
    painter.drawArc(QRectF(2.5, 2.5, 11, 11), 30 * 16, 280 * 16);
    arrowHead(painter, QPointF(13.8, 3.2), QPointF(13.6, 7.6), QPointF(9.8, 5.4),
              QColor(30, 140, 60));
    dot(painter, QPointF(8, 8), 1.8, bodyYellow);
}

void paintMovingImage(QPainter& painter) {
    axes(painter);
    painter.setPen(thinPen(QColor(30, 140, 60), 1.4));
    painter.drawLine(QPointF(5, 8), QPointF(11, 8));
    // The head's back edge is at x = 10.5 and the line ends at 11, so no gap shows between them.
    arrowHead(painter, QPointF(14.5, 8), QPointF(10.5, 5.5), QPointF(10.5, 10.5),
              QColor(30, 140, 60));
    dot(painter, QPointF(5.5, 8), 2.3, bodyBlue);
}

void paintOrbitImage(QPainter& painter) {
    painter.setPen(thinPen(QColor(100, 100, 100), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(8, 8), 6.5, 4.0);
    dot(painter, QPointF(8, 8), 2.2, bodyBlue);
    dot(painter, QPointF(2.0, 7.0), 1.5, bodyYellow);
}

void chevrons(QPainter& painter, bool pointRight, const QColor& colour) {
    painter.setPen(thinPen(colour, 1.8));
    painter.setBrush(Qt::NoBrush);
    const qreal direction = pointRight ? 1.0 : -1.0;
    for (qreal start : {-4.0, 1.0}) {
        // Pointing right, the chevrons start at x = 4 and 9 with tips at 7.5 and 12.5; pointing
        // left they start at 12 and 7 with tips at 8.5 and 3.5, mirrored about x = 8.
        const qreal x = 8.0 + direction * start;
        QPainterPath path;
        path.moveTo(x, 3.5);
        path.lineTo(x + direction * 3.5, 8.0);
        path.lineTo(x, 12.5);
        painter.drawPath(path);
    }
}

void paintDecreaseTimeStepImage(QPainter& painter) {
    chevrons(painter, false, QColor(40, 90, 200));
}

void paintIncreaseTimeStepImage(QPainter& painter) {
    chevrons(painter, true, QColor(200, 90, 30));
}

}  // namespace

std::vector<QIcon> renderToolbarImages() {
    // Decrease timestep asks for index 8 and Step for 11, so a new painter goes at the end: one
    // put in between would shift the images behind it.
    static constexpr std::array<ImagePainter, 12> painters = {
        paintStopImage,
        paintRunImage,
        paintShowCmImage,
        paintFixedImage,
        paintCmFrameImage,
        paintRotatingImage,
        paintMovingImage,
        paintOrbitImage,
        paintDecreaseTimeStepImage,
        paintIncreaseTimeStepImage,
        paintTrailsImage,
        paintStepImage,
    };
    return drawnIcons(painters);
}

}  // namespace orbyx
