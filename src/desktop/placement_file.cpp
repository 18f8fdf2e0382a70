#include "desktop/placement_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "desktop/window_placement.h"
#include "scenario/file_open.h"
#include "scenario/file_replace.h"
#include "scenario/scenario_words.h"

namespace orbyx {

namespace {

// Reads one decimal integer as "%d" does (white space, optional sign, digits), refusing a
// value that does not fit an int instead of wrapping it.
std::optional<int> readInteger(std::FILE* file) {
    int c = std::fgetc(file);
    while (isCSpace(c)) {
        c = std::fgetc(file);
    }
    const bool negative = c == '-';
    if (c == '-' || c == '+') {
        c = std::fgetc(file);
    }
    long long magnitude = 0;
    bool anyDigit = false;
    while (c >= '0' && c <= '9') {
        anyDigit = true;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > static_cast<long long>(INT_MAX) + 1) {
            return std::nullopt;
        }
        c = std::fgetc(file);
    }
    if (c != EOF) {
        std::ungetc(c, file);
    }
    const long long value = negative ? -magnitude : magnitude;
    if (!anyDigit || value > INT_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// An absolute folder named by an environment variable; empty for one unset, empty or relative.
std::filesystem::path absoluteFolder(const char* value) {
    if (value == nullptr || value[0] != '/') {
        return {};
    }
    return std::filesystem::path(value);
}

// Makes the missing folders of path's parent, each for the owner only.
void makeParentFolders(const std::filesystem::path& path) {
    std::filesystem::path folder;
    for (const std::filesystem::path& part : path.parent_path()) {
        folder /= part;
        ::mkdir(folder.c_str(), 0700);  // an existing folder is left as it is
    }
}

}  // namespace

std::string configPlacementPath(const char* xdgConfigHome, const char* home) {
    std::filesystem::path config = absoluteFolder(xdgConfigHome);
    if (config.empty()) {
        const std::filesystem::path homeFolder = absoluteFolder(home);
        if (homeFolder.empty()) {
            return {};
        }
        config = homeFolder / ".config";
    }
    return (config / "orbyx" / placementFileName).string();
}

std::string placementPathToRead(const std::string& configPath) {
    std::error_code ignored;
    if (!configPath.empty() &&
        std::filesystem::exists(std::filesystem::symlink_status(configPath, ignored))) {
        return configPath;
    }
    return placementFileName;
}

int readPlacementFile(const std::string& path) {
    const OpenedFile opened = openFileForReading(path);
    if (opened.result != OpenResult::Opened) {
        return 0;
    }
    std::FILE* file = ::fdopen(opened.fd, "r");
    if (file == nullptr) {
        ::close(opened.fd);
        return 0;
    }
    int complete = 1;
    for (RelaxedAtomic<int>* field : placementFields()) {
        const std::optional<int> value = readInteger(file);
        if (!value) {
            complete = 0;
            break;
        }
        *field = *value;
    }
    std::fclose(file);
    if (complete == 1) {
        markViewPlacementsKnown();
        placementValid = 1;
    }
    return complete;
}

void writePlacementFile(const std::string& path) {
    if (placementValid == 0 || path.empty()) {
        return;
    }
    makeParentFolders(path);
    const auto f = placementFields();
    char line[128];  // ten ints of at most 11 characters, their spaces and the newline
    std::snprintf(line, sizeof line, "%d %d %d %d %d %d %d %d %d %d\n", f[0]->get(), f[1]->get(),
                  f[2]->get(), f[3]->get(), f[4]->get(), f[5]->get(), f[6]->get(), f[7]->get(),
                  f[8]->get(), f[9]->get());
    // Replaced whole or not at all; a file that cannot be written is skipped silently.
    replaceFile(path, line);
}

}  // namespace orbyx
