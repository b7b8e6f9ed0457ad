#pragma once
// The skin catalogue in the match scene: the catalogue data loaded once per process, the body
// models every tank carries under "Mesh"/"Bodies" (one per skin, beside the plain "Default"
// body), the shop pictures, and the scene's catalogue component with its stored state.

#include "game/persistence/SkinCatalogue.h"

#include <string>

namespace engine {
class GameObject;
class Scene;
class Transform;
struct Sprite;
} // namespace engine

namespace polytank {
class Prefs_Players;
}

namespace app {

/// Loads and validates assets/skins.json (once per assets folder; later calls reuse it). False
/// with `error` set when the file is missing or wrong.
bool LoadMatchSkins(std::string& error);
/// The loaded catalogue (empty until LoadMatchSkins succeeded).
const polytank::SkinCatalogue& MatchSkins();

/// Builds one body model named `name` under `parent`: the look's first part on the body object
/// itself (with a hit-flash tween and the visibility forwarder), the other parts as children.
engine::GameObject& BuildBody(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                              const polytank::SkinLook& look);
/// Gives an existing body object `look`: its first part on the object (mesh, colour, placement),
/// the hit-flash tween and the visibility forwarder when missing, the other parts as children.
void DressBody(engine::Scene& scene, engine::GameObject& body, const polytank::SkinLook& look);
/// Adds one inactive body per catalogue skin under `bodies` (a tank's "Mesh"/"Bodies").
void AddSkinBodies(engine::Scene& scene, engine::Transform& bodies, const polytank::SkinCatalogue& catalogue);

/// A top-down picture of a skin for its shop button, drawn once and kept by the sprite library.
engine::Sprite& DrawSkinPicture(const polytank::SkinDefinition& skin);

/// Creates the scene's catalogue component ("Prefs_Players") from the catalogue, with a shop
/// picture on every row.
polytank::Prefs_Players& BuildPrefsPlayers(engine::Scene& scene, const polytank::SkinCatalogue& catalogue);

} // namespace app
