/*
 * Assembles menu pieces from the Node, Fill and Label helpers. ScreenCanvas supplies a root that
 * is switched off, and Card, MenuButton and LabelNode hang content under whichever transform they
 * are given, so a screen can be filled while hidden and activated later. Nothing is kept between
 * calls.
 */
#include "app/scenes/MenuWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace app::menu {

using namespace engine;

Text& LabelNode(Scene& scene, Transform& parent, const char* name, std::string text, float size,
                Vector2 anchor, Vector2 box, Vector2 position, TextAnchor alignment, bool bold) {
    // The anchor doubles as the pivot, so a label anchored to a corner lies inside that corner and
    // `position` is its inset.
    GameObject& o = Node(scene, name, parent, anchor, anchor, box, position);
    return Label(o, std::move(text), size, alignment, bold);
}

Button& MenuButton(Scene& scene, Transform& parent, const char* name, std::string caption, Color face,
                   Vector2 anchor, Vector2 size, Vector2 position, float fontSize) {
    // The pivot is the centre whatever the anchor, so `position` runs from the anchor to the
    // button's middle.
    GameObject& b = Node(scene, name, parent, anchor, Vector2(0.5f), size, position);
    Image& img = Fill(b, face, size.y * 0.3f, true);
    auto& button = b.AddComponent<Button>();
    button.targetGraphic = &img;
    GameObject& text =
        Node(scene, "Text", b.transform(), Vector2(0.5f), Vector2(0.5f), size, Vector2(0.f, 1.f));
    // Dark captions on the bright faces, light ones on the blue.
    const bool bright = face.r + face.g + face.b > 1.6f;
    // kPrimary sums to 1.97 and gets dark text without an outline; kSecondary sums to 1.50 and
    // gets outlined light text. kReward, at 1.63, only just counts as bright.
    Text& t = Label(text, std::move(caption), fontSize, TextAnchor::MiddleCenter, true, !bright);
    t.color = bright ? kDark : kText;
    return button;
}

GameObject& ScreenCanvas(Scene& scene, const char* name, int order, CanvasGroup** group) {
    GameObject& root = scene.CreateUIObject(name);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.referenceResolution = Vector2(1280.f, 720.f);
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortingOrder = order;
    auto& g = root.AddComponent<CanvasGroup>();
    if (group) *group = &g;
    root.SetActive(false);
    return root;
}

GameObject& Card(Scene& scene, Transform& parent, const char* name, Vector2 size, Vector2 position) {
    GameObject& edge = Node(scene, name, parent, Vector2(0.5f), Vector2(0.5f), size, position);
    Fill(edge, kCardEdge, 22.f, true); // a card takes the presses that miss its buttons
    // Four units smaller than the edge, so a border of 2 shows on each side; the radius drops from
    // 22 to 20 to keep the corners parallel.
    GameObject& face = Node(scene, "Face", edge.transform(), Vector2(0.5f), Vector2(0.5f),
                            size - Vector2(4.f), Vector2(0.f));
    Fill(face, kCard, 20.f);
    return edge;
}

} // namespace app::menu
