#pragma once
// A shape's health, reward and colour; destroyed shapes respawn at once elsewhere.

#include "game/core/GameTypes.h"

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Collider;
class GameObject;
class MeshRenderer;
class Transform;
} // namespace engine

namespace polytank {

class Shapes_Manager;
class Particles_Manager;

class ShapeTakeDamage : public engine::Component {
    POLY_COMPONENT(ShapeTakeDamage)
public:
    Shapes_Manager* shapes_Manager = nullptr;
    Particles_Manager* particles_Manager = nullptr;
    engine::GameObject* thisGO = nullptr;
    engine::Transform* thisTransform = nullptr;
    Shapes shape = Shapes::Cube;
    int maxHealth = 10;
    int health = 10;
    int exp = 10; // experience given on destruction
    engine::Color32 particleColor;
    engine::GameObject* healthCanvas = nullptr;    // the floating health bar
    engine::Transform* healthBar = nullptr;        // the bar's fill: x scale = health fraction
    engine::MeshRenderer* shapeRenderer = nullptr; // the visible mesh

    /// Applies damage (truncated); returns `exp` when this destroys the shape, else 0.
    float TakeDamage(float damage);
    /// Full health, reward and colour of the shape's type; the bar full.
    void SetGameValues();
    /// Burst (when seen), then straight back into play on a free spot at full health.
    void RespawnLogic();
    bool IsFull() const { return health == maxHealth; }
    /// The experience a shape of `type` gives when destroyed.
    static float RewardOf(Shapes type);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    /// The bar's x scale shows the health fraction (never below empty).
    void SetBarFill();
};

} // namespace polytank
