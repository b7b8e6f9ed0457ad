#pragma once
// The skin catalogue as authored data (assets/skins.json): every row of the three shop sections
// with how its body looks, the skin a first launch selects, and the plain body the bots wear
// with its colour palette. Loading validates every field and names the file, the row and the
// field of anything wrong.

#include "game/persistence/PlayersSetUp.h"

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace polytank {

class Prefs_Players;

/// One piece of a body model, placed in the body's own axes.
struct SkinPart {
    engine::MeshKind mesh = engine::MeshKind::Sphere;
    engine::Color color = engine::Color::white();
    engine::Vector3 position{0.f};
    engine::Vector3 scale{1.f};
    engine::Vector3 rotation{0.f}; // Euler angles in degrees
    float emission = 0.f;          // 0 lit .. 1 glowing
    float shininess = 0.3f;
};

/// How a body looks: the first part is the body itself (it takes the hit flash and, for a bot's
/// plain body, the palette colour); the others are children of it (stripes, rings, hats) and
/// turn and roll with it.
struct SkinLook {
    std::vector<SkinPart> parts;
};

/// One skin: its catalogue row and its body.
struct SkinDefinition {
    PlayersSetUp row;
    SkinLook look;
};

struct SkinCatalogue {
    std::string DefaultColumn; // the skin a first launch selects
    std::vector<SkinDefinition> classic, legendary, hats;
    SkinLook botDefaultBody;                 // the bots' "Default" body
    std::vector<engine::Color32> botPalette; // colours of that body, readable on the floor

    std::size_t rowCount() const { return classic.size() + legendary.size() + hats.size(); }
    /// Every skin, classic first, then legendary, then hats (the shop's order).
    std::vector<const SkinDefinition*> All() const;
};

/// What the skin file may hold, beyond the limits of every data file. Every tank carries a body
/// for every skin, so these bound the objects of a match.
inline constexpr std::size_t kMaxSkins = 64;          // rows of the three sections together
inline constexpr std::size_t kMaxSkinParts = 16;      // parts of one body
inline constexpr std::size_t kMaxPaletteColours = 64; // colours of the bots' plain body

/// Name of the bots' plain body under a tank's "Mesh"/"Bodies".
inline constexpr std::string_view kDefaultBodyName = "Default";
/// The catalogue's file under the assets folder.
inline constexpr std::string_view kSkinCatalogueFile = "skins.json";

/// Parses and validates catalogue text. On failure returns false, leaves `out` untouched and
/// sets `error` to a message naming `fileName`, the JSON path and the field.
bool ParseSkinCatalogue(std::string_view text, std::string_view fileName, SkinCatalogue& out,
                        std::string& error);
/// Reads and parses assets/skins.json.
bool LoadSkinCatalogue(SkinCatalogue& out, std::string& error);

/// Copies the catalogue's rows and DefaultColumn into the scene's catalogue component (its
/// AllShopPlayers is left for PlayersSave_Creation to fill).
void FillPrefsPlayers(const SkinCatalogue& catalogue, Prefs_Players& prefs);

} // namespace polytank
