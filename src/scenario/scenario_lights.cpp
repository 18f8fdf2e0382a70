#include "scenario/scenario_lights.h"

namespace orbyx {

namespace {

// In unsigned arithmetic, so that no value can overflow.
constexpr unsigned lightIdOffset = glLight0 - 1;
// The number whose id would be 0 and the id whose number would be 0 trade places.
constexpr int numberBeforeZero = static_cast<int>(0u - lightIdOffset);
constexpr int idBeforeFirstLight = glLight0 - 1;

}  // namespace

int fileLightId(int lightNumber) {
    if (lightNumber == 0) {
        return 0;
    }
    if (lightNumber == numberBeforeZero) {
        return idBeforeFirstLight;
    }
    return static_cast<int>(static_cast<unsigned>(lightNumber) + lightIdOffset);
}

int lightNumberFromFile(int lightId) {
    if (lightId == 0) {
        return 0;
    }
    if (lightId == idBeforeFirstLight) {
        return numberBeforeZero;
    }
    return static_cast<int>(static_cast<unsigned>(lightId) - lightIdOffset);
}

}  // namespace orbyx
