#pragma once

#include <span>

namespace orbyx {

// One way of drawing the bodies' spheres, as the Rendering page offers it.
struct SphereDrawing {
    const char* label;
    // Each sphere a lit impostor shaded per pixel (needs OpenGL 2.1); otherwise tessellated
    // by gluSphere and lit by the fixed-function pipeline, with Slices, Stacks and Smooth
    // Shading.
    bool impostors;
};

// Every drawing, in the order the page lists them; Settings::sphereDrawing holds a row, row
// 0 (Fast) is the default.
std::span<const SphereDrawing> sphereDrawings();
// The drawing of a row; the default for a row outside the table.
const SphereDrawing& sphereDrawingAt(int row);
// The row of the drawing that needs no impostors (Classic).
int classicDrawingRow();

}  // namespace orbyx
