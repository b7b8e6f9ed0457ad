#pragma once
// Shows the two on-screen sticks only where they help: during a match, and on a desktop with a
// mouse only once a touch has arrived (a touch screen on a laptop). The touch area keeps taking
// touches while the sticks are hidden, so the first touch still drives.

#include "engine/core/Component.h"

namespace engine {
class CanvasGroup;
class GameObject;
} // namespace engine

namespace polytank {

class TouchSticksVisibility : public engine::Component {
    POLY_COMPONENT(TouchSticksVisibility)
public:
    engine::CanvasGroup* sticks[2] = {nullptr, nullptr}; // the groups on the two rings
    engine::GameObject* player = nullptr;                // the player's tank: no match, no sticks

    /// Whether a touch has arrived since the scene began.
    bool touchSeen() const { return touchSeen_; }

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void LateUpdate() override;

private:
    bool touchSeen_ = false;
};

} // namespace polytank
