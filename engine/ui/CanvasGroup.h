#pragma once
// Fades and gates a whole UI subtree: alpha multiplies every graphic below it; interactable
// false makes every selectable below it ignore presses; blocksRaycasts false lets pointers pass
// through the subtree. A group with alpha 0 still takes pointers unless told otherwise.

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
    POLY_COMPONENT(CanvasGroup)
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

} // namespace engine
