#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/relaxed_atomic.h"

namespace orbyx {

// Control ids the three parameter pages share.
inline constexpr int controlApply = 1;
inline constexpr int controlDefaults = 5;
inline constexpr int controlTimeStepEdit = 1000;
inline constexpr int controlDensityEdit = 1002;
inline constexpr int controlStacksEdit = 1003;
inline constexpr int controlSmoothShading = 1006;
inline constexpr int controlStarsLight = 1007;
inline constexpr int controlFogExponential = 1008;

// A Settings field as a page edit shows it: reals print with "%g", integers with "%d".
using SettingsField =
    std::variant<RelaxedAtomic<double>*, RelaxedAtomic<float>*, RelaxedAtomic<int>*>;

// One edit of a page: its control id, the label beside it, the field it carries and the
// value that the page's Defaults button stores.
struct PageEdit {
    int id;
    const char* label;
    SettingsField field;
    double defaultValue;
};

// The edits of each page, in the order the page fills and reads them.
std::span<const PageEdit> numericalPageEdits();
std::span<const PageEdit> viewingPageEdits();
std::span<const PageEdit> renderingPageEdits();

// The field's current value as its edit shows it.
std::string fieldText(const SettingsField& field);
// Stores what an edit holds; an empty text leaves the field unchanged.
void storeEditText(const SettingsField& field, std::string_view text);
// Stores the edit's default into its field.
void storeDefault(const PageEdit& edit);

}  // namespace orbyx
