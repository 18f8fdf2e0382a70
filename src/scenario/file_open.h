#pragma once

#include <string>

namespace orbyx {

// Files opened without ever blocking: the open itself cannot wait (a FIFO without a reader or
// writer would hold it forever), and what turns out not to be a regular file is refused
// before anything is read or written.
enum class OpenResult { Opened, NotRegularFile, Failed };

struct OpenedFile {
    OpenResult result = OpenResult::Failed;
    int fd = -1;           // the open descriptor when Opened; the caller closes it
    int error = 0;         // errno when Failed
    bool created = false;  // the open made the file (openOutputFile)
};

// Opens an existing regular file for reading. A folder fails with EISDIR.
OpenedFile openFileForReading(const std::string& path);

// Opens path for writing as a plain open would, created with mode 0666 less the umask when
// missing, but not emptied yet: emptyOutputFile does that once every output of a task is
// open, so that one refused output leaves the others as they were. The null device is taken
// too, as the place a user names to discard output; any other device, FIFO or socket is left
// untouched.
OpenedFile openOutputFile(const std::string& path);

// Empties an output opened by openOutputFile (the null device stays as it is); false with
// errno set when it cannot.
bool emptyOutputFile(const OpenedFile& file);

// Closes an output opened by openOutputFile and removes it again when the open created it:
// for an output given up before anything was written to it.
void abandonOutputFile(const OpenedFile& file, const std::string& path);

// Opens an existing regular file for writing over its contents, which are left as they were.
OpenedFile openFileForWritingInPlace(const std::string& path);

// The reason a file was not opened, for a message.
std::string openProblem(const OpenedFile& file);

}  // namespace orbyx
