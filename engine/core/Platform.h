#pragma once
// What a backend provides: events and input for each frame, drawing, links. The headless
// backend provides the same calls without a window.

#include <string_view>

namespace engine {

class Scene;
struct InputState;

/// Application events of one frame.
struct AppEvents {
    bool quit = false; // the window was closed or the OS asked us to stop
    bool focusChanged = false;
    bool focused = true;
    bool pauseChanged = false; // the app went to the background or came back
    bool paused = false;
    bool minimizedChanged = false; // the window was minimised or shown again
    bool minimized = false;
};

class Platform {
public:
    virtual ~Platform() = default;
    /// Fills `input` for a new frame (after InputState::BeginFrame) and reports app events.
    virtual void PollEvents(InputState& input, AppEvents& events) = 0;
    /// Draws the scene as it stands after the frame.
    virtual void Render(Scene& scene) = 0;
    /// Opens a link with the system's handler; never through a shell.
    virtual void OpenURL(std::string_view url) = 0;
    /// Seconds since the previous frame, as the platform measured it.
    virtual float FrameSeconds() = 0;
    virtual bool windowed() const = 0;
    /// Switches the window between full screen and a window (no-op without one).
    virtual void SetFullscreen(bool /*on*/) {}
    virtual bool fullscreen() const { return false; }
};

} // namespace engine
