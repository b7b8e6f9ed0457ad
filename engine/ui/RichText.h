#pragma once
// Colour markup for UI text: "<color=red>Maxed</color>", "<color=#FF8800>", "<color=#FF880080>",
// nested. A tag that is malformed, unknown, or has no partner (an opening tag never closed, a
// closing tag never opened) is shown literally, as are tags beyond the parser's capacity.
// "&lt;", "&gt;" and "&amp;" stand for "<", ">" and "&", which is how EscapeRichText makes any
// string (a name a player typed) show exactly as typed inside rich text.
//
// Parsing does not allocate: runs are views into the caller's text (or into static one-
// character strings for escaped characters) written to a caller's buffer.

#include "engine/math/Math.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace engine {

/// A stretch of text shown in one colour.
struct RichTextRun {
    std::string_view text;
    Color color;
};

/// Splits `text` into runs, coloured `base` outside tags; a tag's colour takes its own alpha
/// times base's alpha. Writes at most out.size() runs (the last one then holds the rest of the
/// text unparsed) and returns how many it wrote.
std::size_t ParseRichText(std::string_view text, const Color& base, std::span<RichTextRun> out);

/// A parse result of fixed capacity, for callers without a buffer of their own.
struct RichTextRuns {
    static constexpr std::size_t kCapacity = 64;
    std::array<RichTextRun, kCapacity> runs{};
    std::size_t count = 0;
    const RichTextRun* begin() const { return runs.data(); }
    const RichTextRun* end() const { return runs.data() + count; }
};
inline void ParseRichText(std::string_view text, const Color& base, RichTextRuns& out) {
    out.count = ParseRichText(text, base, std::span<RichTextRun>(out.runs));
}

/// The colour named in a tag value ("red", "#RRGGBB", "#RRGGBBAA"; names are case-insensitive).
/// False for anything else.
bool ParseRichTextColor(std::string_view value, Color& out);

/// `text` with '<' and '&' escaped, so rich text shows it exactly as it stands.
std::string EscapeRichText(std::string_view text);

/// The visible characters of rich text (tags removed, escapes resolved), for measuring or tests.
std::string StripRichText(std::string_view text);

} // namespace engine
