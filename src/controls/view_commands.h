#pragma once

#include "platform/message.h"
namespace orbyx {

// Commands the two view windows share.
inline constexpr int cmdStop = 40002;
inline constexpr int cmdRun = 40003;
// The trails toggle of both views' toolbars, off when a view opens.
inline constexpr int cmdShowTrails = 40060;
inline constexpr const char* showTrailsTooltip = ORBYX_TRANSLATABLE("orbyx", "Show trails");
// Step: a stopped run advances by one frame (both views' toolbars, and the "." key).
inline constexpr int cmdStep = 40061;
inline constexpr const char* stepTooltip = ORBYX_TRANSLATABLE("orbyx", "Step one frame");
// The Select tool of the top-down view: while it is on, a left click in either view selects
// the body under the cursor instead of placing one or choosing a frame's reference.
inline constexpr int cmdSelect = 40062;
inline constexpr const char* selectTooltip = ORBYX_TRANSLATABLE("orbyx", "Select");
// Popup menu items of both views.
inline constexpr int cmdShowToolbar = 1402;
inline constexpr int cmdShowStatusbar = 1403;

// How a toolbar entry behaves. Consecutive check-group entries form one group in which
// exactly one button is checked; a separator or any other entry ends the group.
enum class ToolbarStyle { Separator, CheckGroup, Push, Check };

// One entry of a view window's toolbar, from left to right.
struct ToolbarEntry {
    ToolbarStyle style;
    int command;          // 0 for a separator
    int image;            // index into the window's image list
    const char* tooltip;  // null for a separator
    bool checked;         // checked when the window opens
};

}  // namespace orbyx
