#pragma once
// A plain rounded panel drawn under the other graphics of its object: the face of a choice
// card, whose own Image shows the offered class's or buff's icon on top of it.

#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawList.h"

#include <algorithm>

namespace engine {

class CardBackdrop : public Graphic {
    POLY_COMPONENT(CardBackdrop)
public:
    float cornerRadius = 12.f; // canvas units

    bool FillDrawCommand(UiDrawCommand& cmd, float pixelsPerUnit) const override {
        if (cmd.rect.width <= 0.f || cmd.rect.height <= 0.f) return false;
        cmd.kind = UiDrawCommand::Kind::Rect;
        cmd.cornerRadius = std::max(0.f, cornerRadius * pixelsPerUnit);
        cmd.sprite = nullptr;
        return true;
    }
};

} // namespace engine
