#pragma once
// The parts only the multiplayer scene has, built after the shared builders of MatchBuilders.h.

#include "game/core/GameTypes.h"

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace app {

struct MatchContext;

/// The template of a multiplayer shape of `type`: the single-player shape's body with the
/// components that mirror an authority record and report the player's hits.
engine::GameObject& BuildMultiplayerShapeTemplate(engine::Scene& scene, polytank::Shapes type,
                                                  const char* name);
/// The template of a multiplayer diamond, likewise.
engine::GameObject& BuildMultiplayerDiamondTemplate(engine::Scene& scene);

/// The smaller arena's size and look, the world authority with its records, the shapes,
/// diamonds and bullets that mirror it, and the link that joins them.
void BuildMultiplayerWorld(MatchContext& ctx);
/// The multiplayer game-over screen and the screen flow, MPUi_Manager.
void BuildMultiplayerScreens(MatchContext& ctx);

} // namespace app
