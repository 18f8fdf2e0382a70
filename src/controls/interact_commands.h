#pragma once

#include "platform/message.h"
namespace orbyx {

// Popup menu items of the InteractWindow besides Show Toolbar and Show Statusbar.
inline constexpr int cmdToggleThread = 1404;
inline constexpr int cmdTogglePriority = 1407;
// Zooms and pans the top-down view so that it shows every body.
inline constexpr int cmdFitAll = 1408;

// Status bar texts of the InteractWindow's own commands.
inline constexpr const char* statusRunning =
    ORBYX_TRANSLATABLE("orbyx", "Simulation running - minimize this Window to suspend this thread");
inline constexpr const char* statusStopped = ORBYX_TRANSLATABLE("orbyx", "Simulation stopped");
inline constexpr const char* selectPrompt = ORBYX_TRANSLATABLE(
    "orbyx", "Select - left click on a body in either view to select it, on empty space to select none");

}  // namespace orbyx
