#pragma once

#include "platform/message.h"
namespace orbyx {

// Commands the two view windows share.
inline constexpr int cmdStop = 40002;
inline constexpr int cmdRun = 40003;
// The trails toggle of both views' toolbars, off when a view opens.
inline constexpr int cmdShowTrails = 40060;
inline constexpr const char* showTrailsTooltip = ORBYX_TRANSLATABLE("orbyx", "Show trails");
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
