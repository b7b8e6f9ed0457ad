/*
 * Wraps a ServerWorld in a component and keeps one live instance of it across scene loads. Awake
 * claims INSTANCE before building the world, and the destructor gives it up.
 */
#include "game/multiplayer/ServerTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <string>

namespace polytank {

// ServerWorld cannot be copied, so its settings are carried over one by one; a setting left out
// here would fall back to its default in every instantiated copy.
ServerTest::ServerTest(const ServerTest& other) : Component(other), TestMode(other.TestMode) {
    world.distance = other.world.distance;
    world.floorBoundary = other.world.floorBoundary;
    world.positionsNumber = other.world.positionsNumber;
    world.diamondsNumber = other.world.diamondsNumber;
    world.shapesNumber = other.world.shapesNumber;
    world.possibilityCube = other.world.possibilityCube;
    world.possibilityPyramid = other.world.possibilityPyramid;
    world.possibilityIcoSphere = other.world.possibilityIcoSphere;
}

ServerTest::~ServerTest() {
    // A duplicate being destroyed must leave the live instance's pointer alone.
    if (INSTANCE == this) INSTANCE = nullptr;
}

void ServerTest::Awake() {
    if (!TestMode) return;
    if (INSTANCE && INSTANCE != this) {
        // The world already exists and came along from the scene before.
        scene().Destroy(gameObject());
        return;
    }
    INSTANCE = this;
    scene().DontDestroyOnLoad(transform().root().gameObject());
    std::string error;
    // A failed Create still leaves a smaller usable world, so the component stays live and just
    // logs the reason.
    if (!world.Create(scene().seed() ^ 0x5EED0A17u, error))
        engine::Log::Error("multiplayer", "ServerTest " + error);
}

} // namespace polytank
