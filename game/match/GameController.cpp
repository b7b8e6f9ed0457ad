#include "game/match/GameController.h"

#include "game/bots/AIEnemies_Manager.h"
#include "game/core/Difficutly.h"
#include "game/devtools/DebugCanvas.h"
#include "game/match/AllReferencesManager.h"
#include "game/persistence/Prefs_Saves.h"
#include "game/weapons/MobMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"

#include <charconv>
#include <limits>

namespace polytank {

// ---- Creation and first frame ---------------------------------------------------------------

void GameController::Awake() {
    currentDifficulty = Prefs_Saves::LoadDifficulty();
    currentDifficultyUI = currentDifficulty;
    // Single-player matches always run at the hardest difficulty; the menus only show another.
    if (currentDifficulty != Difficutly::RANKED) {
        Prefs_Saves::SaveDifficulty(Difficutly::RANKED);
        currentDifficulty = Difficutly::RANKED;
        engine::PlayerPrefs::Save();
    }
    if (player) player->gameObject().SetActive(false);
    IndexCatalogue();
    tutorialUpgrade = GetFirstUpgrade();
}

void GameController::Start() {
    if (scene().name() == "MultiplayerScene") return;
    engine::GameObject* spawner = scene().FindWithTag("AIEnemies_Manager");
    aiEnemies_Manager = spawner ? spawner->GetComponent<AIEnemies_Manager>() : nullptr;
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

float GameController::GetDifficulty_StatsMultiplayer() const {
    if (currentDifficulty == Difficutly::BEGINNER) return 0.75f;
    if (currentDifficulty == Difficutly::INTERMEDIATE) return 1.f;
    if (currentDifficulty == Difficutly::RANKED) return 1.25f;
    return 1.f;
}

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
    hittedMaxLevelTime = now > 0.f ? now : std::numeric_limits<float>::min();
}

// ---- Experience -------------------------------------------------------------------------------

float GameController::ExpPerLevel(int level) const {
    if (customLevels.empty()) return 0.f;
    std::size_t row = customLevels.size();
    for (std::size_t i = 0; i < customLevels.size(); ++i)
        if (customLevels[i].level >= level) {
            row = i;
            break;
        }
    int previousLevel = 0;
    float previousExp = 0.f;
    // Levels above the table follow the first segment's slope.
    if (row == 0 || row == customLevels.size()) {
        row = 0;
    } else {
        previousLevel = customLevels[row - 1].level;
        previousExp = customLevels[row - 1].exp;
    }
    const int n = customLevels[row].level - previousLevel;
    const float segment = customLevels[row].exp - previousExp;
    const float steps = static_cast<float>(n) * 0.5f * static_cast<float>(n + 1);
    return segment / steps * static_cast<float>(level - previousLevel);
}

float GameController::GetTotalExpForLevel(int level) const {
    float total = 0.f;
    for (int l = 0; l < level; ++l)
        total += ExpPerLevel(l);
    return total;
}

float GameController::GetMagicNumber(int level, float exp) const {
    return exp / (static_cast<float>(level) * 0.5f * static_cast<float>(level + 1));
}

// ---- Class catalogue ----------------------------------------------------------------------------

void GameController::IndexCatalogue() {
    children_.assign(baseUpgrades.size(), {});
    for (std::size_t i = 0; i < baseUpgrades.size(); ++i)
        for (BaseUpgrade& child : baseUpgrades)
            if (child.parent == baseUpgrades[i].name) children_[i].push_back(&child);
    scratchChildren_.reserve(baseUpgrades.size());
    indexedData_ = baseUpgrades.data();
    indexedSize_ = baseUpgrades.size();
}

BaseUpgrade* GameController::GetFirstUpgrade() {
    for (BaseUpgrade& bu : baseUpgrades)
        if (bu.parent.empty()) return &bu;
    return baseUpgrades.empty() ? nullptr : &baseUpgrades.front();
}

const std::vector<BaseUpgrade*>& GameController::GetAvailableUpgrades(const BaseUpgrade* bu) {
    if (!bu) return noClasses_;
    if (indexedData_ != baseUpgrades.data() || indexedSize_ != baseUpgrades.size()) IndexCatalogue();
    if (!baseUpgrades.empty() && bu >= baseUpgrades.data() && bu < baseUpgrades.data() + baseUpgrades.size())
        return children_[static_cast<std::size_t>(bu - baseUpgrades.data())];
    // A class from outside the catalogue: its children are found by its name.
    scratchChildren_.clear();
    for (BaseUpgrade& child : baseUpgrades)
        if (child.parent == bu->name) scratchChildren_.push_back(&child);
    return scratchChildren_;
}

BaseUpgrade* GameController::GetRandomUpgrade(const BaseUpgrade* bu) {
    const std::vector<BaseUpgrade*>& children = GetAvailableUpgrades(bu);
    if (children.empty()) return nullptr;
    return children[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(children.size())))];
}

BaseUpgrade* GameController::GetUpgradeParent(const BaseUpgrade* bu) {
    if (!bu || bu->parent.empty()) return nullptr;
    for (BaseUpgrade& candidate : baseUpgrades)
        if (candidate.name == bu->parent) return &candidate;
    return nullptr;
}

BaseUpgrade* GameController::GetUpgradeByName(std::string_view name) {
    for (BaseUpgrade& bu : baseUpgrades)
        if (bu.name == name) return &bu;
    DebugCanvas::Log("GetUpgradeByName IS NULL");
    return nullptr;
}

// ---- Buff catalogue ---------------------------------------------------------------------------

const BuffInfo* GameController::GetRandomBuff() const {
    if (buffs.empty()) return nullptr;
    return &buffs[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(buffs.size())))];
}

const BuffInfo* GameController::GetBuffByID(int ID) const {
    for (const BuffInfo& b : buffs)
        if (b.ID == ID) return &b;
    return nullptr;
}

// ---- Registry -----------------------------------------------------------------------------------

int GameController::GetNextBulletID() {
    std::lock_guard<std::mutex> guard(lockOBJ.mutex);
    return ++bullet_mob_counter;
}

int GameController::GetNextMultiplayerBulletID() {
    return ++bullet_mob_counter_multi;
}

void GameController::AddBullet(const std::string& key, const BulletInfo& value) {
    if (bulletsInRoom.count(key)) return;
    auto [it, inserted] = bulletsInRoom.emplace(key, value);
    bulletsInOrder.push_back(&it->second);
    std::lock_guard<std::mutex> guard(bulletsAndMobsLock.mutex);
    bulletsAndMobsInRoom.emplace(key, value.gameObject);
}

void GameController::AddMob(const std::string& key, const MobInfo& value) {
    if (mobsInRoom.count(key)) return;
    auto [it, inserted] = mobsInRoom.emplace(key, value);
    // The drone steers by the registry's copy of its record.
    if (it->second.mobMovement) it->second.mobMovement->mob = &it->second;
    if (bulletsAndMobsInRoom.count(key)) return;
    std::lock_guard<std::mutex> guard(bulletsAndMobsLock.mutex);
    bulletsAndMobsInRoom.emplace(key, value.gameObject);
}

void GameController::DisableBullet(const std::string& key) {
    const std::string* found = &key;
    if (!bulletsAndMobsInRoom.count(key)) {
        int id = 0;
        auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
        if (ec == std::errc() && end == key.data() + key.size()) {
            for (const auto& [name, info] : bulletsInRoom)
                if (info.ID == id) {
                    found = &name;
                    break;
                }
        }
    }
    auto it = bulletsAndMobsInRoom.find(*found);
    if (it == bulletsAndMobsInRoom.end()) {
        DebugCanvas::Log("GameController DisableBullet does not contail key");
        return;
    }
    if (it->second) it->second->SetActive(false);
}

// ---- Bots ---------------------------------------------------------------------------------------

// RefreshAI is in BotRefresh.cpp and RefreshScores_AI in Scoreboard.cpp.

void GameController::KillHighEnemies() {
    if (aiEnemies_Manager) aiEnemies_Manager->KillHighEnemies();
}

} // namespace polytank
