#pragma once
// What the player must be told about their saves, once: that the old save could not be read and
// where it was kept, or that this session's progress will not be kept. Whatever opens the store
// posts it; the first screen that greets the player takes it and shows it (the match's HUD
// until the menus exist).

#include <string>
#include <string_view>

namespace polytank {

struct SaveNotice {
    /// Replaces any notice not yet shown.
    static void Post(std::string_view text);
    static bool Pending();
    /// The notice, now cleared: each is shown once.
    static std::string Take();
};

} // namespace polytank
