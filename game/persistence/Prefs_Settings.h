#pragma once
// Option and pop-up keys of the persistent store: sound, music, tutorial and rate-prompt
// flags, volumes, full screen and the touch sticks. Booleans are stored as 1 and 0 and read true only for
// exactly 1.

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

    // Desktop options beside the two switches. A missing key reads as its default, so a save
    // from before these options plays as it always did.
    /// Sound effects volume when sound is on, 0 .. 1 (stored in whole percent; default 1).
    static void SaveSoundVolume(float volume);
    static float LoadSoundVolume();
    /// Share of the music's authored volume when music is on, 0 .. 1 (default 1).
    static void SaveMusicVolume(float volume);
    static float LoadMusicVolume();
    /// Whether the window starts full screen (default false).
    static void SaveFullscreen(bool status);
    static bool LoadFullscreen();
    /// Whether the touch sticks are drawn (default true; they work either way).
    static void SaveShowTouchSticks(bool status);
    static bool LoadShowTouchSticks();
};

} // namespace polytank
