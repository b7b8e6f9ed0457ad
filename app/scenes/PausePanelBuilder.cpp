/*
 * Builds the pause notice as a canvas root that stays active and a full-screen child that starts
 * hidden. The PausePanel component on the root holds a pointer to that child, which carries the
 * dimming, the card and both texts, so switching the one object shows or hides them all.
 */
#include "app/scenes/PausePanelBuilder.h"

#include "app/scenes/UiParts.h"

#include "game/ui/PausePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace app {

using namespace engine;
using namespace ui;

void BuildPausePanel(Scene& scene) {
    GameObject& root = scene.CreateUIObject("Pause Canvas");
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = 100; // over the HUD, the menus and any pop-up
    // Sits on the root rather than on the dimmed child, so hiding the notice does not deactivate
    // the component that refers to it.
    auto& pause = root.AddComponent<polytank::PausePanel>();

    GameObject& dim = scene.CreateUIObject("PausePanel", &root.transform());
    Rect(dim).Stretch();
    Fill(dim, Color(0.03f, 0.04f, 0.06f, 0.62f), 0.f, true); // takes the pointers the game would get
    pause.panel = &dim;

    GameObject& card = Node(scene, "Card", dim.transform(), Vector2(0.5f), Vector2(0.5f),
                            Vector2(340.f, 150.f), Vector2(0.f));
    Fill(card, kPanelColor, 18.f);
    // From the card's top the title covers 14 to 84 and the hint 90 to 134 of its 150 units, so
    // they stay 6 apart.
    GameObject& title = Node(scene, "Title", card.transform(), Vector2(0.5f, 1.f), Vector2(0.5f, 1.f),
                             Vector2(300.f, 70.f), Vector2(0.f, -14.f));
    Label(title, "Paused", 44.f, TextAnchor::MiddleCenter, true);
    GameObject& hint = Node(scene, "Hint", card.transform(), Vector2(0.5f, 0.f), Vector2(0.5f, 0.f),
                            Vector2(300.f, 44.f), Vector2(0.f, 16.f));
    Text& text = Label(hint, "Come back to the game to carry on", 18.f, TextAnchor::MiddleCenter);
    text.color = Color(0.78f, 0.81f, 0.87f);
    dim.SetActive(false);
}

} // namespace app
