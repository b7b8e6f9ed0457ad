#pragma once
// Scales a UI rectangle down (never up) so that its authored size plus a margin fits inside its
// parent's rectangle: a card laid out for a landscape screen stays whole on a portrait one.

#include "engine/core/Component.h"

namespace engine {

class FitInParent : public Component {
    POLY_COMPONENT(FitInParent)
public:
    float margin = 12.f; // canvas units kept free on every side

    /// The scale that fits `size` with the margin into `parentSize` (at most 1).
    static float FitScale(float width, float height, float parentWidth, float parentHeight, float margin);
    /// Applies the scale for the parent's current size.
    void Apply();

protected:
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }
};

} // namespace engine
