#include "scenario/scenario_format.h"

#include <cstdarg>
#include <cstdio>

#include "model/body_list.h"
#include "model/settings.h"
#include "platform/c_locale.h"
#include "scenario/scenario_lights.h"

namespace orbyx {

namespace {

__attribute__((format(printf, 2, 3))) void appendFormatted(std::string& text, const char* format,
                                                           ...) {
    std::va_list args;
    va_start(args, format);
    std::va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length > 0) {
        const std::size_t start = text.size();
        text.resize(start + static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data() + start, static_cast<std::size_t>(length) + 1, format, args);
        text.resize(start + static_cast<std::size_t>(length));
    }
    va_end(args);
}

// frameBody as the file stores it: its index once the order is reversed by reading back.
// Wraps like the 32-bit arithmetic it always was, for a frameBody read from a file unchecked.
int storedFrameBody(int bodyCount, int frameBody) {
    return static_cast<int>(static_cast<unsigned>(bodyCount) - 1u -
                            static_cast<unsigned>(frameBody));
}

}  // namespace

std::string formatScenario(const Settings& parameters, const BodyList& list) {
    const ScopedCLocale cLocale;
    std::string text;
    const int count = list.bodyCount;
    appendFormatted(text, "2.0.002 %g %d %d %g %g %d %g %g %g %g %g %g %d %d %d %d\n",
                    parameters.timeStep.get(), count, storedFrameBody(count, parameters.frameBody),
                    parameters.fixedOriginX.get(), parameters.fixedOriginY.get(),
                    parameters.frameCommand.get(), static_cast<double>(parameters.cameraTranslate),
                    static_cast<double>(parameters.cameraRotate), parameters.fieldOfView.get(),
                    parameters.nearPlane.get(), parameters.farPlane.get(),
                    parameters.maxRadius.get(), parameters.slices.get(), parameters.stacks.get(),
                    parameters.smoothShading.get(), parameters.starsLight.get());
    const Body* body = list.head;
    for (int i = 0; i < count; ++i, body = body->next) {
        appendFormatted(text, "%d %g %g %g %g %g %g %d %d\n", body->colourIndex, body->radius,
                        body->x, body->y, body->vx, body->vy, body->mass,
                        fileLightId(body->lightNumber), body->isStar);
    }
    return text;
}

}  // namespace orbyx
