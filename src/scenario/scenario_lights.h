#pragma once

namespace orbyx {

// Name of the first OpenGL light. A file stores a star's light by its GL name: light number
// n (1..8) as glLight0 + n - 1, a body that was never a star as 0.
inline constexpr int glLight0 = 16384;

// The light id a file stores for a light number, and back. The two are inverse over every
// int: 0 stays 0, every other number n is glLight0 + n - 1 (wrapping like 32-bit arithmetic),
// except that the one number that would give 0 gives glLight0 - 1, the one id no other number
// gives. So any id a file holds reads as a number that writes back as that id.
int fileLightId(int lightNumber);
int lightNumberFromFile(int lightId);

}  // namespace orbyx
