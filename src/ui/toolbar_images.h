#pragma once

#include <QIcon>
#include <QPainter>
#include <span>
#include <vector>

namespace orbyx {

// Draws one toolbar image into a 16 by 16 box (logical pixels, origin top left).
using ImagePainter = void (*)(QPainter& painter);

inline constexpr int toolbarImageSize = 16;

// An icon drawn by `paint`, with pixmaps for device pixel ratios 1 and 2 so it stays crisp
// on both kinds of screen.
QIcon drawnIcon(ImagePainter paint);

// One icon per painter, in order: the image list of a toolbar.
std::vector<QIcon> drawnIcons(std::span<const ImagePainter> painters);

// Shared drawing helpers for toolbar images.
inline const QColor outline(40, 40, 40);
inline const QColor bodyBlue(40, 90, 220);
inline const QColor bodyYellow(240, 200, 40);
inline const QColor bodyRed(210, 40, 40);

// A pen with round caps and joins.
QPen thinPen(const QColor& colour, qreal width = 1.2);

// A filled disc of `colour` with a thin outline.
void dot(QPainter& painter, QPointF centre, qreal radius, const QColor& colour);

void paintStopImage(QPainter& painter);
void paintRunImage(QPainter& painter);
// Step of both views: a short run triangle against a bar.
void paintStepImage(QPainter& painter);
// The trails toggle of both views: a body at the head of its fading path.
void paintTrailsImage(QPainter& painter);

}  // namespace orbyx
