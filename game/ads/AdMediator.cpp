/*
 * Connects one component to whichever SDK is current and relays two of its reports as static
 * events. Start binds the handlers, then initialises the SDK and requests an interstitial; the
 * destructor unbinds them. Sdk() is looked up at each call, whereas registeredWith_ remembers
 * where the handlers went.
 */
#include "game/ads/AdMediator.h"

#include "game/ads/LocalAdSdk.h"
#include "game/persistence/Prefs_StartUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace polytank {

AdMediator::RewardedVideoEvent_Reward AdMediator::eventRewardedVideo_Completed;
AdMediator::RewardedVideoEvent_Cached AdMediator::eventRewardedVideo_Cached;

namespace {
AdSdk* installed = nullptr;
} // namespace

AdSdk& AdMediator::Sdk() {
    // Never destroyed: a wrapper may still be let go of while the process ends.
    static LocalAdSdk* local = new LocalAdSdk;
    return installed ? *installed : *local;
}

// Install before a wrapper's Start: its handlers stay with the SDK current at that moment, while
// later requests and pauses go to the new one. The SDK must outlive the wrappers registered with
// it.
void AdMediator::UseSdk(AdSdk* sdk) {
    installed = sdk;
}

// Uses the remembered SDK because UseSdk may have switched since. The pointer is null if Start
// never ran, and a copied wrapper begins with null as well.
AdMediator::~AdMediator() {
    if (registeredWith_) registeredWith_->RemoveHandlers();
}

void AdMediator::Awake() {
    gameObject().scene().DontDestroyOnLoad(gameObject());
}

void AdMediator::Start() {
    AdSdk& sdk = Sdk();
    // The handlers hold this component: it lives for the whole run, surviving every load.
    registeredWith_ = &sdk;
    using E = AdSdkEvent;
    // Handlers go in before Init, so a report raised during start-up already finds them.
    sdk.AddHandler(E::RewardedVideoAdOpened, [this](const AdSdkReport&) { RewardedVideoAdOpenedEvent(); });
    sdk.AddHandler(E::RewardedVideoAdClosed, [this](const AdSdkReport&) { RewardedVideoAdClosedEvent(); });
    sdk.AddHandler(E::RewardedVideoAvailabilityChanged,
                   [this](const AdSdkReport& r) { RewardedVideoAvailabilityChangedEvent(r.available); });
    sdk.AddHandler(E::RewardedVideoAdRewarded,
                   [this](const AdSdkReport& r) { RewardedVideoAdRewardedEvent(r); });
    sdk.AddHandler(E::RewardedVideoAdShowFailed,
                   [this](const AdSdkReport& r) { RewardedVideoAdShowFailedEvent(r); });
    sdk.AddHandler(E::InterstitialAdReady, [this](const AdSdkReport&) { InterstitialAdReadyEvent(); });
    sdk.AddHandler(E::InterstitialAdLoadFailed,
                   [this](const AdSdkReport& r) { InterstitialAdLoadFailedEvent(r); });
    sdk.AddHandler(E::InterstitialAdShowSucceeded,
                   [this](const AdSdkReport&) { InterstitialAdShowSucceededEvent(); });
    sdk.AddHandler(E::InterstitialAdShowFailed,
                   [this](const AdSdkReport& r) { InterstitialAdShowFailedEvent(r); });
    sdk.AddHandler(E::InterstitialAdClicked, [this](const AdSdkReport&) { InterstitialAdClickedEvent(); });
    sdk.AddHandler(E::InterstitialAdOpened, [this](const AdSdkReport&) { InterstitialAdOpenedEvent(); });
    sdk.AddHandler(E::InterstitialAdClosed, [this](const AdSdkReport&) { InterstitialAdClosedEvent(); });
    sdk.Init(Prefs_StartUp::LoadAdAppKey());
    RequestInterstitial();
}

void AdMediator::OnApplicationPause(bool paused) {
    Sdk().OnApplicationPause(paused);
}

void AdMediator::RequestInterstitial() {
    Sdk().LoadInterstitial();
}

// The flag is stored before the event goes out, so a listener reading it sees the new value.
// Losing availability updates the flag but raises nothing.
void AdMediator::RewardedVideoAvailabilityChangedEvent(bool available) {
    rewardedVideoAvailability = available;
    if (available && eventRewardedVideo_Cached.listenerCount() > 0) eventRewardedVideo_Cached.Invoke();
}

void AdMediator::RewardedVideoAdRewardedEvent(const AdSdkReport& /*placement*/) {
    if (eventRewardedVideo_Completed.listenerCount() > 0) eventRewardedVideo_Completed.Invoke();
}

} // namespace polytank
