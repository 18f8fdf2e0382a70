#pragma once

#include "controls/body_selection.h"
#include "frames/click_mapping.h"
#include "frames/frame_records.h"
#include "model/body_list.h"
#include "sim/run_channel.h"
#include "ui/sphere_impostors.h"

namespace orbyx {

// Every OpenGL operation of the top-down view. Each runs on the GUI thread with the view's
// GL context current.

// The top-down view's fixed perspective with the given aspect ratio, zoomed and panned by
// `view`.
void applyInteractProjection(double aspect, const ViewDeviceTransform& view);

// The top-down view's state and scene: `bodies` before the run's first Run, the live
// coordinates of `frame` after it, with `trail` (when given) over the plane and a ring about
// each body of `selection` (when given) over everything; the spheres drawn Fast by `fast`
// when given, else by gluSphere. Draws nothing at
// all (the view keeps its last frame) while a started run's arrays or coordinates are not
// available: the run's RenderThread has ended, the simulation is not running or no pass has
// filled the frame yet.
void setupInteractState();
void drawInteractScene(const RunChannel& channel, const TopDownFrame* frame, const BodyList& bodies,
                       const TrailHistory* trail, const BodySelection* selection,
                       SphereImpostors* fast);

}  // namespace orbyx
