#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orbyx {

// Every page value is formatted into, and every edit is read through, a buffer of this many
// characters including the terminator: an edit's text counts only up to its 19th character.
inline constexpr std::size_t editBufferSize = 20;

// "%g" of a real (float fields widened to double first) and "%d" of an integer.
std::string formatRealValue(double value);
std::string formatIntegerValue(int value);

// The value an edit's text holds, read as the standard text-to-number conversions do:
// leading white space, an optional sign, the longest number that follows; anything after it
// is ignored. Text without a number, empty text and a number that is not finite ("1e999",
// "inf", "nan") give nothing: such a value is never stored. Integers take digits only, so
// "2.5" gives 2; out-of-range integers saturate.
std::optional<double> readRealValue(std::string_view text);
// The same for a single-precision field: a number beyond its range is not finite there.
std::optional<float> readSingleValue(std::string_view text);
std::optional<int> readIntegerValue(std::string_view text);

}  // namespace orbyx
