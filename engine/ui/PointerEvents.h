#pragma once
// Pointer events routed by the UI to the topmost widget under a pointer. Each finger is its own
// pointer (its touch id); the mouse is pointer -1. A pointer that went down on a widget keeps
// sending drag and up events there until it lifts. An event goes to every enabled component
// implementing the handler on the first object, from the hit upwards, that has one.

#include "engine/math/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = -1;
    Vector2 position{0.f};                // screen pixels, origin bottom-left
    Vector2 delta{0.f};                   // since the previous event of this pointer, pixels
    Vector2 pressPosition{0.f};           // where it went down
    GameObject* pointerPress = nullptr;   // object that took the down event
    GameObject* pointerCurrent = nullptr; // object under the pointer now (topmost graphic), or nullptr
    bool dragging = false;                // the pointer moved since it went down
    bool used = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
/// Receives every move of a pointer that went down on (or below) the handler's object.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
/// Told once when a held pointer first moves, before its first OnDrag.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
/// Told once when a pointer that had begun a drag lifts (or its drag target goes away).
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

} // namespace engine
