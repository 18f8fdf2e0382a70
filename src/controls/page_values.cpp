/*
 * Converts numbers to edit text and edit text back to numbers. Formatting uses std::to_chars,
 * which ignores the locale; reading copies the text into a short terminated buffer and parses it
 * while a ScopedCLocale is alive. The single-precision reader narrows what the double reader
 * accepted, then checks it again.
 */
#include "controls/page_values.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/c_locale.h"

namespace orbyx {

namespace {

// Copies as much of text as the edit buffer holds, terminated.
void fillBuffer(std::string_view text, char (&buffer)[editBufferSize]) {
    const std::size_t length = std::min(text.size(), editBufferSize - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

}  // namespace

std::string formatRealValue(double value) {
    char buffer[editBufferSize];
    // No terminator is written, so end.ptr marks the end of the text. Six significant digits fit
    // easily: "-1.23457e-308" takes 13 characters.
    const std::to_chars_result end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, end.ptr);
}

std::string formatIntegerValue(int value) {
    char buffer[editBufferSize];
    const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end.ptr);
}

std::optional<double> readRealValue(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    char buffer[editBufferSize];
    fillBuffer(text, buffer);
    const ScopedCLocale numbersWithADecimalPoint;
    char* end = nullptr;
    const double value = std::strtod(buffer, &end);
    if (end == buffer || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> readSingleValue(std::string_view text) {
    const std::optional<double> value = readRealValue(text);
    if (!value) {
        return std::nullopt;
    }
    const auto single = static_cast<float>(*value);
    // A finite double can still overflow here: "1e39" passes readRealValue but becomes infinite as
    // a float.
    if (!std::isfinite(single)) {
        return std::nullopt;
    }
    return single;
}

std::optional<int> readIntegerValue(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    char buffer[editBufferSize];
    fillBuffer(text, buffer);
    const ScopedCLocale numbersWithADecimalPoint;
    char* end = nullptr;
    const long value = std::strtol(buffer, &end, 10);
    if (end == buffer) {
        return std::nullopt;
    }
    // Where long is wider than int, strtol's result can exceed int, so "3000000000" becomes
    // 2147483647 instead of wrapping.
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

}  // namespace orbyx
