// Takes the pictures of the user guide from the real windows: `orbyx_screenshots SCENARIO
// OUTPUT_DIR` shows the control window with each parameter page and a system built in the
// top-down view, then loads SCENARIO, runs it and grabs both views in the fixed frame, the
// 3D view in the centre-of-mass frame with the centre of mass shown, the Diagnostics and Bodies
// windows of that run and both views with trails. Each window is grabbed on its own, so no window
// manager is needed.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QTabWidget>
#include <QTest>

#include <cstdio>
#include <vector>

#include "app/bodies_window.h"
#include "app/control_commands.h"
#include "app/control_window.h"
#include "app/diagnostics_window.h"
#include "app/parameter_pages.h"
#include "builder/builder_commands.h"
#include "controls/page_fields.h"
#include "controls/view_commands.h"
#include "model/settings.h"
#include "platform/dialogs.h"
#include "platform/scripted_dialogs.h"
#include "topdown/interact_window.h"
#include "ui/gl_view.h"
#include "ui/qt_dialogs.h"
#include "ui/surface_format.h"
#include "view3d/render_window.h"

namespace {

constexpr int viewTimeoutMs = 10000;

// Triggers the toolbar action of a command, as a press of its button does.
bool press(orbyx::ViewWindow& window, int command) {
    if (QAction* action = window.toolbarAction(command)) {
        action->trigger();
        return true;
    }
    std::fprintf(stderr, "orbyx_screenshots: no button for command %d\n", command);
    return false;
}

// The window as the screen shows it. A grab paints the widgets but not what a GL view's own
// window shows: each GL view's frame is put in its place, and the widgets that lie over it
// (the bars) are painted over that again.
QImage picture(QWidget& window) {
    QImage image = window.grab().toImage();
    QPainter painter(&image);
    for (QWidget* child : window.findChildren<QWidget*>()) {
        auto* view = dynamic_cast<orbyx::GlView*>(child);
        if (view == nullptr) {
            continue;
        }
        painter.drawImage(QRect(view->mapTo(&window, QPoint(0, 0)), view->size()),
                          view->readFrame());
        for (QWidget* sibling :
             view->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (sibling != view && sibling->isVisible() &&
                sibling->geometry().intersects(view->geometry())) {
                painter.drawPixmap(sibling->mapTo(&window, QPoint(0, 0)), sibling->grab());
            }
        }
    }
    return image;
}

bool save(QWidget& window, const QDir& output, const char* name) {
    const QString path = output.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    if (picture(window).save(path, "PNG")) {
        std::printf("%s\n", qPrintable(path));
        return true;
    }
    std::fprintf(stderr, "orbyx_screenshots: cannot write %s\n", qPrintable(path));
    return false;
}

// A left click on the GL view at a point given in fractions of its size.
void clickAt(orbyx::ViewWindow& window, QPointF fraction) {
    QWidget* view = window.glView();
    const QPoint at =
        QPointF(view->width() * fraction.x(), view->height() * fraction.y()).toPoint();
    QTest::mouseClick(view, Qt::LeftButton, {}, at);
    QTest::qWait(100);
}

// A toolbar press followed by clicks in the view.
struct Step {
    int command;
    std::vector<QPointF> clicks;
};

// Builds a small system with the mouse in the top-down view of a fresh run: a star, a planet
// on a circular orbit, a binary pair, a ring and an elliptic orbit.
int buildSystem(orbyx::ControlWindow& control, const QDir& output) {
    control.executeCommand(orbyx::cmdFileNew);
    if (!QTest::qWaitFor([&] { return control.views().ready(); }, viewTimeoutMs)) {
        std::fprintf(stderr, "orbyx_screenshots: the views did not open\n");
        return 1;
    }
    orbyx::InteractWindow& interact = *control.views().interactWindow();
    QTest::qWait(500);
    const std::vector<Step> steps = {
        {orbyx::cmdLargest, {{0.5, 0.5}}},
        {orbyx::cmdBlue, {}},
        {orbyx::cmdSmall, {}},
        {orbyx::cmdCircle, {{0.5, 0.5}, {0.72, 0.5}}},
        {orbyx::cmdGreen, {}},
        {orbyx::cmdBinary, {{0.2, 0.25}, {0.26, 0.25}}},
        {orbyx::cmdYellow, {}},
        {orbyx::cmdSmallest, {}},
        {orbyx::cmdRing, {{0.5, 0.5}, {0.6, 0.5}, {0.66, 0.5}}},
        {orbyx::cmdCyan, {}},
        {orbyx::cmdEllipse, {{0.5, 0.5}, {0.5, 0.3}, {0.5, 0.85}}},
        {orbyx::cmdCircles, {}},
    };
    for (const Step& step : steps) {
        if (!press(interact, step.command)) {
            return 1;
        }
        for (const QPointF fraction : step.clicks) {
            clickAt(interact, fraction);
        }
    }
    QTest::qWait(500);
    return save(interact, output, "interact-built") ? 0 : 1;
}

// Trails of 300 frames, set on the Rendering page, in both views of the running scenario, the
// 3D view back in the fixed frame without the centre of mass.
int showTrails(orbyx::ControlWindow& control, orbyx::RenderWindow& render, const QDir& output) {
    orbyx::RenderingPage& rendering = *control.renderingPage();
    rendering.edit(orbyx::controlTrailLengthEdit)->setText(QStringLiteral("300"));
    rendering.button(orbyx::controlApply)->click();
    orbyx::InteractWindow& interact = *control.views().interactWindow();
    if (!press(render, orbyx::cmdShowCm) || !press(render, orbyx::cmdFrameFixed) ||
        !press(render, orbyx::cmdShowTrails) || !press(interact, orbyx::cmdShowTrails)) {
        return 1;
    }
    QTest::qWait(8000);
    if (!save(render, output, "render-trails") || !save(interact, output, "interact-trails")) {
        return 1;
    }
    return press(render, orbyx::cmdStop) ? 0 : 1;
}

int takeScreenshots(orbyx::ControlWindow& control, const char* scenario, const QDir& output) {
    const char* pageNames[] = {"control-orbyx", "control-viewing", "control-rendering"};
    for (int page = 0; page < control.tabs()->count() && page < 3; ++page) {
        control.tabs()->setCurrentIndex(page);
        QTest::qWait(300);
        if (!save(control, output, pageNames[page])) {
            return 1;
        }
    }
    control.tabs()->setCurrentIndex(0);
    if (buildSystem(control, output) != 0) {
        return 1;
    }

    // The load is queued: run it now, or the wait would see the views of the built system
    // still ready and keep a window the load then destroys. The built system is not saved:
    // its question is answered Discard.
    orbyx::ScriptedDialogs discard;
    discard.queueAnswer(orbyx::MessageAnswer::Discard);
    orbyx::Dialogs& shown = orbyx::dialogs();
    orbyx::setDialogs(&discard);
    control.takeCommandLine(scenario);
    QCoreApplication::sendPostedEvents(&control, QEvent::MetaCall);
    orbyx::setDialogs(&shown);
    if (!QTest::qWaitFor([&] { return control.views().ready(); }, viewTimeoutMs)) {
        std::fprintf(stderr, "orbyx_screenshots: the views did not open\n");
        return 1;
    }
    orbyx::RenderWindow& render = *control.views().renderWindow();
    if (!press(render, orbyx::cmdRun)) {
        return 1;
    }
    QTest::qWait(3000);
    if (!save(render, output, "render-fixed-frame") ||
        !save(*control.views().interactWindow(), output, "interact-running") ||
        !press(render, orbyx::cmdShowCm) || !press(render, orbyx::cmdFrameCm)) {
        return 1;
    }
    QTest::qWait(3000);
    if (!save(render, output, "render-cm-frame")) {
        return 1;
    }
    control.executeCommand(orbyx::cmdViewDiagnostics);
    QTest::qWait(1000);
    if (!save(*control.diagnosticsWindow(), output, "diagnostics")) {
        return 1;
    }
    // The Bodies window of the same run, its first row selected, so that both views ring it.
    control.executeCommand(orbyx::cmdViewBodies);
    control.bodiesWindow()->table()->selectRow(0);
    QTest::qWait(1000);
    if (!save(*control.bodiesWindow(), output, "bodies")) {
        return 1;
    }
    return showTrails(control, render, output);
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
    QTest::qWait(500);
    const int status = takeScreenshots(control, argv[1], output);
    control.shutdown();
    orbyx::setDialogs(nullptr);
    return status;
}
