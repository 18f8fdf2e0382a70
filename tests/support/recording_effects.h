/*
 * Stands in for a window in tests by turning the effects asked of it into Effect values in one log
 * that a test can compare. The same small factory functions build the recorded values and the
 * expected ones, so both sides fill their fields alike. An executed command is logged first and
 * then passed to onExecute, if one is set, so the effects it causes follow it in the log.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "controls/interact_window_state.h"
#include "controls/view_commands.h"

namespace orbyx::testing {

// One effect the builder or the InteractWindow's logic asked of its window.
struct Effect {
    enum class Kind { status, check, enable, disable, repaint, execute };
    Kind kind;
    int id = 0;
    std::string text;

    // Compares kind, id and text, so a field that a kind does not use must hold the same 0 or
    // empty text on both sides.
    bool operator==(const Effect&) const = default;
};

inline Effect status(std::string_view text) {
    return {Effect::Kind::status, 0, std::string(text)};
}
inline Effect checked(int id) {
    return {Effect::Kind::check, id, {}};
}
inline Effect enabled(int id) {
    return {Effect::Kind::enable, id, {}};
}
inline Effect disabled(int id) {
    return {Effect::Kind::disable, id, {}};
}
inline Effect repainted() {
    return {Effect::Kind::repaint, 0, {}};
}
inline Effect executed(int id) {
    return {Effect::Kind::execute, id, {}};
}

// Lets GoogleTest print a failed comparison readably. The kind appears as its position in the
// enum, so a repaint prints as effect 4 id 0 "".
inline std::ostream& operator<<(std::ostream& out, const Effect& e) {
    return out << "effect " << static_cast<int>(e.kind) << " id " << e.id << " \"" << e.text
               << "\"";
}

// Records every effect. Commands sent to the window itself go to onExecute, as the window
// routes them; the Stop/Run group keeps its checked button as a toolbar does.
class RecordingEffects : public InteractEffects {
public:
    std::vector<Effect> log;
    std::function<void(int)> onExecute;
    int checkedRunButton = cmdStop;
    ClientSize size{400, 300};

    void showStatus(std::string_view text) override { log.push_back(status(text)); }
    void checkButton(int id) override {
        log.push_back(checked(id));
        // Ids outside the Stop/Run pair are logged but leave this state alone, so checking a mode
        // button cannot change runButtonChecked.
        if (id == cmdStop || id == cmdRun) {
            checkedRunButton = id;
        }
    }
    void enableButton(int id, bool enable) override {
        log.push_back(enable ? enabled(id) : disabled(id));
    }
    void repaint() override { log.push_back(repainted()); }
    void executeCommand(int id) override {
        log.push_back(executed(id));
        if (onExecute) {
            onExecute(id);
        }
    }
    bool runButtonChecked() const override { return checkedRunButton == cmdRun; }
    ClientSize clientSize() const override { return size; }

    bool contains(const Effect& e) const {
        return std::find(log.begin(), log.end(), e) != log.end();
    }
    std::vector<Effect> statuses() const {
        std::vector<Effect> found;
        std::copy_if(log.begin(), log.end(), std::back_inserter(found),
                     [](const Effect& e) { return e.kind == Effect::Kind::status; });
        return found;
    }
};

}  // namespace orbyx::testing
