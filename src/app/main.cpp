#include <QApplication>
#include <QScreen>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/control_window.h"
#include "app/fatal_error_box.h"
#include "controls/command_line.h"
#include "controls/program_info.h"
#include "headless/headless_options.h"
#include "headless/headless_runner.h"
#include "model/settings.h"
#include "platform/dialogs.h"
#include "ui/drawn_images.h"
#include "ui/qt_dialogs.h"
#include "ui/surface_format.h"

namespace {

constexpr int exitUsage = 64;
constexpr int exitWriteFailed = 74;

void printUsage(std::FILE* to) {
    std::fprintf(to,
                 "usage: orbyx [SCENARIO]\n"
                 "       %s\n"
                 "       orbyx --help | --version\n",
                 orbyx::headlessSynopsis);
}

// The primary screen's refresh rate in whole frames a second; 0 where it reports none.
int primaryScreenRefreshRate() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? qRound(screen->refreshRate()) : 0;
}

// The status after a text printed on standard output: a text it did not take is a failure.
int finishStandardOutput() {
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "orbyx: writing to standard output failed: %s\n",
                     std::strerror(errno));
        return exitWriteFailed;
    }
    return 0;
}

orbyx::CommandLine splitArguments(int argc, char** argv) {
    return orbyx::splitCommandLine(std::vector<std::string>(argv + 1, argv + argc));
}

}  // namespace

int main(int argc, char** argv) {
    // The headless mode needs no display: it runs before any Qt object exists.
    if (orbyx::isHeadlessRequest(argc, argv)) {
        return orbyx::runHeadless(argc, argv);
    }
    // A lone "-h" is the short form users try first; in a longer command line it stays a
    // word of the scenario path.
    if (argc == 2 && std::strcmp(argv[1], "-h") == 0) {
        printUsage(stdout);
        return finishStandardOutput();
    }
    for (const std::string& option : splitArguments(argc, argv).options) {
        if (option == "--help") {
            printUsage(stdout);
            return finishStandardOutput();
        }
        if (option == "--version") {
            std::printf("orbyx %s\n", orbyx::programVersion());
            return finishStandardOutput();
        }
        std::fprintf(stderr, "orbyx: unknown option %s\n", option.c_str());
        printUsage(stderr);
        return exitUsage;
    }

    // A write to a pipe or socket whose reader has gone fails with EPIPE, which the writer
    // reports, instead of ending the program and losing the bodies on the screen.
    std::signal(SIGPIPE, SIG_IGN);
    orbyx::requestGlSurfaceFormat();
    QApplication application(argc, argv);
    QApplication::setWindowIcon(orbyx::orbyxIcon());
    orbyx::installFatalErrorBox();
    // Before the pages exist, so that the Viewing page shows the limit it starts with.
    orbyx::setDefaultFrameRateLimit(primaryScreenRefreshRate());

    orbyx::ControlWindow window;
    orbyx::QtDialogs qtDialogs(&window);
    orbyx::setDialogs(&qtDialogs);
    QObject::connect(&window, &orbyx::ControlWindow::finished, &application,
                     [] { QApplication::exit(0); });
    // A worker waiting for a dialog is answered before the shutdown waits for the workers.
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &window,
                     [&qtDialogs] { qtDialogs.abandon(); });
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &window,
                     &orbyx::ControlWindow::shutdown);
    window.show();
    // Qt has taken its own arguments out of argv by now.
    window.takeCommandLine(splitArguments(argc, argv).text);
    const int status = QApplication::exec();
    orbyx::setDialogs(nullptr);
    return status;
}
