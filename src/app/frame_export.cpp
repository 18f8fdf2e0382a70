/*
 * Writes a run's frames to a CSV file while the run goes on. chooseFrameCsvFile() gets a path and
 * an open file, which moves by value through FrameExport::exchange() into the slot that
 * framePublished() writes to; what comes out of the slot is closed by closeFrameCsvFile(). One
 * mutex guards the slot, and a moved-from FrameCsvFile holds no stream, so each stream has one
 * owner. Each frame is flushed as it is written, and a failed one is cut off again.
 */
#include "app/frame_export.h"

#include <stdio_ext.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "headless/frame_csv.h"
#include "model/body_arrays.h"
#include "platform/dialogs.h"
#include "platform/message.h"
#include "scenario/file_open.h"

namespace orbyx {

std::optional<FrameCsvFile> FrameCsvFile::create(const std::string& path) {
    const OpenedFile opened = openOutputFile(path);
    if (opened.result != OpenResult::Opened) {
        return std::nullopt;
    }
    // "w" does not truncate with fdopen, so emptying is a step of its own and comes first. From
    // here on a successful stream owns the descriptor.
    std::FILE* file = emptyOutputFile(opened) ? ::fdopen(opened.fd, "w") : nullptr;
    if (file == nullptr) {
        ::close(opened.fd);
        return std::nullopt;
    }
    writeFrameCsvHeader(file);
    return FrameCsvFile(file, path);
}

FrameCsvFile::FrameCsvFile(std::FILE* file, std::string path)
    : file_(file), path_(std::move(path)) {}

FrameCsvFile::FrameCsvFile(FrameCsvFile&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)), path_(std::move(other.path_)) {}

FrameCsvFile& FrameCsvFile::operator=(FrameCsvFile&& other) noexcept {
    if (this != &other) {
        // The stream held so far would leak without this. The self-check above keeps a self-move
        // from closing the file it should keep.
        close();
        file_ = std::exchange(other.file_, nullptr);
        path_ = std::move(other.path_);
    }
    return *this;
}

FrameCsvFile::~FrameCsvFile() {
    close();
}

int FrameCsvFile::writeFrame(std::int64_t frame, double frameTime, const BodyArrays& arrays) {
    // Counts buffered bytes too, so this is where the frame's first row will begin. It is -1 on
    // failure, and then nothing is cut off below.
    const long frameStart = std::ftell(file_);
    writeFrameRows(file_, frame, frameTime, arrays.bodyX, arrays.bodyY,
                   static_cast<std::size_t>(arrays.n));
    // Cleared so that a stale errno is not taken for the flush's. A row that failed earlier may
    // leave only the stream's error flag, and the result is then EIO.
    errno = 0;
    if (std::fflush(file_) == 0 && std::ferror(file_) == 0) {
        return 0;
    }
    const int error = errno != 0 ? errno : EIO;
    // The frames before stay whole: what reached the file of this one is cut off again, and
    // what did not is dropped rather than written at the close.
    __fpurge(file_);
    if (frameStart >= 0) {
        // This does not move the write position: another write after it would leave a gap, so the
        // caller must close the file.
        [[maybe_unused]] const int ignored = ::ftruncate(::fileno(file_), frameStart);
    }
    return error;
}

bool FrameCsvFile::close() {
    if (file_ == nullptr) {
        return true;
    }
    // The error flag can't be read after fclose, so it is checked first; fclose runs whatever this
    // gives.
    const bool written = std::fflush(file_) == 0 && std::ferror(file_) == 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return written && closed;
}

FrameExport::FrameExport(std::function<void(const std::string& message)> stopped)
    : stopped_(std::move(stopped)) {}

void FrameExport::framePublished(std::int64_t frame, double frameTime, const BodyArrays& arrays) {
    std::lock_guard lock(mutex_);
    if (!current_) {
        return;
    }
    const int error = current_->writeFrame(frame, frameTime, arrays);
    if (error != 0) {
        const std::string message = exportStoppedText(current_->path(), error);
        current_->close();
        current_.reset();
        // Called with mutex_ held, so `stopped` must not call exchange(), which would deadlock.
        // The slot is already empty, so later frames return early.
        stopped_(message);
    }
}

std::string exportStoppedText(const std::string& path, int error) {
    return messageText(
        {ORBYX_TRANSLATABLE("orbyx",
                            "Could not write the frames to %1: %2. The export was stopped."),
         {path, std::strerror(error)}});
}

std::optional<FrameCsvFile> FrameExport::exchange(std::optional<FrameCsvFile> next) {
    // Waits for a frame being written, so the returned file is no longer in use by
    // framePublished().
    std::lock_guard lock(mutex_);
    return std::exchange(current_, std::move(next));
}

std::optional<FrameCsvFile> chooseFrameCsvFile() {
    FileDialogRequest request{ORBYX_TRANSLATABLE("orbyx", "Export Frames"),
                              ORBYX_TRANSLATABLE("orbyx", "CSV Files"), "*.csv", "csv"};
    // create() empties a file that already exists.
    request.confirmOverwrite = true;
    const std::optional<std::string> path = dialogs().saveFile(request);
    if (!path) {
        return std::nullopt;
    }
    std::optional<FrameCsvFile> file = FrameCsvFile::create(*path);
    if (!file) {
        dialogs().messageBox(
            messageText({ORBYX_TRANSLATABLE("orbyx", "Could not create file %1"), {*path}}), "",
            MessageButtons::Ok);
    }
    return file;
}

void closeFrameCsvFile(std::optional<FrameCsvFile> file) {
    if (file && !file->close()) {
        dialogs().messageBox(
            messageText({ORBYX_TRANSLATABLE("orbyx", "Could not write all the frames to %1"),
                         {file->path()}}),
            "", MessageButtons::Ok);
    }
}

}  // namespace orbyx
