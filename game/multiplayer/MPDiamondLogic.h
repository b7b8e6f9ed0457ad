#pragma once
// A multiplayer diamond: it mirrors one diamond record of the authority, spins, and moves to
// the record's position when told. It never moves by itself.

#include "game/multiplayer/ServerRecords.h"

#include "engine/core/Component.h"

namespace engine {
class MeshRenderer;
class Rigidbody;
class Transform;
} // namespace engine

namespace polytank {

class Audio_Manager;
class Particles_Manager;

class MPDiamondLogic : public engine::Component {
    POLY_COMPONENT(MPDiamondLogic)
public:
    ServerDiamond serverDiamond; // the record this object mirrors
    engine::Transform* thisTransform = nullptr;
    engine::Rigidbody* thisRB = nullptr; // kinematic
    float rotationSpeed = 0;             // degrees per second, drawn when enabled
    float rotationMinSpeed = 40;
    float rotationMaxSpeed = 80;
    engine::MeshRenderer* diamondRenderer = nullptr;
    Audio_Manager* audio_Manager = nullptr;
    Particles_Manager* particles_Manager = nullptr;

    /// To the record's position, with the gem sound and burst where it was when on screen.
    void SetPosition();
    /// First placement at the record's position.
    void InitSetPosition();
    void PlayAudio();
    void PlayParticle();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

} // namespace polytank
