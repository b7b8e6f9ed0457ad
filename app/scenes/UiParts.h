#pragma once
// The building blocks the scene builders lay their screens out with: a placed rectangle, a
// coloured fill, a text label, a text button and a screen's card.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace engine {
class Button;
class CanvasGroup;
class Slider;
} // namespace engine

namespace app::ui {

inline const engine::Color kPanelColor(0.13f, 0.15f, 0.19f, 0.86f);
inline const engine::Color kTrackColor(0.08f, 0.09f, 0.11f, 0.78f);
inline const engine::Color kTextColor(0.97f, 0.97f, 0.98f);
inline const engine::Color kAccent(0.98f, 0.80f, 0.28f);      // gold: the main action, gems
inline const engine::Color kButtonColor(0.24f, 0.29f, 0.38f); // a plain button's face
inline const engine::Color kMutedText(0.70f, 0.74f, 0.80f);

inline engine::RectTransform& Rect(engine::GameObject& o) {
    return *engine::AsRect(&o.transform());
}

/// A UI object placed in its parent: anchors both at `anchor`, then pivot, size and position.
inline engine::GameObject& Node(engine::Scene& scene, const std::string& name, engine::Transform& parent,
                                engine::Vector2 anchor, engine::Vector2 pivot, engine::Vector2 size,
                                engine::Vector2 position) {
    engine::GameObject& o = scene.CreateUIObject(name, &parent);
    Rect(o).Place(anchor, pivot, size, position);
    return o;
}

/// A plain rounded fill on `o`; it takes the pointer only when asked (a backdrop that blocks).
inline engine::Image& Fill(engine::GameObject& o, engine::Color color, float corner,
                           bool takesPointer = false) {
    auto& img = o.AddComponent<engine::Image>();
    img.color = color;
    img.cornerRadius = corner;
    img.raycastTarget = takesPointer;
    return img;
}

/// A text label on `o` (plain text: never markup unless the caller turns rich text on).
inline engine::Text& Label(engine::GameObject& o, std::string text, float size,
                           engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool bold = false,
                           bool outline = false) {
    auto& t = o.AddComponent<engine::Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.alignment = alignment;
    t.bold = bold;
    t.outline = outline;
    t.color = kTextColor;
    t.raycastTarget = false;
    return t;
}

/// A read-only bar: a dark track with a coloured fill that the value stretches (whole numbers
/// unless told otherwise).
engine::Slider& Bar(engine::Scene& scene, engine::GameObject& o, engine::Color fill, float corner,
                    float maxValue, bool wholeNumbers = true);

/// A rounded button with a centred label; returns the button (its label is the child "Text").
engine::Button& TextButton(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                           const std::string& text, engine::Vector2 anchor, engine::Vector2 size,
                           engine::Vector2 position, engine::Color face = kButtonColor,
                           float fontSize = 20.f);

/// A screen: a full-screen root that dims the arena and takes every pointer (the screen's
/// `thisPanel`, with its canvas group in `group`), holding a centred card of `cardSize` that
/// shrinks to fit narrow screens, titled `title` at its top. Returns the card. The root starts
/// switched off.
engine::GameObject& Screen(engine::Scene& scene, engine::Transform& canvas, const std::string& name,
                           const std::string& title, engine::Vector2 cardSize, engine::GameObject*& panel,
                           engine::CanvasGroup*& group);

/// The title Screen put on `card`.
engine::Text& TitleOf(engine::GameObject& card);

} // namespace app::ui
