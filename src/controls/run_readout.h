#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/message.h"

namespace orbyx {

// What a view's readout sees of its run at one moment.
struct ReadoutReading {
    double wallSeconds = 0.0;  // on a steady clock
    double simTime = 0.0;
    std::int64_t steps = 0;
    std::int64_t framesDrawn = 0;  // by the view itself
    std::optional<double> energyError;
    std::string scheme;  // the run's integration scheme, as the page names it
};

// The readout at the right of a view's status bar: the run's integration scheme, the
// simulated time, the frames the view drew and the integration steps per second over about
// the last second, and the latest relative energy error, as in
// "Hermite  t=12.35  38 fps  52.1k steps/s  dE/E=-6.4e-07" (without the scheme until the run
// has one, and without the energy error until the run has measured one).
class RunReadout {
public:
    // Takes a reading, a few times a second, and returns the text to show.
    std::string update(const ReadoutReading& reading);

private:
    // Readings kept: the rates span the oldest to the newest, about a second at 4 Hz.
    static constexpr std::size_t kept = 5;
    std::array<ReadoutReading, kept> readings_{};
    std::size_t taken_ = 0;
};

// Whether a readout shows an energy error past the warning level `warning`: |error| above it
// (or infinite). A warning of 0 or less warns of nothing.
bool energyErrorPastWarning(std::optional<double> error, double warning);

// What the status bar says, once a run, when its energy error passes the warning level.
inline constexpr const char* energyWarningNotice = ORBYX_TRANSLATABLE(
    "orbyx",
    "The energy error passed the Energy warning: bodies came closer than the accuracy can "
    "follow. Try a smaller Accuracy, or Merge on contact, on the Orbyx page.");

// A count per second in at most four significant characters and a suffix: "950", "52.1k",
// "3.2M".
std::string formatRate(double perSecond);

}  // namespace orbyx
