/*
 * Keeps the player's progress in the key-value store, one string key per value, with no copy held
 * in memory. Saves_Creation fills in the missing keys and holds the one flush here. The Save and
 * Load methods then work straight on the store: SaveConsumables adds to the stored total, the
 * best-score saves write only a higher score, and the player's name is cleaned in both directions.
 */
#include "game/persistence/Prefs_Saves.h"

#include "game/persistence/StoredFlag.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/store/KeyValueStore.h"

#include <climits>
#include <cstdint>

namespace polytank {

namespace {
using engine::PlayerPrefs::GetInt;
using engine::PlayerPrefs::GetString;
using engine::PlayerPrefs::HasKey;
using engine::PlayerPrefs::SetInt;
using engine::PlayerPrefs::SetString;

constexpr const char* kConsumables = "Consumables";
constexpr const char* kPlayerName = "PlayerName";
// The spelling is part of the stored format and is repeated among the reserved names in
// SkinCatalogue.cpp; changing it would leave difficulties already saved unread.
constexpr const char* kDifficulty = "Difficutly";
constexpr const char* kBestScoreOld = "BestScore";
constexpr const char* kBestScoreBEGINNER = "BestScoreBEGINNER";
constexpr const char* kBestScoreINTERMEDIATE = "BestScoreINTERMEDIATE";
constexpr const char* kBestScoreRANKED = "BestScoreRANKED";
constexpr const char* kBestScoreMP = "BestScoreMP";
constexpr const char* kHealthLvL = "HealthLvL";
constexpr const char* kHealLvL = "HealLvL";
constexpr const char* kSpeedLvL = "SpeedLvL";
constexpr const char* kBodyDamageLvL = "BodyDamageLvL";
constexpr const char* kDamageLvL = "DamageLvL";
constexpr const char* kAttackSpeedLvL = "AttackSpeedLvL";
constexpr const char* kBulletSpeedLvL = "BulletSpeedLvL";
constexpr const char* kBulletPenetrationLvL = "BulletPenetrationLvL";
constexpr const char* kServerRegion = "ServerRegion";
constexpr const char* kRunOnlyOnce = "RunOnlyOnce";
constexpr const char* kTermsAccepted = "TermsAccepted";

// Writes only a strictly higher score: with 120 stored, 120 returns false and changes nothing,
// while 121 is stored and returns true.
bool SaveBest(const char* key, int score) {
    if (GetInt(key) >= score) return false;
    SetInt(key, score);
    return true;
}

// Leaves an existing value alone. The result counts as 1 or 0 in the sum Saves_Creation keeps.
bool CreateInt(const char* key, int value) {
    if (HasKey(key)) return false;
    SetInt(key, value);
    return true;
}

bool CreateString(const char* key, const char* value) {
    if (HasKey(key)) return false;
    SetString(key, value);
    return true;
}
} // namespace

// Creates keys before looking at RunOnlyOnce, so a store that has already had its first launch
// still gains the keys it lacks. Such late additions are neither logged nor flushed here.
void Prefs_Saves::Saves_Creation() {
    int created = 0;
    created += CreateInt(kConsumables, 0);
    created += CreateString(kPlayerName, "");
    created += CreateString(kDifficulty, "RANKED");
    // Of the four bests only INTERMEDIATE takes over an old score: an old best of 340 starts it at
    // 340 and the others at 0. Once the key exists, later launches leave it alone.
    created += CreateInt(kBestScoreBEGINNER, 0);
    // A store from before best scores were kept per difficulty carries its one best here.
    created += CreateInt(kBestScoreINTERMEDIATE, GetInt(kBestScoreOld));
    created += CreateInt(kBestScoreRANKED, 0);
    created += CreateInt(kBestScoreMP, 0);
    for (const char* key : {kHealthLvL, kHealLvL, kSpeedLvL, kBodyDamageLvL, kDamageLvL, kAttackSpeedLvL,
                            kBulletSpeedLvL, kBulletPenetrationLvL})
        created += CreateInt(key, 0);
    created += CreateString(kServerRegion, "USA");
    // Seven keys before the loop, eight levels in it and the region after it make 16. A key added
    // above must be counted here too, or a first launch no longer matches and skips the flush.
    constexpr int kKeys = 16;

    if (HasKey(kRunOnlyOnce)) return;
    // Set before the flush so the marker is written along with the new keys. If only 3 of the 16
    // were missing, the marker is still set but nothing is flushed.
    SaveFlag(kRunOnlyOnce, true);
    if (created == kKeys) {
        engine::Log::Info("Prefs", "progress keys created");
        engine::PlayerPrefs::Save();
    }
}

void Prefs_Saves::CreateTermsAccepted() {
    if (!HasKey(kTermsAccepted)) SaveFlag(kTermsAccepted, false);
}

// The sum is made in 64 bits, where two ints cannot overflow: 2147483600 stored plus 100 gives
// 2147483700, which is cut to 2147483647. A negative amount spends.
void Prefs_Saves::SaveConsumables(int newConsumables) {
    // Saturates instead of wrapping: a huge reward must never turn a gem total negative.
    std::int64_t total = static_cast<std::int64_t>(LoadConsumables()) + newConsumables;
    if (total > INT_MAX) total = INT_MAX;
    if (total < INT_MIN) total = INT_MIN;
    SetInt(kConsumables, static_cast<int>(total));
}
int Prefs_Saves::LoadConsumables() {
    return GetInt(kConsumables);
}

void Prefs_Saves::SavePlayer_Name(std::string_view name) {
    SetString(kPlayerName, engine::Utf8::Printable(name, kPlayerNameLimit));
}
std::string Prefs_Saves::LoadPlayer_Name() {
    return engine::Utf8::Printable(GetString(kPlayerName), kPlayerNameLimit);
}
void Prefs_Saves::SaveDifficulty(std::string_view difficulty) {
    SetString(kDifficulty, difficulty);
}
std::string Prefs_Saves::LoadDifficulty() {
    return GetString(kDifficulty);
}
void Prefs_Saves::SaveServerRegion(std::string_view region) {
    SetString(kServerRegion, region);
}
std::string Prefs_Saves::LoadServerRegion() {
    return GetString(kServerRegion);
}

bool Prefs_Saves::SaveBestScoreBEGINNER(int score) {
    return SaveBest(kBestScoreBEGINNER, score);
}
bool Prefs_Saves::SaveBestScoreINTERMEDIATE(int score) {
    return SaveBest(kBestScoreINTERMEDIATE, score);
}
bool Prefs_Saves::SaveBestScoreRANKED(int score) {
    return SaveBest(kBestScoreRANKED, score);
}
bool Prefs_Saves::SaveBestScoreMP(int score) {
    return SaveBest(kBestScoreMP, score);
}
int Prefs_Saves::LoadBestScoreBEGINNER() {
    return GetInt(kBestScoreBEGINNER);
}
int Prefs_Saves::LoadBestScoreINTERMEDIATE() {
    return GetInt(kBestScoreINTERMEDIATE);
}
int Prefs_Saves::LoadBestScoreRANKED() {
    return GetInt(kBestScoreRANKED);
}
int Prefs_Saves::LoadBestScoreMP() {
    return GetInt(kBestScoreMP);
}

void Prefs_Saves::SaveTermsAccepted(bool status) {
    SaveFlag(kTermsAccepted, status);
}
bool Prefs_Saves::LoadTermsAccepted() {
    return LoadFlag(kTermsAccepted);
}
// Saves_Creation tests only that this key exists, so saving false does not bring its first-launch
// branch back.
void Prefs_Saves::SaveRunOnlyOnce(bool status) {
    SaveFlag(kRunOnlyOnce, status);
}
bool Prefs_Saves::LoadRunOnlyOnce() {
    return LoadFlag(kRunOnlyOnce);
}

// Like the other level saves, stores the level itself, not a step up, and accepts a lower one as
// readily as a higher.
void Prefs_Saves::SaveHealthLvL(int lvl) {
    SetInt(kHealthLvL, lvl);
}
int Prefs_Saves::LoadHealthLvL() {
    return GetInt(kHealthLvL);
}
void Prefs_Saves::SaveHealLvL(int lvl) {
    SetInt(kHealLvL, lvl);
}
int Prefs_Saves::LoadHealLvL() {
    return GetInt(kHealLvL);
}
void Prefs_Saves::SaveSpeedLvL(int lvl) {
    SetInt(kSpeedLvL, lvl);
}
int Prefs_Saves::LoadSpeedLvL() {
    return GetInt(kSpeedLvL);
}
void Prefs_Saves::SaveBodyDamageLvL(int lvl) {
    SetInt(kBodyDamageLvL, lvl);
}
int Prefs_Saves::LoadBodyDamageLvL() {
    return GetInt(kBodyDamageLvL);
}
void Prefs_Saves::SaveDamageLvL(int lvl) {
    SetInt(kDamageLvL, lvl);
}
int Prefs_Saves::LoadDamageLvL() {
    return GetInt(kDamageLvL);
}
void Prefs_Saves::SaveAttackSpeedLvL(int lvl) {
    SetInt(kAttackSpeedLvL, lvl);
}
int Prefs_Saves::LoadAttackSpeedLvL() {
    return GetInt(kAttackSpeedLvL);
}
void Prefs_Saves::SaveBulletSpeedLvL(int lvl) {
    SetInt(kBulletSpeedLvL, lvl);
}
int Prefs_Saves::LoadBulletSpeedLvL() {
    return GetInt(kBulletSpeedLvL);
}
void Prefs_Saves::SaveBulletPenetrationLvL(int lvl) {
    SetInt(kBulletPenetrationLvL, lvl);
}
int Prefs_Saves::LoadBulletPenetrationLvL() {
    return GetInt(kBulletPenetrationLvL);
}

} // namespace polytank
