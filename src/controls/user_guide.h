#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orbyx {

// The places the user guide is looked for, in order: installed with the program (guideFromProgram
// relative to the program's folder), then sourceGuide, the source tree's copy, which a program run
// from its build tree finds.
std::vector<std::filesystem::path> userGuidePlaces(const std::filesystem::path& programFolder,
                                                   const std::filesystem::path& guideFromProgram,
                                                   const std::filesystem::path& sourceGuide);

// The first of places that is a regular file (or a link to one), or nothing.
std::optional<std::filesystem::path> findUserGuide(std::span<const std::filesystem::path> places);

// What the user is told when none of places holds the guide.
std::string userGuideMissingText(std::span<const std::filesystem::path> places);

}  // namespace orbyx
