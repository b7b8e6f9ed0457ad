#include "game/presentation/SmoothCameraFollow.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace polytank {

void SmoothCameraFollow::Awake() {
    mainCamera = GetComponent<engine::Camera>();
    thisTransform = &transform();
    StartPos = thisTransform->position();
    startView = mainCamera ? mainCamera->fieldOfView : startView;
    ResetPosition();
}

void SmoothCameraFollow::LateUpdate() {
    if (!playerTr) return;
    const engine::Vector3 goal = playerTr->position() + StartDistance;
    const engine::Vector3 here = thisTransform->position();
    if (engine::Vec::Distance(goal, here) <= offset) return;
    thisTransform->SetPosition(engine::Vec::Lerp(here, goal, smoothLerp * engine::Time::deltaTime()));
}

void SmoothCameraFollow::ResetPosition() {
    thisTransform->SetPosition(StartPos);
}

void SmoothCameraFollow::SetPlayer(engine::Transform* player) {
    playerTr = player;
    if (!player) return;
    StartDistance = {0.f, thisTransform->position().y - player->position().y, -20.f};
}

void SmoothCameraFollow::IncreaseFieldOfView(float targetValue) {
    StopRoutine("IncreaseFieldOfView_CR");
    StartRoutine("IncreaseFieldOfView_CR", IncreaseFieldOfView_CR(targetValue));
}

engine::Routine SmoothCameraFollow::IncreaseFieldOfView_CR(float targetValue) {
    if (!mainCamera) co_return;
    const float start = mainCamera->fieldOfView;
    float t = 0.f;
    while (t < 1.f) {
        t += engine::Time::deltaTime() / 0.3f;
        mainCamera->fieldOfView = engine::Mathf::Lerp(start, targetValue, t);
        co_await engine::NextFrame{};
    }
}

void SmoothCameraFollow::ResetFieldOfView() {
    if (mainCamera) mainCamera->fieldOfView = startView;
}

} // namespace polytank
