#pragma once
// The world placement of a transform composed afresh from the local values, root first: what
// every cached read must agree with.
#include "engine/core/Transform.h"

namespace transformtest {

struct Placement {
    engine::Vector3 position{0.f};
    engine::Quaternion rotation{1, 0, 0, 0};
    engine::Vector3 scale{1.f};
};

inline Placement Composed(const engine::Transform& t) {
    if (!t.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
    const Placement p = Composed(*t.parent());
    return {p.position + p.rotation * (p.scale * t.localPosition()), p.rotation * t.localRotation(),
            p.scale * t.localScale()};
}

} // namespace transformtest
