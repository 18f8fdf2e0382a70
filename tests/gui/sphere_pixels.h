#pragma once

#include <QImage>

#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

namespace orbyx {

struct MeanColour {
    double red = 0.0, green = 0.0, blue = 0.0;
};

// What an image shows of one sphere: its pixels that are not background in a square around
// where it should be, their centre, the radius of a disc of as many pixels, their mean colour
// and the colour of the brightest.
struct SphereSeen {
    double centreX = 0.0, centreY = 0.0, radius = 0.0;
    MeanColour mean;
    MeanColour peak;
};

inline SphereSeen seeSphere(const QImage& image, const QRect& square) {
    SphereSeen seen;
    int count = 0;
    for (int y = square.top(); y <= square.bottom(); ++y) {
        for (int x = square.left(); x <= square.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qRed(pixel) + qGreen(pixel) + qBlue(pixel) == 0) {
                continue;
            }
            ++count;
            seen.centreX += x;
            seen.centreY += y;
            seen.mean.red += qRed(pixel);
            seen.mean.green += qGreen(pixel);
            seen.mean.blue += qBlue(pixel);
            if (qRed(pixel) + qGreen(pixel) + qBlue(pixel) >
                seen.peak.red + seen.peak.green + seen.peak.blue) {
                seen.peak = {static_cast<double>(qRed(pixel)), static_cast<double>(qGreen(pixel)),
                             static_cast<double>(qBlue(pixel))};
            }
        }
    }
    if (count > 0) {
        for (double* sum :
             {&seen.centreX, &seen.centreY, &seen.mean.red, &seen.mean.green, &seen.mean.blue}) {
            *sum /= count;
        }
    }
    seen.radius = std::sqrt(count / std::numbers::pi);
    return seen;
}

// Two drawings of one sphere agree: centre and radius within a pixel.
inline void expectSamePlace(const SphereSeen& a, const SphereSeen& b) {
    EXPECT_NEAR(a.centreX, b.centreX, 1.0);
    EXPECT_NEAR(a.centreY, b.centreY, 1.0);
    EXPECT_NEAR(a.radius, b.radius, 1.0);
}

// Two colours within `tolerance` of 255 in each channel.
inline void expectColoursNear(const MeanColour& a, const MeanColour& b, double tolerance) {
    EXPECT_NEAR(a.red, b.red, tolerance);
    EXPECT_NEAR(a.green, b.green, tolerance);
    EXPECT_NEAR(a.blue, b.blue, tolerance);
}

// `image` with every square taken from `other`.
inline QImage withSquaresFrom(QImage image, const QImage& other,
                              const std::vector<QRect>& squares) {
    for (const QRect& square : squares) {
        for (int y = square.top(); y <= square.bottom(); ++y) {
            for (int x = square.left(); x <= square.right(); ++x) {
                image.setPixel(x, y, other.pixel(x, y));
            }
        }
    }
    return image;
}

}  // namespace orbyx
