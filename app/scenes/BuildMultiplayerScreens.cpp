// The multiplayer game-over screen and the screen flow that runs it. The screen is a dark card
// over the dimmed arena: the score large, the best score under it with a gold badge on a new
// best, the reward with its gem, and Restart, Menu and Rate. Share, revive and free gems have
// no part in this scene; their buttons exist but stay hidden, so nothing offered is dead.
#include "app/Options.h"
#include "app/art/MetaIcons.h"
#include "app/art/SkinBodies.h"
#include "app/autoplay/MultiplayerPilot.h"
#include "app/scenes/MatchBuilders.h"
#include "app/scenes/MenuWidgets.h"
#include "app/scenes/MultiplayerBuilders.h"

#include "game/match/GameController.h"
#include "game/match/GameValues_Manager.h"
#include "game/multiplayer/MPUi_Manager.h"
#include "game/presentation/Audio_Manager.h"
#include "game/presentation/SmoothCameraFollow.h"
#include "game/ui/GameUi_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"

#include <string>

namespace app {

using namespace engine;

namespace {

// Slightly see-through, so a trace of what lies behind the card still shows.
const Color kCard(0.09f, 0.12f, 0.16f, 0.93f);
const Color kEdge(0.30f, 0.90f, 0.86f, 0.90f); // the arena's teal
const Color kText(0.97f, 0.97f, 0.98f);
const Color kMuted(0.70f, 0.78f, 0.84f);
const Color kGold(0.99f, 0.78f, 0.24f);
const Color kBlue(0.27f, 0.47f, 0.80f);
const Color kDarkText(0.12f, 0.12f, 0.10f);

// The menus' widget kit, placed by centre and coloured in this screen's palette.
GameObject& Node(Scene& scene, const char* name, Transform& parent, Vector2 anchor, Vector2 size,
                 Vector2 at) {
    // With the pivot fixed at the middle, `at` is the offset of the node's centre from the anchor,
    // and a change of size grows it evenly both ways.
    return ui::Node(scene, name, parent, anchor, Vector2(0.5f), size, at);
}

using ui::Fill;

Text& Label(Scene& scene, Transform& parent, const char* name, std::string text, float size, Vector2 box,
            Vector2 at, Color color = kText, bool bold = false) {
    // The text is taken by value and moved on, so a caller's temporary string is not copied again
    // here.
    Text& t = menu::LabelNode(scene, parent, name, std::move(text), size, Vector2(0.5f), box, at,
                              TextAnchor::MiddleCenter, bold);
    t.color = color;
    return t;
}

Button& ScreenButton(Scene& scene, Transform& parent, const char* name, const char* caption, Color face,
                     Vector2 size, Vector2 at, Color textColor) {
    // The caption scales with the button's height: 62 units give a text size of about 26, 40 units
    // give 16.8.
    Button& button =
        menu::MenuButton(scene, parent, name, caption, face, Vector2(0.5f), size, at, size.y * 0.42f);
    // Relies on the caption being the button's first child. If that child has no Text, the caption
    // colour is left as the kit made it.
    if (Text* t = button.transform().GetChild(0)->gameObject().GetComponent<Text>()) t->color = textColor;
    return button;
}

// Builds the panel from back to front and stores each widget that the flow needs in `gui` along
// the way. The struct holds plain pointers to objects in the scene, so they are valid only while
// those objects live.
void BuildGameOverScreen(Scene& scene, polytank::MPGameOver_Gui& gui) {
    GameObject& root = scene.CreateUIObject("MPGameOver_Gui");
    auto& canvas = root.AddComponent<Canvas>();
    canvas.referenceResolution = {1280.f, 720.f};
    canvas.matchWidthOrHeight = 0.5f;
    // Also one above the meta screens' canvas, which sits at 21.
    canvas.sortingOrder = 22; // above the HUD (10)
    gui.thisPanel = &root;
    gui.thisCanvasGroup = &root.AddComponent<CanvasGroup>();

    // The dimmed arena behind the card takes every press, so nothing under it reacts.
    GameObject& dim = scene.CreateUIObject("Dim", &root.transform());
    AsRect(&dim.transform())->Stretch();
    Fill(dim, Color(0.02f, 0.04f, 0.07f, 0.55f), 0.f, true);

    GameObject& card =
        Node(scene, "Card", root.transform(), Vector2(0.5f), Vector2(520.f, 440.f), Vector2(0.f));
    // The rect is the card's, while the canvas group sits on the root. Moving or scaling through
    // thisRect therefore leaves the dim in place, but fading through the group takes both along.
    gui.thisRect = AsRect(&card.transform());
    // Eight units larger than the face in each direction, which leaves a rim of 4 units on every
    // side. The corner radii differ by the same 4 (26 and 22), so the rim keeps its width round
    // the corners.
    GameObject& edge =
        Node(scene, "Edge", card.transform(), Vector2(0.5f), Vector2(528.f, 448.f), Vector2(0.f));
    Fill(edge, kEdge, 26.f);
    GameObject& face =
        Node(scene, "Face", card.transform(), Vector2(0.5f), Vector2(520.f, 440.f), Vector2(0.f));
    Fill(face, kCard, 22.f);
    // The contents hang on the face, with offsets from its centre, so y runs from -220 to 220. The
    // title at 178 with height 36 reaches 196, which leaves 24 units to the top edge.
    Transform& c = face.transform();

    Label(scene, c, "Title", "Knocked out", 24.f, {440.f, 36.f}, {0.f, 178.f}, kMuted, true);
    gui.score_Txt = &Label(scene, c, "Score", "Score  0", 46.f, {460.f, 64.f}, {0.f, 122.f}, kText, true);
    gui.bestScore_Txt = &Label(scene, c, "BestScore", "Best  0", 24.f, {300.f, 36.f}, {0.f, 70.f}, kMuted);
    GameObject& badge = Node(scene, "HighScore", c, Vector2(0.5f), {150.f, 34.f}, {0.f, 30.f});
    Fill(badge, kGold, 17.f);
    Label(scene, badge.transform(), "Text", "New best!", 18.f, {150.f, 34.f}, {0.f, 1.f}, kDarkText, true);
    gui.HighScore = &badge;
    // Off by its own flag, so showing the panel does not show the badge; it has to be switched on
    // separately.
    badge.SetActive(false);

    GameObject& reward = Node(scene, "Reward", c, Vector2(0.5f), {220.f, 52.f}, {0.f, -24.f});
    Fill(reward, Color(1.f, 1.f, 1.f, 0.07f), 26.f);
    GameObject& gem = Node(scene, "Gem", reward.transform(), Vector2(0.5f), {34.f, 34.f}, {-46.f, 0.f});
    // Only the sprite's address is kept, so the icon must outlive this screen.
    Fill(gem, Color::white(), 0.f).sprite = &MetaIcons::Gem();
    gui.consumablesNumber_Txt =
        &Label(scene, reward.transform(), "Number", "+10", 28.f, {110.f, 44.f}, {18.f, 0.f}, kText, true);

    // Restart and Menu mirror each other: 210 wide with centres at -112 and 112, their inner edges
    // lie at -7 and 7, a gap of 14 units.
    gui.restart_Btn =
        &ScreenButton(scene, c, "Restart_Btn", "Restart", kGold, {210.f, 62.f}, {-112.f, -108.f}, kDarkText);
    gui.menu_Btn = &ScreenButton(scene, c, "Menu_Btn", "Menu", kBlue, {210.f, 62.f}, {112.f, -108.f}, kText);
    gui.rate_Btn = &ScreenButton(scene, c, "Rate_Btn", "Rate us", Color(1.f, 1.f, 1.f, 0.12f), {150.f, 40.f},
                                 {0.f, -178.f}, kMuted);
    gui.share_Btn =
        &ScreenButton(scene, c, "Share_Btn", "Share", kBlue, {120.f, 40.f}, {-180.f, -178.f}, kText);
    gui.revive_Btn =
        &ScreenButton(scene, c, "Revive_Btn", "Revive", kGold, {120.f, 40.f}, {180.f, -178.f}, kDarkText);
    gui.consumables_Btn =
        &ScreenButton(scene, c, "Consumables_Btn", "Gems", kGold, {120.f, 40.f}, {180.f, -130.f}, kDarkText);
    // Hidden rather than left out, so their pointers in `gui` still lead to real buttons.
    for (Button* unused : {gui.share_Btn, gui.revive_Btn, gui.consumables_Btn})
        unused->gameObject().SetActive(false);
    // Switched off last, once the whole tree is built.
    root.SetActive(false);
}

} // namespace

// The HUD, audio and camera are looked up once, here, so they must already be in the scene. One
// that is not found leaves its field at the default.
void BuildMultiplayerScreens(MatchContext& ctx) {
    Scene& scene = ctx.scene;
    polytank::Prefs_Players& skins = BuildPrefsPlayers(scene, MatchSkins());
    // Named, not tagged: every tank's hub finds the multiplayer screens by this name.
    GameObject& flow = scene.CreateGameObject("MPUi_Manager");
    auto& ui = flow.AddComponent<polytank::MPUi_Manager>();
    ui.gameValues_Manager = ctx.gameValues;
    ui.gameController = ctx.gameController;
    ui.prefs_Players = &skins;
    if (GameObject* hud = scene.FindWithTag("GameUi_Manager")) {
        ui.gameUi_Manager = hud->GetComponent<polytank::GameUi_Manager>();
        // The HUD's package manager is shared, not made anew. The pointer is copied now, so the
        // HUD needs to have it set before this call.
        if (ui.gameUi_Manager) ui.packagesManager = ui.gameUi_Manager->packagesManager;
    }
    if (GameObject* audio = scene.FindWithTag("Audio_Manager"))
        ui.audio_Manager = audio->GetComponent<polytank::Audio_Manager>();
    if (GameObject* camera = scene.FindWithTag("MainCamera"))
        ui.smoothCameraFollow = camera->GetComponent<polytank::SmoothCameraFollow>();
    // Passes the component's own struct by reference, so the widgets land directly in `ui` with no
    // copying back.
    BuildGameOverScreen(scene, ui.mpGameOver_Gui);
    // Added only in autoplay runs, and after the screen is built, so the pilot gets a `ui` whose
    // widgets are already filled in.
    if (CurrentOptions().autoplay)
        scene.CreateGameObject("MultiplayerPilot").AddComponent<MultiplayerPilot>().screens = &ui;
}

} // namespace app
