#pragma once
// The UI side of one scene: its canvases, the per-frame layout pass and pointer routing.
// Pointers are routed to the topmost interactable widget under them; the same code runs
// headless, so tests and the autoplayer can press buttons and drag sticks without a window.

#include "engine/math/Math.h"

#include <vector>

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class Scene;

class UiWorld {
public:
    UiWorld();
    ~UiWorld();

    /// Sizes every canvas for the screen and lays out every rectangle.
    void Layout(int screenWidth, int screenHeight);

    // Pointer input, in screen pixels (origin bottom-left).
    void PointerDown(int pointerId, const Vector2& position);
    void PointerMove(int pointerId, const Vector2& position);
    void PointerUp(int pointerId, const Vector2& position);
    /// The object that would take a pointer down at `position`, or nullptr.
    GameObject* Raycast(const Vector2& position) const;

    void Add(Canvas& c);
    void Remove(Canvas& c);
    void Add(Graphic& g);
    void Remove(Graphic& g);
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    const std::vector<Graphic*>& graphics() const { return graphics_; }

private:
    struct Pointer {
        int id = 0;
        bool down = false;
        Vector2 position{0.f};
        Vector2 pressPosition{0.f};
        GameObject* press = nullptr; // down target
        GameObject* drag = nullptr;  // drag target
        GameObject* click = nullptr; // click target (the object holding the click handler)
    };
    Pointer& PointerFor(int id);

    std::vector<Canvas*> canvases_;
    std::vector<Graphic*> graphics_;
    std::vector<Pointer> pointers_;
};

} // namespace engine
