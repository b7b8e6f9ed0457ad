/*
 * Moves the camera after the player's tank in LateUpdate and fits its field of view to the
 * screen's shape. followPosition_ holds the smoothed follow, and a decaying jitter is added on top
 * without being fed back into it. classView holds the 16:9 view, which ViewForScreen converts to
 * the one shown. Awake must run before the position and view calls, since it stores the transform
 * they use.
 */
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

// Sends a ray through each corner of the view, stretches it until it has dropped by height, and
// takes the area of the resulting quadrilateral. Looking straight down from 10 units with a 90
// degree view at aspect 1, the corners land at x and z of plus or minus 10, which gives 400.
float SmoothCameraFollow::GroundInView(float view, float aspect, float height, float pitch) {
    const float t = std::tan(view * 0.5f * engine::Mathf::Deg2Rad);
    const float p = pitch * engine::Mathf::Deg2Rad;
    // Camera axes with x to the right, y up, looking down the pitch towards +z.
    const engine::Vector3 forward{0.f, -std::sin(p), std::cos(p)};
    const engine::Vector3 up{0.f, std::cos(p), std::sin(p)};
    const engine::Vector3 right{1.f, 0.f, 0.f};
    const float corners[4][2] = {{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}};
    float x[4], z[4];
    for (int i = 0; i < 4; ++i) {
        const engine::Vector3 d = forward + up * (corners[i][1] * t) + right * (corners[i][0] * t * aspect);
        // A level or rising ray never meets the ground, so it gets a huge length that the cap
        // below cuts to 400 units of horizontal reach.
        float along = d.y < -1e-4f ? height / -d.y : 1e9f;
        const float flat = std::sqrt(d.x * d.x + d.z * d.z);
        along = std::min(along, 400.f / std::max(flat, 1e-4f));
        x[i] = d.x * along;
        z[i] = d.z * along;
    }
    float twice = 0.f; // shoelace formula
    for (int i = 0; i < 4; ++i)
        twice += x[i] * z[(i + 1) % 4] - x[(i + 1) % 4] * z[i];
    return std::fabs(twice) * 0.5f;
}

float SmoothCameraFollow::FieldOfViewForAspect(float view, float aspect, float height, float pitch) {
    if (!(aspect > 0.f) || !(height > 0.f) || std::fabs(aspect - referenceAspect) < 1e-3f) return view;
    const float goal = GroundInView(view, referenceAspect, height, pitch);
    // The area grows with the view: halve the bracket until it is within a hundredth of a degree.
    float lo = 5.f, hi = 120.f;
    // If the goal lies outside what 5 to 120 degrees can show, the result settles at the nearer
    // end.
    for (int i = 0; i < 24; ++i) {
        const float mid = 0.5f * (lo + hi);
        (GroundInView(mid, aspect, height, pitch) < goal ? lo : hi) = mid;
    }
    return 0.5f * (lo + hi);
}

float SmoothCameraFollow::ViewForScreen() {
    const float aspect = mainCamera->aspect();
    if (classView != solvedFor_[0] || aspect != solvedFor_[1]) {
        solvedFor_[0] = classView;
        solvedFor_[1] = aspect;
        const engine::Vector3 f = thisTransform->forward();
        const float pitch = std::atan2(-f.y, std::sqrt(f.x * f.x + f.z * f.z)) * engine::Mathf::Rad2Deg;
        // The ground the tanks stand on, about a unit under their centres.
        const float height = thisTransform->position().y - (playerTr ? playerTr->position().y - 0.5f : 0.f);
        solvedView_ = pitch > 1.f ? FieldOfViewForAspect(classView, aspect, height, pitch) : classView;
    }
    return solvedView_;
}

// The running shake is compared at its present strength: amplitude 1 over 0.5 s with 0.25 s left
// counts as 0.5, so a new 0.4 is ignored and 0.6 takes over.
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
    if (mainCamera) mainCamera->fieldOfView = ViewForScreen();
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
    // The last frame of a shake reaches 0 here, so its jitter is 0 and the camera ends on the
    // follow position.
    shakeLeft_ = std::max(0.f, shakeLeft_ - engine::Time::deltaTime());
    const float a = shakeAmplitude_ * shakeLeft_ / shakeSeconds_;
    // Its own little generator: a shake must not move the match's random sequence.
    auto jitter = [this, a] {
        // A xorshift step turns a nonzero state into another nonzero one, so the sequence cannot
        // stick at 0. The low 16 bits then map 0..65535 to -1..1 before scaling.
        shakeSeed_ ^= shakeSeed_ << 13;
        shakeSeed_ ^= shakeSeed_ >> 17;
        shakeSeed_ ^= shakeSeed_ << 5;
        return (static_cast<float>(shakeSeed_ & 0xFFFF) / 32767.5f - 1.f) * a;
    };
    // Drawn in its own statement because C++ leaves the evaluation order of function arguments
    // open; x thus gets the first number and z the second.
    const float dx = jitter();
    thisTransform->SetPosition(followPosition_ + engine::Vector3(dx, 0.f, jitter()));
}

// Both fields must change too: with a shake still running, the next LateUpdate would put the
// camera back at the old followPosition_.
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

// Stopping a running ease first keeps two routines from both writing classView; the new one starts
// from the value reached so far.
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
        mainCamera->fieldOfView = ViewForScreen();
        co_await engine::NextFrame{};
    }
}

void SmoothCameraFollow::ResetFieldOfView() {
    classView = startView;
    if (mainCamera) mainCamera->fieldOfView = ViewForScreen();
}

} // namespace polytank
