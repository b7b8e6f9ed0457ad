// The match's quick feedback: the pooled pop-up labels in the world; on a canvas of its own
// over the HUD, the kill notice at the top of the screen, the gem counter beside the health
// bar and the red frame of the low-health warning.
#include "app/art/MetaIcons.h"
#include "app/scenes/MatchBuilders.h"
#include "app/scenes/UiParts.h"

#include "game/match/GameController.h"
#include "game/ui/GameUi_Manager.h"
#include "game/ui/MatchNotices.h"
#include "game/ui/ShowDuringMatch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace app {

using namespace engine;

namespace {

constexpr int kPopUps = 24;             // a busy fight breaks a shape every few frames
constexpr float kFrameThickness = 18.f; // the low-health frame, canvas units

using ui::Node;

Text& Label(GameObject& o, float size, TextAnchor alignment, Color color) {
    Text& t = ui::Label(o, "", size, alignment, true, true);
    t.color = color;
    return t;
}

void BuildLowHealthFrame(Scene& scene, Transform& canvas, polytank::MatchNotices& notices) {
    GameObject& frame = scene.CreateUIObject("LowHealth", &canvas);
    AsRect(&frame.transform())->Stretch();
    auto& group = frame.AddComponent<CanvasGroup>();
    group.interactable = false;
    group.blocksRaycasts = false;
    notices.lowHealthGroup = &group;
    const Color red(0.92f, 0.12f, 0.1f, 0.55f);
    struct Edge {
        const char* name;
        Vector2 anchor, pivot, size;
        bool horizontal;
    };
    // Four bars hugging the screen's edges; their length stretches with the screen.
    const Edge edges[] = {{"Top", {0.5f, 1.f}, {0.5f, 1.f}, {0.f, kFrameThickness}, true},
                          {"Bottom", {0.5f, 0.f}, {0.5f, 0.f}, {0.f, kFrameThickness}, true},
                          {"Left", {0.f, 0.5f}, {0.f, 0.5f}, {kFrameThickness, 0.f}, false},
                          {"Right", {1.f, 0.5f}, {1.f, 0.5f}, {kFrameThickness, 0.f}, false}};
    for (const Edge& e : edges) {
        GameObject& bar = scene.CreateUIObject(e.name, &frame.transform());
        RectTransform& r = *AsRect(&bar.transform());
        // Anchored along a whole edge: the size delta's zero stretches the bar with the screen.
        if (e.horizontal)
            r.SetAnchors({0.f, e.anchor.y}, {1.f, e.anchor.y});
        else
            r.SetAnchors({e.anchor.x, 0.f}, {e.anchor.x, 1.f});
        r.SetPivot(e.pivot);
        r.SetSizeDelta(e.size);
        r.SetAnchoredPosition(Vector2(0.f));
        auto& img = bar.AddComponent<Image>();
        img.color = red;
        img.raycastTarget = false;
    }
    GameObject& word = Node(scene, "Warning", frame.transform(), Vector2(0.5f, 0.f), Vector2(0.5f, 0.f),
                            Vector2(300.f, 28.f), Vector2(0.f, 132.f));
    Label(word, 20.f, TextAnchor::MiddleCenter, Color(1.f, 0.45f, 0.4f)).text = "Low health";
}

} // namespace

void BuildNotices(MatchContext& ctx) {
    Scene& scene = ctx.scene;
    GameObject& root = scene.CreateGameObject("MatchNotices");
    root.SetTag("MatchNotices");
    auto& notices = root.AddComponent<polytank::MatchNotices>();
    notices.gameController = ctx.gameController;
    if (GameObject* hud = scene.FindWithTag("GameUi_Manager"))
        notices.gameUi_Manager = hud->GetComponent<polytank::GameUi_Manager>();
    for (int i = 0; i < kPopUps; ++i) {
        GameObject& label = scene.CreateGameObject("PopUp", &root.transform());
        auto& text = label.AddComponent<TextMesh>();
        text.outline = true;
        notices.popUps.push_back(&text);
    }

    GameObject& canvasObject = scene.CreateUIObject("Notices");
    auto& canvas = canvasObject.AddComponent<Canvas>();
    canvas.referenceResolution = Vector2(1280.f, 720.f);
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortingOrder = 11; // over the HUD
    // Like the HUD under it, it belongs to the match: the gem counter stays off the menus.
    auto& shown = canvasObject.AddComponent<polytank::ShowDuringMatch>();
    shown.group = &canvasObject.AddComponent<CanvasGroup>();
    shown.group->alpha = 0.f;
    shown.player = ctx.player;
    Transform& c = canvasObject.transform();

    BuildLowHealthFrame(scene, c, notices);

    // The kill notice stands over the player's name: near the eyes, and clear of the corner
    // panels on a wide screen as on an upright one.
    GameObject& notice = Node(scene, "KillNotice", c, Vector2(0.5f, 0.f), Vector2(0.5f, 0.f),
                              Vector2(420.f, 32.f), Vector2(0.f, 160.f));
    auto& group = notice.AddComponent<CanvasGroup>();
    group.interactable = false;
    group.blocksRaycasts = false;
    notices.killNoticeGroup = &group;
    notices.killNotice = &Label(notice, 22.f, TextAnchor::MiddleCenter, Color(1.f, 0.9f, 0.8f));

    // The gem counter mirrors the rank stars on the other side of the health bar.
    GameObject& gems = Node(scene, "Gems", c, Vector2(0.5f, 0.f), Vector2(0.5f, 0.f), Vector2(90.f, 26.f),
                            Vector2(212.f, 43.f));
    GameObject& icon = Node(scene, "Icon", gems.transform(), Vector2(0.f, 0.5f), Vector2(0.f, 0.5f),
                            Vector2(24.f, 24.f), Vector2(0.f, 0.f));
    auto& gem = icon.AddComponent<Image>();
    gem.sprite = &MetaIcons::Gem();
    gem.raycastTarget = false;
    GameObject& count = Node(scene, "Count", gems.transform(), Vector2(0.f, 0.5f), Vector2(0.f, 0.5f),
                             Vector2(64.f, 26.f), Vector2(28.f, 0.f));
    notices.gemsText = &Label(count, 18.f, TextAnchor::MiddleLeft, Color(0.75f, 0.96f, 1.f));
    notices.gemsText->text = "0";
}

} // namespace app
