#include "controls/interact_toolbar.h"

#include <algorithm>

#include "builder/builder_commands.h"

namespace orbyx {

namespace {
constexpr ToolbarEntry separator{ToolbarStyle::Separator, 0, 0, nullptr, false};

// Every button of this toolbar is in a check group.
constexpr ToolbarEntry button(int command, int image, const char* tooltip, bool checked) {
    return {ToolbarStyle::CheckGroup, command, image, tooltip, checked};
}
}  // namespace

constexpr std::array<ToolbarEntry, 26> interactToolbar = {{
    button(cmdStop, 0, "Stop", true),
    button(cmdRun, 1, "Run", false),
    separator,
    button(cmdUnassisted, 2, "Unassisted", true),
    button(cmdCircle, 3, "Circle", false),
    button(cmdCircles, 4, "Circles", false),
    button(cmdBinary, 5, "Binary", false),
    button(cmdRing, 6, "Ring", false),
    button(cmdEllipse, 21, "Ellipse", false),
    separator,
    button(cmdLargest, 7, "Largest", false),
    button(cmdLarge, 8, "Large", false),
    button(cmdMedium, 9, "Medium", true),
    button(cmdSmall, 10, "Small", false),
    button(cmdSmallest, 11, "Smallest", false),
    separator,
    button(cmdRed, 12, "Red", true),
    button(cmdGreen, 13, "Green", false),
    button(cmdBlue, 14, "Blue", false),
    button(cmdMagenta, 15, "Magenta", false),
    button(cmdYellow, 16, "Yellow", false),
    button(cmdCyan, 17, "Cyan", false),
    button(cmdWhite, 18, "White", false),
    separator,
    button(cmdReflective, 19, "Reflective", false),
    button(cmdGlowing, 20, "Glowing", true),
}};

const char* interactTooltip(int command) {
    if (command == 0) {
        return nullptr;
    }
    const auto* found = std::find_if(interactToolbar.begin(), interactToolbar.end(),
                                     [command](const auto& e) { return e.command == command; });
    return found == interactToolbar.end() ? nullptr : found->tooltip;
}

bool isBuilderButton(int command) {
    return (command >= cmdLarge && command <= cmdCyan) || command == cmdEllipse;
}

}  // namespace orbyx
