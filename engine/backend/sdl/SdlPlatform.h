#pragma once
// The desktop platform: an SDL2 window with an OpenGL 3.3 core context (GLES 3.0 where that is
// all there is), the scene renderer and the UI drawn over it, SDL input (keys, mouse, touch,
// text, game controllers) and SDL2_mixer audio. Positions handed to the engine are drawable
// pixels with the origin at the bottom-left, so high-DPI screens get full resolution.

#include "engine/core/Platform.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

struct SdlPlatformOptions {
    std::string title = "Polytank";
    int width = 1280, height = 720; // window size in screen units
    bool vsync = true;
    bool fullscreen = false;
    /// Frames report this many seconds instead of the measured time (reproducible runs);
    /// 0 measures.
    float fixedFrameSeconds = 0.f;
    bool audio = true; // open the sound device (the game goes on silently when it fails)
    /// Accept SDL's offscreen or dummy video driver when no display is found (screenshots,
    /// tests). Otherwise a machine without a display is an error, not an invisible window.
    bool allowOffscreen = false;
    /// Ask for an OpenGL ES 3.0 context only, as phones and browsers give (tests of the shaders).
    bool gles = false;
    /// Shows the developer overlay (frame times, counts, collider outlines), which F3 toggles.
    bool developer = false;
};

class SdlPlatform final : public Platform {
public:
    SdlPlatform();
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    /// Opens the window and the GL context. On failure returns false with `error` set; the
    /// platform is then unusable.
    bool Open(const SdlPlatformOptions& options, std::string& error);
    bool isOpen() const;

    /// Called while events are polled, to inject input (the autoplayer and scripted scenarios).
    std::function<void(InputState&)> inputHook;

    /// Saves what the next Render draws as a PNG (rows top-down) before it is shown.
    void RequestScreenshot(std::string path);
    /// Whether the last requested screenshot was written; false with `error` when it failed.
    bool screenshotDone(std::string* error = nullptr) const;

    /// Whether the developer overlay is drawn (F3 toggles it in developer runs).
    void SetOverlayShown(bool shown);
    bool overlayShown() const;

    /// Instanced draw calls of the last frame (diagnostics and tests).
    int lastDrawCalls() const;
    /// The GL_RENDERER string of the context.
    const std::string& rendererName() const;

    void PollEvents(InputState& input, AppEvents& events) override;
    void Render(Scene& scene) override;
    void OpenURL(std::string_view url) override;
    float FrameSeconds() override;
    bool windowed() const override { return true; }
    void SetFullscreen(bool on) override;
    bool fullscreen() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Whether a link may be handed to the system: http(s), the app-store schemes and file URLs of
/// the game's shipped documents only, no control characters or spaces.
bool IsOpenableURL(std::string_view url);

} // namespace engine
