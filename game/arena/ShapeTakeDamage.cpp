#include "game/arena/ShapeTakeDamage.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace polytank {

void ShapeTakeDamage::Awake() {
    // Filled in with the shapes feature.
}

void ShapeTakeDamage::OnTriggerEnter(engine::Collider&) {
    // Filled in with the shapes feature.
}

float ShapeTakeDamage::TakeDamage(float) {
    // Filled in with the shapes feature.
    return 0.f;
}

void ShapeTakeDamage::SetGameValues() {
    // Filled in with the shapes feature.
}

void ShapeTakeDamage::RespawnLogic() {
    // Filled in with the shapes feature.
}

void ShapeTakeDamage::RemapReferences(const engine::CloneMap& map) {
    map.Remap(healthCanvas);
    map.Remap(healthBar);
    map.Remap(shapeRenderer);
}

} // namespace polytank
