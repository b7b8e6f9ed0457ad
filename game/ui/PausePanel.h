#pragma once
// Shows that the game is paused while the application is in the background, minimised or
// without focus. The engine stops the scene's frames then; this only puts the notice up.

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace polytank {

class PausePanel : public engine::Component {
    POLY_COMPONENT(PausePanel)
public:
    engine::GameObject* panel = nullptr; // the notice, hidden while the game runs

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
};

} // namespace polytank
