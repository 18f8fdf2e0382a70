#pragma once

namespace orbyx {

class RenderWindow;

// The sizes File > Save Picture... offers: the view's own and these multiples of it.
inline constexpr int largestPictureScale = 4;

// File > Save Picture...: asks for the size (the 3D view's own, or two to four times it) and a
// PNG file, draws the view off screen at that size and saves it, as a scenario is saved:
// through a temporary file renamed over the old one, so that a failed save leaves it whole, and
// never onto a FIFO or a device. A picture that cannot be drawn or saved is reported; a
// cancelled choice does nothing.
void savePicture(RenderWindow& view);

}  // namespace orbyx
