#pragma once

#include <QTest>
#include <QToolBar>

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
