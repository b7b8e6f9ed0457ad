#include "game/multiplayer/LocalWorldLink.h"

#include "game/multiplayer/ServerTest.h"

#include "engine/core/Log.h"

namespace polytank {

void LocalWorldLink::Start() {
    // The scene's own authority removes itself when one survives from an earlier visit, so the
    // live one is asked for only now.
    if (ServerTest::INSTANCE) server = ServerTest::INSTANCE;
    if (!server || !updates) {
        engine::Log::Warning("multiplayer", server ? "the world link has no world objects to update"
                                                   : "no world authority: the arena stays empty");
        return;
    }
    for (const ServerShape& shape : server->ReturnShapes())
        updates->SpawnShape(shape);
    for (const ServerDiamond& diamond : server->ReturnDiamonds())
        updates->SpawnDiamond(diamond);
}

void LocalWorldLink::TakeDamageShape(int ID, float damage) {
    if (!server || !updates) return;
    const bool destroyed = server->TakeDamageShape(ID, damage);
    const ServerShape* shape = server->ReturnShapePosition(ID);
    if (!shape) return;
    if (destroyed)
        updates->ShapeRespawned(*shape);
    else
        updates->ShapeHealth(ID, server->ReturnPercent(ID));
}

void LocalWorldLink::ExchangeDiamondPosition(int ID) {
    if (!server || !updates) return;
    server->ExchangeDiamondPosition(ID);
    // Answered even when no position was free and the diamond stays where it is: the pickup
    // counts all the same.
    if (const ServerDiamond* diamond = server->ReturnDiamondPosition(ID)) updates->DiamondMoved(*diamond);
}

} // namespace polytank
