/*
 * Turns the text of the layer table into rules and answers from them which layer or family
 * something belongs to and who may include what. Parse makes two passes: it first collects
 * families, rules and layers line by line, then checks that the names the rules use were declared,
 * and finally sorts the layers. LayerOf depends on that order. The two MayInclude queries wrap
 * their target in a Permission and share one search, Allows.
 */
#include "tools/layercheck/LayerRules.h"

#include <algorithm>
#include <sstream>

#include <fnmatch.h>

namespace layercheck {

namespace {

// Splits on whitespace, which includes a carriage return, so a table with CRLF line ends parses
// the same. Blank text gives an empty list.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// "engine" holds "engine/core/Scene.h" but not "engines/x.h".
bool FolderHolds(std::string_view folder, std::string_view path) {
    // The strict size comparison comes first because it keeps the index path[folder.size()] in
    // range; a folder therefore does not hold itself.
    return path.size() > folder.size() && path.substr(0, folder.size()) == folder &&
           path[folder.size()] == '/';
}

bool IsUnder(std::string_view layer, std::string_view top) {
    return layer == top || FolderHolds(top, layer);
}

} // namespace

std::optional<LayerRules> LayerRules::Parse(std::string_view text, std::string& error) {
    LayerRules rules;
    std::istringstream in{std::string(text)};
    int lineNumber = 0;
    // Reads lineNumber by reference, so the message names whatever line it holds at the time of
    // the call.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNumber) + ": " + why;
        return std::nullopt;
    };
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const auto colon = line.find(':');
        // Without a colon, substr takes the whole line, so an empty head then means a blank or
        // comment-only line, which is skipped.
        const std::vector<std::string> head = Words(std::string_view(line).substr(0, colon));
        if (head.empty() && colon == std::string::npos) continue;
        if (colon == std::string::npos) return fail("expected \"folder: what it may include\"");
        const std::vector<std::string> rest = Words(std::string_view(line).substr(colon + 1));

        if (head.size() == 2 && head[0] == "family") {
            if (rest.empty()) return fail("family " + head[1] + " has no header patterns");
            rules.families_.push_back({head[1], rest});
            continue;
        }
        if (head.size() != 1) return fail("expected one folder before ':'");
        Rule rule;
        rule.sourceLine = lineNumber;
        rule.layer = head[0];
        if (const auto star = rule.layer.find("/*."); star != std::string::npos) {
            rule.extension = rule.layer.substr(star + 2);
            rule.layer.erase(star);
        }
        if (rule.layer.empty() || rule.layer.front() == '/' || rule.layer.back() == '/' ||
            rule.layer.find_first_of("*<>") != std::string::npos ||
            rule.layer.find("..") != std::string::npos)
            return fail("\"" + head[0] + "\" is not a folder of the repository (or folder/*.ext)");
        for (const std::string& word : rest) {
            Permission p;
            if (word == "*") {
                p.kind = Permission::Kind::Anything;
            } else if (word.size() > 2 && word.front() == '<' && word.back() == '>') {
                p.kind = Permission::Kind::Family;
                p.name = word.substr(1, word.size() - 2);
            } else if (word.size() > 4 && word.ends_with("/...")) {
                // "engine/..." has 10 characters; dropping the last 4 leaves "engine".
                p.kind = Permission::Kind::LayerAndBelow;
                p.name = word.substr(0, word.size() - 4);
            } else {
                p.name = word;
            }
            rule.allowed.push_back(std::move(p));
        }
        rules.rules_.push_back(std::move(rule));
        if (std::find(rules.layers_.begin(), rules.layers_.end(), rules.rules_.back().layer) ==
            rules.layers_.end())
            rules.layers_.push_back(rules.rules_.back().layer);
    }
    // Names used must be declared, so a typo cannot quietly allow or forbid nothing.
    for (const Rule& rule : rules.rules_) {
        // Points fail back at the rule's own line. Checking after the whole table is read lets a
        // rule name layers and families declared further down.
        lineNumber = rule.sourceLine;
        for (const Permission& p : rule.allowed) {
            if (p.kind == Permission::Kind::Family) {
                const bool known = std::any_of(rules.families_.begin(), rules.families_.end(),
                                               [&](const Family& f) { return f.name == p.name; });
                if (!known) return fail("unknown family <" + p.name + ">");
            } else if (p.kind != Permission::Kind::Anything &&
                       std::find(rules.layers_.begin(), rules.layers_.end(), p.name) == rules.layers_.end()) {
                // Applies to "X/..." too: X needs a rule of its own, not just layers beneath it.
                return fail("\"" + p.name + "\" is no layer of this table");
            }
        }
    }
    // Longest first makes the first match in LayerOf the deepest folder.
    std::stable_sort(rules.layers_.begin(), rules.layers_.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    return rules;
}

std::string LayerRules::LayerOf(std::string_view path) const {
    for (const std::string& layer : layers_)
        if (FolderHolds(layer, path)) return layer;
    return {};
}

std::string LayerRules::FamilyOf(std::string_view spelling) const {
    const std::string s(spelling);
    for (const Family& family : families_)
        for (const std::string& pattern : family.patterns)
            if (::fnmatch(pattern.c_str(), s.c_str(), 0) == 0) return family.name;
    return {};
}

// Permissions add up over all matching rules; no rule can take away what another grants.
bool LayerRules::Allows(std::string_view fromLayer, std::string_view extension,
                        const Permission& wanted) const {
    if (wanted.kind == Permission::Kind::Layer && wanted.name == fromLayer) return true;
    for (const Rule& rule : rules_) {
        if (rule.layer != fromLayer || (!rule.extension.empty() && rule.extension != extension)) continue;
        for (const Permission& p : rule.allowed) {
            switch (p.kind) {
            case Permission::Kind::Anything:
                return true;
            case Permission::Kind::Family:
                if (wanted.kind == Permission::Kind::Family && p.name == wanted.name) return true;
                break;
            case Permission::Kind::Layer:
                if (wanted.kind == Permission::Kind::Layer && p.name == wanted.name) return true;
                break;
            case Permission::Kind::LayerAndBelow:
                // A permission for "engine/..." admits "engine" itself as well as "engine/core".
                if (wanted.kind == Permission::Kind::Layer && IsUnder(wanted.name, p.name)) return true;
                break;
            }
        }
    }
    return false;
}

bool LayerRules::MayIncludeLayer(std::string_view fromLayer, std::string_view extension,
                                 std::string_view toLayer) const {
    return Allows(fromLayer, extension, {Permission::Kind::Layer, std::string(toLayer)});
}

// An empty family gets no special treatment and passes only through "*", so callers must handle
// unclaimed headers before asking.
bool LayerRules::MayIncludeFamily(std::string_view fromLayer, std::string_view extension,
                                  std::string_view family) const {
    return Allows(fromLayer, extension, {Permission::Kind::Family, std::string(family)});
}

} // namespace layercheck
