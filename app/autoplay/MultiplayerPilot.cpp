/*
 * Plays the multiplayer screens by writing mouse and back-key state into the frame's input.
 * DriveScene lets the Autoplayer write first, then calls Drive on the pilot registered in
 * current_, so the pilot's writes land on top. Click only notes which button to press; Drive
 * carries the click out over its next two calls and decides nothing else meanwhile.
 */
#include "app/autoplay/MultiplayerPilot.h"

#include "app/autoplay/Autoplayer.h"

#include "game/multiplayer/MPUi_Manager.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <string_view>

namespace app {

using namespace engine;

// Only the settings are copied; the press count, a click under way, the game-over timer and
// leaving_ start fresh.
MultiplayerPilot::MultiplayerPilot(const MultiplayerPilot& other)
    : Component(other), screens(other.screens), lookSeconds(other.lookSeconds),
      restartsBeforeMenu(other.restartsBeforeMenu), playSeconds(other.playSeconds) {}

MultiplayerPilot::~MultiplayerPilot() {
    // A pilot that woke later may have taken the slot, and it must keep it.
    if (current_ == this) current_ = nullptr;
}

void MultiplayerPilot::Awake() {
    current_ = this;
}

void MultiplayerPilot::DriveScene(Scene& scene, InputState& in) {
    Autoplayer::DriveScene(scene, in);
    MultiplayerPilot* p = current_;
    // The slot is shared by all scenes, so a pilot of another scene must not write here.
    if (p && &p->scene() == &scene) p->Drive(in);
}

void MultiplayerPilot::Click(Button* button) {
    if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) return;
    clicking_ = button;
    clickDown_ = false;
    ++presses;
}

void MultiplayerPilot::Drive(InputState& in) {
    // A click under way: down one frame, up the next, where it went down.
    if (clicking_) {
        const RectTransform* r = AsRect(&clicking_->transform());
        in.mousePresent = true;
        if (r) in.mousePosition = r->ScreenRect().center();
        if (!clickDown_) {
            in.mouseDown[0] = in.mouseHeld[0] = true;
            clickDown_ = true;
        } else {
            in.mouseHeld[0] = false;
            in.mouseUp[0] = true;
            clicking_ = nullptr;
        }
        return;
    }
    if (!screens || leaving_) return;
    const float now = Time::time();
    if (std::string_view(screens->ScreenName()) == "mp_game_over") {
        if (gameOverSince_ < 0.f) gameOverSince_ = now;
        // With 2.6 seconds to look, a screen first seen at 10.0 is answered on the first frame
        // from 12.6 on.
        if (now - gameOverSince_ < lookSeconds) return;
        polytank::MPGameOver_Gui& gui = screens->mpGameOver_Gui;
        if (screens->restarts < restartsBeforeMenu) {
            Click(gui.restart_Btn);
        } else {
            Click(gui.menu_Btn);
            leaving_ = true;
        }
        // Restarts the wait, so a screen still up after this click gets a full look before
        // another.
        gameOverSince_ = -1.f;
        return;
    }
    gameOverSince_ = -1.f;
    if (now >= playSeconds) {
        in.backPressed = true;
        leaving_ = true;
    }
}

void MultiplayerPilot::RemapReferences(const CloneMap& map) {
    map.Remap(screens);
}

} // namespace app
