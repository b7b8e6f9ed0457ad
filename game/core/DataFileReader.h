#pragma once
// Reading the game's JSON data files with messages that name the file and the field: the first
// problem met is kept ("classes.json: classes[3].fov: 500 is out of range (must be from 20 to
// 120)") and every reader stops there. Every file is held to the limits below before it is
// parsed, so a broken or hostile file costs at most a bounded, small amount of time and memory.

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace polytank::datafile {

using json = nlohmann::json;

/// What any data file may hold. The shipped files use a few percent of each.
inline constexpr std::size_t kMaxFileBytes = 1u << 20; // 1 MiB
inline constexpr int kMaxDepth = 32;                   // arrays and objects inside each other
inline constexpr std::size_t kMaxStringBytes = 512;    // any key or string, as written in the file
/// How much of a value or a key an error message echoes.
inline constexpr std::size_t kMaxShownBytes = 80;

/// Keeps the first error, prefixed with the file's name.
struct Reader {
    std::string file;
    std::string error;

    /// Records "file: path: what" unless an error is already kept; always false.
    bool Fail(const std::string& path, const std::string& what);
};

/// A closed range of allowed numbers, or one open at its lower end.
struct Range {
    float min, max;
    bool minOpen = false; // min itself is not allowed

    bool Contains(double v) const { return (minOpen ? v > min : v >= min) && v <= max; }
    std::string Describe() const;
};

/// `s` in double quotes, escaped as JSON would, cut to about kMaxShownBytes.
std::string Quoted(std::string_view s);
/// `v` as JSON text for a message, cut to about kMaxShownBytes.
std::string Shown(const json& v);
/// `path` + "." + `key`, the key cut as Quoted cuts it, for paths that may hold any key.
std::string FieldPath(const std::string& path, std::string_view key);

/// Reads `file` from the assets folder within kMaxFileBytes. `shown` becomes the name messages
/// use for it (where it was read, which may be a folder named at start-up); on failure `error`
/// is set to "shown: (file): why" and nothing is returned.
std::optional<std::string> ReadDataFile(std::string_view file, std::string& shown, std::string& error);

/// The whole text as JSON, or nullopt with the problem kept under "(file)" with its line and
/// column: over a limit above, or malformed (a number too large for a double included).
std::optional<json> ParseJson(Reader& r, std::string_view text);

/// `obj` must be an object whose fields are all among `known`.
bool CheckKeys(Reader& r, const json& obj, const std::string& path, std::initializer_list<const char*> known);

/// `arr` (found at `path`) must hold at most `most` entries of what `what` names.
bool CheckCount(Reader& r, const json& arr, const std::string& path, std::size_t most, const char* what);

/// `obj[key]` as a number within `range`; a missing field keeps `out` as it is.
bool ReadNumber(Reader& r, const json& obj, const std::string& path, const char* key, Range range,
                float& out);

/// `obj[key]` as a string; `required` makes a missing or empty one an error, otherwise a missing
/// field keeps `out` as it is.
bool ReadString(Reader& r, const json& obj, const std::string& path, const char* key, std::string& out,
                bool required);

/// `obj[key]` as one of the names in `names`; a missing field keeps `out` as it is.
template <class E, std::size_t N>
bool ReadEnum(Reader& r, const json& obj, const std::string& path, const char* key,
              const std::array<std::pair<const char*, E>, N>& names, E& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    std::string text;
    if (!ReadString(r, obj, path, key, text, false)) return false;
    for (const auto& [name, value] : names)
        if (text == name) {
            out = value;
            return true;
        }
    std::string all;
    for (const auto& [name, value] : names)
        all += (all.empty() ? "" : ", ") + std::string(name);
    return r.Fail(path + "." + key, Quoted(text) + " is not one of " + all);
}

} // namespace polytank::datafile
