#include "game/presentation/MaterialAnimation.h"

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenManager.h"

namespace polytank {

void MaterialAnimation::Start() {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    mat = &renderer->material;
    // Each loop adds the offset once more, so the texture scrolls on without a jump.
    scene()
        .tweens()
        .TextureOffset(*renderer, offset, duration)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
}

} // namespace polytank
