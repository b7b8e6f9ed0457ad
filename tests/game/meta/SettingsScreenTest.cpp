// Settings and the AI-difficulty pop-up: the switches and volumes with what they store and
// play, the difficulty pickers, and the pop-up's OK.

#include "game/meta/SettingsScreen.h"
#include "game/core/Difficutly.h"
#include "game/match/GameController.h"
#include "game/persistence/Prefs_Settings.h"
#include "game/presentation/Audio_Manager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"

#include "tests/support/PressUi.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace settingstest {
namespace {

using namespace polytank;
using engine::GameObject;
using testsupport::Click;
using testsupport::Press;

// Tests the settings panel and the difficulty pop-up against an in-memory store. SetUp points the
// preferences at that store, writes the first settings and calls Launch, which builds a scene with
// its controls wired to the screen. Calling Launch again replaces the scene but keeps the store,
// so a test can see what a restart of the game would show. Presses and slider moves go in through
// the controls or the screen's handlers, and the results are read from the store, the audio and
// the sprites shown.
struct Settings : ::testing::Test {
    std::unique_ptr<engine::KeyValueStore> store = engine::MakeMemoryStore();
    std::unique_ptr<engine::Scene> scene;
    SettingsScreen* screen = nullptr;
    Audio_Manager* audio = nullptr;
    engine::AudioSource* music = nullptr;
    GameController* rules = nullptr;
    // Told apart by address alone: 0 to 2 are the difficulties from beginner to ranked, 3 and 4
    // music on and off, 5 and 6 sound on and off.
    engine::Sprite sprites[7];
    int plays = 0;

    void SetUp() override {
        engine::Log::SetMinimumLevel(engine::Log::Level::Error);
        // The store has to be in place before the first settings are written, or they would not
        // land in it.
        engine::PlayerPrefs::Use(store.get());
        Prefs_Settings::Settings_Creation();
        Launch();
    }
    void TearDown() override {
        // The scene goes first, while the preferences still have a store behind them. The
        // listener's volume is global, so it is set back for the next test.
        scene.reset();
        engine::PlayerPrefs::Use(nullptr);
        engine::AudioListener::SetVolume(1.f);
    }

    engine::Toggle& NewToggle(const char* name) {
        GameObject& o = scene->CreateUIObject(name);
        auto& img = o.AddComponent<engine::Image>();
        auto& t = o.AddComponent<engine::Toggle>();
        // The image is the toggle's target graphic, and its sprite is what Shown reads back later.
        t.targetGraphic = &img;
        return t;
    }
    engine::Button& NewButton(const char* name) {
        return scene->CreateUIObject(name).AddComponent<engine::Button>();
    }
    engine::Slider& NewSlider(const char* name) {
        auto& s = scene->CreateUIObject(name).AddComponent<engine::Slider>();
        s.SetMinValue(0.f);
        s.SetMaxValue(1.f);
        return s;
    }

    /// A new scene over the same store, as a relaunch sees it.
    void Launch() {
        // The old scene is destroyed before its successor is made. The raw pointers of the fixture
        // are then set anew, so a test must not keep any from before a relaunch.
        scene.reset();
        scene = std::make_unique<engine::Scene>("MainScene", 1);
        // The objects are wired between BeginBuild and EndBuild, so the screen finds its controls
        // and the audio when it wakes.
        scene->BeginBuild();
        GameObject& audioObject = scene->CreateGameObject("Audio_Manager");
        audio = &audioObject.AddComponent<Audio_Manager>();
        music = &audioObject.AddComponent<engine::AudioSource>();
        audio->BackGroundMusic_Audio = music;
        // The authored level of the music. The player's setting scales it, so full volume means
        // 0.4 at the source and not 1.
        audio->backgroundMusicVolume = 0.4f;
        rules = &scene->CreateGameObject("GameController").AddComponent<GameController>();
        screen = &scene->CreateGameObject("Settings").AddComponent<SettingsScreen>();
        screen->audio_Manager = audio;
        screen->gameController = rules;
        // Starting a match is replaced by a counter, so the test can tell how often OK asked for
        // one.
        screen->play = [this] { ++plays; };
        Settings_Gui& g = screen->settings_Gui;
        g.thisPanel = &scene->CreateUIObject("Settings_Gui");
        g.music_Toggle = &NewToggle("Music");
        g.sound_Toggle = &NewToggle("Sound");
        g.fullscreen_Toggle = &NewToggle("Full");
        g.touchSticks_Toggle = &NewToggle("Sticks");
        g.soundVolume_Slider = &NewSlider("SoundVolume");
        g.musicVolume_Slider = &NewSlider("MusicVolume");
        g.nextDifficulty_Btn = &NewButton("Next");
        g.previousDifficulty_Btn = &NewButton("Previous");
        g.difficultyImage = &scene->CreateUIObject("Image").AddComponent<engine::Image>();
        g.beginner = &sprites[0];
        g.intermediate = &sprites[1];
        g.ranked = &sprites[2];
        g.musicIsOn = &sprites[3];
        g.musicIsOff = &sprites[4];
        g.soundIsOn = &sprites[5];
        g.soundIsOff = &sprites[6];
        AIDifficulty_Gui& a = screen->aiDifficulty_Gui;
        a.thisPanel = &scene->CreateUIObject("AIDifficulty_Gui");
        a.thisCanvasGroup = &a.thisPanel->AddComponent<engine::CanvasGroup>();
        a.notShowAgain_Toggle = &NewToggle("NotAgain");
        a.ok_Btn = &NewButton("OK");
        a.nextDifficulty_Btn = &NewButton("Next");
        a.difficultyImage = &scene->CreateUIObject("PopUpImage").AddComponent<engine::Image>();
        screen->touchSticks = &scene->CreateUIObject("Sticks").AddComponent<engine::CanvasGroup>();
        scene->EndBuild();
        // One frame is run so that what the components do at their start has happened before a
        // test looks at them.
        scene->Tick(1.f / 60.f);
    }
    static engine::Sprite* Shown(engine::Toggle& t) {
        // The cast holds because NewToggle always gives the toggle an Image as its target graphic.
        return static_cast<engine::Image*>(t.targetGraphic)->sprite;
    }
};

TEST_F(Settings, DifficultyPickersWrapAndSendUnknownNamesToTheEnds) {
    struct Case {
        const char* before;
        const char* next;
        const char* previous;
    };
    // The three names form a ring in both directions. A name outside it goes to the first entry on
    // next and to the last on previous, so the picker recovers from an unknown or empty value.
    const Case cases[] = {{"BEGINNER", "INTERMEDIATE", "RANKED"},
                          {"INTERMEDIATE", "RANKED", "BEGINNER"},
                          {"RANKED", "BEGINNER", "INTERMEDIATE"},
                          {"HARD", "BEGINNER", "RANKED"},
                          {"", "BEGINNER", "RANKED"}};
    for (const Case& c : cases) {
        EXPECT_EQ(SettingsScreen::NextDifficultyName(c.before), c.next) << c.before;
        EXPECT_EQ(SettingsScreen::PreviousDifficultyName(c.before), c.previous) << c.before;
    }
    rules->currentDifficultyUI = "RANKED";
    rules->currentDifficulty = "RANKED";
    // The button of the pop-up is pressed, yet the pictures of both panels must change, because
    // they show the same choice.
    Press(*screen->aiDifficulty_Gui.nextDifficulty_Btn);
    EXPECT_EQ(rules->currentDifficultyUI, Difficutly::BEGINNER);
    // The pickers change the difficulty shown in the menus, not the one the current match is
    // played at.
    EXPECT_EQ(rules->currentDifficulty, "RANKED"); // the match keeps its own
    EXPECT_EQ(screen->settings_Gui.difficultyImage->sprite, &sprites[0]);
    EXPECT_EQ(screen->aiDifficulty_Gui.difficultyImage->sprite, &sprites[0]);
    Press(*screen->settings_Gui.previousDifficulty_Btn);
    EXPECT_EQ(rules->currentDifficultyUI, Difficutly::RANKED);
    EXPECT_EQ(screen->aiDifficulty_Gui.difficultyImage->sprite, &sprites[2]);
}

TEST_F(Settings, MusicOffThenOnRestoresTheConfiguredVolume) {
    screen->HandleMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(music->volume, 0.2f); // half the authored 0.4
    Click(*screen->settings_Gui.music_Toggle);
    EXPECT_FALSE(Prefs_Settings::LoadMusicSetUp());
    // Muting sets the source to zero but must not lose the chosen volume, which is needed when the
    // music comes back.
    EXPECT_FLOAT_EQ(music->volume, 0.f);
    EXPECT_EQ(Shown(*screen->settings_Gui.music_Toggle), &sprites[4]);
    // The volume moved while muted waits for the switch.
    screen->HandleMusicVolume(0.75f);
    EXPECT_FLOAT_EQ(music->volume, 0.f);
    Click(*screen->settings_Gui.music_Toggle);
    // 0.75 of the authored 0.4 is 0.3, so the volume set while muted is the one that takes effect,
    // not the earlier 0.2.
    EXPECT_FLOAT_EQ(music->volume, 0.3f);
    EXPECT_EQ(Shown(*screen->settings_Gui.music_Toggle), &sprites[3]);
}

TEST_F(Settings, SoundSwitchAndVolumeDriveTheListenerAndLeaveTheMusic) {
    screen->HandleSoundVolume(0.6f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.6f);
    Click(*screen->settings_Gui.sound_Toggle);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.f);
    // Sound works through the global listener, and the music source's own volume stays at 0.4. The
    // switch for sound therefore never overwrites the music setting.
    EXPECT_FLOAT_EQ(music->volume, 0.4f);
    Click(*screen->settings_Gui.sound_Toggle);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.6f);
}

TEST_F(Settings, EveryOptionIsShownAsStoredAfterARelaunch) {
    Click(*screen->settings_Gui.music_Toggle);
    Click(*screen->settings_Gui.touchSticks_Toggle);
    // Moving the slider is enough to store the value; no save call follows before the relaunch.
    screen->settings_Gui.soundVolume_Slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(screen->touchSticks->alpha, 0.f);
    Launch();
    // Taken after Launch, so it refers to the new screen and its new controls.
    const Settings_Gui& g = screen->settings_Gui;
    EXPECT_FALSE(g.music_Toggle->isOn());
    EXPECT_EQ(Shown(*g.music_Toggle), &sprites[4]);
    // The sound switch was not touched and must still be on, which shows that storing one option
    // does not disturb another.
    EXPECT_TRUE(g.sound_Toggle->isOn());
    EXPECT_FALSE(g.touchSticks_Toggle->isOn());
    EXPECT_FLOAT_EQ(screen->touchSticks->alpha, 0.f);
    EXPECT_FLOAT_EQ(g.soundVolume_Slider->value(), 0.25f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.25f);
    // The stored mute is applied at launch, not just shown on the switch, so the music does not
    // start playing aloud.
    EXPECT_FLOAT_EQ(music->volume, 0.f);
}

TEST_F(Settings, ASaveFromBeforeTheVolumesPlaysAsItAlwaysDid) {
    // SetUp has already written settings, so the keys are deleted to look like a save that lacks
    // them. The loaders must then answer with full volume, a window and visible sticks.
    for (const char* key : {"SoundVolume", "MusicVolume", "Fullscreen", "ShowTouchSticks"})
        store->DeleteKey(key);
    EXPECT_FLOAT_EQ(Prefs_Settings::LoadSoundVolume(), 1.f);
    EXPECT_FLOAT_EQ(Prefs_Settings::LoadMusicVolume(), 1.f);
    EXPECT_FALSE(Prefs_Settings::LoadFullscreen());
    EXPECT_TRUE(Prefs_Settings::LoadShowTouchSticks());
    // Out-of-range stored values are held to the range.
    engine::PlayerPrefs::SetInt("SoundVolume", 250);
    // Too large a stored number loads as 1 and a negative one as 0, so a damaged value cannot push
    // the volume outside 0 to 1.
    EXPECT_FLOAT_EQ(Prefs_Settings::LoadSoundVolume(), 1.f);
    engine::PlayerPrefs::SetInt("MusicVolume", -3);
    EXPECT_FLOAT_EQ(Prefs_Settings::LoadMusicVolume(), 0.f);
}

TEST_F(Settings, OkStoresTheToggleAndStartsTheMatch) {
    struct Case {
        bool ticked;
        bool canShow;
    };
    // The toggle means not showing the pop-up again while the store keeps whether it may be shown,
    // so the two values are opposites.
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        // OK closes the panel, so it has to be opened again for the second case.
        screen->aiDifficulty_Gui.thisPanel->SetActive(true);
        screen->aiDifficulty_Gui.notShowAgain_Toggle->SetIsOn(c.ticked);
        const int before = plays;
        Press(*screen->aiDifficulty_Gui.ok_Btn);
        EXPECT_EQ(Prefs_Settings::LoadShowAIPopUp(), c.canShow);
        EXPECT_EQ(SettingsScreen::CanShowAIDifficulty(), c.canShow);
        // Compared with the count before the press: one press starts exactly one match, whichever
        // way the toggle stands.
        EXPECT_EQ(plays, before + 1);
        EXPECT_FALSE(screen->aiDifficulty_Gui.thisPanel->activeSelf());
        EXPECT_TRUE(screen->aiDifficulty_Gui.thisCanvasGroup->interactable); // ready for its next showing
    }
}

} // namespace
} // namespace settingstest
