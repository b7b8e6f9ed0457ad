#pragma once
// The frame loop, one call per frame, as a platform calls it: input and application events,
// pointer routing to the UI, the scene's frame, drawing, then scene changes.
//
// The application is paused while it is in the background, minimised or (unless switched off)
// without focus: the scene then gets no frames at all (no simulation, routines or tweens, so no
// game time passes), sound is held, saves are flushed and the scene is still drawn, so what it
// shows for the pause stays on screen.

namespace engine {

class Platform;
class Scene;
struct InputState;

class Runner {
public:
    explicit Runner(Platform& platform) : platform_(platform) {}

    /// Runs one frame of `dt` seconds of game time. Returns false once the application quits.
    bool Frame(float dt);
    /// Turns this frame's touches and mouse into UI pointer events.
    static void RoutePointers(Scene& scene, const InputState& input);

    /// Whether the platform's focus loss pauses (on by default; timed runs switch it off so a
    /// capture does not depend on the desktop). A scheduled focus loss always pauses.
    void SetPauseOnFocusLoss(bool on) { pauseOnFocusLoss_ = on; }
    bool paused() const { return paused_; }
    /// Seconds of frames spent paused since the runner was made.
    double pausedSeconds() const { return pausedSeconds_; }
    /// Loses focus once `atSeconds` of frames have run and gets it back `forSeconds` later, as
    /// a player switching away would (scripted runs and tests).
    void ScheduleFocusLoss(double atSeconds, double forSeconds);

private:
    void UpdatePause(Scene& scene, bool eventArrived);

    Platform& platform_;
    bool pauseOnFocusLoss_ = true;
    bool backgrounded_ = false, minimized_ = false, unfocused_ = false;
    bool paused_ = false;
    bool resuming_ = false;
    double pausedSeconds_ = 0;
    double elapsed_ = 0; // seconds of frames run, paused or not
    double focusLossAt_ = -1, focusBackAt_ = -1;
};

} // namespace engine
