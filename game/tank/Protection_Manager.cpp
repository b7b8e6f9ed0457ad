#include "game/tank/Protection_Manager.h"

#include "engine/core/CloneMap.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextMesh.h"

namespace polytank {

void Protection_Manager::StartProtection() {
    // Filled in with the player control feature.
    isProtected = true;
}

void Protection_Manager::StopProtection() {
    // Filled in with the player control feature.
    isProtected = false;
}

void Protection_Manager::StopNeverDieTextAnimation() {
    // Filled in with the player control feature.
}

engine::Routine Protection_Manager::NeverDieTextAnimation_CR() {
    // Filled in with the player control feature.
    co_return;
}

void Protection_Manager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(neverDieParticle);
    map.Remap(neverDieText);
}

} // namespace polytank
