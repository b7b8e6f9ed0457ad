#pragma once
// A plain object pool for things that need no registry (the shop turret's bullets).

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace polytank {

class BasicPoolManager : public engine::Component {
    POLY_COMPONENT(BasicPoolManager)
public:
    engine::GameObject* item = nullptr; // the object template
    int startNumber = 0;
    std::vector<engine::GameObject*> list; // pooled objects, in creation order

    engine::GameObject* AddToList();
    /// Places and activates a free object (a new one when all are in use).
    engine::GameObject* Trigger(const engine::Vector3& position, const engine::Quaternion& rotation,
                                const engine::Vector3& scale);
    void Trigger(engine::GameObject& go, const engine::Vector3& position, const engine::Quaternion& rotation,
                 const engine::Vector3& scale);
    void ResetEverything();

protected:
    void Awake() override;
};

} // namespace polytank
