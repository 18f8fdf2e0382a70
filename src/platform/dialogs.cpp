/*
 * Holds the one process-wide choice of who shows message boxes, file dialogs and item choices.
 * setDialogs() stores a pointer and dialogs() reads it on each call, with null standing for the
 * standard error object. The pointer is not owned, so an installed object must outlive its use.
 */
#include "platform/dialogs.h"

#include <atomic>
#include <cstdio>

namespace orbyx {

namespace {

// Used when no GUI is present, for example in the headless mode.
class StandardErrorDialogs final : public Dialogs {
public:
    MessageAnswer messageBox(const std::string& text, const std::string& caption,
                             MessageButtons) override {
        if (caption.empty()) {
            std::fprintf(stderr, "orbyx: %s\n", text.c_str());
        } else {
            std::fprintf(stderr, "orbyx: %s: %s\n", caption.c_str(), text.c_str());
        }
        return MessageAnswer::Ok;
    }
    std::optional<std::string> openFile(const FileDialogRequest&) override { return {}; }
    std::optional<std::string> saveFile(const FileDialogRequest&) override { return {}; }
    std::optional<int> chooseItem(const ItemChoiceRequest&) override { return {}; }
};

StandardErrorDialogs standardErrorDialogs;
std::atomic<Dialogs*> installed{nullptr};

}  // namespace

Dialogs& dialogs() {
    // Loaded once, so that the null test and the dereference use the same pointer even if another
    // thread calls setDialogs() in between.
    Dialogs* current = installed.load();
    return current != nullptr ? *current : standardErrorDialogs;
}

void setDialogs(Dialogs* implementation) {
    installed.store(implementation);
}

}  // namespace orbyx
