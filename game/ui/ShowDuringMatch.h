#pragma once
// Shows a piece of the match's screen (the live scoreboard) only while the player's tank is in
// play, so the menus have the screen to themselves.

#include "engine/core/Component.h"

namespace engine {
class CanvasGroup;
class GameObject;
} // namespace engine

namespace polytank {

class ShowDuringMatch : public engine::Component {
    POLY_COMPONENT(ShowDuringMatch)
public:
    engine::CanvasGroup* group = nullptr; // faded in and out
    engine::GameObject* player = nullptr; // the player's tank
    float fadeSeconds = 0.4f;             // to show or hide fully

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void LateUpdate() override;
};

} // namespace polytank
