#pragma once
// The registry record of one pooled bullet: its ID, object, shadow and components.

namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
} // namespace engine

namespace polytank {

class BulletLogic;
class BulletMovement;
class BulletMovement_Singleplayer;
class BulletMovement_Multiplayer;

struct BulletInfo {
    int ID = -1;
    bool isMultiplayerBullet = false; // carries a multiplayer driver
    engine::GameObject* gameObject = nullptr;
    engine::Transform* transform = nullptr;
    engine::Transform* shadow = nullptr;      // the bullet's first child
    engine::MeshRenderer* renderer = nullptr; // the shot's own renderer (it takes the shooter's colour)
    engine::MeshRenderer* rim = nullptr;      // the ring round the shot (child "Rim"): light for the player's
    BulletLogic* bulletLogic = nullptr;
    BulletMovement* bulletMovement = nullptr;
    BulletMovement_Singleplayer* bulletMovement_Singleplayer = nullptr;
    BulletMovement_Multiplayer* bulletMovement_Multiplayer = nullptr;

    BulletInfo() = default;
    /// Records `go` under `ID` and gives its BulletLogic the same ID.
    BulletInfo(engine::GameObject* go, int ID);
};

} // namespace polytank
