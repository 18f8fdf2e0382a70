#pragma once

#include <span>

#include "controls/view_commands.h"

namespace orbyx {

// The InteractWindow's toolbar from left to right: Stop and Run, then the builder's modes,
// sizes, colours and types, each group after a separator, then the trails toggle after a
// separator. Every other button belongs to the check group that the separators around it
// delimit.
std::span<const ToolbarEntry> interactToolbar();

// Every button has an image of its own: the images run from 0 to this count - 1.
int interactToolbarImageCount();

// The tooltip of a toolbar command; null for an id without a button.
const char* interactTooltip(int command);

// The builder's buttons that Run disables and Stop enables again, types excluded.
bool isBuilderButton(int command);

}  // namespace orbyx
