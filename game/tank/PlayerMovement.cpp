/*
 * Moves, aims and fires the player's tank and runs its spawns, revivals and deaths. Update samples
 * the sticks into flags and a direction, turns the turret and fires; FixedUpdate then uses the
 * stored `moving` and `moveDir` to push the body, cap its speed and hold it inside the arena.
 * Other components are reached through the shared references hub, and most steps are skipped when
 * the one they need is absent. Spawn protection is a timed routine that moving or firing cuts
 * short.
 */
#include "game/tank/PlayerMovement.h"

#include "game/core/BaseUpgrade.h"
#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/match/GameValues_Manager.h"
#include "game/multiplayer/MPUi_Manager.h"
#include "game/presentation/Audio_Manager.h"
#include "game/presentation/Particles_Manager.h"
#include "game/presentation/SmoothCameraFollow.h"
#include "game/tank/CustomJoystick.h"
#include "game/tank/Joystick.h"
#include "game/tank/Protection_Manager.h"
#include "game/tank/StatsManager.h"
#include "game/tank/UpgradeManager.h"
#include "game/ui/GameUi_Manager.h"
#include "game/ui/MatchNotices.h"
#include "game/ui/PrettyScore.h"
#include "game/ui/Ui_Manager.h"
#include "game/weapons/MobGeneratingManager.h"
#include "game/weapons/ShootManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Selectable.h"

#include <charconv>

namespace polytank {

namespace {
// Without an upgrade manager or a current class the tank counts as having normal cannons, so it
// can still fire.
CannonType CannonTypeOf(const AllReferencesManager* hub) {
    const UpgradeManager* um = hub ? hub->upgradeManager : nullptr;
    return um && um->currentBaseUpgrade ? um->currentBaseUpgrade->cannonType : CannonType::NORMAL_CANNONS;
}
} // namespace

// ---- Sticks -----------------------------------------------------------------------------------

Joystick* PlayerMovement::Sticks() const {
    // A joystick set on this component wins over the HUD's.
    if (joystick) return joystick;
    return referencesManager && referencesManager->gameUi_Manager
               ? referencesManager->gameUi_Manager->game_Gui.joystick
               : nullptr;
}

CustomJoystick* PlayerMovement::MovementStick() const {
    Joystick* j = Sticks();
    return j ? j->joystickMovement : nullptr;
}

CustomJoystick* PlayerMovement::ShootStick() const {
    Joystick* j = Sticks();
    return j ? j->joystickShoot : nullptr;
}

void PlayerMovement::ResetSticks() {
    if (CustomJoystick* m = MovementStick()) m->Reset();
    if (CustomJoystick* s = ShootStick()) s->Reset();
}

// ---- Frame steps ------------------------------------------------------------------------------

void PlayerMovement::Start() {
    labelScratch_.reserve(64);
    scoreScratch_.reserve(16);
    AllReferencesManager* hub = referencesManager;
    if (!hub || !hub->gameUi_Manager || !hub->gameController || !hub->upgradeManager) return;
    // The cast through int drops any fraction, so the bar's maximum is a whole number. LevelUp
    // does the same.
    if (engine::Slider* bar = hub->gameUi_Manager->game_Gui.expSlider)
        bar->SetMaxValue(static_cast<float>(
            static_cast<int>(hub->gameController->ExpPerLevel(hub->upgradeManager->level))));
}

void PlayerMovement::Update() {
    AllReferencesManager* hub = referencesManager;
    if (!hub) return;
    CustomJoystick* moveStick = MovementStick();
    CustomJoystick* shootStick = ShootStick();
    // These flags outlive the frame step: FixedUpdate reads `moving` later, and `shooting` may
    // still be forced on below.
    moving = moveStick && moveStick->isDraging;
    shooting = shootStick && shootStick->isDraging;

    if (engine::Input::GetKeyDown(engine::KeyCode::F) || engine::Input::GetKeyDown(engine::KeyCode::E))
        autoFire = !autoFire;
    // Applied after the toggle, so switching auto-fire on takes effect in the same frame.
    if (autoFire) shooting = true;

    StatsManager* stats = hub->statsManager;
    if (moving) {
        const engine::Vector2 d = moveStick->GetInputDirection();
        // Screen up becomes world z: an offset of (30, 40) gives (30, 0, 40). Its length is
        // irrelevant, since FixedUpdate normalizes it and takes the strength from the stick's
        // deflection.
        moveDir = {d.x, 0.f, d.y};
        if (stats && stats->neverDie) StopNeverDie();
    }

    if (shooting) {
        // Remembers the hold so that StopShooting runs once when it ends, not on every idle frame.
        wasShooting = true;
        const float angle = shootStick ? shootStick->GetInputAngles() : 0.f;
        rot = engine::Quat::AngleAxis(angle, engine::Vec::up);
        if (engine::Transform* aim = hub->rotateTr()) aim->SetRotation(rot);
        Shoot();
        // Auto-fire counts as shooting, so it ends the protection of a fresh tank as well.
        if (stats && stats->neverDie) StopNeverDie();
    } else if (wasShooting) {
        wasShooting = false;
        StopShooting();
    }

    if (hub->rotateType == RotateType::ROLLING && hub->thisRb) {
        if (engine::Transform* body = hub->rollingTr()) {
            // The axis is horizontal and at right angles to the travel, and is given in world
            // space because the ball's own axes turn with it. At scale 1 and speed 6.28, half a
            // second turns it by 90 degrees.
            const engine::Vector3 v = hub->thisRb->velocity();
            const float speed = engine::Vec::Magnitude(v);
            const float size = hub->thisTr ? hub->thisTr->localScale().x : 1.f;
            // A ball whose radius is twice the tank's scale: one turn per 4 pi scale travelled.
            if (speed > 0.f && size > 0.f)
                body->Rotate(glm::cross(engine::Vec::up, v),
                             engine::Time::deltaTime() * speed * 360.f / (size * 12.566371f),
                             engine::Space::World);
        }
    }
}

void PlayerMovement::FixedUpdate() {
    AllReferencesManager* hub = referencesManager;
    if (!hub || !hub->thisRb) return;
    engine::Rigidbody& body = *hub->thisRb;
    StatsManager* stats = hub->statsManager;
    if (moving) {
        CustomJoystick* moveStick = MovementStick();
        const float push = moveStick ? moveStick->GetInputValue() : 0.f;
        const float force = stats ? stats->movementSpeed() : 0.f;
        // Half deflection gives half the force, whatever the direction.
        body.AddForce(engine::Vec::Normalized(moveDir) * push * force, engine::ForceMode::Force);
    }
    // Only the length is cut: velocity (6, 0, 8) with a maximum of 5 becomes (3, 0, 4).
    if (stats && body.speed() > stats->maxVelocity)
        body.SetVelocity(engine::Vec::Normalized(body.velocity()) * stats->maxVelocity);

    if (!hub->gameValues_Manager) return;
    // The bounds are half extents around the world origin, so each axis runs from minus to plus
    // the value.
    const engine::Vector3 bounds = hub->gameValues_Manager->ReturnLevelBounds();
    positionVector = body.position();
    velocityVector = body.velocity();
    bool clamped = false;
    // Only the offending axis is stopped, which lets the tank slide along the wall. With a bound
    // of 50, x = 51.3 goes back to 50 and velocity (4, 0, 2) becomes (0, 0, 2).
    if (positionVector.x < -bounds.x || positionVector.x > bounds.x) {
        positionVector.x = engine::Mathf::Clamp(positionVector.x, -bounds.x, bounds.x);
        velocityVector.x = 0.f;
        clamped = true;
    }
    if (positionVector.z < -bounds.z || positionVector.z > bounds.z) {
        positionVector.z = engine::Mathf::Clamp(positionVector.z, -bounds.z, bounds.z);
        velocityVector.z = 0.f;
        clamped = true;
    }
    // The body is written only after a correction, so normal frames leave the physics state alone.
    if (clamped) {
        body.SetPosition(positionVector);
        body.SetVelocity(velocityVector);
    }
}

// ---- Firing -----------------------------------------------------------------------------------

void PlayerMovement::Shoot() {
    AllReferencesManager* hub = referencesManager;
    if (!hub) return;
    switch (CannonTypeOf(hub)) {
    case CannonType::MOB_GENERATING_CANNONS:
        // This is a switch, not a single shot: it stays on until StopShooting clears it.
        if (hub->mobGeneratingManager) hub->mobGeneratingManager->isShooting = true;
        break;
    case CannonType::NORMAL_CANNONS:
        // Update calls this every frame of a hold, so the sound depends on the shoot manager's
        // result; the clip alternates only when a shot is reported.
        if (hub->shootManager && hub->shootManager->Shoot() && audioSource_fire) {
            audioSource_fire->clip = shootSoundFlag ? shoot1 : shoot2;
            shootSoundFlag = !shootSoundFlag;
            audioSource_fire->Play();
        }
        break;
    case CannonType::NO_CANNONS:
        break;
    }
}

void PlayerMovement::StopShooting() {
    AllReferencesManager* hub = referencesManager;
    if (hub && CannonTypeOf(hub) == CannonType::MOB_GENERATING_CANNONS && hub->mobGeneratingManager)
        hub->mobGeneratingManager->isShooting = false;
}

// ---- Life cycle -------------------------------------------------------------------------------

void PlayerMovement::InitializeValues() {
    AllReferencesManager* hub = referencesManager;
    if (!hub || !hub->statsManager || !hub->upgradeManager) return;
    StatsManager& stats = *hub->statsManager;
    UpgradeManager& upgrades = *hub->upgradeManager;
    stats.SetUpgradeLevels();
    stats.neverDie = true;
    // The old countdown must go first, or it would run out during the new life and end its
    // protection early.
    StopRoutine("ResetNeverDie");
    StartRoutine("ResetNeverDie", ResetNeverDie());
    if (hub->gameController) hub->gameController->HittedMaxLevel(false);
    ResetSticks();
    // Read before the reset below, which would otherwise lose the level the new life is based on.
    const int previousLevel = upgrades.level;
    upgrades.Reset();
    stats.Reset();
    stats.ResetDead();
    // A new life starts at about half the level of the one that ended.
    if (hub->gameController)
        upgrades.EarnExp(hub->gameController->GetTotalExpForLevel((previousLevel - 1) / 2));
    // Called directly so the bar and level label match the new life even if the experience granted
    // raised no level.
    LevelUp();
}

// Unlike a new spawn, this resets only health and the dead state and leaves level and stats alone.
// Protection starts afresh in the same way.
void PlayerMovement::Revive() {
    AllReferencesManager* hub = referencesManager;
    if (!hub || !hub->statsManager || !hub->upgradeManager) return;
    hub->statsManager->neverDie = true;
    StopRoutine("ResetNeverDie");
    StartRoutine("ResetNeverDie", ResetNeverDie());
    ResetSticks();
    hub->statsManager->ResetHealth();
    hub->statsManager->ResetDead();
    hub->upgradeManager->Revive();
}

void PlayerMovement::ScoredKill(std::string_view victimName, const engine::Vector3& where, float exp) {
    // Counted before the checks, so a kill registers even where no notices can be shown.
    ++kills;
    AllReferencesManager* hub = referencesManager;
    if (!hub || !hub->matchNotices) return;
    hub->matchNotices->KillNotice(victimName);
    hub->matchNotices->PopUpKill(where, exp);
}

void PlayerMovement::Die() {
    AllReferencesManager* hub = referencesManager;
    if (!hub) return;
    ++deaths;
    if (hub->mobGeneratingManager) hub->mobGeneratingManager->Stop();
    GameOverUI();
    if (hub->gameUi_Manager && hub->upgradeManager) {
        // The score is the experience with its fraction dropped, taken here while the ended life's
        // values are still in place.
        hub->gameUi_Manager->Score = static_cast<int>(hub->upgradeManager->exp);
        hub->gameUi_Manager->OpenRatePopUp(hub->upgradeManager->level);
    }
    const engine::Vector3 where = hub->thisTr ? hub->thisTr->position() : transform().position();
    if (hub->particles_Manager) hub->particles_Manager->PlayLoseParticle(where);
    if (hub->smoothCameraFollow) hub->smoothCameraFollow->Shake(0.9f, 0.5f);
    if (hub->audio_Manager) hub->audio_Manager->Lose();
    // Comes after the effects, which use the tank's position and the hub's other components.
    hub->gameObject().SetActive(false);
    ResetColor();
}

void PlayerMovement::StopNeverDie() {
    // Stops the countdown too, so it cannot fire later against a protection started by another
    // spawn.
    StopRoutine("ResetNeverDie");
    if (referencesManager && referencesManager->protection_Manager)
        referencesManager->protection_Manager->StopProtection();
    if (referencesManager && referencesManager->statsManager)
        referencesManager->statsManager->neverDie = false;
}

// Callers set `neverDie` themselves before starting this; the routine shows the protection, waits
// `delay` seconds and then clears both. The references are checked again after the wait because
// they may have changed meanwhile.
engine::Routine PlayerMovement::ResetNeverDie() {
    if (referencesManager && referencesManager->protection_Manager)
        referencesManager->protection_Manager->StartProtection();
    co_await engine::WaitSeconds{delay};
    if (referencesManager && referencesManager->protection_Manager)
        referencesManager->protection_Manager->StopProtection();
    if (referencesManager && referencesManager->statsManager)
        referencesManager->statsManager->neverDie = false;
}

void PlayerMovement::GameOverUI() {
    AllReferencesManager* hub = referencesManager;
    if (!hub) return;
    if (AllReferencesManager::isMulti) {
        if (hub->mpUi_Manager) hub->mpUi_Manager->GameOverBegin();
    } else if (hub->ui_Manager) {
        hub->ui_Manager->GameOverBegin();
    }
}

// ---- HUD --------------------------------------------------------------------------------------

void PlayerMovement::SetExp(float exp) {
    AllReferencesManager* hub = referencesManager;
    engine::Text* label = hub && hub->gameUi_Manager ? hub->gameUi_Manager->game_Gui.playerNameText : nullptr;
    if (!label) return;
    // Built in reused buffers: experience arrives many times a second in a busy fight.
    labelScratch_.clear();
    // Escaping makes a name such as "<b>Bo" appear as typed instead of turning the label bold.
    if (label->richText)
        labelScratch_ += engine::EscapeRichText(displayName); // a typed name is never markup
    else
        labelScratch_ += displayName;
    labelScratch_ += " (";
    PrettyScore::BeautifyScore(exp, scoreScratch_);
    labelScratch_ += scoreScratch_;
    labelScratch_ += ')';
    label->text.assign(labelScratch_);
}

void PlayerMovement::LevelUp() {
    AllReferencesManager* hub = referencesManager;
    if (!hub || !hub->upgradeManager) return;
    const int level = hub->upgradeManager->level;
    // The test is for exactly 50, and a new life clears the state again through InitializeValues.
    if (level == 50 && hub->gameController) hub->gameController->HittedMaxLevel(true);
    if (!hub->gameUi_Manager) return;
    Game_Gui& gui = hub->gameUi_Manager->game_Gui;
    if (gui.expSlider && hub->gameController)
        gui.expSlider->SetMaxValue(
            static_cast<float>(static_cast<int>(hub->gameController->ExpPerLevel(level))));
    if (gui.levelText) {
        // Twelve characters hold any 32-bit int, the longest being 11 with its sign. No terminator
        // is written, so the text is taken up to `end`, or left empty on an error.
        char digits[12];
        auto [end, ec] = std::to_chars(digits, digits + sizeof digits, level);
        gui.levelText->text.assign("Level: ");
        gui.levelText->text.append(digits, ec == std::errc() ? end : digits);
    }
}

// Call this while the body shows its normal colour: the colour read here is the one every later
// ResetColor restores.
void PlayerMovement::SetUpMeshValues(engine::Transform* target) {
    if (!target) return;
    thisMesh = target->gameObject().GetComponent<engine::MeshRenderer>();
    tweenDamage = target->gameObject().GetComponent<engine::TweenAnimation>();
    if (thisMesh) StartColor = engine::Color32::From(thisMesh->material.color);
}

void PlayerMovement::DamageTween() {
    // A hit during a running flash would otherwise restart the tween from a half-changed colour.
    ResetColor();
    if (tweenDamage) tweenDamage->DORestart();
}

void PlayerMovement::ResetColor() {
    if (thisMesh) thisMesh->material.color = StartColor.ToColor();
}

// The sound clips are not passed on, so a clone keeps the same clip pointers.
void PlayerMovement::RemapReferences(const engine::CloneMap& map) {
    map.Remap(referencesManager);
    map.Remap(audioSource_fire);
    map.Remap(thisMesh);
    map.Remap(tweenDamage);
    map.Remap(joystick);
}

} // namespace polytank
