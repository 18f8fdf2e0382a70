/*
 * Converts pixels of the top-down view to plane positions and derives new views by zooming,
 * panning and fitting. One relation carries the mapping: plane point = unzoomed point / zoom +
 * centre. Clicks apply it directly, while zooming and panning solve it for the centre that puts a
 * chosen point under a chosen pixel. The functions hold no state, so the caller keeps the view
 * they return.
 */
#include "frames/click_mapping.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orbyx {

namespace {

// Fit All lets the bodies span this share of the client area's width or height, leaving a
// margin at each side that the bars over the top and bottom edges do not cover at the
// usual sizes.
constexpr double fitShare = 0.8;

bool isFinite(PlanePoint point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

}  // namespace

std::optional<PlanePoint> mapClickToPlane(double px, double py, int width, int height) {
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    const double w = width;
    const double h = height;
    // In an 800 by 600 area the top right corner (800, 0) gives x = 1 * (800 / 600) * 632390,
    // about 843187, and y = 632390.
    return PlanePoint{(2.0 * px / w - 1.0) * (w / h) * viewHalfHeight,
                      (1.0 - 2.0 * py / h) * viewHalfHeight};
}

std::optional<PlanePoint> mapClickToView(const TopDownView& view, PixelPoint pixel,
                                         ClientSize size) {
    const auto point = mapClickToPlane(pixel.x, pixel.y, size.width, size.height);
    if (!point) {
        return std::nullopt;
    }
    return PlanePoint{point->x / view.zoom + view.centre.x, point->y / view.zoom + view.centre.y};
}

ViewDeviceTransform viewDeviceTransform(const TopDownView& view, double aspect) {
    // Device coordinates run from -1 to 1 across the picture, so the centre is divided by the half
    // extent of each axis, which is wider by the aspect ratio in x.
    return {view.zoom, view.centre.x / (viewHalfHeight * aspect), view.centre.y / viewHalfHeight};
}

TopDownView zoomViewAbout(const TopDownView& view, PixelPoint pixel, ClientSize size,
                          double factor) {
    const auto shown = mapClickToView(view, pixel, size);
    const auto unzoomed = mapClickToPlane(pixel.x, pixel.y, size.width, size.height);
    if (!shown || !unzoomed || !std::isfinite(factor) || factor <= 0.0) {
        return view;
    }
    // Clamped before the centre is derived from it, so at a zoom limit the point under the pixel
    // still holds and the view does not drift.
    const double zoom = std::clamp(view.zoom * factor, minViewZoom, maxViewZoom);
    // With centre 0 and zoom going from 1 to 2 at unzoomed x = 1000, the new centre is 1000 - 1000
    // / 2 = 500, and 1000 / 2 + 500 shows 1000 again.
    return {zoom, {shown->x - unzoomed->x / zoom, shown->y - unzoomed->y / zoom}};
}

TopDownView panView(const TopDownView& view, PixelPoint from, PixelPoint to, ClientSize size) {
    const auto grabbed = mapClickToView(view, from, size);
    const auto target = mapClickToView(view, to, size);
    if (!grabbed || !target) {
        return view;
    }
    // Both points are read through the same view, so their difference is already scaled by the
    // zoom; the centre moves against the drag.
    return {view.zoom,
            {view.centre.x + grabbed->x - target->x, view.centre.y + grabbed->y - target->y}};
}

TopDownView fitViewTo(std::span<const ShownBody> bodies, ClientSize size) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // The bounds start inverted, so low.x stays above high.x exactly when no body was accepted.
    PlanePoint low{infinity, infinity};
    PlanePoint high{-infinity, -infinity};
    for (const ShownBody& body : bodies) {
        const double radius = std::abs(body.radius);
        const PlanePoint bodyLow{body.centre.x - radius, body.centre.y - radius};
        const PlanePoint bodyHigh{body.centre.x + radius, body.centre.y + radius};
        if (!isFinite(bodyLow) || !isFinite(bodyHigh)) {
            continue;
        }
        low = {std::min(low.x, bodyLow.x), std::min(low.y, bodyLow.y)};
        high = {std::max(high.x, bodyHigh.x), std::max(high.y, bodyHigh.y)};
    }
    if (low.x > high.x || size.width <= 0 || size.height <= 0) {
        return {};
    }
    // Halves first, so that neither the centre nor the extent overflows.
    const PlanePoint centre{low.x / 2.0 + high.x / 2.0, low.y / 2.0 + high.y / 2.0};
    const double halfWidth = high.x / 2.0 - low.x / 2.0;
    const double halfHeight = high.y / 2.0 - low.y / 2.0;
    const double aspect = static_cast<double>(size.width) / size.height;
    double zoom = maxViewZoom;
    // A zero extent sets no limit and would divide by zero; a single body of radius 0 thus gets
    // maxViewZoom. In a square area a half width of 1264780 gives 0.8 * 632390 / 1264780 = 0.4.
    if (halfWidth > 0.0) {
        zoom = std::min(zoom, fitShare * viewHalfHeight * aspect / halfWidth);
    }
    if (halfHeight > 0.0) {
        zoom = std::min(zoom, fitShare * viewHalfHeight / halfHeight);
    }
    // The lower limit wins over fitting: bodies spread too far for minViewZoom are centred but
    // reach past the edges.
    return {std::max(zoom, minViewZoom), centre};
}

}  // namespace orbyx
