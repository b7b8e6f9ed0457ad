/*
 * Holds one pending notice in memory, from the Post that sets it to the Take that empties it.
 */
#include "game/persistence/SaveNotice.h"

namespace polytank {

namespace {
std::string& Pending_() {
    static std::string text;
    return text;
}
} // namespace

void SaveNotice::Post(std::string_view text) {
    Pending_() = std::string(text);
}

bool SaveNotice::Pending() {
    return !Pending_().empty();
}

std::string SaveNotice::Take() {
    std::string text = std::move(Pending_());
    // A moved-from string has unspecified contents; clearing it makes Pending false.
    Pending_().clear();
    return text;
}

} // namespace polytank
