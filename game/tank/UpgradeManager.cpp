/*
 * Drives one tank's growth. Experience given to EarnExp is paid out as levels, and LevelUp resizes
 * the tank, adds health, grants points and checks the class tree. Points pass from
 * IncreaseUpgradesLeft through Upgrade to UpgradeStat, which multiplies them by the current
 * class's increment. SetBaseUpgrade puts a class into effect: it swaps cannons and drones, then
 * builds the stats up again from spent points, buff and level. These steps share currentStage,
 * currentBuff and the point counters, so Reset clears them before it takes the root class. The hub
 * in localReferencesManager decides whether a choice goes to the player's HUD or is drawn at
 * random for a bot.
 */
#include "game/tank/UpgradeManager.h"

#include "game/arena/VisibilityManager.h"
#include "game/bots/AIMovement.h"
#include "game/core/BaseUpgrade.h"
#include "game/core/BuffInfo.h"
#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/presentation/SmoothCameraFollow.h"
#include "game/tank/PlayerMovement.h"
#include "game/tank/StatTable.h"
#include "game/tank/StatsManager.h"
#include "game/ui/GameUi_Manager.h"
#include "game/weapons/MobGeneratingManager.h"
#include "game/weapons/ShootManager.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace polytank {

namespace {
// A class without its own cannon set on this tank fires nothing rather than reading a stale set.
const CannonInfo kNoCannons{};

void Show(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

void SetNumber(engine::Text* label, int value) {
    if (label) label->text = std::to_string(value);
}
} // namespace

// ---- Life cycle -----------------------------------------------------------------------------------------

void UpgradeManager::Awake() {
    // Assigned here, so a value given to maxLevel before Awake does not last.
    maxLevel = 70;
    // One slot per stat, so the pushes in GetAvailableUpgrades do not allocate.
    availableUpgrades_.reserve(kUpgradeTypeCount);
    if (delayMaxedLevel) StartRoutine("DelayMaxedLevel_CR", DelayMaxedLevel_CR());
}

// Only raises the flag; a later Update turns it into levels, just as it does for the M key.
engine::Routine UpgradeManager::DelayMaxedLevel_CR() {
    co_await engine::WaitSeconds{3.f};
    maxedLevel = true;
}

// Each trigger is cleared before its operation runs, so one request acts once. Only the keys are
// limited to the player; flags set directly work on bots too. maxedLevel comes last and counts
// from the level reached by then: with levelUp also set at level 5, one level is earned first,
// then 70 - 6 = 64 more.
void UpgradeManager::Update() {
    AllReferencesManager* hub = localReferencesManager;
    if (developerKeys && hub && hub->isPlayer) {
        if (engine::Input::GetKeyDown(engine::KeyCode::L)) levelUp = true;
        if (engine::Input::GetKeyDown(engine::KeyCode::M)) maxedLevel = true;
        if (engine::Input::GetKeyDown(engine::KeyCode::O)) die = true;
    }
    if (levelUp) {
        levelUp = false;
        Debug_EarnLevel(1);
    }
    if (die) {
        die = false;
        Debug_Die();
    }
    if (maxedLevel) {
        maxedLevel = false;
        Debug_EarnLevel(maxLevel - level);
    }
}

// SetBaseUpgrade comes last because it reads what is cleared above: it raises currentStage from -1
// to 0, re-adds the spent points (now none), applies currentBuff (now none) and adds health for
// level 1. FixScale likewise needs the level to be back at 1.
void UpgradeManager::Reset() {
    RemoveBuffParticles();
    upgradesLeft = 0;
    expForNextLevel = 0;
    currentStage = -1;
    currentBuff = nullptr;
    countUpgrades = 0;
    exp = 0;
    level = 1;
    AllReferencesManager* hub = localReferencesManager;
    if (hub && hub->isPlayer && hub->gameUi_Manager)
        SetNumber(hub->gameUi_Manager->game_Gui.upgradesLeftText, 0);
    ResetUpgrades();
    FixScale();
    if (hub && hub->gameController) SetBaseUpgrade(hub->gameController->GetFirstUpgrade());
}

void UpgradeManager::ResetUpgrades() {
    MAX_HEALTH = HEALTH_REGEN = BODY_DAMAGE = BULLET_SPEED = 0;
    BULLET_DAMAGE = RELOAD = MOVEMENT_SPEED = PENETRATION = 0;
}

// Does not go through SetBaseUpgrade, which would raise currentStage and add the level health a
// second time.
void UpgradeManager::Revive() {
    AllReferencesManager* hub = localReferencesManager;
    if (currentBaseUpgrade && currentBaseUpgrade->cannonType == CannonType::MOB_GENERATING_CANNONS && hub &&
        hub->mobGeneratingManager)
        hub->mobGeneratingManager->Begin();
    ApplyBuffParticles();
}

// ---- Experience and levels ------------------------------------------------------------------------------

void UpgradeManager::EarnExp(float gain) {
    AllReferencesManager* hub = localReferencesManager;
    GameController* gc = hub ? hub->gameController : nullptr;
    // Without the controller there is no experience curve to level by, so the gain is dropped.
    if (!gc) return;
    // A broken reward would never be used up by the level loop below.
    if (!std::isfinite(gain)) {
        engine::Log::Warning("UpgradeManager", "ignored an experience gain that is not a number");
        return;
    }
    if (hub->isAI) {
        const AllReferencesManager* player = gc->playerReferencesManager;
        int L = player && player->upgradeManager ? player->upgradeManager->level : 1;
        // A bot's ceiling follows the player's level: player level 8 gives 8, level 12 gives 32,
        // level 30 gives 70. Without a player to compare with, level 1 counts. The test uses total
        // experience, so a refused gain leaves exp and expForNextLevel untouched.
        int ceiling = L < 10 ? L : (L < 30 ? L + 20 : L + 40);
        if (exp + gain >= gc->GetTotalExpForLevel(ceiling)) return;
    }
    exp += gain;
    if (hub->isPlayer && hub->playerMovement) hub->playerMovement->SetExp(exp);
    if (hub->isAI && hub->aiMovement) hub->aiMovement->SetExp(exp);
    expForNextLevel += gain;

    engine::Slider* expSlider =
        hub->isPlayer && hub->gameUi_Manager ? hub->gameUi_Manager->game_Gui.expSlider : nullptr;
    // The slider is set before the exit test, so the last pass leaves it showing the remainder.
    // Each pass asks for the step again because LevelUp changes the level. The loop needs
    // ExpPerLevel to be positive, or the remainder would never drop below the step.
    for (;;) {
        if (expSlider)
            expSlider->SetValue(level < maxLevel ? static_cast<float>(static_cast<int>(expForNextLevel))
                                                 : 0.f);
        float step = gc->ExpPerLevel(level);
        if (expForNextLevel < step) break;
        if (level >= maxLevel && expForNextLevel >= step * 64.f) {
            // At the top level the loop only uses experience up; a huge remainder would take
            // forever (or never shrink in float), so it is used up at once.
            expForNextLevel = std::fmod(expForNextLevel, step);
            continue;
        }
        // The step is taken off before LevelUp, so what LevelUp triggers already sees the reduced
        // remainder. At the top level LevelUp returns at once and this subtraction alone ends the
        // loop.
        expForNextLevel -= step;
        LevelUp();
    }
}

// Level 2 gives two points, levels 3 to 50 one each, and after that only even levels give one: 2 +
// 48 + 10 = 60 points by level 70, exactly maxUpgrades. The class check stays last, since a bot
// may take a class inside it and SetBaseUpgrade adds health for the whole level; the 10 health
// added here must not come on top of that.
void UpgradeManager::LevelUp() {
    if (level >= maxLevel) return;
    ++level;
    FixScale();
    AllReferencesManager* hub = localReferencesManager;
    if (hub && hub->statsManager) hub->statsManager->IncreaseHealth(10);
    if (level == 2) {
        IncreaseUpgradesLeft();
        IncreaseUpgradesLeft();
    } else if (level <= 50 || level % 2 == 0) {
        IncreaseUpgradesLeft();
    }
    if (hub && hub->isPlayer && hub->playerMovement) hub->playerMovement->LevelUp();
    if (hub && hub->isAI && hub->aiMovement) hub->aiMovement->LevelUp();
    CheckForBaseUpgradeOrBuff();
}

// Worked values: level 11 gives 0.5 + 0.11 = 0.61, level 46 gives 0.995, and at level 47 the
// growth of 0.506 is cut to 0.5, so the scale stays at 1. It is computed from the level alone, so
// calling it again changes nothing.
void UpgradeManager::FixScale() {
    float s = 0.5f + std::min(static_cast<float>(level - 1) * 0.011f, 0.5f);
    engine::Transform* root = localReferencesManager && localReferencesManager->thisTr
                                  ? localReferencesManager->thisTr
                                  : &transform();
    root->SetLocalScale(engine::Vector3(s));
}

// ---- Upgrade points -------------------------------------------------------------------------------------

int& UpgradeManager::SpentPoints(UpgradeType type) {
    // The table row holds a pointer to a member, so one shared table serves all tanks. The result
    // is a reference: UpgradeStat writes the counter through it.
    return this->*Stat(type).spentPoints;
}

// The cap is tested against points earned, not points left, so spending a point does not make room
// for another. The same panel animation is used here and in DecreaseUpgradesLeft; the stateClose
// tests make it run here only on a closed panel and there only on an open one.
void UpgradeManager::IncreaseUpgradesLeft() {
    if (countUpgrades >= maxUpgrades) return;
    ++upgradesLeft;
    AllReferencesManager* hub = localReferencesManager;
    if (hub && hub->isPlayer && hub->gameUi_Manager) {
        GameUi_Manager& hud = *hub->gameUi_Manager;
        SetNumber(hud.game_Gui.upgradesLeftText, upgradesLeft);
        if (hud.stateClose) hud.LevelUpPanelAnimation();
    }
    ++countUpgrades;
}

// Has no lower bound of its own; Upgrade checks that a point is left before it calls this.
void UpgradeManager::DecreaseUpgradesLeft() {
    --upgradesLeft;
    AllReferencesManager* hub = localReferencesManager;
    if (hub && hub->isPlayer && hub->gameUi_Manager) {
        GameUi_Manager& hud = *hub->gameUi_Manager;
        SetNumber(hud.game_Gui.upgradesLeftText, upgradesLeft);
        if (upgradesLeft == 0 && !hud.stateClose) hud.LevelUpPanelAnimation();
    }
}

// The stat is raised first, so CheckMaxDisableButtons already sees the new count and the tenth
// point locks the button.
void UpgradeManager::Upgrade(UpgradeType type) {
    if (upgradesLeft <= 0 || SpentPoints(type) >= maxed) return;
    UpgradeStat(type, 1, false);
    DecreaseUpgradesLeft();
    CheckMaxDisableButtons();
}

// With 3 points and a class increment of 2, the stat gains 6. Without a class the increment is 0,
// but the points are still counted and take effect when SetBaseUpgrade calls RegainUpgrades. The
// HUD bar shows the number of points, not the stat's value.
void UpgradeManager::UpgradeStat(UpgradeType type, int amount, bool onlyStats) {
    const StatRow& row = Stat(type);
    AllReferencesManager* hub = localReferencesManager;
    float increment = currentBaseUpgrade ? currentBaseUpgrade->*row.classIncrement : 0.f;
    if (hub && hub->statsManager) row.increase(*hub->statsManager, increment * static_cast<float>(amount));
    if (onlyStats) return;
    int& counter = SpentPoints(type);
    counter += amount;
    if (hub && hub->isPlayer && hub->gameUi_Manager)
        if (engine::Slider* bar = hub->gameUi_Manager->game_Gui.StatBar(static_cast<int>(type)))
            bar->SetValue(static_cast<float>(counter));
}

void UpgradeManager::UpgradeMaxHealth(int amount, bool onlyStats) {
    UpgradeStat(UpgradeType::MAX_HEALTH, amount, onlyStats);
}
void UpgradeManager::UpgradeHealthRegen(int amount, bool onlyStats) {
    UpgradeStat(UpgradeType::HEALTH_REGEN, amount, onlyStats);
}
void UpgradeManager::UpgradeBodyDamage(int amount, bool onlyStats) {
    UpgradeStat(UpgradeType::BODY_DAMAGE, amount, onlyStats);
}
void UpgradeManager::UpgradeBulletSpeed(int amount, bool onlyStats) {
    UpgradeStat(UpgradeType::BULLET_SPEED, amount, onlyStats);
}
void UpgradeManager::UpgradeBulletDamage(int amount, bool onlyStats) {
    UpgradeStat(UpgradeType::BULLET_DAMAGE, amount, onlyStats);
}
void UpgradeManager::UpgradeReload(int amount, bool onlyStats) {
    UpgradeStat(UpgradeType::RELOAD, amount, onlyStats);
}
void UpgradeManager::UpgradeMovementSpeed(int amount, bool onlyStats) {
    UpgradeStat(UpgradeType::MOVEMENT_SPEED, amount, onlyStats);
}
void UpgradeManager::UpgradePenetration(int amount, bool onlyStats) {
    UpgradeStat(UpgradeType::PENETRATION, amount, onlyStats);
}

// Passes onlyStats as true because the points are already counted; otherwise 4 spent points would
// become 8 at a class change.
void UpgradeManager::RegainUpgrades() {
    for (const StatRow& row : StatTable())
        UpgradeStat(row.type, this->*row.spentPoints, true);
}

void UpgradeManager::CheckMaxDisableButtons() {
    AllReferencesManager* hub = localReferencesManager;
    if (!hub || !hub->isPlayer || !hub->gameUi_Manager) return;
    // The test for equality is enough for Upgrade, which adds one point at a time and stops at the
    // cap, so the count lands exactly on 10. Buttons are only switched off here.
    for (int i = 0; i < kUpgradeTypeCount; ++i)
        if (SpentPoints(static_cast<UpgradeType>(i)) == maxed)
            if (engine::Button* b = hub->gameUi_Manager->game_Gui.StatButton(i)) b->SetInteractable(false);
}

// The list can come back empty, either because all stats are capped or because only movement speed
// is open and the draw went against it, so a caller must check before picking from it.
const std::vector<UpgradeType>& UpgradeManager::GetAvailableUpgrades() {
    availableUpgrades_.clear();
    for (UpgradeType t : {UpgradeType::MAX_HEALTH, UpgradeType::HEALTH_REGEN, UpgradeType::BODY_DAMAGE,
                          UpgradeType::BULLET_SPEED, UpgradeType::BULLET_DAMAGE, UpgradeType::RELOAD})
        if (SpentPoints(t) < maxed) availableUpgrades_.push_back(t);
    // Bots put about half as many points into movement speed.
    if (MOVEMENT_SPEED < maxed && engine::Random::value() >= 0.5f)
        availableUpgrades_.push_back(UpgradeType::MOVEMENT_SPEED);
    if (PENETRATION < maxed) availableUpgrades_.push_back(UpgradeType::PENETRATION);
    return availableUpgrades_;
}

// ---- Class tree and buffs -------------------------------------------------------------------------------

void UpgradeManager::CheckForBaseUpgradeOrBuff() {
    // currentStage is 0 for the root class and rises by one per class, so each branch waits for
    // both the level and the class before it. A tank that skipped levels catches up one class at a
    // time: a bot at level 50 in the root class takes its first class, and the check at the end of
    // SetBaseUpgrade then takes the second and the third.
    if (level < 15) return;
    bool changed = false;
    if (level >= 15 && currentStage <= 0)
        changed = NextBaseUpgrade();
    else if (level >= 30 && currentStage == 1)
        changed = NextBaseUpgrade();
    else if (level >= 45 && currentStage == 2)
        changed = NextBaseUpgrade();
    // A class that was just offered or taken holds the buff back. A NOTHING buff counts as none,
    // so a bot that drew it draws again at its next level.
    if (level >= 60 && !changed && (!currentBuff || currentBuff->type == BuffType::NOTHING)) NextBuff();
}

// For the player, true means only that the choice was opened; currentStage stays the same until
// SetBaseUpgrade runs, so later levels offer it again. For a bot the class is already in effect on
// return, along with any further class reached through the nested check.
bool UpgradeManager::NextBaseUpgrade() {
    AllReferencesManager* hub = localReferencesManager;
    GameController* gc = hub ? hub->gameController : nullptr;
    if (!gc) return false;
    if (hub->isPlayer) {
        const std::vector<BaseUpgrade*>& children = gc->GetAvailableUpgrades(currentBaseUpgrade);
        if (children.empty()) return false;
        if (hub->gameUi_Manager) hub->gameUi_Manager->OpenUpgradesButtons(children);
        return true;
    }
    if (hub->isAI) {
        BaseUpgrade* next = gc->GetRandomUpgrade(currentBaseUpgrade);
        if (!next) return false;
        SetBaseUpgrade(next);
        return true;
    }
    return false;
}

// A bot's buff takes effect at once, while the player's currentBuff stays as it is until SetBuff
// is called.
void UpgradeManager::NextBuff() {
    AllReferencesManager* hub = localReferencesManager;
    GameController* gc = hub ? hub->gameController : nullptr;
    if (!gc) return;
    if (hub->isPlayer) {
        if (hub->gameUi_Manager) hub->gameUi_Manager->OpenBuffsButtons(gc->GetAvailableBuffs());
    } else if (hub->isAI) {
        currentBuff = gc->GetRandomBuff();
        ApplyBuff();
    }
}

void UpgradeManager::SetBaseUpgrade(BaseUpgrade* bu) {
    if (!bu) return;
    AllReferencesManager* hub = localReferencesManager;
    currentBaseUpgrade = bu;
    ++currentStage;
    // Must run before the shoot manager is given *currentCanon below, or it would get the previous
    // class's cannons.
    SetCanons(bu->name);
    MobGeneratingManager* drones = hub ? hub->mobGeneratingManager : nullptr;
    if (bu->cannonType != CannonType::MOB_GENERATING_CANNONS) {
        if (drones) drones->Stop();
        if (hub && hub->shootManager && currentCanon) hub->shootManager->SetCanons(*currentCanon);
    } else {
        if (drones) drones->Stop();
        // A bot out of view starts without drones; BecameVisible begins them once it is seen.
        bool visibleBot = hub && hub->isAI && hub->visibilityManager && hub->visibilityManager->isVisible;
        if (drones && hub && (hub->isPlayer || visibleBot)) drones->Begin();
    }
    if (hub && hub->isPlayer && hub->smoothCameraFollow)
        hub->smoothCameraFollow->IncreaseFieldOfView(bu->FOV);
    StatsManager* stats = hub ? hub->statsManager : nullptr;
    // The order matters: the stats are initialized first, then the spent points, the buff and the
    // level health go on top. Anything added before this call would not be part of the new class's
    // stats. At level 15 the last step adds 150.
    if (stats) stats->InitializeStats();
    RegainUpgrades();
    ApplyBuff();
    if (stats) stats->IncreaseHealth(static_cast<float>(level) * 10.f);
    CheckForBaseUpgradeOrBuff();
}

void UpgradeManager::SetBuff(const BuffInfo* buff) {
    currentBuff = buff;
    ApplyBuff();
}

void UpgradeManager::ApplyBuff() {
    if (!currentBuff || currentBuff->type == BuffType::NOTHING) return;
    AllReferencesManager* hub = localReferencesManager;
    if (hub && hub->statsManager) hub->statsManager->ApplyBuff(currentBuff);
    ApplyBuffParticles();
}

// Only switches an effect on; RemoveBuffParticles, called from Reset, switches them off.
void UpgradeManager::ApplyBuffParticles() {
    if (!currentBuff) return;
    switch (currentBuff->type) {
    case BuffType::DAMAGE:
        Show(buffDamage, true);
        break;
    case BuffType::HEALTH:
        Show(buffHealth, true);
        break;
    case BuffType::SPEED:
        Show(buffSpeed, true);
        break;
    case BuffType::HEAL:
        Show(buffHeal, true);
        break;
    case BuffType::NOTHING:
        break;
    }
}

void UpgradeManager::RemoveBuffParticles() {
    Show(buffDamage, false);
    Show(buffSpeed, false);
    Show(buffHealth, false);
    Show(buffHeal, false);
}

// The old set is hidden before the search, so it disappears even when no set bears the new name.
// The index found is a child position and also selects the record in cannonSets_, so the order of
// the sets under the container must not change once the records are built.
void UpgradeManager::SetCanons(std::string_view ID) {
    if (currentCanon && currentCanon->parent) currentCanon->parent->SetActive(false);
    engine::Transform& root = localReferencesManager && localReferencesManager->thisTr
                                  ? *localReferencesManager->thisTr
                                  : transform();
    // The sets are expected two levels down, under the first child of the root's first child; a
    // tank built otherwise is treated as having no matching set.
    engine::Transform* container =
        root.childCount() > 0 && root.GetChild(0)->childCount() > 0 ? root.GetChild(0)->GetChild(0) : nullptr;
    int index = -1;
    if (container)
        for (int i = 0; i < container->childCount(); ++i)
            if (container->GetChild(i)->gameObject().name() == ID) {
                index = i;
                break;
            }
    if (index < 0) {
        engine::Log::Warning("UpgradeManager", "this tank has no cannon set for the class it took");
        // An empty record rather than null, so SetBaseUpgrade still passes it on and the previous
        // class's cannons stop being used.
        currentCanon = &kNoCannons;
        return;
    }
    if (cannonSets_.empty()) {
        // Every set's record at the first class change, so a bot climbing the tree mid-match
        // never allocates.
        cannonSets_.resize(static_cast<std::size_t>(container->childCount()));
        for (int s = 0; s < container->childCount(); ++s) {
            engine::Transform* setTr = container->GetChild(s);
            std::vector<engine::Transform*> canons, barrels;
            for (int i = 0; i < setTr->childCount(); ++i) {
                engine::Transform* canon = setTr->GetChild(i);
                canons.push_back(canon);
                // A cannon without children serves as its own barrel, which keeps both lists the
                // same length and in the same order.
                barrels.push_back(canon->childCount() > 0 ? canon->GetChild(0) : canon);
            }
            cannonSets_[static_cast<std::size_t>(s)] =
                CannonInfo(&setTr->gameObject(), std::move(canons), std::move(barrels));
        }
    }
    CannonInfo& set = cannonSets_[static_cast<std::size_t>(index)];
    set.parent->SetActive(true);
    // Points into cannonSets_, so that vector must not be resized while the pointer is in use; it
    // is filled once and cleared only together with currentCanon.
    currentCanon = &set;
}

// ---- Visibility (bots) and developer operations ---------------------------------------------------------

void UpgradeManager::BecameInvisible() {
    AllReferencesManager* hub = localReferencesManager;
    if (!hub || !hub->isAI || !currentBaseUpgrade) return;
    if (currentBaseUpgrade->cannonType == CannonType::MOB_GENERATING_CANNONS && hub->mobGeneratingManager)
        hub->mobGeneratingManager->Stop();
}

void UpgradeManager::BecameVisible() {
    AllReferencesManager* hub = localReferencesManager;
    if (!hub || !hub->isAI || !currentBaseUpgrade) return;
    if (currentBaseUpgrade->cannonType == CannonType::MOB_GENERATING_CANNONS && hub->mobGeneratingManager)
        hub->mobGeneratingManager->Begin();
}

void UpgradeManager::Debug_EarnLevel(int levels) {
    if (levels <= 0) return;
    GameController* gc = localReferencesManager ? localReferencesManager->gameController : nullptr;
    if (!gc) return;
    // The starting level is fixed because EarnExp raises level inside the loop. From level 5,
    // three levels cost the steps of 5, 6 and 7; reading level afresh would already ask for 7 on
    // the second pass. A bot's ceiling still applies to each gain.
    const int l0 = level;
    for (int i = 0; i < levels; ++i)
        EarnExp(gc->ExpPerLevel(l0 + i));
}

void UpgradeManager::Debug_Die() {
    AllReferencesManager* hub = localReferencesManager;
    if (!hub) return;
    if (hub->isPlayer && hub->playerMovement)
        hub->playerMovement->Die();
    else if (hub->isAI && hub->aiMovement)
        hub->aiMovement->Die();
}

void UpgradeManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(localReferencesManager);
    map.Remap(buffDamage);
    map.Remap(buffSpeed);
    map.Remap(buffHealth);
    map.Remap(buffHeal);
    // A copy builds its own cannon records from its own hierarchy.
    cannonSets_.clear();
    // SetCanons begins by hiding the parent of currentCanon, so a pointer carried over from the
    // source tank would switch off that tank's cannons.
    currentCanon = nullptr;
}

} // namespace polytank
