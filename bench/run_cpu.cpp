// The processor time a GUI run costs: loads a scenario into the ControlWindow as the command
// line does, runs it, and measures the process's CPU time (all threads, in cores busy) and each
// view's draws per second while both views are shown, while both are minimised, and while
// the run is stopped. Run under a display (scripts/with-xvfb.sh).
// Usage: run_cpu SCENARIO [SECONDS] (default 10 seconds per phase)
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/control_commands.h"
#include "app/control_window.h"
#include "platform/scripted_dialogs.h"
#include "temporary_folder.h"
#include "topdown/interact_window.h"
#include "ui/surface_format.h"
#include "view3d/render_window.h"

namespace {

using namespace orbyx;

constexpr int waitMs = 30000;
constexpr int settleMs = 2000;

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Serves the GUI for `seconds` after a settling time and prints the CPU and draw rates.
void measurePhase(const char* name, const RunViews& views, int seconds) {
    QTest::qWait(settleMs);
    const RenderWindow& render = *views.renderWindow();
    const InteractWindow& interact = *views.interactWindow();
    const int renderDraws = render.drawRequestsHandled();
    const int interactDraws = interact.drawRequestsHandled();
    const double cpu = processCpuSeconds();
    QElapsedTimer timer;
    timer.start();
    QTest::qWait(seconds * 1000);
    const double wall = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    std::printf("%-10s %5.2f cores  3D view %7.1f draws/s  top-down view %7.1f draws/s\n", name,
                (processCpuSeconds() - cpu) / wall,
                (render.drawRequestsHandled() - renderDraws) / wall,
                (interact.drawRequestsHandled() - interactDraws) / wall);
}

bool measure(const std::string& path, int seconds) {
    ScopedScriptedDialogs scripted;
    ControlWindow window;
    window.show();
    window.takeCommandLine(path);
    const RunViews& views = window.views();
    if (!QTest::qWaitFor([&] { return views.ready(); }, waitMs)) {
        std::fprintf(stderr, "run_cpu: the views did not open\n");
        return false;
    }
    RenderWindow& render = *views.renderWindow();
    InteractWindow& interact = *views.interactWindow();
    render.executeCommand(cmdRun);
    if (!QTest::qWaitFor([&] { return render.drawRequestsHandled() > 0; }, waitMs)) {
        std::fprintf(stderr, "run_cpu: no first frame\n");
        return false;
    }
    measurePhase("running", views, seconds);
    render.showMinimized();
    interact.showMinimized();
    measurePhase("minimised", views, seconds);
    render.showNormal();
    interact.showNormal();
    render.executeCommand(cmdStop);
    measurePhase("stopped", views, seconds);
    window.executeCommand(cmdFileClose);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    requestGlSurfaceFormat();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: run_cpu SCENARIO [SECONDS]\n");
        return 64;
    }
    const std::string path = std::filesystem::absolute(argv[1]).string();
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
    const std::string folder = makeTemporaryFolder();
    if (folder.empty() || seconds < 1) {
        std::fprintf(stderr, "run_cpu: no temporary folder or no time to measure\n");
        return 1;
    }
    // The ControlWindow keeps its placement file in the current directory.
    std::filesystem::current_path(folder);
    const bool done = measure(path, seconds);
    std::filesystem::remove_all(folder);
    return done ? 0 : 1;
}
