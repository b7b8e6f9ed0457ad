/*
 * Moves and spins a gem each frame, turns it away from what it bumps into and handles its pickup.
 * Awake looks up the managers and OnEnable draws a spin and a direction; Update then takes its
 * step from the drift state, which the trigger handler and the boost routine change. A pickup does
 * not destroy the gem: it stays active and goes back to the gem manager for a new spot.
 */
#include "game/arena/DiamondLogic.h"

#include "game/arena/Diamonds_Manager.h"
#include "game/arena/ShapeLogic.h"
#include "game/arena/Shapes_Manager.h"
#include "game/core/ServiceLookup.h"
#include "game/match/GameValues_Manager.h"
#include "game/presentation/Audio_Manager.h"
#include "game/presentation/Particles_Manager.h"
#include "game/ui/GameUi_Manager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace polytank {

void DiamondLogic::Awake() {
    gameValues_Manager = FindService<GameValues_Manager>(scene(), "GameValues_Manager");
    gameUi_Manager = FindService<GameUi_Manager>(scene(), "GameUi_Manager");
    shapes_Manager = FindService<Shapes_Manager>(scene(), "Shapes_Manager");
    diamonds_Manager = FindService<Diamonds_Manager>(scene(), "Diamonds_Manager");
    particles_Manager = FindService<Particles_Manager>(scene(), "Particles_Manager");
    audio_Manager = FindService<Audio_Manager>(scene(), "Audio_Manager");
    thisGO = &gameObject();
    thisTransform = &transform();
    thisRB = GetComponent<engine::Rigidbody>();
    // Update writes the position itself, so forces must not move the body as well.
    if (thisRB) thisRB->SetKinematic(true);
    drift.boost = drift.startBoost;
}

void DiamondLogic::OnEnable() {
    SetRotation();
    RandomDirection();
}

void DiamondLogic::Update() {
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 step = drift.Step(dt, thisTransform->position(),
                                            gameValues_Manager ? &gameValues_Manager->SpawnBounds : nullptr);
    thisTransform->SetPosition(thisTransform->position() + step);
    thisTransform->Rotate(engine::Vec::up, drift.rotationSpeed * dt, engine::Space::World);
}

void DiamondLogic::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& go = other.gameObject();
    // Points from the other object to this gem, so heading along n separates them: with the gem at
    // x = 4 and the other at x = 6, n.x is -2 and the gem heads towards smaller x.
    engine::Vector3 n = thisTransform->position() - other.transform().position();
    n.y = 0.f;
    if (go.CompareTag("Shape")) {
        BoostSpeed(1.f);
        MoveAwayFromShape(n);
        if (shapes_Manager) {
            // A shape's own trigger handler ignores gems, so the gem pushes the shape the opposite
            // way from here. find() keeps an unknown name from adding an entry.
            auto it = shapes_Manager->ShapesValues.find(go.name());
            if (it != shapes_Manager->ShapesValues.end() && it->second.shapeLogic)
                it->second.shapeLogic->MoveAwayFromShape(-n);
        }
    } else if (go.CompareTag("Diamond") || go.CompareTag("Enemy")) {
        BoostSpeed(1.f);
        MoveAwayFromShape(n);
    } else if (go.CompareTag("Player")) {
        if (gameUi_Manager) gameUi_Manager->Consumables += 1;
        // The burst must come before SetDiamond, which moves the gem away from where it was
        // collected.
        if (particles_Manager) particles_Manager->PlayDiamondParticle(thisTransform->position());
        if (diamonds_Manager) diamonds_Manager->SetDiamond(*thisGO);
        if (audio_Manager && audio_Manager->PlayerSelect_Audio) audio_Manager->PlayerSelect_Audio->Play();
    }
}

void DiamondLogic::BoostSpeed(float tempBoost) {
    StartRoutine("BoostSpeed_CR", BoostSpeed_CR(tempBoost));
}

engine::Routine DiamondLogic::BoostSpeed_CR(float tempBoost) {
    float t = 0.f;
    while (t < 1.f) {
        // At 0.02 seconds a frame t grows by 0.04, so the way back to the resting boost takes
        // about 25 frames.
        t += engine::Time::deltaTime() / 0.5f;
        drift.boost = engine::Mathf::Lerp(tempBoost, drift.startBoost, t);
        co_await engine::NextFrame{};
    }
}

} // namespace polytank
