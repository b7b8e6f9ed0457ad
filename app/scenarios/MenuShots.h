#pragma once
// The match scene brought to the menus' own screens, for a look and for tests: "menu/main",
// "menu/gameover" (a new best) and "menu/popup" (the reward pop-up over the game-over screen).
// The screens around the match ("menu/shop" and the others) come from MetaScenarios.

namespace app {

void RegisterMenuShots();

} // namespace app
