#pragma once
// A multiplayer shape's face to the world: it mirrors one shape record of the authority,
// showing the health fraction it is given and moving to the record's position when told.
// It never changes its own health or position.

#include "game/core/GameTypes.h"
#include "game/multiplayer/ServerRecords.h"

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
} // namespace engine

namespace polytank {

class Audio_Manager;
class Particles_Manager;

class MPShapeTakeDamage : public engine::Component {
    POLY_COMPONENT(MPShapeTakeDamage)
public:
    ServerShape serverShape; // the record this object mirrors
    float healthPercent = 1; // the fraction last given, 0 .. 1
    Shapes shape = Shapes::Cube;
    engine::Color32 particleColor;                 // set at creation from `shape`
    engine::GameObject* healthCanvas = nullptr;    // the floating health bar
    engine::Transform* healthBar = nullptr;        // its fill: x scale = the fraction
    engine::MeshRenderer* shapeRenderer = nullptr; // the visible mesh
    engine::Transform* thisTransform = nullptr;
    Audio_Manager* audio_Manager = nullptr;
    Particles_Manager* particles_Manager = nullptr;

    /// Stores the fraction only (clamped to 0 .. 1; a non-number is ignored).
    void SetPercentHealth(float percent);
    /// Shows the stored fraction: the bar at that width, shown when the shape is on screen.
    void TakeDamage();
    /// Back at full health at the record's position, with a burst and a sound where it was
    /// when it was on screen.
    void SetPosition();
    /// First placement at the record's position, at full health.
    void InitSetPosition();
    void SetHealthCanvas(bool state);
    /// True when the fraction is exactly 1.
    bool IsFull() const { return !(healthPercent < 1.f); }
    void ResetHealthBar();
    void PlayAudio();
    void PlayParticle();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    void MoveToRecord();
};

} // namespace polytank
