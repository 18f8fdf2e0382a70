#pragma once

#include <QEvent>
#include <QMenu>
#include <QPoint>

#include <functional>

#include "controls/interact_window_state.h"
#include "ui/view_window.h"

namespace orbyx {

// The top-down view of the simulation plane. Before the run's first Run left clicks place
// bodies through the PlacementBuilder; once it has started they pick the reference of the
// current frame. Its Run and Stop go to the run, whose state it shows; during a run its
// CoordinateThread converts the positions and asks it to draw. The wheel zooms the picture
// about the cursor and a middle-button drag pans it. The user cannot close it.
class InteractWindow final : public ViewWindow {
public:
    // Creates the window for `run`, its builder and its CoordinateThread (suspended), shows
    // it and sets interactWindowReady. When the system refuses the CoordinateThread,
    // creation ends early: no view, no bars, not shown, never ready.
    explicit InteractWindow(Run& run);
    // Ends the CoordinateThread, answering a pending draw request without drawing, before
    // the GL view and the rest of the window are destroyed.
    ~InteractWindow() override;

    // The rendering page's notification: while stopped, Medium is selected again; the view is
    // drawn again at once.
    void applyRenderSettingsMessage();
    // Told after every click before the run's first Run: it may have placed bodies.
    void setPlacementClickNotice(std::function<void()> notice);
    // The bodies changed under the builder (Undo, Redo, an edit): a sequence in progress is
    // abandoned, the builder's buttons follow the bodies, and the view is drawn again.
    void bodiesChanged();
    // Another reference frame was selected: a stopped run's status says what a click does now.
    void frameSelected();

    // Observers for the run's owner and tests.
    const CoordinateThread& coordinateThread() const { return state_.coordinates; }
    const ViewState& viewState() const { return state_.view; }
    const PlacementState& placementState() const { return state_.builder.state; }
    const TopDownView& topDownView() const { return state_.topDownView; }
    // Draw requests of the CoordinateThread handled so far.
    int drawRequestsHandled() const { return drawRequestsHandled_; }

protected:
    void handleCommand(int id) override;
    void addPopupItems(QMenu& menu) override;
    void leftButtonPressed(QPoint position) override;
    void initializeScene() override;
    void resizeScene(int width, int height, double devicePixelRatio) override;
    void paintScene() override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The wheel zooms about the cursor; a middle drag pans.
    void sceneWheelTurned(QPoint position, double notches) override;
    void sceneDragged(Qt::MouseButton button, QPoint delta) override;

private:
    // The window as the builder and the command logic see it.
    class Effects final : public InteractEffects {
    public:
        explicit Effects(InteractWindow& window) : window_(window) {}
        void showStatus(std::string_view text) override;
        void checkButton(int commandId) override;
        void enableButton(int commandId, bool enabled) override;
        void repaint() override;
        void executeCommand(int commandId) override;
        bool runButtonChecked() const override;
        ClientSize clientSize() const override;

    private:
        InteractWindow& window_;
    };

    void drawRequested();

    Effects effects_{*this};
    InteractWindowState state_;
    std::function<void()> placementClicked_;
    int drawRequestsHandled_ = 0;
};

}  // namespace orbyx
