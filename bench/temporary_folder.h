#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace orbyx {

// Creates a new folder orbyx-load-XXXXXX in the system's temporary folder and returns its
// path; empty when there is no temporary folder or the new one cannot be created.
inline std::string makeTemporaryFolder() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) {
        return {};
    }
    std::string folder = (base / "orbyx-load-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        return {};
    }
    return folder;
}

}  // namespace orbyx
