#pragma once

namespace orbyx {

// What the parameter pages ask of the window that holds them.
class PageHost {
public:
    // File > Close: ends the current run, if any, and grays the run's File items. False when
    // the user kept the run (cancelled saving its changes): nothing changed.
    virtual bool closeRun() = 0;
    // Stores the wanted star lighting, which a run needs from its start. False when the
    // window kept the old one: nothing changed.
    virtual bool changeStarsLight(int wanted) = 0;
    // Tell the views that exist to pick up changed viewing or rendering settings.
    virtual void notifyProjectionChanged() = 0;
    virtual void notifyRenderSettingsChanged() = 0;

protected:
    ~PageHost() = default;
};

}  // namespace orbyx
