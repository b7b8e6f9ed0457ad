#pragma once
// What the game asks of an advert-mediation SDK: start with an application key, load an
// interstitial, follow the application's pause, and report twelve events through handlers.
// Handlers run on the game thread: an SDK that reports from elsewhere queues its reports and
// delivers them between frames.

#include <functional>
#include <string>

namespace polytank {

/// The SDK's events, in the order the advert wrapper registers its handlers.
enum class AdSdkEvent {
    RewardedVideoAdOpened,
    RewardedVideoAdClosed,
    RewardedVideoAvailabilityChanged,
    RewardedVideoAdRewarded,
    RewardedVideoAdShowFailed,
    InterstitialAdReady,
    InterstitialAdLoadFailed,
    InterstitialAdShowSucceeded,
    InterstitialAdShowFailed,
    InterstitialAdClicked,
    InterstitialAdOpened,
    InterstitialAdClosed,
};
inline constexpr int kAdSdkEventCount = 12;

/// What comes with an event: availability for the availability report, the placement of a
/// reward, the error of a failure; unused fields stay empty.
struct AdSdkReport {
    bool available = false;
    std::string placement;
    int errorCode = 0;
    std::string errorMessage;
};

using AdSdkHandler = std::function<void(const AdSdkReport&)>;

class AdSdk {
public:
    virtual ~AdSdk() = default;
    /// Adds the handler of one event (called after any registered before).
    virtual void AddHandler(AdSdkEvent event, AdSdkHandler handler) = 0;
    /// Drops every handler (their owner is gone).
    virtual void RemoveHandlers() = 0;
    virtual void Init(const std::string& appKey) = 0;
    virtual void LoadInterstitial() = 0;
    virtual void OnApplicationPause(bool paused) = 0;
};

} // namespace polytank
