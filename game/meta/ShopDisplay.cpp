#include "game/meta/ShopDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"

#include <cmath>

namespace polytank {

engine::Vector3 ShopDisplay::Placement(float aspect, float verticalFovDegrees, float distance) {
    const float halfHeight = distance * std::tan(verticalFovDegrees * 0.5f * engine::Mathf::Deg2Rad);
    const float halfWidth = halfHeight * aspect;
    // The shop's card fills the middle: a wide screen leaves room at the sides, a tall one
    // above and below.
    if (aspect >= 1.2f) return {-halfWidth * 0.76f, -halfHeight * 0.1f, distance};
    return {0.f, halfHeight * 0.68f, distance};
}

void ShopDisplay::LateUpdate() {
    if (!shopPlayer) return;
    bool show = false;
    // A panel switched on but faded out (the menus' warm-up at start) is not a shop in view.
    for (const engine::GameObject* panel : shopPanels) {
        if (!panel || !panel->activeInHierarchy()) continue;
        const engine::CanvasGroup* group = panel->GetComponent<engine::CanvasGroup>();
        if (!group || group->alpha > 0.f) show = true;
    }
    if (!show) {
        if (shopPlayer->activeSelf()) shopPlayer->SetActive(false);
        return;
    }
    // Placed before it is switched on, so its turret measures its height where it stands.
    if (camera) {
        yaw_ = std::fmod(yaw_ + turnSpeed * engine::Time::deltaTime(), 360.f);
        const engine::Transform& eye = camera->transform();
        const engine::Vector3 local = Placement(camera->aspect(), camera->fieldOfView, distance);
        shopPlayer->transform().SetPosition(eye.TransformPoint(local));
        // Its top leans towards the camera, and it turns about its own up axis.
        shopPlayer->transform().SetRotation(eye.rotation() * engine::Quat::Euler(-tilt, 0.f, 0.f) *
                                            engine::Quat::Euler(0.f, yaw_, 0.f));
    }
    if (!shopPlayer->activeSelf()) shopPlayer->SetActive(true);
}

} // namespace polytank
