#pragma once
// Start-up settings of the persistent store: where the terms of use and the privacy policy
// are read, and the advert SDK's application key. A missing or empty key reads as the shipped
// default, so nothing needs creating and a later build's defaults reach every player.

#include <string>
#include <string_view>

namespace polytank {

struct Prefs_StartUp {
    /// The shipped documents, as paths under the assets folder; a setting may name a web page.
    static constexpr std::string_view kDefaultTermsAddress = "legal/terms-of-use.html";
    static constexpr std::string_view kDefaultPrivacyAddress = "legal/privacy-policy.html";
    /// The application key the advert SDK starts with.
    static constexpr std::string_view kDefaultAdAppKey = "a4b9c07d3";

    static void SaveTermsAddress(std::string_view address);
    static std::string LoadTermsAddress();
    static void SavePrivacyAddress(std::string_view address);
    static std::string LoadPrivacyAddress();
    static void SaveAdAppKey(std::string_view key);
    static std::string LoadAdAppKey();
};

} // namespace polytank
