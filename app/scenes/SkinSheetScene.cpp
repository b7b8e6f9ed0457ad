/*
 * Lays the skin catalogue out for viewing from one fixed camera. The skins are loaded first, then
 * sorted into rows of pointers into the catalogue, and Place turns each entry into a body with a
 * caption. The bots' row is built separately because its looks are made on the spot from the
 * palette. A canvas strip then shows a picture for each skin that All returns.
 */
#include "app/scenes/SkinSheetScene.h"

#include "app/art/SkinBodies.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

namespace app {

using namespace engine;
using polytank::SkinDefinition;

namespace {

constexpr float kSpacing = 3.6f; // world units between two bodies
constexpr float kBodyScale = 2.f;

// The holder carries position and scale, which leaves the body's own transform free for its
// rotation. `x` and `z` are the body's centre on the sheet.
void Place(Scene& scene, Transform& parent, const std::string& name, const polytank::SkinLook& look,
           const std::string& caption, float x, float z) {
    GameObject& holder = scene.CreateGameObject(name + " Holder", &parent);
    holder.transform().SetPosition({x, 1.f, z});
    holder.transform().SetLocalScale(Vector3(kBodyScale));
    GameObject& body = BuildBody(scene, holder.transform(), name, look);
    // Multiplying from the left turns the body about the holder's vertical axis after its own
    // rotation, which is kept; 25 degrees past the half turn shows it slightly from the side.
    body.transform().SetLocalRotation(Quat::Euler(0.f, 180.f + 25.f, 0.f) * body.transform().localRotation());
    // A child of `parent` and not of the holder, so kBodyScale does not enlarge the text. Lower z
    // is lower on screen, and 1.75 is just under half the 3.78 between rows, so a caption stays
    // nearer its own body.
    GameObject& label = scene.CreateGameObject(name + " Label", &parent);
    label.transform().SetPosition({x, 1.f, z - 1.75f});
    auto& text = label.AddComponent<TextMesh>();
    text.text = caption;
    text.characterSize = 0.5f;
}

} // namespace

void BuildSkinSheetScene(Scene& scene) {
    std::string error;
    // Must come before the catalogue is read. A failure is only logged, and the sheet is built
    // from whatever the catalogue then holds.
    if (!LoadMatchSkins(error)) Log::Error("SkinSheet", error);
    const polytank::SkinCatalogue& cat = MatchSkins();

    GameObject& cam = scene.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    auto& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = 50.f;
    // From 30 up, tilted 72 degrees down, the view's centre meets the ground about 9.7 units
    // ahead, near z = 0.75, which is close to the middle of the rows (9 to -6.12).
    cam.transform().SetPosition({0.f, 30.f, -9.f});
    cam.transform().SetRotation(Quat::Euler(72.f, 0.f, 0.f));

    GameObject& floor = scene.CreateGameObject("Floor");
    floor.transform().SetPosition({0.f, -0.05f, 0.f});
    floor.transform().SetLocalScale({80.f, 0.1f, 60.f});
    auto& ground = floor.AddComponent<MeshRenderer>();
    ground.mesh = MeshKind::Cube;
    ground.material.color = Color(0.86f, 0.88f, 0.90f);

    GameObject& sheet = scene.CreateGameObject("Skins");
    // Rows top to bottom: classic (two rows), legendary, hats, the bots' plain body.
    std::vector<std::vector<std::pair<const SkinDefinition*, std::string>>> rows(5);
    // Rounding up gives the first row the odd skin: of 7, indices 0 to 3 go to row 0 and 4 to 6 to
    // row 1.
    for (std::size_t i = 0; i < cat.classic.size(); ++i)
        rows[i < (cat.classic.size() + 1) / 2 ? 0 : 1].push_back({&cat.classic[i], ""});
    for (const SkinDefinition& s : cat.legendary)
        rows[2].push_back({&s, ""});
    for (const SkinDefinition& s : cat.hats)
        rows[3].push_back({&s, ""});
    for (std::size_t r = 0; r < 4; ++r) {
        const float z = 9.f - kSpacing * static_cast<float>(r) * 1.05f;
        // Centres the row on x = 0: five bodies run from -7.2 to 7.2. In an empty row the unsigned
        // subtraction wraps, but the loop below does not run, so the value goes unused.
        const float x0 = -0.5f * kSpacing * static_cast<float>(rows[r].size() - 1);
        for (std::size_t i = 0; i < rows[r].size(); ++i) {
            const SkinDefinition& s = *rows[r][i].first;
            Place(scene, sheet.transform(), s.row.columnName, s.look, s.row.columnName,
                  x0 + kSpacing * static_cast<float>(i), z);
        }
    }
    // Continues the same row step as a fifth row, at z = -6.12, with bodies 2.88 apart instead of
    // 3.6.
    const float zBots = 9.f - kSpacing * 4.f * 1.05f;
    const float x0 = -0.5f * kSpacing * 0.8f * static_cast<float>(cat.botPalette.size() - 1);
    for (std::size_t i = 0; i < cat.botPalette.size(); ++i) {
        // Each palette entry recolours a local copy, and only its first part; a look without parts
        // is placed as it is.
        polytank::SkinLook look = cat.botDefaultBody;
        if (!look.parts.empty()) look.parts.front().color = cat.botPalette[i].ToColor();
        Place(scene, sheet.transform(), "Default_" + std::to_string(i), look, i == 0 ? "bots" : "",
              x0 + kSpacing * 0.8f * static_cast<float>(i), zBots);
    }

    // The shop pictures, in shop order.
    GameObject& canvasObject = scene.CreateUIObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    const std::vector<const SkinDefinition*> all = cat.All();
    const float size = 44.f, gap = 6.f;
    // The last picture has no gap after it: ten take 10 * 50 - 6 = 494. The strip adds 16, which
    // leaves the 8 units at either end that the first picture's offset uses.
    const float width = static_cast<float>(all.size()) * (size + gap) - gap;
    GameObject& strip = scene.CreateUIObject("Pictures", &canvasObject.transform());
    static_cast<RectTransform&>(strip.transform())
        .Place({0.5f, 0.f}, {0.5f, 0.f}, {width + 16.f, size + 16.f}, {0.f, 8.f});
    auto& plate = strip.AddComponent<Image>();
    plate.color = Color(0.2f, 0.24f, 0.3f, 0.85f);
    plate.cornerRadius = 8.f;
    for (std::size_t i = 0; i < all.size(); ++i) {
        GameObject& pic = scene.CreateUIObject(all[i]->row.columnName + " Picture", &strip.transform());
        static_cast<RectTransform&>(pic.transform())
            .Place({0.f, 0.5f}, {0.f, 0.5f}, {size, size}, {8.f + static_cast<float>(i) * (size + gap), 0.f});
        auto& image = pic.AddComponent<Image>();
        // The image keeps a pointer, so the drawn picture has to outlive it.
        image.sprite = &DrawSkinPicture(*all[i]);
        image.preserveAspect = true;
    }
}

} // namespace app
