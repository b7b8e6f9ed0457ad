#pragma once
// Read-only game data files (assets/*.json). Game code never opens files itself: it asks here
// by a path relative to the assets folder.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::Assets {

/// The folder data is read from. Found at start-up: $POLYTANK_ASSETS, then "assets" next to the
/// executable or one level up, then the source tree's folder.
const std::string& Root();
void SetRoot(std::string root);

/// The whole file, or nothing with `error` saying in a few words why: missing or unreadable,
/// not a regular file (a folder, a device or a pipe, which could block or never end) or larger
/// than `maxBytes`.
std::optional<std::string> ReadText(std::string_view relativePath, std::string* error = nullptr,
                                    std::size_t maxBytes = SIZE_MAX);

} // namespace engine::Assets
