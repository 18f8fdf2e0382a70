#pragma once

namespace orbyx {

inline constexpr const char* programTitle = "Orbyx Gravitational Simulation";

// The version of this build, "major.minor.patch".
const char* programVersion();

}  // namespace orbyx
