/*
 * Each dialog call logs its request, then takes the oldest reply from the queue for its kind, or a
 * default when that queue is empty. Replies must therefore be queued before the dialog is raised.
 * One mutex guards the queues and logs, so one thread can script or inspect while another asks.
 */
#include "platform/scripted_dialogs.h"

namespace orbyx {

MessageAnswer ScriptedDialogs::messageBox(const std::string& text, const std::string& caption,
                                          MessageButtons buttons) {
    std::lock_guard lock(mutex_);
    messages_.push_back({text, caption, buttons});
    if (answers_.empty()) {
        return MessageAnswer::Ok;
    }
    MessageAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

std::optional<std::string> ScriptedDialogs::openFile(const FileDialogRequest& request) {
    // Open and save requests share one queue and one log. Locking is left to saveFile: mutex_ is
    // not recursive, so it must not be held here.
    return saveFile(request);
}

std::optional<std::string> ScriptedDialogs::saveFile(const FileDialogRequest& request) {
    std::lock_guard lock(mutex_);
    fileRequests_.push_back(request);
    if (fileChoices_.empty()) {
        return std::nullopt;
    }
    // Copied out before pop_front destroys the element. A queued cancel uses up a turn: after "a",
    // nothing, "b", the third dialog gets "b".
    std::optional<std::string> choice = fileChoices_.front();
    fileChoices_.pop_front();
    return choice;
}

std::optional<int> ScriptedDialogs::chooseItem(const ItemChoiceRequest& request) {
    std::lock_guard lock(mutex_);
    itemRequests_.push_back(request);
    if (itemChoices_.empty()) {
        return std::nullopt;
    }
    const std::optional<int> choice = itemChoices_.front();
    itemChoices_.pop_front();
    return choice;
}

void ScriptedDialogs::queueAnswer(MessageAnswer answer) {
    std::lock_guard lock(mutex_);
    answers_.push_back(answer);
}

void ScriptedDialogs::queueFileChoice(std::optional<std::string> path) {
    std::lock_guard lock(mutex_);
    fileChoices_.push_back(std::move(path));
}

void ScriptedDialogs::queueItemChoice(std::optional<int> index) {
    std::lock_guard lock(mutex_);
    itemChoices_.push_back(index);
}

std::vector<ScriptedDialogs::Message> ScriptedDialogs::messages() const {
    std::lock_guard lock(mutex_);
    // The copy is complete before the lock is released, so later calls cannot change what the
    // caller reads.
    return messages_;
}

std::vector<FileDialogRequest> ScriptedDialogs::fileRequests() const {
    std::lock_guard lock(mutex_);
    return fileRequests_;
}

std::vector<ItemChoiceRequest> ScriptedDialogs::itemRequests() const {
    std::lock_guard lock(mutex_);
    return itemRequests_;
}

void ScriptedDialogs::clear() {
    std::lock_guard lock(mutex_);
    // Unused replies go too, so none answers a later dialog.
    answers_.clear();
    fileChoices_.clear();
    itemChoices_.clear();
    messages_.clear();
    fileRequests_.clear();
    itemRequests_.clear();
}

}  // namespace orbyx
