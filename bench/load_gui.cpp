// A GUI run of many bodies: loads a clustered scenario into the ControlWindow as the command
// line does, runs it in the 3D view, and measures the frame rate and how long Stop and Close
// take to answer while frames are slow. Run under a display (scripts/with-display.sh).
// Usage: load_gui [BODIES [FRAMES]] (defaults 2000 and 10)
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/control_commands.h"
#include "app/control_window.h"
#include "clustered_scenario.h"
#include "model/body_list.h"
#include "platform/scripted_dialogs.h"
#include "temporary_folder.h"
#include "ui/surface_format.h"
#include "view3d/render_window.h"

namespace {

using namespace orbyx;

constexpr int waitMs = 120000;

double elapsedMs(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

bool fail(const char* what) {
    std::fprintf(stderr, "load_gui: %s\n", what);
    return false;
}

bool measure(int bodies, int frames) {
    const std::string path = std::filesystem::current_path() / "load.orx";
    if (!writeClusteredScenario(path, bodies)) {
        return fail("cannot write the scenario");
    }
    ScopedScriptedDialogs scripted;
    ControlWindow window;
    window.show();
    QElapsedTimer timer;
    timer.start();
    window.takeCommandLine(path);
    if (!QTest::qWaitFor([&] { return window.views().ready(); }, waitMs)) {
        return fail("the views did not open");
    }
    RenderWindow& view = *window.views().renderWindow();
    if (!QTest::qWaitFor([&] { return view.glView()->isValid(); }, waitMs)) {
        return fail("the 3D view has no GL context");
    }
    std::printf("bodies %d  loaded and shown in %.1f ms\n", bodyList.bodyCount.get(),
                elapsedMs(timer));

    timer.restart();
    view.executeCommand(cmdRun);
    if (!QTest::qWaitFor([&] { return view.drawRequestsHandled() >= 1; }, waitMs)) {
        return fail("no first frame");
    }
    std::printf("first frame after %.1f ms\n", elapsedMs(timer));
    const int first = view.drawRequestsHandled();
    timer.restart();
    if (!QTest::qWaitFor([&] { return view.drawRequestsHandled() >= first + frames; }, waitMs)) {
        return fail("the frames stopped");
    }
    const double runMs = elapsedMs(timer);
    const int drawn = view.drawRequestsHandled() - first;
    std::printf("%d frames in %.1f ms: %.2f frames/s\n", drawn, runMs, drawn * 1000.0 / runMs);

    timer.restart();
    view.executeCommand(cmdStop);
    const double stopMs = elapsedMs(timer);
    // The run has stopped once either worker is held: the other then waits for it in the
    // frame handshake.
    const auto held = [&] {
        return window.views().run()->simulationThread().heldAtPausePoint() ||
               view.renderThread()->heldAtPausePoint();
    };
    if (!QTest::qWaitFor(held, waitMs)) {
        return fail("the run did not pause");
    }
    std::printf("Stop returned in %.2f ms, the run was held after %.1f ms\n", stopMs,
                elapsedMs(timer));

    view.executeCommand(cmdRun);
    const int resumed = view.drawRequestsHandled();
    if (!QTest::qWaitFor([&] { return view.drawRequestsHandled() > resumed; }, waitMs)) {
        return fail("no frame after Run");
    }
    timer.restart();
    window.executeCommand(cmdFileClose);
    std::printf("Close during the run returned in %.1f ms\n", elapsedMs(timer));
    if (window.views().exist() || bodyList.bodyCount != 0 || window.views().run() != nullptr) {
        return fail("Close left the run behind");
    }
    for (const auto& message : scripted.dialogs.messages()) {
        std::fprintf(stderr, "load_gui: message: %s\n", message.text.c_str());
    }
    return scripted.dialogs.messages().empty();
}

}  // namespace

int main(int argc, char** argv) {
    requestGlSurfaceFormat();
    QApplication app(argc, argv);
    const int bodies = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 10;
    if (bodies < 1 || frames < 1) {
        std::fprintf(stderr, "usage: load_gui [BODIES [FRAMES]]\n");
        return 64;
    }
    const std::string folder = makeTemporaryFolder();
    if (folder.empty()) {
        fail("cannot create a temporary folder");
        return 1;
    }
    // The ControlWindow keeps its placement file in the current directory.
    std::filesystem::current_path(folder);
    const bool done = measure(bodies, frames);
    std::filesystem::remove_all(folder);
    return done ? 0 : 1;
}
