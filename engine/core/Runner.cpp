#include "engine/core/Runner.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/RenderWorld.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiWorld.h"

#include <algorithm>

namespace engine {

void Runner::RoutePointers(Scene& scene, const InputState& in) {
    UiWorld& ui = scene.ui();
    for (const Touch& t : in.touches) {
        switch (t.phase) {
        case TouchPhase::Began:
            ui.PointerDown(t.fingerId, t.position);
            break;
        case TouchPhase::Moved:
            ui.PointerMove(t.fingerId, t.position);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            ui.PointerUp(t.fingerId, t.position);
            break;
        case TouchPhase::Stationary:
            break;
        }
    }
    if (!in.mousePresent) return;
    constexpr int kMouse = -1;
    if (in.mouseDown[0])
        ui.PointerDown(kMouse, in.mousePosition);
    else if (in.mouseHeld[0])
        ui.PointerMove(kMouse, in.mousePosition);
    if (in.mouseUp[0]) ui.PointerUp(kMouse, in.mousePosition);
}

void Runner::UpdatePause(Scene& scene, bool eventArrived) {
    const bool paused = backgrounded_ || minimized_ || unfocused_;
    // The device hears every report, so sound held by an earlier runner comes back too.
    if (eventArrived)
        if (AudioDevice* audio = GetAudioDevice()) audio->SetPaused(paused);
    if (paused == paused_) return;
    paused_ = paused;
    scene.BroadcastApplicationPause(paused);
    if (!paused) resuming_ = true;
}

void Runner::ScheduleFocusLoss(double atSeconds, double forSeconds) {
    focusLossAt_ = atSeconds;
    focusBackAt_ = atSeconds + forSeconds;
}

bool Runner::Frame(float dt) {
    InputState& in = Input::State();
    in.BeginFrame();
    AppEvents ev;
    platform_.PollEvents(in, ev);
    if (ev.quit) Application::Quit();
    // A scripted focus loss arrives as the platform's own would (a hair of tolerance for sums
    // of frame times).
    bool scripted = false;
    if (focusLossAt_ >= 0 && elapsed_ + 1e-9 >= focusLossAt_) {
        focusLossAt_ = -1;
        ev.focusChanged = scripted = true;
        ev.focused = false;
    } else if (focusLossAt_ < 0 && focusBackAt_ >= 0 && elapsed_ + 1e-9 >= focusBackAt_) {
        focusBackAt_ = -1;
        ev.focusChanged = scripted = true;
        ev.focused = true;
    }
    elapsed_ += dt;

    Scene* scene = SceneManager::GetActiveScene();
    if (!scene) return false;
    scene->MakeCurrent();
    bool flush = false;
    if (ev.pauseChanged) {
        backgrounded_ = ev.paused;
        flush |= ev.paused; // the OS may end a paused app without warning
    }
    if (ev.minimizedChanged) {
        minimized_ = ev.minimized;
        flush |= ev.minimized;
    }
    if (ev.focusChanged) {
        scene->BroadcastApplicationFocus(ev.focused);
        if (pauseOnFocusLoss_ || scripted) unfocused_ = !ev.focused;
        flush |= !ev.focused;
    }
    UpdatePause(*scene, ev.pauseChanged || ev.minimizedChanged || ev.focusChanged);
    if (flush) PlayerPrefs::Save();
    scene->render().SetViewport(in.screenWidth, in.screenHeight);
    scene->ui().Layout(in.screenWidth, in.screenHeight);
    if (paused_) {
        // No frame for the scene and no scene change: the match stands still where it was.
        pausedSeconds_ += dt;
        platform_.Render(*scene);
    } else {
        // The first frame back counts as one ordinary frame, however long the pause lasted.
        if (resuming_) dt = std::min(dt, 1.f / 60.f);
        resuming_ = false;
        RoutePointers(*scene, in);
        scene->Tick(dt);
        platform_.Render(*scene);
        SceneManager::AfterFrame();
    }

    if (Application::quitRequested()) {
        if (Scene* s = SceneManager::GetActiveScene()) s->BroadcastApplicationQuit();
        PlayerPrefs::Save();
        return false;
    }
    return true;
}

} // namespace engine
