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
#include "app/program_help.h"
#include "controls/command_line.h"
#include "controls/program_info.h"
#include "headless/headless_options.h"
#include "headless/headless_runner.h"
#include "model/settings.h"
#include "platform/dialogs.h"
#include "platform/message.h"
#include "platform/program_options.h"
#include "ui/drawn_images.h"
#include "ui/qt_dialogs.h"
#include "ui/screen_placement.h"
#include "ui/surface_format.h"
#include "ui/translations.h"

namespace {

constexpr int exitUsage = 64;
constexpr int exitWriteFailed = 74;

// The primary screen's refresh rate in whole frames a second; 0 where it reports none.
int primaryScreenRefreshRate() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? qRound(screen->refreshRate()) : 0;
}

// The status after a text printed on standard output: a text it did not take is a failure.
int finishStandardOutput() {
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "orbyx: %s\n",
                     orbyx::messageText(
                         {ORBYX_TRANSLATABLE("orbyx", "writing to standard output failed: %1"),
                          {std::strerror(errno)}})
                         .c_str());
        return exitWriteFailed;
    }
    return 0;
}

int refuseCommandLine(const orbyx::Message& problem, const std::string& usage) {
    std::fprintf(stderr, "orbyx: %s\n%s", orbyx::messageText(problem).c_str(), usage.c_str());
    return exitUsage;
}

// The first headless option given without --headless, if any.
const orbyx::GivenOption* strayHeadlessOption(const orbyx::ProgramArguments& arguments) {
    for (const orbyx::GivenOption& given : arguments.options) {
        for (const orbyx::HeadlessOption& option : orbyx::headlessOptionTable()) {
            if (given.option == &option.option) {
                return &given;
            }
        }
    }
    return nullptr;
}

// Runs the windows with the toolkit's own arguments and the command line's scenario.
int runWindows(const char* programName, const orbyx::ProgramArguments& arguments) {
    std::vector<std::string> toolkitWords{programName};
    for (std::string& word : orbyx::toolkitArguments(arguments)) {
        toolkitWords.push_back(std::move(word));
    }
    std::vector<char*> toolkitArgv;
    for (std::string& word : toolkitWords) {
        toolkitArgv.push_back(word.data());
    }
    toolkitArgv.push_back(nullptr);
    int toolkitArgc = static_cast<int>(toolkitWords.size());

    // A write to a pipe or socket whose reader has gone fails with EPIPE, which the writer
    // reports, instead of ending the program and losing the bodies on the screen.
    std::signal(SIGPIPE, SIG_IGN);
    orbyx::requestGlSurfaceFormat();
    QApplication application(toolkitArgc, toolkitArgv.data());
    orbyx::installProgramTranslation();
    QApplication::setWindowIcon(orbyx::orbyxIcon());
    orbyx::installFatalErrorBox();
    orbyx::keepDialogsOnScreen();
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
    window.takeCommandLine(orbyx::commandLineText(arguments.words));
    const int status = QApplication::exec();
    orbyx::setDialogs(nullptr);
    return status;
}

}  // namespace

// --help, --version and the headless mode are answered before any Qt object exists: they
// need no display.
int main(int argc, char** argv) {
    orbyx::loadProgramTranslation(QLocale::system(), orbyx::programTranslationsFolder());
    const std::vector<std::string> words(argv + 1, argv + argc);
    const std::vector<const orbyx::ProgramOption*> options = orbyx::programOptions();
    const orbyx::ArgumentsRead read = orbyx::readProgramArguments(words, options);
    const orbyx::ProgramArguments& arguments = read.arguments;
    const bool headless = orbyx::givenValue(arguments, orbyx::headlessFlag()).has_value();
    const std::string headlessUsage = "usage: " + std::string(orbyx::headlessSynopsis) + "\n";
    if (read.problem) {
        return refuseCommandLine(*read.problem, headless ? headlessUsage : orbyx::programUsage());
    }
    if (orbyx::givenValue(arguments, orbyx::helpOption())) {
        std::fputs(orbyx::programHelp().c_str(), stdout);
        return finishStandardOutput();
    }
    if (orbyx::givenValue(arguments, orbyx::versionOption())) {
        std::printf("orbyx %s\n", orbyx::programVersion());
        return finishStandardOutput();
    }
    if (headless) {
        orbyx::HeadlessOptions headlessOptions;
        if (const auto problem = orbyx::takeHeadlessOptions(arguments, headlessOptions)) {
            return refuseCommandLine(*problem, headlessUsage);
        }
        return orbyx::runHeadless(headlessOptions);
    }
    if (const orbyx::GivenOption* stray = strayHeadlessOption(arguments)) {
        return refuseCommandLine(
            orbyx::Message{ORBYX_TRANSLATABLE("orbyx",
                                              "--%1 is an option of the headless mode "
                                              "(--headless SCENARIO)"),
                           {std::string(stray->option->name)}},
            orbyx::programUsage());
    }
    return runWindows(argv[0], arguments);
}
