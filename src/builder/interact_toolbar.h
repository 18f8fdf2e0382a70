#pragma once

#include <array>

namespace orbyx {

// One entry of the InteractWindow's toolbar. Every button belongs to the check group that
// the separators around it delimit.
struct InteractToolbarEntry {
    int command;          // 0 for a separator
    int image;            // index of the button image
    const char* tooltip;  // null for a separator
    bool checkedAtStart;
};

inline constexpr int interactToolbarImageCount = 22;

// The toolbar from left to right: Run state, modes, sizes, colours, types.
extern const std::array<InteractToolbarEntry, 26> interactToolbar;

// The tooltip of a toolbar command; null for an id without a button.
const char* interactTooltip(int command);

// The builder's buttons that Run disables and Stop enables again, types excluded.
bool isBuilderButton(int command);

}  // namespace orbyx
