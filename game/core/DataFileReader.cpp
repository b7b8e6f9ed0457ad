#include "game/core/DataFileReader.h"

#include "engine/assets/Assets.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace polytank::datafile {

namespace {

/// `s` cut to at most `most` bytes on a character boundary, with "…" when something was cut.
std::string Cut(std::string s, std::size_t most) {
    if (s.size() <= most) return s;
    std::size_t end = most;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80)
        --end;
    s.resize(end);
    return s + "…";
}

std::string LineAndColumn(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

/// One pass over the raw text for what the parser would otherwise pay for before it could
/// refuse it: nesting that would exhaust the stack of anything walking the value, and strings
/// too long for any field. Returns the offset of the first problem and describes it.
std::optional<std::size_t> FindOverLimit(std::string_view text, std::string& what) {
    int depth = 0;
    bool inString = false;
    std::size_t stringStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
                continue;
            }
            if (i - stringStart > kMaxStringBytes) {
                what = "a string longer than " + std::to_string(kMaxStringBytes) + " bytes";
                return stringStart;
            }
        } else if (c == '"') {
            inString = true;
            stringStart = i;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) {
                what = "arrays and objects nested more than " + std::to_string(kMaxDepth) + " levels deep";
                return i;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

/// The parser's own tree builder, told to keep where the text broke instead of throwing: its
/// exceptions carry no position for a number too large for a double.
struct PositionedDomParser : nlohmann::detail::json_sax_dom_parser<json> {
    using nlohmann::detail::json_sax_dom_parser<json>::json_sax_dom_parser;

    bool parse_error(std::size_t position, const std::string& /*lastToken*/,
                     const nlohmann::detail::exception& ex) {
        errorAt = position;
        std::string text = ex.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..."
        // loses its prefix and position; the caller puts its own position in front.
        if (std::size_t close = text.find("] ");
            text.rfind("[json.exception.", 0) == 0 && close != std::string::npos)
            text.erase(0, close + 2);
        if (text.rfind("parse error", 0) == 0)
            if (std::size_t colon = text.find(": "); colon != std::string::npos) text.erase(0, colon + 2);
        message = Cut(std::move(text), 200);
        return false;
    }

    std::size_t errorAt = 0;
    std::string message;
};

} // namespace

bool Reader::Fail(const std::string& path, const std::string& what) {
    if (error.empty()) error = file + ": " + path + ": " + what;
    return false;
}

std::string Range::Describe() const {
    auto num = [](float f) { return json(f).dump(); };
    return std::string(minOpen ? "above " : "from ") + num(min) + (minOpen ? " up to " : " to ") + num(max);
}

std::string Quoted(std::string_view s) {
    std::string cut = Cut(std::string(s), kMaxShownBytes);
    return json(cut).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string Shown(const json& v) {
    return Cut(v.dump(-1, ' ', false, json::error_handler_t::replace), kMaxShownBytes);
}

std::string FieldPath(const std::string& path, std::string_view key) {
    std::string shown(key);
    // Plain names read as they are; anything else is quoted so the path stays unambiguous.
    bool plain = !shown.empty() && shown.size() <= kMaxShownBytes;
    for (char c : shown)
        plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
    return path + "." + (plain ? shown : Quoted(shown));
}

std::optional<std::string> ReadDataFile(std::string_view file, std::string& shown, std::string& error) {
    shown = engine::Assets::Root();
    if (!shown.empty() && shown.back() != '/') shown += '/';
    shown += file;
    std::string why;
    std::optional<std::string> text = engine::Assets::ReadText(file, &why, kMaxFileBytes);
    if (!text) error = shown + ": (file): " + why;
    return text;
}

std::optional<json> ParseJson(Reader& r, std::string_view text) {
    if (text.size() > kMaxFileBytes) {
        r.Fail("(file)", std::to_string(text.size()) + " bytes is more than the " +
                             std::to_string(kMaxFileBytes) + " a data file may hold");
        return std::nullopt;
    }
    std::string what;
    if (std::optional<std::size_t> at = FindOverLimit(text, what)) {
        r.Fail("(file)", LineAndColumn(text, *at) + ": " + what);
        return std::nullopt;
    }
    json doc;
    PositionedDomParser dom(doc, false);
    if (!json::sax_parse(text.begin(), text.end(), &dom)) {
        // The parser counts the offending character as read.
        r.Fail("(file)", "malformed JSON at " + LineAndColumn(text, dom.errorAt > 0 ? dom.errorAt - 1 : 0) +
                             ": " + dom.message);
        return std::nullopt;
    }
    return doc;
}

bool CheckKeys(Reader& r, const json& obj, const std::string& path,
               std::initializer_list<const char*> known) {
    if (!obj.is_object()) return r.Fail(path, "expected an object, found " + Shown(obj));
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool ok = false;
        for (const char* k : known)
            ok = ok || it.key() == k;
        if (!ok) return r.Fail(FieldPath(path, it.key()), "unknown field");
    }
    return true;
}

bool CheckCount(Reader& r, const json& arr, const std::string& path, std::size_t most, const char* what) {
    if (arr.size() <= most) return true;
    return r.Fail(path, std::to_string(arr.size()) + " " + what + " is more than the " +
                            std::to_string(most) + " allowed");
}

bool ReadNumber(Reader& r, const json& obj, const std::string& path, const char* key, Range range,
                float& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true; // keeps the default
    const std::string at = path + "." + key;
    if (!it->is_number()) return r.Fail(at, "expected a number, found " + Shown(*it));
    const double v = it->get<double>();
    // The value is kept in single precision, where a tiny one above an open minimum becomes
    // the minimum itself: the range holds for what is kept.
    const float kept = static_cast<float>(v);
    if (!std::isfinite(v) || !range.Contains(v) || !range.Contains(kept))
        return r.Fail(at, Shown(*it) + " is out of range (must be " + range.Describe() + ")");
    out = kept;
    return true;
}

bool ReadString(Reader& r, const json& obj, const std::string& path, const char* key, std::string& out,
                bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) return required ? r.Fail(path + "." + key, "missing") : true;
    if (!it->is_string()) return r.Fail(path + "." + key, "expected a string, found " + Shown(*it));
    out = it->get<std::string>();
    if (required && out.empty()) return r.Fail(path + "." + key, "must not be empty");
    return true;
}

} // namespace polytank::datafile
