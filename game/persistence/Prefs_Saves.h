#pragma once
// Progress and economy keys of the persistent store: gems, best scores per difficulty, the
// stored difficulty, the player's name, the permanent stat levels, terms acceptance. Each key
// has one Save and one Load; Saves never flush.

#include <string>
#include <string_view>

namespace polytank {

struct Prefs_Saves {
    /// Most characters of a player's name: the name field's limit, and what is kept of a stored
    /// name however it got into the store.
    static constexpr int kPlayerNameLimit = 24;

    /// Creates every missing progress key with its default; a first launch logs and flushes.
    static void Saves_Creation();
    /// Creates "TermsAccepted" (false) when missing.
    static void CreateTermsAccepted();

    /// Adds `newConsumables` (signed) to the stored gems, saturating at the int range.
    static void SaveConsumables(int newConsumables);
    static int LoadConsumables();
    /// Stores `name` as the name field would take it: printable characters only (valid UTF-8, no
    /// control characters), at most kPlayerNameLimit of them.
    static void SavePlayer_Name(std::string_view name);
    /// The stored name cleaned the same way, so a name written into the store by anything else
    /// (an older version, an edited file) is shown as safely as a typed one.
    static std::string LoadPlayer_Name();
    static void SaveDifficulty(std::string_view difficulty);
    static std::string LoadDifficulty();
    static void SaveServerRegion(std::string_view region);
    static std::string LoadServerRegion();

    /// Each stores `score` and returns true when it beats the stored best.
    static bool SaveBestScoreBEGINNER(int score);
    static bool SaveBestScoreINTERMEDIATE(int score);
    static bool SaveBestScoreRANKED(int score);
    static bool SaveBestScoreMP(int score);
    static int LoadBestScoreBEGINNER();
    static int LoadBestScoreINTERMEDIATE();
    static int LoadBestScoreRANKED();
    static int LoadBestScoreMP();

    static void SaveTermsAccepted(bool status);
    static bool LoadTermsAccepted();
    static void SaveRunOnlyOnce(bool status);
    static bool LoadRunOnlyOnce();

    static void SaveHealthLvL(int lvl);
    static int LoadHealthLvL();
    static void SaveHealLvL(int lvl);
    static int LoadHealLvL();
    static void SaveSpeedLvL(int lvl);
    static int LoadSpeedLvL();
    static void SaveBodyDamageLvL(int lvl);
    static int LoadBodyDamageLvL();
    static void SaveDamageLvL(int lvl);
    static int LoadDamageLvL();
    static void SaveAttackSpeedLvL(int lvl);
    static int LoadAttackSpeedLvL();
    static void SaveBulletSpeedLvL(int lvl);
    static int LoadBulletSpeedLvL();
    static void SaveBulletPenetrationLvL(int lvl);
    static int LoadBulletPenetrationLvL();
};

} // namespace polytank
