/*
 * Presents one shape record: its health as the width of a bar, its destruction as a burst and a
 * sound, its place as a move in x and z. Health takes two calls, SetPercentHealth to store the
 * fraction and then TakeDamage to draw it. Before SetPosition or InitSetPosition runs, serverShape
 * must already hold the new record, because the move reads its target from there.
 */
#include "game/multiplayer/MPShapeTakeDamage.h"

#include "game/core/ServiceLookup.h"
#include "game/presentation/Audio_Manager.h"
#include "game/presentation/Particles_Manager.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>

namespace polytank {

void MPShapeTakeDamage::Awake() {
    thisTransform = &transform();
    audio_Manager = FindService<Audio_Manager>(scene(), "Audio_Manager");
    particles_Manager = FindService<Particles_Manager>(scene(), "Particles_Manager");
    SetHealthCanvas(false);
    switch (shape) {
    case Shapes::Cube:
        particleColor = {255, 255, 0, 255};
        break;
    case Shapes::Pyramid:
        particleColor = {255, 0, 0, 255};
        break;
    case Shapes::IcoSphere:
        particleColor = {255, 0, 255, 255};
        break;
    }
    ResetHealthBar();
}

void MPShapeTakeDamage::SetPercentHealth(float percent) {
    // Dropping a NaN keeps the last good fraction, which would otherwise end up in the bar's
    // scale.
    if (std::isnan(percent)) return;
    healthPercent = engine::Mathf::Clamp01(percent);
}

void MPShapeTakeDamage::TakeDamage() {
    // Off screen the bar stays hidden but its width is still updated below, so it is right when
    // the shape comes into view.
    if (healthCanvas && !healthCanvas->activeSelf() && shapeRenderer && shapeRenderer->isVisible())
        SetHealthCanvas(true);
    if (!healthBar) return;
    engine::Vector3 scale = healthBar->localScale();
    // A fraction of 0.25 leaves the bar at a quarter of its full width; y and z keep their scale.
    scale.x = healthPercent;
    healthBar->SetLocalScale(scale);
}

void MPShapeTakeDamage::InitSetPosition() {
    healthPercent = 1.f;
    SetHealthCanvas(false);
    ResetHealthBar();
    MoveToRecord();
}

void MPShapeTakeDamage::SetPosition() {
    // The burst and the sound belong where the shape was, so they come before the move.
    if (shapeRenderer && shapeRenderer->isVisible()) {
        PlayAudio();
        PlayParticle();
    }
    InitSetPosition();
}

void MPShapeTakeDamage::SetHealthCanvas(bool state) {
    if (healthCanvas) healthCanvas->SetActive(state);
}

void MPShapeTakeDamage::ResetHealthBar() {
    if (!healthBar) return;
    engine::Vector3 scale = healthBar->localScale();
    scale.x = 1.f;
    healthBar->SetLocalScale(scale);
}

void MPShapeTakeDamage::PlayAudio() {
    if (audio_Manager) audio_Manager->Shape();
}

void MPShapeTakeDamage::PlayParticle() {
    if (particles_Manager) particles_Manager->PlayShapeParticle(thisTransform->position(), particleColor);
}

void MPShapeTakeDamage::MoveToRecord() {
    // A first placement may come before Awake has cached the transform.
    if (!thisTransform) thisTransform = &transform();
    const engine::Vector3 at = thisTransform->position();
    // The record supplies x and z; the height stays as the object has it.
    thisTransform->SetPosition({serverShape.positionValues.xPos, at.y, serverShape.positionValues.zPos});
}

void MPShapeTakeDamage::RemapReferences(const engine::CloneMap& map) {
    map.Remap(healthCanvas);
    map.Remap(healthBar);
    map.Remap(shapeRenderer);
}

} // namespace polytank
