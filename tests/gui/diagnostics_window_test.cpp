/*
 * Drives the diagnostics window in two ways and judges it by its samples and by the colours in a
 * grabbed image of it. The first test opens it from a real control window, runs a simulation and
 * closes the file. The others use a fixture that owns a run which computes nothing: a test appends
 * samples to the run's history first, then draws the window once and searches the image. Appending
 * after drawing would not show in that image.
 */
#include <QImage>
#include <cmath>

#include <gtest/gtest.h>

#include "app/diagnostics_window.h"
#include "control_window_fixture.h"
#include "view3d/render_window.h"
#include "view_waits.h"

namespace orbyx {
namespace {

// The pixels of a plot drawn in a colour near `colour`.
std::vector<QPoint> pixelsOf(const QImage& image, QRect area, QColor colour) {
    // QRect's bottom() and right() are the last row and column inside it, hence <=. Pixels are
    // found row by row, so among equal x the topmost comes first.
    std::vector<QPoint> found;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // The three channel differences are added, which lets blended edge pixels count: (41,
            // 88, 176) is 10 + 10 + 20 = 40 away from energyCurve and is taken.
            if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                    std::abs(pixel.blue() - colour.blue()) <
                60) {
                found.emplace_back(x, y);
            }
        }
    }
    return found;
}

// The closest two of these, energyCurve and stepsCurve, are 15 + 47 + 106 = 168 apart, more than
// twice the tolerance of 60, so no pixel counts for both.
const QColor energyCurve(31, 78, 156);
const QColor stepsCurve(46, 125, 50);
const QColor notFiniteMark(200, 30, 30);

TEST_F(ControlWindowTest, DiagnosticsPlotTheCurrentRunAndFollowItsEnd) {
    ControlWindow& window = start(fixture.string());
    window.menuAction(cmdViewDiagnostics)->trigger();
    DiagnosticsWindow* diagnostics = window.diagnosticsWindow();
    ASSERT_NE(diagnostics, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(diagnostics));
    EXPECT_EQ(diagnostics->windowTitle(), "Orbyx - Diagnostics");
    EXPECT_TRUE(diagnostics->samples().empty());

    RenderWindow& render = *window.views().renderWindow();
    clickToolbarButton(render, cmdRun);
    // A sample at frame 0 and one per sample period after it.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return diagnostics->samples().size() >= 4; }, testing::waitMs));
    const QImage plot = diagnostics->grab().toImage();
    EXPECT_GT(pixelsOf(plot, diagnostics->energyPlotRect(), energyCurve).size(), 20u);
    EXPECT_GT(pixelsOf(plot, diagnostics->stepsPlotRect(), stepsCurve).size(), 20u);
    std::vector<DiagnosticSample> history;
    // Copied after the window took its samples while the run goes on, so the history may already
    // be longer; hence GE and not EQ.
    window.views().run()->channel().statistics.history.copyTo(history);
    EXPECT_GE(history.size(), diagnostics->samples().size());
    EXPECT_EQ(history.front().frame, 0);

    // Choosing it again brings the same window forward.
    window.executeCommand(cmdViewDiagnostics);
    EXPECT_EQ(window.diagnosticsWindow(), diagnostics);

    // The diagnostics window outlives the run it showed: the same pointer is read until its
    // samples are gone.
    window.executeCommand(cmdFileClose);
    ASSERT_TRUE(QTest::qWaitFor([&] { return diagnostics->samples().empty(); }, testing::waitMs));
}

// A run's history written here, as its SimulationThread would write it.
class DiagnosticsPlotTest : public testing::ModelTest {
protected:
    void TearDown() override {
        // The window's callback hands out the fixture's run, so the window goes before the base
        // class tears down.
        plot.reset();
        ModelTest::TearDown();
    }

    // The palette is set before the window shows, and refresh() takes in the history at once
    // instead of leaving the grab to depend on a later update.
    QImage drawn(const QPalette& palette = QPalette()) {
        plot = std::make_unique<DiagnosticsWindow>(nullptr, [this] { return &run; });
        if (palette != QPalette()) {
            plot->setPalette(palette);
        }
        plot->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(plot.get()));
        plot->refresh();
        return plot->grab().toImage();
    }

    // The thread function is empty, so the history holds just what a test appends. Declared before
    // plot, the run is also destroyed after it.
    orbyx::Run run{bodyList, [](WorkerThread&, RunChannel&) {}};
    std::unique_ptr<DiagnosticsWindow> plot;
};

TEST_F(DiagnosticsPlotTest, AGrowingErrorClimbsTheLogScaleAndANonFiniteOneIsMarkedAtTheTop) {
    DiagnosticHistory& history = run.channel().statistics.history;
    history.append({0, 0.0, 0.0, 0.0});
    history.append({10, 1.0, 1e-10, 5.0});
    // The negative error must be drawn by its size, 1e-2, to end the curve high on the scale.
    history.append({20, 2.0, -1e-2, 50.0});
    history.append({30, 3.0, std::nan(""), 50.0});
    const QImage image = drawn();

    const QRect energy = plot->energyPlotRect();
    // One pixel is cut off each side to keep the plot's border out of the search.
    const std::vector<QPoint> curve = pixelsOf(image, energy.adjusted(1, 1, -1, -1), energyCurve);
    ASSERT_FALSE(curve.empty());
    // On ties minmax_element gives the first minimum and the last maximum: here the topmost pixel
    // of the leftmost column and the lowest of the rightmost. Both choices make the climb checked
    // below harder to pass.
    const auto [left, right] = std::minmax_element(
        curve.begin(), curve.end(), [](QPoint a, QPoint b) { return a.x() < b.x(); });
    // Eight decades apart on a scale of nine: nearly the plot's whole height.
    EXPECT_LT(right->y(), left->y() - energy.height() * 2 / 3);

    const std::vector<QPoint> marks = pixelsOf(image, energy, notFiniteMark);
    ASSERT_FALSE(marks.empty());
    for (const QPoint mark : marks) {
        EXPECT_LT(mark.y(), energy.top() + 12);
        // The curve ends at t = 2 and the mark belongs to t = 3.
        EXPECT_GT(mark.x(), right->x());
    }
}

// A sample taken after merges is marked by a line through both plots at its time; samples
// without a new merge are not, and the title counts the merged bodies.
TEST_F(DiagnosticsPlotTest, EachSampleAfterAMergeIsMarkedAcrossBothPlots) {
    DiagnosticHistory& history = run.channel().statistics.history;
    history.append({0, 0.0, 0.0, 0.0, 0});
    history.append({10, 1.0, 1e-8, 5.0, 0});
    // The last field rises from 0 to 2 here and stays 2 in the next sample, so just this one
    // follows a new merge.
    history.append({20, 2.0, 1e-7, 5.0, 2});
    history.append({30, 3.0, 1e-7, 5.0, 2});
    const QImage image = drawn();
    const QColor mergeMark(230, 140, 0);
    const QRect energy = plot->energyPlotRect();
    const QRect steps = plot->stepsPlotRect();
    const std::vector<QPoint> inEnergy = pixelsOf(image, energy, mergeMark);
    const std::vector<QPoint> inSteps = pixelsOf(image, steps, mergeMark);
    ASSERT_FALSE(inEnergy.empty());
    ASSERT_FALSE(inSteps.empty());
    // One line, at t = 2: two thirds of the way along the time axis.
    const int expectedX = energy.left() + (energy.right() - energy.left()) * 2 / 3;
    // Each matching pixel is checked, so a second line at t = 3, a third of the plot further
    // right, would fail.
    for (const auto* marks : {&inEnergy, &inSteps}) {
        for (const QPoint mark : *marks) {
            EXPECT_NEAR(mark.x(), expectedX, 3);
        }
    }
}

TEST_F(DiagnosticsPlotTest, ARunWithoutSamplesDrawsNoCurve) {
    const QImage image = drawn();
    EXPECT_TRUE(plot->samples().empty());
    EXPECT_TRUE(pixelsOf(image, image.rect(), energyCurve).empty());
    EXPECT_TRUE(pixelsOf(image, image.rect(), stepsCurve).empty());
}

// Under a dark palette the plots are dark too, with their labels in the palette's text colour.
TEST_F(DiagnosticsPlotTest, ThePlotsFollowThePalette) {
    DiagnosticHistory& history = run.channel().statistics.history;
    history.append({0, 0.0, 0.0, 0.0});
    history.append({10, 1.0, 1e-6, 5.0});
    QPalette dark;
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    const QImage image = drawn(dark);
    // The exact match tells Base (30) from Window (40) near the corner.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(30, 30, 30));
    // The strip left of the energy plot, ending short of its edge, where the scale's labels stand.
    const QRect labels(0, plot->energyPlotRect().top(), plot->energyPlotRect().left() - 2,
                       plot->energyPlotRect().height());
    EXPECT_FALSE(pixelsOf(image, labels, QColor(230, 230, 230)).empty());
    // The dark background is 30 + 30 + 30 = 90 from black, beyond the tolerance of 60, so it does
    // not count as black itself.
    EXPECT_TRUE(pixelsOf(image, image.rect(), QColor(0, 0, 0)).empty()) << "no black labels";
}

}  // namespace
}  // namespace orbyx
