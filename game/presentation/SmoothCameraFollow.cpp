#include "game/presentation/SmoothCameraFollow.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace polytank {

void SmoothCameraFollow::Awake() {
    // Filled in with the camera follow feature.
    mainCamera = GetComponent<engine::Camera>();
    thisTransform = &transform();
}

void SmoothCameraFollow::LateUpdate() {
    // Filled in with the camera follow feature.
}

void SmoothCameraFollow::ResetPosition() {
    // Filled in with the camera follow feature.
}

void SmoothCameraFollow::SetPlayer(engine::Transform* player) {
    // Filled in with the camera follow feature.
    playerTr = player;
}

void SmoothCameraFollow::IncreaseFieldOfView(float) {
    // Filled in with the camera follow feature.
}

engine::Routine SmoothCameraFollow::IncreaseFieldOfView_CR(float) {
    // Filled in with the camera follow feature.
    co_return;
}

void SmoothCameraFollow::ResetFieldOfView() {
    // Filled in with the camera follow feature.
}

} // namespace polytank
