#pragma once
// The parts only the multiplayer scene has, built after the shared builders of MatchBuilders.h.

namespace app {

struct MatchContext;

/// The smaller arena's size and look, the world authority with its records, the shapes,
/// diamonds and bullets that mirror it, and the link that joins them.
void BuildMultiplayerWorld(MatchContext& ctx);
/// The multiplayer game-over screen and the screen flow, MPUi_Manager.
void BuildMultiplayerScreens(MatchContext& ctx);

} // namespace app
