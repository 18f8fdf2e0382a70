/*
 * Holds the tables of general and Qt options and helps to turn command lines into words and text.
 * Callers get references and spans into the static tables, so an option is identified by its
 * address; toolkitArguments relies on this to pick the Qt options out of parsed arguments. The
 * last two functions treat a command line as one text, joining its words or taking the scenario
 * path from it.
 */
#include "controls/command_line.h"

#include <algorithm>

namespace orbyx {

namespace {

// helpOption and versionOption return these entries by position, so their order must stay as it
// is.
const ProgramOption generalOptions[] = {
    {"help", "", ORBYX_TRANSLATABLE("orbyx", "show this help and exit"), 'h'},
    {"version", "", ORBYX_TRANSLATABLE("orbyx", "show the version and exit"), 'v'},
};

// An empty value name, as for reverse, makes toolkitArguments pass the option on without a value.
const ProgramOption qtOptions[] = {
    {"platform", "NAME",
     ORBYX_TRANSLATABLE("orbyx", "Qt platform plugin: xcb, wayland, offscreen, ..."), '\0', true},
    {"platformpluginpath", "PATH",
     ORBYX_TRANSLATABLE("orbyx", "folder Qt loads platform plugins from"), '\0', true},
    {"platformtheme", "NAME", ORBYX_TRANSLATABLE("orbyx", "Qt platform theme"), '\0', true},
    {"plugin", "NAME", ORBYX_TRANSLATABLE("orbyx", "an extra Qt plugin to load"), '\0', true},
    {"style", "STYLE", ORBYX_TRANSLATABLE("orbyx", "widget style, for example Fusion"), '\0', true},
    {"stylesheet", "FILE", ORBYX_TRANSLATABLE("orbyx", "Qt style sheet for the windows"), '\0',
     true},
    {"display", "DISPLAY", ORBYX_TRANSLATABLE("orbyx", "X display to open (xcb)"), '\0', true},
    {"qwindowgeometry", "GEOMETRY",
     ORBYX_TRANSLATABLE("orbyx", "first window's geometry, WIDTHxHEIGHT+X+Y"), '\0', true},
    {"qwindowtitle", "TITLE", ORBYX_TRANSLATABLE("orbyx", "title of the first window"), '\0', true},
    {"qwindowicon", "FILE", ORBYX_TRANSLATABLE("orbyx", "icon of the windows"), '\0', true},
    {"reverse", "", ORBYX_TRANSLATABLE("orbyx", "lay the windows out right to left"), '\0', true},
    {"session", "NAME", ORBYX_TRANSLATABLE("orbyx", "session to restore"), '\0', true},
    {"widgetcount", "", ORBYX_TRANSLATABLE("orbyx", "print the widgets left at exit"), '\0', true},
    {"nograb", "", ORBYX_TRANSLATABLE("orbyx", "never grab the mouse or keyboard (xcb)"), '\0',
     true},
};

}  // namespace

const ProgramOption& helpOption() {
    return generalOptions[0];
}

const ProgramOption& versionOption() {
    return generalOptions[1];
}

std::span<const ProgramOption> generalOptionTable() {
    return generalOptions;
}

std::span<const ProgramOption> qtOptionTable() {
    return qtOptions;
}

std::vector<std::string> toolkitArguments(const ProgramArguments& arguments) {
    std::vector<std::string> toolkit;
    for (const GivenOption& given : arguments.options) {
        // Compares addresses, not names: given.option has to point into qtOptions itself, and a
        // copy of an entry would not match.
        const bool isQtOption =
            std::any_of(std::begin(qtOptions), std::end(qtOptions),
                        [&](const ProgramOption& o) { return &o == given.option; });
        if (!isQtOption) {
            continue;
        }
        // The option gets a single dash and its value becomes a separate word: platform with the
        // value xcb gives "-platform" and "xcb".
        toolkit.push_back("-" + std::string(given.option->name));
        if (!given.option->valueName.empty()) {
            toolkit.push_back(given.value);
        }
    }
    return toolkit;
}

std::string commandLineText(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        // Comparing addresses finds the first word even when a later one has the same text. An
        // empty list never enters the loop, so front() is not called on it.
        if (&word != &words.front()) {
            text += ' ';
        }
        text += word;
    }
    return text;
}

std::string scenarioPathFromCommandLine(const std::string& text) {
    if (text.empty() || text.front() != '"') {
        return text;
    }
    // The path starts at position 1, so its length is closing - 1: in "a b.txt" followed by more
    // words the closing quote is at 8 and the 7 characters between the quotes are returned. What
    // follows the closing quote is dropped; without one, the rest of the text is the path.
    const std::size_t closing = text.find('"', 1);
    return text.substr(1, closing == std::string::npos ? std::string::npos : closing - 1);
}

}  // namespace orbyx
