/*
 * Returns the version text that the ORBYX_VERSION_TEXT macro supplies at compile time.
 */
#include "controls/program_info.h"

namespace orbyx {

const char* programVersion() {
    return ORBYX_VERSION_TEXT;
}

}  // namespace orbyx
