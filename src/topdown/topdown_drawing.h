#pragma once

namespace orbyx {

// Every OpenGL operation of the top-down view. Each runs on the GUI thread with the view's
// GL context current.

// The top-down view's fixed perspective with the given aspect ratio.
void applyInteractProjection(double aspect);

// The top-down view's state and scene: the body list before the first Run, the live
// coordinates of the top-down view after it. Draws nothing at all (the view keeps its last
// frame) while a started run's arrays are not available: the run's RenderThread has ended
// or the simulation is not running.
void setupInteractState();
void drawInteractScene();

}  // namespace orbyx
