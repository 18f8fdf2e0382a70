#include <cstdio>

#include "sim/headless_options.h"
#include "sim/headless_runner.h"

int main(int argc, char** argv) {
    // The headless mode needs no display: it runs before any Qt object exists.
    if (orbyx::isHeadlessRequest(argc, argv)) {
        return orbyx::runHeadless(argc, argv);
    }
    std::fprintf(stderr, "orbyx: the simulator windows are not built yet.\n");
    return 0;
}
