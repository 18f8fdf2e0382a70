#pragma once

#include "model/body_list.h"
#include "model/colour_table.h"

namespace orbyx::testing {

// Adds a planet whose mass field (its gravitational parameter) is mu, moving with (vx, vy).
inline Body* addParticle(double x, double y, double vx, double vy, double mu) {
    Body* body = createBody(nullptr, x, y, 0.2, colourTable[colourWhite].colour, 0.0, colourWhite);
    makeStar(body, 0, colourTable[colourWhite].emission, bodyList.starCount);
    body->vx = vx;
    body->vy = vy;
    body->mass = mu;
    bodyList.totalMass = bodyList.totalMass + mu;
    return body;
}

}  // namespace orbyx::testing
