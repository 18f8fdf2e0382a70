#include "app/run_views.h"

#include <utility>

#include "model/body_list.h"
#include "model/settings.h"
#include "topdown/interact_window.h"
#include "ui/view_readiness.h"
#include "view3d/render_window.h"

namespace orbyx {

RunViews::RunViews(std::function<void(double)> showTimeStep, std::function<void()> bodiesPlaced)
    : showTimeStep_(std::move(showTimeStep)), bodiesPlaced_(std::move(bodiesPlaced)) {}

RunViews::~RunViews() {
    close();
}

bool RunViews::exist() const {
    return render_ != nullptr || interact_ != nullptr;
}

bool RunViews::ready() const {
    return viewReadiness.renderWindowReady == 1 && viewReadiness.interactWindowReady == 1;
}

void RunViews::open() {
    // The old run, if any, has ended before a new one is built.
    close();
    run_ = std::make_unique<Run>(bodyList, settings);
    render_ = std::make_unique<RenderWindow>(*run_);
    render_->setTimeStepDisplay(showTimeStep_);
    interact_ = std::make_unique<InteractWindow>(*run_);
    interact_->setBodiesPlacedNotice(bodiesPlaced_);
}

void RunViews::close() {
    for (QWidget* view :
         {static_cast<QWidget*>(render_.get()), static_cast<QWidget*>(interact_.get())}) {
        if (view != nullptr) {
            view->showNormal();
        }
    }
    if (run_) {
        run_->end();
    }
    render_.reset();
    interact_.reset();
    run_.reset();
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
