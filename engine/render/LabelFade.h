#pragma once
// World labels fade out where a HUD panel covers them: a name drawn under a panel's edge would
// otherwise show through it or be cut in half. Pure screen math, so it runs headless.

#include "engine/render/RenderBatches.h"

#include <vector>

namespace engine {

struct UiDrawList;

/// Lowers each label's alpha by how deep its centre lies under the rectangles of `ui` that hide
/// world labels: fully shown `margin` pixels outside a panel, gone at its edge and inside.
void FadeLabelsUnderPanels(std::vector<LabelItem>& labels, const UiDrawList& ui, float margin = 28.f);

} // namespace engine
