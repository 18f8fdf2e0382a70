/*
 * Builds the candidate paths for the guide, picks the first that is a regular file, and words the
 * message for when none is. Passing one list to both the search and the message keeps the places
 * named equal to the places tried.
 */
#include "controls/user_guide.h"

#include <system_error>

namespace orbyx {

std::vector<std::filesystem::path> userGuidePlaces(const std::filesystem::path& programFolder,
                                                   const std::filesystem::path& guideFromProgram,
                                                   const std::filesystem::path& sourceGuide) {
    // Normalizing is textual and never touches the disk: /opt/bin joined with ../share/guide
    // becomes /opt/share/guide.
    return {(programFolder / guideFromProgram).lexically_normal(), sourceGuide};
}

std::optional<std::filesystem::path> findUserGuide(std::span<const std::filesystem::path> places) {
    for (const std::filesystem::path& place : places) {
        // With an error_code the check returns false instead of throwing, so a place that cannot
        // be examined only moves the search on.
        std::error_code ignored;
        if (std::filesystem::is_regular_file(place, ignored)) {
            return place;
        }
    }
    return std::nullopt;
}

std::string userGuideMissingText(std::span<const std::filesystem::path> places) {
    std::string text = "The user guide was not found. It was looked for in:";
    for (const std::filesystem::path& place : places) {
        text += "\n" + place.string();
    }
    return text;
}

}  // namespace orbyx
