/*
 * Sizes a canvas's root rectangle to the screen and enters the canvas in its scene's UiWorld while
 * it is enabled. ApplyScreen turns the pixel size into one scale factor, stores it, and divides
 * the screen by it to get the root's size in canvas units. The root's scale and position then map
 * those units back onto the pixels.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiWorld.h"

#include <cmath>
#include <string>

namespace engine {

Canvas::Canvas(const Canvas& other)
    : Component(other), referenceResolution(other.referenceResolution),
      matchWidthOrHeight(other.matchWidthOrHeight), sortingOrder(other.sortingOrder) {}

void Canvas::ApplyScreen(int width, int height) {
    RectTransform* root = AsRect(&transform());
    if (!root) {
        // Reported once per canvas, since ApplyScreen may run again at every resize.
        if (reportedNoRect_) return;
        reportedNoRect_ = true;
        Log::Error("ui", "canvas '" + gameObject().name() +
                             "' needs a RectTransform (create it with CreateUIObject)");
        return;
    }
    // A window minimised to nothing must not produce an infinite or NaN scale.
    const float w = static_cast<float>(std::max(width, 1));
    const float h = static_cast<float>(std::max(height, 1));
    float scale = 1.f;
    if (referenceResolution.x > 0.f && referenceResolution.y > 0.f) {
        const float logW = std::log2(w / referenceResolution.x);
        const float logH = std::log2(h / referenceResolution.y);
        // For 2560 x 720 against 1280 x 720 at 0.5, the logs 1 and 0 blend to 0.5, so the scale is
        // about 1.41.
        scale = std::exp2(Mathf::LerpUnclamped(logW, logH, Mathf::Clamp01(matchWidthOrHeight)));
    }
    if (!std::isfinite(scale) || scale <= 0.f) scale = 1.f;
    scaleFactor_ = scale;

    root->SetRootSize({w / scale, h / scale});
    root->SetPivot(Vector2(0.5f));
    const Vector3 wantScale{scale, scale, 1.f};
    if (root->localScale() != wantScale) root->SetLocalScale(wantScale);
    const Vector3 centre{w * 0.5f, h * 0.5f, root->position().z};
    if (root->position() != centre) root->SetPosition(centre);
}

// The walk starts at the parent, so this canvas never counts itself; a disabled canvas above is
// passed over.
bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

void Canvas::OnEnable() {
    scene().ui().Add(*this);
}

void Canvas::OnDisable() {
    scene().ui().Remove(*this);
}

} // namespace engine
