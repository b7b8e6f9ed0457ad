// The menu screens of the match scene and the controller that owns them. The main menu lies
// over the live arena: the title at the top, the display tank in the middle of the screen
// (where the camera looks before a match), the name field, Play and the other screens' buttons
// along the bottom, so the same layout holds on a desktop window and on a phone either way up.
// The game-over screen is one card in the middle; the reward pop-up a smaller one above it.
#include "app/art/MetaIcons.h"
#include "app/scenes/BuildMetaScreens.h"
#include "app/scenes/MatchBuilders.h"
#include "app/scenes/MenuWidgets.h"

#include "game/match/GameController.h"
#include "game/match/GameValues_Manager.h"
#include "game/meta/SettingsScreen.h"
#include "game/meta/SkinShop.h"
#include "game/meta/TutorialScreen.h"
#include "game/meta/UpgradeStatsScreen.h"
#include "game/persistence/Prefs_Players.h"
#include "game/persistence/Prefs_Saves.h"
#include "game/presentation/Audio_Manager.h"
#include "game/presentation/SmoothCameraFollow.h"
#include "game/ui/GameUi_Manager.h"
#include "game/ui/MenuFocus.h"
#include "game/ui/SaveNoticeBanner.h"
#include "game/ui/Ui_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <iterator>

namespace app {

using namespace engine;
using namespace app::menu;

namespace {

template <class T> T* Service(Scene& scene, const char* tag) {
    GameObject* o = scene.FindWithTag(tag);
    return o ? o->GetComponent<T>() : nullptr;
}

/// A band of small print saying the saves could not be written; hidden until then.
Text& Notice(Scene& scene, Transform& parent, Vector2 anchor, Vector2 position, float width) {
    GameObject& band = Node(scene, "Notice", parent, anchor, anchor, Vector2(width, 48.f), position);
    Fill(band, Color(0.55f, 0.12f, 0.12f, 0.92f), 10.f);
    Text& t = Label(band, "", 16.f);
    t.wrap = true;
    band.SetActive(false);
    return t;
}

void BuildMainMenu(Scene& scene, polytank::Main_Gui& gui) {
    CanvasGroup* group = nullptr;
    GameObject& root = ScreenCanvas(scene, "Main_Gui", Order::Screens, &group);
    gui.thisPanel = &root;
    gui.thisRect = &Rect(root);
    gui.thisCanvasGroup = group;
    Transform& r = root.transform();

    // A soft shade behind the top and bottom bands keeps the text readable over the arena.
    // Each band is three steps of shade, so its edge fades into the arena.
    for (int step = 0; step < 3; ++step) {
        const float grow = 28.f * static_cast<float>(step);
        const Color shade(0.06f, 0.07f, 0.10f, 0.20f);
        GameObject& top = Node(scene, "TopShade", r, Vector2(0.5f, 1.f), Vector2(0.5f, 1.f),
                               Vector2(4000.f, 120.f + grow), Vector2(0.f));
        Fill(top, shade, 0.f);
        GameObject& bottom = Node(scene, "BottomShade", r, Vector2(0.5f, 0.f), Vector2(0.5f, 0.f),
                                  Vector2(4000.f, 196.f + grow), Vector2(0.f));
        Fill(bottom, shade, 0.f);
    }

    GameObject& title = Node(scene, "Title", r, Vector2(0.5f, 1.f), Vector2(0.5f, 1.f), Vector2(700.f, 96.f),
                             Vector2(0.f, -22.f));
    Text& titleText = Label(title, "POLYTANK", 80.f, TextAnchor::MiddleCenter, true, true);
    titleText.color = kPrimary;
    Text& tagline = LabelNode(scene, r, "Tagline", "Shoot the shapes. Outgrow the bots. Top the board.", 22.f,
                              Vector2(0.5f, 1.f), Vector2(700.f, 32.f), Vector2(0.f, -128.f));
    tagline.color = kMuted;
    tagline.outline = true;

    // Bottom band, from the top down: the name field; Play between the difficulty pop-up and the
    // board; the row of the other screens.
    Transform& band = Node(scene, "Controls", r, Vector2(0.5f, 0.f), Vector2(0.5f, 0.f),
                           Vector2(680.f, 230.f), Vector2(0.f, 6.f))
                          .transform();
    Text& caption = LabelNode(scene, band, "NameCaption", "Your name", 17.f, Vector2(0.5f, 1.f),
                              Vector2(420.f, 24.f), Vector2(0.f, 0.f));
    caption.color = kMuted;
    caption.outline = true;
    GameObject& field = Node(scene, "PlayerNameInput", band, Vector2(0.5f, 1.f), Vector2(0.5f, 1.f),
                             Vector2(400.f, 48.f), Vector2(0.f, -24.f));
    Image& fieldFace = Fill(field, Color(0.93f, 0.95f, 0.98f, 0.96f), 14.f, true);
    auto& input = field.AddComponent<InputField>();
    input.targetGraphic = &fieldFace;
    input.characterLimit = polytank::Prefs_Saves::kPlayerNameLimit;
    GameObject& typed = Node(scene, "Text", field.transform(), Vector2(0.5f), Vector2(0.5f),
                             Vector2(380.f, 48.f), Vector2(0.f));
    Text& typedText = Label(typed, "", 24.f, TextAnchor::MiddleCenter, true);
    typedText.color = kDark;
    input.textComponent = &typedText;
    // The placeholder is the menu's title label: the name a match takes when the field is blank.
    GameObject& hint = Node(scene, "Placeholder", field.transform(), Vector2(0.5f), Vector2(0.5f),
                            Vector2(380.f, 48.f), Vector2(0.f));
    Text& hintText = Label(hint, "Rookie", 24.f, TextAnchor::MiddleCenter, true);
    hintText.color = Color(0.45f, 0.48f, 0.55f, 0.9f);
    input.placeholder = &hintText;
    gui.playerNameInput = &input;
    gui.titleText = &hintText;

    constexpr float kPlayY = -117.f;
    gui.play_Btn = &MenuButton(scene, band, "Play_Btn", "PLAY", kPrimary, Vector2(0.5f, 1.f),
                               Vector2(400.f, 70.f), Vector2(0.f, kPlayY), 38.f);
    const Color side(0.20f, 0.24f, 0.32f, 0.95f);
    gui.difficulty_Btn = &MenuButton(scene, band, "Difficulty_Btn", "Difficulty", side, Vector2(0.5f, 1.f),
                                     Vector2(130.f, 56.f), Vector2(-275.f, kPlayY), 18.f);
    // The other way to play sits beside Play, in the colour of the multiplayer arena's floor.
    gui.multiplayer_Btn = &MenuButton(scene, band, "Multiplayer_Btn", "Multiplayer", kMultiplayer,
                                      Vector2(0.5f, 1.f), Vector2(130.f, 56.f), Vector2(275.f, kPlayY), 17.f);

    struct Entry {
        const char* name;
        const char* caption;
        engine::Button* polytank::Main_Gui::*slot;
    };
    const Entry row[] = {
        {"Shop_Btn", "Skins", &polytank::Main_Gui::shop_Btn},
        {"UpgradeStats_Btn", "Upgrades", &polytank::Main_Gui::upgradeStats_Btn},
        {"Tutorial_Btn", "How to play", &polytank::Main_Gui::tutorial_Btn},
        {"Leaderboard_Btn", "Board", &polytank::Main_Gui::leaderboard_Btn},
        {"Settings_Btn", "Settings", &polytank::Main_Gui::settings_Btn},
    };
    constexpr int kCount = static_cast<int>(std::size(row));
    constexpr float kWidth = 128.f, kGap = 10.f; // the row spans the band's 680 units
    for (int i = 0; i < kCount; ++i) {
        const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(kCount - 1)) * (kWidth + kGap);
        gui.*row[i].slot = &MenuButton(scene, band, row[i].name, row[i].caption, kSecondary,
                                       Vector2(0.5f, 1.f), Vector2(kWidth, 52.f), Vector2(x, -190.f), 18.f);
    }

    gui.notice_Txt = &Notice(scene, r, Vector2(0.5f, 1.f), Vector2(0.f, -170.f), 660.f);
    root.SetActive(true); // the first screen
}

/// The screens around the match run their own controls; the menus move between them. Each
/// screen's closing runs the menus' transition, and the back key closes it as its button does.
void WireMetaScreens(MatchContext& ctx, polytank::Ui_Manager& ui) {
    if (!ctx.meta) return;
    MetaScreens& meta = *ctx.meta;
    polytank::Ui_Manager* menus = &ui;
    if (polytank::SkinShop* shop = meta.shop) {
        ui.shopSelect_Gui = {shop->shopSelect_Gui.thisPanel, shop->shopSelect_Gui.thisCanvasGroup,
                             [shop] { shop->OpenShopSelect(); }, [shop] { shop->CloseShopSelect(); }};
        ui.shop_Gui = {shop->shop_Gui.thisPanel, shop->shop_Gui.thisCanvasGroup, nullptr,
                       [shop] { shop->CloseShop(); }};
        shop->openShopTransition = [menus] { menus->OpenShop(); };
        shop->closeShopTransition = [menus] { menus->CloseShop(); };
        shop->closeShopAfterSelectTransition = [menus] { menus->CloseShopAfterSelect(); };
        shop->closeShopSelectTransition = [menus] { menus->CloseShopSelect(); };
        shop->setSelectedBody = [menus] { menus->SetSelectedBody(); };
    }
    if (polytank::UpgradeStatsScreen* upgrades = meta.upgrades) {
        ui.upgradeStas_Gui = {upgrades->upgradeStas_Gui.thisPanel, upgrades->upgradeStas_Gui.thisCanvasGroup,
                              [upgrades] { upgrades->OpenUpgradeStats(); },
                              [upgrades] { upgrades->CloseUpgradeStats(); }};
        upgrades->closeTransition = [menus] { menus->CloseUpgradeStats(); };
    }
    if (polytank::SettingsScreen* settings = meta.settings) {
        ui.settings_Gui = {settings->settings_Gui.thisPanel, settings->settings_Gui.thisCanvasGroup, nullptr,
                           [settings] { settings->CloseSettings(); }};
        ui.aiDifficulty_Gui = {settings->aiDifficulty_Gui.thisPanel,
                               settings->aiDifficulty_Gui.thisCanvasGroup, nullptr,
                               [settings] { settings->CloseAIDifficulty(); }};
        settings->play = [menus] { menus->PlayFromPopUp(); };
        settings->closeAIDifficultyTransition = [menus] { menus->AIDifficultyToHud(); };
        settings->closeSettingsTransition = [menus] { menus->CloseSettings(); };
    }
    if (polytank::TutorialScreen* tutorial = meta.tutorial) {
        ui.tutorial_Gui = {tutorial->tutorial_Gui.thisPanel, tutorial->tutorial_Gui.thisCanvasGroup,
                           [tutorial] { tutorial->OpenTutorial(); },
                           [tutorial] { tutorial->CloseTutorial(); }};
        tutorial->opened = [menus](bool open) { menus->TutorialShown(open); };
    }
    ui.shopUnlock_Gui.shopPlayer = meta.shopPlayer;
}

/// A reward button: its face, a caption and, beside it, what it grants; a canvas group of its
/// own dims it once used.
Button& RewardButton(Scene& scene, Transform& parent, const char* name, const char* caption, Vector2 position,
                     CanvasGroup*& group, Text** amount) {
    Button& b = MenuButton(scene, parent, name, caption, kReward, Vector2(0.5f, 0.f), Vector2(236.f, 62.f),
                           position, 24.f);
    group = &b.gameObject().AddComponent<CanvasGroup>();
    if (amount) {
        // The caption moves left to make room for the gem and the number.
        Rect(b.transform().GetChild(0)->gameObject()).SetAnchoredPosition(Vector2(-44.f, 1.f));
        GameObject& gem = Node(scene, "Gem", b.transform(), Vector2(1.f, 0.5f), Vector2(0.5f), Vector2(30.f),
                               Vector2(-62.f, 0.f));
        auto& img = gem.AddComponent<Image>();
        img.sprite = &MetaIcons::Gem();
        img.raycastTarget = false;
        GameObject& n = Node(scene, "Amount", b.transform(), Vector2(1.f, 0.5f), Vector2(0.5f),
                             Vector2(56.f, 40.f), Vector2(-26.f, 0.f));
        Text& t = Label(n, "+10", 22.f, TextAnchor::MiddleCenter, true);
        t.color = kDark;
        *amount = &t;
    }
    return b;
}

void BuildGameOver(Scene& scene, polytank::GameOver_Gui& gui) {
    CanvasGroup* group = nullptr;
    GameObject& root = ScreenCanvas(scene, "GameOver_Gui", Order::GameOver, &group);
    gui.thisPanel = &root;
    gui.thisCanvasGroup = group;
    GameObject& shade =
        Node(scene, "Shade", root.transform(), Vector2(0.5f), Vector2(0.5f), Vector2(0.f), Vector2(0.f));
    Rect(shade).Stretch();
    Fill(shade, Color(0.04f, 0.05f, 0.08f, 0.45f), 0.f, true);

    GameObject& card = Card(scene, root.transform(), "Card", Vector2(600.f, 560.f));
    gui.thisRect = &Rect(card);
    Transform& c = card.transform();
    LabelNode(scene, c, "Heading", "Tank down", 48.f, Vector2(0.5f, 1.f), Vector2(560.f, 64.f),
              Vector2(0.f, -44.f), TextAnchor::MiddleCenter, true)
        .color = kPrimary;

    // The new-best ribbon across the card's top edge.
    GameObject& best = Node(scene, "HighScore", c, Vector2(0.5f, 1.f), Vector2(0.5f), Vector2(220.f, 40.f),
                            Vector2(0.f, 0.f));
    Fill(best, Color(0.93f, 0.30f, 0.42f, 1.f), 20.f);
    GameObject& bestText = Node(scene, "Text", best.transform(), Vector2(0.5f), Vector2(0.5f),
                                Vector2(220.f, 40.f), Vector2(0.f, 1.f));
    Label(bestText, "New best!", 24.f, TextAnchor::MiddleCenter, true);
    best.SetActive(false);
    gui.HighScore = &best;

    gui.score_Txt = &LabelNode(scene, c, "Score", "Score  0", 44.f, Vector2(0.5f, 1.f), Vector2(560.f, 56.f),
                               Vector2(0.f, -112.f), TextAnchor::MiddleCenter, true);
    gui.bestScore_Txt = &LabelNode(scene, c, "Best", "Best  0", 26.f, Vector2(0.5f, 1.f),
                                   Vector2(560.f, 36.f), Vector2(0.f, -160.f));
    gui.bestScore_Txt->color = kMuted;

    // A strip with the difficulty on the left and the gems the match collected on the right.
    GameObject& strip = Node(scene, "Strip", c, Vector2(0.5f, 1.f), Vector2(0.5f), Vector2(520.f, 64.f),
                             Vector2(0.f, -222.f));
    Fill(strip, Color(0.16f, 0.19f, 0.26f, 1.f), 14.f);
    GameObject& emblem = Node(scene, "DifficultyImage", strip.transform(), Vector2(0.f, 0.5f), Vector2(0.5f),
                              Vector2(48.f), Vector2(36.f, 0.f));
    auto& emblemImage = emblem.AddComponent<Image>();
    emblemImage.raycastTarget = false;
    emblemImage.preserveAspect = true;
    gui.difficultyImage = &emblemImage;
    gui.beginner = &MetaIcons::Difficulty(0);
    gui.intermediate = &MetaIcons::Difficulty(1);
    gui.ranked = &MetaIcons::Difficulty(2);
    emblemImage.sprite = gui.ranked;
    gui.difficulty_Txt =
        &LabelNode(scene, strip.transform(), "Difficulty", "RANKED", 22.f, Vector2(0.f, 0.5f),
                   Vector2(200.f, 40.f), Vector2(170.f, 0.f), TextAnchor::MiddleLeft, true);
    GameObject& gem = Node(scene, "Gem", strip.transform(), Vector2(1.f, 0.5f), Vector2(0.5f), Vector2(34.f),
                           Vector2(-178.f, 0.f));
    auto& gemImage = gem.AddComponent<Image>();
    gemImage.sprite = &MetaIcons::Gem();
    gemImage.raycastTarget = false;
    LabelNode(scene, strip.transform(), "GemsCaption", "gems", 18.f, Vector2(1.f, 0.5f), Vector2(60.f, 30.f),
              Vector2(-36.f, -1.f), TextAnchor::MiddleLeft)
        .color = kMuted;
    gui.gemsEarned_Txt = &LabelNode(scene, strip.transform(), "GemsEarned", "+0", 26.f, Vector2(1.f, 0.5f),
                                    Vector2(84.f, 40.f), Vector2(-114.f, 0.f), TextAnchor::MiddleRight, true);
    LabelNode(scene, c, "RewardsCaption", "One revive and one gift of gems per match", 18.f,
              Vector2(0.5f, 1.f), Vector2(560.f, 30.f), Vector2(0.f, -292.f))
        .color = kMuted;

    // The rewards, then the way on.
    gui.revive_Btn = &RewardButton(scene, c, "Revive_Btn", "Revive", Vector2(-128.f, 196.f),
                                   gui.reviveCanvasGroup, nullptr);
    gui.consumables_Btn = &RewardButton(scene, c, "Consumables_Btn", "Free", Vector2(128.f, 196.f),
                                        gui.consumablesCanvasGroup, &gui.consumablesNumber_Txt);
    gui.restart_Btn = &MenuButton(scene, c, "Restart_Btn", "Play again", kPrimary, Vector2(0.5f, 0.f),
                                  Vector2(276.f, 70.f), Vector2(-104.f, 104.f), 30.f);
    gui.menu_Btn = &MenuButton(scene, c, "Menu_Btn", "Menu", kSecondary, Vector2(0.5f, 0.f),
                               Vector2(176.f, 70.f), Vector2(150.f, 104.f), 26.f);
    gui.rate_Btn = &MenuButton(scene, c, "Rate_Btn", "Rate", Color(0.20f, 0.24f, 0.32f, 1.f),
                               Vector2(0.5f, 0.f), Vector2(160.f, 44.f), Vector2(-90.f, 40.f), 19.f);
    gui.share_Btn = &MenuButton(scene, c, "Share_Btn", "Share", Color(0.20f, 0.24f, 0.32f, 1.f),
                                Vector2(0.5f, 0.f), Vector2(160.f, 44.f), Vector2(90.f, 40.f), 19.f);
    gui.notice_Txt = &Notice(scene, c, Vector2(0.5f, 0.f), Vector2(0.f, -30.f), 580.f);
    gui.alphaAdButtons = 0.35f;
}

void BuildPopUp(Scene& scene, polytank::PopUpVideo_Gui& gui) {
    GameObject& root = ScreenCanvas(scene, "PopUpVideo_Gui", Order::PopUp);
    gui.parent = &root;
    GameObject& backdrop =
        Node(scene, "Backdrop", root.transform(), Vector2(0.5f), Vector2(0.5f), Vector2(0.f), Vector2(0.f));
    Rect(backdrop).Stretch();
    // Takes every press outside the dialog, so the screen behind waits for an answer.
    gui.parent_Image = &Fill(backdrop, Color(1.f, 1.f, 1.f, 0.f), 0.f, true);
    GameObject& panel = Card(scene, root.transform(), "Panel", Vector2(480.f, 270.f));
    gui.panel = &panel;
    gui.title_Text = &LabelNode(scene, panel.transform(), "Title", "", 36.f, Vector2(0.5f, 1.f),
                                Vector2(440.f, 56.f), Vector2(0.f, -40.f), TextAnchor::MiddleCenter, true);
    gui.title_Text->color = kPrimary;
    gui.info_Text = &LabelNode(scene, panel.transform(), "Info", "", 22.f, Vector2(0.5f),
                               Vector2(420.f, 60.f), Vector2(0.f, 14.f));
    gui.info_Text->richText = true; // the offer colours its number; nothing typed appears here
    gui.info_Text->wrap = true;
    gui.yes_Button = &MenuButton(scene, panel.transform(), "Yes_Button", "Yes!", kReward, Vector2(0.5f, 0.f),
                                 Vector2(190.f, 60.f), Vector2(-104.f, 52.f), 26.f);
    gui.no_Button = &MenuButton(scene, panel.transform(), "No_Button", "No thanks", kSecondary,
                                Vector2(0.5f, 0.f), Vector2(190.f, 60.f), Vector2(104.f, 52.f), 22.f);
}

void BuildCover(Scene& scene, polytank::Animation_Gui& cover, polytank::Loading_Gui& loading) {
    GameObject& root = ScreenCanvas(scene, "Animation_Gui", Order::Cover, &cover.thisCanvasGroup);
    cover.thisPanel = &root;
    GameObject& face =
        Node(scene, "Cover", root.transform(), Vector2(0.5f), Vector2(0.5f), Vector2(0.f), Vector2(0.f));
    Rect(face).Stretch();
    // Catches presses while it is up, so nothing behind it is pressed mid-change.
    Fill(face, Color(0.07f, 0.08f, 0.12f, 1.f), 0.f, true);
    Text& mark = LabelNode(scene, face.transform(), "Mark", "POLYTANK", 40.f, Vector2(0.5f),
                           Vector2(600.f, 60.f), Vector2(0.f), TextAnchor::MiddleCenter, true);
    mark.color = Color(kPrimary.r, kPrimary.g, kPrimary.b, 0.35f);

    GameObject& panel = ScreenCanvas(scene, "Loading_Gui", Order::Cover, &loading.thisCanvasGroup);
    loading.thisPanel = &panel;
    GameObject& title = Node(scene, "Title", panel.transform(), Vector2(0.5f), Vector2(0.5f),
                             Vector2(600.f, 60.f), Vector2(0.f, 0.f));
    Label(title, "Getting the arena ready", 28.f, TextAnchor::MiddleCenter, true, true);
    loading.titleRect = &Rect(title);
    loading.Loading_Delay = 0.2f;
}

/// A copy of the tank's look (bodies and the first class's cannons, no behaviour) turning
/// slowly where the camera looks, dressed in the selected skin.
GameObject* BuildMenuTank(MatchContext& ctx) {
    if (!ctx.tankTemplate) return nullptr;
    Scene& scene = ctx.scene;
    GameObject& stage = scene.CreateGameObject("MenuTank");
    // A little beyond the centre, so it stands clear of the controls along the bottom.
    stage.transform().SetPosition(Vector3(0.f, 0.6f, 2.5f));
    stage.transform().SetLocalScale(Vector3(1.6f));
    for (const char* part : {"Mesh", "Turret"}) {
        Transform* source = ctx.tankTemplate->transform().Find(part);
        if (!source) continue;
        GameObject& copy = scene.Instantiate(source->gameObject(), &stage.transform());
        copy.transform().SetLocalPosition(Vector3(0.f));
        copy.SetActive(true);
        if (Transform* sets = copy.transform().Find("Upgrades"); sets && sets->childCount() > 0)
            sets->GetChild(0)->gameObject().SetActive(true); // the first class's cannons
    }
    scene.tweens()
        .LocalRotate(stage.transform(), Vector3(0.f, 360.f, 0.f), 14.f)
        .SetRelative()
        .SetLoops(-1, LoopType::Incremental)
        .SetEase(Ease::Linear);
    return &stage;
}

/// The save notice greets the player on whatever screen comes first: it moves from the HUD to a
/// canvas of its own above every screen, with the top-right corner left to the scoreboard.
void LiftSaveNotice(Scene& scene, polytank::Ui_Manager& ui) {
    GameObject* hud = ui.gameUi_Manager ? ui.gameUi_Manager->game_Gui.thisPanel : nullptr;
    Transform* holder = hud ? hud->transform().Find("SaveNotice") : nullptr;
    if (!holder) return;
    GameObject& root = scene.CreateUIObject("Notices");
    auto& canvas = root.AddComponent<Canvas>();
    canvas.referenceResolution = Vector2(1280.f, 720.f);
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortingOrder = Order::Notice;
    holder->SetParent(&root.transform(), false);
    if (auto* banner = holder->gameObject().GetComponent<polytank::SaveNoticeBanner>())
        banner->leftClear = 16.f;
}

void BuildFocusRing(Scene& scene, polytank::Ui_Manager& ui) {
    GameObject& root = scene.CreateUIObject("MenuFocus");
    auto& canvas = root.AddComponent<Canvas>();
    canvas.referenceResolution = Vector2(1280.f, 720.f);
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortingOrder = Order::Focus;
    GameObject& ring =
        Node(scene, "Ring", root.transform(), Vector2(0.f), Vector2(0.f), Vector2(100.f), Vector2(0.f));
    const Color edge(1.f, 0.88f, 0.35f, 1.f);
    // Four bars make the frame: the control inside stays visible.
    struct Bar {
        Vector2 anchorMin, anchorMax;
        Vector2 size;
    };
    for (const Bar& b : {Bar{{0.f, 1.f}, {1.f, 1.f}, {0.f, 4.f}}, Bar{{0.f, 0.f}, {1.f, 0.f}, {0.f, 4.f}},
                         Bar{{0.f, 0.f}, {0.f, 1.f}, {4.f, 0.f}}, Bar{{1.f, 0.f}, {1.f, 1.f}, {4.f, 0.f}}}) {
        GameObject& bar = scene.CreateUIObject("Edge", &ring.transform());
        RectTransform& r = Rect(bar);
        r.SetAnchors(b.anchorMin, b.anchorMax);
        r.SetPivot(Vector2(0.5f));
        r.SetSizeDelta(b.size);
        r.SetAnchoredPosition(Vector2(0.f));
        Fill(bar, edge, 2.f);
    }
    ring.SetActive(false);
    auto& focus = ui.gameObject().AddComponent<polytank::MenuFocus>();
    focus.menus = &ui;
    focus.ring = &Rect(ring);
    focus.ringCanvas = &canvas;
}

} // namespace

void BuildMenus(MatchContext& ctx) {
    Scene& scene = ctx.scene;
    polytank::Ui_Manager* found = Service<polytank::Ui_Manager>(scene, "Ui_Manager");
    if (!found) return;
    polytank::Ui_Manager& ui = *found;
    ui.gameValues_Manager = ctx.gameValues;
    ui.gameController = ctx.gameController;
    ui.gameUi_Manager = Service<polytank::GameUi_Manager>(scene, "GameUi_Manager");
    ui.audio_Manager = Service<polytank::Audio_Manager>(scene, "Audio_Manager");
    ui.smoothCameraFollow = Service<polytank::SmoothCameraFollow>(scene, "MainCamera");
    if (GameObject* prefs = scene.Find("Prefs_Players"))
        ui.prefs_Players = prefs->GetComponent<polytank::Prefs_Players>();

    BuildMainMenu(scene, ui.main_Gui);
    WireMetaScreens(ctx, ui);
    BuildGameOver(scene, ui.gameOver_Gui);
    BuildPopUp(scene, ui.popUpVideo_Gui);
    BuildCover(scene, ui.animation_Gui, ui.loading_Gui);
    ui.menuTank = BuildMenuTank(ctx);
    LiftSaveNotice(scene, ui);
    BuildFocusRing(scene, ui);
}

} // namespace app
