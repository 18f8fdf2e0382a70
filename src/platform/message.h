#pragma once

#include <string>
#include <vector>

// Marks a text of the Qt-free layers for translation and stands for the text itself. lupdate
// finds it as QT_TRANSLATE_NOOP (the update_translations target passes the alias); the context
// is always "orbyx", the one that translated() looks texts up in.
#define ORBYX_TRANSLATABLE(context, text) text

namespace orbyx {

// The translation context of every text marked with ORBYX_TRANSLATABLE.
inline constexpr const char* textContext = "orbyx";

// Looks a marked text up in the user's language; gives the text itself where it has none.
using TextTranslator = std::string (*)(const char* text);

// Installs the translator that translated() uses; the entry point calls it once, before any
// other thread exists. Null removes it.
void setTextTranslator(TextTranslator translator);

// The text in the user's language, or the text itself where no translation is loaded.
std::string translated(const char* text);

// A text with values: `text` is a template marked with ORBYX_TRANSLATABLE in which %1 to %9
// stand for the arguments, so that it is translated as a whole and a translation may move them.
struct Message {
    const char* text;
    std::vector<std::string> arguments;
};

// The message in the user's language with its arguments in place. A %n without its argument
// and "%%" stay as they are.
std::string messageText(const Message& message);

}  // namespace orbyx
