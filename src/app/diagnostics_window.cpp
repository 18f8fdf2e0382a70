/*
 * Plots a run's energy error, on a logarithmic scale, above its integration steps per frame, both
 * over the same simulated time. While the window is shown, a timer drives refresh(), which asks a
 * callback for the current run, copies its sample history into samples_ and requests a repaint.
 * Painting works from that copy and haveRun_, and never touches the run itself. The axis ranges
 * are worked out anew from the samples at each paint, so the scales follow the data as it grows.
 */
#include "app/diagnostics_window.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

#include <functional>

#include <algorithm>
#include <cmath>

#include "controls/plot_axes.h"

namespace orbyx {

namespace {

constexpr QSize diagnosticsSize(560, 420);
constexpr int leftMargin = 64;
constexpr int rightMargin = 16;
constexpr int titleHeight = 26;  // above each plot
constexpr int axisHeight = 36;   // below the lower plot: tick labels and the axis title
// Share of the height left for plotting that goes to the energy plot; the steps plot gets the
// rest.
constexpr double energyShare = 0.6;
constexpr int maxTimeTicks = 6;
constexpr int maxValueTicks = 5;
// Without any energy error above 0 the axis shows these decades.
constexpr AxisRange emptyDecades{-16.0, -12.0};

const QColor energyColour(31, 78, 156);
const QColor stepsColour(46, 125, 50);
const QColor notFiniteColour(200, 30, 30);
const QColor mergeColour(230, 140, 0);

// The plots follow the palette: its base colour behind them, its text colour for the labels,
// the grid a little way from the base towards the text.
QColor gridColour(const QPalette& palette) {
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    // With a white base and black text each channel becomes 1 + (0 - 1) * 0.12 = 0.88, a light
    // grey; with the two swapped it becomes 0.12, a dark one.
    constexpr double towardsText = 0.12;
    return QColor::fromRgbF(
        static_cast<float>(base.redF() + (text.redF() - base.redF()) * towardsText),
        static_cast<float>(base.greenF() + (text.greenF() - base.greenF()) * towardsText),
        static_cast<float>(base.blueF() + (text.blueF() - base.blueF()) * towardsText));
}

// Maps values of a range onto pixels from `from` to `to`.
double mapped(double value, AxisRange range, double from, double to) {
    // The range must not be empty, as its width is the divisor. For a vertical axis the callers
    // pass the bottom as `from`, since y grows downwards: -14 in the range -16 to -12 lands
    // halfway up.
    return from + (value - range.low) / (range.high - range.low) * (to - from);
}

// Four significant digits, with an exponent where that is shorter: 0.25 stays "0.25", 1234567
// becomes "1.235e+06".
QString tickText(double value) {
    return QString::number(value, 'g', 4);
}

// The frame of a plot, its horizontal grid lines and their labels at the left, and the
// vertical grid lines of the time ticks.
void drawPlotFrame(QPainter& painter, const QPalette& palette, const QRect& rect, AxisRange values,
                   const std::vector<double>& valueTicks, AxisRange times,
                   const std::vector<double>& timeTicks,
                   const std::function<QString(double)>& label) {
    painter.setPen(gridColour(palette));
    for (const double tick : valueTicks) {
        const double y = mapped(tick, values, rect.bottom(), rect.top());
        painter.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
    }
    for (const double tick : timeTicks) {
        const double x = mapped(tick, times, rect.left(), rect.right());
        painter.drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
    }
    painter.setPen(palette.color(QPalette::Text));
    for (const double tick : valueTicks) {
        const double y = mapped(tick, values, rect.bottom(), rect.top());
        // The label's box is 16 pixels high, centred on the grid line, and ends 6 pixels left of
        // the plot.
        painter.drawText(QRectF(0, y - 8, leftMargin - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                         label(tick));
    }
    // The border comes last so that it covers the ends of the grid lines.
    painter.setPen(palette.color(QPalette::Mid));
    painter.drawRect(rect);
}

void drawCurve(QPainter& painter, const QPolygonF& points, const QColor& colour) {
    painter.setPen(QPen(colour, 1.5));
    // A polyline of one point draws nothing, so a single sample is shown as a small circle. An
    // empty curve draws nothing.
    if (points.size() == 1) {
        painter.drawEllipse(points.front(), 2.0, 2.0);
    } else {
        painter.drawPolyline(points);
    }
}

}  // namespace

// The owner deletes this window as its child, while Qt::Window still makes it a separate top-level
// window. The timer is only set up here; showEvent starts it.
DiagnosticsWindow::DiagnosticsWindow(QWidget* owner, std::function<const Run*()> currentRun)
    : QWidget(owner, Qt::Window), currentRun_(std::move(currentRun)) {
    setWindowTitle(QCoreApplication::translate("orbyx", "Orbyx - Diagnostics"));
    resize(diagnosticsSize);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    timer_.setInterval(diagnosticsIntervalMs);
    connect(&timer_, &QTimer::timeout, this, [this] { refresh(); });
}

void DiagnosticsWindow::refresh() {
    const Run* run = currentRun_();
    // Lets the painting tell a run without samples from no run at all, as samples_ is empty in
    // both cases.
    haveRun_ = run != nullptr;
    if (run != nullptr) {
        run->channel().statistics.history.copyTo(samples_);
    } else {
        samples_.clear();
    }
    update();
}

// At the default height of 420 the plots share 420 - 2 * 26 - 36 = 332 pixels, of which this one
// takes 199, from y = 26 to 224.
QRect DiagnosticsWindow::energyPlotRect() const {
    const int plots = height() - 2 * titleHeight - axisHeight;
    return QRect(leftMargin, titleHeight, width() - leftMargin - rightMargin,
                 static_cast<int>(plots * energyShare));
}

QRect DiagnosticsWindow::stepsPlotRect() const {
    const QRect energy = energyPlotRect();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. At the default height
    // this gives 224 + 1 + 26 = 251, leaving 133 pixels for the steps plot.
    const int top = energy.bottom() + 1 + titleHeight;
    return QRect(leftMargin, top, energy.width(), height() - axisHeight - top);
}

void DiagnosticsWindow::showEvent(QShowEvent* event) {
    // Refreshing at once shows the present state without waiting for the first timer interval.
    refresh();
    timer_.start();
    QWidget::showEvent(event);
}

void DiagnosticsWindow::hideEvent(QHideEvent* event) {
    // A hidden window does no polling; samples_ keeps its last copy until the next show.
    timer_.stop();
    QWidget::hideEvent(event);
}

void DiagnosticsWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Returning here also guarantees a last sample for the title below.
    if (samples_.empty()) {
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(
            rect(), Qt::AlignCenter,
            haveRun_ ? QCoreApplication::translate("orbyx", "No samples yet: press Run in a view.")
                     : QCoreApplication::translate("orbyx", "No run."));
        return;
    }

    // Frame 0 is the energy's reference and has no steps before it: it gives no point.
    std::vector<double> times, magnitudes, steps;
    for (const DiagnosticSample& sample : samples_) {
        // Frame 0 still counts for the time axis, though not for the two value axes.
        times.push_back(sample.time);
        if (sample.frame > 0) {
            magnitudes.push_back(std::abs(sample.energyError));
            steps.push_back(sample.stepsPerFrame);
        }
    }
    const AxisRange timeRange = linearRange(times);
    const std::vector<double> timeTicks = niceTicks(timeRange, maxTimeTicks);
    const AxisRange decades = decadeRange(magnitudes, emptyDecades);
    const double decadeSpan = decades.high - decades.low;
    // A range of fewer than five decades asks for fewer ticks: a span of 2 asks for at most 2.
    const std::vector<double> decadeTicks =
        niceTicks(decades, static_cast<int>(std::min<double>(maxValueTicks, decadeSpan)));
    const AxisRange stepRange = linearRange(steps);
    const std::vector<double> stepTicks = niceTicks(stepRange, maxValueTicks);

    const QRect energy = energyPlotRect();
    const QRect stepsRect = stepsPlotRect();
    // The ticks of this axis are exponents, so -12 is labelled "1e-12".
    drawPlotFrame(painter, palette(), energy, decades, decadeTicks, timeRange, timeTicks,
                  [](double exponent) { return QStringLiteral("1e%1").arg(exponent); });
    drawPlotFrame(painter, palette(), stepsRect, stepRange, stepTicks, timeRange, timeTicks,
                  tickText);

    painter.setPen(palette().color(QPalette::Text));
    // Both plots have the same left edge and width, so one row of time labels below the lower plot
    // serves both.
    for (const double tick : timeTicks) {
        const double x = mapped(tick, timeRange, stepsRect.left(), stepsRect.right());
        painter.drawText(QRectF(x - 40, stepsRect.bottom() + 2, 80, 16), Qt::AlignCenter,
                         tickText(tick));
    }
    painter.drawText(QRect(leftMargin, height() - 18, stepsRect.width(), 16), Qt::AlignCenter,
                     QCoreApplication::translate("orbyx", "simulated time"));
    const DiagnosticSample& latest = samples_.back();
    painter.drawText(
        QRect(leftMargin, 4, energy.width(), titleHeight - 6), Qt::AlignLeft,
        QCoreApplication::translate("orbyx", "|relative energy error|, latest %1 at t=%2")
                .arg(latest.energyError, 0, 'e', 2)
                .arg(tickText(latest.time)) +
            (latest.merges > 0
                 ? QCoreApplication::translate("orbyx", ", %1 merged").arg(latest.merges)
                 : QString()));
    painter.drawText(QRect(leftMargin, energy.bottom() + 4, energy.width(), titleHeight - 6),
                     Qt::AlignLeft,
                     QCoreApplication::translate("orbyx", "integration steps per frame"));

    // A sample taken after one or more merges is marked by a line through both plots.
    painter.setPen(QPen(mergeColour, 1.0, Qt::DashLine));
    std::int64_t mergesBefore = 0;
    for (const DiagnosticSample& sample : samples_) {
        // The count is a running total, so only a rise is marked: counts of 0, 0, 2, 2, 3 give
        // lines at the third and fifth samples.
        if (sample.merges > mergesBefore) {
            const double x = mapped(sample.time, timeRange, energy.left(), energy.right());
            painter.drawLine(QPointF(x, energy.top()), QPointF(x, stepsRect.bottom()));
        }
        mergesBefore = sample.merges;
    }

    QPolygonF energyPoints, stepPoints;
    painter.setPen(QPen(notFiniteColour, 2.0));
    for (const DiagnosticSample& sample : samples_) {
        if (sample.frame == 0) {
            continue;
        }
        const double x = mapped(sample.time, timeRange, energy.left(), energy.right());
        const double magnitude = std::abs(sample.energyError);
        // Infinity and NaN have no place on the axis and get a short tick at the top edge instead.
        // An error of exactly 0 has no logarithm and is left out; the curve then joins its
        // neighbours directly.
        if (!std::isfinite(magnitude)) {
            painter.drawLine(QPointF(x, energy.top()), QPointF(x, energy.top() + 8));
        } else if (magnitude > 0.0) {
            energyPoints << QPointF(
                x, mapped(std::log10(magnitude), decades, energy.bottom(), energy.top()));
        }
        // Added whatever the energy error was, so this curve can have more points than the other.
        stepPoints << QPointF(
            x, mapped(sample.stepsPerFrame, stepRange, stepsRect.bottom(), stepsRect.top()));
    }
    // Clipping starts only now, as it would cut off the labels and the merge lines. Each call
    // replaces the clip before it, so the second curve is limited to its own plot.
    painter.setClipRect(energy);
    drawCurve(painter, energyPoints, energyColour);
    painter.setClipRect(stepsRect);
    drawCurve(painter, stepPoints, stepsColour);
}

}  // namespace orbyx
