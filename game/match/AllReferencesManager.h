#pragma once
// The hub on a tank's root that joins its components. Every component of the tank reaches its
// siblings, its role (player or bot) and the scene's services through it; the hub looks the
// services up once, when the tank is created, and is created before its siblings.

#include "game/core/GameTypes.h"

#include "engine/core/Component.h"

namespace engine {
class MeshRenderer;
class Rigidbody;
class Transform;
} // namespace engine

namespace polytank {

class ShootManager;
class MobGeneratingManager;
class StatsManager;
class UpgradeManager;
class VisibilityManager;
class PlayerMovement;
class AIMovement;
class Ui_Manager;
class AIEnemies_Manager;
class MPUi_Manager;
class GameValues_Manager;
class GameUi_Manager;
class GameController;
class Shapes_Manager;
class Diamonds_Manager;
class Particles_Manager;
class Audio_Manager;
class SmoothCameraFollow;
class Protection_Manager;
class BulletPoolManager;
class MatchNotices;

class AllReferencesManager : public engine::Component {
    POLY_COMPONENT(AllReferencesManager)
public:
    // Set when the tank is built.
    engine::Rigidbody* thisRb = nullptr;
    engine::Transform* thisTr = nullptr;
    ShootManager* shootManager = nullptr;
    MobGeneratingManager* mobGeneratingManager = nullptr;
    StatsManager* statsManager = nullptr;
    UpgradeManager* upgradeManager = nullptr;
    VisibilityManager* visibilityManager = nullptr;
    PlayerMovement* playerMovement = nullptr;    // only on the player's tank
    AIMovement* aiMovement = nullptr;            // only on a bot
    engine::Transform* upgradesTr = nullptr;     // carries the cannon sets of the classes
    engine::Transform* meshTr = nullptr;         // the body mesh
    engine::Transform* mobGenRotateTr = nullptr; // turns for drone-launching classes

    RotateType rotateType = RotateType::CANNON;  // how the active body turns
    engine::Transform* currentBodieTr = nullptr; // the active body model under "Mesh"/"Bodies"

    /// The running scene is the multiplayer scene (one value for the whole process).
    static inline bool isMulti = false;
    bool isPlayer = false;
    bool isAI = false;
    bool isOnlinePlayer = false; // never set: every tank is simulated locally

    // Scene services, cached at creation.
    Ui_Manager* ui_Manager = nullptr;               // single-player scene only
    AIEnemies_Manager* aiEnemies_Manager = nullptr; // single-player scene only
    MPUi_Manager* mpUi_Manager = nullptr;           // multiplayer scene only
    GameValues_Manager* gameValues_Manager = nullptr;
    GameUi_Manager* gameUi_Manager = nullptr;
    GameController* gameController = nullptr;
    Shapes_Manager* shapes_Manager = nullptr;
    Diamonds_Manager* diamonds_Manager = nullptr;
    Particles_Manager* particles_Manager = nullptr;
    Audio_Manager* audio_Manager = nullptr;
    SmoothCameraFollow* smoothCameraFollow = nullptr;
    Protection_Manager* protection_Manager = nullptr; // none on bots
    BulletPoolManager* bulletPoolManager = nullptr;
    MatchNotices* matchNotices = nullptr; // pop-ups, kill notice, hit glow; none in some test scenes

    /// The transform the controllers turn to aim: the drone ring for drone classes, else the
    /// turret for rolling and cannon bodies, else the body mesh.
    engine::Transform* rotateTr() const;
    /// The transform that rolls with the tank's motion: the active body when it rolls.
    engine::Transform* rollingTr() const;

    /// Records how the newly applied body turns and which transform it is.
    void SetRotationType(RotateType tempType, engine::Transform* tempTransform);
    /// Turns the body mesh, the turret and the drone ring back to no rotation.
    void InitiazeTransforms();
    /// The renderer of the body in `currentBodieTr` (null without one); found once per body,
    /// since every shot asks for it to take the tank's colour.
    engine::MeshRenderer* currentBodyRenderer() const;

    /// Created before the other components of the tank, which read the hub when they awake.
    int ExecutionOrder() const override { return -100; }
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    // The body currentBodyRenderer() last looked at and what it found there.
    mutable const engine::Transform* rendererOfBody_ = nullptr;
    mutable engine::MeshRenderer* bodyRenderer_ = nullptr;
};

} // namespace polytank
