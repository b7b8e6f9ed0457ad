#pragma once
// The multiplayer world's authority, simulated on this machine: at creation it lays out the
// position pool and the shape and diamond records (see ServerWorld), and from then on answers
// queries and applies damage and moves. It acts only in test mode, persists across scene
// loads, and stays the only one: a copy created while one lives removes itself, so loading
// the multiplayer scene again finds the world as it was left.

#include "game/multiplayer/ServerWorld.h"

#include "engine/core/Component.h"

namespace polytank {

class ServerTest : public engine::Component {
    POLY_COMPONENT(ServerTest)
public:
    ServerTest() = default;
    /// Copies the settings (template instantiation); the world is built at creation.
    ServerTest(const ServerTest& other);
    ~ServerTest() override;

    /// The live authority, if any.
    static inline ServerTest* INSTANCE = nullptr;

    bool TestMode = false; // the component acts only when true
    ServerWorld world;     // settings, pool and records

    const std::vector<ServerShape>& ReturnShapes() const { return world.ReturnShapes(); }
    const std::vector<ServerDiamond>& ReturnDiamonds() const { return world.ReturnDiamonds(); }
    const ServerShape* ReturnShapePosition(int ID) const { return world.ReturnShapePosition(ID); }
    const ServerDiamond* ReturnDiamondPosition(int ID) const { return world.ReturnDiamondPosition(ID); }
    float ReturnPercent(int ID) const { return world.ReturnPercent(ID); }
    bool TakeDamageShape(int ID, float damage) { return world.TakeDamageShape(ID, damage); }
    bool ExchangeShapePosition(int ID) { return world.ExchangeShapePosition(ID); }
    bool ExchangeDiamondPosition(int ID) { return world.ExchangeDiamondPosition(ID); }

protected:
    void Awake() override;
};

} // namespace polytank
