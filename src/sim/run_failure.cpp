/*
 * Builds the user-visible text of a run's failure, formatting times and body names first and then
 * setting them into a translatable sentence.
 */
#include "sim/run_failure.h"

#include <charconv>

#include "platform/message.h"

namespace orbyx {

std::string shownTime(double time) {
    char text[32];
    const std::to_chars_result end =
        std::to_chars(text, text + sizeof text, time, std::chars_format::general, 6);
    // to_chars writes no terminating null, so the end pointer bounds the string.
    return std::string(text, end.ptr);
}

std::string bodyName(int bodyCount, int index) {
    // With bodyCount 10, index 7 gives body 3.
    return messageText({ORBYX_TRANSLATABLE("orbyx", "body %1 of %2"),
                        {std::to_string(bodyCount - index), std::to_string(bodyCount)}});
}

RunFailure vanishedStepFailure(int bodyCount, int index, double time) {
    return {messageText(
        {ORBYX_TRANSLATABLE(
             "orbyx",
             "The time step of %1 fell below the precision of the time %2; the run was stopped."),
         {bodyName(bodyCount, index), shownTime(time)}})};
}

}  // namespace orbyx
