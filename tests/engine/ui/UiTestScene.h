#pragma once
// A headless scene with one canvas and helpers to build and press widgets, for the UI tests.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiWorld.h"

#include <string>

namespace uitest {

using namespace engine;

struct UiTestScene {
    explicit UiTestScene(int width = 1280, int height = 720) : w(width), h(height) {
        canvasObject = &scene.CreateUIObject("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
        Layout();
    }

    void Layout() { scene.ui().Layout(w, h); }
    void Resize(int width, int height) {
        w = width;
        h = height;
        Layout();
    }
    RectTransform& root() const { return *AsRect(&canvasObject->transform()); }

    /// A UI object under `parent` (the canvas by default) anchored at `anchor` with the pivot
    /// at the same point, `size` canvas units, at `position` from the anchor.
    GameObject& Object(const std::string& name, Vector2 size, Vector2 position = Vector2(0.f),
                       Transform* parent = nullptr, Vector2 anchor = Vector2(0.5f)) {
        GameObject& o = scene.CreateUIObject(name, parent ? parent : &canvasObject->transform());
        AsRect(&o.transform())->Place(anchor, anchor, size, position);
        return o;
    }
    /// As Object, with an Image that takes pointers.
    GameObject& Panel(const std::string& name, Vector2 size, Vector2 position = Vector2(0.f),
                      Transform* parent = nullptr, Vector2 anchor = Vector2(0.5f)) {
        GameObject& o = Object(name, size, position, parent, anchor);
        o.AddComponent<Image>();
        return o;
    }

    /// A frame: layout, then the scene's hooks, as the runner does.
    void Frame(float dt = 1.f / 60.f) {
        Layout();
        scene.Tick(dt);
    }

    void Down(int id, Vector2 p) { scene.ui().PointerDown(id, p); }
    void Move(int id, Vector2 p) { scene.ui().PointerMove(id, p); }
    void Up(int id, Vector2 p) { scene.ui().PointerUp(id, p); }
    void Tap(Vector2 p, int id = -1) {
        Down(id, p);
        Up(id, p);
    }
    /// Screen centre of an object's rectangle.
    static Vector2 Centre(const GameObject& o) { return AsRect(&o.transform())->ScreenRect().center(); }

    Scene scene{"ui-test", 1};
    int w, h;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

} // namespace uitest
