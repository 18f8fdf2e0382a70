// A headless run of many bodies: writes a clustered scenario and runs it through the headless
// mode for a few frames, reporting the wall time and frames per second.
// Usage: load_headless [BODIES [FRAMES]] (defaults 10000 and 5)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "clustered_scenario.h"
#include "headless_frames.h"

int main(int argc, char** argv) {
    const int bodies = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 5;
    const std::string path = "/tmp/orbyx_load_" + std::to_string(bodies) + ".orx";
    if (bodies < 1 || frames < 1 || !orbyx::writeClusteredScenario(path, bodies)) {
        std::fprintf(stderr, "usage: load_headless [BODIES [FRAMES]]\n");
        return 64;
    }
    const auto start = std::chrono::steady_clock::now();
    const int status = orbyx::runHeadlessFrames(path, frames);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("bodies %d  frames %d  status %d  wall %.3f s  %.3f frames/s\n", bodies, frames,
                status, seconds, frames / seconds);
    return status;
}
