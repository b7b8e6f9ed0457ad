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

/// The file URL of a document the game ships (an .html or .txt file under the assets folder,
/// given by a relative path without ".."), for the system's browser; nothing when the path
/// leaves the folder, has another kind or the file is missing.
std::optional<std::string> DocumentURL(std::string_view relativePath);
/// Whether `url` is a file URL that DocumentURL could have made: a shipped document, never any
/// other file of the machine.
bool IsDocumentURL(std::string_view url);

} // namespace engine::Assets
