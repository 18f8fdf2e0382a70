#include "scenario/file_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orbyx {

namespace {

OpenedFile failed(int error) {
    return {OpenResult::Failed, -1, error};
}

// Closes fd and gives result (with error when Failed).
OpenedFile refuse(int fd, OpenResult result, int error = 0) {
    ::close(fd);
    return {result, -1, error};
}

bool isNullDevice(const struct stat& status) {
    struct stat null {};
    return S_ISCHR(status.st_mode) && ::stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode) &&
           status.st_rdev == null.st_rdev;
}

// Opens with O_NONBLOCK and fills status from the open file; -1 with errno set on failure.
int openWithoutBlocking(const std::string& path, int flags, struct stat& status) {
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd >= 0 && ::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// The descriptor blocks as usual from here on.
OpenedFile opened(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return refuse(fd, OpenResult::Failed, errno);
    }
    return {OpenResult::Opened, fd, 0};
}

// A regular file opened with flags; a folder fails with EISDIR.
OpenedFile openRegularFile(const std::string& path, int flags) {
    struct stat status {};
    const int fd = openWithoutBlocking(path, flags, status);
    if (fd < 0) {
        return failed(errno);
    }
    if (S_ISDIR(status.st_mode)) {
        return refuse(fd, OpenResult::Failed, EISDIR);
    }
    if (!S_ISREG(status.st_mode)) {
        return refuse(fd, OpenResult::NotRegularFile);
    }
    return opened(fd);
}

}  // namespace

OpenedFile openFileForReading(const std::string& path) {
    return openRegularFile(path, O_RDONLY);
}

OpenedFile openFileForWritingInPlace(const std::string& path) {
    return openRegularFile(path, O_WRONLY);
}

OpenedFile openOutputFile(const std::string& path) {
    // What exists and is no regular file is not even opened: an open may have effects of its
    // own. A folder is left to the open, which fails with EISDIR.
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode) &&
        !S_ISDIR(existing.st_mode) && !isNullDevice(existing)) {
        return {OpenResult::NotRegularFile, -1, 0};
    }
    // Created here, or there already: an exclusive create tells which. (A link whose target
    // does not exist yet counts as there already; the open creates the target.)
    struct stat status {};
    bool created = true;
    int fd = openWithoutBlocking(path, O_WRONLY | O_CREAT | O_EXCL, status);
    if (fd < 0 && errno == EEXIST) {
        created = false;
        fd = openWithoutBlocking(path, O_WRONLY | O_CREAT, status);
    }
    if (fd < 0) {
        return failed(errno);
    }
    if (!isNullDevice(status) && !S_ISREG(status.st_mode)) {
        return refuse(fd, OpenResult::NotRegularFile);
    }
    OpenedFile file = opened(fd);
    file.created = created;
    return file;
}

bool emptyOutputFile(const OpenedFile& file) {
    struct stat status {};
    if (::fstat(file.fd, &status) != 0) {
        return false;
    }
    return !S_ISREG(status.st_mode) || ::ftruncate(file.fd, 0) == 0;
}

void abandonOutputFile(const OpenedFile& file, const std::string& path) {
    ::close(file.fd);
    if (file.created) {
        ::unlink(path.c_str());
    }
}

std::string openProblem(const OpenedFile& file) {
    if (file.result == OpenResult::NotRegularFile) {
        return "not a regular file";
    }
    return std::strerror(file.error);
}

}  // namespace orbyx
