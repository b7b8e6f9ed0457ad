/*
 * Builds the composite widgets on top of the inline Node, Fill and Label helpers: a bar, a text
 * button and a modal screen. Each adds its components and children to an object and hands back the
 * part its caller goes on to use. Screen and TitleOf are tied together by the child name "Title".
 */
#include "app/scenes/UiParts.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FitInParent.h"
#include "engine/ui/Selectable.h"

namespace app::ui {

using namespace engine;

Slider& Bar(Scene& scene, GameObject& o, Color fill, float corner, float maxValue, bool wholeNumbers) {
    Fill(o, kTrackColor, corner);
    GameObject& area =
        Node(scene, "Fill Area", o.transform(), Vector2(0.5f), Vector2(0.5f), Vector2(0.f), Vector2(0.f));
    // Replaces the zero size given above with the track's size less 2 units a side, so a rim of
    // track stays visible even around a full bar.
    Rect(area).Stretch(2.f, 2.f, 2.f, 2.f);
    GameObject& f = scene.CreateUIObject("Fill", &area.transform());
    Rect(f).Stretch();
    // The radius shrinks by the same 2 units to follow the track's corners, and stops at 0 for
    // radii of 2 or less.
    Fill(f, fill, corner > 2.f ? corner - 2.f : 0.f);
    auto& slider = o.AddComponent<Slider>();
    slider.fillRect = &Rect(f);
    slider.wholeNumbers = wholeNumbers;
    slider.SetMaxValue(maxValue);
    slider.SetValue(0.f);
    slider.SetInteractable(false); // bars show values; nobody drags them
    return slider;
}

Button& TextButton(Scene& scene, Transform& parent, const std::string& name, const std::string& text,
                   Vector2 anchor, Vector2 size, Vector2 position, Color face, float fontSize) {
    GameObject& o = Node(scene, name, parent, anchor, Vector2(0.5f), size, position);
    // Half the height caps the radius, so a button 20 high gets 10 and one 40 high gets 14.
    Image& img = Fill(o, face, std::min(14.f, size.y * 0.5f), true);
    auto& button = o.AddComponent<Button>();
    button.targetGraphic = &img;
    GameObject& label = Node(scene, "Text", o.transform(), Vector2(0.5f), Vector2(0.5f), size, Vector2(0.f));
    Text& t = Label(label, text, fontSize, TextAnchor::MiddleCenter, true);
    // Dark text on light faces, light text on dark ones.
    if (face.r + face.g + face.b > 1.8f) t.color = Color(0.16f, 0.13f, 0.07f);
    return button;
}

// `panel` and `group` are outputs, both on the root, while the returned card is where content
// goes. Toggle the root, not the card, or the dimming stays behind.
GameObject& Screen(Scene& scene, Transform& canvas, const std::string& name, const std::string& title,
                   Vector2 cardSize, GameObject*& panel, CanvasGroup*& group) {
    GameObject& root = scene.CreateUIObject(name, &canvas);
    Rect(root).Stretch();
    Fill(root, Color(0.04f, 0.05f, 0.07f, 0.45f), 0.f, true);
    group = &root.AddComponent<CanvasGroup>();
    GameObject& card =
        Node(scene, "Card", root.transform(), Vector2(0.5f), Vector2(0.5f), cardSize, Vector2(0.f));
    // The card takes pointers too, so a press between its controls lands on the card and not on
    // the backdrop.
    Fill(card, Color(0.12f, 0.14f, 0.18f, 0.985f), 20.f, true);
    card.AddComponent<FitInParent>();
    GameObject& heading = Node(scene, "Title", card.transform(), Vector2(0.5f, 1.f), Vector2(0.5f, 1.f),
                               Vector2(420.f, 56.f), Vector2(0.f, -8.f));
    Label(heading, title, 30.f, TextAnchor::MiddleCenter, true);
    root.SetActive(false);
    panel = &root;
    return card;
}

// Needs a card from Screen whose "Title" child is still in place, as neither the lookup nor the
// component is checked for null.
Text& TitleOf(GameObject& card) {
    return *card.transform().Find("Title")->gameObject().GetComponent<Text>();
}

} // namespace app::ui
