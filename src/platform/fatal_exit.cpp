/*
 * Reports a fatal error on standard error before it calls the box, so the text is out even if the
 * box never returns.
 */
#include "platform/fatal_exit.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace orbyx {

namespace {
std::atomic<FatalErrorBox> installedBox{nullptr};
}

void setFatalErrorBox(FatalErrorBox box) { installedBox.store(box); }

void fatalExit(const char* text) {
    std::fprintf(stderr, "orbyx: %s\n", text);
    std::fflush(stderr);
    if (FatalErrorBox box = installedBox.load()) {
        box(text);
    }
    std::_Exit(EXIT_FAILURE);
}

}  // namespace orbyx
