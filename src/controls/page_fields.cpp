/*
 * Describes the controls of the three parameter pages as tables, each row tying a control to the
 * Settings field it carries, and converts between field and text. An edit's value goes out through
 * fieldText and comes back through applyEditText, which compares, parses, checks the range,
 * applies the maximum and then stores. The field's type selects the parser and the printer, while
 * in between the value travels as a double. The rows point into the global settings, so whatever
 * is stored takes effect there directly.
 */
#include "controls/page_fields.h"

#include "builder/place_ring.h"
#include "controls/page_values.h"
#include "controls/sphere_drawings.h"
#include "frames/trail_history.h"
#include "model/settings.h"
#include "platform/message.h"
#include "sim/integration_schemes.h"

namespace orbyx {

namespace {

// An id is unique only within its page: 1000 is the time step here, the camera translation on the
// viewing page and the maximum radius on the rendering page.
const PageEdit numericalEdits[] = {
    {1000, ORBYX_TRANSLATABLE("orbyx", "Time step"), &settings.timeStep, defaultTimeStep,
     timeStepRange},
    {1004, ORBYX_TRANSLATABLE("orbyx", "Accuracy:"), &settings.accuracy, defaultAccuracy,
     accuracyRange},
    {1003, ORBYX_TRANSLATABLE("orbyx", "Softening:"), &settings.softening, defaultSoftening,
     softeningRange},
    {1002, ORBYX_TRANSLATABLE("orbyx", "Number in Ring:"), &settings.ringCount, defaultRingCount,
     ringCountRange,
     EditMaximum{maxRingCount, ORBYX_TRANSLATABLE("orbyx", "At most %1 bodies in one ring.")}},
    {1001, ORBYX_TRANSLATABLE("orbyx", "Threads"), &settings.threads, defaultThreads, threadsRange},
    {controlEnergyWarningEdit, ORBYX_TRANSLATABLE("orbyx", "Energy warning"),
     &settings.energyWarning, defaultEnergyWarning, energyWarningRange},
    {controlMergeDistanceEdit, ORBYX_TRANSLATABLE("orbyx", "Merge distance"),
     &settings.mergeDistance, defaultMergeDistance, mergeDistanceRange},
};

const PageCheck numericalChecks[] = {
    {controlMergeOnContact, ORBYX_TRANSLATABLE("orbyx", "Merge on contact"),
     &settings.mergeOnContact, defaultMergeOnContact},
};

// The setting holds a row number in this list, so reordering integrationSchemes() changes which
// scheme a stored number means. Each label is copied into a std::string to hand translated a
// null-terminated text.
std::vector<std::string> schemeLabels() {
    std::vector<std::string> labels;
    for (const IntegrationScheme* scheme : integrationSchemes()) {
        labels.push_back(translated(std::string(scheme->label).c_str()));
    }
    return labels;
}

// Read when a run starts, as Threads; not kept in scenario files.
const PageChoice numericalChoices[] = {
    {controlIntegratorChoice, ORBYX_TRANSLATABLE("orbyx", "Integrator"), &settings.integrator,
     defaultIntegrator, &schemeLabels},
};

// Rows follow sphereDrawings(), whose order therefore decides what a number in
// settings.sphereDrawing means.
std::vector<std::string> sphereDrawingLabels() {
    std::vector<std::string> labels;
    for (const SphereDrawing& drawing : sphereDrawings()) {
        labels.push_back(translated(drawing.label));
    }
    return labels;
}

// Not kept in scenario files.
const PageChoice renderingChoices[] = {
    {controlSphereDrawing, ORBYX_TRANSLATABLE("orbyx", "Sphere drawing"), &settings.sphereDrawing,
     defaultSphereDrawing, &sphereDrawingLabels},
};

// The frame rate limit names an empty maximum only to reach the member after it, currentDefault,
// which storeDefault calls in place of the fallback value.
const PageEdit viewingEdits[] = {
    {1000, ORBYX_TRANSLATABLE("orbyx", "Translate Camera"), &settings.cameraTranslate,
     defaultCameraTranslate, cameraTranslateRange},
    {1004, ORBYX_TRANSLATABLE("orbyx", "Rotate Camera"), &settings.cameraRotate,
     defaultCameraRotate, cameraRotateRange},
    {1003, ORBYX_TRANSLATABLE("orbyx", "Field of view angle"), &settings.fieldOfView,
     defaultFieldOfView, fieldOfViewRange},
    {1002, ORBYX_TRANSLATABLE("orbyx", "Near clipping plane"), &settings.nearPlane,
     defaultNearPlane, nearPlaneRange},
    {1001, ORBYX_TRANSLATABLE("orbyx", "Far clipping plane"), &settings.farPlane, defaultFarPlane,
     farPlaneRange},
    {1005, ORBYX_TRANSLATABLE("orbyx", "Frame rate limit"), &settings.frameRateLimit,
     fallbackFrameRateLimit, frameRateLimitRange, std::nullopt, &defaultFrameRateLimit},
};

const PageEdit renderingEdits[] = {
    {1000, ORBYX_TRANSLATABLE("orbyx", "Max radius"), &settings.maxRadius, defaultMaxRadius,
     maxRadiusRange},
    {1004, ORBYX_TRANSLATABLE("orbyx", "Slices"), &settings.slices, defaultSlices, slicesRange},
    {1003, ORBYX_TRANSLATABLE("orbyx", "Stacks"), &settings.stacks, defaultStacks, stacksRange},
    {1002, ORBYX_TRANSLATABLE("orbyx", "Density"), &settings.fogDensity, defaultFogDensity,
     fogDensityRange},
    {controlTrailLengthEdit, ORBYX_TRANSLATABLE("orbyx", "Trail length"), &settings.trailLength,
     defaultTrailLength, trailLengthRange,
     EditMaximum{maxTrailLength, ORBYX_TRANSLATABLE("orbyx", "At most %1 frames in a trail.")}},
};

}  // namespace

std::span<const PageCheck> numericalPageChecks() {
    return numericalChecks;
}

std::span<const PageChoice> numericalPageChoices() {
    return numericalChoices;
}

std::span<const PageChoice> renderingPageChoices() {
    return renderingChoices;
}

int shownRow(const PageChoice& choice) {
    // The field is read once, so the test and the result use the same row even if the field
    // changes meanwhile. With three options, rows 0 to 2 are returned as they are, while -1 or 3
    // gives defaultRow; the field itself is not corrected.
    const int row = *choice.field;
    return row >= 0 && row < static_cast<int>(choice.options().size()) ? row : choice.defaultRow;
}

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
    // A type added to SettingsField needs an overload here, in Read and in Store; std::visit does
    // not compile without one.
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

// The value the text holds for the field's type; nothing when it holds no finite number.
std::optional<double> readValue(const SettingsField& field, std::string_view text) {
    // The pointer passed by std::visit only selects the parser; the field's present value is not
    // read.
    struct Read {
        std::string_view text;
        std::optional<double> operator()(RelaxedAtomic<double>*) const {
            return readRealValue(text);
        }
        std::optional<double> operator()(RelaxedAtomic<float>*) const {
            // Read as a float first, so that the range check sees the number that will be stored:
            // "0.1" becomes the float nearest to 0.1, widened to double.
            const std::optional<float> value = readSingleValue(text);
            return value ? std::optional<double>(*value) : std::nullopt;
        }
        std::optional<double> operator()(RelaxedAtomic<int>*) const {
            const std::optional<int> value = readIntegerValue(text);
            return value ? std::optional<double>(*value) : std::nullopt;
        }
    };
    return std::visit(Read{text}, field);
}

// Narrows the value back to the field's type, so it must fit that type. Values from readValue do,
// having been parsed as it; a default or maximum with a fraction would lose it in an integer
// field, 2.5 becoming 2.
void storeValue(const SettingsField& field, double value) {
    struct Store {
        double value;
        void operator()(RelaxedAtomic<double>* f) const { *f = value; }
        void operator()(RelaxedAtomic<float>* f) const { *f = static_cast<float>(value); }
        void operator()(RelaxedAtomic<int>* f) const { *f = static_cast<int>(value); }
    };
    std::visit(Store{value}, field);
}

// The label as a message names the field: translated, without the colon some labels end with.
std::string fieldName(const PageEdit& edit) {
    std::string label = translated(edit.label);
    // Done after translation, so the colon is looked for in the text the user sees: "Softening:"
    // is named "Softening".
    if (label.ends_with(':')) {
        label.pop_back();
    }
    return label;
}

}  // namespace

EditApplied applyEditText(const PageEdit& edit, std::string_view text) {
    // The shown text can have fewer digits than the value. A stored 0.123456789 prints with "%g"
    // as 0.123457, and reading that back would replace it with the rounded number.
    if (text.empty() || text == fieldText(edit.field)) {
        return EditApplied::Unchanged;
    }
    const std::optional<double> value = readValue(edit.field, text);
    // The range comes before the maximum, so a value outside the range is refused even where a
    // maximum exists. One inside it but too large is lowered: with a maximum of 10000, 12000
    // stores 10000, while 10000 itself counts as Stored.
    if (!value || !isInRange(edit.range, *value)) {
        return EditApplied::Refused;
    }
    if (edit.maximum && *value > edit.maximum->maximum) {
        storeValue(edit.field, edit.maximum->maximum);
        return EditApplied::StoredAsMaximum;
    }
    storeValue(edit.field, *value);
    return EditApplied::Stored;
}

std::string refusalText(const PageEdit& edit, std::string_view text) {
    // As much of the text as the page read.
    const std::string_view read = text.substr(0, editBufferSize - 1);
    return messageText({ORBYX_TRANSLATABLE("orbyx", "%1 must be %2; \"%3\" was not applied."),
                        {fieldName(edit), describeRange(edit.range), std::string(read)}});
}

std::string maximumNote(const EditMaximum& maximum) {
    // The maximum is printed as a real, so with "%g" 10000 appears in full, but 1000000 would
    // appear as 1e+06.
    return messageText({maximum.note, {formatRealValue(maximum.maximum)}});
}

void storeDefault(const PageEdit& edit) {
    // Neither the range nor the maximum is checked here, so a row's default has to satisfy both by
    // itself.
    storeValue(edit.field,
               edit.currentDefault != nullptr ? edit.currentDefault() : edit.defaultValue);
}

}  // namespace orbyx
