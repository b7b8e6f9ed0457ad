/*
 * Drifts and spins the shapes, bounces two that touch and lets a bump's extra speed fade. Update
 * and UpdateRun do the same work, one for a single shape and one for a run of them in batches, so
 * a change to one must be matched in the other. Both take their movement from DriftStep and the
 * mesh's turn from SpinStep; collisions and the boost routine act only by changing the drift state
 * that DriftStep reads.
 */
#include "game/arena/ShapeLogic.h"

#include "game/arena/Shapes_Manager.h"
#include "game/core/ServiceLookup.h"
#include "game/match/GameValues_Manager.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <bit>
#include <cstddef>

namespace polytank {

void ShapeLogic::Awake() {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    // The check sits in a member function because spinStep_ is private. Bytes 0 to 63 and 64 to
    // 127 are the two cache lines, so adding or moving a field ahead of the drift can stop the
    // build here.
    static_assert(offsetof(ShapeLogic, spinStep_) == 64 &&
                      offsetof(ShapeLogic, drift.timeChange) + 4 <= 128 &&
                      offsetof(ShapeLogic, drift.startBoost) + 4 <= 128 && offsetof(ShapeLogic, delay) < 128,
                  "a frame's drift and a boost's decay step read two lines");
#pragma GCC diagnostic pop
    gameValues_Manager = FindService<GameValues_Manager>(scene(), "GameValues_Manager");
    shapes_Manager = FindService<Shapes_Manager>(scene(), "Shapes_Manager");
    thisTransform = &transform();
    // Only a shape without a mesh link falls back to its first child; with no child either, it
    // drifts without spinning.
    if (!thisMesh && thisTransform->childCount() > 0) thisMesh = thisTransform->GetChild(0);
    if (!thisRB) thisRB = GetComponent<engine::Rigidbody>();
    if (thisRB) thisRB->SetKinematic(true);
    drift.boost = drift.startBoost;
}

void ShapeLogic::OnEnable() {
    SetRotation();
    RandomDirection();
}

inline const engine::Quaternion& ShapeLogic::SpinStep(float dt) {
    const float angle = drift.rotationSpeed * dt;
    // At 30 degrees per second and 0.02 seconds the angle is 0.6, and the turn is reused while
    // that holds. spinKept_ forces the first calculation, because an angle of 0 has the same bits
    // as the field's starting value.
    if (const auto bits = std::bit_cast<std::uint32_t>(angle); !spinKept_ || bits != spinAngleBits_) {
        spinAngleBits_ = bits;
        spinKept_ = true;
        spinStep_ = engine::Quat::AngleAxis(angle, engine::Vec::up);
    }
    return spinStep_;
}

// Call this once per shape and frame: it advances the drift's clock and may draw a new direction.
inline engine::Vector3 ShapeLogic::DriftStep(float dt) {
    return drift.Step(dt, thisTransform->position(),
                      gameValues_Manager ? &gameValues_Manager->SpawnBounds : nullptr);
}

void ShapeLogic::Update() {
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 step = DriftStep(dt);
    if (!thisMesh) {
        thisTransform->Translate(step, engine::Space::Self);
        return;
    }
    thisTransform->TranslateAndTurn(step, *thisMesh, SpinStep(dt));
}

void ShapeLogic::UpdateRun(engine::ComponentRun<ShapeLogic>& run) {
    constexpr std::size_t kFetchAhead = 4;
    const float dt = engine::Time::deltaTime();
    // Each shape's step is taken in list order (a new direction draws from the scene's random
    // numbers), and only the moves and turns are batched; a shape's update touches no other.
    engine::Transform* movers[4];
    engine::Transform* meshes[4];
    engine::Vector3 steps[4];
    engine::Quaternion turns[4];
    int batched = 0;
    const auto finish = [&] {
        for (int i = 0; i < batched; ++i)
            movers[i]->TranslateAndTurn(steps[i], *meshes[i], turns[i]);
        batched = 0;
    };
    while (ShapeLogic* s = run.Next()) {
        // Their transforms and meshes lie apart from the shapes: fetched a batch ahead.
        if (const ShapeLogic* later = run.Ahead(kFetchAhead); later && later->thisMesh) {
            later->thisTransform->PrefetchForMove();
            later->thisMesh->PrefetchForMove();
        }
        if (!s->thisMesh) {
            // Pending moves go first, so the shapes are still moved in list order.
            finish();
            s->Update();
            continue;
        }
        movers[batched] = s->thisTransform;
        meshes[batched] = s->thisMesh;
        steps[batched] = s->DriftStep(dt);
        turns[batched] = s->SpinStep(dt);
        if (++batched == 4) {
            engine::Transform::TranslateAndTurnFour(movers, steps, meshes, turns);
            batched = 0;
        }
    }
    // Up to three can be left over: ten shapes with meshes go as 4, 4 and then 2 one by one.
    finish();
}

void ShapeLogic::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Shape") || !shapes_Manager) return;
    engine::Vector3 n = thisTransform->position() - other.transform().position();
    n.y = 0.f;
    BoostSpeed(5.f);
    MoveAwayFromShape(n);
    // Only this shape gets the boost; the other is just sent the opposite way.
    auto it = shapes_Manager->ShapesValues.find(other.gameObject().name());
    if (it != shapes_Manager->ShapesValues.end() && it->second.shapeLogic)
        it->second.shapeLogic->MoveAwayFromShape(-n);
}

void ShapeLogic::BoostSpeed(float tempBoost) {
    StartRoutine("BoostSpeed_CR", BoostSpeed_CR(tempBoost));
}

engine::Routine ShapeLogic::BoostSpeed_CR(float tempBoost) {
    float t = 0.f;
    const float duration = 0.5f;
    // Each step advances by one frame's time but waits `delay`, so the decay is stepped and
    // lasts longer than `duration`; several boosts may overlap, the latest step wins.
    while (true) {
        t += engine::Time::deltaTime() / duration;
        // From 5 towards 1 at 0.02 seconds a frame, t goes 0.04, 0.08 and the boost 4.84, 4.68;
        // about 25 steps with waits of 0.1 seconds take some 2.5 seconds.
        drift.boost = engine::Mathf::Lerp(tempBoost, drift.startBoost, t);
        co_await engine::WaitSeconds{delay};
        if (t >= 1.f) break;
    }
}

// Awake keeps a mesh link that is already set, so without this a clone would go on turning the
// template's mesh.
void ShapeLogic::RemapReferences(const engine::CloneMap& map) {
    map.Remap(thisMesh);
    map.Remap(thisRB);
}

} // namespace polytank
