/*
 * Turns a pointer's drag into a stick reading: a strength from 0 to 1, a direction and an angle.
 * Init measures the ring and stores the rest position, the pointer handlers move the handle, and
 * the getters work from the handle's offset from startPos, so the handle's own position is the
 * state they share. Events from a pointer that fails CheckFingerID change nothing.
 */
#include "game/tank/CustomJoystick.h"

#include "engine/core/CloneMap.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace polytank {

namespace {
engine::Vector2 Flat(const engine::Vector3& v) {
    return {v.x, v.y};
}
} // namespace

void CustomJoystick::Start() {
    Init();
}

// With hasScaler the rest position is taken from the handle itself, so calling this in mid-drag
// would store a displaced centre. radius stays in canvas units while realRadius is scaled: a ring
// 200 wide at canvas scale 0.5 gives 100 and 50.
void CustomJoystick::Init() {
    if (!joystick_trans || !handlerTrans) return;
    radius = joystick_trans->rect().width * 0.5f;
    measuredRingPos_ = joystick_trans->position();
    measured_ = true;
    if (hasScaler) {
        startPos = handlerTrans->position();
        const float scale = canvas_trans ? canvas_trans->localScale().x : 1.f;
        reduction = 1.f - scale;
        realRadius = radius * (1.f - reduction);
    } else {
        startPos = joystick_trans->position();
        realRadius = radius;
        handlerTrans->SetPosition(startPos);
    }
}

void CustomJoystick::MoveHandle(const engine::Vector2& screenPoint) {
    if (!handlerTrans) return;
    const engine::Vector2 p = CalculateHandlerPosition(Flat(startPos), screenPoint);
    handlerTrans->SetPosition({p.x, p.y, 0.f});
}

void CustomJoystick::OnPointerDown(engine::PointerEventData& eventData) {
    if (!HasFinger()) {
        // The window may have been resized since the ring was measured; measure it again while
        // the handle is at rest.
        if (joystick_trans && joystick_trans->position() != measuredRingPos_) Init();
        dragFingerID = eventData.pointerId;
    }
    if (!CheckFingerID(eventData.pointerId)) return;
    isDraging = true;
    MoveHandle(eventData.position);
}

void CustomJoystick::OnDrag(engine::PointerEventData& eventData) {
    if (!CheckFingerID(eventData.pointerId)) return;
    isDraging = true;
    MoveHandle(eventData.position);
}

void CustomJoystick::OnPointerUp(engine::PointerEventData& eventData) {
    if (CheckFingerID(eventData.pointerId)) Reset();
}

void CustomJoystick::Reset() {
    // Before the ring is measured the handle is still where the layout put it, at rest.
    if (handlerTrans && measured_) handlerTrans->SetPosition(startPos);
    isDraging = false;
    dragFingerID = -2;
}

float CustomJoystick::GetInputValue() const {
    if (!handlerTrans || radius <= 0.f) return 0.f;
    const float distance = engine::Vec::Distance(Flat(startPos), Flat(handlerTrans->position()));
    return engine::Mathf::Clamp(distance / radius, 0.f, 1.f);
}

engine::Vector2 CustomJoystick::GetInputDirection() const {
    if (!handlerTrans) return engine::Vector2(0.f);
    const engine::Vector3 h = handlerTrans->position();
    return {h.x - startPos.x, h.y - startPos.y};
}

// Measures clockwise from straight up. acos covers 0 to 180, so a handle left of the centre is
// mirrored: right gives 90, down 180, left 360 - 90 = 270. A handle at rest gives 0.
float CustomJoystick::GetInputAngles() const {
    const engine::Vector2 d = GetInputDirection();
    const engine::Vector2 up{0.f, 1.f};
    const double n = std::sqrt(static_cast<double>(glm::dot(up, up)) * static_cast<double>(glm::dot(d, d)));
    if (n < 1e-15) return 0.f;
    // Rounding can push the ratio just past 1, where acos would return NaN.
    const double cosine = std::clamp(static_cast<double>(glm::dot(up, d)) / n, -1.0, 1.0);
    const float angle = static_cast<float>(std::acos(cosine) * 180.0 / 3.14159265358979323846);
    if (handlerTrans && handlerTrans->position().x < startPos.x) return 360.f - angle;
    return angle;
}

// Inside the ring the handle sits under the finger; outside it stops on the rim. With radius 100
// and scale 0.5, a touch 40 away counts as 80 and is followed, while one 60 away counts as 120 and
// is held at realRadius, 50.
engine::Vector2 CustomJoystick::CalculateHandlerPosition(engine::Vector2 centerPoint,
                                                         engine::Vector2 endPoint) const {
    float distance = engine::Vec::Distance(centerPoint, endPoint);
    if (hasScaler) {
        // Measure in canvas units, as the ring's radius is.
        const float scale = 1.f - reduction;
        if (scale > 0.f) distance /= scale;
    }
    if (distance <= radius) return endPoint;
    return centerPoint + engine::Vec::Normalized(endPoint - centerPoint) * realRadius;
}

void CustomJoystick::RemapReferences(const engine::CloneMap& map) {
    map.Remap(canvas_trans);
    map.Remap(joystick_trans);
    map.Remap(handlerTrans);
}

} // namespace polytank
