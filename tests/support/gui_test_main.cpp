#include <QApplication>

#include <gtest/gtest.h>

#include "view3d/surface_format.h"

// Runs GoogleTest inside a real QApplication (xcb under Xvfb in CI) with the views' GL format.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    orbyx::requestGlSurfaceFormat();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
