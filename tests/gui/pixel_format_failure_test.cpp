#include <cstdlib>
#include <string>
#include <vector>
#include "model/colour_table.h"

#include <gtest/gtest.h>

#include "platform/scripted_dialogs.h"
#include "support/model_fixture.h"
#include "support/scripted_simulation.h"
#include "ui/view_readiness.h"
#include "view3d/render_window.h"

namespace orbyx {
namespace {

// This executable runs without any GL integration, so no GL context can be had. Set before
// main creates the application.
const bool glIntegrationDisabled = setenv("QT_XCB_GL_INTEGRATION", "none", 1) == 0;

using PixelFormatFailureTest = testing::ModelTest;

TEST_F(PixelFormatFailureTest, NoContextShowsBothBoxesAndCreationCarriesOn) {
    ASSERT_TRUE(glIntegrationDisabled);
    ScopedScriptedDialogs scripted;
    orbyx::Run run(bodyList, testing::scriptedSimulation);
    {
        RenderWindow window(run);
        std::vector<std::string> texts;
        for (const auto& message : scripted.dialogs.messages()) {
            texts.push_back(message.text);
            EXPECT_EQ(message.caption, "Error");
            EXPECT_EQ(message.buttons, MessageButtons::Ok);
        }
        EXPECT_EQ(texts,
                  (std::vector<std::string>{"ChoosePixelFormat failed", "SetPixelFormat failed"}));
        EXPECT_EQ(viewReadiness.renderWindowReady, 1);
        EXPECT_EQ(window.statusText(), "Fixed reference frame");
        // Without a context the view simply draws nothing.
        EXPECT_TRUE(window.glView()->readFrame().isNull());
    }
    EXPECT_EQ(run.channel().consumerAlive, 0);
}

}  // namespace
}  // namespace orbyx
