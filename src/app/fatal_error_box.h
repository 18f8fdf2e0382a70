#pragma once

namespace orbyx {

// Shows a fatal error ("Allocation error") in a message box before the process ends. On the
// GUI thread the box is shown at once; from a worker thread it is handed to the GUI thread,
// and the worker waits at most a few seconds for it to be closed, since the GUI thread may
// itself be waiting for that worker.
void showFatalErrorBox(const char* text);

// Makes fatalExit show its text with showFatalErrorBox.
void installFatalErrorBox();

}  // namespace orbyx
