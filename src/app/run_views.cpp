#include "app/run_views.h"

#include <utility>

#include "model/run_flags.h"
#include "view3d/render_window.h"

namespace orbyx {

RunViews::RunViews(std::function<void(double)> showTimeStep)
    : showTimeStep_(std::move(showTimeStep)) {}

RunViews::~RunViews() {
    close();
}

bool RunViews::exist() const {
    return render_ != nullptr;
}

bool RunViews::ready() const {
    return runFlags.renderWindowReady == 1;
}

void RunViews::open() {
    render_ = std::make_unique<RenderWindow>();
    render_->setTimeStepDisplay(showTimeStep_);
}

void RunViews::close() {
    if (render_) {
        render_->showNormal();
        render_.reset();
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
}

}  // namespace orbyx
