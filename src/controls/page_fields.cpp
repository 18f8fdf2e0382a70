/*
 * Ties the edits of the three parameter pages to fields of the shared settings and moves values
 * between the two as text. Each table row holds a pointer to its field in a variant, and
 * std::visit picks the conversion for double, float or int. Text passes through the page_values
 * readers, then through storeAtMost, which applies the maximum; defaults skip both and are cast
 * straight into the field.
 */
#include "controls/page_fields.h"

#include <limits>

#include "builder/place_ring.h"
#include "controls/page_values.h"
#include "frames/trail_history.h"
#include "model/settings.h"

namespace orbyx {

namespace {

// Ids repeat between the pages: 1000 is the time step here and Translate Camera in viewingEdits.
// An id therefore names an edit only together with its page's table.
const PageEdit numericalEdits[] = {
    {1000, "Time step", &settings.timeStep, defaultTimeStep},
    {1004, "Accuracy:", &settings.accuracy, defaultAccuracy},
    {1003, "Softening:", &settings.softening, defaultSoftening},
    {1002, "Number in Ring:", &settings.ringCount, defaultRingCount,
     EditMaximum{maxRingCount, "bodies in one ring"}},
    {1001, "Threads", &settings.threads, defaultThreads},
};

// The frame rate row names a function, so storeDefault uses that function's result and not the
// fallbackFrameRateLimit beside it.
const PageEdit viewingEdits[] = {
    {1000, "Translate Camera", &settings.cameraTranslate, defaultCameraTranslate},
    {1004, "Rotate Camera", &settings.cameraRotate, defaultCameraRotate},
    {1003, "Field of view angle", &settings.fieldOfView, defaultFieldOfView},
    {1002, "Near clipping plane", &settings.nearPlane, defaultNearPlane},
    {1001, "Far clipping plane", &settings.farPlane, defaultFarPlane},
    {1005, "Frame rate limit", &settings.frameRateLimit, fallbackFrameRateLimit, std::nullopt,
     &defaultFrameRateLimit},
};

const PageEdit renderingEdits[] = {
    {1000, "Max radius", &settings.maxRadius, defaultMaxRadius},
    {1004, "Slices", &settings.slices, defaultSlices},
    {1003, "Stacks", &settings.stacks, defaultStacks},
    {1002, "Density", &settings.fogDensity, defaultFogDensity},
    {controlTrailLengthEdit, "Trail length", &settings.trailLength, defaultTrailLength,
     EditMaximum{maxTrailLength, "frames in a trail"}},
};

}  // namespace

std::span<const PageEdit> numericalPageEdits() {
    return numericalEdits;
}
std::span<const PageEdit> viewingPageEdits() {
    return viewingEdits;
}
std::span<const PageEdit> renderingPageEdits() {
    return renderingEdits;
}

std::string fieldText(const SettingsField& field) {
    // One overload per alternative of SettingsField; a type added to the variant does not compile
    // until it is handled here and in the two Store visitors.
    struct Format {
        std::string operator()(RelaxedAtomic<double>* f) const { return formatRealValue(*f); }
        std::string operator()(RelaxedAtomic<float>* f) const {
            return formatRealValue(static_cast<double>(f->get()));
        }
        std::string operator()(RelaxedAtomic<int>* f) const { return formatIntegerValue(*f); }
    };
    return std::visit(Format{}, field);
}

namespace {

// Stores value (nothing for no value), or maximum where value is larger. Returns true when
// it stored the maximum.
template <typename T, typename Value>
bool storeAtMost(RelaxedAtomic<T>* field, std::optional<Value> value, double maximum) {
    // Empty text arrives here as no value, and the field keeps what it had.
    if (!value) {
        return false;
    }
    // The comparison is strict: with a maximum of 10000, 12000 stores 10000 and returns true,
    // while 10000 is stored as typed and returns false.
    const bool bounded = *value > maximum;
    *field = static_cast<T>(bounded ? maximum : *value);
    return bounded;
}

bool storeText(const SettingsField& field, std::string_view text, double maximum) {
    struct Store {
        std::string_view text;
        double maximum;
        bool operator()(RelaxedAtomic<double>* f) const {
            return storeAtMost(f, readRealValue(text), maximum);
        }
        // The text is narrowed to float before the comparison, so a number beyond float range
        // counts as 0 and not as the maximum.
        bool operator()(RelaxedAtomic<float>* f) const {
            return storeAtMost(f, readSingleValue(text), maximum);
        }
        // An integer too large for int saturates first and is then lowered to the maximum, if the
        // edit has a smaller one.
        bool operator()(RelaxedAtomic<int>* f) const {
            return storeAtMost(f, readIntegerValue(text), maximum);
        }
    };
    return std::visit(Store{text, maximum}, field);
}

}  // namespace

void storeEditText(const SettingsField& field, std::string_view text) {
    // The readers return finite values only, so an infinite maximum switches the limit off and the
    // result is always false.
    storeText(field, text, std::numeric_limits<double>::infinity());
}

bool applyEditText(const PageEdit& edit, std::string_view text) {
    return storeText(
        edit.field, text,
        edit.maximum ? edit.maximum->maximum : std::numeric_limits<double>::infinity());
}

std::string maximumNote(const EditMaximum& maximum) {
    // Six significant digits are printed: 10000 reads "10000", but a maximum of 1000000 would read
    // "1e+06".
    return "At most " + formatRealValue(maximum.maximum) + " " + maximum.counted + ".";
}

void storeDefault(const PageEdit& edit) {
    struct Store {
        double value;
        void operator()(RelaxedAtomic<double>* f) const { *f = value; }
        void operator()(RelaxedAtomic<float>* f) const { *f = static_cast<float>(value); }
        void operator()(RelaxedAtomic<int>* f) const { *f = static_cast<int>(value); }
    };
    // The function is called anew for each store, so a default that changes while the program runs
    // is followed.
    const double value = edit.currentDefault != nullptr ? edit.currentDefault() : edit.defaultValue;
    std::visit(Store{value}, edit.field);
}

}  // namespace orbyx
