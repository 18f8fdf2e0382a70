#pragma once

#include "frames/frame_records.h"
#include "model/body_arrays.h"
#include "ui/sphere_impostors.h"

namespace orbyx {

// Every OpenGL operation that draws the system. Each runs on the GUI thread with the GL
// context of its view current; the view shows the frame when its paint returns.

// Culling, depth test, clear colour, shading and fog of the 3D view; once per context.
void setupRenderState();
// Lighting with lights 0 .. count - 1 (light 0 always); at the first Run.
void setupLights(int count);
// The perspective of fieldOfView, nearPlane and farPlane with the given aspect ratio.
void applyProjection(double aspect);
// Shading and fog from the current settings.
void applyRenderSettings();

// The 3D scene from the run's arrays and a converted frame: unlit-material spheres, or lit by
// the first starCount stars (at most maxStarLights) with the centre-of-mass marker. The
// spheres are drawn Fast by `fast` when given, else by gluSphere with Slices and Stacks.
void drawScenePlain(const BodyArrays& arrays, const DisplayFrame& frame, SphereImpostors* fast);
void drawSceneLit(const BodyArrays& arrays, const DisplayFrame& frame, int starCount,
                  SphereImpostors* fast);

}  // namespace orbyx
