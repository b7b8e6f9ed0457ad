#include "game/bots/AIMovement.h"

#include "game/core/AllReferencesManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/CloneMap.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenAnimation.h"

namespace polytank {

void AIMovement::Awake() {
    canPlay = false;
}

void AIMovement::Start() {
    // Filled in with the bot behaviour feature.
}

void AIMovement::Update() {
    // Filled in with the bot behaviour feature.
}

void AIMovement::FixedUpdate() {
    // Filled in with the bot behaviour feature.
}

void AIMovement::Die() {
    // Filled in with the bot behaviour feature.
}

void AIMovement::SetExp(float) {
    // Filled in with the bot behaviour feature.
}

void AIMovement::LevelUp() {
    // Filled in with the bot behaviour feature.
}

void AIMovement::DamageTween() {
    // Filled in with the bot behaviour feature.
}

void AIMovement::ResetColor() {
    // Filled in with the bot behaviour feature.
}

void AIMovement::SetUpMeshValues(engine::Transform*) {
    // Filled in with the bot behaviour feature.
}

void AIMovement::InitializeValues() {
    // Filled in with the bot spawning feature.
}

void AIMovement::Shoot() {
    // Filled in with the bot behaviour feature.
}

void AIMovement::StopShooting() {
    // Filled in with the bot behaviour feature.
}

void AIMovement::Move() {
    // Filled in with the bot behaviour feature.
}

void AIMovement::SimpleMove() {
    // Filled in with the bot behaviour feature.
}

void AIMovement::HuntingMove() {
    // Filled in with the bot behaviour feature.
}

void AIMovement::FarmingMove() {
    // Filled in with the bot behaviour feature.
}

void AIMovement::RunningMove() {
    // Filled in with the bot behaviour feature.
}

void AIMovement::AvoidWall() {
    // Filled in with the bot behaviour feature.
}

void AIMovement::CheckForTarget() {
    // Filled in with the bot behaviour feature.
}

void AIMovement::AutoFarm() {
    // Filled in with the bot behaviour feature.
}

void AIMovement::RemapReferences(const engine::CloneMap& map) {
    map.Remap(referencesManager);
    map.Remap(audioSource_fire);
    map.Remap(infoText);
    map.Remap(thisMesh);
    map.Remap(tweenDamage);
}

} // namespace polytank
