// The permanent-upgrades screen, the settings screen and the AI-difficulty pop-up. Each
// upgrade row keeps its widgets at the depth-first positions the screen reads (info 2,
// button 3, price 4, check 6).
#include "app/art/HudIcons.h"
#include "app/art/MetaIcons.h"
#include "app/scenes/BuildMetaScreens.h"
#include "app/scenes/MatchBuilders.h"
#include "app/scenes/UiParts.h"

#include "game/match/GameController.h"
#include "game/meta/SettingsScreen.h"
#include "game/meta/UpgradeStatsScreen.h"
#include "game/tank/StatTable.h"
#include "game/tank/UpgradeStats.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace app {

using namespace engine;
using namespace ui;

namespace {

// Canvas units, shared by the upgrades and the settings card. Both kinds of row take their width
// from it: 700 - 60 = 640, a margin of 30 on either side. The vertical offsets below are plain
// numbers fitted to the height of 600, so a change there means laying the rows out again.
constexpr Vector2 kCard{700.f, 600.f};

// The pivot is fixed at the centre, so position names the icon's middle, whichever edge the anchor
// picks. A null sprite is allowed: DifficultyPicker passes one and hands the image on to be filled
// later.
Image& Icon(Scene& scene, Transform& parent, const char* name, Sprite* sprite, Vector2 anchor, Vector2 size,
            Vector2 position) {
    GameObject& o = Node(scene, name, parent, anchor, Vector2(0.5f), size, position);
    auto& img = o.AddComponent<Image>();
    img.sprite = sprite;
    // The size is a box to fit into, not the final shape: a sprite that isn't square keeps its
    // proportions inside it.
    img.preserveAspect = true;
    // Icons lie on top of pressable things, such as the gem on the buy button, and must not catch
    // the pointer in their place.
    img.raycastTarget = false;
    return img;
}

/// One stat row: colour key, info label, the (hidden) buy button with its price and gem, and
/// the check mark.
GameObject& UpgradeRow(Scene& scene, Transform& card, const polytank::StatRow& stat, float y) {
    // Anchor and pivot are both the top centre, so y is the row's top edge measured down from the
    // card's top, and negative. The name comes from the stat's label.
    GameObject& row = Node(scene, std::string(stat.label) + " Row", card, Vector2(0.5f, 1.f),
                           Vector2(0.5f, 1.f), Vector2(kCard.x - 60.f, 50.f), Vector2(0.f, y));
    Fill(row, Color(0.18f, 0.21f, 0.27f, 0.9f), 12.f);
    // The order in which the nodes are created is a contract here. Counted depth first, the row is
    // 0, this key 1, Info 2, Upgrade 3, its children Price 4 and Gem 5, and Check 6. Adding,
    // removing or reordering a node shifts the later numbers and makes the screen pick up the
    // wrong widget.
    GameObject& key = Node(scene, "Key", row.transform(), Vector2(0.f, 0.5f), Vector2(0.f, 0.5f),
                           Vector2(12.f, 34.f), Vector2(12.f, 0.f));
    Fill(key, stat.color, 6.f);
    GameObject& info = Node(scene, "Info", row.transform(), Vector2(0.f, 0.5f), Vector2(0.f, 0.5f),
                            Vector2(460.f, 50.f), Vector2(40.f, 0.f));
    // Left empty for the screen to fill in; rich text is on so that markup in that string can
    // style parts of the line.
    Label(info, "", 21.f, TextAnchor::MiddleLeft, true).richText = true;
    // The right edge stops 60 units short of the row's, at 580 of 640. The check mark, 36 wide and
    // centred at 610, spans 592 to 628 and so has that strip to itself.
    GameObject& buy = Node(scene, "Upgrade", row.transform(), Vector2(1.f, 0.5f), Vector2(1.f, 0.5f),
                           Vector2(120.f, 38.f), Vector2(-60.f, 0.f));
    Image& face = Fill(buy, kAccent, 12.f, true);
    auto& button = buy.AddComponent<Button>();
    button.targetGraphic = &face;
    // A child of the button, not of the row, so it's shown and hidden with the button. It covers
    // 40 to 110 of the button's 120 units, and the gem beside it 9 to 35.
    GameObject& price = Node(scene, "Price", buy.transform(), Vector2(1.f, 0.5f), Vector2(1.f, 0.5f),
                             Vector2(70.f, 38.f), Vector2(-10.f, 0.f));
    Label(price, "", 18.f, TextAnchor::MiddleRight, true).color = Color(0.16f, 0.13f, 0.07f);
    Icon(scene, buy.transform(), "Gem", &MetaIcons::Gem(), Vector2(0.f, 0.5f), Vector2(26.f),
         Vector2(22.f, 0.f));
    Icon(scene, row.transform(), "Check", &MetaIcons::Check(), Vector2(1.f, 0.5f), Vector2(36.f),
         Vector2(-30.f, 0.f));
    return row;
}

/// A row with a caption on the left (the switches and sliders hang on its right).
GameObject& OptionRow(Scene& scene, Transform& card, const char* caption, float y) {
    // Measured like an upgrade row, from the card's top down to the row's top edge, but 62 tall to
    // give the switches room.
    GameObject& row = Node(scene, std::string(caption) + " Row", card, Vector2(0.5f, 1.f), Vector2(0.5f, 1.f),
                           Vector2(kCard.x - 60.f, 62.f), Vector2(0.f, y));
    Fill(row, Color(0.18f, 0.21f, 0.27f, 0.9f), 12.f);
    GameObject& label = Node(scene, "Caption", row.transform(), Vector2(0.f, 0.5f), Vector2(0.f, 0.5f),
                             Vector2(220.f, 62.f), Vector2(20.f, 0.f));
    Label(label, caption, 22.f, TextAnchor::MiddleLeft, true);
    return row;
}

/// A switch showing its state by its icon (sound, music).
Toggle& IconToggle(Scene& scene, Transform& row, const char* name, Vector2 position) {
    GameObject& o = Node(scene, name, row, Vector2(0.f, 0.5f), Vector2(0.5f), Vector2(52.f), position);
    // No sprite is set here: the on and off pictures are handed to the settings screen separately,
    // and the image is only the face they appear on. Unlike the images made by Icon, it keeps its
    // default raycast setting, because it's what the player presses.
    auto& img = o.AddComponent<Image>();
    img.preserveAspect = true;
    auto& toggle = o.AddComponent<Toggle>();
    toggle.targetGraphic = &img;
    return toggle;
}

/// A switch drawn as a box that shows a check while on.
Toggle& CheckToggle(Scene& scene, Transform& row, const char* name, Vector2 anchor, Vector2 position) {
    // The pivot is the box's centre while the caller picks the anchor, so the same switch can hang
    // on a row's right edge or stand at the left of its caption.
    GameObject& o = Node(scene, name, row, anchor, Vector2(0.5f), Vector2(44.f), position);
    Image& box = Fill(o, Color(0.07f, 0.08f, 0.10f, 0.9f), 10.f, true);
    GameObject& mark =
        Node(scene, "Checkmark", o.transform(), Vector2(0.5f), Vector2(0.5f), Vector2(38.f), Vector2(0.f));
    auto& check = mark.AddComponent<Image>();
    check.sprite = &MetaIcons::Check();
    // The mark covers 38 of the box's 44 units; kept out of raycasts, it leaves the box as the
    // thing the pointer finds.
    check.raycastTarget = false;
    auto& toggle = o.AddComponent<Toggle>();
    toggle.targetGraphic = &box;
    // The two graphics have different jobs: targetGraphic is the box that reacts to the pointer,
    // graphic is the mark shown only while the switch is on.
    toggle.graphic = &check;
    return toggle;
}

/// A volume slider the player drags: track, fill and knob.
Slider& VolumeSlider(Scene& scene, Transform& row, const char* name) {
    GameObject& o = Node(scene, name, row, Vector2(1.f, 0.5f), Vector2(1.f, 0.5f), Vector2(300.f, 30.f),
                         Vector2(-28.f, 0.f));
    Image& track = Fill(o, kTrackColor, 10.f, true);
    // Node's zero size is only a start: Stretch then spreads the area over the track, 3 units in
    // from each side, so the track shows as a border round the fill.
    GameObject& area =
        Node(scene, "Fill Area", o.transform(), Vector2(0.5f), Vector2(0.5f), Vector2(0.f), Vector2(0.f));
    Rect(area).Stretch(3.f, 3.f, 3.f, 3.f);
    GameObject& fill = scene.CreateUIObject("Fill", &area.transform());
    Rect(fill).Stretch();
    Fill(fill, kAccent, 8.f);
    GameObject& handleArea =
        Node(scene, "Handle Area", o.transform(), Vector2(0.5f), Vector2(0.5f), Vector2(0.f), Vector2(0.f));
    // The inset of 12 is half the knob's width of 24. The knob's centre therefore travels from 12
    // to 288 on the 300-unit track and its edges stop at 0 and 300, not beyond the ends. Change
    // the two numbers together.
    Rect(handleArea).Stretch(12.f, 0.f, 12.f, 0.f);
    GameObject& knob = Node(scene, "Handle", handleArea.transform(), Vector2(0.f, 0.5f), Vector2(0.5f),
                            Vector2(24.f, 30.f), Vector2(0.f));
    Fill(knob, Color(0.96f, 0.97f, 0.99f), 9.f);
    auto& slider = o.AddComponent<Slider>();
    slider.targetGraphic = &track;
    // The order matters: the slider gets its parts first, then its range, then a value inside that
    // range.
    slider.fillRect = &Rect(fill);
    slider.handleRect = &Rect(knob);
    slider.SetMinValue(0.f);
    slider.SetMaxValue(1.f);
    // Starts at full volume without raising the change event, so building the screen isn't
    // mistaken for the player moving the knob.
    slider.SetValueWithoutNotify(1.f);
    return slider;
}

/// The difficulty picker: previous, the badge with its name, next.
void DifficultyPicker(Scene& scene, Transform& parent, Vector2 position, Button*& previous, Button*& next,
                      Image*& image, Text*& name) {
    // The last four parameters are references to the caller's pointers, and all four are
    // overwritten. That lets the settings card and the pop-up share this layout while each keeps
    // widgets of its own.
    GameObject& box = Node(scene, "Difficulty", parent, Vector2(0.5f, 1.f), Vector2(0.5f, 1.f),
                           Vector2(360.f, 96.f), position);
    // U+2039 and U+203A are the single angle quotation marks, used as arrows; the font needs both
    // glyphs.
    previous = &TextButton(scene, box.transform(), "Previous", "\u2039", Vector2(0.f, 0.5f), Vector2(56.f),
                           Vector2(28.f, 0.f), kButtonColor, 44.f);
    next = &TextButton(scene, box.transform(), "Next", "\u203A", Vector2(1.f, 0.5f), Vector2(56.f),
                       Vector2(-28.f, 0.f), kButtonColor, 44.f);
    // The badge has no sprite yet and the name below is a placeholder; whoever holds the two
    // pointers must set them together so picture and word agree.
    image =
        &Icon(scene, box.transform(), "Badge", nullptr, Vector2(0.5f), Vector2(64.f), Vector2(-70.f, 0.f));
    GameObject& label = Node(scene, "Name", box.transform(), Vector2(0.5f), Vector2(0.5f),
                             Vector2(170.f, 50.f), Vector2(38.f, 0.f));
    name = &Label(label, "Ranked", 24.f, TextAnchor::MiddleCenter, true);
}

} // namespace

// Lays out the card and stores pointers to its live widgets in the screen component's own
// upgradeStas_Gui. meta.upgrades must therefore already exist, and no button gets a listener here.
// Call it once per screen: most fields would just be overwritten, but the stars are appended to a
// list.
void BuildUpgradesScreen(MatchContext& ctx, GameObject& canvas, MetaScreens& meta) {
    Scene& scene = ctx.scene;
    polytank::UpgradeStats_Gui& g = meta.upgrades->upgradeStas_Gui;
    GameObject& card = Screen(scene, canvas.transform(), "UpgradeStats_Gui", "Permanent stats", kCard,
                              g.thisPanel, g.thisCanvasGroup);
    g.back_Btn = &TextButton(scene, card.transform(), "Back", "\u2039 Back", Vector2(0.f, 1.f),
                             Vector2(120.f, 44.f), Vector2(80.f, -36.f));
    GameObject& gems = Node(scene, "Consumables", card.transform(), Vector2(1.f, 1.f), Vector2(1.f, 1.f),
                            Vector2(150.f, 44.f), Vector2(-18.f, -14.f));
    // A radius of 22, half the height of 44, rounds the ends into a pill.
    Fill(gems, Color(0.07f, 0.08f, 0.10f, 0.8f), 22.f);
    Icon(scene, gems.transform(), "Gem", &MetaIcons::Gem(), Vector2(0.f, 0.5f), Vector2(34.f),
         Vector2(25.f, 0.f));
    GameObject& count = Node(scene, "Count", gems.transform(), Vector2(1.f, 0.5f), Vector2(1.f, 0.5f),
                             Vector2(100.f, 44.f), Vector2(-14.f, 0.f));
    g.consumables_Txt = &Label(count, "0", 22.f, TextAnchor::MiddleRight, true);
    g.consumables_Txt->color = kAccent;

    // Rows in the screen's order; each keeps its stat's colour from the level-up panel.
    using Row = polytank::UpgradeStats_Gui::UpgradesValues polytank::UpgradeStats_Gui::*;
    // Each entry pairs a pointer to a member of the gui struct with the stat it stands for, so one
    // loop can fill eight separately named fields. The order of entries is the order on the card,
    // and a wrong pair would put one stat's name and colour on another's row.
    const std::pair<Row, polytank::UpgradeType> rows[] = {
        {&polytank::UpgradeStats_Gui::HealthValues, polytank::UpgradeType::MAX_HEALTH},
        {&polytank::UpgradeStats_Gui::HealValues, polytank::UpgradeType::HEALTH_REGEN},
        {&polytank::UpgradeStats_Gui::SpeedValues, polytank::UpgradeType::MOVEMENT_SPEED},
        {&polytank::UpgradeStats_Gui::BodyDamageValues, polytank::UpgradeType::BODY_DAMAGE},
        {&polytank::UpgradeStats_Gui::DamageValues, polytank::UpgradeType::BULLET_DAMAGE},
        {&polytank::UpgradeStats_Gui::AttackSpeedValues, polytank::UpgradeType::RELOAD},
        {&polytank::UpgradeStats_Gui::BulletSpeedValues, polytank::UpgradeType::BULLET_SPEED},
        {&polytank::UpgradeStats_Gui::BulletPenetrationValues, polytank::UpgradeType::PENETRATION}};
    // Rows are 50 tall in steps of 56, which leaves gaps of 6. The eighth starts at -74 - 7 * 56 =
    // -466 and ends at -516, just above the stars, whose strip begins at -530. A ninth row would
    // run into them.
    float y = -74.f;
    for (const auto& [member, type] : rows) {
        (g.*member).Panel = &UpgradeRow(scene, card.transform(), polytank::Stat(type), y);
        y -= 56.f;
    }
    // One star per permanent level, all lit: every stat is at its top.
    const int stars = static_cast<int>(polytank::UpgradeStats::prices.size());
    GameObject& starRow = Node(scene, "Stars", card.transform(), Vector2(0.5f, 0.f), Vector2(0.5f, 0.f),
                               Vector2(360.f, 48.f), Vector2(0.f, 22.f));
    for (int i = 0; i < stars; ++i) {
        // Centres the line for any number of stars. With three, i - 1 gives -1, 0 and 1, so x is
        // -52, 0 and 52; with four, it runs from -78 to 78. Stars 44 wide leave gaps of 8, and
        // seven of them, 356 units, still fit the strip of 360.
        const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(stars - 1)) * 52.f;
        GameObject& star = Node(scene, "Star", starRow.transform(), Vector2(0.5f), Vector2(0.5f),
                                Vector2(44.f), Vector2(x, 0.f));
        auto& img = star.AddComponent<Image>();
        img.sprite = &StarSprite();
        img.raycastTarget = false;
        // Each star has a group of its own so it can be faded separately; the list runs from left
        // to right.
        g.StarsCanvasGroup.push_back(&star.AddComponent<CanvasGroup>());
    }
    // The pointer refers to the element inside baseUpgrades, so that list must keep its first
    // element in place while the screen uses it. With no controller or an empty list, simpleCannon
    // is left as it was.
    if (ctx.gameController && !ctx.gameController->baseUpgrades.empty())
        g.simpleCannon = &ctx.gameController->baseUpgrades.front();
}

// Fills two gui structs of the one SettingsScreen, the settings card and the difficulty pop-up, so
// meta.settings must exist beforehand. Only pointers and starting states are set; no listener is
// attached to the switches, sliders or buttons.
void BuildSettingsScreens(MatchContext& ctx, GameObject& canvas, MetaScreens& meta) {
    Scene& scene = ctx.scene;
    polytank::SettingsScreen& screen = *meta.settings;
    polytank::Settings_Gui& g = screen.settings_Gui;
    GameObject& card =
        Screen(scene, canvas.transform(), "Settings_Gui", "Settings", kCard, g.thisPanel, g.thisCanvasGroup);
    g.back_Btn = &TextButton(scene, card.transform(), "Back", "\u2039 Back", Vector2(0.f, 1.f),
                             Vector2(120.f, 44.f), Vector2(80.f, -36.f));
    // The addresses of the sprites are kept, not copies, so the screen can swap a switch's picture
    // by changing a pointer.
    g.soundIsOn = &MetaIcons::Sound(true);
    g.soundIsOff = &MetaIcons::Sound(false);
    g.musicIsOn = &MetaIcons::Music(true);
    g.musicIsOff = &MetaIcons::Music(false);
    // The index is the difficulty's rank, from 0 for beginner to 2 for ranked; the order must
    // match the icons' own.
    g.beginner = &MetaIcons::Difficulty(0);
    g.intermediate = &MetaIcons::Difficulty(1);
    g.ranked = &MetaIcons::Difficulty(2);

    // Four option rows 62 tall in steps of 70 leave gaps of 8 and end at -352. The difficulty
    // heading follows at -372 and its picker at -410, which ends at -506, above the key hint at
    // the card's foot.
    GameObject& sound = OptionRow(scene, card.transform(), "Sound", -80.f);
    // The switch is centred at 250 and ends at 276; the slider, 300 wide and 28 in from the right,
    // starts at 312.
    g.sound_Toggle = &IconToggle(scene, sound.transform(), "Sound_Toggle", Vector2(250.f, 0.f));
    g.soundVolume_Slider = &VolumeSlider(scene, sound.transform(), "SoundVolume");
    GameObject& music = OptionRow(scene, card.transform(), "Music", -150.f);
    g.music_Toggle = &IconToggle(scene, music.transform(), "Music_Toggle", Vector2(250.f, 0.f));
    g.musicVolume_Slider = &VolumeSlider(scene, music.transform(), "MusicVolume");
    GameObject& full = OptionRow(scene, card.transform(), "Full screen", -220.f);
    // Centred 50 in from the right and 44 wide, the box ends 28 from the row's edge, in line with
    // the sliders above.
    g.fullscreen_Toggle =
        &CheckToggle(scene, full.transform(), "Fullscreen_Toggle", Vector2(1.f, 0.5f), Vector2(-50.f, 0.f));
    GameObject& sticks = OptionRow(scene, card.transform(), "Touch sticks", -290.f);
    g.touchSticks_Toggle = &CheckToggle(scene, sticks.transform(), "TouchSticks_Toggle", Vector2(1.f, 0.5f),
                                        Vector2(-50.f, 0.f));
    // The hint's right edge, 90 in, stays 18 units clear of the check box, whose left edge is 72
    // in.
    GameObject& hint = Node(scene, "Hint", sticks.transform(), Vector2(1.f, 0.5f), Vector2(1.f, 0.5f),
                            Vector2(300.f, 62.f), Vector2(-90.f, 0.f));
    Label(hint, "shown on the screen", 17.f, TextAnchor::MiddleRight).color = kMutedText;

    GameObject& heading = Node(scene, "DifficultyCaption", card.transform(), Vector2(0.5f, 1.f),
                               Vector2(0.5f, 1.f), Vector2(400.f, 34.f), Vector2(0.f, -372.f));
    Label(heading, "Bot difficulty shown", 20.f, TextAnchor::MiddleCenter, true).color = kMutedText;
    DifficultyPicker(scene, card.transform(), Vector2(0.f, -410.f), g.previousDifficulty_Btn,
                     g.nextDifficulty_Btn, g.difficultyImage, g.difficulty_Txt);
    GameObject& keys = Node(scene, "Keys", card.transform(), Vector2(0.5f, 0.f), Vector2(0.5f, 0.f),
                            Vector2(640.f, 30.f), Vector2(0.f, 18.f));
    Label(keys, "F11 switches full screen at any time", 16.f, TextAnchor::MiddleCenter).color = kMutedText;

    // The AI-difficulty pop-up: a smaller card over the menu.
    polytank::AIDifficulty_Gui& a = screen.aiDifficulty_Gui;
    // A separate panel on the same canvas with its own panel and group fields, so it can be shown
    // without the settings card.
    GameObject& pop = Screen(scene, canvas.transform(), "AIDifficulty_Gui", "Bot difficulty",
                             Vector2(560.f, 400.f), a.thisPanel, a.thisCanvasGroup);
    GameObject& info = Node(scene, "Info", pop.transform(), Vector2(0.5f, 1.f), Vector2(0.5f, 1.f),
                            Vector2(500.f, 60.f), Vector2(0.f, -62.f));
    Text& infoText = Label(info, "Choose your badge, then play.", 18.f, TextAnchor::MiddleCenter);
    infoText.color = kMutedText;
    // The text box is 60 tall, which leaves room for a second line should the sentence outgrow its
    // width of 500.
    infoText.wrap = true;
    // Same layout as on the settings card but a second set of widgets: changing one picker doesn't
    // change the other, so the screen has to keep both in step.
    DifficultyPicker(scene, pop.transform(), Vector2(0.f, -128.f), a.previousDifficulty_Btn,
                     a.nextDifficulty_Btn, a.difficultyImage, a.difficulty_Txt);
    GameObject& again = Node(scene, "NotShowAgain", pop.transform(), Vector2(0.5f, 1.f), Vector2(0.5f, 1.f),
                             Vector2(360.f, 50.f), Vector2(0.f, -240.f));
    a.notShowAgain_Toggle =
        &CheckToggle(scene, again.transform(), "NotShowAgain_Toggle", Vector2(0.f, 0.5f), Vector2(24.f, 0.f));
    // Starts unticked, again without raising the change event, so nothing takes it for the
    // player's choice.
    a.notShowAgain_Toggle->SetIsOnWithoutNotify(false);
    // The box spans 2 to 46, so a caption starting at 58 leaves a gap of 12.
    GameObject& againLabel = Node(scene, "Caption", again.transform(), Vector2(0.f, 0.5f), Vector2(0.f, 0.5f),
                                  Vector2(300.f, 50.f), Vector2(58.f, 0.f));
    Label(againLabel, "Don't show this again", 20.f, TextAnchor::MiddleLeft);
    a.ok_Btn = &TextButton(scene, pop.transform(), "OK", "Play", Vector2(0.5f, 0.f), Vector2(220.f, 58.f),
                           Vector2(0.f, 50.f), kAccent, 26.f);
    // Handed on unchecked and possibly null, as the test in BuildUpgradesScreen allows for; code
    // using it through the screen has to expect that.
    screen.gameController = ctx.gameController;
}

} // namespace app
