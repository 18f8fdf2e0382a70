#pragma once

#include <string>
#include <vector>

#include "headless/headless_runner.h"

namespace orbyx {

// Runs the headless mode on the scenario at path for `frames` frames, its CSV discarded, as
// the command line "orbyx --headless PATH --frames N --csv /dev/null" would. Returns the
// headless mode's exit status.
inline int runHeadlessFrames(const std::string& path, int frames) {
    std::vector<std::string> words = {
        "orbyx", "--headless", path, "--frames", std::to_string(frames), "--csv", "/dev/null"};
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    return runHeadless(static_cast<int>(words.size()), argv.data());
}

}  // namespace orbyx
