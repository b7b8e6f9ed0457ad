#pragma once
// Read-only game data files (assets/*.json). Game code never opens files itself: it asks here
// by a path relative to the assets folder.

#include <optional>
#include <string>
#include <string_view>

namespace engine::Assets {

/// The folder data is read from. Found at start-up: $POLYTANK_ASSETS, then "assets" next to the
/// executable or one level up, then the source tree's folder.
const std::string& Root();
void SetRoot(std::string root);

/// The whole file, or nothing with `error` saying why.
std::optional<std::string> ReadText(std::string_view relativePath, std::string* error = nullptr);

} // namespace engine::Assets
