#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "sim/run_failure.h"

namespace orbyx {

struct BodyArrays;
struct BodyList;
struct Settings;

// What a run hands a scheme when it is created: the run's arrays (their bodyMass, which does
// not change while they are the run's), the bodies they were built from (walked from the head
// for the starting positions and velocities) and the live settings, whose accuracy and
// softening are read at every use. All of them outlive the scheme's run.
struct SchemeInput {
    const BodyArrays& arrays;
    const BodyList& bodies;
    const Settings& live;
};

// Bodies were removed or combined (or added) during a run: the run's new, compacted arrays,
// whose bodyMass holds the new masses, and every body's position and velocity at `time`, in
// the new arrays' order (arrays.n values each). The arrays outlive the scheme's use of them
// (until the next change or the end of the run); the state arrays are read during the call
// only.
struct BodiesChange {
    const BodyArrays& arrays;
    double time;
    const double* x;
    const double* y;
    const double* vx;
    const double* vy;
};

// Two bodies, by index, whose centres came within the merge distance.
struct ClosePair {
    int a;
    int b;
};

// How an advance ended.
enum class AdvanceEnd {
    Reached,  // the scheme's time reached or passed the time asked for
    Stopped,  // the check after a step asked to stop
    Failed,   // the integration cannot go on: see the failure
};

struct Advance {
    AdvanceEnd end = AdvanceEnd::Reached;
    RunFailure failure;  // why, when end is Failed
};

// Called after every step an advance takes (a step of one body, or of one block of bodies);
// true stops the advance there. The SimulationThread's stop and pause checks live in it.
using StepCheck = std::function<bool()>;

// One run of a scheme, created by its IntegrationScheme and owned by the SimulationThread,
// which alone calls it. Its private state lives from create() to its destruction; nothing is
// allocated while it advances.
class SchemeRun {
public:
    virtual ~SchemeRun() = default;

    // The O(n^2) set-up of the starting polynomials and steps, sharing the work among
    // threadCount threads (0: one per available processor) where that pays. Results never
    // depend on threadCount. A refusal is returned and the run is not advanced.
    virtual std::optional<RunFailure> start(int threadCount) = 0;

    // Steps until time() >= time (the comparison is strict: at time() == time no step is
    // taken), calling afterStep after every step.
    virtual Advance advanceTo(double time, const StepCheck& afterStep) = 0;

    // Every body's position at `time`, from its own polynomial, into x and y, written with
    // whole-value stores (other threads read the published arrays outside the handshake).
    virtual void publishPositions(double time, double* x, double* y) const = 0;
    // Every body's velocity at `time`, the derivative of what publishPositions evaluates.
    virtual void velocitiesAt(double time, double* vx, double* vy) const = 0;

    // The time of the latest step (0 at the start) and the steps taken since the start, one
    // per body advanced (a block of k bodies counts k).
    virtual double time() const = 0;
    virtual std::int64_t stepCount() const = 0;
    virtual int bodyCount() const = 0;

    // About how many steps carry every body to `time` at its present step: the sum over
    // bodies of (time - body's time) / body's step, a body past `time` counting none.
    virtual double stepsToReach(double time) const = 0;
    // Why the next step cannot be taken when it is below the rounding of its body's time
    // (which advanceTo then reports as its failure); empty while steps move time on.
    virtual std::optional<RunFailure> collapsedStep() const = 0;

    // While the live settings merge on contact: two bodies whose centres the latest step's
    // force sums found within the merge distance (the stepped body and the one nearest to
    // it); empty otherwise. Read from a StepCheck.
    virtual std::optional<ClosePair> closePair() const = 0;

    // The bodies changed (see BodiesChange): the scheme starts afresh from the given state at
    // change.time, which is its own time(), keeping its clock and step count, and works on
    // the new arrays from then on. Called between advances or from a StepCheck.
    virtual std::optional<RunFailure> bodiesChanged(const BodiesChange& change) = 0;
};

// One integration scheme: the name the command line takes, the label the page shows, and
// how a run of it is made. Every scheme is one const record in the table of
// integration_schemes.h.
struct IntegrationScheme {
    std::string_view name;   // "classic"
    std::string_view label;  // "Classic"
    std::unique_ptr<SchemeRun> (*create)(const SchemeInput& input);
};

}  // namespace orbyx
