#include "controls/page_fields.h"

#include "builder/place_ring.h"
#include "controls/page_values.h"
#include "frames/trail_history.h"
#include "model/settings.h"
#include "sim/integration_schemes.h"

namespace orbyx {

namespace {

const PageEdit numericalEdits[] = {
    {1000, "Time step", &settings.timeStep, defaultTimeStep, timeStepRange},
    {1004, "Accuracy:", &settings.accuracy, defaultAccuracy, accuracyRange},
    {1003, "Softening:", &settings.softening, defaultSoftening, softeningRange},
    {1002, "Number in Ring:", &settings.ringCount, defaultRingCount, ringCountRange,
     EditMaximum{maxRingCount, "bodies in one ring"}},
    {1001, "Threads", &settings.threads, defaultThreads, threadsRange},
    {controlEnergyWarningEdit, "Energy warning", &settings.energyWarning, defaultEnergyWarning,
     energyWarningRange},
    {controlMergeDistanceEdit, "Merge distance", &settings.mergeDistance, defaultMergeDistance,
     mergeDistanceRange},
};

const PageCheck numericalChecks[] = {
    {controlMergeOnContact, "Merge on contact", &settings.mergeOnContact, defaultMergeOnContact},
};

std::vector<std::string> schemeLabels() {
    std::vector<std::string> labels;
    for (const IntegrationScheme* scheme : integrationSchemes()) {
        labels.emplace_back(scheme->label);
    }
    return labels;
}

// Read when a run starts, as Threads; not kept in scenario files.
const PageChoice numericalChoices[] = {
    {controlIntegratorChoice, "Integrator", &settings.integrator, defaultIntegrator, &schemeLabels},
};

const PageEdit viewingEdits[] = {
    {1000, "Translate Camera", &settings.cameraTranslate, defaultCameraTranslate,
     cameraTranslateRange},
    {1004, "Rotate Camera", &settings.cameraRotate, defaultCameraRotate, cameraRotateRange},
    {1003, "Field of view angle", &settings.fieldOfView, defaultFieldOfView, fieldOfViewRange},
    {1002, "Near clipping plane", &settings.nearPlane, defaultNearPlane, nearPlaneRange},
    {1001, "Far clipping plane", &settings.farPlane, defaultFarPlane, farPlaneRange},
    {1005, "Frame rate limit", &settings.frameRateLimit, fallbackFrameRateLimit,
     frameRateLimitRange, std::nullopt, &defaultFrameRateLimit},
};

const PageEdit renderingEdits[] = {
    {1000, "Max radius", &settings.maxRadius, defaultMaxRadius, maxRadiusRange},
    {1004, "Slices", &settings.slices, defaultSlices, slicesRange},
    {1003, "Stacks", &settings.stacks, defaultStacks, stacksRange},
    {1002, "Density", &settings.fogDensity, defaultFogDensity, fogDensityRange},
    {controlTrailLengthEdit, "Trail length", &settings.trailLength, defaultTrailLength,
     trailLengthRange, EditMaximum{maxTrailLength, "frames in a trail"}},
};

}  // namespace

std::span<const PageCheck> numericalPageChecks() {
    return numericalChecks;
}

std::span<const PageChoice> numericalPageChoices() {
    return numericalChoices;
}

int shownRow(const PageChoice& choice) {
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
    struct Read {
        std::string_view text;
        std::optional<double> operator()(RelaxedAtomic<double>*) const {
            return readRealValue(text);
        }
        std::optional<double> operator()(RelaxedAtomic<float>*) const {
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

void storeValue(const SettingsField& field, double value) {
    struct Store {
        double value;
        void operator()(RelaxedAtomic<double>* f) const { *f = value; }
        void operator()(RelaxedAtomic<float>* f) const { *f = static_cast<float>(value); }
        void operator()(RelaxedAtomic<int>* f) const { *f = static_cast<int>(value); }
    };
    std::visit(Store{value}, field);
}

// The label as a message names the field: without the colon some labels end with.
std::string_view fieldName(const PageEdit& edit) {
    std::string_view label = edit.label;
    if (label.ends_with(':')) {
        label.remove_suffix(1);
    }
    return label;
}

}  // namespace

EditApplied applyEditText(const PageEdit& edit, std::string_view text) {
    if (text.empty() || text == fieldText(edit.field)) {
        return EditApplied::Unchanged;
    }
    const std::optional<double> value = readValue(edit.field, text);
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
    return std::string(fieldName(edit)) + " must be " + describeRange(edit.range) + "; \"" +
           std::string(read) + "\" was not applied.";
}

std::string maximumNote(const EditMaximum& maximum) {
    return "At most " + formatRealValue(maximum.maximum) + " " + maximum.counted + ".";
}

void storeDefault(const PageEdit& edit) {
    storeValue(edit.field,
               edit.currentDefault != nullptr ? edit.currentDefault() : edit.defaultValue);
}

}  // namespace orbyx
