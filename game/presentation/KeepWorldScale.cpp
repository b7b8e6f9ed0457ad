#include "game/presentation/KeepWorldScale.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace polytank {

void KeepWorldScale::OnEnable() {
    Apply();
}

void KeepWorldScale::LateUpdate() {
    Apply();
}

void KeepWorldScale::Apply() {
    engine::Transform& t = transform();
    const engine::Transform* parent = t.parent();
    const float parentScale = parent ? parent->lossyScale().x : 1.f;
    // A parent shrunk to nothing leaves the object as it is rather than blowing it up.
    if (!(std::fabs(parentScale) > 1e-4f)) return;
    const float local = worldScale / parentScale;
    if (t.localScale().x != local) t.SetLocalScale(engine::Vector3(local));
}

} // namespace polytank
