// Stored progress and options: key creation on first and later launches, the older best-score
// key, boolean and best-score rules, and the gem total.
#include "game/persistence/FirstSave_SetUp.h"
#include "game/persistence/Prefs_Saves.h"
#include "game/persistence/Prefs_Settings.h"

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

using namespace polytank;
using engine::Log::Level;

namespace {

// Each test works on a fresh in-memory store that the fixture puts behind PlayerPrefs, so a raw
// write to the store and a read through Prefs_Saves or Prefs_Settings meet on the same keys.
// Create() runs the settings routine and then the progress routine, and reports how many Info
// notices and flushes the pair caused. Tests about an existing store write their keys first and
// call Create() afterwards, because creation acts on what it finds. The two key arrays spell the
// keys as they are stored, "Difficutly" included: LoadDifficulty reads that very key, so
// correcting the spelling here would check for a key that nobody writes.
const char* const kProgressKeys[] = {
    "Consumables",     "PlayerName",  "Difficutly",     "BestScoreBEGINNER", "BestScoreINTERMEDIATE",
    "BestScoreRANKED", "BestScoreMP", "HealthLvL",      "HealLvL",           "SpeedLvL",
    "BodyDamageLvL",   "DamageLvL",   "AttackSpeedLvL", "BulletSpeedLvL",    "BulletPenetrationLvL",
    "ServerRegion",    "RunOnlyOnce"};
const char* const kSettingsKeys[] = {"SoundSetUp",       "MusicSetUp",     "StartTutorial",
                                     "CanShowRatePopUp", "CanShowAIPopUp", "TutorialStartMenu"};

struct Prefs : ::testing::Test {
    std::unique_ptr<engine::KeyValueStore> store = engine::MakeMemoryStore();
    Prefs() {
        engine::PlayerPrefs::Use(store.get());
        // Info notices stay below this threshold yet are still counted, which Create() depends on
        // for its first number.
        engine::Log::SetMinimumLevel(Level::Warning);
    }
    ~Prefs() override {
        // The destructor body runs before the members are destroyed, so PlayerPrefs lets go of the
        // store while it still exists.
        engine::PlayerPrefs::Use(nullptr);
        engine::Log::SetMinimumLevel(Level::Info);
    }
    /// Runs both creation routines; returns the notices logged and the flushes requested.
    std::pair<int, int> Create() {
        // Both numbers are differences, because the log's counter belongs to the whole process and
        // earlier tests may have raised it.
        const int logged = engine::Log::Count(Level::Info);
        const int flushed = store->flushCount();
        Prefs_Settings::Settings_Creation();
        Prefs_Saves::Saves_Creation();
        return {engine::Log::Count(Level::Info) - logged, store->flushCount() - flushed};
    }
};

TEST_F(Prefs, FirstLaunchCreatesEveryKeyWithItsDefaultLogsAndFlushesEachSet) {
    // One notice and one flush for each of the two sets, however many keys a set holds.
    EXPECT_EQ(Create(), std::make_pair(2, 2));
    for (const char* key : kProgressKeys)
        EXPECT_TRUE(store->HasKey(key)) << key;
    for (const char* key : kSettingsKeys)
        EXPECT_TRUE(store->HasKey(key)) << key;
    EXPECT_EQ(Prefs_Saves::LoadDifficulty(), "RANKED");
    EXPECT_EQ(Prefs_Saves::LoadServerRegion(), "USA");
    EXPECT_EQ(Prefs_Saves::LoadPlayer_Name(), "");
    EXPECT_EQ(Prefs_Saves::LoadBestScoreINTERMEDIATE(), 0);
    EXPECT_EQ(Prefs_Saves::LoadConsumables(), 0);
    EXPECT_TRUE(Prefs_Saves::LoadRunOnlyOnce());
    EXPECT_TRUE(Prefs_Settings::LoadSoundSetUp());
    EXPECT_TRUE(Prefs_Settings::LoadMusicSetUp());
    EXPECT_TRUE(Prefs_Settings::LoadShowRatePopUp());
    EXPECT_EQ(Prefs_Settings::LoadTutorialStartMenu(), 0);
    EXPECT_FALSE(store->HasKey("TermsAccepted")); // the loading scene creates that one
}

TEST_F(Prefs, SecondLaunchCreatesLogsAndFlushesNothing) {
    Create();
    // Both values differ from their defaults (true and 0), so a second creation that overwrote
    // existing keys would show below.
    Prefs_Settings::SaveSoundSetUp(false);
    Prefs_Saves::SaveConsumables(40);
    EXPECT_EQ(Create(), std::make_pair(0, 0));
    EXPECT_FALSE(Prefs_Settings::LoadSoundSetUp());
    EXPECT_EQ(Prefs_Saves::LoadConsumables(), 40);
}

TEST_F(Prefs, TheOlderBestScoreBecomesTheIntermediateBest) {
    store->SetInt("BestScore", 1234);
    EXPECT_EQ(Create(), std::make_pair(2, 2)); // every listed key was new: as a first launch
    // The old score moves into one of the four keys; the other three start at 0 instead of sharing
    // the 1234.
    EXPECT_EQ(Prefs_Saves::LoadBestScoreINTERMEDIATE(), 1234);
    EXPECT_EQ(Prefs_Saves::LoadBestScoreBEGINNER(), 0);
    EXPECT_EQ(Prefs_Saves::LoadBestScoreRANKED(), 0);
    EXPECT_EQ(Prefs_Saves::LoadBestScoreMP(), 0);
}

TEST_F(Prefs, AnOlderStoreGetsOnlyItsMissingKeysQuietly) {
    // Two progress keys and one settings key are enough for neither set to count as a first
    // launch, so the rest are added without notice or flush.
    store->SetInt("Consumables", 77);
    store->SetString("Difficutly", "BEGINNER");
    store->SetInt("SoundSetUp", 0);
    EXPECT_EQ(Create(), std::make_pair(0, 0));
    EXPECT_EQ(Prefs_Saves::LoadConsumables(), 77);
    EXPECT_EQ(Prefs_Saves::LoadDifficulty(), "BEGINNER");
    EXPECT_FALSE(Prefs_Settings::LoadSoundSetUp());
    EXPECT_TRUE(Prefs_Saves::LoadRunOnlyOnce());
    EXPECT_TRUE(store->HasKey("BestScoreRANKED"));
}

TEST_F(Prefs, BooleansReadTrueOnlyForExactlyOne) {
    struct Case {
        int stored;
        bool reads;
    };
    // The values 2 and -1 tell a comparison with 1 apart from a plain non-zero check.
    for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        store->SetInt("MusicSetUp", c.stored);
        store->SetInt("TermsAccepted", c.stored);
        EXPECT_EQ(Prefs_Settings::LoadMusicSetUp(), c.reads) << c.stored;
        EXPECT_EQ(Prefs_Saves::LoadTermsAccepted(), c.reads) << c.stored;
    }
    // A missing key reads as false although creation would store true, so settings read before
    // Create() show the music as off.
    store->DeleteKey("MusicSetUp");
    EXPECT_FALSE(Prefs_Settings::LoadMusicSetUp());
    Prefs_Settings::SaveMusicSetUp(true);
    EXPECT_EQ(store->GetInt("MusicSetUp"), 1);
}

TEST_F(Prefs, AnEqualScoreIsNotANewBest) {
    store->SetInt("BestScoreRANKED", 500);
    // The return value tells the caller whether a new best was stored: 500 against 500 is refused,
    // 500 against 499 is taken.
    EXPECT_FALSE(Prefs_Saves::SaveBestScoreRANKED(500));
    EXPECT_EQ(Prefs_Saves::LoadBestScoreRANKED(), 500);
    store->SetInt("BestScoreRANKED", 499);
    EXPECT_TRUE(Prefs_Saves::SaveBestScoreRANKED(500));
    EXPECT_EQ(Prefs_Saves::LoadBestScoreRANKED(), 500);
    EXPECT_EQ(store->flushCount(), 0); // saving never flushes by itself
}

TEST_F(Prefs, GemsAddSignedAmountsAndNeverWrapAround) {
    store->SetInt("Consumables", 100);
    // SaveConsumables adds its argument to the stored total and does not replace it: 100 - 30 =
    // 70, then 70 + 25 = 95.
    Prefs_Saves::SaveConsumables(-30);
    EXPECT_EQ(Prefs_Saves::LoadConsumables(), 70);
    Prefs_Saves::SaveConsumables(25);
    EXPECT_EQ(Prefs_Saves::LoadConsumables(), 95);
    // 95 + INT_MAX does not fit in an int, so the total stops at INT_MAX; the negative case below
    // stops at INT_MIN in the same way.
    Prefs_Saves::SaveConsumables(INT_MAX);
    EXPECT_EQ(Prefs_Saves::LoadConsumables(), INT_MAX);
    store->SetInt("Consumables", INT_MIN + 5);
    Prefs_Saves::SaveConsumables(-10);
    EXPECT_EQ(Prefs_Saves::LoadConsumables(), INT_MIN);
}

TEST_F(Prefs, TermsAreCreatedUnacceptedOnce) {
    Prefs_Saves::CreateTermsAccepted();
    EXPECT_TRUE(store->HasKey("TermsAccepted"));
    EXPECT_FALSE(Prefs_Saves::LoadTermsAccepted());
    Prefs_Saves::SaveTermsAccepted(true);
    // A repeated creation must leave an acceptance already given in place.
    Prefs_Saves::CreateTermsAccepted();
    EXPECT_TRUE(Prefs_Saves::LoadTermsAccepted());
}

// The name is kept as the name field takes it, both ways: what is stored always fits, and a
// stored name put there by anything else is read back cleaned.
TEST_F(Prefs, ThePlayersNameIsPrintableAndWithinItsLimitBothWays) {
    const std::string longName(1 << 20, 'n');
    Prefs_Saves::SavePlayer_Name(longName);
    EXPECT_EQ(store->GetString("PlayerName"), std::string(Prefs_Saves::kPlayerNameLimit, 'n'));
    // The control byte 0x07 and the byte 0xff go, while the two leading spaces and the trailing
    // one stay.
    Prefs_Saves::SavePlayer_Name("  Ace\x07\xff ");
    EXPECT_EQ(store->GetString("PlayerName"), "  Ace ") << "spaces are the player's own; the rest is dropped";
    // Cleaning comes before cutting: the two bad bytes do not use up the limit, so "Zed" is
    // followed by limit - 3 letters. The escape \xaf ends at the Z only because Z is not a hex
    // digit; a name starting with A to F would be swallowed into it.
    store->SetString("PlayerName", "\xc0\xafZed" + longName.substr(8));
    EXPECT_EQ(Prefs_Saves::LoadPlayer_Name(), "Zed" + std::string(Prefs_Saves::kPlayerNameLimit - 3, 'n'));
}

} // namespace
