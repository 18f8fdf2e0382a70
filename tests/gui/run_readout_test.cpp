#include <QLabel>
#include <memory>

#include <gtest/gtest.h>

#include "controls/interact_commands.h"
#include "render_window_fixture.h"
#include "sim/integration_schemes.h"
#include "support/particles.h"
#include "topdown/interact_window.h"

namespace orbyx {
namespace {

// The readout label at the right of a view's status bar.
QLabel* readoutLabel(const ViewWindow& view) {
    return view.statusBar()->findChild<QLabel*>("readout");
}

// Waits until a view's readout shows something other than `text`.
bool readoutChangesFrom(const ViewWindow& view, const QString& text) {
    return QTest::qWaitFor([&] { return view.readoutText() != text; }, testing::waitMs);
}

TEST_F(RenderWindowTest, ReadoutIsEmptyUntilTheFirstRunThenMovesWhileAFrameTakesLong) {
    // A tight binary whose next frame is so far ahead that the run works on it throughout (about
    // 7e7 steps of the classic scheme: within the steps a frame may take).
    settings.integrator = schemeRow("classic");
    testing::addParticle(0.1, 0.0, 0.0, 0.86, 1.0);
    testing::addParticle(-0.1, 0.0, 0.0, -0.86, 1.0);
    settings.timeStep = 4e5;
    run = std::make_unique<orbyx::Run>(bodyList, settings);
    open();
    const auto interact = std::make_unique<InteractWindow>(*run);
    QTest::qWait(2 * readoutIntervalMs);
    for (const ViewWindow* view :
         {static_cast<ViewWindow*>(window.get()), static_cast<ViewWindow*>(interact.get())}) {
        EXPECT_EQ(view->readoutText(), "");
        ASSERT_NE(readoutLabel(*view), nullptr);
        EXPECT_FALSE(readoutLabel(*view)->isVisible());
    }

    clickToolbarButton(*window, cmdRun);
    ASSERT_TRUE(drawsAdvance(*window, 1));
    const int draws = window->drawRequestsHandled();
    // Frame 0 is the energy's reference.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->readoutText().endsWith("steps/s  dE/E=0.0e+00"); }, testing::waitMs))
        << window->readoutText().toStdString();
    for (int look = 0; look < 3; ++look) {
        for (const ViewWindow* view :
             {static_cast<ViewWindow*>(window.get()), static_cast<ViewWindow*>(interact.get())}) {
            const QString text = view->readoutText();
            EXPECT_TRUE(text.startsWith("Classic  t=")) << text.toStdString();
            EXPECT_TRUE(readoutChangesFrom(*view, text)) << text.toStdString();
        }
    }
    EXPECT_TRUE(readoutLabel(*window)->isVisible());
    EXPECT_EQ(window->drawRequestsHandled(), draws);
    EXPECT_EQ(window->statusText(), "Fixed reference frame");
    run->end();
}

// The page's Integrator is read when the run starts, and the readout names it.
TEST_F(RenderWindowTest, ReadoutNamesTheIntegratorTheRunStartedWith) {
    testing::addParticle(0.5, 0.0, 0.0, 0.7, 1.0);
    testing::addParticle(-0.5, 0.0, 0.0, -0.7, 1.0);
    settings.integrator = schemeRow("hermite");
    run = std::make_unique<orbyx::Run>(bodyList, settings);
    open();
    clickToolbarButton(*window, cmdRun);
    ASSERT_TRUE(drawsAdvance(*window, 1));
    settings.integrator = defaultIntegrator;  // a change during the run is for the next run
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->readoutText().startsWith("Hermite  t="); },
                                testing::waitMs))
        << window->readoutText().toStdString();
    QTest::qWait(2 * readoutIntervalMs);
    EXPECT_TRUE(window->readoutText().startsWith("Hermite  t="));
    run->end();
}

// Past the Energy warning both readouts turn red and each status bar says so once, in words;
// the run goes on.
TEST_F(RenderWindowTest, AnEnergyErrorPastTheWarningTurnsTheReadoutsRedAndIsSaidOnce) {
    // An eccentric binary at a coarse accuracy: its energy error soon passes a tiny warning.
    testing::addParticle(1.0, 0.0, 0.0, 0.3, 1.0);
    testing::addParticle(-1.0, 0.0, 0.0, -0.3, 1.0);
    settings.accuracy = 0.5;
    settings.timeStep = 0.05;
    settings.energyWarning = 1e-9;
    run = std::make_unique<orbyx::Run>(bodyList, settings);
    open();
    const auto interact = std::make_unique<InteractWindow>(*run);
    clickToolbarButton(*window, cmdRun);
    for (ViewWindow* view :
         {static_cast<ViewWindow*>(window.get()), static_cast<ViewWindow*>(interact.get())}) {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return view->statusText() == QString::fromLatin1(energyWarningNotice); },
            testing::waitMs))
            << view->statusText().toStdString();
        EXPECT_TRUE(readoutLabel(*view)->styleSheet().contains("red"));
        view->showNotice("Simulation running");
    }
    const QString text = window->readoutText();
    EXPECT_TRUE(readoutChangesFrom(*window, text));
    QTest::qWait(2 * readoutIntervalMs);
    EXPECT_EQ(window->statusText(), "Simulation running");
    EXPECT_TRUE(readoutLabel(*window)->styleSheet().contains("red"));
    run->end();
}

// In a narrow view the status text is cut short with "..." beside the readout and never runs
// under it; the whole text stays the status.
TEST_F(RenderWindowTest, AStatusTooLongForANarrowViewIsCutBesideTheReadout) {
    // The readout as wide as a classic run of this binary makes it.
    settings.integrator = schemeRow("classic");
    testing::addParticle(0.1, 0.0, 0.0, 0.86, 1.0);
    testing::addParticle(-0.1, 0.0, 0.0, -0.86, 1.0);
    run = std::make_unique<orbyx::Run>(bodyList, settings);
    open();
    const auto interact = std::make_unique<InteractWindow>(*run);
    interact->show();
    interact->resize(360, interact->height());
    clickToolbarButton(*interact, cmdRun);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return readoutLabel(*interact)->isVisible(); }, testing::waitMs));
    QTest::qWait(50);  // the status bar lays out its fields again

    const auto* status = interact->statusBar()->findChild<QLabel*>("status");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(interact->statusText(), statusRunning);
    EXPECT_TRUE(status->text().endsWith(QChar(0x2026))) << status->text().toStdString();
    EXPECT_LE(status->geometry().right(), readoutLabel(*interact)->geometry().left());
    EXPECT_LE(status->fontMetrics().horizontalAdvance(status->text()),
              status->contentsRect().width());
    run->end();
}

}  // namespace
}  // namespace orbyx
