#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/value_range.h"
#include "platform/relaxed_atomic.h"

namespace orbyx {

// Control ids the three parameter pages share.
inline constexpr int controlApply = 1;
inline constexpr int controlDefaults = 5;
inline constexpr int controlTimeStepEdit = 1000;
inline constexpr int controlTranslateCameraEdit = 1000;
inline constexpr int controlRotateCameraEdit = 1004;
inline constexpr int controlFrameRateLimitEdit = 1005;
inline constexpr int controlDensityEdit = 1002;
inline constexpr int controlStacksEdit = 1003;
inline constexpr int controlSmoothShading = 1006;
inline constexpr int controlStarsLight = 1007;
inline constexpr int controlFogExponential = 1008;
inline constexpr int controlTrailLengthEdit = 1010;
inline constexpr int controlIntegratorChoice = 1011;
inline constexpr int controlSphereDrawing = 1012;
inline constexpr int controlEnergyWarningEdit = 1013;
inline constexpr int controlMergeDistanceEdit = 1014;
inline constexpr int controlMergeOnContact = 1015;

// A Settings field as a page edit shows it: reals print with "%g", integers with "%d".
using SettingsField =
    std::variant<RelaxedAtomic<double>*, RelaxedAtomic<float>*, RelaxedAtomic<int>*>;

// The largest value an edit stores: Apply stores a larger one as `maximum`. The page says so
// below the edit (see maximumNote).
struct EditMaximum {
    double maximum;
    const char* note;  // "At most %1 bodies in one ring.", marked for translation
};

// One edit of a page: its control id, the label beside it, the field it carries, the value
// that the page's Defaults button stores, the range of the values Apply stores and, where it
// has one, its maximum. A default known only at run time comes from `currentDefault` in place
// of `defaultValue`.
struct PageEdit {
    int id;
    const char* label;
    SettingsField field;
    double defaultValue;
    ValueRange range;
    std::optional<EditMaximum> maximum = std::nullopt;
    int (*currentDefault)() = nullptr;
};

// One choice of a page: a list of options whose row its field holds. Apply stores the row
// shown, Defaults the default row; a field holding a row the list lacks shows the default.
struct PageChoice {
    int id;
    const char* label;
    RelaxedAtomic<int>* field;
    int defaultRow;
    std::vector<std::string> (*options)();
};

// The choices of the numerical page, below its edits: "Integrator", the schemes' labels.
std::span<const PageChoice> numericalPageChoices();
// The choices of the rendering page, below Stacks: "Sphere drawing", the drawings' labels.
std::span<const PageChoice> renderingPageChoices();
// The row a choice's list shows for its field.
int shownRow(const PageChoice& choice);

// One check box of a page: checked is 1 in its field. Apply stores the box's state, Defaults
// the default.
struct PageCheck {
    int id;
    const char* label;
    RelaxedAtomic<int>* field;
    int defaultValue;
};

// The check boxes of the numerical page, below its choices: "Merge on contact".
std::span<const PageCheck> numericalPageChecks();

// The edits of each page, in the order the page fills and reads them.
std::span<const PageEdit> numericalPageEdits();
std::span<const PageEdit> viewingPageEdits();
std::span<const PageEdit> renderingPageEdits();

// The field's current value as its edit shows it.
std::string fieldText(const SettingsField& field);

// What Apply made of one edit's text.
enum class EditApplied {
    Unchanged,        // empty, or the text of the value already stored: nothing stored
    Stored,           // the value is stored
    StoredAsMaximum,  // a value above the edit's maximum is stored as the maximum
    Refused,          // no number, or one outside the edit's range: nothing is stored
};

// Stores what the edit holds in its field, read by the field's type (page_values.h). A value
// above the edit's maximum is stored as the maximum. A text equal to the field's own is not
// read again, so that a value stored elsewhere (a scenario file) stays as it is.
EditApplied applyEditText(const PageEdit& edit, std::string_view text);
// Why an edit's text was refused: `Softening must be a number of 0 or more; "-1e12" was not
// applied.`
std::string refusalText(const PageEdit& edit, std::string_view text);
// What the page shows below an edit with a maximum: "At most 10000 bodies in one ring.".
std::string maximumNote(const EditMaximum& maximum);
// Stores the edit's default into its field.
void storeDefault(const PageEdit& edit);

}  // namespace orbyx
