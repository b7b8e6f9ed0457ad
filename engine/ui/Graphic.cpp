/*
 * Registers live graphics with the scene's UiWorld and turns their settings into draw commands.
 * Each FillDrawCommand override first rejects content that would show nothing, then fills the
 * command, converting canvas units to pixels. The rectangle and colour are expected to be in place
 * before that call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiWorld.h"

#include <algorithm>
#include <string>

namespace engine {

// Tint and state alpha start afresh, so a copy of a pressed or hidden graphic begins with its
// authored colour.
Graphic::Graphic(const Graphic& other)
    : Component(other), color(other.color), raycastTarget(other.raycastTarget),
      hidesWorldLabels(other.hidesWorldLabels) {}

RectTransform* Graphic::rectTransform() const {
    return AsRect(&transform());
}

Color Graphic::drawColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * stateAlpha_};
}

void Graphic::OnEnable() {
    if (!rectTransform()) {
        Log::Warning("ui", "graphic on '" + gameObject().name() + "' has no RectTransform and is not drawn");
        return;
    }
    scene().ui().Add(*this);
}

void Graphic::OnDisable() {
    // A graphic that OnEnable turned away for lack of a RectTransform was never added, so there is
    // nothing to remove.
    if (registered()) scene().ui().Remove(*this);
}

bool Image::FillDrawCommand(UiDrawCommand& cmd, float pixelsPerUnit) const {
    if (cmd.rect.width <= 0.f || cmd.rect.height <= 0.f) return false;
    // Only Filled images vanish at zero; the other types ignore fillAmount here.
    if (type == Type::Filled && fillAmount <= 0.f) return false;
    cmd.kind = UiDrawCommand::Kind::Rect;
    cmd.cornerRadius = std::max(0.f, cornerRadius * pixelsPerUnit);
    cmd.sprite = sprite;
    cmd.imageType = type;
    cmd.fillOrigin = fillOrigin;
    cmd.fillAmount = Mathf::Clamp01(fillAmount);
    cmd.preserveAspect = preserveAspect;
    return true;
}

bool Text::FillDrawCommand(UiDrawCommand& cmd, float pixelsPerUnit) const {
    if (text.empty() || fontSize <= 0.f) return false;
    cmd.kind = UiDrawCommand::Kind::Text;
    cmd.text = text;
    cmd.fontSize = fontSize * pixelsPerUnit;
    cmd.alignment = alignment;
    cmd.richText = richText;
    cmd.bold = bold;
    cmd.outline = outline;
    cmd.wrap = wrap;
    return true;
}

} // namespace engine
