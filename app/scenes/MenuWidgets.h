#pragma once
// The menus' widget kit: one look for every screen (dark translucent cards over the live arena,
// bright rounded buttons, outlined text), so screens built by different builders read as one
// game. Sizes are canvas units of a 1280 x 720 reference canvas.

#include "app/scenes/UiParts.h"

#include "engine/math/Math.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Scene;
class Transform;
} // namespace engine

namespace app::menu {

// The palette.
inline const engine::Color kCard{0.10f, 0.12f, 0.17f, 0.92f};
inline const engine::Color kCardEdge{0.30f, 0.36f, 0.48f, 0.95f};
inline const engine::Color kText{0.97f, 0.97f, 0.98f, 1.f};
inline const engine::Color kMuted{0.70f, 0.75f, 0.84f, 1.f};
inline const engine::Color kPrimary{0.99f, 0.76f, 0.22f, 1.f};     // Play, Restart
inline const engine::Color kSecondary{0.27f, 0.45f, 0.78f, 1.f};   // the other buttons
inline const engine::Color kMultiplayer{0.16f, 0.55f, 0.58f, 1.f}; // the multiplayer arena's teal
inline const engine::Color kReward{0.33f, 0.78f, 0.52f, 1.f};      // revive, free gems
inline const engine::Color kDark{0.13f, 0.12f, 0.10f, 1.f};        // text on bright buttons

// The placed rectangle, the fill and the text label every builder uses.
using ui::Fill;
using ui::Label;
using ui::Node;
using ui::Rect;

/// A label on its own child object.
engine::Text& LabelNode(engine::Scene& scene, engine::Transform& parent, const char* name, std::string text,
                        float size, engine::Vector2 anchor, engine::Vector2 box, engine::Vector2 position,
                        engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool bold = false);
/// A rounded button with a centred caption; the caption's Text is the object's first child.
engine::Button& MenuButton(engine::Scene& scene, engine::Transform& parent, const char* name,
                           std::string caption, engine::Color face, engine::Vector2 anchor,
                           engine::Vector2 size, engine::Vector2 position, float fontSize = 24.f);
/// A screen's own canvas (drawn above the HUD) with a canvas group, switched off; `order`
/// sorts it among the menus.
engine::GameObject& ScreenCanvas(engine::Scene& scene, const char* name, int order,
                                 engine::CanvasGroup** group = nullptr);
/// A centred card with an edge, `size` canvas units, under `parent`.
engine::GameObject& Card(engine::Scene& scene, engine::Transform& parent, const char* name,
                         engine::Vector2 size, engine::Vector2 position = engine::Vector2(0.f));

/// Canvas sorting orders of the menus (the HUD draws at 10, the sticks at -10).
struct Order {
    static constexpr int Screens = 20;
    static constexpr int GameOver = 22;
    static constexpr int PopUp = 26;
    static constexpr int Cover = 30;
    static constexpr int Notice = 35; // the save notice, above every screen and the cover
    static constexpr int Focus = 40;
};

} // namespace app::menu
