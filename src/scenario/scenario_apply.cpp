/*
 * Moves a finished read into the running model: header values go into the settings one field at a
 * time, then the body list is emptied and rebuilt. The star count doubles as the number handed to
 * each new star, so it restarts from zero with the list.
 */
#include "model/body_list.h"
#include "model/colour_table.h"
#include "model/settings.h"
#include "scenario/scenario_file.h"

namespace orbyx {

namespace {

template <typename T>
void storeIfRead(RelaxedAtomic<T>& field, const std::optional<T>& value) {
    // An empty value leaves the field at its current setting, so a header cut short changes only
    // what was read.
    if (value) {
        field = *value;
    }
}

void applyHeader(const ScenarioHeader& header, Settings& parameters) {
    storeIfRead(parameters.timeStep, header.timeStep);
    storeIfRead(parameters.frameBody, header.frameBody);
    storeIfRead(parameters.fixedOriginX, header.fixedOriginX);
    storeIfRead(parameters.fixedOriginY, header.fixedOriginY);
    storeIfRead(parameters.frameCommand, header.frameCommand);
    storeIfRead(parameters.cameraTranslate, header.cameraTranslate);
    storeIfRead(parameters.cameraRotate, header.cameraRotate);
    storeIfRead(parameters.fieldOfView, header.fieldOfView);
    storeIfRead(parameters.nearPlane, header.nearPlane);
    storeIfRead(parameters.farPlane, header.farPlane);
    storeIfRead(parameters.maxRadius, header.maxRadius);
    storeIfRead(parameters.slices, header.slices);
    storeIfRead(parameters.stacks, header.stacks);
    storeIfRead(parameters.smoothShading, header.smoothShading);
    storeIfRead(parameters.starsLight, header.starsLight);
}

// Replaces the list with the bodies in file order, each read body becoming the new head.
void rebuildBodyList(const std::vector<ScenarioBody>& bodies, BodyList& list) {
    clearBodies(list);
    list.starCount = 0;
    // An index outside the table keeps the colours of the body before it; White at first.
    const float* colour = colourTable[colourWhite].colour;
    const float* emission = colourTable[colourWhite].emission;
    for (const ScenarioBody& stored : bodies) {
        // When a valid index is followed by an invalid one, the second body gets the first one's
        // colours but is still created with its own index.
        if (isColourIndex(stored.colourIndex)) {
            colour = colourTable[stored.colourIndex].colour;
            emission = colourTable[stored.colourIndex].emission;
        }
        // The file's mass is the scaled one, so it is multiplied by the inverse scale before it is
        // handed over.
        Body* body = createBody(list, nullptr, stored.x, stored.y, stored.radius, colour,
                                stored.mass * inverseMassScale, stored.colourIndex);
        // Counted before makeStar, so the first star gets number 1; a body that is not a star
        // passes the count unchanged.
        if (stored.isStar != 0) {
            list.starCount = list.starCount + 1;
        }
        makeStar(body, stored.isStar, emission, list.starCount);
        body->vx = stored.vx;
        body->vy = stored.vy;
    }
}

}  // namespace

void applyScenario(const ScenarioRead& read, Settings& parameters, BodyList& list) {
    applyHeader(read.header, parameters);
    if (!read.error) {
        rebuildBodyList(read.bodies, list);
    }
}

}  // namespace orbyx
