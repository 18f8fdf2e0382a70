#include "ui/screen_placement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <algorithm>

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

// Moves each dialog onto the screen once it is shown and placed: after the dialog's own
// placement (a message box centres itself on its owner in its show event).
class DialogsOnScreen final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() == QEvent::Show && dialog != nullptr && dialog->isWindow()) {
            QTimer::singleShot(0, dialog, [dialog] {
                const QRect placed = onScreen(dialog->frameGeometry());
                if (placed.topLeft() != dialog->frameGeometry().topLeft()) {
                    dialog->move(placed.topLeft());
                }
            });
        }
        return false;
    }
};

}  // namespace

QRect onScreen(const QRect& window) {
    const ScreenArea area = availableAreaAt(window.center());
    const int width = std::min(window.width(), area.width);
    const int height = std::min(window.height(), area.height);
    const int left = std::clamp(window.left(), area.left, area.left + area.width - width);
    const int top = std::clamp(window.top(), area.top, area.top + area.height - height);
    return {left, top, width, height};
}

void keepDialogsOnScreen() {
    static QPointer<DialogsOnScreen> installed;
    if (installed == nullptr && qApp != nullptr) {
        installed = new DialogsOnScreen;
        installed->setParent(qApp);
        qApp->installEventFilter(installed);
    }
}

QRect restoredGeometry(const ClientRect& recorded) {
    const ClientRect placed =
        clampToScreen(recorded, availableAreaAt(QPoint(recorded.left, recorded.top)));
    return {placed.left, placed.top, placed.width, placed.height};
}

}  // namespace orbyx
