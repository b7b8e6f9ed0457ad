/*
 * Stores the legal page addresses and the advert SDK key as plain strings, and puts the shipped
 * default in place of an empty one when it is read. The default is never written to the store
 * here.
 */
#include "game/persistence/Prefs_StartUp.h"

#include "engine/store/KeyValueStore.h"

namespace polytank {

namespace {
constexpr const char* kTermsAddress = "TermsAddress";
constexpr const char* kPrivacyAddress = "PrivacyAddress";
constexpr const char* kAdAppKey = "AdAppKey";

// Tests the text, not the key's presence, so saving an empty address or key brings the default
// back.
std::string LoadOr(const char* key, std::string_view fallback) {
    std::string value = engine::PlayerPrefs::GetString(key);
    return value.empty() ? std::string(fallback) : value;
}
} // namespace

void Prefs_StartUp::SaveTermsAddress(std::string_view address) {
    engine::PlayerPrefs::SetString(kTermsAddress, address);
}
std::string Prefs_StartUp::LoadTermsAddress() {
    return LoadOr(kTermsAddress, kDefaultTermsAddress);
}
void Prefs_StartUp::SavePrivacyAddress(std::string_view address) {
    engine::PlayerPrefs::SetString(kPrivacyAddress, address);
}
std::string Prefs_StartUp::LoadPrivacyAddress() {
    return LoadOr(kPrivacyAddress, kDefaultPrivacyAddress);
}
void Prefs_StartUp::SaveAdAppKey(std::string_view key) {
    engine::PlayerPrefs::SetString(kAdAppKey, key);
}
std::string Prefs_StartUp::LoadAdAppKey() {
    return LoadOr(kAdAppKey, kDefaultAdAppKey);
}

} // namespace polytank
