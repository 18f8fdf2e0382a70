/*
 * Ties the edits of the parameter pages to the Settings fields they show and change. Static tables
 * pair a control id and a label with a pointer into settings and a default, and are handed out as
 * spans. A value becomes text in fieldText and comes back through storeEditText, with std::visit
 * picking the conversion by the type of the field.
 */
#include "app/page_fields.h"

#include "app/page_values.h"
#include "model/settings.h"

namespace orbyx {

namespace {

// The ids repeat from table to table, so an id names an edit only within its own page. Rows are
// laid out in table order, not in id order.
const PageEdit numericalEdits[] = {
    {1000, "Time step", &settings.timeStep, defaultTimeStep},
    {1004, "Accuracy:", &settings.accuracy, defaultAccuracy},
    {1003, "Softening:", &settings.softening, defaultSoftening},
    {1002, "Number in Ring:", &settings.ringCount, defaultRingCount},
    {1001, "Threads", &settings.threads, defaultThreads},
};

const PageEdit viewingEdits[] = {
    {1000, "Translate Camera", &settings.cameraTranslate, defaultCameraTranslate},
    {1004, "Rotate Camera", &settings.cameraRotate, defaultCameraRotate},
    {1003, "Field of view angle", &settings.fieldOfView, defaultFieldOfView},
    {1002, "Near clipping plane", &settings.nearPlane, defaultNearPlane},
    {1001, "Far clipping plane", &settings.farPlane, defaultFarPlane},
};

const PageEdit renderingEdits[] = {
    {1000, "Max radius", &settings.maxRadius, defaultMaxRadius},
    {1004, "Slices", &settings.slices, defaultSlices},
    {1003, "Stacks", &settings.stacks, defaultStacks},
    {1002, "Density", &settings.fogDensity, defaultFogDensity},
};

}  // namespace

// The span views a static array, so a page can keep it for its whole life.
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
    // One overload for each pointer type a field can hold; a type without an overload does not
    // compile.
    struct Format {
        std::string operator()(RelaxedAtomic<double>* f) const { return formatRealValue(*f); }
        std::string operator()(RelaxedAtomic<float>* f) const {
            return formatRealValue(static_cast<double>(f->get()));
        }
        std::string operator()(RelaxedAtomic<int>* f) const { return formatIntegerValue(*f); }
    };
    return std::visit(Format{}, field);
}

void storeEditText(const SettingsField& field, std::string_view text) {
    struct Store {
        std::string_view text;
        void operator()(RelaxedAtomic<double>* f) const {
            // Text that yields no value leaves the field as it was.
            if (const auto value = readRealValue(text)) {
                *f = *value;
            }
        }
        void operator()(RelaxedAtomic<float>* f) const {
            if (const auto value = readRealValue(text)) {
                *f = static_cast<float>(*value);
            }
        }
        void operator()(RelaxedAtomic<int>* f) const {
            if (const auto value = readIntegerValue(text)) {
                *f = *value;
            }
        }
    };
    std::visit(Store{text}, field);
}

void storeDefault(const PageEdit& edit) {
    struct Store {
        double value;
        void operator()(RelaxedAtomic<double>* f) const { *f = value; }
        void operator()(RelaxedAtomic<float>* f) const { *f = static_cast<float>(value); }
        // Defaults travel as double and the cast drops a fraction: 4.0 is stored as 4, and 4.7
        // would be too.
        void operator()(RelaxedAtomic<int>* f) const { *f = static_cast<int>(value); }
    };
    std::visit(Store{edit.defaultValue}, edit.field);
}

}  // namespace orbyx
