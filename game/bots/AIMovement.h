#pragma once
// A bot's controller: a four-state machine (wander, hunt a tank, farm a shape, flee) chosen
// once a second, steering every physics step, a bounded turret turn every frame, background
// progress while parked off screen, and the bot's death and immediate respawn.

#include "game/core/GameTypes.h"

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <array>
#include <string>

namespace engine {
class AudioSource;
struct AudioClip;
class Collider;
class MeshRenderer;
class TextMesh;
class Transform;
class TweenAnimation;
} // namespace engine

namespace polytank {

class AllReferencesManager;

class AIMovement : public engine::Component {
    POLY_COMPONENT(AIMovement)
public:
    AllReferencesManager* referencesManager = nullptr;
    engine::AudioSource* audioSource_fire = nullptr;
    engine::AudioClip* shoot1 = nullptr;
    engine::AudioClip* shoot2 = nullptr;
    float rotateSpeed = 180;              // turret turn rate, degrees per second
    engine::TextMesh* infoText = nullptr; // name and score above the bot
    bool notInteraclive = false;          // a decorative bot that does nothing
    std::string displayName;              // the bot's nickname
    bool canPlay = false;                 // fully simulated
    bool shootSoundFlag = false;
    bool wasShooting = false;
    float speedMultiplayer = 1; // factor on the steering force
    float maxVelocity = 0;      // speed cap, units per second
    engine::Transform* targetShape = nullptr;
    engine::Transform* targetEnemy = nullptr;
    engine::Vector3 moveDir{0.f}; // steering direction (y = 0)
    engine::Vector3 lookDir{0.f}; // aim direction
    MovementStages currentStage = MovementStages::NORMAL;
    float lastTime = -100; // time of the last target search
    engine::Quaternion destRot{1, 0, 0, 0};
    float lastTimeSimpleMove = -100, timeBetweenSimpleMove = 1, rotSpeedSimpleMove = 0;
    float lastTimeHuntingMove = -100, timeBetweenHuntingMove = 1, rotSpeedHuntingMove = 90;
    float lastTimeFarmingMove = -100, timeBetweenFarmingMove = 1, rotSpeedFarmingMove = 90;
    float lastTimeRunningMove = -100, timeBetweenRunningMove = 0.5f, rotSpeedRunningMove = 90;
    float tempDist = 0;                                                // distance to the current target
    engine::Quaternion lookDirRotation{1, 0, 0, 0};                    // current aim error
    float startedShootingMobsTime = -100, stopShootingMobsTime = -100; // -100: not set
    std::array<engine::Collider*, 50> hitColliders{};                  // target search buffer
    float lastTimeAutoFarm = -100;
    engine::MeshRenderer* thisMesh = nullptr;
    engine::TweenAnimation* tweenDamage = nullptr;
    engine::Color32 StartColor;

    /// The bot dies and respawns at once elsewhere.
    void Die();
    /// Shows `exp` on the name label (when visible).
    void SetExp(float exp);
    /// Spends the new upgrade point at random.
    void LevelUp();
    void DamageTween();
    void ResetColor();
    void SetUpMeshValues(engine::Transform* target);
    /// Name, level and reset on (re)spawn.
    void InitializeValues();
    void Shoot();
    void StopShooting();
    void Move();
    void SimpleMove();
    void HuntingMove();
    void FarmingMove();
    void RunningMove();
    void AvoidWall();
    void CheckForTarget();
    void AutoFarm();

    /// Whether the bot is on screen (its visibility flag).
    bool IsVisible() const;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    static constexpr std::size_t kScoreTextCapacity = 16;
    static constexpr std::size_t kLabelCapacity = 48;
    std::string scoreScratch_; // the label's score text, reused
};

} // namespace polytank
