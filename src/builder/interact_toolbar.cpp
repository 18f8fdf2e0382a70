/*
 * Lays out the toolbar as one flat table and answers questions about its commands. Ids, images and
 * tooltips repeat those of the builder's own records, so a button changed in one place must be
 * changed in the other.
 */
#include "builder/interact_toolbar.h"

#include <algorithm>

#include "builder/builder_commands.h"

namespace orbyx {

namespace {
constexpr InteractToolbarEntry separator{0, 0, nullptr, false};
}  // namespace

// 22 buttons and 4 separators make the 26 entries.
const std::array<InteractToolbarEntry, 26> interactToolbar = {{
    {cmdStop, 0, "Stop", true},
    {cmdRun, 1, "Run", false},
    separator,
    {cmdUnassisted, 2, "Unassisted", true},
    {cmdCircle, 3, "Circle", false},
    {cmdCircles, 4, "Circles", false},
    {cmdBinary, 5, "Binary", false},
    {cmdRing, 6, "Ring", false},
    {cmdEllipse, 21, "Ellipse", false},
    separator,
    {cmdLargest, 7, "Largest", false},
    {cmdLarge, 8, "Large", false},
    {cmdMedium, 9, "Medium", true},
    {cmdSmall, 10, "Small", false},
    {cmdSmallest, 11, "Smallest", false},
    separator,
    {cmdRed, 12, "Red", true},
    {cmdGreen, 13, "Green", false},
    {cmdBlue, 14, "Blue", false},
    {cmdMagenta, 15, "Magenta", false},
    {cmdYellow, 16, "Yellow", false},
    {cmdCyan, 17, "Cyan", false},
    {cmdWhite, 18, "White", false},
    separator,
    {cmdReflective, 19, "Reflective", false},
    {cmdGlowing, 20, "Glowing", true},
}};

const char* interactTooltip(int command) {
    // Separators carry command 0, so 0 never names a button.
    if (command == 0) {
        return nullptr;
    }
    const auto* found = std::find_if(interactToolbar.begin(), interactToolbar.end(),
                                     [command](const auto& e) { return e.command == command; });
    return found == interactToolbar.end() ? nullptr : found->tooltip;
}

bool isBuilderButton(int command) {
    // The range 40012 to 40031 spans the sizes, the colours and five modes. Ellipse, 40054, lies
    // outside it and is tested by itself; the types, 40047 and 40048, stay out.
    return (command >= cmdLarge && command <= cmdCyan) || command == cmdEllipse;
}

}  // namespace orbyx
