// The tutorial: three tabs over three pages. Controls shows the sheet of the device in use
// (touch sticks, mouse and keys, gamepad); upgrades explains points and browses the real class
// tree with each class's picture, title and role; buffs shows the four kinds of buff with the
// buffs of each, their icons and what they add.
#include "app/scenes/BuildMetaScreens.h"
#include "app/scenes/MatchBuilders.h"
#include "app/scenes/UiParts.h"

#include "game/core/BuffInfo.h"
#include "game/match/GameController.h"
#include "game/meta/ControlsPage.h"
#include "game/meta/TutorialScreen.h"
#include "game/tank/StatTable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CardBackdrop.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace app {

using namespace engine;
using namespace ui;

namespace {

constexpr Vector2 kCard{960.f, 620.f};
// The slots are all created on one spot, at x 0 of the page, so this builder does not apply the
// spacing between neighbours. The side also sets the label width, which is 80 more: 96 gives
// labels 176 wide.
constexpr float kSlotWidth = 96.f; // the class slots' side; 100 between neighbours
const Color kCardFace(0.20f, 0.25f, 0.34f, 0.92f);

// The 140 inset keeps the page clear of the tabs: their centres lie 96 below the card's top and
// they are 48 high, so they end at 120. Pages start switched off and this builder shows none of
// them; the panel pointers kept in Tutorial_Gui are the handles for that.
GameObject& Page(Scene& scene, Transform& card, const char* name) {
    GameObject& page = scene.CreateUIObject(name, &card);
    Rect(page).Stretch(20.f, 16.f, 20.f, 140.f);
    page.SetActive(false);
    return page;
}

// The pivot is the point of the text box that lands on the position, counted from the anchor in
// the parent: pivot (0, 0.5) puts the middle of the box's left edge there. Text wraps within the
// given size, so a longer sentence needs a taller box. The Text is returned so that callers can
// still change its colour or weight.
Text& Line(Scene& scene, Transform& parent, const std::string& text, Vector2 anchor, Vector2 pivot,
           Vector2 size, Vector2 position, float fontSize, TextAnchor align = TextAnchor::MiddleLeft) {
    GameObject& o = Node(scene, "Line", parent, anchor, pivot, size, position);
    Text& t = Label(o, text, fontSize, align);
    t.wrap = true;
    return t;
}

/// A key cap with its caption: "W A S D" in a rounded box, then what it does.
void KeyRow(Scene& scene, Transform& sheet, const char* key, const char* what, Vector2 position) {
    // With the pivot on the left edge, the position is where the row begins, counted from the
    // sheet's top centre, and not the middle of the cap.
    GameObject& cap = Node(scene, std::string("Key ") + key, sheet, Vector2(0.5f, 1.f), Vector2(0.f, 0.5f),
                           Vector2(150.f, 40.f), position);
    Fill(cap, Color(0.86f, 0.88f, 0.92f), 9.f);
    GameObject& keyText =
        Node(scene, "Key", cap.transform(), Vector2(0.5f), Vector2(0.5f), Vector2(150.f, 40.f), Vector2(0.f));
    Label(keyText, key, 18.f, TextAnchor::MiddleCenter, true).color = Color(0.14f, 0.15f, 0.18f);
    // The caption starts 164 to the right of the row's start: 150 for the cap and a gap of 14.
    // With its own 250 a whole row takes 414, which the column positions of the sheets must allow
    // for.
    Line(scene, sheet, what, Vector2(0.5f, 1.f), Vector2(0.f, 0.5f), Vector2(250.f, 40.f),
         position + Vector2(164.f, 0.f), 18.f);
}

// Unlike a page, a sheet is left active here. The sheets of the controls page fill the same area
// and would lie on top of each other, so one must be chosen through the pointers given to
// ControlsPage.
GameObject& Sheet(Scene& scene, Transform& page, const char* name, const char* heading) {
    GameObject& sheet = scene.CreateUIObject(name, &page);
    Rect(sheet).Stretch();
    Line(scene, sheet.transform(), heading, Vector2(0.5f, 1.f), Vector2(0.5f, 1.f), Vector2(820.f, 34.f),
         Vector2(0.f, 0.f), 20.f, TextAnchor::MiddleCenter)
        .color = kMutedText;
    return sheet;
}

// Two columns of key rows: the left one runs from -430 to -16 and the right one from 12 to 426,
// which leaves 28 between them and centres the pair on the sheet.
void BuildDesktopSheet(Scene& scene, GameObject& sheet) {
    struct Key {
        const char* key;
        const char* what;
    };
    const Key left[] = {{"W A S D", "drive (arrow keys too)"},
                        {"Mouse", "aim the turret"},
                        {"Left button", "hold to fire"},
                        {"F or E", "auto-fire on or off"}};
    const Key right[] = {{"1 \u2013 8", "spend a point on a stat"},
                         {"Click a card", "evolve or take a buff"},
                         {"F11", "full screen"},
                         {"Esc", "back"}};
    // The count must match the length of both arrays, since one index reads a row from each. Rows
    // are 62 apart for caps 40 high, so the fourth lies at -70 - 186 = -256, well above the hint
    // at -340.
    for (int i = 0; i < 4; ++i) {
        const float y = -70.f - 62.f * static_cast<float>(i);
        KeyRow(scene, sheet.transform(), left[i].key, left[i].what, Vector2(-430.f, y));
        KeyRow(scene, sheet.transform(), right[i].key, right[i].what, Vector2(12.f, y));
    }
    Line(scene, sheet.transform(),
         "Touch the screen or move a gamepad stick and this page shows those controls.", Vector2(0.5f, 1.f),
         Vector2(0.5f), Vector2(820.f, 30.f), Vector2(0.f, -340.f), 16.f, TextAnchor::MiddleCenter)
        .color = kMutedText;
}

/// A stick drawn as its ring with the handle, over its caption.
void StickPicture(Scene& scene, Transform& sheet, const char* caption, float x) {
    GameObject& ring =
        Node(scene, "Ring", sheet, Vector2(0.5f, 1.f), Vector2(0.5f), Vector2(150.f), Vector2(x, -150.f));
    // A corner radius of half the side turns the square into a disc, so the picture still reads as
    // a stick when the sprite is not found.
    Image& r = Fill(ring, Color(1.f, 1.f, 1.f, 0.18f), 75.f);
    // The faint tint and the rounding belong to the plain disc only. With the sprite they are
    // reset to white and 0, or the art would be drawn nearly transparent and with its corners cut.
    if (Sprite* sprite = SpriteLibrary::Find("sticks/ring")) {
        r.sprite = sprite;
        r.color = Color::white();
        r.cornerRadius = 0.f;
    }
    // The handle sits off the ring's centre, by 24 and 20, so the stick looks pushed. It is a
    // child of the ring and moves with it.
    GameObject& handle = Node(scene, "Handle", ring.transform(), Vector2(0.5f), Vector2(0.5f), Vector2(64.f),
                              Vector2(24.f, 20.f));
    Fill(handle, Color(1.f, 1.f, 1.f, 0.75f), 32.f);
    Line(scene, sheet, caption, Vector2(0.5f, 1.f), Vector2(0.5f), Vector2(320.f, 34.f), Vector2(x, -250.f),
         19.f, TextAnchor::MiddleCenter);
}

// Captions are 320 wide and centred at -220 and 220, so they cover -380 to -60 and 60 to 380 and
// cannot run into each other. Moving the sticks closer than 320 apart would make them overlap.
void BuildTouchSheet(Scene& scene, GameObject& sheet) {
    StickPicture(scene, sheet.transform(), "Left stick: drive", -220.f);
    StickPicture(scene, sheet.transform(), "Right stick: aim and fire", 220.f);
    Line(scene, sheet.transform(), "Tap + on the Upgrades panel to spend a point; tap a card to evolve.",
         Vector2(0.5f, 1.f), Vector2(0.5f), Vector2(820.f, 34.f), Vector2(0.f, -310.f), 18.f,
         TextAnchor::MiddleCenter);
    Line(scene, sheet.transform(), "Each thumb takes the stick on its half of the screen.",
         Vector2(0.5f, 1.f), Vector2(0.5f), Vector2(820.f, 30.f), Vector2(0.f, -350.f), 17.f,
         TextAnchor::MiddleCenter)
        .color = kMutedText;
}

// A single column this time: a row of 414 starting at -200 ends at 214, which is close to centred.
void BuildGamepadSheet(Scene& scene, GameObject& sheet) {
    KeyRow(scene, sheet.transform(), "Left stick", "drive", Vector2(-200.f, -80.f));
    KeyRow(scene, sheet.transform(), "Right stick", "aim and fire", Vector2(-200.f, -142.f));
    Line(scene, sheet.transform(),
         "Spend points and pick classes with the keys 1 \u2013 8, a click or a tap on the panel.",
         Vector2(0.5f, 1.f), Vector2(0.5f), Vector2(820.f, 34.f), Vector2(0.f, -230.f), 18.f,
         TextAnchor::MiddleCenter);
}

/// A class button: a card with the class's picture; its title (and role) labels below it.
GameObject& ClassButton(Scene& scene, Transform& page, const char* name, float side, Vector2 position,
                        float labelWidth) {
    // The position is the card's centre and the labels hang below its lower edge, outside the side
    // given. The title takes 4 to 30 below the edge and the role 30 to 72, so a button needs 72
    // more units under it than its side suggests.
    GameObject& b = Node(scene, name, page, Vector2(0.5f, 1.f), Vector2(0.5f), Vector2(side), position);
    auto& card = b.AddComponent<CardBackdrop>();
    card.color = kCardFace;
    card.cornerRadius = 14.f;
    auto& icon = b.AddComponent<Image>();
    icon.preserveAspect = true;
    auto& button = b.AddComponent<Button>();
    // The button tints the card behind the picture, so its hover and press colours leave the
    // class's icon as it is.
    button.targetGraphic = &card;
    GameObject& title = Node(scene, "Title", b.transform(), Vector2(0.5f, 0.f), Vector2(0.5f, 1.f),
                             Vector2(labelWidth, 26.f), Vector2(0.f, -4.f));
    Label(title, "", 18.f, TextAnchor::MiddleCenter, true);
    GameObject& role = Node(scene, "Role", b.transform(), Vector2(0.5f, 0.f), Vector2(0.5f, 1.f),
                            Vector2(labelWidth, 42.f), Vector2(0.f, -30.f));
    Text& r = Label(role, "", 14.f, TextAnchor::UpperCenter);
    r.wrap = true;
    r.color = kMutedText;
    return b;
}

// Lays out the tree browser as one large card for the current class over a set of smaller ones for
// the classes that grow from it. Titles, roles and pictures are left blank here, and the buttons
// are handed over through Tutorial_Gui, to be filled as the player browses.
void BuildUpgradesPage(Scene& scene, GameObject& page, polytank::Tutorial_Gui& g, int slots) {
    Line(scene, page.transform(),
         "Every level gives a point for one of eight stats. At levels 15, 30 and 45 your tank evolves "
         "into a class that grows from the one it is: browse the tree below.",
         Vector2(0.5f, 1.f), Vector2(0.5f, 1.f), Vector2(840.f, 50.f), Vector2(0.f, 0.f), 17.f,
         TextAnchor::MiddleCenter)
        .color = kMutedText;
    g.previousUpgrade_Btn = &TextButton(scene, page.transform(), "Previous", "\u2039 Up", Vector2(0.f, 1.f),
                                        Vector2(110.f, 44.f), Vector2(70.f, -110.f));
    GameObject& current =
        ClassButton(scene, page.transform(), "UpgradeButtonParent", 112.f, Vector2(0.f, -128.f), 420.f);
    g.UpgradeButtonParentGO = &current;
    GameObject& hint = Node(scene, "Hint", page.transform(), Vector2(0.5f, 1.f), Vector2(0.5f),
                            Vector2(400.f, 26.f), Vector2(0.f, -262.f));
    Label(hint, "grows into", 15.f, TextAnchor::MiddleCenter).color = kMutedText;
    // Each slot's centre is at -330 and its labels end 48 + 72 below that, at -450, which still
    // fits a page 464 high. The slots are appended in order, so the list must be empty before this
    // runs or old entries would stay in front.
    for (int i = 0; i < slots; ++i)
        g.UpgradeButtonsGOs.push_back(&ClassButton(scene, page.transform(), "UpgradeSlot", kSlotWidth,
                                                   Vector2(0.f, -330.f), kSlotWidth + 80.f));
}

// Joins the stats a buff raises in the order of the stat table, so fractions of 0.15 and 0.1 read
// "+15% " and "+10% " with their labels, parted by a comma. A buff that raises nothing gives an
// empty string.
std::string Effect(const polytank::BuffInfo& buff) {
    std::string out;
    for (const polytank::StatRow& row : polytank::StatTable()) {
        const float f = buff.Fraction(row.type);
        if (f <= 0.f) continue;
        if (!out.empty()) out += ", ";
        // Rounding to the nearest whole percent, halves upwards, matters because a plain cast
        // would cut the fraction off: 0.125 gives 12.5 and is shown as 13, not 12.
        out += "+" + std::to_string(static_cast<int>(std::lround(f * 100.f))) + "% " + std::string(row.label);
    }
    return out;
}

void BuildBuffsPage(Scene& scene, GameObject& page, const std::vector<polytank::BuffInfo>& buffs) {
    Line(scene, page.transform(), "From level 60 your tank may take one buff, for the rest of its life.",
         Vector2(0.5f, 1.f), Vector2(0.5f, 1.f), Vector2(840.f, 30.f), Vector2(0.f, 0.f), 18.f,
         TextAnchor::MiddleCenter)
        .color = kMutedText;
    struct Kind {
        polytank::BuffType type;
        const char* name;
        Color color;
    };
    const Kind kinds[] = {{polytank::BuffType::DAMAGE, "Damage", Color(0.92f, 0.38f, 0.34f)},
                          {polytank::BuffType::HEALTH, "Health", Color(0.40f, 0.80f, 0.46f)},
                          {polytank::BuffType::SPEED, "Speed", Color(0.36f, 0.66f, 0.96f)},
                          {polytank::BuffType::HEAL, "Heal", Color(0.96f, 0.76f, 0.32f)}};
    // Bands are 90 high and 100 apart, so they start at -48, -148, -248 and -348 and the last ends
    // at -438, inside the page's 464. A fifth kind would not fit without smaller bands, and this
    // count must follow the array above.
    for (int k = 0; k < 4; ++k) {
        const float y = -48.f - 100.f * static_cast<float>(k);
        GameObject& band = Node(scene, kinds[k].name, page.transform(), Vector2(0.5f, 1.f),
                                Vector2(0.5f, 1.f), Vector2(860.f, 90.f), Vector2(0.f, y));
        Fill(band, Color(0.18f, 0.21f, 0.27f, 0.9f), 12.f);
        GameObject& tag = Node(scene, "Kind", band.transform(), Vector2(0.f, 0.5f), Vector2(0.f, 0.5f),
                               Vector2(110.f, 70.f), Vector2(10.f, 0.f));
        Fill(tag, kinds[k].color, 10.f);
        Label(tag, kinds[k].name, 19.f, TextAnchor::MiddleCenter, true).color = Color(0.12f, 0.12f, 0.14f);
        int column = 0;
        for (const polytank::BuffInfo& buff : buffs) {
            // A band has room for two buffs. The first two of a kind in list order are shown and
            // later ones are passed over; a kind without buffs keeps its coloured tag and an
            // otherwise empty band.
            if (buff.type != kinds[k].type || column > 1) continue;
            // The column is raised as it is read, so the two entries start at 134 and 494. Each
            // takes 74 for the icon and its gap and 270 for text, so the first ends at 478 and the
            // second at 838, within the band's 860.
            const float x = 134.f + 360.f * static_cast<float>(column++);
            GameObject& icon = Node(scene, buff.title, band.transform(), Vector2(0.f, 0.5f),
                                    Vector2(0.f, 0.5f), Vector2(64.f), Vector2(x, 0.f));
            auto& img = icon.AddComponent<Image>();
            img.sprite = buff.sprite;
            img.preserveAspect = true;
            img.raycastTarget = false;
            Line(scene, band.transform(), buff.title, Vector2(0.f, 0.5f), Vector2(0.f, 0.5f),
                 Vector2(270.f, 30.f), Vector2(x + 74.f, 16.f), 19.f)
                .bold = true;
            Line(scene, band.transform(), Effect(buff), Vector2(0.f, 0.5f), Vector2(0.f, 0.5f),
                 Vector2(270.f, 44.f), Vector2(x + 74.f, -16.f), 15.f)
                .color = kMutedText;
        }
    }
}

// The canvas group is returned through the last parameter, which the caller binds straight to a
// field of Tutorial_Gui, while the toggle itself is the return value.
Toggle& Tab(Scene& scene, Transform& card, const char* name, float x, CanvasGroup*& group) {
    GameObject& o =
        Node(scene, name, card, Vector2(0.5f, 1.f), Vector2(0.5f), Vector2(200.f, 48.f), Vector2(x, -96.f));
    Image& face = Fill(o, Color(0.30f, 0.38f, 0.52f), 14.f, true);
    group = &o.AddComponent<CanvasGroup>();
    auto& toggle = o.AddComponent<Toggle>();
    toggle.targetGraphic = &face;
    // The tab is put in its off state without telling listeners, so building the screen cannot
    // trigger a page change.
    toggle.SetIsOnWithoutNotify(false);
    GameObject& label =
        Node(scene, "Text", o.transform(), Vector2(0.5f), Vector2(0.5f), Vector2(200.f, 48.f), Vector2(0.f));
    Label(label, name, 21.f, TextAnchor::MiddleCenter, true);
    return toggle;
}

} // namespace

// Expects meta.tutorial to be set, as its Tutorial_Gui is written to directly. The game controller
// may be null, but if there is one its classes and buffs must already be filled in: the number of
// slots and the buff bands are worked out here once, from what it holds now.
void BuildTutorialScreen(MatchContext& ctx, GameObject& canvas, MetaScreens& meta) {
    Scene& scene = ctx.scene;
    polytank::Tutorial_Gui& g = meta.tutorial->tutorial_Gui;
    GameObject& card = Screen(scene, canvas.transform(), "Tutorial_Gui", "How to play", kCard, g.thisPanel,
                              g.thisCanvasGroup);
    g.skip_Btn = &TextButton(scene, card.transform(), "Skip", "Done", Vector2(1.f, 1.f), Vector2(120.f, 44.f),
                             Vector2(-80.f, -36.f), kAccent);
    g.controls_Toggle = &Tab(scene, card.transform(), "Controls", -220.f, g.controlToggleCanvasGroup);
    g.upgrades_Toggle = &Tab(scene, card.transform(), "Upgrades", 0.f, g.upgradesToggleCanvasGroup);
    g.buffs_Toggle = &Tab(scene, card.transform(), "Buffs", 220.f, g.buffsToggleCanvasGroup);

    GameObject& controls = Page(scene, card.transform(), "ControlPanel");
    g.controlPanel = &controls;
    // Each sheet's pointer is stored first and then used to fill that sheet, so the create and
    // build calls must stay in pairs.
    auto& sheets = controls.AddComponent<polytank::ControlsPage>();
    sheets.desktopSheet = &Sheet(scene, controls.transform(), "MouseAndKeys", "Mouse and keyboard");
    BuildDesktopSheet(scene, *sheets.desktopSheet);
    sheets.touchSheet = &Sheet(scene, controls.transform(), "Touch", "Touch screen");
    BuildTouchSheet(scene, *sheets.touchSheet);
    sheets.gamepadSheet = &Sheet(scene, controls.transform(), "Gamepad", "Gamepad");
    BuildGamepadSheet(scene, *sheets.gamepadSheet);
    meta.controls = &sheets;

    // As many slots as the widest fan-out of the tree.
    int slots = 1;
    // Counts children per parent and keeps the highest running count: a class named as parent by
    // three others takes it to 3. Starting classes have no parent and are left out, and without a
    // controller one slot remains.
    if (ctx.gameController) {
        std::map<std::string, int> children;
        for (const polytank::BaseUpgrade& c : ctx.gameController->baseUpgrades)
            if (!c.parent.empty()) slots = std::max(slots, ++children[c.parent]);
    }
    GameObject& upgrades = Page(scene, card.transform(), "UpgradesPanel");
    g.upgradesPanel = &upgrades;
    BuildUpgradesPage(scene, upgrades, g, slots);
    GameObject& buffs = Page(scene, card.transform(), "BuffsPanel");
    g.buffsPanel = &buffs;
    // The page and its pointer exist even without a controller; only the bands are left out.
    if (ctx.gameController) BuildBuffsPage(scene, buffs, ctx.gameController->buffs);
    meta.tutorial->gameController = ctx.gameController;
}

} // namespace app
