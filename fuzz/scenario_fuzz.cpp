// libFuzzer target for the scenario reader. Each input is read as a scenario file; whatever
// reads must also survive a save and a load: the text written after two loads equals the
// text written after the first (the order is reversed twice).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "model/body_list.h"
#include "model/settings.h"
#include "scenario/scenario_file.h"
#include "scenario/scenario_format.h"

namespace {

const std::string& inputPath() {
    static const std::string path = [] {
        const char* folder = std::getenv("TMPDIR");
        std::string chosen = std::string(folder != nullptr ? folder : "/tmp") + "/orbyx-fuzz-" +
                             std::to_string(::getpid()) + ".orx";
        std::atexit([] { std::remove(inputPath().c_str()); });
        return chosen;
    }();
    return path;
}

bool writeInput(const void* data, std::size_t size) {
    std::FILE* file = std::fopen(inputPath().c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

// Reads the input file into the process-wide records; true when it was read.
bool loadInput() {
    const orbyx::ScenarioRead read = orbyx::readScenario(inputPath());
    orbyx::applyScenario(read, orbyx::settings, orbyx::bodyList);
    return !read.error;
}

// What a save of the process-wide records would write; whatever was read can be saved.
std::string format() {
    const std::optional<std::string> text = orbyx::formatScenario(orbyx::settings, orbyx::bodyList);
    if (!text) {
        std::fprintf(stderr, "a scenario that was read could not be saved\n");
        std::abort();
    }
    return *text;
}

// Loads text as a scenario and returns what a save would write.
std::string loadAndFormat(const std::string& text) {
    if (!writeInput(text.data(), text.size()) || !loadInput()) {
        std::fprintf(stderr, "a saved scenario did not read back:\n%s", text.c_str());
        std::abort();
    }
    return format();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (orbyx::checkScenarioPath(inputPath()) || !writeInput(data, size)) {
        std::abort();
    }
    orbyx::clearBodies(orbyx::bodyList);
    orbyx::bodyList.starCount = 0;
    orbyx::resetSettingsToDefaults();

    if (loadInput()) {
        const std::string first = format();
        const std::string third = loadAndFormat(loadAndFormat(first));
        if (third != first) {
            std::fprintf(stderr, "save and load changed the scenario:\n%s---\n%s", first.c_str(),
                         third.c_str());
            std::abort();
        }
    }
    return 0;
}
