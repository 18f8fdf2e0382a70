#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frames/click_mapping.h"
#include "model/body_list.h"
#include "model/settings.h"
#include "platform/scripted_dialogs.h"
#include "scenario/scenario_file.h"
#include "support/model_fixture.h"

namespace orbyx {
namespace {

using Examples = testing::ModelTest;

// Every bundled scenario reads without a message, starts inside the view, has a star, and
// has its centre of mass at rest at the origin, so that it stays in the Fixed frame.
TEST_F(Examples, BundledScenariosReadAndStayInView) {
    const std::pair<const char*, int> examples[] = {
        {"planets.orx", 4}, {"binary-star.orx", 3}, {"ring.orx", 33}};
    for (const auto& [name, count] : examples) {
        ScopedScriptedDialogs scripted;
        const ScenarioRead read = readScenario(std::string(ORBYX_EXAMPLES_DIR) + "/" + name);
        applyScenario(read, settings, bodyList);
        ASSERT_FALSE(read.error) << name << ": " << read.error->message;
        EXPECT_TRUE(scripted.dialogs.messages().empty()) << name;
        ASSERT_EQ(bodyList.bodyCount, count) << name;
        EXPECT_GE(bodyList.starCount, 1) << name;
        EXPECT_GT(settings.timeStep, 0.0) << name;

        double mass = 0.0, x = 0.0, y = 0.0, px = 0.0, py = 0.0, momentumScale = 0.0;
        for (const Body* body : testing::walkFromHead()) {
            EXPECT_LT(std::hypot(body->x, body->y), viewHalfHeight) << name;
            mass += body->mass;
            x += body->mass * body->x;
            y += body->mass * body->y;
            px += body->mass * body->vx;
            py += body->mass * body->vy;
            momentumScale += body->mass * std::hypot(body->vx, body->vy);
        }
        EXPECT_LT(std::hypot(x, y) / mass, 1.0) << name;
        EXPECT_LT(std::hypot(px, py), 1e-5 * momentumScale) << name;
        clearBodies(bodyList);
    }
}

}  // namespace
}  // namespace orbyx
