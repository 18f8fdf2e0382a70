#include "app/run_views.h"

#include <utility>

#include "model/body_list.h"
#include "model/settings.h"
#include "model/system_snapshot.h"
#include "platform/dialogs.h"
#include "topdown/interact_window.h"
#include "ui/gui_thread.h"
#include "ui/view_readiness.h"

namespace orbyx {

RunViews::RunViews(std::function<void(double)> showTimeStep, CameraLink camera,
                   std::function<void()> placementClicked)
    : showTimeStep_(std::move(showTimeStep)),
      camera_(std::move(camera)),
      placementClicked_(std::move(placementClicked)) {}

RunViews::~RunViews() {
    close();
}

// One view is enough here, while ready needs both windows to have reported.
bool RunViews::exist() const {
    return render_ != nullptr || interact_ != nullptr;
}

bool RunViews::ready() const {
    return viewReadiness.renderWindowReady == 1 && viewReadiness.interactWindowReady == 1;
}

namespace {

// Marks RunViews busy for the lifetime of the guard.
class BusyGuard {
public:
    // The destructor clears the flag on any way out, including an exception while a run or a view
    // is being built.
    explicit BusyGuard(bool& busy) : busy_(busy) { busy_ = true; }
    ~BusyGuard() { busy_ = false; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    bool& busy_;
};

}  // namespace

void RunViews::open() {
    if (busy_) {
        return;
    }
    const BusyGuard guard(busy_);
    // The old run, if any, has ended before a new one is built.
    closeViews();
    selection_.bodies.clear();
    openViews();
}

// The end of a run empties the body list; the placed bodies come back as they were, with
// their handles and totals.
void RunViews::reopen() {
    if (busy_) {
        return;
    }
    const BusyGuard guard(busy_);
    const SystemSnapshot placed = takeSnapshot(bodyList, settings.starsLight);
    closeViews();
    restoreSnapshot(placed, bodyList);
    openViews();
}

void RunViews::openViews() {
    // A run that stops by itself says why in a message box, once its views show Stop.
    run_ = std::make_unique<Run>(bodyList, settings,
                                 RunOwner{guiThreadPoster(), [](const RunFailure& failure) {
                                              dialogs().messageBox(failure.message, "",
                                                                   MessageButtons::Ok);
                                          }});
    render_ = std::make_unique<RenderWindow>(*run_);
    render_->setTimeStepDisplay(showTimeStep_);
    render_->setCameraLink(camera_);
    interact_ = std::make_unique<InteractWindow>(*run_);
    interact_->setPlacementClickNotice(placementClicked_);
    // The Select tool starts off in new views, as its button does.
    selection_.toolActive = false;
    const auto selectionChanged = [this] {
        showSelection();
        if (selectionNotice_) {
            selectionNotice_();
        }
    };
    render_->setSelection(&selection_, selectionChanged);
    interact_->setSelection(&selection_, selectionChanged);
    render_->setFrameSelectedNotice([this] {
        if (interact_) {
            interact_->frameSelected();
        }
    });
}

// With nothing open this does nothing, so it can be repeated, and the destructor can call it after
// an earlier close.
void RunViews::close() {
    if (busy_) {
        return;
    }
    const BusyGuard guard(busy_);
    // open uses closeViews too, since close would return at once on the flag open has just set.
    closeViews();
}

void RunViews::closeViews() {
    // Either pointer may be null, for example when building the second view failed.
    for (QWidget* view :
         {static_cast<QWidget*>(render_.get()), static_cast<QWidget*>(interact_.get())}) {
        if (view != nullptr) {
            view->showNormal();
        }
    }
    if (run_) {
        // The run is ended while its views still exist; only then are the views destroyed, and the
        // run object last.
        run_->end();
    }
    render_.reset();
    interact_.reset();
    run_.reset();
}

void RunViews::showSelection() {
    for (ViewWindow* view :
         {static_cast<ViewWindow*>(render_.get()), static_cast<ViewWindow*>(interact_.get())}) {
        if (view != nullptr && view->glView() != nullptr) {
            view->glView()->scheduleDraw();
        }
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
