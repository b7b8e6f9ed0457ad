#pragma once
// The table of who may include what, read from a text file (tools/layers.txt):
//
//   family sdl: SDL2/* SDL*.h        system headers, by name pattern (fnmatch)
//   engine: engine                   files under engine/ may include the layer engine
//   engine/*.cpp: <sqlite>           ... and its .cpp files the family sqlite as well
//   app: app game/... engine/...     "X/..." is the layer X and every layer under it
//   tests: *                         anything at all
//
// A file belongs to the layer of the longest folder that holds it, so engine/backend/sdl is a
// layer of its own and "engine" alone does not name it. A layer may always include itself, and
// anyone may include a system header that no family claims.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace layercheck {

struct Family {
    std::string name;
    std::vector<std::string> patterns;
};

struct Permission {
    enum class Kind { Layer, LayerAndBelow, Family, Anything } kind = Kind::Layer;
    std::string name; // a layer folder or a family name
};

struct Rule {
    std::string layer;     // folder, relative to the repository root
    std::string extension; // ".cpp" when the rule is for that kind of file only; empty for all
    std::vector<Permission> allowed;
    int sourceLine = 0;
};

class LayerRules {
public:
    /// Reads the table; on a malformed line returns nothing and sets error to "line N: why".
    static std::optional<LayerRules> Parse(std::string_view text, std::string& error);

    /// The layers, longest folder first.
    const std::vector<std::string>& Layers() const { return layers_; }

    /// The layer of a repository-relative path, or empty when no layer holds it.
    std::string LayerOf(std::string_view path) const;

    /// The family a system header belongs to, or empty when none claims it.
    std::string FamilyOf(std::string_view spelling) const;

    /// Whether a file of fromLayer, with that extension, may include a file of toLayer.
    bool MayIncludeLayer(std::string_view fromLayer, std::string_view extension,
                         std::string_view toLayer) const;

    /// Whether a file of fromLayer, with that extension, may include a header of that family.
    bool MayIncludeFamily(std::string_view fromLayer, std::string_view extension,
                          std::string_view family) const;

private:
    bool Allows(std::string_view fromLayer, std::string_view extension, const Permission& wanted) const;

    std::vector<Family> families_;
    std::vector<Rule> rules_;
    std::vector<std::string> layers_;
};

} // namespace layercheck
