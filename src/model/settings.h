#pragma once

#include "model/value_range.h"
#include "platform/relaxed_atomic.h"

namespace orbyx {

// Reference-frame command ids, as held in Settings::frameCommand.
inline constexpr int cmdFrameFixed = 40005;
inline constexpr int cmdFrameCm = 40006;
inline constexpr int cmdFrameRotating = 40007;
inline constexpr int cmdFrameMoving = 40008;
inline constexpr int cmdFrameOrbit = 40009;

// Defaults: the values at process start and the values the pages' Defaults buttons restore.
// Beside each default, the range of the values a page or an option may store in the field
// (fields without one are not edited by hand). A time step of 0 or below holds the frame
// time where it is; a frame rate limit of 0 or below sets no limit.
inline constexpr double defaultTimeStep = 0.001;
inline constexpr ValueRange timeStepRange = anyNumber;
inline constexpr double defaultAccuracy = 0.01;
inline constexpr ValueRange accuracyRange = above(0.0);
inline constexpr double defaultSoftening = 0.05;
inline constexpr ValueRange softeningRange = atLeast(0.0);
inline constexpr int defaultRingCount = 10;
inline constexpr ValueRange ringCountRange = wholeAtLeast(0);
inline constexpr int defaultThreads = 0;  // one per available processor
inline constexpr ValueRange threadsRange = wholeAtLeast(0);
// The second row of the scheme table, Hermite: it keeps the energy of close encounters far
// better than Classic at the same accuracy (see the guide's Close encounters).
inline constexpr int defaultIntegrator = 1;
// The relative energy error past which the views warn; 0: no warning.
inline constexpr double defaultEnergyWarning = 0.01;
inline constexpr ValueRange energyWarningRange = atLeast(0.0);
inline constexpr int defaultMergeOnContact = 0;
// Centres closer than this (simulation units) merge, while merging on contact is on.
inline constexpr double defaultMergeDistance = 5000.0;
inline constexpr ValueRange mergeDistanceRange = above(0.0);
inline constexpr int defaultFrameCommand = cmdFrameFixed;
inline constexpr int defaultFrameBody = 0;
inline constexpr double defaultFixedOriginX = 0.0;
inline constexpr double defaultFixedOriginY = 0.0;
inline constexpr int defaultShowCM = 0;
inline constexpr float defaultCameraTranslate = -15.0f;
inline constexpr ValueRange cameraTranslateRange = anyNumber;
inline constexpr float defaultCameraRotate = -85.0f;
inline constexpr ValueRange cameraRotateRange = anyNumber;
inline constexpr double defaultFieldOfView = 70.0;
inline constexpr ValueRange fieldOfViewRange = strictlyBetween(0.0, 180.0);
inline constexpr double defaultNearPlane = 0.1;
inline constexpr ValueRange nearPlaneRange = above(0.0);
inline constexpr double defaultFarPlane = 50.0;
inline constexpr ValueRange farPlaneRange = above(0.0);
inline constexpr double defaultMaxRadius = 0.5;
inline constexpr ValueRange maxRadiusRange = above(0.0);
inline constexpr int defaultSlices = 10;
inline constexpr ValueRange slicesRange = wholeFromTo(2, 1000);
inline constexpr int defaultStacks = 10;
inline constexpr ValueRange stacksRange = wholeFromTo(1, 1000);
inline constexpr int defaultSmoothShading = 1;
inline constexpr int defaultStarsLight = 1;
inline constexpr int defaultFogExponential = 0;
inline constexpr int defaultSphereDrawing = 0;  // the first row of the drawing table: Fast
inline constexpr float defaultFogDensity = 0.02f;
inline constexpr ValueRange fogDensityRange = atLeast(0.0);
// The frame rate limit where the screen reports no refresh rate (see defaultFrameRateLimit).
inline constexpr int fallbackFrameRateLimit = 60;
inline constexpr ValueRange frameRateLimitRange = anyWholeNumber;
inline constexpr int defaultTrailLength = 0;
inline constexpr ValueRange trailLengthRange = wholeAtLeast(0);

// The one process-wide record of user parameters. Every field is read and assigned whole by
// any thread; no reader relies on two fields changing together.
struct Settings {
    // Numerical group.
    RelaxedAtomic<double> timeStep{defaultTimeStep};
    RelaxedAtomic<double> accuracy{defaultAccuracy};
    RelaxedAtomic<double> softening{defaultSoftening};
    RelaxedAtomic<int> ringCount{defaultRingCount};
    // Threads a run of many bodies integrates on, read when the run starts; 0: one per
    // available processor.
    RelaxedAtomic<int> threads{defaultThreads};
    // The integration scheme of a run, as a row of the scheme table, read when the run
    // starts. Not kept in scenario files.
    RelaxedAtomic<int> integrator{defaultIntegrator};
    // The views' readouts turn red past this relative energy error. Not kept in scenario
    // files.
    RelaxedAtomic<double> energyWarning{defaultEnergyWarning};
    // Two bodies whose centres come within mergeDistance become one, while mergeOnContact is
    // 1; read at every step. Not kept in scenario files.
    RelaxedAtomic<int> mergeOnContact{defaultMergeOnContact};
    RelaxedAtomic<double> mergeDistance{defaultMergeDistance};
    // Frame group.
    RelaxedAtomic<int> frameCommand{defaultFrameCommand};
    RelaxedAtomic<int> frameBody{defaultFrameBody};
    RelaxedAtomic<double> fixedOriginX{defaultFixedOriginX};
    RelaxedAtomic<double> fixedOriginY{defaultFixedOriginY};
    RelaxedAtomic<int> showCM{defaultShowCM};
    // Viewing group.
    RelaxedAtomic<float> cameraTranslate{defaultCameraTranslate};
    RelaxedAtomic<float> cameraRotate{defaultCameraRotate};
    RelaxedAtomic<double> fieldOfView{defaultFieldOfView};
    RelaxedAtomic<double> nearPlane{defaultNearPlane};
    RelaxedAtomic<double> farPlane{defaultFarPlane};
    // Draws a second of each view at most; 0 (or less) sets no limit. Not kept in scenario
    // files.
    RelaxedAtomic<int> frameRateLimit{fallbackFrameRateLimit};
    // Rendering group.
    RelaxedAtomic<double> maxRadius{defaultMaxRadius};
    RelaxedAtomic<int> slices{defaultSlices};
    RelaxedAtomic<int> stacks{defaultStacks};
    RelaxedAtomic<int> smoothShading{defaultSmoothShading};
    RelaxedAtomic<int> starsLight{defaultStarsLight};
    RelaxedAtomic<int> fogExponential{defaultFogExponential};
    RelaxedAtomic<float> fogDensity{defaultFogDensity};
    // How both views draw their spheres: a row of the sphere drawing table. Not kept in
    // scenario files.
    RelaxedAtomic<int> sphereDrawing{defaultSphereDrawing};
    // Frames each body's trail reaches back; 0 draws no trails. Not kept in scenario files.
    RelaxedAtomic<int> trailLength{defaultTrailLength};
};

extern Settings settings;

// The distance within which bodies merge now: 0 while merging on contact is off.
inline double activeMergeDistance(const Settings& live) {
    return live.mergeOnContact != 0 ? live.mergeDistance.get() : 0.0;
}

// Puts every field back to its default (used by tests and by nothing else at run time).
void resetSettingsToDefaults();

// The default of frameRateLimit: the screen's refresh rate as the program recorded it at
// start-up, fallbackFrameRateLimit until then.
int defaultFrameRateLimit();
// Records the screen's refresh rate (whole frames a second) as the default of frameRateLimit
// and stores it there. A rate below 1 (a screen that reports none) keeps the fallback.
void setDefaultFrameRateLimit(int refreshRate);

}  // namespace orbyx
