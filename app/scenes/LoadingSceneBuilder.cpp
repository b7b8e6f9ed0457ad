// The loading screen: a dark backdrop with the game's mark and name in the middle and the bar
// along the bottom; on a first launch the terms card sits over it, readable from a phone held
// upright to a wide desktop window.
#include "app/scenes/LoadingSceneBuilder.h"

#include "app/scenes/PausePanelBuilder.h"
#include "app/scenes/UiParts.h"

#include "game/ads/AdMediator.h"
#include "game/ui/LoadingScene.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <nlohmann/json.hpp>

namespace app {

using namespace engine;
using namespace ui;

namespace {

const Color kBackdrop(0.07f, 0.09f, 0.13f);
const Color kTeal(0.30f, 0.78f, 0.86f);
const Color kSoftText(0.76f, 0.80f, 0.87f);

// The game's mark: a round tank body with its barrel, drawn from plates.
void BuildMark(Scene& scene, Transform& parent) {
    GameObject& mark =
        Node(scene, "Mark", parent, Vector2(0.5f), Vector2(0.5f), Vector2(160.f, 110.f), Vector2(0.f, 170.f));
    GameObject& barrel = Node(scene, "Barrel", mark.transform(), Vector2(0.5f), Vector2(0.f, 0.5f),
                              Vector2(74.f, 30.f), Vector2(8.f, 0.f));
    Fill(barrel, Color(0.55f, 0.59f, 0.66f), 6.f);
    GameObject& body = Node(scene, "Body", mark.transform(), Vector2(0.5f), Vector2(0.5f),
                            Vector2(96.f, 96.f), Vector2(-22.f, 0.f));
    Fill(body, kTeal, 48.f);
    GameObject& core = Node(scene, "Core", body.transform(), Vector2(0.5f), Vector2(0.5f),
                            Vector2(40.f, 40.f), Vector2(0.f));
    Fill(core, Color(0.20f, 0.55f, 0.64f), 20.f);
    // Three drifting shapes around it, as in the arena.
    const struct {
        Vector2 at;
        float size;
        Color color;
        float corner;
    } shapes[] = {{{-120.f, 34.f}, 26.f, Color(0.96f, 0.84f, 0.36f), 4.f},
                  {{118.f, 42.f}, 22.f, Color(0.93f, 0.45f, 0.42f), 4.f},
                  {{104.f, -44.f}, 18.f, Color(0.52f, 0.56f, 0.96f), 9.f}};
    for (const auto& s : shapes) {
        GameObject& o = Node(scene, "Shape", mark.transform(), Vector2(0.5f), Vector2(0.5f),
                             Vector2(s.size, s.size), s.at);
        Fill(o, s.color, s.corner);
    }
}

void BuildTermsPanel(Scene& scene, Transform& canvas, polytank::LoadingScene& loading) {
    GameObject& panel = scene.CreateUIObject("TermsPanel", &canvas);
    Rect(panel).Stretch();
    Fill(panel, Color(0.02f, 0.03f, 0.05f, 0.72f), 0.f, true); // nothing behind it takes a press
    loading.termsPanel = &panel;

    constexpr float kWidth = 620.f, kHeight = 440.f, kPad = 34.f;
    GameObject& card = Node(scene, "Card", panel.transform(), Vector2(0.5f), Vector2(0.5f),
                            Vector2(kWidth, kHeight), Vector2(0.f));
    Fill(card, Color(0.14f, 0.16f, 0.21f), 20.f);

    GameObject& heading = Node(scene, "Heading", card.transform(), Vector2(0.5f, 1.f), Vector2(0.5f, 1.f),
                               Vector2(kWidth - 2.f * kPad, 56.f), Vector2(0.f, -22.f));
    Label(heading, "Welcome to Polytank", 32.f, TextAnchor::MiddleCenter, true);

    // Lines of text hanging from the card's top edge, wrapped to its width.
    auto paragraph = [&](const char* name, const char* text, float size, float top, float height) -> Text& {
        GameObject& o = Node(scene, name, card.transform(), Vector2(0.5f, 1.f), Vector2(0.5f, 1.f),
                             Vector2(kWidth - 2.f * kPad, height), Vector2(0.f, top));
        Text& t = Label(o, text, size, TextAnchor::UpperCenter);
        t.wrap = true;
        return t;
    };
    paragraph("Body",
              "Polytank keeps your progress, skins and settings on this device. "
              "It sends nothing anywhere: no account, no tracking, no adverts.",
              21.f, -86.f, 110.f);
    paragraph("Ask",
              "Please read the terms of use and the privacy policy, then press OK to accept them and play.",
              19.f, -184.f, 84.f)
        .color = kSoftText;

    // Two links in the game's teal, then the gold main action across the card.
    const Color linkFace(0.22f, 0.25f, 0.32f);
    auto link = [&](const char* name, const char* text, float x) -> Button& {
        Button& b = TextButton(scene, card.transform(), name, text, Vector2(0.5f, 0.f), Vector2(262.f, 54.f),
                               Vector2(x, 126.f), linkFace, 20.f);
        b.transform().Find("Text")->gameObject().GetComponent<Text>()->color = kTeal;
        return b;
    };
    loading.terms_Btn = &link("Terms_Btn", "Terms of use", -138.f);
    loading.privacy_Btn = &link("Privacy_Btn", "Privacy policy", 138.f);
    loading.ok_Btn = &TextButton(scene, card.transform(), "Ok_Btn", "OK", Vector2(0.5f, 0.f),
                                 Vector2(kWidth - 2.f * kPad, 62.f), Vector2(0.f, 56.f), kAccent, 26.f);
    panel.SetActive(false); // shown by the component when the terms still wait
}

} // namespace

void BuildLoadingScene(Scene& scene) {
    GameObject& root = scene.CreateUIObject("Loading Canvas");
    root.AddComponent<Canvas>();
    auto& loading = root.AddComponent<polytank::LoadingScene>();

    GameObject& backdrop = scene.CreateUIObject("Backdrop", &root.transform());
    Rect(backdrop).Stretch();
    Fill(backdrop, kBackdrop, 0.f);

    BuildMark(scene, root.transform());
    GameObject& title = Node(scene, "Title", root.transform(), Vector2(0.5f), Vector2(0.5f),
                             Vector2(600.f, 90.f), Vector2(0.f, 60.f));
    Label(title, "POLYTANK", 76.f, TextAnchor::MiddleCenter, true);
    GameObject& tagline = Node(scene, "Tagline", root.transform(), Vector2(0.5f), Vector2(0.5f),
                               Vector2(600.f, 36.f), Vector2(0.f, 2.f));
    Text& tag = Label(tagline, "Shoot the shapes, outgrow the bots", 22.f, TextAnchor::MiddleCenter);
    tag.color = kSoftText;

    // The bar keeps clear of the screen's edges on a phone held upright.
    constexpr float kBarWidth = 520.f;
    GameObject& caption = Node(scene, "Caption", root.transform(), Vector2(0.5f, 0.f), Vector2(0.5f, 0.f),
                               Vector2(kBarWidth, 30.f), Vector2(0.f, 104.f));
    Text& captionText = Label(caption, "Loading the arena", 19.f, TextAnchor::MiddleLeft);
    captionText.color = kSoftText;
    GameObject& percent = Node(scene, "Loading_Txt", root.transform(), Vector2(0.5f, 0.f), Vector2(0.5f, 0.f),
                               Vector2(kBarWidth, 30.f), Vector2(0.f, 104.f));
    loading.loading_Txt = &Label(percent, "0%", 20.f, TextAnchor::MiddleRight, true);
    GameObject& bar = Node(scene, "LoadingBar", root.transform(), Vector2(0.5f, 0.f), Vector2(0.5f, 0.f),
                           Vector2(kBarWidth, 20.f), Vector2(0.f, 78.f));
    loading.loadingBar = &Bar(scene, bar, kTeal, 10.f, 1.f, /*wholeNumbers=*/false);
    bar.GetComponent<Image>()->color = Color(0.17f, 0.20f, 0.26f); // the track shows on the dark backdrop

    BuildTermsPanel(scene, root.transform(), loading);

    // The advert wrapper lives from here to the end of the run: the main scene may load again.
    GameObject& ads = scene.CreateGameObject("AdMediator");
    ads.SetTag("AdMediator");
    ads.AddComponent<polytank::AdMediator>();

    BuildPausePanel(scene);
}

void ReportLoadingScene(Scene& scene, nlohmann::json& report) {
    const polytank::LoadingScene* loading = scene.FindObjectOfType<polytank::LoadingScene>(true);
    if (!loading) return;
    report["screen"] = loading->waitingForTerms() ? "terms" : "loading";
}

} // namespace app
