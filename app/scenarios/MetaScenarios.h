#pragma once
// The screens around the match, each reached from the main menu over the live arena for a look
// or a test: "meta/shop", "meta/skins", "meta/skins-hats", "meta/upgrades", "meta/settings",
// "meta/difficulty", "meta/tutorial" (the stored tab), "meta/tutorial-upgrades",
// "meta/tutorial-buffs", "meta/tutorial-touch" and "meta/tutorial-gamepad"; the menus' names
// "menu/shop", "menu/skin_grid", "menu/upgrades", "menu/settings", "menu/difficulty" and
// "menu/tutorial" take the same walks.

namespace app {

void RegisterMetaScenarios();

} // namespace app
