#include "game/tank/PlayerMovement.h"

#include "game/core/AllReferencesManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/CloneMap.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenAnimation.h"

namespace polytank {

void PlayerMovement::Start() {
    // Filled in with the player control feature.
}

void PlayerMovement::Update() {
    // Filled in with the player control feature.
}

void PlayerMovement::FixedUpdate() {
    // Filled in with the player control feature.
}

void PlayerMovement::InitializeValues() {
    // Filled in with the player control feature.
}

void PlayerMovement::Revive() {
    // Filled in with the player control feature.
}

void PlayerMovement::Die() {
    // Filled in with the player control feature.
}

void PlayerMovement::Shoot() {
    // Filled in with the player control feature.
}

void PlayerMovement::StopShooting() {
    // Filled in with the player control feature.
}

void PlayerMovement::StopNeverDie() {
    // Filled in with the player control feature.
}

engine::Routine PlayerMovement::ResetNeverDie() {
    // Filled in with the player control feature.
    co_return;
}

void PlayerMovement::GameOverUI() {
    // Filled in with the player control feature.
}

void PlayerMovement::SetExp(float) {
    // Filled in with the player control feature.
}

void PlayerMovement::LevelUp() {
    // Filled in with the player control feature.
}

void PlayerMovement::SetUpMeshValues(engine::Transform*) {
    // Filled in with the player control feature.
}

void PlayerMovement::DamageTween() {
    // Filled in with the player control feature.
}

void PlayerMovement::ResetColor() {
    // Filled in with the player control feature.
}

void PlayerMovement::RemapReferences(const engine::CloneMap& map) {
    map.Remap(referencesManager);
    map.Remap(audioSource_fire);
    map.Remap(thisMesh);
    map.Remap(tweenDamage);
}

} // namespace polytank
