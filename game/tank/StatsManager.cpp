/*
 * Computes a tank's effective stats on demand from stored base values and runs its health from hit
 * to regeneration or death. Getters pass the base value through buff, permanent level, bot penalty
 * and difficulty, so a change to any of these counts at the next read. Health is stored in
 * absolute points, so methods that move the maximum read the old one first and then adjust health
 * to the new one. Health changes end in the display methods, which draw the HUD for the player and
 * a scaled bar for a bot, and skip most updates while a bot is out of view.
 */
#include "game/tank/StatsManager.h"

#include "game/arena/VisibilityManager.h"
#include "game/bots/AIMovement.h"
#include "game/core/BaseUpgrade.h"
#include "game/core/BuffInfo.h"
#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/tank/PlayerMovement.h"
#include "game/tank/StatTable.h"
#include "game/tank/UpgradeManager.h"
#include "game/tank/UpgradeStats.h"
#include "game/ui/GameUi_Manager.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <charconv>
#include <cmath>

namespace polytank {

namespace {
// A tank without a hub is neither bot nor player, so the bot-only and player-only steps both pass
// it by.
bool IsAI(const AllReferencesManager* hub) {
    return hub && hub->isAI;
}
bool IsPlayer(const AllReferencesManager* hub) {
    return hub && hub->isPlayer;
}

// Whole health points as shown: the fraction is dropped, and a broken value shows as 0.
int Whole(float v) {
    // Converting a non-finite or out-of-range float to int is undefined in C++, hence the test
    // before the cast. 59.9 shows as 59.
    return std::isfinite(v) ? static_cast<int>(v) : 0;
}

void AppendInt(std::string& out, int v) {
    // The longest 32-bit int, -2147483648, takes 11 characters, so the conversion fits and `ec`
    // needs no check.
    char digits[16];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, v);
    out.append(digits, end);
}

void Show(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
} // namespace

// ---- Life cycle -----------------------------------------------------------------------------------

void StatsManager::Awake() {
    if (IsPlayer(localReferencesManager)) {
        if (localReferencesManager->visibilityManager)
            localReferencesManager->visibilityManager->isVisible = true;
        SetUpgradeLevels();
    }
}

void StatsManager::Start() {
    UpdateMaxVelocity();
}

// ---- Effective stats ----------------------------------------------------------------------------------

float StatsManager::maxHealth() const {
    return ApplyMultipliers(_maxHealth, UpgradeType::MAX_HEALTH);
}
float StatsManager::healthRegen() const {
    return ApplyMultipliers(_healthRegen, UpgradeType::HEALTH_REGEN);
}
float StatsManager::bodyDamange() const {
    return ApplyMultipliers(_bodyDamange, UpgradeType::BODY_DAMAGE);
}
float StatsManager::bulletSpeed() const {
    return ApplyMultipliers(_bulletSpeed, UpgradeType::BULLET_SPEED);
}
float StatsManager::bulletDamage() const {
    return ApplyMultipliers(_bulletDamage, UpgradeType::BULLET_DAMAGE);
}
float StatsManager::reload() const {
    return ApplyMultipliers(_reload, UpgradeType::RELOAD);
}
float StatsManager::movementSpeed() const {
    return ApplyMultipliers(_movementSpeed, UpgradeType::MOVEMENT_SPEED);
}
float StatsManager::penetration() const {
    return ApplyMultipliers(_penetration, UpgradeType::PENETRATION);
}

float StatsManager::healthPercent() const {
    // A fraction, not a percentage: 45 of 60 points gives 0.75.
    return health / maxHealth();
}

float StatsManager::timeBetweenSots() const {
    float r = reload();
    // A reload of 1.5 gives about 0.67 s between shots. The test also keeps zero, negative and NaN
    // rates out of the division.
    return r > 0.f ? 1.f / r : 1.f;
}

float StatsManager::ApplyMultipliers(float val, UpgradeType type) const {
    // The order decides the result. For a bot with base 60, buff fraction 0.2, permanent bonus 10,
    // penalty 0.25 and difficulty 1.2, the value goes 60, 72, 82, 61.5, 73.8. The buff does not
    // enlarge the permanent bonus, but penalty and difficulty scale it too.
    return ApplyDifficulty(ApplyPenalty(ApplyUpgradedStats(ApplyBuff(val, type), type)));
}

float StatsManager::ApplyBuff(float val, UpgradeType type) const {
    if (!currentBuff || currentBuff->type == BuffType::NOTHING) return val;
    return val + val * currentBuff->Fraction(type);
}

float StatsManager::ApplyUpgradedStats(float val, UpgradeType type) const {
    // The row's member pointer picks this tank's own level for the stat, and the level picks the
    // bonus from the stat's table.
    const StatRow& row = Stat(type);
    return val + UpgradeStats::ReturnValue(*row.permanentBonus, this->*row.permanentLevel);
}

float StatsManager::ApplyPenalty(float val) const {
    if (!IsAI(localReferencesManager)) return val;
    return val - CurrentPenalty() * val;
}

float StatsManager::ApplyDifficulty(float val) const {
    if (!IsAI(localReferencesManager) || !localReferencesManager->gameController) return val;
    return val * localReferencesManager->gameController->GetDifficulty_StatsMultiplayer();
}

float StatsManager::CurrentPenalty() const {
    const AllReferencesManager* hub = localReferencesManager;
    if (!IsAI(hub)) return 0.f;
    const GameController* gc = hub->gameController;
    float sinceMaxLevel = gc ? gc->hittedMaxLevelTime : 0.f;
    // Exactly 0 stands for "the maximum level has not been reached", which selects the early
    // penalty based on the bot's level. At level 15, t is 0.5 and the penalty 0.375.
    if (sinceMaxLevel == 0.f) {
        int level = hub->upgradeManager ? hub->upgradeManager->level : 1;
        float t = static_cast<float>(level) / static_cast<float>(easyPenaltyEndLevel);
        return engine::Mathf::Lerp(easyPenalty, 0.f, t);
    }
    // The late penalty is negative, so ApplyPenalty's subtraction turns it into a gain: after 150
    // s, t is 0.5, the penalty -0.125 and the stat is multiplied by 1.125.
    float t = (engine::Time::time() - sinceMaxLevel) / hardPenaltyEndTime;
    return engine::Mathf::Lerp(0.f, hardPenalty, t);
}

void StatsManager::SetPenalty() {
    // ApplyPenalty calls CurrentPenalty itself, so the stored copy has no influence on the
    // effective stats.
    if (IsAI(localReferencesManager)) penalty = CurrentPenalty();
}

void StatsManager::UpdateMaxVelocity() {
    const UpgradeManager* um = localReferencesManager ? localReferencesManager->upgradeManager : nullptr;
    float shootForce = um && um->currentBaseUpgrade ? um->currentBaseUpgrade->shootForce : 0.f;
    // With mass 1 and drag 2, a movement speed of 25 and a shootForce of 5 give 15. The result is
    // a snapshot, and a changed movement speed enters it only at the next call.
    maxVelocity = (movementSpeed() + shootForce) / mass / drag;
}

// ---- Damage and regeneration --------------------------------------------------------------------------

float StatsManager::TakeDamage(float dmg, engine::Vector3 direction, float force) {
    // An ignored hit has no tween, push or reward. Because `isDead` is tested here, a second hit
    // on a dead tank cannot pay the reward again.
    if (isDead || unbeatable || neverDie) return 0.f;
    AllReferencesManager* hub = localReferencesManager;
    if (IsPlayer(hub) && hub->playerMovement)
        hub->playerMovement->DamageTween();
    else if (hub && hub->aiMovement)
        hub->aiMovement->DamageTween();

    // Dropping the height keeps the push level, and normalising makes its strength depend on
    // `force` alone, not on the distance between the tanks.
    direction.y = 0.f;
    if (hub && hub->thisRb)
        hub->thisRb->AddForce(engine::Vec::Normalized(direction) * force, engine::ForceMode::Impulse);

    health = std::max(health - dmg, 0.f);
    CheckChangeSlider();
    if (health > 0.f) {
        // Each hit that is survived pushes regeneration back to five seconds from now.
        StopRoutine("HealthRegen");
        // The old routine has to be stopped first, or two would run side by side and heal at
        // double rate.
        if (gameObject().activeInHierarchy()) StartRoutine("HealthRegen", HealthRegen());
        return 0.f;
    }
    isDead = true;
    const UpgradeManager* um = hub ? hub->upgradeManager : nullptr;
    // A victim with 240 experience yields 250, one without an upgrade manager 10.
    return (um ? um->exp : 0.f) + 10.f;
}

engine::Routine StatsManager::HealthRegen() {
    co_await engine::WaitSeconds{waitHealthRegen};
    for (;;) {
        // Read anew each frame, since a buff, a spent point or a bot's changing penalty can move
        // the maximum during regeneration.
        float max = maxHealth();
        // Written as a negation so that a NaN on either side also ends the loop.
        if (!(health < max)) break;
        // The stat is a percentage of the maximum per second: 3 with a maximum of 60 heals 1.8
        // points a second, whatever the frame rate.
        health += healthRegen() * engine::Time::deltaTime() * max / 100.f;
        if (health > max) health = max;
        CheckChangeSlider();
        co_await engine::NextFrame{};
    }
}

// ---- Base values ----------------------------------------------------------------------------------------

void StatsManager::IncreaseHealth(float amount) {
    // A non-finite health would survive the rescaling below, so it is replaced by full health
    // first.
    if (!std::isfinite(health)) ResetHealth();
    // Must be read before the base changes. With no other modifiers, 30 of 60 health and an
    // increase of 20 become 30 / 60 * 80 = 40.
    float old = maxHealth();
    _maxHealth += amount;
    health = health / old * maxHealth();
    CheckResetSlider();
}

void StatsManager::IncreaseHealthRegen(float amount) {
    _healthRegen += amount;
}
void StatsManager::IncreaseBodyDamage(float amount) {
    _bodyDamange += amount;
}
void StatsManager::IncreaseBulletSpeed(float amount) {
    _bulletSpeed += amount;
}
void StatsManager::IncreaseBulletDamage(float amount) {
    _bulletDamage += amount;
}
void StatsManager::IncreaseReload(float amount) {
    _reload += amount;
}
void StatsManager::IncreasePenetration(float amount) {
    _penetration += amount;
}

void StatsManager::IncreaseMovementSpeed(float amount) {
    _movementSpeed += amount;
    UpdateMaxVelocity();
}

void StatsManager::ApplyBuff(const BuffInfo* buff) {
    // Taken before the switch, so the share refers to the maximum under the previous buff. With a
    // plain maximum of 60 and a share of 0.5, health 20 becomes 50 of 90. Clearing that buff adds
    // nothing, and the cap cuts any health above 60.
    float m = maxHealth();
    currentBuff = buff;
    if (buff) health += m * buff->maxHealth;
    // The share is of the whole maximum, permanent bonus included, and a buff applied again at a
    // class change adds it once more: either would lift health above the maximum.
    health = std::min(health, maxHealth());
    InitSlider();
}

void StatsManager::InitializeStats() {
    // Health rescaled from an effective maximum of 0 is not a number; start it full instead.
    if (!std::isfinite(health)) ResetHealth();
    float h = health;
    // The old maximum has to be read before the base values are overwritten, as the last line
    // needs it for the health fraction.
    float old = maxHealth();
    const UpgradeManager* um = localReferencesManager ? localReferencesManager->upgradeManager : nullptr;
    if (const BaseUpgrade* bu = um ? um->currentBaseUpgrade : nullptr) {
        // These assignments replace the base values, so amounts added earlier through the Increase
        // methods are gone and have to be added again by whoever wants to keep them.
        _maxHealth = bu->maxHealth;
        _healthRegen = bu->healthRegen;
        _bodyDamange = bu->bodyDamange;
        _bulletSpeed = bu->bulletSpeed;
        _bulletDamage = bu->bulletDamage;
        _reload = bu->reload;
        _movementSpeed = bu->movementSpeed;
        _penetration = bu->penetration;
    }
    health = h / old * maxHealth();
}

void StatsManager::ResetHealth() {
    health = maxHealth();
    CheckResetSlider();
    StopRoutine("HealthRegen");
}

void StatsManager::Reset() {
    // The buff goes first so that the maximum used for the refill no longer contains it.
    currentBuff = nullptr;
    InitializeStats();
    ResetHealth();
}

void StatsManager::ResetDead() {
    isDead = false;
}

int StatsManager::SetUpgradeLevels() {
    AllReferencesManager* hub = localReferencesManager;
    const GameController* gc = hub ? hub->gameController : nullptr;
    if (IsAI(hub)) {
        // Asked separately for each stat, not once for all eight. Without a game controller each
        // level is 0.
        auto draw = [gc] { return gc ? gc->GetDifficulty_StatsUpgradeLevel() : 0; };
        maxHealthUpgradeLevel = draw();
        damageUpgradeLevel = draw();
        speedUpgradeLevel = draw();
        bodyDamageUpgradeLevel = draw();
        healUpgradeLevel = draw();
        attackSpeedUpgradeLevel = draw();
        bulletSpeedUpgradeLevel = draw();
        penetrationUpgradeLevel = draw();
    } else if (IsPlayer(hub)) {
        // The player's badges belong to the HUD, so they are fetched from there; a bot keeps the
        // ones already set on it.
        if (hub->gameUi_Manager) {
            star1 = hub->gameUi_Manager->game_Gui.star1;
            star2 = hub->gameUi_Manager->game_Gui.star2;
            star3 = hub->gameUi_Manager->game_Gui.star3;
        }
        const int top = static_cast<int>(UpgradeStats::prices.size()) - 1;
        maxHealthUpgradeLevel = damageUpgradeLevel = speedUpgradeLevel = bodyDamageUpgradeLevel = top;
        healUpgradeLevel = attackSpeedUpgradeLevel = bulletSpeedUpgradeLevel = penetrationUpgradeLevel = top;
    }
    const int total = maxHealthUpgradeLevel + damageUpgradeLevel + speedUpgradeLevel +
                      bodyDamageUpgradeLevel + healUpgradeLevel + attackSpeedUpgradeLevel +
                      bulletSpeedUpgradeLevel + penetrationUpgradeLevel;
    // With maxUpgradeStats at 5, `full` is 8 * 4 = 32: a total of 32 gives three stars, 16 to 31
    // two and 1 to 15 one. A total of 0 leaves badges and `stars` as they were.
    const int full = 8 * ((gc ? gc->maxUpgradeStats : 5) - 1);
    if (total == full) {
        Show(star1, false);
        Show(star2, false);
        Show(star3, true);
        stars = 3;
    } else if (total >= full / 2) {
        Show(star1, false);
        Show(star3, false);
        Show(star2, true);
        stars = 2;
    } else if (total > 0) {
        Show(star3, false);
        Show(star2, false);
        Show(star1, true);
        stars = 1;
    }
    return stars;
}

// ---- Health display -------------------------------------------------------------------------------------

void StatsManager::CheckChangeSlider() {
    AllReferencesManager* hub = localReferencesManager;
    // Skipping a hidden bot loses nothing, because BecameVisible redraws the bar from the current
    // health.
    if (IsAI(hub) && hub->visibilityManager && !hub->visibilityManager->isVisible) return;
    InitSlider(false);
}

void StatsManager::InitSlider() {
    InitSlider(true);
}

void StatsManager::InitSlider(bool withMaximum) {
    AllReferencesManager* hub = localReferencesManager;
    if (IsPlayer(hub)) {
        if (!hub->gameUi_Manager) return;
        Game_Gui& gui = hub->gameUi_Manager->game_Gui;
        int max = Whole(maxHealth());
        if (gui.healthSlider) {
            // The range is set before the value, so the new value is applied against the new
            // maximum.
            if (withMaximum) gui.healthSlider->SetMaxValue(static_cast<float>(max));
            gui.healthSlider->SetValue(static_cast<float>(Whole(health)));
        }
        if (gui.healthText) {
            // Written in place: this runs every frame while the tank regenerates.
            std::string& t = gui.healthText->text;
            // Clearing keeps the string's buffer in practice, so refilling it normally allocates
            // nothing. Health 59.9 of 75 reads "59/75".
            t.clear();
            AppendInt(t, Whole(health));
            t.push_back('/');
            AppendInt(t, max);
        }
    } else if (IsAI(hub) && healthBarEnemy) {
        // Only a bot's bar: a tank with neither controller has no display to keep.
        float max = maxHealth();
        engine::Vector3 s = healthBarEnemy->localScale();
        // Only x changes, so the bar keeps its height and depth. 30 of 120 gives 0.25, and an
        // unusable maximum or health gives an empty bar.
        s.x = max > 0.f && std::isfinite(health) ? health / max : 0.f;
        healthBarEnemy->SetLocalScale(s);
    }
}

void StatsManager::CheckResetSlider() {
    AllReferencesManager* hub = localReferencesManager;
    if (IsAI(hub) && hub->visibilityManager && !hub->visibilityManager->isVisible) return;
    // Unlike CheckChangeSlider, this also renews the slider's maximum, for callers that may have
    // changed it.
    InitSlider();
}

// ---- Visibility (bots) ----------------------------------------------------------------------------------

void StatsManager::BecameInvisible() {
    AllReferencesManager* hub = localReferencesManager;
    if (!IsAI(hub)) return;
    if (hub->visibilityManager) hub->visibilityManager->isVisible = false;
    Show(canvasEnemy, false);
}

void StatsManager::BecameVisible() {
    AllReferencesManager* hub = localReferencesManager;
    if (!IsAI(hub)) return;
    // Has to precede CheckResetSlider, which would otherwise still see a hidden bot and return
    // without drawing.
    if (hub->visibilityManager) hub->visibilityManager->isVisible = true;
    Show(canvasEnemy, true);
    CheckResetSlider();
    if (hub->aiMovement && hub->upgradeManager) hub->aiMovement->SetExp(hub->upgradeManager->exp);
}

void StatsManager::RemapReferences(const engine::CloneMap& map) {
    // A new pointer to a scene object needs its own line here, or a cloned tank would keep using
    // the original's object.
    map.Remap(localReferencesManager);
    map.Remap(canvasEnemy);
    map.Remap(healthBarEnemy);
    map.Remap(star1);
    map.Remap(star2);
    map.Remap(star3);
}

} // namespace polytank
