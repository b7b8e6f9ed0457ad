#pragma once
// Knows which store the build is for and builds its rating link once.

#include "engine/core/Component.h"

#include <string>

namespace polytank {

enum class App_Stores { Amazon = 0, Google = 1, IOS = 2 };

class PackagesManager : public engine::Component {
    POLY_COMPONENT(PackagesManager)
public:
    App_Stores whichStore = App_Stores::Google;
    std::string AmazonBundle;
    std::string GoogleBundle;
    std::string AppleShareSuffix;
    std::string AmazonUrlRate = "amzn://apps/android?p=";
    std::string GoogleUrlRate = "market://details?id=";
    std::string IOSUrlRate = "itms-apps://itunes.apple.com/app/id";

    /// Completes the three rating links (once per scene load).
    void SetRateUrls();

protected:
    void Awake() override;

private:
    bool urlsCompleted_ = false;
};

} // namespace polytank
