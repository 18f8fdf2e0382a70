#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

namespace orbyx::testing {

// The user and group "nobody" on Linux.
inline constexpr uid_t unprivilegedUser = 65534;
inline constexpr gid_t unprivilegedGroup = 65534;

// Runs work as an unprivileged user and gives its result (0..254). Root may write whatever
// the permissions say, so as root the work runs in a child process that has dropped to
// nobody first; nothing when it could not drop. Otherwise it runs here.
inline std::optional<int> runUnprivileged(const std::function<int()>& work) {
    if (::geteuid() != 0) {
        return work();
    }
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(unprivilegedGroup) != 0 ||
            ::setuid(unprivilegedUser) != 0) {
            std::_Exit(255);
        }
        std::_Exit(work());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) == 255) {
        return std::nullopt;
    }
    return WEXITSTATUS(status);
}

// Gives path to the unprivileged user when running as root, so that the work above may use it.
inline void handToUnprivileged(const std::filesystem::path& path) {
    if (::geteuid() == 0) {
        [[maybe_unused]] const int ignored =
            ::chown(path.c_str(), unprivilegedUser, unprivilegedGroup);
    }
}

}  // namespace orbyx::testing
