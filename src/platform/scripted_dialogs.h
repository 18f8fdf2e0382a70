#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace orbyx {

// Dialogs for tests: records every message box and answers from scripted queues. An
// unscripted message box answers Ok; an unscripted file dialog or choice is cancelled.
class ScriptedDialogs final : public Dialogs {
public:
    struct Message {
        std::string text;
        std::string caption;
        MessageButtons buttons;
    };

    MessageAnswer messageBox(const std::string& text, const std::string& caption,
                             MessageButtons buttons) override;
    std::optional<std::string> openFile(const FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const FileDialogRequest& request) override;
    // Records the path and answers that a viewer took it.
    std::optional<int> chooseItem(const ItemChoiceRequest& request) override;

    void queueAnswer(MessageAnswer answer);
    // A path the next file dialog returns; nothing means the user cancels it.
    void queueFileChoice(std::optional<std::string> path);
    // The index the next choice returns; nothing means the user cancels it.
    void queueItemChoice(std::optional<int> index);

    std::vector<Message> messages() const;
    std::vector<FileDialogRequest> fileRequests() const;
    std::vector<ItemChoiceRequest> itemRequests() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::deque<MessageAnswer> answers_;
    std::deque<std::optional<std::string>> fileChoices_;
    std::deque<std::optional<int>> itemChoices_;
    std::vector<Message> messages_;
    std::vector<FileDialogRequest> fileRequests_;
    std::vector<ItemChoiceRequest> itemRequests_;
};

// Installs a ScriptedDialogs for the lifetime of the guard.
class ScopedScriptedDialogs {
public:
    ScopedScriptedDialogs() { setDialogs(&dialogs); }
    ~ScopedScriptedDialogs() { setDialogs(nullptr); }
    ScopedScriptedDialogs(const ScopedScriptedDialogs&) = delete;
    ScopedScriptedDialogs& operator=(const ScopedScriptedDialogs&) = delete;

    ScriptedDialogs dialogs;
};

}  // namespace orbyx
