#pragma once
// The pool of the multiplayer scene's bullets: bullets of other players, placed and launched
// by explicit calls carrying their ID. The owner of a bullet is its ID divided by 1000. They
// live in the match rules' bullet registry beside the single-player bullets; ID -1 is free.

#include "game/weapons/BulletInfo.h"

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <string>

namespace engine {
class GameObject;
}

namespace polytank {

class GameController;

class MultiplayerBulletPoolManager : public engine::Component {
    POLY_COMPONENT(MultiplayerBulletPoolManager)
public:
    GameController* gameController = nullptr;
    engine::GameObject* item = nullptr; // the bullet template
    int startNumber = 0;                // bullets made at creation

    /// Places (without launching) the bullet with `ID`, or else a free one that takes `ID`,
    /// or else a new one; null without rules or template.
    BulletInfo* Trigger(const engine::Vector3& position, const engine::Quaternion& rotation,
                        const engine::Vector3& scale, int ID);
    /// Switches every bullet of the registry off.
    void ResetEverything();
    /// Frees every multiplayer bullet owned by player `ID` (bullet IDs ID*1000 .. ID*1000+999);
    /// their objects stay as they are.
    void ResetWithID(int ID);
    /// Registers an existing bullet in the match rules' registry under `key`.
    void AddToList(const std::string& key, const BulletInfo& bullet);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    /// A new free bullet under the next multiplayer number, switched off.
    BulletInfo* MakeBullet();
};

} // namespace polytank
