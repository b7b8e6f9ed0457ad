/*
 * Runs the SDL window, OpenGL context, input, sound and frame drawing behind the engine's platform
 * interface. Open must succeed before Render, since it creates the context and then the two
 * renderers that Render uses without checking. PollEvents refreshes the sizes and turns SDL events
 * into input state, FrameSeconds yields the time step, and Render draws the scene, puts labels and
 * HUD over it and swaps the buffers. They share one Impl, which holds the drawable size, the
 * batches and the pending screenshot, and whose destructor undoes whatever part of Open was
 * reached.
 */
#include "engine/backend/sdl/SdlPlatform.h"

#include "engine/assets/Assets.h"
#include "engine/backend/sdl/DebugOverlay.h"
#include "engine/backend/sdl/GlSceneRenderer.h"
#include "engine/backend/sdl/Screenshot.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/UiRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LabelFade.h"
#include "engine/render/RenderBatches.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiWorld.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace engine {

// Length and bytes are checked first, then a rule is picked by scheme; anything unlisted or
// without a colon is refused. Store links are accepted on the scheme alone.
bool IsOpenableURL(std::string_view url) {
    if (url.empty() || url.size() > 2048) return false;
    for (char ch : url) {
        // Plain char may be signed, and then bytes from 0x80 up would be negative and fail the
        // 0x20 test; as unsigned they pass.
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F) return false; // no spaces, controls or line breaks
    }
    auto colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme;
    // Lowering the scheme lets "HTTPS" match. The unsigned cast is needed because tolower is
    // undefined for negative values other than EOF.
    for (char ch : url.substr(0, colon))
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (scheme == "http" || scheme == "https")
        return url.substr(colon).starts_with("://") && url.size() > colon + 3;
    if (scheme == "file") return Assets::IsDocumentURL(url); // the game's own documents only
    return scheme == "market" || scheme == "amzn" || scheme == "itms-apps";
}

// SDL and GL resources are released by hand in the destructor body, because the members' own
// destructors run after it, when SDL has already quit.
struct SdlPlatform::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    bool sdlStarted = false;
    bool gles = false;
    SdlPlatformOptions options;
    SdlInput input;
    std::unique_ptr<GlSceneRenderer> scene; // made once the context exists
    std::unique_ptr<UiRenderer> ui;
    SdlAudioDevice audio;
    bool audioInstalled = false;
    RenderBatches batches;
    UiDrawList uiList;
    // Counter value at the previous FrameSeconds call; Open sets the starting point so the first
    // step does not include startup.
    Uint64 lastCounter = 0;
    float lastFrameSeconds = 1.f / 60.f;
    int drawCalls = 0;
    std::string rendererName;
    std::string screenshotPath;
    // Pending lasts until the next Render tries the save; written then holds the result of that
    // try.
    bool screenshotPending = false, screenshotWritten = false;
    std::string screenshotError;
    int drawableW = 1, drawableH = 1;
    // The last state asked of SDL, so that FollowTextInput acts only on a change.
    bool textInputOn = false;
    DebugOverlay overlay;
    bool overlayShown = false;
    // Counter value at the previous Render, 0 before the first. It is separate from lastCounter
    // because it times drawn frames for the overlay.
    Uint64 lastRender = 0;

    // Each step tests its own handle or flag, so this also cleans up after an Open that stopped
    // halfway. The context goes before its window, and SDL_Quit comes last.
    ~Impl() {
        // Another device may have been installed since. Only our own is withdrawn, and before it
        // closes, so the engine does not keep a pointer to it.
        if (audioInstalled && GetAudioDevice() == &audio) SetAudioDevice(nullptr);
        audio.Close();
        input.CloseGamepad();
        if (gl) {
            // GL objects go while their context is current.
            SDL_GL_MakeCurrent(window, gl);
            scene.reset();
            ui.reset();
            SDL_GL_DeleteContext(gl);
        }
        if (window) SDL_DestroyWindow(window);
        if (sdlStarted) SDL_Quit();
    }

    // Tries the attempts in order and keeps the first window that gets a context. If none does,
    // both handles are null again and `error` carries the last SDL message.
    bool CreateWindowAndContext(std::string& error) {
        struct Attempt {
            int profile, major, minor, samples;
        };
        // Ordered by preference: desktop GL before ES, and within each 4x multisampling before
        // none, so a driver without multisampling still gets a window.
        const Attempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, 4},
                                    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, 0},
                                    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, 4},
                                    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, 0}};
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        for (const Attempt& a : attempts) {
            if (options.gles && a.profile != SDL_GL_CONTEXT_PROFILE_ES) continue;
            // Attributes persist between attempts and apply when a window is created, so each
            // attempt starts from SDL's defaults.
            SDL_GL_ResetAttributes();
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
            SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
            SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
            SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
            SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.samples > 0 ? 1 : 0);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.samples);
            window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags);
            if (!window) {
                error = SDL_GetError();
                continue;
            }
            gl = SDL_GL_CreateContext(window);
            if (gl) break;
            error = SDL_GetError();
            // The pixel format was fixed when the window was made, so the next attempt needs a new
            // window and not just a new context.
            SDL_DestroyWindow(window);
            window = nullptr;
        }
        if (!gl) {
            error = "no OpenGL 3.3 or GLES 3.0 context: " + error;
            return false;
        }
        SDL_GL_MakeCurrent(window, gl);
        // Asks the context itself rather than the options, since the fallback may have ended on ES
        // without it being requested. The renderers are initialised with this answer.
        gles = !epoxy_is_desktop_gl();
        // Interval -1 is adaptive sync, which swaps late frames at once; SDL returns non-zero
        // where it is not supported, and plain sync is used instead.
        if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0)
            SDL_GL_SetSwapInterval(1); // adaptive when offered
        if (!options.vsync) SDL_GL_SetSwapInterval(0);
        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        rendererName = name ? name : "unknown";
        Log::Info("render", "OpenGL " + std::string(version ? version : "?") + " on " + rendererName);
        int samples = 0;
        // Reads back what the context really has, which may differ from the number requested.
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
        if (samples > 0) glEnable(GL_MULTISAMPLE);
        Log::Info("render", "multisampling: " + std::to_string(samples));
        return true;
    }

    // The window size is in screen units and the drawable size in pixels. They differ on high-DPI
    // screens, so input is given both.
    void UpdateSizes() {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
        input.SetSizes(ww, wh, drawableW, drawableH);
    }

    // Starts or stops SDL text input when the UI's wish changes. The field's rectangle is passed
    // along at the start.
    void FollowTextInput(const UiWorld& ui) {
        const bool want = ui.textInputActive();
        if (want == textInputOn) return;
        textInputOn = want;
        if (!want) {
            SDL_StopTextInput();
            return;
        }
        // Tell the system where the field is (in window units, y down) so a keyboard or an
        // input method's window does not cover it.
        const UiRect r = ui.textInputRect();
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        // With a 2560x1440 drawable in a 1280x720 window both factors are 0.5. A field at x 200, y
        // 100, 400 wide and 60 high has its top at 160 from the bottom, so SDL gets x 100, y (1440
        // - 160) * 0.5 = 640, width 200 and height 30.
        const float sx = static_cast<float>(ww) / static_cast<float>(std::max(1, drawableW));
        const float sy = static_cast<float>(wh) / static_cast<float>(std::max(1, drawableH));
        SDL_Rect rect{static_cast<int>(r.x * sx),
                      static_cast<int>((static_cast<float>(drawableH) - r.yMax()) * sy),
                      static_cast<int>(r.width * sx), static_cast<int>(r.height * sy)};
        SDL_SetTextInputRect(&rect);
        SDL_StartTextInput();
    }

    // The first camera tagged MainCamera wins; without one the first in the list is used, and an
    // empty list gives null, which Render handles.
    static Camera* MainCameraOf(Scene& scene) {
        Camera* first = nullptr;
        for (Camera* c : scene.render().cameras()) {
            if (c->gameObject().CompareTag("MainCamera")) return c;
            if (!first) first = c;
        }
        return first;
    }
};

SdlPlatform::SdlPlatform() : impl_(std::make_unique<Impl>()) {}
SdlPlatform::~SdlPlatform() = default;

bool SdlPlatform::isOpen() const {
    return impl_->window != nullptr;
}
void SdlPlatform::SetOverlayShown(bool shown) {
    impl_->overlayShown = shown;
}
bool SdlPlatform::overlayShown() const {
    return impl_->overlayShown;
}
int SdlPlatform::lastDrawCalls() const {
    return impl_->drawCalls;
}
const std::string& SdlPlatform::rendererName() const {
    return impl_->rendererName;
}

// Once SDL has started, a failure simply returns and leaves the cleanup to Impl's destructor. A
// missing controller subsystem or sound device is only logged.
bool SdlPlatform::Open(const SdlPlatformOptions& options, std::string& error) {
    Impl& m = *impl_;
    m.options = options;
    m.overlayShown = options.developer;
    // Touches arrive as finger events only: no synthesized mouse, no mouse-made touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The hints are set before SDL_Init so that they are in place when video and events start.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    // Set before the next early return, so the destructor calls SDL_Quit even when no window was
    // made.
    m.sdlStarted = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string driverName = driver ? driver : "none";
    const bool chosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr; // the user asked for it by name
    // SDL can fall back to a driver that shows nothing. That counts as failure unless the caller
    // allows it or the environment variable is set.
    if (!options.allowOffscreen && !chosen && (driverName == "offscreen" || driverName == "dummy")) {
        error = "no display found (set DISPLAY or WAYLAND_DISPLAY, or run under xvfb-run); "
                "use --headless to run without a window";
        return false;
    }
    Log::Info("render", "video driver: " + driverName);
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning("input", std::string("no game controller support: ") + SDL_GetError());
    if (!m.CreateWindowAndContext(error)) return false;
    // Both renderers need a current context to create their GL objects, so they come after
    // CreateWindowAndContext.
    m.scene = std::make_unique<GlSceneRenderer>();
    m.ui = std::make_unique<UiRenderer>();
    if (!m.scene->Init(m.gles, error) || !m.ui->Init(m.gles, error)) {
        error = "renderer: " + error;
        return false;
    }
    if (options.audio) {
        std::string audioError;
        if (m.audio.Open(audioError)) {
            SetAudioDevice(&m.audio);
            m.audioInstalled = true;
        } else {
            Log::Warning("audio", "no sound device (" + audioError + "); the game goes on silently");
        }
    }
    m.input.OpenFirstGamepad();
    // Text input runs only while a name field is focused: phones then show their keyboard,
    // and desktop input methods stay out of the way of the game's keys.
    SDL_StopTextInput();
    m.UpdateSizes();
    m.lastCounter = SDL_GetPerformanceCounter();
    return true;
}

// Sizes are set before any event is handled, then the gamepad is polled, and the hook runs last so
// it sees and can override the finished input.
void SdlPlatform::PollEvents(InputState& in, AppEvents& events) {
    Impl& m = *impl_;
    m.UpdateSizes();
    in.screenWidth = m.drawableW;
    in.screenHeight = m.drawableH;
    in.mousePresent = true;
    m.input.BeginFrame(in);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Holding a key sends repeated key-downs; ignoring them makes one press toggle once. The
        // event still goes on to the input handler below.
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat)
            SetFullscreen(!fullscreen());
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F3 && !e.key.repeat &&
            m.options.developer)
            m.overlayShown = !m.overlayShown;
        // A resize in the middle of the queue takes effect at once, so the events after it are
        // handled with the new size.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            m.UpdateSizes();
            in.screenWidth = m.drawableW;
            in.screenHeight = m.drawableH;
        }
        m.input.Handle(e, in, events);
    }
    m.input.PollGamepad(in);
    if (inputHook) inputHook(in);
}

// Draws back to front: scene, labels, HUD, then the overlay. The UI parts are only recorded until
// EndFrame, which issues their GL calls.
void SdlPlatform::Render(Scene& scene) {
    Impl& m = *impl_;
    SDL_GL_MakeCurrent(m.window, m.gl);
    m.UpdateSizes();
    if (Camera* cam = Impl::MainCameraOf(scene)) {
        m.batches.Build(scene.render(), *cam);
        m.drawCalls = m.scene->Draw(m.batches, scene.render().light);
    } else {
        // Without a camera the old batches must go, or the labels of an earlier frame would be
        // drawn over the cleared screen.
        m.batches.Clear();
        m.scene->ClearOnly(m.drawableW, m.drawableH);
        m.drawCalls = 0;
    }
    m.ui->BeginFrame(m.drawableW, m.drawableH, m.lastFrameSeconds);
    // The HUD is laid out first so names under its panels can fade out.
    BuildUiDrawList(scene, m.uiList);
    // This changes the labels' alpha, so it has to come before AddLabels records them.
    FadeLabelsUnderPanels(m.batches.labels, m.uiList);
    m.ui->AddLabels(m.batches.labels.data(), m.batches.labels.size());
    m.FollowTextInput(scene.ui());
    m.ui->AddUi(m.uiList);
    // Wall time between drawn frames, whatever the game clock says (fixed steps in timed runs).
    const Uint64 now = SDL_GetPerformanceCounter();
    // The first frame has no predecessor to measure from. Later intervals are recorded even while
    // the overlay is hidden, so its history is ready when shown.
    if (m.lastRender)
        m.overlay.AddFrame(static_cast<float>(static_cast<double>(now - m.lastRender) /
                                              static_cast<double>(SDL_GetPerformanceFrequency())));
    m.lastRender = now;
    if (m.overlayShown)
        m.overlay.Draw(m.ui->drawList(), m.ui->fonts(), scene, m.batches, m.uiList, m.drawCalls,
                       m.rendererName, m.drawableW, m.drawableH);
    m.ui->EndFrame();
    // Taken after the UI is drawn but before the swap, because the back buffer's contents are
    // undefined afterwards. The flag is cleared first, so a failed save is not retried.
    if (m.screenshotPending) {
        m.screenshotPending = false;
        m.screenshotWritten =
            SaveFramebufferPng(m.screenshotPath, m.drawableW, m.drawableH, m.screenshotError);
        if (!m.screenshotWritten) Log::Error("render", "screenshot failed: " + m.screenshotError);
    }
    SDL_GL_SwapWindow(m.window);
}

// Resets the previous result too, so screenshotDone cannot report an older picture as this one. A
// second request before the next Render replaces the first.
void SdlPlatform::RequestScreenshot(std::string path) {
    impl_->screenshotPath = std::move(path);
    impl_->screenshotPending = true;
    impl_->screenshotWritten = false;
    impl_->screenshotError.clear();
}

// While a request is still waiting this returns false with an empty error.
bool SdlPlatform::screenshotDone(std::string* error) const {
    if (error) *error = impl_->screenshotError;
    return impl_->screenshotWritten;
}

void SdlPlatform::SetFullscreen(bool on) {
    // Asking for the current state does nothing, nor does a call before the window exists.
    if (!impl_->window || on == fullscreen()) return;
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning("app", std::string("cannot change full screen: ") + SDL_GetError());
}

bool SdlPlatform::fullscreen() const {
    return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlPlatform::OpenURL(std::string_view url) {
    if (!IsOpenableURL(url)) {
        Log::Warning("app", "refused to open a link that is not a web or store address");
        return;
    }
    // A string_view need not end in a zero byte, which the C call requires, hence the copy.
    std::string u(url);
    if (SDL_OpenURL(u.c_str()) != 0) Log::Warning("app", std::string("cannot open link: ") + SDL_GetError());
}

// Returns the time since the previous call and keeps it for the UI's next BeginFrame, so it should
// be called once per frame.
float SdlPlatform::FrameSeconds() {
    Impl& m = *impl_;
    Uint64 now = SDL_GetPerformanceCounter();
    double measured =
        static_cast<double>(now - m.lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
    m.lastCounter = now;
    // A measured step is capped at a quarter second: after a 3 second stall the game advances by
    // 0.25. A fixed step is passed through uncapped.
    m.lastFrameSeconds = m.options.fixedFrameSeconds > 0.f ? m.options.fixedFrameSeconds
                                                           : static_cast<float>(std::min(measured, 0.25));
    return m.lastFrameSeconds;
}

} // namespace engine
