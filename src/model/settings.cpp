/*
 * Defines the process-wide settings record and the one default that is settled at run time, the
 * frame rate limit. A reported refresh rate goes into both that default and the live field. A
 * later reset reads the default back, so it returns to the recorded rate and not to the fallback.
 */
#include "model/settings.h"

namespace orbyx {

Settings settings;

namespace {

// Stays at 1 or more: it starts at the fallback of 60, and its one writer replaces anything lower.
RelaxedAtomic<int> screenFrameRateLimit{fallbackFrameRateLimit};

}  // namespace

// The fields are stored one by one, so a thread reading meanwhile can see old and default values
// mixed.
void resetSettingsToDefaults() {
    settings.timeStep = defaultTimeStep;
    settings.accuracy = defaultAccuracy;
    settings.softening = defaultSoftening;
    settings.ringCount = defaultRingCount;
    settings.threads = defaultThreads;
    settings.integrator = defaultIntegrator;
    settings.energyWarning = defaultEnergyWarning;
    settings.mergeOnContact = defaultMergeOnContact;
    settings.mergeDistance = defaultMergeDistance;
    settings.frameCommand = defaultFrameCommand;
    settings.frameBody = defaultFrameBody;
    settings.fixedOriginX = defaultFixedOriginX;
    settings.fixedOriginY = defaultFixedOriginY;
    settings.showCM = defaultShowCM;
    settings.cameraTranslate = defaultCameraTranslate;
    settings.cameraRotate = defaultCameraRotate;
    settings.fieldOfView = defaultFieldOfView;
    settings.nearPlane = defaultNearPlane;
    settings.farPlane = defaultFarPlane;
    settings.frameRateLimit = defaultFrameRateLimit();
    settings.maxRadius = defaultMaxRadius;
    settings.slices = defaultSlices;
    settings.stacks = defaultStacks;
    settings.smoothShading = defaultSmoothShading;
    settings.starsLight = defaultStarsLight;
    settings.fogExponential = defaultFogExponential;
    settings.fogDensity = defaultFogDensity;
    settings.sphereDrawing = defaultSphereDrawing;
    settings.trailLength = defaultTrailLength;
}

int defaultFrameRateLimit() {
    return screenFrameRateLimit;
}

void setDefaultFrameRateLimit(int refreshRate) {
    // A rate of 75 is kept as 75, while 0 or -1 becomes 60; stored as it came, 0 would mean no
    // limit.
    screenFrameRateLimit = refreshRate >= 1 ? refreshRate : fallbackFrameRateLimit;
    // Overwrites the limit in force, so a limit chosen by the user must be stored after this call.
    settings.frameRateLimit = screenFrameRateLimit.get();
}

}  // namespace orbyx
