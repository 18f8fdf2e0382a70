#include "app/frame_export.h"

#include <utility>

#include "headless/frame_csv.h"
#include "model/body_arrays.h"
#include "platform/dialogs.h"
#include "platform/message.h"

namespace orbyx {

std::optional<FrameCsvFile> FrameCsvFile::create(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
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
        close();
        file_ = std::exchange(other.file_, nullptr);
        path_ = std::move(other.path_);
    }
    return *this;
}

FrameCsvFile::~FrameCsvFile() {
    close();
}

void FrameCsvFile::writeFrame(std::int64_t frame, double frameTime, const BodyArrays& arrays) {
    writeFrameRows(file_, frame, frameTime, arrays.bodyX, arrays.bodyY,
                   static_cast<std::size_t>(arrays.n));
}

bool FrameCsvFile::close() {
    if (file_ == nullptr) {
        return true;
    }
    const bool written = std::fflush(file_) == 0 && std::ferror(file_) == 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return written && closed;
}

void FrameExport::framePublished(std::int64_t frame, double frameTime, const BodyArrays& arrays) {
    std::lock_guard lock(mutex_);
    if (current_) {
        current_->writeFrame(frame, frameTime, arrays);
    }
}

std::optional<FrameCsvFile> FrameExport::exchange(std::optional<FrameCsvFile> next) {
    std::lock_guard lock(mutex_);
    return std::exchange(current_, std::move(next));
}

std::optional<FrameCsvFile> chooseFrameCsvFile() {
    FileDialogRequest request{ORBYX_TRANSLATABLE("orbyx", "Export Frames"),
                              ORBYX_TRANSLATABLE("orbyx", "CSV Files"), "*.csv", "csv"};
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
