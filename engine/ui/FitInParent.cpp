/*
 * Shrinks a rectangle evenly to fit its parent, again in every LateUpdate so that it follows size
 * changes.
 */
#include "engine/ui/FitInParent.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

float FitInParent::FitScale(float width, float height, float parentWidth, float parentHeight, float margin) {
    if (width <= 0.f || height <= 0.f) return 1.f;
    const float sx = (parentWidth - 2.f * margin) / width;
    const float sy = (parentHeight - 2.f * margin) / height;
    // A 600 wide, 400 high card in a 400 x 800 parent with margin 12 gets min(0.63, 1.94) = 0.63.
    // The lower bound keeps the scale positive when the margins exceed the parent.
    return std::clamp(std::min(sx, sy), 0.05f, 1.f);
}

void FitInParent::Apply() {
    RectTransform* self = AsRect(&transform());
    RectTransform* parent = AsRect(transform().parent());
    if (!self || !parent) return;
    const Vector2 size = self->size();
    const Vector2 room = parent->size();
    const float s = FitScale(size.x, size.y, room.x, room.y, margin);
    if (transform().localScale().x != s) transform().SetLocalScale({s, s, 1.f});
}

} // namespace engine
