// A headless run of many bodies: writes a clustered scenario into a temporary folder and runs
// it through the headless mode for a few frames, reporting the wall time and frames per
// second. Usage: load_headless [BODIES [FRAMES]] (defaults 10000 and 5)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "clustered_scenario.h"
#include "headless_frames.h"
#include "temporary_folder.h"

int main(int argc, char** argv) {
    const int bodies = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 5;
    if (bodies < 1 || frames < 1) {
        std::fprintf(stderr, "usage: load_headless [BODIES [FRAMES]]\n");
        return 64;
    }
    const std::string folder = orbyx::makeTemporaryFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "load_headless: cannot create a temporary folder\n");
        return 1;
    }
    const std::string path = std::filesystem::path(folder) / "load.orx";
    if (!orbyx::writeClusteredScenario(path, bodies)) {
        std::fprintf(stderr, "load_headless: cannot write the scenario\n");
        std::filesystem::remove_all(folder);
        return 1;
    }

    const auto start = std::chrono::steady_clock::now();
    const int status = orbyx::runHeadlessFrames(path, frames);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::filesystem::remove_all(folder);
    std::printf("bodies %d  frames %d  status %d  wall %.3f s  %.3f frames/s\n", bodies, frames,
                status, seconds, frames / seconds);
    return status;
}
