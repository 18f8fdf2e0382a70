#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orbyx {

enum class MessageButtons { Ok, OkCancel, SaveDiscardCancel };
enum class MessageAnswer { Ok, Cancel, Save, Discard };

// A file dialog request: title, the filter's description and pattern, default extension, and
// the folder the dialog opens in (empty: the current directory).
struct FileDialogRequest {
    std::string title;
    std::string filterDescription;
    std::string filterPattern;
    std::string defaultExtension;
    std::string startFolder = {};   // empty: the current directory
    bool confirmOverwrite = false;  // a save dialog asks before it replaces a file
};

// A choice of one item from a list: title, the label above the list and the items' texts.
// The first item is chosen at first.
struct ItemChoiceRequest {
    std::string title;
    std::string label;
    std::vector<std::string> items;
};

// The message boxes and file dialogs the system shows. The GUI installs a Qt implementation;
// tests install a scripted one. An empty caption means the system's default title.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual MessageAnswer messageBox(const std::string& text, const std::string& caption,
                                     MessageButtons buttons) = 0;
    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<std::string> openFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> saveFile(const FileDialogRequest& request) = 0;
    // The index of the chosen item, or nothing when the user cancelled.
    virtual std::optional<int> chooseItem(const ItemChoiceRequest& request) = 0;
};

// The installed implementation; by default one that writes messages to standard error,
// answers Ok and cancels file dialogs and choices.
Dialogs& dialogs();
// Installs an implementation (not owned); null restores the default.
void setDialogs(Dialogs* implementation);

}  // namespace orbyx
