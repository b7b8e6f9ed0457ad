#pragma once
// Fades and gates a whole UI subtree: alpha multiplies every graphic below it; interactable
// false makes every selectable below it ignore presses; blocksRaycasts false lets pointers pass
// through the subtree. A group with alpha 0 still takes pointers unless told otherwise.
// Nested groups multiply; `ignoreParentGroups` starts a fresh chain at this group.

#include "engine/core/Component.h"

namespace engine {

class RectTransform;
class Transform;

class CanvasGroup : public Component {
    POLY_COMPONENT(CanvasGroup)
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup& other);

    float alpha = 1.f; // 0 .. 1, multiplies the colour alpha of every graphic below
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// Whether the selectables below `t` may be pressed: every enabled group from `t` upwards
    /// (until one that ignores its parents) is interactable.
    static bool AllowsInteraction(const Transform& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RectTransform* registeredOn_ = nullptr;
};

} // namespace engine
