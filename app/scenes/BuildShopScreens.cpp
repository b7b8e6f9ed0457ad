// The skin shop's two screens and its display tank. The chooser shows the three sections side
// by side, each a tile with a sample skin and its unlocked share; the grid shows one section in
// a scroll view, three skins a row, with the gem count. Skin buttons are cloned from one
// template whose descendants keep the picture, the lock overlay and the price at positions
// 1, 2 and 4.
#include "app/art/MetaIcons.h"
#include "app/art/SkinBodies.h"
#include "app/scenes/BuildMetaScreens.h"
#include "app/scenes/MatchBuilders.h"
#include "app/scenes/UiParts.h"

#include "game/core/GameTypes.h"
#include "game/meta/ShootManager_Shop.h"
#include "game/meta/SkinShop.h"
#include "game/persistence/Prefs_Players.h"
#include "game/weapons/BasicPoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace app {

using namespace engine;
using namespace ui;
using polytank::ShopSelected;

namespace {

// Both shop screens use this card size, and the grid's scroll view is derived from it: 700 - 40
// gives a width of 660, and 600 - 96 a height of 504. Changing the card therefore changes how many
// rows show at once, while the chooser's tiles keep their own fixed sizes.
constexpr Vector2 kCard{700.f, 600.f};
constexpr float kCell = 172.f;      // a skin button's side
// Must stay above kCell or neighbours overlap: 200 - 172 leaves 28 between buttons. Three columns
// span 2 * 200 + 172 = 572, which fits the 660 wide view with 44 to spare on each side.
constexpr float kColumnGap = 200.f; // x between the columns' centres
// Leaves 196 - 172 = 24 between rows.
constexpr float kRowGap = 196.f;    // y between rows
// Half a cell is 86, so the first row's upper edge sits 104 - 86 = 18 below the content's top.
constexpr float kFirstRow = -104.f; // y of the first row's centre below the content's top

// Picked by tile index in BuildChooser, not by section, so the order here has to follow the order
// of its tiles array, and a fourth tile would need a fourth colour.
const Color kSectionColors[] = {Color(0.22f, 0.42f, 0.70f), Color(0.58f, 0.34f, 0.70f),
                                Color(0.74f, 0.46f, 0.22f)};

/// The grid's gem counter: the gem and the number beside it.
Text& GemCounter(Scene& scene, Transform& parent, Vector2 position) {
    GameObject& box = Node(scene, "Consumables", parent, Vector2(1.f, 1.f), Vector2(1.f, 1.f),
                           Vector2(150.f, 44.f), position);
    // The corner radius is half the box's height of 44, which rounds the ends into a pill.
    Fill(box, Color(0.07f, 0.08f, 0.10f, 0.8f), 22.f);
    GameObject& gem = Node(scene, "Gem", box.transform(), Vector2(0.f, 0.5f), Vector2(0.f, 0.5f),
                           Vector2(34.f, 34.f), Vector2(8.f, 0.f));
    auto& img = gem.AddComponent<Image>();
    img.sprite = &MetaIcons::Gem();
    img.raycastTarget = false;
    GameObject& count = Node(scene, "Count", box.transform(), Vector2(1.f, 0.5f), Vector2(1.f, 0.5f),
                             Vector2(100.f, 44.f), Vector2(-14.f, 0.f));
    Text& t = Label(count, "0", 22.f, TextAnchor::MiddleRight, true);
    t.color = kAccent;
    return t;
}

/// The template every skin button is cloned from (depth-first: button, picture, lock, lock
/// icon, price, gem, name).
GameObject& SkinButtonTemplate(Scene& scene, Transform& parent, const char* name, Vector2 position) {
    // Anchored to the content's top centre but pivoted on its own centre, so the position passed
    // in is the button's middle, measured sideways from the centre line and down from the top
    // edge.
    GameObject& b = Node(scene, name, parent, Vector2(0.5f, 1.f), Vector2(0.5f), Vector2(kCell), position);
    Image& face = Fill(b, Color(0.20f, 0.24f, 0.31f), 16.f, true);
    auto& button = b.AddComponent<Button>();
    button.targetGraphic = &face;
    // The order in which the nodes below are created fixes their depth-first positions: picture 1,
    // lock 2, lock icon 3 as the lock's child, price 4. A node inserted anywhere before the price
    // shifts the positions that the lookups rely on; one added after it leaves those three alone.
    GameObject& picture = Node(scene, "Picture", b.transform(), Vector2(0.5f), Vector2(0.5f), Vector2(120.f),
                               Vector2(0.f, 8.f));
    auto& pic = picture.AddComponent<Image>();
    pic.preserveAspect = true;
    pic.raycastTarget = false;
    // Same side and corner radius as the button's face, so the dark overlay covers it exactly. The
    // icon is its child and is switched together with it.
    GameObject& lock =
        Node(scene, "Lock", b.transform(), Vector2(0.5f), Vector2(0.5f), Vector2(kCell), Vector2(0.f));
    Fill(lock, Color(0.03f, 0.04f, 0.06f, 0.62f), 16.f);
    GameObject& lockIcon = Node(scene, "LockIcon", lock.transform(), Vector2(0.5f), Vector2(0.5f),
                                Vector2(56.f), Vector2(0.f, 10.f));
    auto& li = lockIcon.AddComponent<Image>();
    li.sprite = &MetaIcons::Lock();
    li.raycastTarget = false;
    GameObject& price = Node(scene, "Price", b.transform(), Vector2(0.f, 1.f), Vector2(0.f, 1.f),
                             Vector2(90.f, 26.f), Vector2(32.f, -6.f));
    Text& p = Label(price, "0", 16.f, TextAnchor::MiddleLeft, true);
    p.color = kAccent;
    // Lined up with the price by numbers: the gem runs from x 9 to 29 and the price starts at 32.
    // Both are centred 19 below the top edge, 9 + 10 for the gem and 6 + 13 for the price.
    GameObject& gem = Node(scene, "Gem", b.transform(), Vector2(0.f, 1.f), Vector2(0.f, 1.f), Vector2(20.f),
                           Vector2(9.f, -9.f));
    auto& g = gem.AddComponent<Image>();
    g.sprite = &MetaIcons::Gem();
    g.raycastTarget = false;
    GameObject& label = Node(scene, "Name", b.transform(), Vector2(0.5f, 0.f), Vector2(0.5f, 0.f),
                             Vector2(kCell - 12.f, 28.f), Vector2(0.f, 6.f));
    Label(label, "", 17.f, TextAnchor::MiddleCenter, true, true);
    return b;
}

// Makes one section's scrolling content. BuildGrid calls it once per section with the same
// viewport, so the three rects lie on top of each other at the same place.
RectTransform& Content(Scene& scene, Transform& viewport, const char* name) {
    GameObject& c = scene.CreateUIObject(name, &viewport);
    // Anchored at the viewport's top edge with the pivot there, so rows count down from 0.
    Rect(c).SetAnchors(Vector2(0.f, 1.f), Vector2(1.f, 1.f));
    Rect(c).SetPivot(Vector2(0.5f, 1.f));
    // With the anchors stretched across the viewport, a zero width delta keeps the content as wide
    // as the view. The height of 440 holds two rows, since the second ends at 104 + 196 + 86 =
    // 386.
    Rect(c).SetSizeDelta(Vector2(0.f, 440.f));
    Rect(c).SetAnchoredPosition(Vector2(0.f));
    return Rect(c);
}

// Builds one tile per section and stores its buttons and percentage text in the shop's chooser
// record. A null prefs is accepted: the tiles are still built and wired, only without sample
// pictures.
void BuildChooser(Scene& scene, Transform& canvas, polytank::SkinShop& shop,
                  const polytank::Prefs_Players* prefs) {
    polytank::ShopSelect_Gui& g = shop.shopSelect_Gui;
    GameObject& card =
        Screen(scene, canvas, "ShopSelect_Gui", "Skins", kCard, g.thisPanel, g.thisCanvasGroup);
    g.back_Btn = &TextButton(scene, card.transform(), "Back", "\u2039 Back", Vector2(0.f, 1.f),
                             Vector2(120.f, 44.f), Vector2(80.f, -36.f));

    struct Tile {
        const char* name;
        const char* hint;
        ShopSelected section;
        const std::vector<polytank::PlayersSetUp>* rows;
    };
    // The row lists are pointed at, not copied, and are read only while the tiles are built. The
    // loop below runs to a fixed 3, so a new entry needs that bound, the colours and the switch
    // extended too.
    const Tile tiles[] = {
        {"Classic", "bodies", ShopSelected::Classic, prefs ? &prefs->Players_SetUp : nullptr},
        {"Awesome", "rare bodies", ShopSelected::Legendary, prefs ? &prefs->PlayersLegendary_SetUp : nullptr},
        {"Stylish", "hats", ShopSelected::Hats, prefs ? &prefs->PlayersHats_SetUp : nullptr}};
    for (int i = 0; i < 3; ++i) {
        const Tile& tile = tiles[i];
        // Centres the row of tiles on the card: indexes 0, 1 and 2 give x of -216, 0 and 216.
        // Tiles are 196 wide, so 20 separates them and 36 remains at each side of the card.
        const float x = (static_cast<float>(i) - 1.f) * 216.f;
        GameObject& t = Node(scene, std::string("Section ") + tile.name, card.transform(), Vector2(0.5f),
                             Vector2(0.5f), Vector2(196.f, 380.f), Vector2(x, -12.f));
        Image& face = Fill(t, kSectionColors[i], 18.f, true);
        auto& sectionButton = t.AddComponent<Button>();
        sectionButton.targetGraphic = &face;
        GameObject& picture = Node(scene, "Picture", t.transform(), Vector2(0.5f, 1.f), Vector2(0.5f, 1.f),
                                   Vector2(150.f), Vector2(0.f, -22.f));
        // The sprite stays unset when there are no prefs or the section's list is empty; the check
        // for both comes before back(), which must not be called on an empty vector.
        auto& pic = picture.AddComponent<Image>();
        pic.preserveAspect = true;
        pic.raycastTarget = false;
        // The section's most precious skin stands for it.
        if (tile.rows && !tile.rows->empty()) pic.sprite = tile.rows->back().shopSprite;
        GameObject& name = Node(scene, "Name", t.transform(), Vector2(0.5f, 1.f), Vector2(0.5f, 1.f),
                                Vector2(190.f, 40.f), Vector2(0.f, -182.f));
        Label(name, tile.name, 28.f, TextAnchor::MiddleCenter, true, true);
        GameObject& hint = Node(scene, "Hint", t.transform(), Vector2(0.5f, 1.f), Vector2(0.5f, 1.f),
                                Vector2(190.f, 26.f), Vector2(0.f, -220.f));
        Text& h = Label(hint, tile.hint, 17.f, TextAnchor::MiddleCenter);
        h.color = Color(0.9f, 0.92f, 0.96f, 0.85f);
        Button& percent =
            TextButton(scene, t.transform(), "Percent", "100%", Vector2(0.5f, 0.f), Vector2(150.f, 52.f),
                       Vector2(0.f, 50.f), Color(0.07f, 0.08f, 0.10f, 0.7f), 24.f);
        // Relies on TextButton placing its label as the button's first child. If something else
        // were put there, the percentage text stored below would be null or the wrong one.
        Text* percentText = percent.gameObject().transform().GetChild(0)->gameObject().GetComponent<Text>();
        GameObject& unlocked = Node(scene, "Unlocked", t.transform(), Vector2(0.5f, 0.f), Vector2(0.5f, 0.f),
                                    Vector2(190.f, 22.f), Vector2(0.f, 80.f));
        Text& u = Label(unlocked, "unlocked", 15.f, TextAnchor::MiddleCenter);
        u.color = Color(0.9f, 0.92f, 0.96f, 0.75f);
        // Wiring goes by section rather than by index, so reordering the tiles cannot connect a
        // button to the wrong section. Each section gets two buttons, the whole tile and its
        // percentage, plus the text to rewrite.
        switch (tile.section) {
        case ShopSelected::Classic:
            g.shopClassic_Btn = &sectionButton;
            g.percentClassic_Btn = &percent;
            g.classicPercent_Txt = percentText;
            break;
        case ShopSelected::Legendary:
            g.shopLegendary_Btn = &sectionButton;
            g.percentLegendary_Btn = &percent;
            g.legendaryPercent_Txt = percentText;
            break;
        case ShopSelected::Hats:
            g.shopHats_Btn = &sectionButton;
            g.percentHats_Btn = &percent;
            g.hatsPercent_Txt = percentText;
            break;
        }
    }
    GameObject& note = Node(scene, "Note", card.transform(), Vector2(0.5f, 0.f), Vector2(0.5f, 0.f),
                            Vector2(600.f, 30.f), Vector2(0.f, 14.f));
    Text& n = Label(note, "Every skin is yours to wear: pick one and it is on your tank.", 16.f,
                    TextAnchor::MiddleCenter);
    n.color = kMutedText;
}

// Builds the grid screen with one scroll view shared by the three sections. Only the classic
// content receives buttons here, the four placeholders; the legendary and hats contents start
// empty.
void BuildGrid(Scene& scene, Transform& canvas, polytank::SkinShop& shop) {
    polytank::Shop_Gui& g = shop.shop_Gui;
    GameObject& card = Screen(scene, canvas, "Shop_Gui", "Classic", kCard, g.thisPanel, g.thisCanvasGroup);
    g.title_Txt = &TitleOf(card);
    g.back_Btn = &TextButton(scene, card.transform(), "Back", "\u2039 Back", Vector2(0.f, 1.f),
                             Vector2(120.f, 44.f), Vector2(80.f, -36.f));
    g.consumables_Txt = &GemCounter(scene, card.transform(), Vector2(-18.f, -14.f));

    // Sits 16 above the card's bottom edge and is 504 tall, so it ends at 520 and leaves 80 at the
    // top for the title, the back button and the gem counter, whose lower edge is 14 + 44 = 58
    // down.
    GameObject& view = Node(scene, "MaskScroll", card.transform(), Vector2(0.5f, 0.f), Vector2(0.5f, 0.f),
                            Vector2(kCard.x - 40.f, kCard.y - 96.f), Vector2(0.f, 16.f));
    Fill(view, Color(0.07f, 0.08f, 0.10f, 0.55f), 14.f, true);
    // Without clipping, rows scrolled past the view's edge would be drawn over the card's header.
    Rect(view).SetClipChildren(true);
    auto& scroll = view.AddComponent<ScrollRect>();
    g.maskScroll = &scroll;
    g.scrollViewClassic = &Content(scene, view.transform(), "ScrollViewClassic");
    g.scrollViewLegendary = &Content(scene, view.transform(), "ScrollViewLegendary");
    g.scrollViewHats = &Content(scene, view.transform(), "ScrollViewHats");
    // The scroll view moves a single content at a time. It starts on the classic one, matching the
    // title the screen is created with, so a change of section has to change both.
    scroll.content = g.scrollViewClassic;

    // The placeholders stand where the first four buttons go; their positions are the grid.
    Transform& c = g.scrollViewClassic->gameObject().transform();
    GameObject& b1 = SkinButtonTemplate(scene, c, "btn1_Row1", Vector2(-kColumnGap, kFirstRow));
    GameObject& b2 = SkinButtonTemplate(scene, c, "btn2_Row1", Vector2(0.f, kFirstRow));
    GameObject& b3 = SkinButtonTemplate(scene, c, "btn3_Row1", Vector2(kColumnGap, kFirstRow));
    // The first three placeholders give the column step of 200; this one, back in the first column
    // at y -104 - 196 = -300, gives the row step. Moving it changes the spacing of rows, not just
    // one button.
    GameObject& b4 = SkinButtonTemplate(scene, c, "btn1_Row2", Vector2(-kColumnGap, kFirstRow - kRowGap));
    g.btn1_Row1 = &Rect(b1);
    g.btn2_Row1 = &Rect(b2);
    g.btn3_Row1 = &Rect(b3);
    g.btn1_Row2 = &Rect(b4);
    // The same four objects as the rects above, kept as game objects, so the two sets must be
    // changed together.
    g.defaultItems = {&b1, &b2, &b3, &b4};
}

} // namespace

// Shows the body whose object name equals the skin and switches every other one off, so it can be
// called again for each change of skin. A name that matches nothing leaves the tank with no
// visible body, and a tank without a Mesh/Bodies node is left untouched.
void DressBodies(GameObject& tank, std::string_view skin) {
    Transform* bodies = tank.transform().Find("Mesh/Bodies");
    if (!bodies) return;
    for (int i = 0; i < bodies->childCount(); ++i) {
        GameObject& body = bodies->GetChild(i)->gameObject();
        body.SetActive(body.name() == skin);
    }
}

// Needs meta.shop set beforehand, as it is dereferenced at once. The skin prefs should already be
// in the scene with their lists filled, because the chooser takes its sample pictures during this
// call; if none is found, the shop's pointer is null.
void BuildShopScreens(MatchContext& ctx, GameObject& canvas, MetaScreens& meta) {
    Scene& scene = ctx.scene;
    polytank::Prefs_Players* prefs = scene.FindObjectOfType<polytank::Prefs_Players>(true);
    polytank::SkinShop& shop = *meta.shop;
    shop.prefs_Players = prefs;
    BuildChooser(scene, canvas.transform(), shop, prefs);
    BuildGrid(scene, canvas.transform(), shop);
}

// Assembles the tank from bodies, turret and bullet pool, then hands the tank and its shooter over
// through meta. The node names Mesh and Bodies matter, because DressBodies finds the skins by that
// path.
void BuildDisplayTank(MatchContext& ctx, MetaScreens& meta) {
    Scene& scene = ctx.scene;
    GameObject& tank = scene.CreateGameObject("ShopPlayer");
    GameObject& mesh = scene.CreateGameObject("Mesh", &tank.transform());
    GameObject& bodies = scene.CreateGameObject("Bodies", &mesh.transform());
    AddSkinBodies(scene, bodies.transform(), MatchSkins());

    // One long barrel, like a Mote's, that fires the harmless preview shots.
    GameObject& turret = scene.CreateGameObject("Turret", &tank.transform());
    GameObject& cannon = scene.CreateGameObject("Cannon", &turret.transform());
    cannon.transform().SetLocalPosition({0.f, -0.08f, 0.f});
    // Kept in a constant because the recoil's end value and the barrel's counter-scale are both
    // computed from it; scaling the cannon elsewhere would put them out of step.
    const Vector3 cannonScale{0.42f, 0.32f, 1.05f};
    cannon.transform().SetLocalScale(cannonScale);
    auto& r = cannon.AddComponent<MeshRenderer>();
    r.mesh = MeshKind::CylinderZ;
    r.material.color = Color(0.55f, 0.58f, 0.62f);
    auto& recoil = cannon.AddComponent<TweenAnimation>();
    recoil.property = TweenProperty::LocalScale;
    // The kick makes the cannon shorter and slightly thicker: length goes from 1.05 to 0.861,
    // width from 0.42 to about 0.454. Scale has three parts, so the fourth is left at 0.
    recoil.endValue = Vector4(cannonScale.x * 1.08f, cannonScale.y * 1.08f, cannonScale.z * 0.82f, 0.f);
    recoil.duration = 0.07f;
    // Two yoyo loops are one trip out and one back, 0.14 s in total. An odd count would end with
    // the cannon still squashed.
    recoil.loops = 2;
    recoil.loopType = LoopType::Yoyo;
    recoil.ease = Ease::OutQuad;
    // As the cannon's child, the barrel moves with the recoil but also inherits the uneven scale.
    // Dividing by that scale cancels it on each axis, for example 0.34 / 0.42 * 0.42 = 0.34.
    GameObject& barrel = scene.CreateGameObject("Barrel", &cannon.transform());
    barrel.transform().SetLocalPosition({0.f, 0.f, 1.f});
    // Undoes the cannon's stretch, so the shots come out round.
    barrel.transform().SetLocalScale({0.34f / cannonScale.x, 0.34f / cannonScale.y, 0.34f / cannonScale.z});

    // The bullets fly in the world, so the pool stands at the scene's root.
    GameObject& bullet = scene.CreateTemplate("ShopBullet");
    bullet.SetActive(false); // pooled copies wait switched off until fired
    auto& br = bullet.AddComponent<MeshRenderer>();
    br.mesh = MeshKind::Sphere;
    br.material.color = Color(0.25f, 0.62f, 0.95f);
    br.material.emission = 0.25f;
    auto& move = bullet.AddComponent<polytank::BulletMovement_Shop>();
    move.endSpeed = 7.f;
    // Tied to the pool's size below: 1.4 s at two shots a second is 2.8, hence three in flight. A
    // life of 2.1 s would put up to five in the air, more than the four prepared.
    move.bulletTime = 1.4f;
    GameObject& poolObject = scene.CreateGameObject("ShopBulletPool");
    auto& pool = poolObject.AddComponent<polytank::BasicPoolManager>();
    pool.item = &bullet;
    pool.startNumber = 4; // a shot every half second lives 1.4 s: three in flight at most

    auto& shooter = turret.AddComponent<polytank::ShootManager_Shop>();
    shooter.barrel = &barrel.transform();
    shooter.cannon = &cannon.transform();
    shooter.poolManager = &pool;
    // The shooter keeps plain pointers to the tween, the pool and the two transforms, so these
    // must live as long as the turret does.
    shooter.cannonTween = &recoil;
    meta.turret = &shooter;
    meta.shopPlayer = &tank;
    // Without prefs no default skin is known, and the bodies stay as AddSkinBodies left them.
    if (const polytank::Prefs_Players* prefs = scene.FindObjectOfType<polytank::Prefs_Players>(true))
        DressBodies(tank, prefs->DefaultColumn);
    // The display tank starts hidden, and its turret and bodies with it. The bullet pool is not
    // its child, so this switch does not reach it.
    tank.SetActive(false);
}

} // namespace app
