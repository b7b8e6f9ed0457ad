#pragma once
// The advert SDK of this build: nothing is fetched or shown. It logs what it is asked (never the
// application key itself), counts it, and lets tests raise any of its events by hand.

#include "game/ads/AdSdk.h"

#include <array>
#include <vector>

namespace polytank {

class LocalAdSdk : public AdSdk {
public:
    void AddHandler(AdSdkEvent event, AdSdkHandler handler) override;
    void RemoveHandlers() override;
    void Init(const std::string& appKey) override;
    void LoadInterstitial() override;
    void OnApplicationPause(bool paused) override;

    /// Handlers currently registered for `event`.
    std::size_t HandlerCount(AdSdkEvent event) const {
        return handlers_[static_cast<std::size_t>(event)].size();
    }
    /// Calls the handlers of `event` with `report`, as the SDK would on the game thread.
    void Raise(AdSdkEvent event, const AdSdkReport& report = {});

    /// What was asked so far.
    int initCount = 0;
    std::string lastAppKey;
    int interstitialRequests = 0;
    std::vector<bool> pauses;              // each pause state passed, in order
    std::vector<AdSdkEvent> registrations; // events in the order handlers were added

private:
    std::array<std::vector<AdSdkHandler>, kAdSdkEventCount> handlers_;
};

} // namespace polytank
