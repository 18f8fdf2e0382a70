#pragma once

#include "platform/message.h"

namespace orbyx {

inline constexpr const char* programTitle =
    ORBYX_TRANSLATABLE("orbyx", "Orbyx Gravitational Simulation");

// The version of this build, "major.minor.patch".
const char* programVersion();

}  // namespace orbyx
