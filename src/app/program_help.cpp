/*
 * Builds the usage and help texts from the option tables, so an option added to a table appears in
 * them without a change here. The general, headless and Qt tables are turned into lists of
 * pointers, which programOptions joins in that order and programHelp prints as separate sections.
 * The usage lines open the help and also stand alone. Only the help's sentences, headings and exit
 * statuses go through translated() here; the usage lines are fixed text.
 */
#include "app/program_help.h"

#include <string_view>

#include "controls/command_line.h"
#include "headless/headless_options.h"
#include "platform/message.h"

namespace orbyx {

namespace {

// The list holds addresses of the caller's elements, not copies, so the table behind the span must
// outlive it.
std::vector<const ProgramOption*> pointers(std::span<const ProgramOption> options) {
    std::vector<const ProgramOption*> list;
    for (const ProgramOption& option : options) {
        list.push_back(&option);
    }
    return list;
}

// The flag that is not in the table goes first, followed by the ProgramOption inside each table
// entry.
std::vector<const ProgramOption*> headlessOptionList() {
    std::vector<const ProgramOption*> list{&headlessFlag()};
    for (const HeadlessOption& option : headlessOptionTable()) {
        list.push_back(&option.option);
    }
    return list;
}

// The exit statuses the program documents, one line each.
const char* const exitStatusLines[] = {
    ORBYX_TRANSLATABLE("orbyx", "  0   success"),
    ORBYX_TRANSLATABLE("orbyx", "  2   the scenario file was refused (headless mode)"),
    ORBYX_TRANSLATABLE("orbyx", "  64  a bad command line"),
    ORBYX_TRANSLATABLE("orbyx", "  65  the run stopped before its last frame (headless mode)"),
    ORBYX_TRANSLATABLE("orbyx", "  71  the system refused a thread for the run (headless mode)"),
    ORBYX_TRANSLATABLE("orbyx", "  73  an output file cannot be created (headless mode)"),
    ORBYX_TRANSLATABLE("orbyx", "  74  writing an output failed"),
};

// The headless synopsis broken before a "[" wherever a line would pass 79 columns.
std::string wrappedHeadlessSynopsis(std::size_t indent) {
    constexpr std::size_t lineEnd = 79;
    const std::string_view synopsis = headlessSynopsis;
    std::string wrapped;
    std::size_t lineLength = indent;
    std::size_t start = 0;
    while (start < synopsis.size()) {
        // After the first pass, start is at the space of a " [". Searching from start itself would
        // find that same space again, give an empty piece and never advance.
        std::size_t end = synopsis.find(" [", start + 1);
        end = end == std::string_view::npos ? synopsis.size() : end;
        std::string_view piece = synopsis.substr(start, end - start);
        // A piece that ends exactly at column 79 still fits: 70 + 9 stays, 70 + 10 wraps. The
        // first piece is never wrapped, and a piece too long for a line is kept whole.
        if (lineLength + piece.size() > lineEnd && !wrapped.empty()) {
            wrapped += '\n';
            // With an indent of 7, continuation lines start after 7 + 5 + 1 = 13 spaces, and
            // lineLength restarts from the same sum.
            wrapped.append(indent + std::string_view("orbyx").size() + 1, ' ');
            piece.remove_prefix(1);  // the space before the "["
            lineLength = indent + std::string_view("orbyx").size() + 1;
        }
        wrapped += piece;
        lineLength += piece.size();
        start = end;
    }
    return wrapped;
}

}  // namespace

std::vector<const ProgramOption*> programOptions() {
    std::vector<const ProgramOption*> list = pointers(generalOptionTable());
    for (const ProgramOption* option : headlessOptionList()) {
        list.push_back(option);
    }
    for (const ProgramOption* option : pointers(qtOptionTable())) {
        list.push_back(option);
    }
    return list;
}

std::string programUsage() {
    // The 7 is the width of "usage: " and of the spaces that start the later lines; change them
    // together, or the wrapping miscounts.
    return "usage: orbyx [OPTION]... [SCENARIO]\n       " + wrappedHeadlessSynopsis(7) +
           "\n       orbyx --help | --version\n";
}

std::string programHelp() {
    const std::vector<const ProgramOption*> options = programOptions();
    // Measured over all options together, so that the descriptions line up across the three
    // sections.
    const std::size_t column = optionHelpColumn(options);
    std::string help = programUsage();
    help += '\n';
    help += translated(ORBYX_TRANSLATABLE(
        "orbyx", "Opens the scenario file SCENARIO in a fresh run, or starts with none."));
    help += "\n\n";
    help += translated(ORBYX_TRANSLATABLE("orbyx", "Options:"));
    help += '\n';
    help += optionHelpLines(pointers(generalOptionTable()), column);
    help += '\n';
    help += translated(ORBYX_TRANSLATABLE("orbyx", "Headless mode (no windows):"));
    help += '\n';
    help += optionHelpLines(headlessOptionList(), column);
    help += '\n';
    help += translated(ORBYX_TRANSLATABLE("orbyx", "Qt's options (one dash or two):"));
    help += '\n';
    help += optionHelpLines(pointers(qtOptionTable()), column);
    help += '\n';
    help += translated(ORBYX_TRANSLATABLE("orbyx", "Exit status:"));
    help += '\n';
    for (const char* line : exitStatusLines) {
        help += translated(line);
        help += '\n';
    }
    return help;
}

}  // namespace orbyx
