/*
 * Plays particle effects from four pools of objects placed beforehand. Awake turns the object
 * lists into lists of cached component pointers. A play call then picks an entry, tints it if the
 * effect takes a colour, and hands it to PlayAt, which activates, moves and starts it. When a
 * picker gives up on finding a free entry, the whole pool is switched off and its first entry
 * reused.
 */
#include "game/presentation/Particles_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"

namespace polytank {

namespace {

// Keeps one entry per object, in order, even for a null object; PlayAt later skips such an entry.
// A particle system on the object itself is preferred over one on a child.
void Build(const std::vector<engine::GameObject*>& objects, std::vector<ParticlesValues>& out) {
    out.clear();
    out.reserve(objects.size());
    for (engine::GameObject* go : objects) {
        ParticlesValues v;
        v.thisGO = go;
        v.thisTransform = go ? &go->transform() : nullptr;
        v.thisParticle = go ? go->GetComponent<engine::ParticleSystem>() : nullptr;
        if (go && !v.thisParticle) v.thisParticle = go->GetComponentInChildren<engine::ParticleSystem>(true);
        engine::Transform* flash = go ? go->transform().Find("Flash") : nullptr;
        v.flash = flash ? flash->gameObject().GetComponent<engine::ParticleSystem>() : nullptr;
        out.push_back(v);
    }
}

// An entry with no particle system or with an inactive object counts as free.
bool Busy(const ParticlesValues& v) {
    return v.thisParticle && v.thisGO && v.thisGO->activeInHierarchy() && v.thisParticle->IsAlive();
}

/// Cuts every effect of the pool short and hands out its first one.
ParticlesValues* Recycle(std::vector<ParticlesValues>& pool) {
    for (ParticlesValues& v : pool)
        if (v.thisGO) v.thisGO->SetActive(false);
    return &pool.front();
}

// Five busy draws in a row lead to a recycle, which bounds the search when the pool is full. The
// empty test must come first because Recycle takes the front entry.
ParticlesValues* PickRandom(std::vector<ParticlesValues>& pool) {
    if (pool.empty()) return nullptr;
    for (int attempt = 0; attempt < 5; ++attempt) {
        ParticlesValues& v =
            pool[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
        if (!Busy(v)) return &v;
    }
    return Recycle(pool);
}

ParticlesValues* PickFirstFree(std::vector<ParticlesValues>& pool) {
    if (pool.empty()) return nullptr;
    for (ParticlesValues& v : pool)
        if (!Busy(v)) return &v;
    return Recycle(pool);
}

void PlayAt(ParticlesValues* v, const engine::Vector3& position) {
    if (!v || !v->thisGO) return;
    // Activation is needed before Play, as Recycle may have just switched the object off.
    v->thisGO->SetActive(true);
    v->thisTransform->SetPosition(position);
    if (v->thisParticle) v->thisParticle->Play();
    if (v->flash) v->flash->Play();
}

} // namespace

void Particles_Manager::Awake() {
    InitializeParticlesValues();
}

void Particles_Manager::InitializeParticlesValues() {
    Build(LoseParticles, LoseParticlesValues);
    Build(ShapeParticles, ShapeParticlesValues);
    Build(DiamondParticles, DiamondParticleValues);
    Build(ImpactParticles, ImpactParticleValues);
}

void Particles_Manager::PlayLoseParticle(const engine::Vector3& position) {
    PlayAt(PickRandom(LoseParticlesValues), position);
}

void Particles_Manager::PlayShapeParticle(const engine::Vector3& position, engine::Color32 color) {
    ParticlesValues* v = PickRandom(ShapeParticlesValues);
    // The colour is set before Play so that the new burst starts with it; the flash is not tinted.
    if (v && v->thisParticle) v->thisParticle->main.startColor = color.ToColor();
    PlayAt(v, position);
}

void Particles_Manager::PlayImpactParticle(const engine::Vector3& position, const engine::Color& color) {
    ParticlesValues* v = PickFirstFree(ImpactParticleValues);
    if (v && v->thisParticle) v->thisParticle->main.startColor = color;
    PlayAt(v, position);
}

void Particles_Manager::PlayDiamondParticle(const engine::Vector3& position) {
    PlayAt(PickFirstFree(DiamondParticleValues), position);
}

} // namespace polytank
