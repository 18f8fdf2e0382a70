#pragma once

#include <QApplication>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "support/polling.h"
#include "ui/view_window.h"

namespace orbyx {

// Clicks the toolbar button of a command in a view, as the user does.
inline void clickToolbarButton(ViewWindow& view, int command) {
    QAction* action = view.toolbarAction(command);
    ASSERT_NE(action, nullptr);
    QWidget* button = view.toolbar()->widgetForAction(action);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Turns the wheel over the middle of a view by `notches` (positive away from the user). Sent
// to the window itself, where a real wheel event over the scene arrives: Qt passes a sent
// wheel event on to no parent.
inline void turnWheel(ViewWindow& view, int notches) {
    const QPoint centre = view.rect().center();
    QWheelEvent event(centre, view.mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &event);
}

// A left drag over `widget` from one point to another, through the point halfway.
inline void dragLeft(QWidget* widget, QPoint from, QPoint to) {
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    QTest::mouseMove(widget, from + (to - from) / 2);
    QTest::mouseMove(widget, to);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
}

// Waits until a view has handled `count` more draw requests than it has now.
template <typename View>
bool drawsAdvance(const View& view, int count) {
    const int target = view.drawRequestsHandled() + count;
    return QTest::qWaitFor([&] { return view.drawRequestsHandled() >= target; }, testing::waitMs);
}

// Waits until a view's GL context is valid.
inline bool glReady(const ViewWindow& view) {
    return QTest::qWaitFor([&] { return view.glView()->isValid(); }, testing::waitMs);
}

}  // namespace orbyx
