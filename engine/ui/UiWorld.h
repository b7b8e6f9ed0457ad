#pragma once
// The UI side of one scene: its canvases, the per-frame layout pass and pointer routing.
// Pointers are routed to the topmost interactable widget under them; the same code runs
// headless, so tests and the autoplayer can press buttons and drag sticks without a window.
//
// Routing: a pointer down goes to the topmost live raycast-target graphic under it (canvases
// by sorting order, later siblings on top), skipping subtrees whose CanvasGroup does not block
// raycasts and content clipped away by a scroll viewport. From that hit upwards, the first
// object with a down handler takes the down, the first with a click handler the click and
// the first with a drag handler the drags; the pointer keeps those targets until it lifts.

#include "engine/math/Math.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class InputField;
class Scene;
class Transform;
struct UiDrawList;

class UiWorld {
public:
    UiWorld();
    ~UiWorld();
    UiWorld(const UiWorld&) = delete;
    UiWorld& operator=(const UiWorld&) = delete;

    /// Sizes every canvas for the screen and lays out every rectangle.
    void Layout(int screenWidth, int screenHeight);
    /// Lays out every rectangle again with the canvas sizes of the last Layout (the draw pass
    /// uses it so that sizes changed during the frame are drawn where they now belong).
    void Relayout();
    /// Whether every rectangle stands where laying it out again would put it (the pass skips
    /// subtrees where nothing changed; the validation build checks that after every pass).
    bool LayoutIsCurrent() const;

    // Pointer input, in screen pixels (origin bottom-left).
    void PointerDown(int pointerId, const Vector2& position);
    void PointerMove(int pointerId, const Vector2& position);
    void PointerUp(int pointerId, const Vector2& position);
    /// The object that would take a pointer down at `position`, or nullptr.
    GameObject* Raycast(const Vector2& position) const;
    /// The graphic that would be hit at `position`, or nullptr.
    Graphic* RaycastGraphic(const Vector2& position) const;
    /// Whether pointer `pointerId` is down on some widget (the game ignores such touches).
    bool IsPointerDown(int pointerId) const;
    /// Pixels a held pointer must travel before a drag cancels the press it started on
    /// another object (a button inside a scroll view stops being clicked once it scrolls).
    float dragThreshold = 12.f;

    /// Fills `out` with the draw commands of every canvas (see UiDrawList.h).
    void BuildDrawList(UiDrawList& out);

    // Text input: the focused input field, which reads typed text; the backend starts the
    // platform's text input (the on-screen keyboard on phones) while one is focused.
    bool textInputActive() const { return focused_ != nullptr; }
    InputField* focusedInputField() const { return focused_; }
    /// Screen rectangle of the focused field (where a phone's keyboard should not cover).
    UiRect textInputRect() const;

    void Add(Canvas& c);
    void Remove(Canvas& c);
    void Add(Graphic& g);
    void Remove(Graphic& g);
    /// Canvases in drawing order (sorting order, then registration).
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    const std::vector<Graphic*>& graphics() const { return graphics_; }

    /// Drops every pointer target on `object` (it went inactive or is being destroyed).
    void ForgetObject(const GameObject& object);
    /// Called by input fields as they take and lose focus.
    void SetFocus(InputField* field);

private:
    struct Pointer {
        int id = 0;
        bool down = false;
        bool dragging = false;      // moved since down; begin-drag was sent
        bool pressCanceled = false; // travelled past the threshold onto another drag target
        Vector2 position{0.f};
        Vector2 pressPosition{0.f};
        GameObject* press = nullptr; // down target
        GameObject* up = nullptr;    // up target
        GameObject* drag = nullptr;  // drag target
        GameObject* click = nullptr; // click target (the object holding the click handler)
    };
    int PointerIndex(int id);
    void SortCanvases();
    void LayoutTree(Transform& t, const UiRect& parentRect);
    bool LaidOut(const Transform& t, const UiRect& parentRect) const;
    Graphic* RaycastIn(Transform& t, const Vector2& p, bool blocks, const UiRect* clip) const;
    void DrawTree(Transform& t, UiDrawList& out, float alpha, const UiRect* clip) const;
    PointerEventData MakeEvent(const Pointer& p, const Vector2& delta) const;

    std::vector<Canvas*> canvases_;
    std::vector<Graphic*> graphics_;
    std::vector<Pointer> pointers_;
    InputField* focused_ = nullptr;
    std::uint32_t nextCanvasSequence_ = 0;
    int screenWidth_ = 0, screenHeight_ = 0;
};

} // namespace engine
