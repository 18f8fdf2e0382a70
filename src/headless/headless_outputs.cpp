/*
 * Settles where a headless run writes, opens those places and later reports write failures as
 * errno values. openHeadlessOutputs works in stages: it names the targets, refuses two that are
 * one file, opens them all, empties them and only then wraps the descriptors in stdio streams.
 * Standard streams pass through the same stages but are neither opened, emptied nor closed here.
 * The caller gets the streams and ends each with finishOutput.
 */
#include "headless/headless_outputs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "headless/headless_status.h"
#include "platform/message.h"
#include "scenario/file_open.h"

namespace orbyx {

namespace {

constexpr const char* standardOutputName = "-";

// One output as the command line names it: a path, or a standard stream.
struct OutputTarget {
    std::string path;  // empty for a standard stream
    std::FILE* standardStream = nullptr;
};

// Since "-" stands for standard output, a file of that name has to be given as "./-".
OutputTarget framesTarget(const HeadlessOptions& options) {
    if (options.csvPath.empty() || options.csvPath == standardOutputName) {
        return {"", stdout};
    }
    return {options.csvPath};
}

// The interval alone decides whether there are energy rows; without one the path is not looked at.
std::optional<OutputTarget> energyTarget(const HeadlessOptions& options) {
    if (options.energyEvery == 0) {
        return std::nullopt;
    }
    if (options.energyPath.empty()) {
        return OutputTarget{"", stderr};
    }
    if (options.energyPath == standardOutputName) {
        return OutputTarget{"", stdout};
    }
    return OutputTarget{options.energyPath};
}

// The regular file an output would write, when it exists.
std::optional<struct stat> existingRegularFile(const OutputTarget& target) {
    struct stat status {};
    // A standard stream is examined through its descriptor, which finds the file a shell
    // redirected it to. Terminals and pipes give nothing, so standard output and standard error
    // may share a terminal.
    const bool found = target.standardStream != nullptr
                           ? ::fstat(::fileno(target.standardStream), &status) == 0
                           : ::stat(target.path.c_str(), &status) == 0;
    if (!found || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return status;
}

bool isOneFile(const OutputTarget& a, const OutputTarget& b) {
    if (a.standardStream != nullptr || b.standardStream != nullptr) {
        if (a.standardStream == b.standardStream) {
            return true;
        }
    } else if (a.path == b.path) {
        return true;
    }
    // Different names can still lead to one file, through a link or a redirection such as --csv
    // a.csv with standard error sent to a.csv; device and inode number together identify it.
    const std::optional<struct stat> first = existingRegularFile(a);
    const std::optional<struct stat> second = existingRegularFile(b);
    return first && second && first->st_dev == second->st_dev && first->st_ino == second->st_ino;
}

std::string nameOf(const OutputTarget& target) {
    return target.standardStream == stdout
               ? translated(ORBYX_TRANSLATABLE("orbyx", "standard output"))
               : target.path;
}

OutputRefusal cannotCreate(const std::string& path, const std::string& reason) {
    return {headlessCannotCreateCsv,
            messageText({ORBYX_TRANSLATABLE("orbyx", "cannot create %1: %2"), {path, reason}})};
}

// An output opened, not yet emptied.
struct OpenedOutput {
    OutputTarget target;
    OpenedFile file;
};

void abandonAll(const OpenedOutput* outputs, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (outputs[i].target.standardStream == nullptr) {
            abandonOutputFile(outputs[i].file, outputs[i].target.path);
        }
    }
}

}  // namespace

std::variant<HeadlessOutputs, OutputRefusal> openHeadlessOutputs(const HeadlessOptions& options) {
    const OutputTarget frames = framesTarget(options);
    const std::optional<OutputTarget> energy = energyTarget(options);
    if (energy && isOneFile(frames, *energy)) {
        return OutputRefusal{
            headlessBadOptions,
            messageText({ORBYX_TRANSLATABLE(
                             "orbyx", "the frames and the energy rows would go to one file: %1"),
                         {nameOf(*energy)}}),
            true};
    }
    OpenedOutput opened[2];
    std::size_t count = 0;
    // The frames come first, so index 0 is the frames and index 1, when used, the energy rows.
    for (const OutputTarget* target : {&frames, energy ? &*energy : nullptr}) {
        if (target == nullptr) {
            continue;
        }
        opened[count].target = *target;
        if (target->standardStream == nullptr) {
            opened[count].file = openOutputFile(target->path);
            if (opened[count].file.result != OpenResult::Opened) {
                // The count does not yet include the output that failed, so only those opened
                // before it are abandoned.
                abandonAll(opened, count);
                return cannotCreate(target->path, openProblem(opened[count].file));
            }
        }
        ++count;
    }
    // Every output is open: only now is any file emptied.
    for (std::size_t i = 0; i < count; ++i) {
        if (opened[i].target.standardStream == nullptr && !emptyOutputFile(opened[i].file)) {
            // Taken before abandonAll, whose own calls may change errno.
            const std::string reason = std::strerror(errno);
            abandonAll(opened, count);
            return cannotCreate(opened[i].target.path, reason);
        }
    }
    std::FILE* streams[2] = {nullptr, nullptr};
    for (std::size_t i = 0; i < count; ++i) {
        const OutputTarget& target = opened[i].target;
        // From here the stream owns the descriptor, and closing the stream closes both.
        streams[i] = target.standardStream != nullptr ? target.standardStream
                                                      : ::fdopen(opened[i].file.fd, "w");
        if (streams[i] == nullptr) {
            const std::string reason = std::strerror(errno);
            for (std::size_t j = 0; j < i; ++j) {
                finishOutput(streams[j]);
            }
            abandonAll(opened + i, count - i);
            return cannotCreate(target.path, reason);
        }
    }
    return HeadlessOutputs{streams[0], energy ? streams[1] : nullptr};
}

int flushOutput(std::FILE* output) {
    // ferror can report an earlier failed write while fflush itself succeeds and sets no errno.
    // Clearing errno first keeps a stale value from being returned, and EIO stands in when there
    // is none.
    errno = 0;
    if (std::fflush(output) != 0 || std::ferror(output) != 0) {
        return errno != 0 ? errno : EIO;
    }
    return 0;
}

int finishOutput(std::FILE* output) {
    int error = flushOutput(output);
    // fclose comes before the test of `error`, so the file is closed even after a failed flush,
    // while the first failure is the one returned.
    if (output != stdout && output != stderr && std::fclose(output) != 0 && error == 0) {
        error = errno;
    }
    return error;
}

}  // namespace orbyx
