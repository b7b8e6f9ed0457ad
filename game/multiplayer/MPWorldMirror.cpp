/*
 * Stands between local contacts and the authority. Hits and touches go out as requests, and a note
 * of who made them is kept by ID; when the authority's update comes back, the object is changed
 * and the note is turned into experience or a gem, then cleared. Spawning a record makes room for
 * its note, so it has to come before the contacts and updates for that ID.
 */
#include "game/multiplayer/MPWorldMirror.h"

#include "game/arena/Diamonds_Manager.h"
#include "game/arena/ShapeTakeDamage.h"
#include "game/arena/Shapes_Manager.h"
#include "game/core/ServiceLookup.h"
#include "game/match/AllReferencesManager.h"
#include "game/multiplayer/MPDiamondLogic.h"
#include "game/multiplayer/MPShapeTakeDamage.h"
#include "game/tank/UpgradeManager.h"
#include "game/ui/GameUi_Manager.h"

#include <string>

namespace polytank {

namespace {
// The sign is tested before the cast, as -1 would become a huge unsigned value.
bool InRange(int ID, std::size_t size) {
    return ID >= 0 && static_cast<std::size_t>(ID) < size;
}
} // namespace

void MPWorldMirror::Awake() {
    if (!shapes_Manager) shapes_Manager = FindService<Shapes_Manager>(scene(), "Shapes_Manager");
    if (!diamonds_Manager) diamonds_Manager = FindService<Diamonds_Manager>(scene(), "Diamonds_Manager");
    if (!gameUi_Manager) gameUi_Manager = FindService<GameUi_Manager>(scene(), "GameUi_Manager");
}

MPShapeTakeDamage* MPWorldMirror::ShapeObject(int ID) const {
    if (!shapes_Manager) return nullptr;
    // The managers key their objects by the ID in decimal text, so ID 12 is looked up as "12".
    auto it = shapes_Manager->MPShapesTakeDamage.find(std::to_string(ID));
    return it == shapes_Manager->MPShapesTakeDamage.end() ? nullptr : it->second;
}

MPDiamondLogic* MPWorldMirror::DiamondObject(int ID) const {
    if (!diamonds_Manager) return nullptr;
    auto it = diamonds_Manager->MPDiamondsLogic.find(std::to_string(ID));
    return it == diamonds_Manager->MPDiamondsLogic.end() ? nullptr : it->second;
}

void MPWorldMirror::ShapeHit(int ID, AllReferencesManager* hitter, float damage) {
    if (!authority || !ShapeObject(ID)) return;
    // Noted before the request goes out, so the hitter is already known should the answer arrive
    // during the call. A later local hit replaces it.
    if (InRange(ID, lastHitter_.size())) lastHitter_[static_cast<std::size_t>(ID)] = hitter;
    authority->TakeDamageShape(ID, damage);
}

void MPWorldMirror::DiamondTouched(int ID) {
    if (!authority || !InRange(ID, pickupPending_.size())) return;
    // One pickup at a time per diamond: contacts before the answer arrives are the same one.
    if (pickupPending_[static_cast<std::size_t>(ID)]) return;
    // Set before the request for the same reason; DiamondMoved clears it.
    pickupPending_[static_cast<std::size_t>(ID)] = 1;
    authority->ExchangeDiamondPosition(ID);
}

void MPWorldMirror::SpawnShape(const ServerShape& record) {
    if (!shapes_Manager || record.ID < 0) return;
    shapes_Manager->MPInitSpawnShapes(record);
    // IDs may come in any order: with three slots, ID 7 grows the list to eight, the new ones
    // null. It never shrinks, so earlier notes survive.
    if (static_cast<std::size_t>(record.ID) >= lastHitter_.size())
        lastHitter_.resize(static_cast<std::size_t>(record.ID) + 1, nullptr);
}

void MPWorldMirror::SpawnDiamond(const ServerDiamond& record) {
    if (!diamonds_Manager || record.ID < 0) return;
    diamonds_Manager->MPInitDiamonds(record);
    if (static_cast<std::size_t>(record.ID) >= pickupPending_.size())
        pickupPending_.resize(static_cast<std::size_t>(record.ID) + 1, 0);
}

void MPWorldMirror::ShapeHealth(int ID, float percent) {
    if (MPShapeTakeDamage* shape = ShapeObject(ID)) {
        // Stored first, because TakeDamage draws whatever fraction is stored.
        shape->SetPercentHealth(percent);
        shape->TakeDamage();
    }
}

void MPWorldMirror::ShapeRespawned(const ServerShape& record) {
    MPShapeTakeDamage* shape = ShapeObject(record.ID);
    if (!shape) return;
    // SetPosition moves to the stored record, so the new one must be in place first.
    shape->serverShape = record;
    shape->SetPosition();
    if (!InRange(record.ID, lastHitter_.size())) return;
    // A reference to the slot, so that clearing it below changes the list itself.
    AllReferencesManager*& hitter = lastHitter_[static_cast<std::size_t>(record.ID)];
    if (hitter && hitter->upgradeManager) {
        hitter->upgradeManager->EarnExp(ShapeTakeDamage::RewardOf(record.shapeType));
        ++shapesDestroyed;
    }
    // The next life starts with no hitter; a respawn without a local hit in between earns nothing.
    hitter = nullptr;
}

void MPWorldMirror::DiamondMoved(const ServerDiamond& record) {
    MPDiamondLogic* diamond = DiamondObject(record.ID);
    if (!diamond) return;
    diamond->serverDiamond = record;
    diamond->SetPosition();
    if (!InRange(record.ID, pickupPending_.size())) return;
    char& pending = pickupPending_[static_cast<std::size_t>(record.ID)];
    // A diamond can also move without a local touch; then nothing is pending and no gem is added.
    if (pending && gameUi_Manager) {
        gameUi_Manager->Consumables += 1;
        ++diamondsTaken;
    }
    // Cleared even if there was no counter to credit, so the diamond can be picked up again.
    pending = 0;
}

} // namespace polytank
