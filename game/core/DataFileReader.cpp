#include "game/core/DataFileReader.h"

#include <cmath>

namespace polytank::datafile {

bool Reader::Fail(const std::string& path, const std::string& what) {
    if (error.empty()) error = file + ": " + path + ": " + what;
    return false;
}

std::string Range::Describe() const {
    auto num = [](float f) { return json(f).dump(); };
    return std::string(minOpen ? "above " : "from ") + num(min) + (minOpen ? " up to " : " to ") + num(max);
}

std::string Quoted(std::string_view s) {
    return json(std::string(s)).dump();
}

std::optional<json> ParseJson(Reader& r, std::string_view text) {
    // The parser reports where a file broke only through its exception; it never leaves here.
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        r.Fail("(file)", std::string("malformed JSON: ") + e.what());
        return std::nullopt;
    }
}

bool CheckKeys(Reader& r, const json& obj, const std::string& path,
               std::initializer_list<const char*> known) {
    if (!obj.is_object()) return r.Fail(path, "expected an object, found " + obj.dump());
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool ok = false;
        for (const char* k : known)
            ok = ok || it.key() == k;
        if (!ok) return r.Fail(path + "." + it.key(), "unknown field");
    }
    return true;
}

bool ReadNumber(Reader& r, const json& obj, const std::string& path, const char* key, Range range,
                float& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true; // keeps the default
    const std::string at = path + "." + key;
    if (!it->is_number()) return r.Fail(at, "expected a number, found " + it->dump());
    double v = it->get<double>();
    if (!std::isfinite(v) || !range.Contains(v))
        return r.Fail(at, it->dump() + " is out of range (must be " + range.Describe() + ")");
    out = static_cast<float>(v);
    return true;
}

bool ReadString(Reader& r, const json& obj, const std::string& path, const char* key, std::string& out,
                bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) return required ? r.Fail(path + "." + key, "missing") : true;
    if (!it->is_string()) return r.Fail(path + "." + key, "expected a string, found " + it->dump());
    out = it->get<std::string>();
    if (required && out.empty()) return r.Fail(path + "." + key, "must not be empty");
    return true;
}

} // namespace polytank::datafile
