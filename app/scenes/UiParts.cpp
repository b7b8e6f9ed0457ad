#include "app/scenes/UiParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace app {

using namespace engine;

RectTransform& Rect(GameObject& o) {
    return *AsRect(&o.transform());
}

GameObject& Node(Scene& scene, const char* name, Transform& parent, Vector2 anchor, Vector2 pivot,
                 Vector2 size, Vector2 position) {
    GameObject& o = scene.CreateUIObject(name, &parent);
    Rect(o).Place(anchor, pivot, size, position);
    return o;
}

Image& Fill(GameObject& o, Color color, float corner, bool takesPointer) {
    auto& img = o.AddComponent<Image>();
    img.color = color;
    img.cornerRadius = corner;
    img.raycastTarget = takesPointer;
    return img;
}

Text& Label(GameObject& o, std::string text, float size, TextAnchor alignment, bool bold, bool outline) {
    auto& t = o.AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.alignment = alignment;
    t.bold = bold;
    t.outline = outline;
    t.color = kTextColor;
    t.raycastTarget = false;
    return t;
}

Slider& Bar(Scene& scene, GameObject& o, Color fill, float corner, float maxValue, bool wholeNumbers) {
    Fill(o, kTrackColor, corner);
    GameObject& area =
        Node(scene, "Fill Area", o.transform(), Vector2(0.5f), Vector2(0.5f), Vector2(0.f), Vector2(0.f));
    Rect(area).Stretch(2.f, 2.f, 2.f, 2.f);
    GameObject& f = scene.CreateUIObject("Fill", &area.transform());
    Rect(f).Stretch();
    Fill(f, fill, corner > 2.f ? corner - 2.f : 0.f);
    auto& slider = o.AddComponent<Slider>();
    slider.fillRect = &Rect(f);
    slider.wholeNumbers = wholeNumbers;
    slider.SetMaxValue(maxValue);
    slider.SetValue(0.f);
    slider.SetInteractable(false); // bars show values; nobody drags them
    return slider;
}

} // namespace app
