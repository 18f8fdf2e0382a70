/*
 * Turns a word into a number only if the entire word is one. The caller's variable is written only
 * on success and otherwise keeps its old value.
 */
#include "scenario/scenario_numbers.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace orbyx {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Converts the whole word with convert (strtod or strtof); the result must be finite.
template <typename T, typename Convert>
NumberStatus parseReal(const std::string& word, T& value, Convert convert) {
    // On an empty word the conversion stops at the start, which is also the end, so the check
    // below would accept it as 0.
    if (word.empty()) {
        return NumberStatus::NotANumber;
    }
    char* end = nullptr;
    const T parsed = convert(word.c_str(), &end);
    if (end != word.c_str() + word.size()) {
        return NumberStatus::NotANumber;
    }
    // 1e39 is finite as a double but overflows a float, so only parseFloat refuses it here.
    if (!std::isfinite(parsed)) {
        return NumberStatus::NotFinite;
    }
    value = parsed;
    return NumberStatus::Ok;
}

}  // namespace

NumberStatus parseInt(const std::string& word, int& value) {
    const std::size_t first = (!word.empty() && (word[0] == '+' || word[0] == '-')) ? 1 : 0;
    if (first == word.size()) {
        return NumberStatus::NotANumber;
    }
    // Checked by hand because strtoll would skip leading white space and stop quietly at a stray
    // character.
    for (std::size_t i = first; i < word.size(); ++i) {
        if (!isDigit(word[i])) {
            return NumberStatus::NotANumber;
        }
    }
    // strtoll does not clear errno, so an old ERANGE would look like a failure. 3000000000 fits
    // long long and is caught by the int bounds instead.
    errno = 0;
    const long long parsed = std::strtoll(word.c_str(), nullptr, 10);
    if (errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX) {
        return NumberStatus::OutOfRange;
    }
    value = static_cast<int>(parsed);
    return NumberStatus::Ok;
}

NumberStatus parseDouble(const std::string& word, double& value) {
    return parseReal(word, value,
                     [](const char* text, char** end) { return std::strtod(text, end); });
}

NumberStatus parseFloat(const std::string& word, float& value) {
    return parseReal(word, value,
                     [](const char* text, char** end) { return std::strtof(text, end); });
}

}  // namespace orbyx
