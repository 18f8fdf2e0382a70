#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "sim/frame_sink.h"

namespace orbyx {

// A CSV file of frames in the headless mode's format (frame,time,index,x,y with "%.17g"),
// open for writing.
class FrameCsvFile {
public:
    // Creates the file and writes its header; nothing when it cannot be created. It is opened
    // without waiting, and what is not a regular file (a FIFO, a device other than the null
    // device) is refused untouched.
    static std::optional<FrameCsvFile> create(const std::string& path);
    FrameCsvFile(FrameCsvFile&& other) noexcept;
    FrameCsvFile& operator=(FrameCsvFile&& other) noexcept;
    ~FrameCsvFile();

    // Writes the frame's rows and hands them to the system, so that a run stopped later
    // leaves whole rows. 0, or the errno of the write that failed; then the file holds the
    // frames before this one, whole, and nothing more is written to it.
    int writeFrame(std::int64_t frame, double frameTime, const BodyArrays& arrays);
    // Closes the file; false when not every row reached it. Later calls do nothing.
    bool close();
    const std::string& path() const { return path_; }

private:
    FrameCsvFile(std::FILE* file, std::string path);

    std::FILE* file_;
    std::string path_;
};

// File > Export Frames... of one run: its SimulationThread writes every frame it publishes,
// numbered from the run's frame 0, to the export's current file. A new file takes over from
// the next frame, so each frame goes whole into exactly one file. The first write that fails
// ends the export: the file is closed and `stopped` is told why, on the SimulationThread.
class FrameExport final : public FrameSink {
public:
    explicit FrameExport(std::function<void(const std::string& message)> stopped);

    void framePublished(std::int64_t frame, double frameTime, const BodyArrays& arrays) override;
    // The file the next frames go to (nothing: no file); returns the file the frames before
    // went to, for its owner to close.
    std::optional<FrameCsvFile> exchange(std::optional<FrameCsvFile> next);

private:
    std::mutex mutex_;  // the SimulationThread writes while the GUI thread exchanges
    std::optional<FrameCsvFile> current_;
    std::function<void(const std::string& message)> stopped_;
};

// Why an export stopped: "Could not write the frames to PATH: REASON. The export was stopped."
std::string exportStoppedText(const std::string& path, int error);

// Asks for the file of an export and creates it; nothing when the user cancels or it cannot
// be created (shown).
std::optional<FrameCsvFile> chooseFrameCsvFile();

// Closes a file of an export, if any, and shows a failure to write it.
void closeFrameCsvFile(std::optional<FrameCsvFile> file);

}  // namespace orbyx
