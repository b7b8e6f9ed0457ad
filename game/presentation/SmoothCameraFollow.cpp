#include "game/presentation/SmoothCameraFollow.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace polytank {

void SmoothCameraFollow::Awake() {
    mainCamera = GetComponent<engine::Camera>();
    thisTransform = &transform();
    StartPos = thisTransform->position();
    startView = mainCamera ? mainCamera->fieldOfView : startView;
    classView = startView;
    ResetPosition();
}

float SmoothCameraFollow::FieldOfViewForAspect(float view, float aspect) {
    if (!(aspect > 0.f)) return view;
    // The ground seen grows with tan(half view)^2 x aspect; keep that product.
    const float half = std::tan(view * 0.5f * engine::Mathf::Deg2Rad) * std::sqrt(referenceAspect / aspect);
    return std::clamp(2.f * std::atan(half) * engine::Mathf::Rad2Deg, 10.f, 120.f);
}

void SmoothCameraFollow::Shake(float amplitude, float seconds) {
    if (seconds <= 0.f || amplitude <= 0.f) return;
    // A stronger shake wins; a weaker one does not cut a strong one short.
    const float now = shakeLeft_ > 0.f ? shakeAmplitude_ * shakeLeft_ / shakeSeconds_ : 0.f;
    if (amplitude < now) return;
    shakeAmplitude_ = amplitude;
    shakeSeconds_ = seconds;
    shakeLeft_ = seconds;
}

void SmoothCameraFollow::LateUpdate() {
    if (mainCamera) mainCamera->fieldOfView = FieldOfViewForAspect(classView, mainCamera->aspect());
    if (shakeLeft_ > 0.f) thisTransform->SetPosition(followPosition_); // the follow ignores the shake
    followPosition_ = thisTransform->position();
    if (playerTr) {
        const engine::Vector3 goal = playerTr->position() + StartDistance;
        if (engine::Vec::Distance(goal, followPosition_) > offset) {
            followPosition_ =
                engine::Vec::Lerp(followPosition_, goal, smoothLerp * engine::Time::deltaTime());
            thisTransform->SetPosition(followPosition_);
        }
    }
    if (shakeLeft_ <= 0.f) return;
    shakeLeft_ = std::max(0.f, shakeLeft_ - engine::Time::deltaTime());
    const float a = shakeAmplitude_ * shakeLeft_ / shakeSeconds_;
    // Its own little generator: a shake must not move the match's random sequence.
    auto jitter = [this, a] {
        shakeSeed_ ^= shakeSeed_ << 13;
        shakeSeed_ ^= shakeSeed_ >> 17;
        shakeSeed_ ^= shakeSeed_ << 5;
        return (static_cast<float>(shakeSeed_ & 0xFFFF) / 32767.5f - 1.f) * a;
    };
    const float dx = jitter();
    thisTransform->SetPosition(followPosition_ + engine::Vector3(dx, 0.f, jitter()));
}

void SmoothCameraFollow::ResetPosition() {
    thisTransform->SetPosition(StartPos);
    followPosition_ = StartPos;
    shakeLeft_ = 0.f;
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
    const float start = classView;
    float t = 0.f;
    while (t < 1.f) {
        t += engine::Time::deltaTime() / 0.3f;
        classView = engine::Mathf::Lerp(start, targetValue, t);
        mainCamera->fieldOfView = FieldOfViewForAspect(classView, mainCamera->aspect());
        co_await engine::NextFrame{};
    }
}

void SmoothCameraFollow::ResetFieldOfView() {
    classView = startView;
    if (mainCamera) mainCamera->fieldOfView = FieldOfViewForAspect(classView, mainCamera->aspect());
}

} // namespace polytank
