/*
 * Assembles the InteractWindow's toolbar from a few fixed entries and the builder's tables, and
 * answers questions about it by command id. The modes, sizes, colours and types each become a
 * group, so a record added to one of those tables gets its button and tooltip without a change
 * here.
 */
#include "controls/interact_toolbar.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "builder/body_attributes.h"
#include "builder/placement_builder.h"
#include "builder/placement_modes.h"
#include "platform/message.h"

namespace orbyx {

namespace {

constexpr ToolbarEntry separator{ToolbarStyle::Separator, 0, 0, nullptr, false};

// The third value is an image index and not a position: Step stands third but uses image 23.
constexpr ToolbarEntry runStateButtons[] = {
    {ToolbarStyle::CheckGroup, cmdStop, 0, ORBYX_TRANSLATABLE("orbyx", "Stop"), true},
    {ToolbarStyle::CheckGroup, cmdRun, 1, ORBYX_TRANSLATABLE("orbyx", "Run"), false},
    {ToolbarStyle::Push, cmdStep, 23, stepTooltip, false},
    {ToolbarStyle::Check, cmdSelect, 24, selectTooltip, false},
};

// After the builder's buttons; it stays usable during a run, as Step and Select do.
constexpr ToolbarEntry trailsButton{ToolbarStyle::Check, cmdShowTrails, 22, showTrailsTooltip,
                                    false};

// A separator, then one check-group button per record.
template <typename Record>
void appendGroup(std::vector<ToolbarEntry>& toolbar, std::span<const Record> records) {
    toolbar.push_back(separator);
    for (const Record& record : records) {
        const BuilderButton& b = record.button;
        toolbar.push_back(
            {ToolbarStyle::CheckGroup, b.command, b.image, b.tooltip, b.checkedAtStart});
    }
}

std::vector<ToolbarEntry> assembleToolbar() {
    std::vector<ToolbarEntry> toolbar(std::begin(runStateButtons), std::end(runStateButtons));
    appendGroup(toolbar, placementModes);
    appendGroup(toolbar, sizeClasses);
    appendGroup(toolbar, bodyColours);
    appendGroup(toolbar, bodyTypes);
    toolbar.push_back(separator);
    toolbar.push_back(trailsButton);
    return toolbar;
}

}  // namespace

std::span<const ToolbarEntry> interactToolbar() {
    // Built on the first call and kept until the program ends, so the spans handed out stay valid.
    static const std::vector<ToolbarEntry> toolbar = assembleToolbar();
    return toolbar;
}

int interactToolbarImageCount() {
    const auto toolbar = interactToolbar();
    // Counting buttons gives the image count only while the indexes have no gaps or repeats. The
    // highest here is 24, which goes with 25 buttons; one more button would take image 25.
    return static_cast<int>(std::ranges::count_if(
        toolbar, [](const ToolbarEntry& e) { return e.style != ToolbarStyle::Separator; }));
}

const char* interactTooltip(int command) {
    // Separators carry 0 as their command, so 0 names no button.
    if (command == 0) {
        return nullptr;
    }
    const auto toolbar = interactToolbar();
    const auto found = std::ranges::find(toolbar, command, &ToolbarEntry::command);
    return found == toolbar.end() ? nullptr : found->tooltip;
}

bool isBuilderButton(int command) {
    return isPlacementCommand(command) && findByCommand(bodyTypes, command) == nullptr;
}

}  // namespace orbyx
