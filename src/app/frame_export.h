#pragma once

#include <cstdint>
#include <cstdio>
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
    // Creates the file and writes its header; nothing when it cannot be created.
    static std::optional<FrameCsvFile> create(const std::string& path);
    FrameCsvFile(FrameCsvFile&& other) noexcept;
    FrameCsvFile& operator=(FrameCsvFile&& other) noexcept;
    ~FrameCsvFile();

    void writeFrame(std::int64_t frame, double frameTime, const BodyArrays& arrays);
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
// the next frame, so each frame goes whole into exactly one file.
class FrameExport final : public FrameSink {
public:
    void framePublished(std::int64_t frame, double frameTime, const BodyArrays& arrays) override;
    // The file the next frames go to (nothing: no file); returns the file the frames before
    // went to, for its owner to close.
    std::optional<FrameCsvFile> exchange(std::optional<FrameCsvFile> next);

private:
    std::mutex mutex_;  // the SimulationThread writes while the GUI thread exchanges
    std::optional<FrameCsvFile> current_;
};

// Asks for the file of an export and creates it; nothing when the user cancels or it cannot
// be created (shown).
std::optional<FrameCsvFile> chooseFrameCsvFile();

// Closes a file of an export, if any, and shows a failure to write it.
void closeFrameCsvFile(std::optional<FrameCsvFile> file);

}  // namespace orbyx
