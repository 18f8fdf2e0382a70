/*
 * Looks texts up through one process-wide translator and fills in their arguments afterwards, so
 * the placeholders are those of the translated pattern.
 */
#include "platform/message.h"

#include <atomic>

namespace orbyx {

namespace {

std::atomic<TextTranslator> installedTranslator{nullptr};

}  // namespace

void setTextTranslator(TextTranslator translator) {
    installedTranslator.store(translator, std::memory_order_release);
}

std::string translated(const char* text) {
    const TextTranslator translator = installedTranslator.load(std::memory_order_acquire);
    return translator != nullptr ? translator(text) : std::string(text);
}

std::string messageText(const Message& message) {
    const std::string pattern = translated(message.text);
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const auto index = static_cast<std::size_t>(next - '1');
        // "%3" gives index 2; with only two arguments the test fails and both characters are
        // copied. Inserted arguments are not scanned again, so a "%1" inside one stays as it is.
        if (pattern[i] == '%' && next >= '1' && next <= '9' && index < message.arguments.size()) {
            text += message.arguments[index];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

}  // namespace orbyx
