#pragma once

#include <string>

namespace orbyx {

// Why a run stopped by itself: its integration cannot go on. The message is shown to the
// user as it is.
struct RunFailure {
    std::string message;
};

// A time as the user reads it: six significant digits, whatever the locale.
std::string shownTime(double time);

// Bodies are counted as the user added them, placed or read from a file: body 1 is the
// oldest, the last index of the arrays. "body 3 of 10".
std::string bodyName(int bodyCount, int index);

// The step of body `index` of bodyCount fell below the rounding of its time.
RunFailure vanishedStepFailure(int bodyCount, int index, double time);

}  // namespace orbyx
