// The in-match HUD: along the bottom the player's name, health and experience with the level
// and the rank stars; at the top left the level-up panel with the eight stats in the order of
// their keys 1 to 8, and its tab; across the lower middle the class and buff choices. The top
// right corner stays free for the scoreboard, the bottom corners for the two sticks.
#include "app/scenes/BuildHud.h"

#include "app/art/HudIcons.h"
#include "app/scenes/CardIcon.h"
#include "app/scenes/MatchBuilders.h"
#include "app/scenes/UiParts.h"
#include "engine/ui/CardBackdrop.h"

#include "game/core/ClassCatalogue.h"
#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/presentation/Audio_Manager.h"
#include "game/tank/ClickableButton.h"
#include "game/tank/StatTable.h"
#include "game/tank/StatsManager.h"
#include "game/tank/UpgradeManager.h"
#include "game/ui/GameUi_Manager.h"
#include "game/ui/PackagesManager.h"
#include "game/ui/SaveNoticeBanner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace app {

using namespace engine;

namespace {

using ui::Bar;
using ui::Fill;
using ui::kPanelColor;
using ui::Label;
using ui::Node;
using ui::Rect;

// Panels are solid: stat labels must never sit over names and shapes showing through.
const Color kSolidPanel(kPanelColor.r, kPanelColor.g, kPanelColor.b, 1.f);

/// A HUD panel's backing: solid, and world labels fade out under it.
Image& Panel(GameObject& o, float corner, bool takesPointer) {
    Image& img = Fill(o, kSolidPanel, corner, takesPointer);
    img.hidesWorldLabels = true;
    return img;
}

void BuildLevelUpPanel(Scene& scene, Transform& canvas, polytank::Game_Gui& gui) {
    constexpr float kRowHeight = 30.f, kRowGap = 4.f, kHeader = 46.f, kPad = 12.f;
    const float height = kHeader + polytank::kUpgradeTypeCount * (kRowHeight + kRowGap) + kPad - kRowGap;
    // Pivot at the top edge: shown, the panel hangs just below the top of the screen.
    GameObject& panel =
        Node(scene, "LevelUpPanel", canvas, Vector2(0.f, 1.f), Vector2(0.5f, 1.f),
             Vector2(HudLayout::kPanelWidth, height), Vector2(16.f + HudLayout::kPanelWidth * 0.5f, -5.f));
    Panel(panel, 12.f, true);
    gui.levelUpPanelRect = &Rect(panel);

    GameObject& title = Node(scene, "Title", panel.transform(), Vector2(0.f, 1.f), Vector2(0.f, 1.f),
                             Vector2(220.f, kHeader), Vector2(kPad + 2.f, 0.f));
    Label(title, "UPGRADES", 20.f, TextAnchor::MiddleLeft, true);

    for (int i = 0; i < polytank::kUpgradeTypeCount; ++i) {
        const polytank::StatRow& row = polytank::StatAtPanelRow(i);
        float y = -kHeader - static_cast<float>(i) * (kRowHeight + kRowGap);
        GameObject& r = Node(scene, std::string(row.label).c_str(), panel.transform(), Vector2(0.f, 1.f),
                             Vector2(0.f, 1.f), Vector2(HudLayout::kPanelWidth - 2.f * kPad, kRowHeight),
                             Vector2(kPad, y));
        // The key that spends a point on this row.
        GameObject& key = Node(scene, "Key", r.transform(), Vector2(0.f, 0.5f), Vector2(0.f, 0.5f),
                               Vector2(24.f, 24.f), Vector2(0.f, 0.f));
        Fill(key, Color(row.color.r, row.color.g, row.color.b, 0.28f), 6.f);
        GameObject& keyText = Node(scene, "Digit", key.transform(), Vector2(0.5f), Vector2(0.5f),
                                   Vector2(24.f, 24.f), Vector2(0.f));
        Label(keyText, std::to_string(i + 1), 15.f, TextAnchor::MiddleCenter, true);

        GameObject& name = Node(scene, "Label", r.transform(), Vector2(0.f, 0.5f), Vector2(0.f, 0.5f),
                                Vector2(130.f, kRowHeight), Vector2(32.f, 0.f));
        Label(name, std::string(row.label), 15.f, TextAnchor::MiddleLeft);

        GameObject& barObject = Node(scene, "Bar", r.transform(), Vector2(0.f, 0.5f), Vector2(0.f, 0.5f),
                                     Vector2(148.f, 16.f), Vector2(164.f, 0.f));
        Slider& bar =
            Bar(scene, barObject, row.color, 5.f, static_cast<float>(polytank::UpgradeManager::maxed));
        // Notches show the ten points a stat can take.
        for (int n = 1; n < polytank::UpgradeManager::maxed; ++n) {
            float x = 148.f * static_cast<float>(n) / static_cast<float>(polytank::UpgradeManager::maxed);
            GameObject& notch = Node(scene, "Notch", barObject.transform(), Vector2(0.f, 0.5f), Vector2(0.5f),
                                     Vector2(2.f, 16.f), Vector2(x, 0.f));
            Fill(notch, Color(0.08f, 0.09f, 0.11f, 0.55f), 0.f);
        }

        GameObject& plus = Node(scene, "Plus", r.transform(), Vector2(1.f, 0.5f), Vector2(1.f, 0.5f),
                                Vector2(34.f, 26.f), Vector2(0.f, 0.f));
        Image& plusImage = Fill(plus, row.color, 7.f, true);
        auto& button = plus.AddComponent<Button>();
        button.targetGraphic = &plusImage;
        auto& press = plus.AddComponent<polytank::ClickableButton>();
        press.type = row.type;
        GameObject& plusText = Node(scene, "Text", plus.transform(), Vector2(0.5f), Vector2(0.5f),
                                    Vector2(34.f, 26.f), Vector2(0.f, 1.f));
        Text& t = Label(plusText, "+", 22.f, TextAnchor::MiddleCenter, true);
        t.color = Color(0.12f, 0.12f, 0.14f);
        gui.*row.button = &button;
        gui.*row.bar = &bar;
    }

    // The pull tab hangs from the panel's lower edge, so it stays in view, with the points
    // left, when the panel has slid up out of the screen.
    GameObject& tab = Node(scene, "LevelUpPanel_Btn", panel.transform(), Vector2(0.f, 0.f), Vector2(0.f, 1.f),
                           Vector2(176.f, 42.f), Vector2(0.f, 6.f));
    Image& tabImage = Panel(tab, 10.f, true);
    auto& tabButton = tab.AddComponent<Button>();
    tabButton.targetGraphic = &tabImage;
    GameObject& tabText = Node(scene, "Text", tab.transform(), Vector2(0.f, 0.5f), Vector2(0.f, 0.5f),
                               Vector2(110.f, 36.f), Vector2(kPad, -2.f));
    Label(tabText, "Upgrades", 17.f, TextAnchor::MiddleLeft, true);
    GameObject& pill = Node(scene, "Points", tab.transform(), Vector2(1.f, 0.5f), Vector2(1.f, 0.5f),
                            Vector2(38.f, 28.f), Vector2(-8.f, -2.f));
    Fill(pill, Color(0.98f, 0.80f, 0.28f), 14.f);
    GameObject& points = Node(scene, "Count", pill.transform(), Vector2(0.5f), Vector2(0.5f),
                              Vector2(38.f, 28.f), Vector2(0.f));
    Text& count = Label(points, "0", 18.f, TextAnchor::MiddleCenter, true);
    count.color = Color(0.18f, 0.14f, 0.06f);
    gui.upgradesLeftText = &count;
    gui.levelUpPanel_Btn = &tabButton;
}

/// A choice card: the offer's icon, its title and, on a class card, the role line under the
/// title (the title is the first child and the role the second, as the HUD reads them).
GameObject& ChoiceButton(Scene& scene, Transform& parent, const char* name, Color face, bool withRole) {
    const float height = withRole ? HudLayout::kClassCardHeight : HudLayout::kChoiceButtonHeight;
    // The role line takes two short lines at the card's foot; the title sits on top of it.
    constexpr float kRoleBand = 30.f, kTitleBand = 24.f;
    const float titleY = withRole ? 4.f + kRoleBand : 4.f;
    GameObject& b = Node(scene, name, parent, Vector2(0.5f), Vector2(0.5f),
                         Vector2(HudLayout::kChoiceButtonWidth, height), Vector2(0.f));
    // Drawn first, so the icon the offer puts on the button's Image sits on the card.
    auto& card = b.AddComponent<CardBackdrop>();
    card.color = face;
    card.hidesWorldLabels = true;
    card.cornerRadius = 14.f;
    auto& icon = b.AddComponent<CardIcon>();
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    // The icon keeps clear of the title and role; a buff card's title overlays the icon's
    // empty foot as it always has.
    icon.textBand = withRole ? titleY + kTitleBand - 4.f : 0.f;
    icon.topInset = withRole ? 6.f : 0.f;
    auto& button = b.AddComponent<Button>();
    button.targetGraphic = &card;
    GameObject& title = Node(scene, "Title", b.transform(), Vector2(0.5f, 0.f), Vector2(0.5f, 0.f),
                             Vector2(HudLayout::kChoiceButtonWidth - 6.f, withRole ? kTitleBand : 30.f),
                             Vector2(0.f, titleY));
    Label(title, "", 15.f, TextAnchor::MiddleCenter, true, true);
    if (withRole) {
        GameObject& role = Node(scene, "Role", b.transform(), Vector2(0.5f, 0.f), Vector2(0.5f, 0.f),
                                Vector2(HudLayout::kChoiceButtonWidth - 12.f, kRoleBand), Vector2(0.f, 4.f));
        Text& line = Label(role, "", 11.5f, TextAnchor::UpperCenter);
        line.wrap = true;
        // Room for the longest role a class may have, even in four-byte characters, so setting
        // it during a match never allocates.
        line.text.reserve(polytank::kMaxRoleLength * 4);
        line.color = Color(0.80f, 0.85f, 0.92f);
    }
    b.SetActive(false);
    return b;
}

void BuildChoicePanel(Scene& scene, Transform& canvas, polytank::Game_Gui& gui) {
    // Standing on the status bars, clear of the tank in the middle of the screen, of the
    // level-up panel, the scoreboard and the sticks, and under the player's thumbs on a phone.
    // The class cards are the tallest; the panel is sized for them. A row wider than the
    // screen is scaled down to fit when it is laid out.
    constexpr float kHeight = HudLayout::kClassCardHeight + 36.f;
    GameObject& panel = Node(scene, "UpgradePanel", canvas, Vector2(0.5f, 0.f), Vector2(0.5f),
                             Vector2(1040.f, kHeight), Vector2(0.f, 122.f + kHeight * 0.5f - 18.f));
    auto& group = panel.AddComponent<CanvasGroup>();
    group.alpha = 0.f;
    group.interactable = false;
    group.blocksRaycasts = false;
    gui.upgradeCanvasGroup = &group;
    GameObject& heading = Node(scene, "Heading", panel.transform(), Vector2(0.5f, 1.f), Vector2(0.5f, 1.f),
                               Vector2(600.f, 24.f), Vector2(0.f, 4.f));
    Label(heading, "Choose one", 18.f, TextAnchor::MiddleCenter, true, true);
    for (int i = 0; i < HudLayout::kClassButtons; ++i)
        gui.UpgradeButtonsGO.push_back(
            &ChoiceButton(scene, panel.transform(), "ClassButton", Color(0.20f, 0.25f, 0.34f, 1.f), true));
    for (int i = 0; i < HudLayout::kBuffButtons; ++i)
        gui.BuffButtonsGO.push_back(
            &ChoiceButton(scene, panel.transform(), "BuffButton", Color(0.26f, 0.22f, 0.32f, 1.f), false));
}

GameObject& StarBadge(Scene& scene, Transform& parent, const char* name, int stars) {
    GameObject& badge =
        Node(scene, name, parent, Vector2(0.5f), Vector2(0.5f), Vector2(72.f, 24.f), Vector2(0.f));
    Sprite& star = StarSprite();
    for (int i = 0; i < stars; ++i) {
        float x = (static_cast<float>(i) - 0.5f * static_cast<float>(stars - 1)) * 22.f;
        GameObject& s = Node(scene, "Star", badge.transform(), Vector2(0.5f), Vector2(0.5f),
                             Vector2(22.f, 22.f), Vector2(x, 0.f));
        auto& img = s.AddComponent<Image>();
        img.sprite = &star;
        img.raycastTarget = false;
    }
    badge.SetActive(false);
    return badge;
}

void BuildStatusBars(Scene& scene, Transform& canvas, polytank::Game_Gui& gui) {
    GameObject& bottom = Node(scene, "Status", canvas, Vector2(0.5f, 0.f), Vector2(0.5f, 0.f),
                              Vector2(480.f, 118.f), Vector2(0.f, 14.f));
    Transform& b = bottom.transform();

    GameObject& exp = Node(scene, "ExpSlider", b, Vector2(0.5f, 0.f), Vector2(0.5f, 0.f),
                           Vector2(460.f, 24.f), Vector2(0.f, 0.f));
    gui.expSlider = &Bar(scene, exp, Color(0.99f, 0.80f, 0.32f), 12.f, 1.f);
    GameObject& level = Node(scene, "LevelText", exp.transform(), Vector2(0.5f), Vector2(0.5f),
                             Vector2(460.f, 24.f), Vector2(0.f));
    gui.levelText = &Label(level, "Level: 1", 16.f, TextAnchor::MiddleCenter, true, true);

    GameObject& health = Node(scene, "HealthSlider", b, Vector2(0.5f, 0.f), Vector2(0.5f, 0.f),
                              Vector2(320.f, 20.f), Vector2(0.f, 32.f));
    gui.healthSlider = &Bar(scene, health, Color(0.44f, 0.88f, 0.44f), 10.f, 1.f);
    GameObject& healthText = Node(scene, "HealthText", health.transform(), Vector2(0.5f), Vector2(0.5f),
                                  Vector2(320.f, 20.f), Vector2(0.f));
    gui.healthText = &Label(healthText, "", 14.f, TextAnchor::MiddleCenter, true, true);

    GameObject& name = Node(scene, "PlayerName", b, Vector2(0.5f, 0.f), Vector2(0.5f, 0.f),
                            Vector2(460.f, 40.f), Vector2(0.f, 58.f));
    gui.playerNameText = &Label(name, "Player", 28.f, TextAnchor::MiddleCenter, true, true);
    // A bot's name never prints over the player's own, nor over the bars under it.
    gui.playerNameText->hidesWorldLabels = true;
    for (GameObject* bar : {&exp, &health})
        if (auto* track = bar->GetComponent<Image>()) track->hidesWorldLabels = true;

    // The rank badge sits left of the health bar; one of the three shows.
    GameObject& stars = Node(scene, "Stars", b, Vector2(0.5f, 0.f), Vector2(0.5f, 0.f), Vector2(72.f, 24.f),
                             Vector2(-206.f, 30.f));
    gui.star1 = &StarBadge(scene, stars.transform(), "Star1", 1);
    gui.star2 = &StarBadge(scene, stars.transform(), "Star2", 2);
    gui.star3 = &StarBadge(scene, stars.transform(), "Star3", 3);
}

// The save notice: a card in the upper middle, clear of the level-up panel, the scoreboard and
// the tank, on a landscape screen and on a phone held upright alike.
void BuildSaveNotice(Scene& scene, Transform& canvas) {
    constexpr float kWidth = 520.f, kHeight = 160.f, kPad = 16.f;
    GameObject& holder = Node(scene, "SaveNotice", canvas, Vector2(0.5f, 1.f), Vector2(0.5f, 1.f),
                              Vector2(kWidth, kHeight), Vector2(0.f));
    auto& banner = holder.AddComponent<polytank::SaveNoticeBanner>();
    // It keeps clear of the level-up panel at the left and the scoreboard at the right.
    banner.placement = &Rect(holder);
    banner.leftClear = 16.f + HudLayout::kPanelWidth + 12.f;
    banner.rightClear = 276.f;
    banner.maxWidth = kWidth;
    GameObject& panel = scene.CreateUIObject("Panel", &holder.transform());
    Rect(panel).Stretch();
    Fill(panel, Color(0.20f, 0.13f, 0.12f, 0.94f), 12.f, true);
    GameObject& title = scene.CreateUIObject("Title", &panel.transform());
    Rect(title).Stretch(kPad, kHeight - 40.f, kPad, 10.f);
    Text& heading = Label(title, "Your saves", 18.f, TextAnchor::MiddleLeft, true);
    heading.color = Color(1.f, 0.80f, 0.55f);
    GameObject& body = scene.CreateUIObject("Message", &panel.transform());
    Rect(body).Stretch(kPad, 48.f, kPad, 42.f);
    Text& message = Label(body, "", 15.f, TextAnchor::UpperLeft);
    message.wrap = true;
    GameObject& ok = Node(scene, "OK", panel.transform(), Vector2(1.f, 0.f), Vector2(1.f, 0.f),
                          Vector2(84.f, 32.f), Vector2(-kPad, 10.f));
    Image& okPlate = Fill(ok, Color(0.98f, 0.80f, 0.28f), 10.f, true);
    auto& okButton = ok.AddComponent<Button>();
    okButton.targetGraphic = &okPlate;
    GameObject& okText =
        Node(scene, "Text", ok.transform(), Vector2(0.5f), Vector2(0.5f), Vector2(84.f, 32.f), Vector2(0.f));
    Label(okText, "OK", 16.f, TextAnchor::MiddleCenter, true).color = Color(0.18f, 0.14f, 0.06f);
    banner.closeButton = &okButton;
    banner.panel = &panel;
    banner.message = &message;
    panel.SetActive(false);
}

} // namespace

void BuildGameHud(Scene& scene, polytank::GameUi_Manager& hud) {
    GameObject& root = scene.CreateUIObject("Game_Gui");
    auto& canvas = root.AddComponent<Canvas>();
    canvas.referenceResolution = Vector2(1280.f, 720.f);
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortingOrder = 10;
    polytank::Game_Gui& gui = hud.game_Gui;
    gui.thisPanel = &root;
    gui.thisCanvasGroup = &root.AddComponent<CanvasGroup>();
    gui.rateLevel = 25;

    BuildStatusBars(scene, root.transform(), gui);
    BuildChoicePanel(scene, root.transform(), gui);
    BuildLevelUpPanel(scene, root.transform(), gui);
    BuildSaveNotice(scene, root.transform());
}

void BuildHud(MatchContext& ctx) {
    GameObject& hud = ctx.scene.CreateGameObject("GameUi_Manager");
    hud.SetTag("GameUi_Manager");
    auto& ui = hud.AddComponent<polytank::GameUi_Manager>();
    ui.gameController = ctx.gameController;
    ui.game_Gui.joystick = ctx.sticks;
    if (GameObject* audio = ctx.scene.FindWithTag("Audio_Manager"))
        ui.audio_Manager = audio->GetComponent<polytank::Audio_Manager>();
    // The store this build links to for ratings; an iOS build would set its numeric app id.
    auto& packages = ctx.scene.CreateGameObject("PackagesManager").AddComponent<polytank::PackagesManager>();
    packages.whichStore = polytank::App_Stores::Google;
    packages.GoogleBundle = "com.polytank.arena";
    packages.AmazonBundle = "com.polytank.arena";
    ui.packagesManager = &packages;
    BuildGameHud(ctx.scene, ui);
    // The player's stats show their rank on the HUD's badges.
    if (ctx.playerHub && ctx.playerHub->statsManager) {
        polytank::StatsManager& stats = *ctx.playerHub->statsManager;
        stats.star1 = ui.game_Gui.star1;
        stats.star2 = ui.game_Gui.star2;
        stats.star3 = ui.game_Gui.star3;
    }
}

} // namespace app
