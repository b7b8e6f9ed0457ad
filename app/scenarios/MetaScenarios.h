#pragma once
// The screens around the match, each opened over the live arena for a look or a test:
// "meta/shop", "meta/skins", "meta/skins-hats", "meta/upgrades", "meta/settings",
// "meta/difficulty", "meta/tutorial" (the stored tab), "meta/tutorial-upgrades",
// "meta/tutorial-buffs", "meta/tutorial-touch" and "meta/tutorial-gamepad".

namespace app {

void RegisterMetaScenarios();

} // namespace app
