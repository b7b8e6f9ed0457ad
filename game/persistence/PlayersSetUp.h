#pragma once
// One row of the skin catalogue.

#include <string>

namespace engine {
struct Material;
struct Sprite;
} // namespace engine

namespace polytank {

struct PlayersSetUp {
    std::string columnName; // skin name: its store key, the selection value and its body object
    std::string status;     // "unlocked" or "locked"
    int price = 0;          // gems
    int rotateType = 1;     // a RotateType: MESH 0, CANNON 1, ROLLING 2
    const engine::Material* material = nullptr;
    const engine::Material* materialBody = nullptr;
    engine::Sprite* shopSprite = nullptr; // image on the skin's shop button
};

} // namespace polytank
