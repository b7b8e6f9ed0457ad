#include "game/presentation/LookCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace polytank {

void LookCamera::Awake() {
    thisTransform = &transform();
    engine::GameObject* cam = scene().FindWithTag("MainCamera");
    target = cam ? &cam->transform() : nullptr;
}

void LookCamera::Update() {
    // World down as the up hint keeps labels upright for a camera looking down on the arena.
    if (target) thisTransform->LookAt(target->position(), -engine::Vec::up);
}

} // namespace polytank
