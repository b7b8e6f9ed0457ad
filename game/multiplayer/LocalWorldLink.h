#pragma once
// The authority's side of the world link when the authority runs on this machine: requests
// from the world objects go straight to ServerTest, and what changed goes straight back. On
// its first frame it sends a spawn for every record.

#include "game/multiplayer/WorldLink.h"

#include "engine/core/Component.h"

namespace polytank {

class ServerTest;

class LocalWorldLink : public engine::Component, public WorldRequests {
    POLY_COMPONENT(LocalWorldLink)
public:
    ServerTest* server = nullptr;    // the authority (the live one when not set)
    WorldUpdates* updates = nullptr; // where answers go

    void TakeDamageShape(int ID, float damage) override;
    void ExchangeDiamondPosition(int ID) override;

protected:
    void Start() override;
};

} // namespace polytank
