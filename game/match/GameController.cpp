/*
 * Applies the match's difficulty to the bots' numbers and answers searches in the class and buff
 * catalogues. Awake settles the difficulty and indexes the classes, which the class searches
 * depend on; Start then launches the two repeating bot routines outside the multiplayer scene. The
 * difficulty getters compare `currentDifficulty` on each call, so a later SetDifficulty takes
 * effect at the next query.
 */
#include "game/match/GameController.h"

#include "game/bots/AIEnemies_Manager.h"
#include "game/core/Difficutly.h"
#include "game/core/ServiceLookup.h"
#include "game/devtools/DebugCanvas.h"
#include "game/match/AllReferencesManager.h"
#include "game/persistence/Prefs_Saves.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"

#include <limits>

namespace polytank {

// ---- Creation and first frame ---------------------------------------------------------------

void GameController::Awake() {
    currentDifficulty = Prefs_Saves::LoadDifficulty();
    // Copied before the override below, so it keeps the loaded value while `currentDifficulty`
    // becomes RANKED.
    currentDifficultyUI = currentDifficulty;
    // Single-player matches always run at the hardest difficulty; the menus only show another.
    if (currentDifficulty != Difficutly::RANKED) {
        Prefs_Saves::SaveDifficulty(Difficutly::RANKED);
        currentDifficulty = Difficutly::RANKED;
        engine::PlayerPrefs::Save();
    }
    if (player) player->gameObject().SetActive(false);
    // Must come before GetFirstUpgrade, which validates the index and reads the root from it.
    IndexCatalogue();
    tutorialUpgrade = GetFirstUpgrade();
}

void GameController::Start() {
    // Leaving here means that no bot manager is looked up and neither routine starts in a
    // multiplayer match.
    if (scene().name() == "MultiplayerScene") return;
    aiEnemies_Manager = FindService<AIEnemies_Manager>(scene(), "AIEnemies_Manager");
    StartRoutine("RefreshScores_AI", RefreshScores_AI());
    StartRoutine("RefreshAI", RefreshAI());
}

// ---- Difficulty -------------------------------------------------------------------------------

void GameController::SetDifficulty(std::string_view difficulty) {
    currentDifficulty = difficulty;
}

void GameController::SetDifficultyUI(std::string_view difficultyUI) {
    currentDifficultyUI = difficultyUI;
}

// An unrecognised difficulty gets the same neutral factor as INTERMEDIATE.
float GameController::GetDifficulty_StatsMultiplayer() const {
    if (currentDifficulty == Difficutly::BEGINNER) return 0.75f;
    if (currentDifficulty == Difficutly::INTERMEDIATE) return 1.f;
    if (currentDifficulty == Difficutly::RANKED) return 1.25f;
    return 1.f;
}

// The upper bound of an integer Range is excluded: INTERMEDIATE draws 0 to 2, and RANKED draws 0
// to 4 with the default `maxUpgradeStats` of 5. An unrecognised difficulty gives level 0.
int GameController::GetDifficulty_StatsUpgradeLevel() const {
    if (currentDifficulty == Difficutly::BEGINNER) return 0;
    if (currentDifficulty == Difficutly::INTERMEDIATE) return engine::Random::Range(0, 3);
    if (currentDifficulty == Difficutly::RANKED) return engine::Random::Range(0, maxUpgradeStats);
    return 0;
}

engine::Quaternion GameController::GetDifficulty_RandomLookDir() const {
    if (currentDifficulty == Difficutly::BEGINNER)
        return engine::Quat::AngleAxis(engine::Random::Range(-20.f, 20.f), engine::Vec::up);
    if (currentDifficulty == Difficutly::INTERMEDIATE)
        return engine::Quat::AngleAxis(engine::Random::Range(-10.f, 10.f), engine::Vec::up);
    return engine::Quat::Identity();
}

// Limits are inclusive and tested from the nearest outwards, so the first match wins. At
// INTERMEDIATE a distance of 10 fails the 6 test, passes the 12 test and gives 0.7; beyond 20 it
// is 0.5. RANKED and unrecognised values run at full force.
float GameController::GetDifficulty_RunSpeedMultiplier(float distance) const {
    if (currentDifficulty == Difficutly::BEGINNER) return distance <= 12.f ? 0.7f : 0.5f;
    if (currentDifficulty == Difficutly::INTERMEDIATE) {
        if (distance <= 6.f) return 0.8f;
        if (distance <= 12.f) return 0.7f;
        if (distance <= 20.f) return 0.6f;
        return 0.5f;
    }
    return 1.f;
}

void GameController::HittedMaxLevel(bool hitted) {
    if (!hitted) {
        hittedMaxLevelTime = 0;
        return;
    }
    // 0 means "not reached", so a level 50 reached on the very first frame still counts.
    float now = engine::Time::time();
    // For floats, `min()` is the smallest positive normal value, not the most negative one, so the
    // result differs from 0 yet is practically the start time.
    hittedMaxLevelTime = now > 0.f ? now : std::numeric_limits<float>::min();
}

// ---- Class catalogue ----------------------------------------------------------------------------

void GameController::IndexCatalogue() {
    classTree_.Build(baseUpgrades);
}

BaseUpgrade* GameController::GetFirstUpgrade() {
    // A change to `baseUpgrades` has to be followed by IndexCatalogue, or this check fails; the
    // other class searches make the same check.
    POLY_VALIDATE(classTree_.Indexes(baseUpgrades), "the class catalogue changed after it was indexed");
    return classTree_.Root();
}

const std::vector<BaseUpgrade*>& GameController::GetAvailableUpgrades(const BaseUpgrade* bu) {
    POLY_VALIDATE(classTree_.Indexes(baseUpgrades), "the class catalogue changed after it was indexed");
    return classTree_.Children(bu);
}

BaseUpgrade* GameController::GetRandomUpgrade(const BaseUpgrade* bu) {
    const std::vector<BaseUpgrade*>& children = GetAvailableUpgrades(bu);
    // A leaf class or a null `bu` ends here, before a draw from an empty range. With three
    // children the draw gives index 0, 1 or 2.
    if (children.empty()) return nullptr;
    return children[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(children.size())))];
}

BaseUpgrade* GameController::GetUpgradeParent(const BaseUpgrade* bu) {
    POLY_VALIDATE(classTree_.Indexes(baseUpgrades), "the class catalogue changed after it was indexed");
    return classTree_.Parent(bu);
}

BaseUpgrade* GameController::GetUpgradeByName(std::string_view name) {
    POLY_VALIDATE(classTree_.Indexes(baseUpgrades), "the class catalogue changed after it was indexed");
    if (BaseUpgrade* bu = classTree_.Find(name)) return bu;
    DebugCanvas::Log("GetUpgradeByName IS NULL");
    return nullptr;
}

// ---- Buff catalogue ---------------------------------------------------------------------------

const BuffInfo* GameController::GetRandomBuff() const {
    // The result points into `buffs`, so it must not be kept across a change to that vector.
    // GetBuffByID hands out the same kind of pointer.
    if (buffs.empty()) return nullptr;
    return &buffs[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(buffs.size())))];
}

const BuffInfo* GameController::GetBuffByID(int ID) const {
    for (const BuffInfo& b : buffs)
        if (b.ID == ID) return &b;
    return nullptr;
}

// ---- Bots ---------------------------------------------------------------------------------------

// RefreshAI is in BotRefresh.cpp and RefreshScores_AI in Scoreboard.cpp.

void GameController::KillHighEnemies() {
    if (aiEnemies_Manager) aiEnemies_Manager->KillHighEnemies();
}

} // namespace polytank
