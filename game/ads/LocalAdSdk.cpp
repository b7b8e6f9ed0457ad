#include "game/ads/LocalAdSdk.h"

#include "engine/core/Log.h"

namespace polytank {

void LocalAdSdk::AddHandler(AdSdkEvent event, AdSdkHandler handler) {
    registrations.push_back(event);
    handlers_[static_cast<std::size_t>(event)].push_back(std::move(handler));
}

void LocalAdSdk::RemoveHandlers() {
    for (auto& list : handlers_)
        list.clear();
}

void LocalAdSdk::Init(const std::string& appKey) {
    ++initCount;
    lastAppKey = appKey;
    // The key identifies the publisher's account: its length is enough for a log.
    engine::Log::Info("ads", "advert SDK started with an application key of " +
                                 std::to_string(appKey.size()) + " characters (local stand-in: no adverts)");
}

void LocalAdSdk::LoadInterstitial() {
    ++interstitialRequests;
    engine::Log::Info("ads", "interstitial requested (local stand-in: none loaded)");
}

void LocalAdSdk::OnApplicationPause(bool paused) {
    pauses.push_back(paused);
    engine::Log::Info("ads", paused ? "application paused" : "application resumed");
}

void LocalAdSdk::Raise(AdSdkEvent event, const AdSdkReport& report) {
    // A copy, so a handler that registers another does not disturb this round.
    const std::vector<AdSdkHandler> handlers = handlers_[static_cast<std::size_t>(event)];
    for (const AdSdkHandler& h : handlers)
        if (h) h(report);
}

} // namespace polytank
