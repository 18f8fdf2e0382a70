/*
 * Builds the whole scenario text in memory, header line first, then the bodies from the list's
 * head on. Reals pass through one shared checker on their way into the text, and its verdict is
 * taken once, after the last body. The C locale is held for the whole call, so that decimal points
 * do not follow the user's locale.
 */
#include "scenario/scenario_format.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "model/body_list.h"
#include "model/settings.h"
#include "platform/c_locale.h"
#include "scenario/scenario_lights.h"

namespace orbyx {

namespace {

// Formats twice: the first pass only measures, on a copy of the arguments because a va_list is
// spent once used. The extra byte takes the terminating zero and is then trimmed off.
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
    // With 3 bodies the head, 0, is stored as 2: its line is read first, and two later bodies are
    // put in front of it.
    return static_cast<int>(static_cast<unsigned>(bodyCount) - 1u -
                            static_cast<unsigned>(frameBody));
}

// Hands each real on to the text and notes whether all of them were finite.
class FiniteReals {
public:
    double operator()(double value) {
        allFinite_ = allFinite_ && std::isfinite(value);
        return value;
    }
    bool allFinite() const { return allFinite_; }

private:
    bool allFinite_ = true;
};

}  // namespace

std::optional<std::string> formatScenario(const Settings& parameters, const BodyList& list) {
    const ScopedCLocale cLocale;
    std::string text;
    FiniteReals real;
    const int count = list.bodyCount;
    // The values must stay in the order the reader takes them. %g keeps six significant digits, so
    // 1234567 is written as 1.23457e+06.
    appendFormatted(text, "2.0.002 %g %d %d %g %g %d %g %g %g %g %g %g %d %d %d %d\n",
                    real(parameters.timeStep), count, storedFrameBody(count, parameters.frameBody),
                    real(parameters.fixedOriginX), real(parameters.fixedOriginY),
                    parameters.frameCommand.get(), real(parameters.cameraTranslate),
                    real(parameters.cameraRotate), real(parameters.fieldOfView),
                    real(parameters.nearPlane), real(parameters.farPlane),
                    real(parameters.maxRadius), parameters.slices.get(), parameters.stacks.get(),
                    parameters.smoothShading.get(), parameters.starsLight.get());
    const Body* body = list.head;
    // Runs to the count already written in the header without testing body, so the list must hold
    // at least that many.
    for (int i = 0; i < count; ++i, body = body->next) {
        appendFormatted(text, "%d %g %g %g %g %g %g %d %d\n", body->colourIndex, real(body->radius),
                        real(body->x), real(body->y), real(body->vx), real(body->vy),
                        real(body->mass), fileLightId(body->lightNumber), body->isStar);
    }
    if (!real.allFinite()) {
        return std::nullopt;
    }
    return text;
}

}  // namespace orbyx
