#pragma once

namespace orbyx {

// Popup menu items of the InteractWindow besides Show Toolbar and Show Statusbar.
inline constexpr int cmdToggleThread = 1404;
inline constexpr int cmdTogglePriority = 1407;

// Status bar texts of the InteractWindow's own commands.
inline constexpr const char* statusRunning =
    "Simulation running - minimize this Window to suspend this thread";
inline constexpr const char* statusStopped = "Simulation stopped";

}  // namespace orbyx
