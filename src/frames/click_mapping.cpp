#include "frames/click_mapping.h"

namespace orbyx {

std::optional<PlanePoint> mapClickToPlane(double px, double py, int width, int height) {
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    const double w = width;
    const double h = height;
    return PlanePoint{(2.0 * px / w - 1.0) * (w / h) * viewHalfHeight,
                      (1.0 - 2.0 * py / h) * viewHalfHeight};
}

}  // namespace orbyx
