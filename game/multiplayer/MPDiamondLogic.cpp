/*
 * Keeps a diamond spinning and places it where its server record says. Once serverDiamond is
 * filled, InitSetPosition places the object silently, while SetPosition first plays a sound and a
 * burst if the diamond is visible. Both take x and z from the record and keep the object's own
 * height.
 */
#include "game/multiplayer/MPDiamondLogic.h"

#include "game/core/ServiceLookup.h"
#include "game/presentation/Audio_Manager.h"
#include "game/presentation/Particles_Manager.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

namespace polytank {

void MPDiamondLogic::Awake() {
    thisTransform = &transform();
    if (!thisRB) thisRB = GetComponent<engine::Rigidbody>();
    // Kinematic, so physics forces do not push it away from the record's position.
    if (thisRB) thisRB->SetKinematic(true);
    if (!diamondRenderer) diamondRenderer = GetComponent<engine::MeshRenderer>();
    audio_Manager = FindService<Audio_Manager>(scene(), "Audio_Manager");
    particles_Manager = FindService<Particles_Manager>(scene(), "Particles_Manager");
}

void MPDiamondLogic::OnEnable() {
    rotationSpeed = engine::Random::Range(rotationMinSpeed, rotationMaxSpeed);
}

void MPDiamondLogic::Update() {
    thisTransform->Rotate(engine::Vec::up, rotationSpeed * engine::Time::deltaTime(), engine::Space::World);
}

void MPDiamondLogic::InitSetPosition() {
    // Set here too, so that a placement made before Awake has a transform to work on.
    if (!thisTransform) thisTransform = &transform();
    const engine::Vector3 at = thisTransform->position();
    thisTransform->SetPosition({serverDiamond.positionValues.xPos, at.y, serverDiamond.positionValues.zPos});
}

void MPDiamondLogic::SetPosition() {
    // The effects come before the move, because the burst plays at the current position, the spot
    // being left.
    if (diamondRenderer && diamondRenderer->isVisible()) {
        PlayAudio();
        PlayParticle();
    }
    InitSetPosition();
}

void MPDiamondLogic::PlayAudio() {
    if (audio_Manager) audio_Manager->Consumable();
}

void MPDiamondLogic::PlayParticle() {
    if (particles_Manager) particles_Manager->PlayDiamondParticle(thisTransform->position());
}

void MPDiamondLogic::RemapReferences(const engine::CloneMap& map) {
    map.Remap(thisRB);
    map.Remap(diamondRenderer);
}

} // namespace polytank
