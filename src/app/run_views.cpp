#include "app/run_views.h"

#include <utility>

#include "model/run_flags.h"
#include "topdown/interact_window.h"
#include "view3d/render_window.h"

namespace orbyx {

RunViews::RunViews(std::function<void(double)> showTimeStep)
    : showTimeStep_(std::move(showTimeStep)) {}

RunViews::~RunViews() {
    close();
}

bool RunViews::exist() const {
    return render_ != nullptr || interact_ != nullptr;
}

bool RunViews::ready() const {
    return runFlags.renderWindowReady == 1 && runFlags.interactWindowReady == 1;
}

void RunViews::open() {
    render_ = std::make_unique<RenderWindow>();
    render_->setTimeStepDisplay(showTimeStep_);
    interact_ = std::make_unique<InteractWindow>();
    render_->setPeer(interact_.get());
    interact_->setPeer(render_.get());
}

void RunViews::close() {
    // Neither view may forward to the other once the teardown has begun.
    if (render_ && interact_) {
        render_->setPeer(nullptr);
        interact_->setPeer(nullptr);
    }
    // RenderWindow first: its teardown ends the RenderThread and the SimulationThread.
    if (render_) {
        render_->showNormal();
        render_.reset();
    }
    if (interact_) {
        interact_->showNormal();
        interact_.reset();
    }
}

void RunViews::applyProjection() {
    if (render_) {
        render_->applyProjectionMessage();
    }
}

void RunViews::applyRenderSettings() {
    if (render_) {
        render_->applyRenderSettingsMessage();
    }
    if (interact_) {
        interact_->applyRenderSettingsMessage();
    }
}

}  // namespace orbyx
