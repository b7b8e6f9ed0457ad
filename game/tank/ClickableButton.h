#pragma once
// Press handler of a HUD stat button: spends one upgrade point on its stat and plays the
// upgrade sound.

#include "game/core/GameTypes.h"

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace polytank {

class GameController;
class Audio_Manager;

class ClickableButton : public engine::Component, public engine::IPointerDownHandler {
    POLY_COMPONENT(ClickableButton)
public:
    UpgradeType type = UpgradeType::MAX_HEALTH;
    GameController* gameController = nullptr; // found by tag at creation
    Audio_Manager* audio_Manager = nullptr;   // found by tag at creation

    void OnPointerDown(engine::PointerEventData& eventData) override;
    /// One press on the stat `type`: spends a point of the player's tank if it can, and plays
    /// the upgrade sound either way (also used by the stat keys).
    static void Press(GameController* gameController, Audio_Manager* audio_Manager, UpgradeType type);

protected:
    void Awake() override;
};

} // namespace polytank
