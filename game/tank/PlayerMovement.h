#pragma once
// The player's tank controller: the movement stick pushes the body, the shooting stick aims
// and fires; keeps the tank in the arena, rolls ball bodies, and owns the tank's life cycle
// (spawn with the carried-over level, revive, death, hit flash, HUD labels).

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <string>
#include <string_view>

namespace engine {
class AudioSource;
struct AudioClip;
class MeshRenderer;
class Transform;
class TweenAnimation;
} // namespace engine

namespace polytank {

class AllReferencesManager;
class CustomJoystick;
class Joystick;

class PlayerMovement : public engine::Component {
    POLY_COMPONENT(PlayerMovement)
public:
    AllReferencesManager* referencesManager = nullptr;
    engine::AudioSource* audioSource_fire = nullptr; // plays the shot sounds
    engine::AudioClip* shoot1 = nullptr;             // the two shot sounds, alternately
    engine::AudioClip* shoot2 = nullptr;
    bool autoFire = false;   // fire without holding the stick (F key)
    std::string displayName; // the player's name on the HUD and the scoreboard
    bool moving = false;
    bool shooting = false;
    bool wasShooting = false;
    bool shootSoundFlag = false;                              // false: shoot2 plays next
    engine::Quaternion rot{1, 0, 0, 0};                       // the aim rotation
    engine::Vector3 moveDir{0.f};                             // movement stick offset laid on the ground
    engine::Vector3 positionVector{0.f}, velocityVector{0.f}; // scratch of the arena clamp
    static constexpr float delay = 10;                        // seconds of spawn protection
    engine::MeshRenderer* thisMesh = nullptr;                 // the active body's renderer
    engine::TweenAnimation* tweenDamage = nullptr;            // the hit flash on the body
    engine::Color32 StartColor;                               // body colour before any flash
    Joystick* joystick = nullptr;                             // the two sticks; the HUD's when not set
    int deaths = 0;                                           // lives lost since the scene began (reports)
    int kills = 0; // bots destroyed since the scene began (reports)

    /// Spawn or restart: protection, level carried over at about half, HUD refresh.
    void InitializeValues();
    /// Back to life with level, class and stats kept.
    void Revive();
    void Die();
    /// The player destroyed the tank `victimName` at `where`, earning `exp`: counts it and shows
    /// the kill notice and pop-up. Called before the victim respawns under a new name.
    void ScoredKill(std::string_view victimName, const engine::Vector3& where, float exp);
    void Shoot();
    void StopShooting();
    /// Ends spawn protection at once.
    void StopNeverDie();
    /// The spawn protection routine.
    engine::Routine ResetNeverDie();
    /// Starts the game-over flow of the running scene.
    void GameOverUI();
    /// Refreshes the HUD name label with `exp`.
    void SetExp(float exp);
    /// Refreshes the HUD after a level-up.
    void LevelUp();
    /// Adopts a body model: its renderer, hit-flash tween and colour.
    void SetUpMeshValues(engine::Transform* target);
    void DamageTween();
    void ResetColor();

    void RemapReferences(const engine::CloneMap& map) override;

    /// The movement and shooting sticks the controller reads (null when there is no HUD).
    CustomJoystick* MovementStick() const;
    CustomJoystick* ShootStick() const;

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    Joystick* Sticks() const;
    void ResetSticks();
    std::string labelScratch_; // the name label, rebuilt without allocating
    std::string scoreScratch_;
};

} // namespace polytank
