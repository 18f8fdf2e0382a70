#include "scenario/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <random>

#include "scenario/file_open.h"

namespace orbyx {

namespace {

// The temporary files a save writes: ".orbyx-save-" and eight hexadecimal digits, ".tmp".
constexpr const char* temporaryPrefix = ".orbyx-save-";
constexpr const char* temporarySuffix = ".tmp";
constexpr std::size_t temporaryDigits = 8;
// A temporary file older than this was left by a save that never ended.
constexpr std::time_t staleTemporarySeconds = 60;
// As many symbolic links as the system follows in one path.
constexpr int maxLinkHops = 40;

bool writeAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool isTemporaryName(const std::string& name) {
    const std::string prefix = temporaryPrefix;
    const std::string suffix = temporarySuffix;
    if (name.size() != prefix.size() + temporaryDigits + suffix.size() ||
        name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return false;
    }
    for (std::size_t i = prefix.size(); i < prefix.size() + temporaryDigits; ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

// Removes the temporary files of saves that were killed before they ended.
void removeStaleTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!isTemporaryName(name)) {
            continue;
        }
        struct stat status {};
        if (::fstatat(::dirfd(dir), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode) && now - status.st_mtime > staleTemporarySeconds) {
            ::unlinkat(::dirfd(dir), name.c_str(), 0);
        }
    }
    ::closedir(dir);
}

// Creates a new, uniquely named file in folder (mode 0666 less the umask); -1 on failure.
int createFileIn(const std::string& folder, std::string& createdPath) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, "/%s%08x%s", temporaryPrefix, random(), temporarySuffix);
        createdPath = folder + name;
        const int fd = ::open(createdPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

bool closeChecked(int fd) {
    return ::close(fd) == 0;
}

// Writes text over the file's contents: for a file that can be written but not replaced.
// Room for the text is reserved first where the file system can, so that a full disk most
// often fails before anything is overwritten.
bool writeInPlace(const std::string& path, const std::string& text) {
    const OpenedFile file = openFileForWritingInPlace(path);
    if (file.result != OpenResult::Opened) {
        return false;
    }
    const auto size = static_cast<off_t>(text.size());
    const bool reserved = ::fallocate(file.fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0 ||
                          (errno != ENOSPC && errno != EDQUOT && errno != EFBIG);
    const bool written = reserved && writeAll(file.fd, text) && ::ftruncate(file.fd, size) == 0 &&
                         ::fsync(file.fd) == 0;
    return closeChecked(file.fd) && written;
}

// The target of a symbolic link, taken from the link's folder when it is relative.
std::optional<std::string> linkTarget(const std::string& link) {
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink(link.c_str(), buffer, sizeof buffer);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) {
        return std::nullopt;
    }
    const std::string target(buffer, static_cast<std::size_t>(length));
    return target.front() == '/' ? target : folderOf(link) + "/" + target;
}

bool isSymbolicLink(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// The file a plain open of path would write: through every symbolic link, also one whose
// target does not exist yet. Nothing for a loop of links, which a plain open refuses too.
std::optional<std::string> resolvedTarget(const std::string& path) {
    std::string target = path;
    for (int hop = 0; hop < maxLinkHops && isSymbolicLink(target); ++hop) {
        const std::optional<std::string> next = linkTarget(target);
        if (!next) {
            return std::nullopt;
        }
        target = *next;
    }
    if (isSymbolicLink(target)) {
        return std::nullopt;
    }
    char* resolved = ::realpath(target.c_str(), nullptr);
    if (resolved == nullptr) {
        return target;
    }
    std::string canonical = resolved;
    std::free(resolved);
    return canonical;
}

// How a replacement by rename ended. NotPossible: the folder takes no new file or the target
// cannot be renamed over, and the target is untouched. Failed: a write or the rename failed,
// so writing in place would most likely fail half-way too.
enum class Replaced { Yes, NotPossible, Failed };

// The folder refuses new files (permissions), or the target cannot be renamed over: it is
// owned by another user in a sticky folder, or mounted on its own (EBUSY, EXDEV).
bool meansCannotReplaceThere(int error) {
    return error == EACCES || error == EPERM || error == EBUSY || error == EXDEV;
}

Replaced replaceByRename(const std::string& target, const struct stat* existing,
                         const std::string& text) {
    const std::string folder = folderOf(target);
    removeStaleTemporaries(folder);
    std::string temporary;
    const int fd = createFileIn(folder, temporary);
    if (fd < 0) {
        return meansCannotReplaceThere(errno) ? Replaced::NotPossible : Replaced::Failed;
    }
    bool ok = (existing == nullptr || ::fchmod(fd, existing->st_mode & 07777) == 0) &&
              writeAll(fd, text) && ::fsync(fd) == 0;
    ok = closeChecked(fd) && ok;
    if (!ok) {
        ::unlink(temporary.c_str());
        return Replaced::Failed;
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return meansCannotReplaceThere(error) ? Replaced::NotPossible : Replaced::Failed;
    }
    return Replaced::Yes;
}

}  // namespace

bool replaceFile(const std::string& path, const std::string& text) {
    if (path.empty()) {
        return false;
    }
    const std::optional<std::string> resolved = resolvedTarget(path);
    if (!resolved) {
        return false;
    }
    const std::string& target = *resolved;
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        return false;
    }
    // A file that could not be opened for writing in place is not replaced either.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        return false;
    }
    switch (replaceByRename(target, exists ? &existing : nullptr, text)) {
        case Replaced::Yes:
            return true;
        case Replaced::NotPossible:
            // A file in a folder that cannot take a new file: a plain write still works.
            return exists && writeInPlace(target, text);
        case Replaced::Failed:
            return false;
    }
    return false;
}

}  // namespace orbyx
