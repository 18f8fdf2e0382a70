#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "model/body_arrays.h"
#include "model/body_list.h"
#include "model/colour_table.h"
#include "model/settings.h"

namespace orbyx::testing {

// The bodies met walking the list from its head, newest first.
inline std::vector<const Body*> walkFromHead() {
    std::vector<const Body*> walk;
    const Body* body = bodyList.head;
    for (int i = 0; i < bodyList.bodyCount; ++i, body = body->next) {
        walk.push_back(body);
    }
    return walk;
}

// Starts every test from a fresh process state: default settings and an empty body list.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override { resetProcessState(); }
    void TearDown() override { resetProcessState(); }

    static void resetProcessState() {
        clearBodies(bodyList);
        bodyList.starCount = 0;
        resetSettingsToDefaults();
    }

    // Creates a body in builder mass units, as the builder does, and returns it.
    static Body* addBody(double x, double y, double mass, int colourIndex = colourRed,
                         bool star = false) {
        Body* body =
            createBody(nullptr, x, y, 0.3, colourTable[colourIndex].colour, mass, colourIndex);
        if (star) {
            bodyList.starCount = bodyList.starCount + 1;
        }
        makeStar(body, star ? 1 : 0, colourTable[colourIndex].emission, bodyList.starCount);
        return body;
    }
};

}  // namespace orbyx::testing
