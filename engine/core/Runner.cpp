#include "engine/core/Runner.h"

#include "engine/core/Application.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/RenderWorld.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiWorld.h"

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

bool Runner::Frame(float dt) {
    InputState& in = Input::State();
    in.BeginFrame();
    AppEvents ev;
    platform_.PollEvents(in, ev);
    if (ev.quit) Application::Quit();

    Scene* scene = SceneManager::GetActiveScene();
    if (!scene) return false;
    scene->MakeCurrent();
    if (ev.pauseChanged) {
        scene->BroadcastApplicationPause(ev.paused);
        if (ev.paused) PlayerPrefs::Save(); // the OS may end a paused app without warning
    }
    if (ev.focusChanged) {
        scene->BroadcastApplicationFocus(ev.focused);
        if (!ev.focused) PlayerPrefs::Save();
    }
    scene->render().SetViewport(in.screenWidth, in.screenHeight);
    scene->ui().Layout(in.screenWidth, in.screenHeight);
    RoutePointers(*scene, in);
    scene->Tick(dt);
    platform_.Render(*scene);
    SceneManager::AfterFrame();

    if (Application::quitRequested()) {
        if (Scene* s = SceneManager::GetActiveScene()) s->BroadcastApplicationQuit();
        PlayerPrefs::Save();
        return false;
    }
    return true;
}

} // namespace engine
