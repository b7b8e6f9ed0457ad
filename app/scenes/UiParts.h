#pragma once
// Small pieces every widget tree built in code is made of: a placed node, a coloured plate, a
// label and a read-only bar, in one look shared by the HUD and the start-up screens.

#include "engine/math/Math.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {
class GameObject;
class RectTransform;
class Scene;
class Slider;
class Transform;
} // namespace engine

namespace app {

inline const engine::Color kPanelColor(0.13f, 0.15f, 0.19f, 0.86f);
inline const engine::Color kTrackColor(0.08f, 0.09f, 0.11f, 0.78f);
inline const engine::Color kTextColor(0.97f, 0.97f, 0.98f);

engine::RectTransform& Rect(engine::GameObject& o);
/// A UI object under `parent`, placed by anchor, pivot, size and position (canvas units).
engine::GameObject& Node(engine::Scene& scene, const char* name, engine::Transform& parent,
                         engine::Vector2 anchor, engine::Vector2 pivot, engine::Vector2 size,
                         engine::Vector2 position);
/// A plain rounded plate; `takesPointer` makes it catch pointers (buttons, panels).
engine::Image& Fill(engine::GameObject& o, engine::Color color, float corner, bool takesPointer = false);
/// A label in the shared text colour that lets pointers through. Never read as markup.
engine::Text& Label(engine::GameObject& o, std::string text, float size, engine::TextAnchor alignment,
                    bool bold = false, bool outline = false);
/// A read-only bar: a dark track with a coloured fill that the value stretches.
engine::Slider& Bar(engine::Scene& scene, engine::GameObject& o, engine::Color fill, float corner,
                    float maxValue, bool wholeNumbers = true);

} // namespace app
