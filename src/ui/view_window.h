#pragma once

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "controls/body_selection.h"
#include "controls/run_readout.h"
#include "controls/view_commands.h"
#include "desktop/window_placement.h"
#include "platform/palette.h"
#include "sim/run.h"
#include "ui/gl_view.h"
#include "ui/sphere_impostors.h"

namespace orbyx {

class ElidedLabel;

inline constexpr int viewBarHeight = 20;
// How often the status bar's readout of the run is brought up to date.
inline constexpr int readoutIntervalMs = 250;

// The frame both view windows share: a top-level window whose GL view fills the whole
// client area, with a toolbar over its top and a status bar over its bottom: the status text,
// cut to fit, and the run's readout at the right (the
// scene stays under both, and hiding them leaves the GL viewport as it is), a right-button
// popup menu, hooks for the left button, the wheel and left drags, and a close box that does
// nothing. The window records its client origin and
// size into the placement record as it moves and resizes, and opens where the record says
// once its values are known (viewRestoreRect). Space presses Run while the run is stopped and
// Stop while it runs, as the toolbar buttons do.
class ViewWindow : public QWidget, protected GlViewClient {
public:
    ViewWindow(const QString& title, QSize clientSize, PlacedView placement, const Run& run);
    ~ViewWindow() override;

    // Runs a command: the popup items here, everything else in the window's own handler.
    void executeCommand(int id);

    GlView* glView() const { return glView_; }
    QToolBar* toolbar() const { return toolbar_; }
    QStatusBar* statusBar() const { return statusBar_; }
    // The toolbar action of a command, or null.
    QAction* toolbarAction(int command) const;
    bool isButtonChecked(int command) const;
    QString statusText() const;
    // Shows a notice in the status bar's text until the window's next status text.
    void showNotice(const QString& text) { setStatusText(text); }
    // The readout at the right of the status bar; empty before the run's first Run.
    QString readoutText() const;
    bool toolbarVisible() const { return toolbarVisible_; }
    bool statusBarVisible() const { return statusBarVisible_; }

    // The run's selection, shared with the other view and the Bodies window (null: none);
    // `changed` is told after a click in this view changed it. Both outlive the window.
    void setSelection(BodySelection* selection, std::function<void()> changed);

    // The popup menu of a right-button press: "Show &Toolbar" and "Show &Statusbar" with
    // check marks, then the window's own items. Each action's data is its command id.
    std::unique_ptr<QMenu> buildPopupMenu();

protected:
    // Creates the GL view (after the pixel-format set-up), the status bar with an empty text
    // and the toolbar from its table and image list.
    void buildFrame(std::span<const ToolbarEntry> entries, const std::vector<QIcon>& images);
    bool frameBuilt() const { return glView_ != nullptr; }
    // Shows the readout of the run of `channel` at the right of the status bar, from the
    // run's first Run on: its statistics and this view's frames drawn, a few times a second.
    // The channel outlives the window.
    void showRunReadout(const RunChannel& channel);

    virtual void handleCommand(int id) = 0;
    BodySelection* selection() const { return selection_; }
    // True while the Select tool is on: a left click selects.
    bool selecting() const { return selection_ != nullptr && selection_->toolActive; }
    void tellSelectionChanged();
    // Extra popup items after the two bar items.
    virtual void addPopupItems(QMenu& menu);
    // A left-button press at a point of the client area (logical pixels).
    virtual void leftButtonPressed(QPoint position);
    // A left double click at a point of the client area; by default a second press.
    virtual void leftButtonDoubleClicked(QPoint position);
    // The wheel turned at a point of the scene (not over a bar) by `notches`, positive away
    // from the user; a fraction for a high-resolution wheel.
    virtual void sceneWheelTurned(QPoint position, double notches);
    // The mouse moved by `delta` logical pixels in a drag with the left or the middle button
    // (`button`) that began over the scene.
    virtual void sceneDragged(Qt::MouseButton button, QPoint delta);
    // True where the scene shows, not covered by a visible bar.
    bool overScene(QPoint position) const;

    // Builds the Fast sphere drawing in the view's context; from initializeScene.
    void prepareSphereDrawing();
    // The Fast drawing when the Rendering page chose it and the context can draw it; null
    // for the classic drawing.
    SphereImpostors* fastSpheres();

    void setButtonChecked(int command);
    void setButtonEnabled(int command, bool enabled);
    void setStatusText(const QString& text);

    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;

private:
    void createToolbar(std::span<const ToolbarEntry> entries, const std::vector<QIcon>& images);
    void addRunStopKey();
    void layOutChildren();
    void restorePlacement(QSize defaultSize);
    void updateReadout();

    PlacedView placement_;
    const Run& shownRun_;
    BodySelection* selection_ = nullptr;
    std::function<void()> selectionChanged_;
    GlView* glView_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    ElidedLabel* statusLabel_ = nullptr;  // the status text, left of the readout
    QLabel* readoutLabel_ = nullptr;
    QTimer readoutTimer_;
    const RunChannel* readoutChannel_ = nullptr;
    RunReadout readout_;
    bool readoutWarns_ = false;        // the readout is red: the energy error is past the warning
    bool energyWarningShown_ = false;  // the status bar said so, once for the view's run
    std::map<int, QAction*> actions_;
    bool toolbarVisible_ = true;
    bool statusBarVisible_ = true;
    // The button of a drag that began over the scene, and where the mouse was last seen in it.
    Qt::MouseButton dragButton_ = Qt::NoButton;
    QPoint dragPosition_;
    SphereImpostors impostors_;
    PaletteDeviceContext paletteContext_;
    SystemColours savedSystemColours_{};
};

}  // namespace orbyx
