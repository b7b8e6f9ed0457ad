#pragma once
// Option and pop-up keys of the persistent store: sound, music, tutorial and rate-prompt
// flags. Booleans are stored as 1 and 0 and read true only for exactly 1.

namespace polytank {

struct Prefs_Settings {
    /// Creates every missing settings key with its default; a first launch logs and flushes.
    static void Settings_Creation();

    static void SaveSoundSetUp(bool status);
    static bool LoadSoundSetUp();
    static void SaveMusicSetUp(bool status);
    static bool LoadMusicSetUp();
    static void SaveStartTutorial(bool status);
    static bool LoadStartTutorial();
    static void SaveCanShowRatePopUp(bool status);
    static bool LoadShowRatePopUp();
    static void SaveCanShowAIPopUp(bool status);
    static bool LoadShowAIPopUp();
    /// The tutorial tab shown first: 0 controls, 1 upgrades, 2 buffs.
    static void SaveTutorialStartMenu(int index);
    static int LoadTutorialStartMenu();
};

} // namespace polytank
