/*
 * Passes the draw-list request to the scene's UI world, which clears and refills the list.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/core/Scene.h"
#include "engine/ui/UiWorld.h"

namespace engine {

void BuildUiDrawList(Scene& scene, UiDrawList& out) {
    scene.ui().BuildDrawList(out);
}

} // namespace engine
