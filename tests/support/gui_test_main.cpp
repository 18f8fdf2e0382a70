#include <dlfcn.h>

#include <QApplication>

#include <gtest/gtest.h>

#include <stdlib.h>

#include "support/temp_folder.h"
#include "ui/surface_format.h"

// Runs GoogleTest inside a real QApplication (xcb under Xvfb in CI) with the views' GL format.
int main(int argc, char** argv) {
    // Mesa unloads its software driver before LeakSanitizer looks at the memory the driver
    // still holds, which would then count as leaked; keep the driver loaded until exit.
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
    ::testing::InitGoogleTest(&argc, argv);
    // What the windows keep between starts goes to a folder of this run, never to the user's.
    const orbyx::testing::TempFolder config("orbyx-config");
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    orbyx::requestGlSurfaceFormat();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
