#pragma once
// Scrolls a material's texture forever.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
struct Material;
}

namespace polytank {

class MaterialAnimation : public engine::Component {
    POLY_COMPONENT(MaterialAnimation)
public:
    engine::Material* mat = nullptr;
    float duration = 1; // seconds per loop
    engine::Vector2 offset{1.f, 1.f};

protected:
    void Start() override;
};

} // namespace polytank
