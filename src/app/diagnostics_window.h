#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

#include "sim/run.h"
#include "sim/run_statistics.h"

namespace orbyx {

// How often the open Diagnostics window takes the current run's samples again.
inline constexpr int diagnosticsIntervalMs = 250;

// The Diagnostics window: the relative energy error of the current run against simulated
// time on a logarithmic scale (its magnitude; frames whose energy is not a finite number are
// marked along the top), and below it the integration steps per frame, both from the run's
// diagnostic history. Drawn with QPainter: two line plots need no plotting library. While
// shown it follows whatever run is current, a few times a second.
class DiagnosticsWindow final : public QWidget {
public:
    // currentRun gives the run to show, or null when there is none.
    DiagnosticsWindow(QWidget* owner, std::function<const Run*()> currentRun);

    // Takes the current run's samples now and repaints.
    void refresh();

    const std::vector<DiagnosticSample>& samples() const { return samples_; }
    // Where each plot is drawn, in the window's coordinates.
    QRect energyPlotRect() const;
    QRect stepsPlotRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::function<const Run*()> currentRun_;
    std::vector<DiagnosticSample> samples_;
    bool haveRun_ = false;
    QTimer timer_;
};

}  // namespace orbyx
