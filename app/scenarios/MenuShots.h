#pragma once
// The match scene brought to each menu screen, for a look and for tests: "menu/main",
// "menu/gameover" (a new best), "menu/popup" (the reward pop-up over the game-over screen),
// "menu/shop", "menu/skin_grid", "menu/upgrades", "menu/settings", "menu/difficulty" and
// "menu/tutorial".

namespace app {

void RegisterMenuShots();

} // namespace app
