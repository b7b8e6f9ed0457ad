#pragma once
// The root of a UI tree drawn over the screen. Its rectangle covers the screen and scales with
// it: scale factor = screen size / reference resolution, blended between width and height by
// `matchWidthOrHeight` (0 width, 1 height) as in the usual log-space rule.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <cstdint>

namespace engine {

class Canvas : public Component {
    POLY_COMPONENT(Canvas)
public:
    Canvas() = default;
    /// Copies the authored settings; the copy registers on its own when it goes live.
    Canvas(const Canvas& other);

    Vector2 referenceResolution{1280.f, 720.f}; // canvas units the layout was authored for
    float matchWidthOrHeight = 0.5f;            // 0 follows the width, 1 the height
    int sortingOrder = 0;                       // higher canvases draw on top and get pointers first

    /// Pixels per canvas unit, as set by the last ApplyScreen (also the root's local x scale).
    float scaleFactor() const { return scaleFactor_; }
    /// Sizes the root rectangle for a screen of `width` x `height` pixels: size in canvas units,
    /// local scale = scale factor, pivot at the screen centre.
    void ApplyScreen(int width, int height);
    /// False for a canvas nested under another canvas: it is laid out and drawn as part of that
    /// one (its own sorting order and screen sizing are ignored).
    bool isRootCanvas() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiWorld;
    float scaleFactor_ = 1.f;
    int worldIndex_ = -1;
    std::uint32_t sequence_ = 0; // registration order, breaks sorting-order ties
    bool reportedNoRect_ = false;
};

} // namespace engine
