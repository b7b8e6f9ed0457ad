// The advert wrapper: it registers the SDK's twelve handlers in their order, starts the SDK once
// with the key of the settings, asks for one interstitial, turns availability and rewards into
// its two events only when someone listens, passes pause and resume on, and stays one wrapper
// however often the main scene loads.
#include "tests/game/ui/StartUpFixture.h"

#include "game/persistence/Prefs_StartUp.h"

#include <vector>

namespace startuptest {
namespace {

using polytank::AdMediator;
using polytank::AdSdkEvent;
using polytank::AdSdkReport;

AdMediator* Wrapper() {
    return engine::SceneManager::GetActiveScene()->FindObjectOfType<AdMediator>();
}

TEST_F(StartUp, TheWrapperStartsTheSdkOnceWithTheKeyOfTheSettings) {
    Launch();
    ASSERT_NE(Wrapper(), nullptr);
    using E = AdSdkEvent;
    const std::vector<AdSdkEvent> order = {
        E::RewardedVideoAdOpened,    E::RewardedVideoAdClosed,       E::RewardedVideoAvailabilityChanged,
        E::RewardedVideoAdRewarded,  E::RewardedVideoAdShowFailed,   E::InterstitialAdReady,
        E::InterstitialAdLoadFailed, E::InterstitialAdShowSucceeded, E::InterstitialAdShowFailed,
        E::InterstitialAdClicked,    E::InterstitialAdOpened,        E::InterstitialAdClosed};
    EXPECT_EQ(sdk.registrations, order);
    EXPECT_EQ(sdk.initCount, 1);
    EXPECT_EQ(sdk.lastAppKey, "a4b9c07d3");
    EXPECT_EQ(sdk.interstitialRequests, 1);
    // The failures and the other reports are taken and ignored.
    for (AdSdkEvent e : order)
        if (e != E::RewardedVideoAvailabilityChanged) sdk.Raise(e, AdSdkReport{false, "p", 3, "no fill"});
    EXPECT_FALSE(Wrapper()->rewardedVideoAvailability);
}

TEST_F(StartUp, ASettingChangesTheApplicationKey) {
    polytank::Prefs_StartUp::SaveAdAppKey("0f1e2d3c4");
    Launch();
    EXPECT_EQ(sdk.lastAppKey, "0f1e2d3c4");
}

TEST_F(StartUp, AvailabilityAndRewardsReachTheEventsOnlyWhenSomeoneListens) {
    Launch();
    const struct {
        bool available;
        bool subscribed;
        int cachedRaised;
    } cases[] = {{false, false, 0}, {true, false, 0}, {false, true, 0}, {true, true, 1}};
    for (const auto& c : cases) {
        int cached = 0;
        AdMediator::eventRewardedVideo_Cached.RemoveAllListeners();
        if (c.subscribed) AdMediator::eventRewardedVideo_Cached.AddListener([&] { ++cached; });
        sdk.Raise(AdSdkEvent::RewardedVideoAvailabilityChanged, AdSdkReport{c.available, "", 0, ""});
        EXPECT_EQ(Wrapper()->rewardedVideoAvailability, c.available);
        EXPECT_EQ(cached, c.cachedRaised) << c.available << c.subscribed;
    }
    AdMediator::eventRewardedVideo_Cached.RemoveAllListeners();

    int completed = 0;
    sdk.Raise(AdSdkEvent::RewardedVideoAdRewarded, AdSdkReport{false, "DefaultRewardedVideo", 0, ""});
    AdMediator::eventRewardedVideo_Completed.AddListener([&] { ++completed; });
    sdk.Raise(AdSdkEvent::RewardedVideoAdRewarded, AdSdkReport{false, "DefaultRewardedVideo", 0, ""});
    EXPECT_EQ(completed, 1);
    AdMediator::eventRewardedVideo_Completed.RemoveAllListeners();
}

TEST_F(StartUp, PauseAndResumeReachTheSdk) {
    Launch();
    runner.ScheduleFocusLoss(0.1, 0.5);
    Seconds(1.f);
    EXPECT_EQ(sdk.pauses, (std::vector<bool>{true, false}));
}

TEST_F(StartUp, OneWrapperAfterTheMainSceneLoadsTwice) {
    polytank::Prefs_Saves::SaveTermsAccepted(true);
    Launch();
    Seconds(2.f);
    ASSERT_EQ(activeScene(), "MainScene");
    engine::SceneManager::LoadScene("MainScene");
    Frames(2);
    ASSERT_EQ(engine::SceneManager::LoadedSceneNames().size(), 3u);
    ASSERT_NE(Wrapper(), nullptr);
    // Every wrapper in the scene, not only the first one found.
    std::vector<engine::GameObject*> wrappers;
    engine::SceneManager::GetActiveScene()->FindGameObjectsWithTag("AdMediator", wrappers);
    EXPECT_EQ(wrappers.size(), 1u);
    EXPECT_EQ(sdk.initCount, 1);
    EXPECT_EQ(sdk.HandlerCount(AdSdkEvent::InterstitialAdClosed), 1u);
    // The loading scene and its panel are gone; the wrapper still follows the pause.
    EXPECT_EQ(loading(), nullptr);
    runner.ScheduleFocusLoss(0.f, 0.2);
    Seconds(0.5f);
    EXPECT_EQ(sdk.pauses, (std::vector<bool>{true, false}));
}

TEST_F(StartUp, AGoneWrapperLeavesNoHandlerBehind) {
    Launch();
    engine::SceneManager::Reset();
    EXPECT_EQ(sdk.HandlerCount(AdSdkEvent::RewardedVideoAdRewarded), 0u);
    sdk.Raise(AdSdkEvent::RewardedVideoAdRewarded); // nothing to call, nothing dangling
}

} // namespace
} // namespace startuptest
