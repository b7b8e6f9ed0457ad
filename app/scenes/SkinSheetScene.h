#pragma once
// A look at the whole skin catalogue: every skin's body on a grid under its name, section by
// section, the bots' plain body in each palette colour, and the shop pictures along the bottom.
// Registered as the scenario "game/skins".

namespace engine {
class Scene;
}

namespace app {

void BuildSkinSheetScene(engine::Scene& scene);

} // namespace app
