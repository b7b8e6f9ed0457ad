#include "game/ui/PackagesManager.h"

namespace polytank {

void PackagesManager::Awake() {
    SetRateUrls();
}

void PackagesManager::SetRateUrls() {
    // Filled in with the rate link feature.
}

} // namespace polytank
