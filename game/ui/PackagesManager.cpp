#include "game/ui/PackagesManager.h"

namespace polytank {

void PackagesManager::Awake() {
    SetRateUrls();
}

void PackagesManager::SetRateUrls() {
    // Each run appends, so the links are completed only once per component.
    if (urlsCompleted_) return;
    urlsCompleted_ = true;
    AmazonUrlRate += AmazonBundle;
    GoogleUrlRate += GoogleBundle;
    IOSUrlRate += AppleShareSuffix;
}

} // namespace polytank
