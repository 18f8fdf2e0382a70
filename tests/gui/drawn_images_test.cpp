#include <QImage>

#include <gtest/gtest.h>

#include "ui/drawn_images.h"

namespace orbyx {
namespace {

// Every installed size is painted at its own resolution, filling the square: transparent
// rounded corners, the dark sky at the edges and the bright star left of the centre.
TEST(DrawnImagesTest, ProgramIconFillsEachSizeWithTheSamePicture) {
    for (int size : orbyxIconSizes) {
        SCOPED_TRACE(size);
        const QImage image = orbyxIconImage(size);
        ASSERT_EQ(image.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(size - 1, size - 1)), 0);
        const QColor sky = image.pixelColor(size / 2, size - 1 - size / 16);
        EXPECT_EQ(sky.alpha(), 255);
        EXPECT_LT(sky.lightness(), 60);
        const QColor star = image.pixelColor(size * 28 / 64, size * 34 / 64);
        EXPECT_GT(star.red(), 200);
        EXPECT_GT(star.green(), 150);
    }
}

// The window icon offers the same sizes, so the desktop never scales a neighbour.
TEST(DrawnImagesTest, WindowIconHoldsEveryInstalledSize) {
    const QList<QSize> sizes = orbyxIcon().availableSizes();
    for (int size : orbyxIconSizes) {
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    }
}

}  // namespace
}  // namespace orbyx
