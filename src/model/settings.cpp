#include "model/settings.h"

namespace orbyx {

Settings settings;

void resetSettingsToDefaults() {
    settings.timeStep = defaultTimeStep;
    settings.accuracy = defaultAccuracy;
    settings.softening = defaultSoftening;
    settings.ringCount = defaultRingCount;
    settings.threads = defaultThreads;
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
    settings.maxRadius = defaultMaxRadius;
    settings.slices = defaultSlices;
    settings.stacks = defaultStacks;
    settings.smoothShading = defaultSmoothShading;
    settings.starsLight = defaultStarsLight;
    settings.fogExponential = defaultFogExponential;
    settings.fogDensity = defaultFogDensity;
}

}  // namespace orbyx
