// The renderer's showcase: one of each mesh kind in a lit arena corner, with the effects and
// widgets the game uses, arranged for the default 16:9 camera.
#include "app/scenarios/Showcase.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace app {

using namespace engine;

namespace {

// Takes channels of 0 to 255 and scales them to 0 to 1, while alpha is given as 0 to 1 already:
// Rgb(150, 156, 168, 0.6f) becomes about 0.59, 0.61, 0.66 and 0.6.
Color Rgb(int r, int g, int b, float a = 1.f) {
    return {r / 255.f, g / 255.f, b / 255.f, a};
}
// Takes a palette entry as a reference to exactly three bytes, so an array of another length does
// not compile. The colour is opaque.
Color Rgb(const unsigned char (&c)[3]) {
    return Rgb(c[0], c[1], c[2]);
}

/// Turns its object about the world up axis (and optionally bobs it), for a livelier still.
class ShowcaseSpinner : public Component {
    POLY_COMPONENT(ShowcaseSpinner)
public:
    // A negative value turns the object the other way.
    float degreesPerSecond = 30.f;
    // At zero the height is never written, so the object stays at whatever y it was given.
    float bobHeight = 0.f; // units
    // Start overwrites this, so a value set from outside does not last.
    float baseY = 0.f;

protected:
    // Reads the height once, after the builder has placed the object. The bob is then added to
    // this fixed base, not to the last frame's height, and so cannot drift.
    void Start() override { baseY = transform().localPosition().y; }
    void Update() override {
        // Scaling by the frame time keeps the speed the same at any frame rate.
        transform().Rotate(Vec::up, degreesPerSecond * Time::deltaTime(), Space::World);
        if (bobHeight > 0.f) {
            Vector3 p = transform().localPosition();
            // One bob takes pi seconds, as the sine runs at 2 radians a second. With a base of 1.1
            // and a bob of 0.15 the height swings between 0.95 and 1.25.
            p.y = baseY + bobHeight * std::sin(Time::time() * 2.f);
            transform().SetLocalPosition(p);
        }
    }
};

// Makes one mesh object. Position and scale are local, so with a parent they are relative to it
// and follow its rotation. Shadows are switched on here, and callers that want none switch them
// off on the returned object.
GameObject& Solid(Scene& scene, const char* name, MeshKind kind, const Vector3& at, const Vector3& scale,
                  Color color, Transform* parent = nullptr) {
    GameObject& o = scene.CreateGameObject(name, parent);
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalScale(scale);
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = kind;
    r.material.color = color;
    r.castShadow = true;
    return o;
}

// Places the text from the object's world position, read once, so the object must be in its final
// place before this is called. The label is not made a child, which keeps it from spinning and
// bobbing with the object. The 1.3 units toward negative z bring it in front of the object as the
// camera sees it.
void Label(Scene& scene, GameObject& over, const std::string& text, float height, float size, Color color) {
    GameObject& l = scene.CreateGameObject(over.name() + " label");
    Vector3 p = over.transform().position();
    l.transform().SetPosition({p.x, height, p.z - 1.3f});
    auto& t = l.AddComponent<TextMesh>();
    t.text = text;
    t.characterSize = size;
    t.color = color;
}

void BuildArena(Scene& scene) {
    const float half = 16.f, thick = 0.8f, height = 1.2f;
    // The arena floor, and a darker one beyond the walls.
    for (int outside = 0; outside < 2; ++outside) {
        GameObject& floor = scene.CreateGameObject(outside ? "Outer Floor" : "Floor");
        // The outer floor lies 0.02 lower, so where the two overlap the arena floor is on top and
        // they do not compete for the same depth.
        floor.transform().SetLocalPosition({0.f, outside ? -0.02f : 0.f, 0.f});
        floor.transform().SetLocalScale(outside ? Vector3(120.f, 1.f, 120.f)
                                                : Vector3(2.f * half, 1.f, 2.f * half));
        auto& fr = floor.AddComponent<MeshRenderer>();
        fr.mesh = MeshKind::Quad;
        fr.material.color = outside ? Rgb(ShowcasePalette::kOuterFloor) : Rgb(ShowcasePalette::kFloor);
        fr.material.unlit = true;
        fr.material.gridSpacing = 2.f;
        fr.material.patternColor = outside ? Rgb(150, 156, 168, 0.6f) : Rgb(165, 174, 188, 0.6f);
    }

    // Wall bands: dark slate with amber hazard stripes, a little taller than a tank.
    struct Wall {
        const char* name;
        Vector3 at, scale;
    };
    // Each wall is centred on the arena's edge and is one thickness longer than the side: 2 x 16 +
    // 0.8 = 32.8, so its ends reach 16.4, level with the outer faces of the walls it meets, and
    // the corners close. A centre at half the height stands the wall on the floor.
    const Wall walls[] = {{"Wall North", {0.f, height * 0.5f, half}, {2.f * half + thick, height, thick}},
                          {"Wall South", {0.f, height * 0.5f, -half}, {2.f * half + thick, height, thick}},
                          {"Wall East", {half, height * 0.5f, 0.f}, {thick, height, 2.f * half + thick}},
                          {"Wall West", {-half, height * 0.5f, 0.f}, {thick, height, 2.f * half + thick}}};
    for (const Wall& w : walls) {
        GameObject& o = Solid(scene, w.name, MeshKind::Cube, w.at, w.scale, Rgb(70, 78, 96));
        auto* r = o.GetComponent<MeshRenderer>();
        // Solid has just switched shadows on; the walls are meant to cast none.
        r->castShadow = false;
        r->material.stripeSpacing = 1.1f;
        r->material.patternColor = Rgb(246, 190, 70, 0.85f);
        r->material.shininess = 0.1f;
    }
}

void BuildMeshes(Scene& scene) {
    struct Item {
        MeshKind kind;
        Color color;
        Vector3 scale;
        // Degrees per second; zero means that the item gets no spinner and therefore no bob
        // either.
        float spin;
    };
    // Shapes and tank parts in the game's palette, two rows across the camera's view.
    const Item items[] = {
        {MeshKind::Cube, Rgb(ShowcasePalette::kCube), Vector3(1.4f), 25.f},
        {MeshKind::Pyramid, Rgb(252, 118, 119), Vector3(1.5f), -30.f},
        {MeshKind::IcoSphere, Rgb(118, 141, 252), Vector3(1.6f), 20.f},
        {MeshKind::Sphere, Rgb(64, 196, 170), Vector3(1.5f), 0.f},
        {MeshKind::Cylinder, Rgb(170, 120, 230), {1.3f, 1.2f, 1.3f}, 0.f},
        {MeshKind::CylinderZ, Rgb(150, 156, 166), {0.7f, 0.7f, 1.8f}, 40.f},
        {MeshKind::BoxZ, Rgb(120, 128, 140), {0.9f, 0.6f, 1.6f}, -40.f},
        {MeshKind::Octahedron, Rgb(80, 230, 255), {1.1f, 1.6f, 1.1f}, 60.f},
        {MeshKind::TrianglePrism, Rgb(255, 140, 60), Vector3(1.5f), 45.f},
        {MeshKind::SquarePrism, Rgb(240, 100, 180), Vector3(1.3f), -45.f},
        {MeshKind::Quad, Rgb(100, 200, 110), Vector3(1.6f), 15.f},
        {MeshKind::QuadLeft, Rgb(240, 200, 80), {1.8f, 1.f, 1.f}, 0.f},
        {MeshKind::Ring, Rgb(255, 90, 90), Vector3(1.9f), 0.f},
        {MeshKind::Disc, Rgb(90, 160, 255), Vector3(1.6f), 0.f},
    };
    const int perRow = 7;
    for (int i = 0; i < static_cast<int>(std::size(items)); ++i) {
        const Item& it = items[i];
        // Fills the rows from the left: item 9 has row 1 and column 2, so it stands at x = -10.5 +
        // 3.5 x 2 = -3.5 and z = -0.5. The seven columns run from -10.5 to 10.5, and a fifteenth
        // item would land on the second row's z only if perRow grew.
        int row = i / perRow, col = i % perRow;
        float x = -10.5f + 3.5f * static_cast<float>(col);
        float z = row == 0 ? 4.5f : -0.5f;
        // These kinds lie on the ground. They sit 0.05 above it so the floor does not hide them,
        // cast no shadow and do not bob, which would lift them off or sink them.
        bool flat = it.kind == MeshKind::Quad || it.kind == MeshKind::QuadLeft || it.kind == MeshKind::Ring ||
                    it.kind == MeshKind::Disc;
        float y = flat ? 0.05f : 1.1f;
        std::string name(MeshKindName(it.kind));
        GameObject& o = Solid(scene, name.c_str(), it.kind, {x, y, z}, it.scale, it.color);
        auto* r = o.GetComponent<MeshRenderer>();
        r->castShadow = !flat;
        if (it.kind == MeshKind::Octahedron) {
            r->material.emission = 0.25f;
            r->material.shininess = 0.9f;
        }
        // This mesh extends from its left edge, so it is moved left by half of its 1.8 width to
        // sit centred on its column.
        if (it.kind == MeshKind::QuadLeft) o.transform().SetLocalPosition({x - 0.9f, y, z});
        if (it.spin != 0.f) {
            auto& s = o.AddComponent<ShowcaseSpinner>();
            s.degreesPerSecond = it.spin;
            s.bobHeight = flat ? 0.f : 0.15f;
        }
        // Each item starts 20 degrees further round than the one before, from 0 for the first to
        // 260 for the last, so that even the items without a spinner face different ways.
        o.transform().Rotate(Vec::up, 20.f * static_cast<float>(i), Space::World);
        Label(scene, o, name, 0.2f, 0.46f, Color::white());
    }
}

void BuildTank(Scene& scene) {
    GameObject& tank = scene.CreateGameObject("Tank");
    // The parts below are children with local positions, so this one position and the 35 degree
    // turn move the whole tank.
    tank.transform().SetLocalPosition({-6.f, 0.f, -6.f});
    tank.transform().SetLocalRotation(Quat::Euler(0.f, 35.f, 0.f));
    Solid(scene, "Barrel", MeshKind::CylinderZ, {0.f, 0.9f, 0.f}, {0.75f, 0.75f, 2.1f}, Rgb(153, 153, 153),
          &tank.transform());
    Solid(scene, "Body", MeshKind::Sphere, {0.f, 0.9f, 0.f}, Vector3(1.8f), Rgb(0, 178, 225),
          &tank.transform());

    // The spawn-protection bubble: blended over the tank.
    GameObject& bubble = Solid(scene, "Bubble", MeshKind::Sphere, {0.f, 0.9f, 0.f}, Vector3(2.9f),
                               Rgb(170, 230, 255, 0.28f), &tank.transform());
    // The alpha of 0.28 lets the tank show through, and without this line the bubble would still
    // throw a shadow as a solid ball does.
    bubble.GetComponent<MeshRenderer>()->castShadow = false;
    bubble.GetComponent<MeshRenderer>()->material.emission = 0.4f;

    // Health bar: a dark back and a green fill, both QuadLeft scaled in x, tilted to the camera.
    const Vector3 barAt(-7.6f, 2.4f, -7.6f);
    // Layer 0 is the back and layer 1 the fill, and the same number serves as sorting order, so
    // the fill is drawn over the back. The bar is not a child of the tank, or it would take on the
    // tank's 35 degree turn.
    for (int layer = 0; layer < 2; ++layer) {
        GameObject& bar = scene.CreateGameObject(layer ? "Health Fill" : "Health Back");
        bar.transform().SetPosition(barAt + Vector3(layer ? 0.05f : 0.f, 0.f, 0.f));
        bar.transform().SetRotation(Quat::Euler(-38.f, 0.f, 0.f));
        // The fill shows 72 percent: 3.1 x 0.72 = 2.232 units. A full one would be 3.1 wide and,
        // starting 0.05 in, would leave the same 0.05 margin at the right end of the 3.2 back.
        bar.transform().SetLocalScale(layer ? Vector3(3.1f * 0.72f, 1.f, 0.26f) : Vector3(3.2f, 1.f, 0.38f));
        auto& r = bar.AddComponent<MeshRenderer>();
        r.mesh = MeshKind::QuadLeft;
        r.overlay = true;
        r.sortingOrder = layer;
        r.material.unlit = true;
        r.material.color = layer ? Rgb(ShowcasePalette::kHealth) : Rgb(45, 50, 60);
    }
    GameObject& name = scene.CreateGameObject("Tank label");
    name.transform().SetPosition({-6.f, 3.3f, -6.6f});
    auto& t = name.AddComponent<TextMesh>();
    t.text = "Crimson Falcon";
    t.characterSize = 0.9f;
    t.color = Color::white();
}

void BuildEffects(Scene& scene) {
    struct Burst {
        const char* name;
        Vector3 at;
        Color color;
        // True spreads the particles over the ground and also picks the lower start speed, 5
        // instead of 7.
        bool flat;
        float gravity;
    };
    const Burst bursts[] = {{"Sparks", {6.f, 1.f, -6.f}, Rgb(255, 200, 80), true, 0.f},
                            {"Fountain", {10.f, 0.5f, -8.f}, Rgb(120, 220, 255), false, 9.f}};
    for (const Burst& b : bursts) {
        GameObject& o = scene.CreateGameObject(b.name);
        o.transform().SetPosition(b.at);
        auto& ps = o.AddComponent<ParticleSystem>();
        ps.main.startColor = b.color;
        ps.main.loop = true;
        ps.main.duration = 1.2f;
        ps.main.playOnAwake = true;
        ps.main.startSize = 0.8f;
        ps.main.endSizeFactor = 0.35f;
        ps.main.startLifetime = 1.1f;
        ps.main.gravity = b.gravity;
        ps.main.startSpeed = b.flat ? 5.f : 7.f;
        ps.flatOnGround = b.flat;
        // The cap of 96 leaves room: a particle lives 1.1 s, less than the 1.2 s cycle, so about
        // 24 from one burst and 14 x 1.1, or some 15, from the steady rate are alive together.
        ps.burstCount = 24;
        ps.rateOverTime = 14.f;
        ps.maxParticles = 96;
    }
}

/// A white 64 x 64 disc with a soft edge, tinted by the images that show it.
Sprite& DiscSprite() {
    Sprite& s = SpriteLibrary::Create("showcase/disc", 64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // 31.5 is the middle of the pixel indices 0 to 63, so dx and dy run from exactly -1 to
            // 1 and the disc is symmetric.
            float dx = (static_cast<float>(x) - 31.5f) / 31.5f, dy = (static_cast<float>(y) - 31.5f) / 31.5f;
            // Alpha is full inside and drops to zero over the outer 1/24 of the radius, about 1.3
            // pixels, which smooths the edge. At 0.98 of the radius it is 0.48; in the corners,
            // beyond the radius, the clamp holds it at zero.
            float a = std::clamp((1.f - std::sqrt(dx * dx + dy * dy)) * 24.f, 0.f, 1.f);
            // The colour stays white even where alpha is zero, so the soft edge does not darken;
            // only the top byte, alpha, varies.
            s.pixels[static_cast<std::size_t>(y * 64 + x)] =
                0x00FFFFFFu | (static_cast<std::uint32_t>(a * 255.f) << 24);
        }
    // Raised after the last pixel is written, so the new version number stands for the finished
    // picture.
    ++s.version;
    return s;
}

/// A 64 x 64 badge drawn in code: a soft gold disc with a star-like highlight.
Sprite& BadgeSprite() {
    Sprite& s = SpriteLibrary::Create("showcase/badge", 64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            float dx = (static_cast<float>(x) - 31.5f) / 31.5f, dy = (static_cast<float>(y) - 31.5f) / 31.5f;
            float r = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp((1.f - r) * 24.f, 0.f, 1.f);
            // The highlight is centred up to a third of the radius off the middle, at -0.3 and
            // -0.35, and fades to nothing 0.625 of the radius away, which is 1 / 1.6.
            float shine = std::clamp(
                1.f - std::sqrt((dx + 0.3f) * (dx + 0.3f) + (dy + 0.35f) * (dy + 0.35f)) * 1.6f, 0.f, 1.f);
            // Adds the highlight to one channel and keeps it within a byte. At the highlight's
            // centre red would reach about 240 - 18 + 90 = 312; without the clamp the excess would
            // spill into the green bits when the channels are packed.
            auto c = [&](float base) {
                return static_cast<std::uint32_t>(std::clamp(base + shine * 90.f, 0.f, 255.f));
            };
            // Red and green fall toward the rim, to 200 and 130, while blue stays at 40, so the
            // gold darkens outward.
            std::uint32_t rr = c(240.f - r * 40.f), gg = c(180.f - r * 50.f), bb = c(40.f);
            auto aa = static_cast<std::uint32_t>(a * 255.f);
            s.pixels[static_cast<std::size_t>(y * 64 + x)] = rr | (gg << 8) | (bb << 16) | (aa << 24);
        }
    ++s.version;
    return s;
}

// The cast is not checked at run time: pass only objects whose transform is a RectTransform, as
// those made with CreateUIObject are used here.
RectTransform& Rect(GameObject& o) {
    return static_cast<RectTransform&>(o.transform());
}

// Gives the object its look but no place or size; the caller sets those through Rect.
GameObject& Panel(Scene& scene, const char* name, Transform& parent, Color color, float radius) {
    GameObject& o = scene.CreateUIObject(name, &parent);
    auto& img = o.AddComponent<Image>();
    img.color = color;
    img.cornerRadius = radius;
    return o;
}

Text& Caption(Scene& scene, const char* name, Transform& parent, const std::string& text, float size,
              TextAnchor align = TextAnchor::MiddleLeft) {
    GameObject& o = scene.CreateUIObject(name, &parent);
    // The text fills its parent except for 12 units at the left and right, so the parent's size
    // decides where the caption goes.
    Rect(o).Stretch(12.f, 0.f, 12.f, 0.f);
    auto& t = o.AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.alignment = align;
    // Lets a press on the words reach the button or field beneath them.
    t.raycastTarget = false;
    return t;
}

void BuildUi(Scene& scene) {
    GameObject& canvasObject = scene.CreateUIObject("Canvas");
    auto& canvas = canvasObject.AddComponent<Canvas>();
    // The sizes and offsets below are in units of this 1280 x 720 layout.
    canvas.referenceResolution = {1280.f, 720.f};
    Transform& root = canvasObject.transform();

    // The side panel holding one of each widget.
    GameObject& panel = Panel(scene, "Panel", root, Rgb(ShowcasePalette::kPanel), 18.f);
    // Anchor and pivot are both the top right corner, so the panel hangs 20 units in from the top
    // and right edges of the canvas.
    Rect(panel).Place({1.f, 1.f}, {1.f, 1.f}, {330.f, 560.f}, {-20.f, -20.f});
    Transform& p = panel.transform();

    // Makes an empty strip across the panel, with top counted downward from the panel's upper
    // edge. Y grows upward in this layout, hence the minus sign. The width of 298 leaves 16 units
    // on either side of the 330 wide panel. Nothing stacks the rows automatically: a taller row
    // means moving the ones below it by hand.
    auto row = [&](const char* name, float top, float height) -> GameObject& {
        GameObject& o = scene.CreateUIObject(name, &p);
        Rect(o).Place({0.5f, 1.f}, {0.5f, 1.f}, {298.f, height}, {0.f, -top});
        return o;
    };

    Text& title = Caption(scene, "Title", row("Title Row", 16.f, 40.f).transform(), "Polytank", 34.f);
    title.bold = true;
    title.color = Color::white();
    Text& rich =
        Caption(scene, "Rich", row("Rich Row", 58.f, 28.f).transform(),
                "<color=#FFD24A>Gold</color>, <color=#7FD8FF>sky</color> and <color=red>red</color>", 20.f);
    // Turned on for this text so that its colour tags act as markup instead of being shown.
    rich.richText = true;
    rich.color = Rgb(220, 226, 236);

    // Button: a rounded bright plate with a bold caption.
    GameObject& button = row("Button", 98.f, 52.f);
    auto& plate = button.AddComponent<Image>();
    plate.color = Rgb(ShowcasePalette::kButton);
    plate.cornerRadius = 14.f;
    // The plate is the graphic tied to the button's states; the caption is only a child on top of
    // it.
    button.AddComponent<Button>().targetGraphic = &plate;
    Text& label = Caption(scene, "Caption", button.transform(), "PLAY", 26.f, TextAnchor::MiddleCenter);
    label.bold = true;
    label.outline = true;

    // Toggle: a box with a check mark, and its caption.
    GameObject& toggleRow = row("Toggle", 164.f, 36.f);
    GameObject& box = Panel(scene, "Box", toggleRow.transform(), Rgb(230, 234, 240), 6.f);
    Rect(box).Place({0.f, 0.5f}, {0.f, 0.5f}, {32.f, 32.f}, {0.f, 0.f});
    GameObject& check = Panel(scene, "Check", box.transform(), Rgb(80, 190, 110), 4.f);
    Rect(check).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {20.f, 20.f}, {0.f, 0.f});
    // The toggle sits on the whole row, not on the box. The box is its target graphic, and the
    // check mark is the graphic that stands for the on state.
    auto& toggle = toggleRow.AddComponent<Toggle>();
    toggle.targetGraphic = box.GetComponent<Image>();
    toggle.graphic = check.GetComponent<Image>();
    GameObject& toggleText = scene.CreateUIObject("Toggle Caption", &toggleRow.transform());
    // The left inset of 44 clears the 32 wide box and leaves a gap of 12, which is why Caption,
    // with its fixed inset of 12, is not used here.
    Rect(toggleText).Stretch(44.f, 0.f, 0.f, 0.f);
    auto& tt = toggleText.AddComponent<Text>();
    tt.text = "Music";
    tt.fontSize = 22.f;
    tt.alignment = TextAnchor::MiddleLeft;

    // Slider: a track, a fill from the left and a round handle.
    GameObject& sliderRow = row("Slider", 214.f, 24.f);
    auto& track = sliderRow.AddComponent<Image>();
    track.color = Rgb(70, 80, 100);
    track.cornerRadius = 12.f;
    GameObject& fill = Panel(scene, "Fill", sliderRow.transform(), Rgb(ShowcasePalette::kSlider), 12.f);
    // The fill spans the anchors from 0 to 0.65 of the track, and with a zero size delta it is
    // exactly that wide: about 194 of 298 units.
    Rect(fill).SetAnchors({0.f, 0.f}, {0.65f, 1.f});
    Rect(fill).SetSizeDelta({0.f, 0.f});
    GameObject& handle = Panel(scene, "Handle", sliderRow.transform(), Color::white(), 16.f);
    // Anchored at the same 0.65 as the fill's right end, so the handle is centred on it. A radius
    // of 16 on a 32 unit square makes it round, and it stands out 4 units above and below the 24
    // high track.
    Rect(handle).Place({0.65f, 0.5f}, {0.5f, 0.5f}, {32.f, 32.f}, {0.f, 0.f});
    auto& slider = sliderRow.AddComponent<Slider>();
    slider.fillRect = &Rect(fill);
    slider.handleRect = &Rect(handle);
    slider.targetGraphic = handle.GetComponent<Image>();
    // Set after the fill and the handle are assigned. The value matches the anchors above, so
    // change all three together.
    slider.SetValueWithoutNotify(0.65f);

    // The name field: a light plate, the typed text and a placeholder. Its text contains
    // tag-like characters, which a player's name may, and shows them as typed.
    GameObject& field = row("Name Field", 256.f, 44.f);
    auto& fieldPlate = field.AddComponent<Image>();
    fieldPlate.color = Rgb(245, 247, 250);
    fieldPlate.cornerRadius = 8.f;
    // Left empty here because the input field supplies the text further down.
    Text& typed = Caption(scene, "Typed", field.transform(), "", 22.f);
    typed.color = Rgb(30, 36, 48);
    Text& hint = Caption(scene, "Placeholder", field.transform(), "Your name", 22.f);
    hint.color = Rgb(30, 36, 48, 0.45f);
    auto& input = field.AddComponent<InputField>();
    input.targetGraphic = &fieldPlate;
    input.textComponent = &typed;
    input.placeholder = &hint;
    input.characterLimit = 24;
    // Comes after the text component, the placeholder and the limit are in place. The name has 19
    // characters, within the limit of 24.
    input.SetTextWithoutNotify("<b>Player</b> <One>");

    // A scroll view: a clipped viewport over a taller list, scrolled a little way down so the
    // top row is cut by the viewport's edge.
    GameObject& view = row("List View", 312.f, 130.f);
    auto& viewPlate = view.AddComponent<Image>();
    viewPlate.color = Rgb(24, 30, 42);
    viewPlate.cornerRadius = 10.f;
    GameObject& content = scene.CreateUIObject("Content", &view.transform());
    // The list is 16 + 30 x 7 = 226 units high in a viewport of 130, so 96 units can be scrolled.
    // It starts 14 units up: the first entry begins 8 below the list's top, so the upper 6 of its
    // 30 units are cut off.
    Rect(content).Place({0.5f, 1.f}, {0.5f, 1.f}, {298.f, 16.f + 30.f * 7.f}, {0.f, 14.f});
    const char* names[] = {"1. Crimson Falcon   12.4k", "2. Blue Whale   9.8k",  "3. You   7.1k",
                           "4. Tiny Tank   3.3k",       "5. Square Lord   1.2k", "6. Pyramid Pal   860",
                           "7. Last Place   120"};
    for (int i = 0; i < 7; ++i) {
        GameObject& line = scene.CreateUIObject("Entry", &content.transform());
        // Entries are placed by hand at 30 unit steps after a margin of 8; the third, i = 2, sits
        // at -68. The count of 7 is also in the list's height and in the loop, so a new name needs
        // all of them changed.
        Rect(line).Place({0.f, 1.f}, {0.f, 1.f}, {280.f, 30.f}, {14.f, -8.f - 30.f * static_cast<float>(i)});
        auto& t = line.AddComponent<Text>();
        t.text = names[i];
        t.fontSize = 20.f;
        t.alignment = TextAnchor::MiddleLeft;
        // Index 2 is the player's own entry, picked out in gold.
        t.color = i == 2 ? Rgb(ShowcasePalette::kGold) : Rgb(220, 226, 236);
        t.raycastTarget = false;
    }
    auto& scroll = view.AddComponent<ScrollRect>();
    // The scroll view moves this rectangle, while the view object that carries the component acts
    // as its viewport.
    scroll.content = &Rect(content);

    // Images: the badge sprite, a radial cooldown dial and a bar filled from the left.
    GameObject& icons = row("Icons", 458.f, 84.f);
    // The three pictures are spaced by hand from the row's left edge: the badge at 0, the dial at
    // 90 and the bar at 180. With its width of 112 the bar ends at 292, just inside the 298 wide
    // row.
    GameObject& badge = scene.CreateUIObject("Badge", &icons.transform());
    Rect(badge).Place({0.f, 0.5f}, {0.f, 0.5f}, {72.f, 72.f}, {0.f, 0.f});
    auto& bimg = badge.AddComponent<Image>();
    bimg.sprite = &BadgeSprite();
    bimg.preserveAspect = true;
    GameObject& dial = scene.CreateUIObject("Dial", &icons.transform());
    Rect(dial).Place({0.f, 0.5f}, {0.f, 0.5f}, {72.f, 72.f}, {90.f, 0.f});
    auto& dimg = dial.AddComponent<Image>();
    dimg.sprite = &DiscSprite();
    // The disc's pixels are white, so this tint appears as the dial's colour unchanged.
    dimg.color = Rgb(127, 216, 255);
    dimg.type = Image::Type::Filled;
    dimg.fillOrigin = Image::FillOrigin::Radial;
    dimg.fillAmount = 0.7f;
    GameObject& bar = scene.CreateUIObject("Bar", &icons.transform());
    Rect(bar).Place({0.f, 0.5f}, {0.f, 0.5f}, {112.f, 22.f}, {180.f, 0.f});
    auto& barBack = bar.AddComponent<Image>();
    barBack.color = Rgb(70, 80, 100);
    barBack.cornerRadius = 11.f;
    GameObject& barFill = scene.CreateUIObject("Bar Fill", &bar.transform());
    // The fill covers the whole bar, and fillAmount alone decides how much is drawn: 0.6 x 112,
    // about 67 units. The slider's fill above is resized through its anchors instead.
    Rect(barFill).Stretch();
    auto& bf = barFill.AddComponent<Image>();
    bf.color = Rgb(133, 227, 125);
    bf.cornerRadius = 11.f;
    bf.type = Image::Type::Filled;
    bf.fillOrigin = Image::FillOrigin::Left;
    bf.fillAmount = 0.6f;

    // Outlined HUD text over the arena, bottom left.
    GameObject& hud = scene.CreateUIObject("Score", &root);
    // A child of the canvas, not of the side panel, so the corner it is anchored to is that of the
    // screen.
    Rect(hud).Place({0.f, 0.f}, {0.f, 0.f}, {520.f, 60.f}, {24.f, 16.f});
    auto& score = hud.AddComponent<Text>();
    score.text = "Score: 12.4k   Level 21";
    score.fontSize = 34.f;
    score.bold = true;
    score.outline = true;
    score.alignment = TextAnchor::LowerLeft;
}

} // namespace

void BuildShowcase(Scene& scene) {
    GameObject& cam = scene.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    auto& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = 50.f;
    camera.backgroundColor = Rgb(ShowcasePalette::kBackground);
    // From 24 units up, a pitch of 52 degrees meets the ground about 24 / tan 52 = 18.8 units
    // ahead, at z near -0.2, so the view centres on the middle of the arena in depth. The x of 2.5
    // moves the arena left in the picture, away from the panel on the right.
    cam.transform().SetPosition({2.5f, 24.f, -19.f});
    cam.transform().SetRotation(Quat::Euler(52.f, 0.f, 0.f));

    BuildArena(scene);
    BuildMeshes(scene);
    BuildTank(scene);
    BuildEffects(scene);
    BuildUi(scene);
}

// Writes counts only, under one "showcase" key. Particles are summed over all the systems, giving
// zero if there are none, and the number depends on the moment the report is taken.
void ReportShowcase(Scene& scene, nlohmann::json& report) {
    int particles = 0;
    for (const ParticleSystem* ps : scene.render().particleSystems())
        particles += ps->particleCount();
    report["showcase"] = {{"renderers", scene.render().renderers().size()},
                          {"visible", scene.render().visibleCount()},
                          {"labels", scene.render().labels().size()},
                          {"particles", particles}};
}

} // namespace app
