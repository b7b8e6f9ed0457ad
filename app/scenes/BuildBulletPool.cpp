// The bullet pool service and its bullet: a glowing ball on its own kinematic body with a
// trigger collider tagged "Bullet", hit resolution, flight, a soft shadow on the floor as its
// first child and a rim that tells the player's shots from the bots'.
#include "app/scenes/MatchBuilders.h"
#include "app/scenes/MatchScene.h"

#include "game/weapons/BulletLogic.h"
#include "game/weapons/BulletMovement.h"
#include "game/weapons/BulletMovement_Singleplayer.h"
#include "game/weapons/BulletPoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

namespace app {

using namespace engine;

namespace {

GameObject& BuildBulletTemplate(Scene& scene) {
    GameObject& bullet = BuildBulletBody(scene, "Bullet", "Bullet", Color(0.25f, 0.62f, 0.95f));
    bullet.AddComponent<polytank::BulletLogic>();
    auto& flight = *bullet.GetComponent<polytank::BulletMovement>();
    bullet.AddComponent<polytank::BulletMovement_Singleplayer>().bulletMovement = &flight;
    return bullet;
}

} // namespace

GameObject& BuildBulletBody(Scene& scene, const char* name, const char* tag, Color color) {
    GameObject& bullet = scene.CreateTemplate(name);
    bullet.SetTag(tag);
    bullet.SetLayer(MatchLayers::Bullet);
    // The shadow must stay the first child: the pool puts it on the ground under each shot.
    GameObject& shadow = scene.CreateGameObject("Shadow", &bullet.transform());
    shadow.transform().SetLocalScale(Vector3(0.9f));
    auto& shade = shadow.AddComponent<MeshRenderer>();
    shade.mesh = MeshKind::Disc;
    shade.material.color = Color(0.f, 0.f, 0.f, 0.16f);
    shade.material.unlit = true;

    // A flat ring round the ball's middle: the ball reads as a shot, not as a tiny tank, and
    // the ring's shade says whose it is (the pool sets it at each shot).
    GameObject& rim = scene.CreateGameObject("Rim", &bullet.transform());
    rim.transform().SetLocalScale(Vector3(1.45f));
    auto& ring = rim.AddComponent<MeshRenderer>();
    ring.mesh = MeshKind::Ring;
    ring.material.color = Color(0.08f, 0.08f, 0.1f, 0.75f);
    ring.material.unlit = true;

    // Its own kinematic body keeps the bullet's contacts apart from its shooter's body.
    bullet.AddComponent<Rigidbody>().SetKinematic(true);
    auto& collider = bullet.AddComponent<CircleCollider>();
    collider.SetRadius(0.5f);
    collider.SetIsTrigger(true);
    bullet.AddComponent<polytank::BulletMovement>();
    auto& ball = bullet.AddComponent<MeshRenderer>();
    ball.mesh = MeshKind::Sphere;
    ball.material.color = color;
    // Bright and flat: light, not a shaded body like the tanks'.
    ball.material.emission = 0.75f;
    ball.material.shininess = 0.f;
    return bullet;
}

void BuildBulletPool(MatchContext& ctx) {
    GameObject& poolObject = ctx.scene.CreateGameObject("BulletPoolManager");
    poolObject.SetTag("BulletPoolManager");
    auto& pool = poolObject.AddComponent<polytank::BulletPoolManager>();
    pool.gameController = ctx.gameController;
    pool.item = &BuildBulletTemplate(ctx.scene);
    // Enough for the player and a crowd of bots firing at once; the pool grows past it only in
    // the busiest fights.
    pool.startNumber = ctx.tuning.bullets.startNumber;
}

} // namespace app
