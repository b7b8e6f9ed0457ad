// Shapes and diamonds with their services.
#include "app/match/MatchBuilders.h"

#include "game/arena/Diamonds_Manager.h"
#include "game/arena/Shapes_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace app {

// Adds the shapes and diamonds services to the scene, each on an object of its own tagged with the
// service's name. Neither gets settings or references here, and nothing is stored back in the
// context.
void BuildArena(MatchContext& ctx) {
    engine::GameObject& shapes = ctx.scene.CreateGameObject("Shapes_Manager");
    shapes.SetTag("Shapes_Manager");
    shapes.AddComponent<polytank::Shapes_Manager>();

    engine::GameObject& diamonds = ctx.scene.CreateGameObject("Diamonds_Manager");
    diamonds.SetTag("Diamonds_Manager");
    diamonds.AddComponent<polytank::Diamonds_Manager>();
}

} // namespace app
