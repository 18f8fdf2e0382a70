#include <QToolBar>

#include "control_window_fixture.h"
#include "builder/interact_window.h"
#include "model/body_list.h"
#include "model/run_flags.h"
#include "view3d/render_window.h"
#include "view3d/view_commands.h"

namespace orbyx {
namespace {

int brightPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            count += qRed(pixel) + qGreen(pixel) + qBlue(pixel) > 60 ? 1 : 0;
        }
    }
    return count;
}

using Road = ControlWindowTest;

// A scenario from file to screen and back: loaded from the command line, run from the view's
// toolbar, animated, closed; the bodies are gone and the file is as it was.
TEST_F(Road, AScenarioIsLoadedRunDrawnAndClosedLeavingItsFileUnchanged) {
    const fs::path path = copyFixture(folder_ / "road.orx");
    const std::string before = fileContent(path);
    ControlWindow& window = start(path.string());
    ASSERT_TRUE(window.views().exist());
    ASSERT_EQ(bodyList.bodyCount, 2);
    RenderWindow& view = *window.views().renderWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.glView()->isValid(); }, waitMs));
    EXPECT_EQ(brightPixels(view.glView()->readFrame()), 0);

    QTest::mouseClick(view.toolbar()->widgetForAction(view.toolbarAction(cmdRun)), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.drawRequestsHandled() >= 2; }, waitMs));
    EXPECT_TRUE(simulationRunning());
    const QImage early = view.glView()->readFrame();
    EXPECT_GT(brightPixels(early), 0);
    const int drawn = view.drawRequestsHandled();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.drawRequestsHandled() >= drawn + 20; }, waitMs));
    EXPECT_TRUE(view.glView()->readFrame() != early) << "the bodies did not move";

    // The Run press was forwarded to the top-down view, whose coordinate thread draws too.
    InteractWindow& topDown = *window.views().interactWindow();
    EXPECT_TRUE(topDown.isButtonChecked(cmdRun));
    ASSERT_TRUE(QTest::qWaitFor([&] { return topDown.drawRequestsHandled() >= 2; }, waitMs));
    EXPECT_GT(brightPixels(topDown.glView()->readFrame()), 0);

    window.executeCommand(cmdFileClose);
    EXPECT_FALSE(window.views().exist());
    EXPECT_EQ(bodyList.bodyCount, 0);
    EXPECT_FALSE(simulationRunning());
    EXPECT_EQ(fileContent(path), before);
    EXPECT_TRUE(messages().empty());
}

}  // namespace
}  // namespace orbyx
