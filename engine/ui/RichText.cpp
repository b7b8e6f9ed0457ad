/*
 * Turns text with colour tags and character escapes into a flat list of coloured runs.
 * ParseRichText collects tokens through ReadToken, which hands tag values to ParseRichTextColor,
 * and then cuts the text into runs in the caller's buffer. The runs are views, so the source text
 * must outlive them. StripRichText joins the runs of such a parse back into a string, while
 * EscapeRichText works the other way and prepares plain text for the parser.
 */
#include "engine/ui/RichText.h"

#include <vector>

namespace engine {

namespace {

constexpr std::size_t kMaxTokens = 128; // tags and escapes; any beyond are shown literally
constexpr std::size_t kMaxDepth = 32;   // nesting of colour tags

struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;
};
// The usual HTML names, as markup authors expect them.
constexpr NamedColor kNames[] = {
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"gray", 0x808080},
    {"green", 0x008000},   {"grey", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"pink", 0xffc0cb},     {"purple", 0x800080},    {"red", 0xff0000},
    {"silver", 0xc0c0c0},  {"teal", 0x008080},     {"white", 0xffffff},     {"yellow", 0xffff00},
};

// Folds ASCII letters only, independent of the locale; bytes of multi-byte characters pass through
// unchanged.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool StartsWithIgnoreCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && EqualsIgnoreCase(s.substr(0, prefix.size()), prefix);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

struct Token {
    enum class Kind { Open, Close, Escape } kind;
    std::size_t begin, end;       // byte range in the text
    Color color;                  // Open
    std::string_view replacement; // Escape
    bool matched;                 // tags only: has a partner
};

/// Reads a tag or escape starting at text[i]; false when there is none.
bool ReadToken(std::string_view text, std::size_t i, Token& out) {
    // The caller must pass i < text.size(), because rest[0] is read without a check.
    std::string_view rest = text.substr(i);
    if (rest[0] == '&') {
        // These views point at string literals, so a run made from an escape stays valid after the
        // parse returns.
        static constexpr std::string_view kLt = "<", kGt = ">", kAmp = "&";
        struct Entity {
            std::string_view code, replacement;
        };
        static constexpr Entity kEntities[] = {{"&lt;", kLt}, {"&gt;", kGt}, {"&amp;", kAmp}};
        for (const Entity& en : kEntities)
            if (rest.substr(0, en.code.size()) == en.code) {
                out = {Token::Kind::Escape, i, i + en.code.size(), Color{}, en.replacement, true};
                return true;
            }
        return false;
    }
    if (StartsWithIgnoreCase(rest, "</color>")) {
        out = {Token::Kind::Close, i, i + 8, Color{}, {}, false};
        return true;
    }
    if (!StartsWithIgnoreCase(rest, "<color=")) return false;
    // The first '>' ends the tag, so a colour value cannot contain one, not even inside quotes.
    const std::size_t close = rest.find('>');
    if (close == std::string_view::npos) return false;
    Color c;
    if (!ParseRichTextColor(rest.substr(7, close - 7), c)) return false;
    out = {Token::Kind::Open, i, i + close + 1, c, {}, false};
    return true;
}

} // namespace

bool ParseRichTextColor(std::string_view value, Color& out) {
    // The size check keeps a lone quote character from counting as both the opening and the
    // closing quote.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (value.empty()) return false;
    if (value[0] == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        // Alpha starts at 255, so the six-digit form is opaque.
        std::uint32_t bytes[4] = {0, 0, 0, 255};
        for (std::size_t k = 0; k < hex.size() / 2; ++k) {
            int hi = HexDigit(hex[2 * k]), lo = HexDigit(hex[2 * k + 1]);
            if (hi < 0 || lo < 0) return false;
            // Two digits make one byte: "88" gives 8 * 16 + 8 = 136, which becomes about 0.533
            // below.
            bytes[k] = static_cast<std::uint32_t>(hi * 16 + lo);
        }
        out = {bytes[0] / 255.f, bytes[1] / 255.f, bytes[2] / 255.f, bytes[3] / 255.f};
        return true;
    }
    for (const NamedColor& n : kNames)
        if (EqualsIgnoreCase(value, n.name)) {
            // Unpacks red, green and blue from high to low byte: orange, 0xffa500, becomes 1,
            // about 0.647, and 0.
            out = {((n.rgb >> 16) & 0xff) / 255.f, ((n.rgb >> 8) & 0xff) / 255.f, (n.rgb & 0xff) / 255.f,
                   1.f};
            return true;
        }
    return false;
}

// Two passes are needed because an opening tag counts only if a closing tag follows later, which
// is unknown when the opening tag is read.
std::size_t ParseRichText(std::string_view text, const Color& base, std::span<RichTextRun> out) {
    // The last-slot test in emit compares count + 1 with the size, so it could never stop writes
    // to an empty buffer.
    if (out.empty()) return 0;
    if (text.empty()) return 0;

    // Pass 1: find tags and escapes, and pair opening with closing tags.
    Token tokens[kMaxTokens];
    std::size_t tokenCount = 0;
    std::size_t openStack[kMaxDepth];
    std::size_t openDepth = 0;
    for (std::size_t i = 0; i < text.size() && tokenCount < kMaxTokens; ++i) {
        if (text[i] != '<' && text[i] != '&') continue;
        Token t;
        if (!ReadToken(text, i, t)) continue;
        if (t.kind == Token::Kind::Open) {
            if (openDepth == kMaxDepth) continue; // too deep: shown as typed
            // Stores the index this token is about to get in tokens, so that a later closing tag
            // can mark it as matched.
            openStack[openDepth++] = tokenCount;
        } else if (t.kind == Token::Kind::Close) {
            if (openDepth == 0) continue; // nothing to close: shown as typed
            // A closing tag pairs with the innermost open one. With red opened, blue opened and a
            // single close, blue is matched and red stays literal.
            tokens[openStack[--openDepth]].matched = true;
            t.matched = true;
        }
        tokens[tokenCount++] = t;
        // The loop's ++i then lands on t.end. Consumed bytes are not scanned again, so the result
        // of an escape cannot become part of another token.
        i = t.end - 1;
    }

    // Pass 2: cut the text at the tags that count and colour the pieces.
    Color stack[kMaxDepth];
    std::size_t depth = 0;
    auto current = [&] { return depth == 0 ? base : stack[depth - 1]; };
    std::size_t count = 0;
    std::size_t cursor = 0;
    bool full = false;
    // sourceBegin is where the piece starts in the original text. An escape's replacement lies
    // outside that text, so the last slot needs the offset to continue from the raw source.
    auto emit = [&](std::string_view piece, std::size_t sourceBegin) {
        if (full || piece.empty()) return;
        if (count + 1 == out.size()) {
            // Last slot: the rest goes in unparsed rather than being lost.
            out[count++] = {text.substr(sourceBegin), current()};
            full = true;
            return;
        }
        out[count++] = {piece, current()};
    };
    for (std::size_t k = 0; k < tokenCount && !full; ++k) {
        const Token& t = tokens[k];
        // The cursor stays put here, so the characters of an unmatched tag become part of the next
        // piece.
        if (!t.matched) continue;
        emit(text.substr(cursor, t.begin - cursor), cursor);
        if (full) break;
        switch (t.kind) {
        case Token::Kind::Open: {
            Color c = t.color;
            // Scales by base's alpha alone, not by that of an enclosing tag: base 0.5 and a tag
            // alpha of 0.5 give 0.25 at any depth.
            c.a *= base.a;
            stack[depth++] = c;
            break;
        }
        case Token::Kind::Close:
            if (depth > 0) --depth;
            break;
        case Token::Kind::Escape:
            emit(t.replacement, t.begin);
            break;
        }
        cursor = t.end;
    }
    // Emits the tail after the last counted token, including any markup beyond the token limit, as
    // typed.
    if (!full && cursor < text.size()) emit(text.substr(cursor), cursor);
    return count;
}

// '>' can stay as it is, since a token starts only at '<' or '&'.
std::string EscapeRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

std::string StripRichText(std::string_view text) {
    // A text of n bytes never splits into more than n + 1 runs.
    std::vector<RichTextRun> runs(text.size() + 1);
    // Each run uses up at least one source byte, so the extra slot is never reached and the
    // unparsed last-slot fallback cannot occur. The colour has no effect on the result.
    const std::size_t n = ParseRichText(text, Color::white(), runs);
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += runs[i].text;
    return out;
}

} // namespace engine
