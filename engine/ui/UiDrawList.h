#pragma once
// What the UI asks a backend to draw this frame: rectangles (plain, rounded, sprite, filled)
// and text, in screen pixels (origin bottom-left), in drawing order, with clip rectangles for
// scroll views. Colours already include every CanvasGroup alpha above the widget.

#include "engine/math/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <string_view>
#include <vector>

namespace engine {

class Scene;
struct Sprite;

struct UiDrawCommand {
    enum class Kind { Rect, Text, PushClip, PopClip };
    Kind kind = Kind::Rect;
    UiRect rect; // screen pixels; for PushClip the clip rectangle
    Color color = Color::white();
    // Rect
    float cornerRadius = 0.f; // pixels
    const Sprite* sprite = nullptr;
    Image::Type imageType = Image::Type::Simple;
    Image::FillOrigin fillOrigin = Image::FillOrigin::Left;
    float fillAmount = 1.f;
    bool preserveAspect = false;
    // Text (points into the Text component; valid until the next frame runs)
    std::string_view text;
    float fontSize = 0.f; // pixels
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = false;
    bool bold = false;
    bool outline = false;
    bool wrap = false;
    bool hidesWorldLabels = false; // from the graphic: world labels fade out under it
};

struct UiDrawList {
    std::vector<UiDrawCommand> commands;
    void Clear() { commands.clear(); }
};

/// Fills `out` with every live graphic of every canvas of the scene, canvases by sorting order,
/// widgets in hierarchy order (later siblings on top). Reuses `out`'s storage.
void BuildUiDrawList(Scene& scene, UiDrawList& out);

} // namespace engine
