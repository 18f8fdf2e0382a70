#include "sim/run_failure.h"

#include <charconv>

namespace orbyx {

std::string shownTime(double time) {
    char text[32];
    const std::to_chars_result end =
        std::to_chars(text, text + sizeof text, time, std::chars_format::general, 6);
    return std::string(text, end.ptr);
}

std::string bodyName(int bodyCount, int index) {
    return "body " + std::to_string(bodyCount - index) + " of " + std::to_string(bodyCount);
}

RunFailure vanishedStepFailure(int bodyCount, int index, double time) {
    return {"The time step of " + bodyName(bodyCount, index) +
            " fell below the precision of the time " + shownTime(time) + "; the run was stopped."};
}

}  // namespace orbyx
