#pragma once

#include <string_view>

namespace orbyx {

// What the PlacementBuilder asks of its window. The InteractWindow implements it; tests
// record the calls.
class BuilderEffects {
public:
    virtual ~BuilderEffects() = default;

    // Shows text in the status bar.
    virtual void showStatus(std::string_view text) = 0;
    // Shows the toolbar button of commandId checked (unchecking the others of its group).
    virtual void checkButton(int commandId) = 0;
    // Enables or disables the toolbar button of commandId.
    virtual void enableButton(int commandId, bool enabled) = 0;
    // Asks for a repaint of the view without erasing the background.
    virtual void repaint() = 0;
    // Runs commandId as a command sent to the window itself; it has been handled (also by
    // the builder, for its own ids) when this returns.
    virtual void executeCommand(int commandId) = 0;
};

}  // namespace orbyx
