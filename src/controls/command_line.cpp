/*
 * Separates options from the scenario path, which may arrive split into several words.
 */
#include "controls/command_line.h"

namespace orbyx {

CommandLine splitCommandLine(const std::vector<std::string>& arguments) {
    CommandLine result;
    bool firstWord = true;
    for (const std::string& argument : arguments) {
        if (argument.starts_with("--")) {
            result.options.push_back(argument);
            continue;
        }
        // A flag, not a test for empty text, so that an empty first argument still gets its space.
        if (!firstWord) {
            result.text += ' ';
        }
        result.text += argument;
        firstWord = false;
    }
    return result;
}

std::string scenarioPathFromCommandLine(const std::string& text) {
    if (text.empty() || text.front() != '"') {
        return text;
    }
    const std::size_t closing = text.find('"', 1);
    // From "my run" x, quotes included, this takes my run; without a closing quote it takes all
    // the rest.
    return text.substr(1, closing == std::string::npos ? std::string::npos : closing - 1);
}

}  // namespace orbyx
