#pragma once
// The game's only contact with the advert SDK. Its object survives scene loads; on its first
// frame it registers the SDK's twelve handlers, starts the SDK with the application key of the
// settings and asks for an interstitial; it passes pause and resume on, and turns the rewarded
// video's reports into two events of its own. No advert is shown anywhere in the game.

#include "game/ads/AdSdk.h"

#include "engine/core/Component.h"
#include "engine/ui/Event.h"

namespace polytank {

class AdMediator : public engine::Component {
    POLY_COMPONENT(AdMediator)
public:
    AdMediator() = default;
    AdMediator(const AdMediator& other) : engine::Component(other) {}
    /// Takes the handlers back from the SDK, which outlives the wrapper.
    ~AdMediator() override;

    using RewardedVideoEvent_Reward = engine::Event<>;
    using RewardedVideoEvent_Cached = engine::Event<>;

    /// Raised when a rewarded video earned its reward; nothing in the game subscribes.
    static RewardedVideoEvent_Reward eventRewardedVideo_Completed;
    /// Raised when a rewarded video became available; nothing in the game subscribes.
    static RewardedVideoEvent_Cached eventRewardedVideo_Cached;

    /// The SDK every wrapper talks to: the local stand-in unless a test installs another
    /// (nullptr puts the stand-in back).
    static AdSdk& Sdk();
    static void UseSdk(AdSdk* sdk);

    bool rewardedVideoAvailability = false; // the last availability the SDK reported

    /// Asks the SDK to load an interstitial advert.
    void RequestInterstitial();

    void RewardedVideoAdOpenedEvent() {}
    void RewardedVideoAdClosedEvent() {}
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdRewardedEvent(const AdSdkReport& placement);
    void RewardedVideoAdShowFailedEvent(const AdSdkReport& /*error*/) {}
    void InterstitialAdReadyEvent() {}
    void InterstitialAdLoadFailedEvent(const AdSdkReport& /*error*/) {}
    void InterstitialAdShowSucceededEvent() {}
    void InterstitialAdShowFailedEvent(const AdSdkReport& /*error*/) {}
    void InterstitialAdClickedEvent() {}
    void InterstitialAdOpenedEvent() {}
    void InterstitialAdClosedEvent() {}

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    AdSdk* registeredWith_ = nullptr; // the SDK holding handlers bound to this wrapper
};

} // namespace polytank
