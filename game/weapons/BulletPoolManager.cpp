/*
 * Keeps a pool of reusable bullets whose records live in the match registry, not here. Awake fills
 * it; Trigger takes the first free record, or has AddToList clone one more, fits it to the shooter
 * and activates it. A bullet goes back simply by being deactivated, which marks its slot for the
 * next search.
 */
#include "game/weapons/BulletPoolManager.h"

#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/tank/PlayerMovement.h"
#include "game/weapons/BulletFlights.h"
#include "game/weapons/BulletLogic.h"
#include "game/weapons/BulletMovement.h"
#include "game/weapons/BulletMovement_Singleplayer.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

#include <charconv>

namespace polytank {

void BulletPoolManager::Awake() {
    for (int i = 0; i < startNumber; ++i)
        AddToList();
}

BulletInfo* BulletPoolManager::AddToList() {
    if (!gameController || !item) {
        engine::Log::Warning("weapons", gameController ? "BulletPoolManager has no bullet template"
                                                       : "BulletPoolManager has no GameController");
        return nullptr;
    }
    // The pass comes just before the first bullet, so it flies them where their own updates ran.
    if (!flights_) flights_ = &gameObject().AddComponent<BulletFlights>();
    const int id = gameController->GetNextBulletID();
    engine::GameObject& go = scene().Instantiate(*item);
    if (auto* driver = go.GetComponent<BulletMovement_Singleplayer>()) flights_->Adopt(*driver);
    char digits[16];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, id);
    // to_chars writes no terminator, so its end pointer gives the length; 16 characters hold any
    // 32-bit int.
    go.SetName(std::string(digits, ec == std::errc() ? end : digits));
    go.transform().SetParent(&transform(), true);
    // Switched off before registration: the bullet has no slot to mark yet, and a new slot starts
    // out marked anyway.
    go.SetActive(false);
    gameController->AddBullet(go.name(), BulletInfo(&go, id));
    // The registry stores a copy of the record, so the caller gets that stored one and not the
    // temporary passed in.
    auto it = gameController->registry.bulletsInRoom.find(go.name());
    return it == gameController->registry.bulletsInRoom.end() ? nullptr : &it->second;
}

BulletInfo* BulletPoolManager::Trigger(AllReferencesManager* referencesManager,
                                       const engine::Vector3& position, const engine::Quaternion& rotation,
                                       const engine::Vector3& scale) {
    if (!gameController) return nullptr;
    BulletRegistry& registry = gameController->registry;
    int slot = -1;
    BulletInfo* bullet = registry.FirstFreeBullet(slot);
    if (!bullet) {
        bullet = AddToList();
        // A new record is registered last: with 20 bullets listed before, the new one has slot 20.
        // If none could be made, the null check below drops this value.
        slot = static_cast<int>(registry.bulletsInOrder.size()) - 1;
    }
    if (!bullet) return nullptr;

    if (bullet->bulletMovement) {
        bullet->bulletMovement->ID = bullet->ID;
        bullet->bulletMovement->localReferencesManager = referencesManager;
    }
    if (bullet->bulletLogic) bullet->bulletLogic->localReferencesManager = referencesManager;
    bullet->transform->SetPositionAndRotation(position, rotation);
    // Bullets stay round: the barrel's width sets their size.
    bullet->transform->SetLocalScale(engine::Vector3(scale.x));
    if (bullet->shadow) bullet->shadow->SetPosition({position.x, 0.f, position.z});
    if (tintByShooter) TintLikeShooter(*bullet, referencesManager);
    // Activation comes after the shooter is set, because enabling the driver reads that shooter's
    // bullet speed to start the flight. Done earlier, the shot would take its speed from the
    // previous owner.
    bullet->gameObject->SetActive(true);
    // Must follow the activation: the registry clears a mark only for a bullet that is already
    // live and active.
    registry.NoteFired(slot);
    return bullet;
}

// Without a shooter, or without its body renderer, the bullet keeps the colours it already has.
void BulletPoolManager::TintLikeShooter(BulletInfo& bullet, const AllReferencesManager* shooter) {
    const auto* from = shooter ? shooter->currentBodyRenderer() : nullptr;
    // Components are only ever added, so the record's renderer stays the first one there.
    auto* to = bullet.renderer ? bullet.renderer : bullet.gameObject->GetComponent<engine::MeshRenderer>();
    if (!from || !to) return;
    // The flash colour of a tank hit at that moment is not its colour: its controller knows better.
    const engine::Color c =
        shooter->playerMovement ? shooter->playerMovement->StartColor.ToColor() : from->material.color;
    to->material.color = {c.r, c.g, c.b, 1.f};
    // The rim tells whose shot it is even when a bot wears the player's colour.
    if (bullet.rim) bullet.rim->material.color = shooter->isPlayer ? playerRimColor : botRimColor;
}

void BulletPoolManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(flights_);
}

void BulletPoolManager::AddToList(const std::string& key, const BulletInfo& bullet) {
    if (gameController) gameController->AddBullet(key, bullet);
}

// Multiplayer bullets in the registry are switched off too. The records stay listed, so the pool
// keeps its size.
void BulletPoolManager::ResetEverything() {
    if (!gameController) return;
    for (BulletInfo* bullet : gameController->registry.bulletsInOrder)
        if (bullet->gameObject) bullet->gameObject->SetActive(false);
}

// Uses the same activity test as the search for a free bullet, so a bullet under an inactive
// parent does not count as flying.
int BulletPoolManager::CountInFlight() const {
    int n = 0;
    if (gameController)
        for (const BulletInfo* bullet : gameController->registry.bulletsInOrder)
            if (!bullet->isMultiplayerBullet && bullet->gameObject && bullet->gameObject->activeInHierarchy())
                ++n;
    return n;
}

// With 40 pooled and 12 in flight, 28 are free.
int BulletPoolManager::CountPooled() const {
    int n = 0;
    if (gameController)
        for (const BulletInfo* bullet : gameController->registry.bulletsInOrder)
            if (!bullet->isMultiplayerBullet) ++n;
    return n;
}

} // namespace polytank
