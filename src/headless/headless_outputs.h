#pragma once

#include <cstdio>
#include <string>
#include <variant>

#include "headless/headless_options.h"

namespace orbyx {

// The streams a headless run writes: its frames and, when asked for, its energy rows. "-"
// names standard output; the frames go there when no file is named, the energy rows to
// standard error.
struct HeadlessOutputs {
    std::FILE* frames = nullptr;
    std::FILE* energy = nullptr;  // null: no energy rows
};

// Why the outputs were not opened: the exit status, the message (without "orbyx: ") and
// whether the usage line follows it.
struct OutputRefusal {
    int status;
    std::string message;
    bool withUsage = false;
};

// Opens the outputs the options name, all or none, before anything is written. The frames
// and the energy rows may not go to one file (by one name or two, or standard output twice):
// that is a bad command line. A FIFO, a device other than the null device, or a file that
// cannot be created refuses them all without waiting; an output created for a refused run is
// removed again, and no file is emptied until every output is open.
std::variant<HeadlessOutputs, OutputRefusal> openHeadlessOutputs(const HeadlessOptions& options);

// Hands what was written to the output to the system; 0, or the errno of the failure.
int flushOutput(std::FILE* output);
// Flushes the output and closes it unless it is a standard stream; 0 or the errno of the
// failure.
int finishOutput(std::FILE* output);

}  // namespace orbyx
