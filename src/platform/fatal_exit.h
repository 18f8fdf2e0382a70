#pragma once

namespace orbyx {

// Shows a fatal error to the user. The GUI installs one that opens a message box; without
// one the text only goes to standard error.
using FatalErrorBox = void (*)(const char* text);
void setFatalErrorBox(FatalErrorBox box);

// Prints the text to standard error, shows the fatal error box if one is installed, and ends
// the process with a non-zero status without running static destructors (other threads may
// still be using shared state).
[[noreturn]] void fatalExit(const char* text);

}  // namespace orbyx
