#pragma once

#include <QImage>
#include <QPointF>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <vector>

namespace orbyx {

// A circle of `radius` about the origin of the plane, as `project` puts it on screen (device
// pixels): one point every tenth of a degree.
inline std::vector<QPointF> projectedCircle(
    double radius, const std::function<QPointF(double x, double y)>& project) {
    std::vector<QPointF> points;
    for (int step = 0; step < 3600; ++step) {
        const double angle = step * std::numbers::pi / 1800.0;
        points.push_back(project(radius * std::cos(angle), radius * std::sin(angle)));
    }
    return points;
}

inline bool isLit(QRgb pixel) {
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel) > 0;
}

// The lit pixels of `image` whose centres lie farther than `tolerance` pixels from every point
// of `curve`.
inline std::vector<QPoint> litPixelsOffCurve(const QImage& image, const std::vector<QPointF>& curve,
                                             double tolerance) {
    std::vector<QPoint> off;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!isLit(image.pixel(x, y))) {
                continue;
            }
            const QPointF centre(x + 0.5, y + 0.5);
            double nearest = std::numeric_limits<double>::infinity();
            for (const QPointF& point : curve) {
                nearest =
                    std::min(nearest, std::hypot(point.x() - centre.x(), point.y() - centre.y()));
            }
            if (nearest > tolerance) {
                off.emplace_back(x, y);
            }
        }
    }
    return off;
}

inline int litPixelCount(const QImage& image) {
    int lit = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            lit += isLit(image.pixel(x, y)) ? 1 : 0;
        }
    }
    return lit;
}

}  // namespace orbyx
