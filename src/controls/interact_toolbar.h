#pragma once

#include <array>

#include "controls/view_commands.h"

namespace orbyx {

inline constexpr int interactToolbarImageCount = 22;

// The InteractWindow's toolbar from left to right: Run state, modes, sizes, colours, types.
// Every button belongs to the check group that the separators around it delimit.
extern const std::array<ToolbarEntry, 26> interactToolbar;

// The tooltip of a toolbar command; null for an id without a button.
const char* interactTooltip(int command);

// The builder's buttons that Run disables and Stop enables again, types excluded.
bool isBuilderButton(int command);

}  // namespace orbyx
