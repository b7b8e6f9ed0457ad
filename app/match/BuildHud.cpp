// The in-match HUD.
#include "app/match/MatchBuilders.h"

#include "game/ui/GameUi_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace app {

// Adds the HUD to the scene and wires it to the context's game controller and sticks, which must
// be set there beforehand.
void BuildHud(MatchContext& ctx) {
    engine::GameObject& hud = ctx.scene.CreateGameObject("GameUi_Manager");
    hud.SetTag("GameUi_Manager");
    auto& ui = hud.AddComponent<polytank::GameUi_Manager>();
    ui.gameController = ctx.gameController;
    ui.game_Gui.joystick = ctx.sticks;
}

} // namespace app
