#pragma once
// The root of a UI tree drawn over the screen. Its rectangle covers the screen and scales with
// it: scale factor = screen size / reference resolution, blended between width and height by
// `matchWidthOrHeight` (0 width, 1 height) as in the usual log-space rule.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Canvas : public Component {
    POLY_COMPONENT(Canvas)
public:
    Vector2 referenceResolution{1280.f, 720.f};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0; // higher canvases draw on top and get pointers first

    float scaleFactor() const { return scaleFactor_; }
    /// Sizes the root rectangle for a screen of `width` x `height` pixels.
    void ApplyScreen(int width, int height);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiWorld;
    float scaleFactor_ = 1.f;
    int worldIndex_ = -1;
};

} // namespace engine
