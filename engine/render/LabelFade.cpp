#include "engine/render/LabelFade.h"

#include "engine/math/Math.h"
#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FadeLabelsUnderPanels(std::vector<LabelItem>& labels, const UiDrawList& ui, float margin) {
    if (labels.empty()) return;
    const float m = std::max(margin, 1.f);
    for (const UiDrawCommand& cmd : ui.commands) {
        if (cmd.kind != UiDrawCommand::Kind::Rect || !cmd.hidesWorldLabels) continue;
        const UiRect& r = cmd.rect;
        for (LabelItem& l : labels) {
            // Distance from the label's centre to the panel, 0 on or inside it; half the text
            // height counts too, so the letters clear the edge before they show.
            const float dx = std::max({r.x - l.screen.x, 0.f, l.screen.x - r.xMax()});
            const float dy = std::max({r.y - l.screen.y, 0.f, l.screen.y - r.yMax()});
            const float gap = std::sqrt(dx * dx + dy * dy) - l.pixelHeight * 0.5f;
            l.alpha = std::min(l.alpha, Mathf::Clamp01(gap / m));
        }
    }
}

} // namespace engine
