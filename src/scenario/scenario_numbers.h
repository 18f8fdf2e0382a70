#pragma once

#include <string>

namespace orbyx {

enum class NumberStatus { Ok, NotANumber, NotFinite, OutOfRange };

// Whole-word conversions of the scenario reader. An integer is an optional sign and decimal
// digits only, within int range. A real is anything strtod takes in full ("C" locale), and
// must be finite: inf, nan and values that overflow the type are refused.
NumberStatus parseInt(const std::string& word, int& value);
NumberStatus parseDouble(const std::string& word, double& value);
NumberStatus parseFloat(const std::string& word, float& value);

}  // namespace orbyx
