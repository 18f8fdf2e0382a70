#include "ui/screen_placement.h"

#include <QGuiApplication>
#include <QScreen>

namespace orbyx {

namespace {

// The available area of the screen holding a point, else of the primary screen; without any
// screen, the largest area a view is restored to.
ScreenArea availableAreaAt(QPoint point) {
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return {0, 0, largestRestoredSide, largestRestoredSide};
    }
    const QRect area = screen->availableGeometry();
    return {area.x(), area.y(), area.width(), area.height()};
}

}  // namespace

QRect restoredGeometry(const ClientRect& recorded) {
    const ClientRect placed =
        clampToScreen(recorded, availableAreaAt(QPoint(recorded.left, recorded.top)));
    return {placed.left, placed.top, placed.width, placed.height};
}

}  // namespace orbyx
