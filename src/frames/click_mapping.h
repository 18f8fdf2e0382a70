#pragma once

#include <optional>
#include <span>

#include "frames/reference_frames.h"

namespace orbyx {

// Position units from the centre of the top-down view to its top or bottom edge.
inline constexpr double viewHalfHeight = 632390.0;

// The top-down picture's depths, display units: the scene lies this far in front of the eye,
// and the body list is drawn this much nearer, where the perspective shows viewHalfHeight from
// the centre to the top edge. The live coordinates, drawn at the scene's own depth, look
// smaller by liveDepthScale.
inline constexpr double topDownSceneDistance = 64.0;
inline constexpr double bodyListHeight = 8.0;
inline constexpr double liveDepthScale =
    (topDownSceneDistance - bodyListHeight) / topDownSceneDistance;

// Maps a pixel (px, py) of a width by height client area (y growing downward) to the plane:
// the centre maps to (0, 0), y grows upward and one pixel is 2 * viewHalfHeight / height
// position units both ways. An empty client area has no such point: nullopt.
std::optional<PlanePoint> mapClickToPlane(double px, double py, int width, int height);

// A point of the top-down view's client area, pixels, y growing downward.
struct PixelPoint {
    double x = 0.0;
    double y = 0.0;
};

// The size of the top-down view's client area, pixels.
struct ClientSize {
    int width = 0;
    int height = 0;
};

// How the top-down view is zoomed and panned: it shows the picture of zoom 1 magnified `zoom`
// times, with the plane point `centre` (as mapClickToPlane reads the picture of zoom 1) in
// the middle of the client area. The default is the picture of zoom 1 itself.
struct TopDownView {
    double zoom = 1.0;
    PlanePoint centre;
};

inline constexpr double minViewZoom = 1.0e-3;
inline constexpr double maxViewZoom = 1.0e3;

// mapClickToPlane through the view: the plane point shown at the pixel. The default view
// gives exactly what mapClickToPlane gives.
std::optional<PlanePoint> mapClickToView(const TopDownView& view, PixelPoint pixel,
                                         ClientSize size);

// What the drawing applies after its perspective: normalized device coordinates (x, y) of
// the picture of zoom 1 become ((x - offsetX) * scale, (y - offsetY) * scale).
struct ViewDeviceTransform {
    double scale = 1.0;
    double offsetX = 0.0;
    double offsetY = 0.0;
};
ViewDeviceTransform viewDeviceTransform(const TopDownView& view, double aspect);

// The view zoomed by `factor` about `pixel`, which keeps showing the same plane point; the
// zoom stays within minViewZoom .. maxViewZoom. Unchanged for an empty client area.
TopDownView zoomViewAbout(const TopDownView& view, PixelPoint pixel, ClientSize size,
                          double factor);

// The view moved so that the plane point shown at pixel `from` is shown at pixel `to`.
// Unchanged for an empty client area.
TopDownView panView(const TopDownView& view, PixelPoint from, PixelPoint to, ClientSize size);

// A body as the picture of zoom 1 shows it: its centre and radius as the click mapping reads
// that picture.
struct ShownBody {
    PlanePoint centre;
    double radius = 0.0;
};

// The view that shows every body whole with a margin, zoomed in as far as the zoom range
// allows; bodies with a value that is not finite are left out. With none left, or for an
// empty client area: the default view.
TopDownView fitViewTo(std::span<const ShownBody> bodies, ClientSize size);

}  // namespace orbyx
