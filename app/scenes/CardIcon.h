#pragma once
// The icon of a class-choice card: an Image drawn in the card's upper part only, so the title
// and the role line below it keep their own band at the card's foot.

#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawList.h"

#include <algorithm>

namespace app {

class CardIcon : public engine::Image {
    POLY_COMPONENT(CardIcon)
public:
    float textBand = 0.f; // canvas units kept clear at the bottom of the card
    float topInset = 0.f; // canvas units kept clear at the top, so barrels do not touch the edge

    bool FillDrawCommand(engine::UiDrawCommand& cmd, float pixelsPerUnit) const override {
        // Screen rectangles grow upwards from their bottom edge.
        const float band = std::clamp(textBand * pixelsPerUnit, 0.f, cmd.rect.height);
        cmd.rect.y += band;
        cmd.rect.height -= band;
        cmd.rect.height -= std::clamp(topInset * pixelsPerUnit, 0.f, cmd.rect.height);
        return Image::FillDrawCommand(cmd, pixelsPerUnit);
    }
};

} // namespace app
