#include <dlfcn.h>

#include <QApplication>

#include <gtest/gtest.h>

#include "ui/surface_format.h"

// Runs GoogleTest inside a real QApplication (xcb under Xvfb in CI) with the views' GL format.
int main(int argc, char** argv) {
    // Mesa unloads its software driver before LeakSanitizer looks at the memory the driver
    // still holds, which would then count as leaked; keep the driver loaded until exit.
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
    ::testing::InitGoogleTest(&argc, argv);
    orbyx::requestGlSurfaceFormat();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
