// Takes the pictures of the user guide from the real windows: `orbyx_screenshots SCENARIO
// OUTPUT_DIR` shows the control window with each parameter page and a system built in the
// top-down view, then loads SCENARIO, runs it and grabs both views in the fixed frame and the
// 3D view in the centre-of-mass frame with the centre of mass shown. Each window is grabbed on its
// own, so no window manager is needed.
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QTabWidget>
#include <QThread>

#include <cstdio>
#include <functional>
#include <initializer_list>

#include "app/control_commands.h"
#include "app/control_window.h"
#include "builder/interact_window.h"
#include "model/settings.h"
#include "platform/dialogs.h"
#include "platform/qt_dialogs.h"
#include "view3d/render_window.h"
#include "view3d/surface_format.h"

namespace {

constexpr int viewTimeoutMs = 10000;

// Lets the event loop run for `ms` milliseconds, or until `done` holds.
bool runEventsFor(
    int ms, const std::function<bool()>& done = [] { return false; }) {
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (done()) {
            return true;
        }
        QThread::msleep(10);
    }
    return done();
}

// Presses the toolbar button with this tooltip, as a click does.
bool press(QWidget& window, const QString& tooltip) {
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->toolTip() == tooltip) {
            action->trigger();
            return true;
        }
    }
    std::fprintf(stderr, "orbyx_screenshots: no button %s\n", qPrintable(tooltip));
    return false;
}

bool save(QWidget& window, const QDir& output, const char* name) {
    const QString path = output.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    if (window.grab().toImage().save(path, "PNG")) {
        std::printf("%s\n", qPrintable(path));
        return true;
    }
    std::fprintf(stderr, "orbyx_screenshots: cannot write %s\n", qPrintable(path));
    return false;
}

// A left click at a point of the window's client area given in fractions of its size.
void clickAt(QWidget& window, double fx, double fy) {
    const QPointF at(window.width() * fx, window.height() * fy);
    QMouseEvent press(QEvent::MouseButtonPress, at, window.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, window.mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &release);
    runEventsFor(100);
}

struct Step {
    const char* button;  // a toolbar tooltip, or null for a click only
    double fx;
    double fy;
};

// Builds a small system with the mouse in the top-down view of a fresh run: a star, a planet
// on a circular orbit, a binary pair, a ring and an elliptic orbit.
int buildSystem(orbyx::ControlWindow& control, const QDir& output) {
    control.executeCommand(orbyx::cmdFileNew);
    if (!runEventsFor(viewTimeoutMs, [&] { return control.views().ready(); })) {
        std::fprintf(stderr, "orbyx_screenshots: the views did not open\n");
        return 1;
    }
    orbyx::InteractWindow& interact = *control.views().interactWindow();
    runEventsFor(500);
    const std::initializer_list<Step> steps = {
        {"Largest", 0.5, 0.5}, {"Blue", 0, 0},     {"Small", 0, 0},       {"Circle", 0.5, 0.5},
        {nullptr, 0.72, 0.5},  {"Green", 0, 0},    {"Binary", 0.2, 0.25}, {nullptr, 0.26, 0.25},
        {"Yellow", 0, 0},      {"Smallest", 0, 0}, {"Ring", 0.5, 0.5},    {nullptr, 0.6, 0.5},
        {nullptr, 0.66, 0.5},  {"Cyan", 0, 0},     {"Ellipse", 0.5, 0.5}, {nullptr, 0.5, 0.3},
        {nullptr, 0.5, 0.85},  {"Circles", 0, 0},
    };
    for (const Step& step : steps) {
        if (step.button != nullptr && !press(interact, QString::fromLatin1(step.button))) {
            return 1;
        }
        if (step.fx > 0) {
            clickAt(interact, step.fx, step.fy);
        }
    }
    runEventsFor(500);
    return save(interact, output, "interact-built") ? 0 : 1;
}

int takeScreenshots(orbyx::ControlWindow& control, const char* scenario, const QDir& output) {
    const char* pageNames[] = {"control-orbyx", "control-viewing", "control-rendering"};
    for (int page = 0; page < control.tabs()->count() && page < 3; ++page) {
        control.tabs()->setCurrentIndex(page);
        runEventsFor(300);
        if (!save(control, output, pageNames[page])) {
            return 1;
        }
    }
    control.tabs()->setCurrentIndex(0);
    if (buildSystem(control, output) != 0) {
        return 1;
    }

    control.takeCommandLine(scenario);
    if (!runEventsFor(viewTimeoutMs, [&] { return control.views().ready(); })) {
        std::fprintf(stderr, "orbyx_screenshots: the views did not open\n");
        return 1;
    }
    orbyx::RenderWindow& render = *control.views().renderWindow();
    if (!press(render, QStringLiteral("Run"))) {
        return 1;
    }
    runEventsFor(3000);
    if (!save(render, output, "render-fixed-frame") ||
        !save(*control.views().interactWindow(), output, "interact-running") ||
        !press(render, QStringLiteral("Show CM")) || !press(render, QStringLiteral("CM Frame"))) {
        return 1;
    }
    runEventsFor(3000);
    if (!save(render, output, "render-cm-frame")) {
        return 1;
    }
    return press(render, QStringLiteral("Stop")) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: orbyx_screenshots SCENARIO OUTPUT_DIR\n");
        return 64;
    }
    const QDir output(QString::fromLocal8Bit(argv[2]));
    orbyx::requestGlSurfaceFormat();
    QApplication application(argc, argv);
    orbyx::ControlWindow control;
    orbyx::QtDialogs qtDialogs(&control);
    orbyx::setDialogs(&qtDialogs);
    control.show();
    runEventsFor(500);
    const int status = takeScreenshots(control, argv[1], output);
    control.shutdown();
    orbyx::setDialogs(nullptr);
    return status;
}
