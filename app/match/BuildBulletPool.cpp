// The bullet pool service.
#include "app/match/MatchBuilders.h"

#include "game/weapons/BulletPoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace app {

// Adds the bullet pool service to the scene on its own tagged object, leaving its settings at
// their defaults.
void BuildBulletPool(MatchContext& ctx) {
    engine::GameObject& pool = ctx.scene.CreateGameObject("BulletPoolManager");
    pool.SetTag("BulletPoolManager");
    pool.AddComponent<polytank::BulletPoolManager>();
}

} // namespace app
