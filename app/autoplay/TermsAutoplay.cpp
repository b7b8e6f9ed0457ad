/*
 * Clicks OK on the loading scene's terms panel by writing the mouse into the input. It keeps no
 * state of its own: the held flag left in the input tells a later call that the button is down.
 */
#include "app/autoplay/TermsAutoplay.h"

#include "game/ui/LoadingScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace app {

void AcceptTermsLikeAPlayer(engine::Scene& scene, engine::InputState& in) {
    const polytank::LoadingScene* loading = scene.FindObjectOfType<polytank::LoadingScene>();
    if (!loading || !loading->ok_Btn) return;
    const engine::RectTransform* rect = engine::AsRect(&loading->ok_Btn->transform());
    if (!rect) return;
    const engine::UiRect r = rect->ScreenRect();
    // Before the first layout the button has no size yet; the press waits a frame.
    if (r.width <= 0.f || r.height <= 0.f) return;
    in.mousePresent = true;
    in.mousePosition = r.center();
    // Tested before the panel's state, so a press is released even once the panel has stopped
    // waiting.
    if (in.mouseHeld[0]) {
        in.mouseHeld[0] = false;
        in.mouseUp[0] = true;
    } else if (loading->waitingForTerms()) {
        in.mouseHeld[0] = in.mouseDown[0] = true;
    }
}

} // namespace app
