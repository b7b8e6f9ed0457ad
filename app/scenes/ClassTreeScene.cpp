/*
 * Lays out the whole class catalogue for viewing, as real tanks seen from above or as a flat sheet
 * of icons, and writes a JSON summary of it. The tank sheet copies the match's own tank template
 * once per class, switches on that class's cannon set and groups the copies by stage. A layout
 * component on the camera holds pointers to those tanks, places them in rows and sets the camera's
 * height, and does so again when the view's shape changes. The template has to be built before the
 * copies, and the groups filled before the first layout.
 */
#include "app/scenes/ClassTreeScene.h"

#include "app/art/CatalogueIcons.h"
#include "app/scenes/MatchBuilders.h"
#include "app/scenes/MatchScene.h"

#include "game/match/GameController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace app {

using namespace engine;

namespace {
constexpr float kColumn = 3.f;      // spacing of tanks within a row, world units
constexpr float kRow = 3.6f;        // spacing of the rows
constexpr int kMinPerRow = 4;       // the narrowest rows a stage is split into
constexpr int kMaxPerRow = 12;      // the widest
constexpr float kTankScale = 0.45f; // the root scale: a little under a new tank
// Used both to set up the camera and to work out how high it must hang, so the two cannot drift
// apart.
constexpr float kFov = 50.f;        // the camera's vertical view, degrees

/// Lays the sheet out for the view's shape: each stage starts a new row and a larger stage is
/// split into rows of even length, as wide as makes the tanks largest in the view, so a wide
/// window gets long rows and a phone held upright gets more, shorter ones. It lays the sheet
/// out again whenever the window's shape changes.
class ClassSheetLayout : public Component {
    POLY_COMPONENT(ClassSheetLayout)
public:
    // Plain pointers that are not owned: the tanks must stay alive as long as this component may
    // lay them out.
    std::vector<std::vector<Transform*>> stages; // the tanks of each stage, in catalogue order
    Camera* camera = nullptr;

    // Tries each row length and keeps the one that lets the camera hang lowest. For one stage of
    // 12 at 16:9, rows of 12 need a height of about 22.3 for their width, rows of 4 about 12.7 for
    // their depth, and rows of 6 about 11.5, so 6 wins. The aspect must be above zero, as it is
    // divided by.
    void Layout(float aspect) {
        aspect_ = aspect;
        const float halfView = std::tan(Mathf::Deg2Rad * kFov * 0.5f);
        int bestPerRow = kMaxPerRow;
        float bestHeight = 0.f;
        for (int perRow = kMinPerRow; perRow <= kMaxPerRow; ++perRow) {
            std::size_t widest = 1, rows = 0;
            Split(perRow, [&](std::size_t, std::size_t, std::size_t count) {
                widest = std::max(widest, count);
                ++rows;
            });
            const float width = static_cast<float>(widest) * kColumn + 1.f;
            const float depth = static_cast<float>(rows) * kRow + 1.f;
            // From height h the camera sees 2 * h * tan(25°) in depth and that times the aspect
            // across. The larger of the two needs wins, so that both fit.
            const float height = std::max(width / (2.f * halfView * aspect), depth / (2.f * halfView));
            // The first length is taken whatever its height, because the best height starts at 0.
            // On a tie the shorter rows stay.
            if (perRow == kMinPerRow || height < bestHeight) {
                bestHeight = height;
                bestPerRow = perRow;
            }
        }
        // The rows are counted before any tank is placed, since centring the sheet needs the
        // total.
        std::size_t rows = 0;
        Split(bestPerRow, [&](std::size_t, std::size_t, std::size_t) { ++rows; });
        std::size_t row = 0;
        Split(bestPerRow, [&](std::size_t stage, std::size_t first, std::size_t count) {
            for (std::size_t c = 0; c < count; ++c) {
                // Centres each row on x 0 by its own count: three tanks stand at -3, 0 and 3. The
                // rows do the same in z, with the first one farthest up.
                const float x = (static_cast<float>(c) - 0.5f * static_cast<float>(count - 1)) * kColumn;
                const float z = (0.5f * static_cast<float>(rows - 1) - static_cast<float>(row)) * kRow;
                stages[stage][first + c]->SetPosition({x, 0.5f, z});
            }
            ++row;
        });
        // The small step back makes up for the camera's tilt of one degree off vertical, which
        // moves the centre of its view up the sheet by about 0.0175 of its height.
        if (camera) camera->transform().SetPosition({0.f, bestHeight, -0.4f});
    }

protected:
    void LateUpdate() override {
        if (!camera) return;
        const float aspect = camera->aspect();
        // The exact comparison is enough, as it only asks whether the value differs from the one
        // last used. A view without a valid shape is skipped.
        if (aspect > 0.f && aspect != aspect_) Layout(aspect);
    }

private:
    /// Calls `row(stage, first, count)` for each row, top to bottom.
    template <class Row> void Split(int perRow, Row&& row) const {
        const std::size_t most = static_cast<std::size_t>(perRow);
        for (std::size_t stage = 0; stage < stages.size(); ++stage) {
            const std::size_t size = stages[stage].size();
            // An empty stage would give a count of 0 and a division by zero below.
            if (size == 0) continue;
            // Both divisions round up. With 13 tanks and at most 12 per row this gives 2 rows of
            // length 7, so 7 and 6 and not 12 and 1.
            const std::size_t count = (size + most - 1) / most;
            const std::size_t length = (size + count - 1) / count;
            for (std::size_t at = 0; at < size; at += length)
                row(stage, at, std::min(length, size - at));
        }
    }

    float aspect_ = 0.f;
};
} // namespace

void BuildClassTreeScene(Scene& scene) {
    const polytank::ClassCatalogue& catalogue = MatchCatalogue();
    MatchContext ctx{scene, catalogue, scene.seed()};
    // The drone classes register their drones with the match rules, so the sheet has them too.
    GameObject& rules = scene.CreateGameObject("GameController");
    rules.SetTag("GameController");
    rules.AddComponent<polytank::GameController>().baseUpgrades = catalogue.classes;
    BuildTankTemplate(ctx);
    if (!ctx.tankTemplate) return;

    GameObject& cam = scene.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    auto& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = kFov;
    cam.transform().SetRotation(Quat::Euler(89.f, 0.f, 0.f));
    auto& layout = cam.AddComponent<ClassSheetLayout>();
    layout.camera = &camera;

    // The map sorts by stage number, so rows run from the earliest stage down, and a stage without
    // classes takes no row.
    std::map<int, std::vector<int>> byStage;
    for (std::size_t i = 0; i < catalogue.classes.size(); ++i)
        byStage[catalogue.StageOf(static_cast<int>(i))].push_back(static_cast<int>(i));
    for (const auto& [stage, members] : byStage) {
        std::vector<Transform*>& tanks = layout.stages.emplace_back();
        for (int index : members) {
            const polytank::BaseUpgrade& bu = catalogue.classes[static_cast<std::size_t>(index)];
            // The position is only a start; the layout moves each tank to its place.
            GameObject& tank = scene.Instantiate(*ctx.tankTemplate, {0.f, 0.5f, 0.f}, Quat::Identity());
            tank.SetName(bu.name);
            tank.transform().SetLocalScale(Vector3(kTankScale));
            // The template has every cannon set switched off, so only this class's set shows. The
            // path must match the names used when the template was built; if it is not found, the
            // tank stands without cannons.
            if (Transform* set = tank.transform().Find("Turret/Upgrades/" + bu.name))
                set->gameObject().SetActive(true);
            GameObject& label = scene.CreateGameObject(bu.name + " label", &tank.transform());
            label.transform().SetLocalPosition({0.f, 0.f, -2.2f}); // under the body, in the tank's units
            auto& text = label.AddComponent<TextMesh>();
            text.text = bu.title;
            text.characterSize = 0.75f;
            tanks.push_back(&tank.transform());
        }
    }
    layout.Layout(16.f / 9.f); // until the first frame tells the view's shape

    GameObject& floor = scene.CreateGameObject("Floor");
    floor.transform().SetPosition({0.f, -0.05f, 0.f});
    floor.transform().SetLocalScale({200.f, 0.1f, 200.f});
    auto& ground = floor.AddComponent<MeshRenderer>();
    ground.mesh = MeshKind::Cube;
    ground.material.color = Color(0.86f, 0.88f, 0.90f);
}

// Works on its own copy of the catalogue, and the icons must be attached before the cells read
// their sprites.
void BuildIconSheetScene(Scene& scene) {
    polytank::ClassCatalogue catalogue = MatchCatalogue();
    AttachIcons(catalogue.classes, catalogue, catalogue.buffs);
    GameObject& cam = scene.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>().backgroundColor = Color(0.20f, 0.22f, 0.27f);
    GameObject& canvasObject = scene.CreateUIObject("Canvas");
    canvasObject.AddComponent<Canvas>().referenceResolution = {1280.f, 720.f};
    constexpr int kColumns = 12;
    constexpr float kCell = 104.f, kTop = 20.f, kLeft = 16.f;
    // Turns a running index into a cell, left to right and then down: index 13 is column 1 of row
    // 1, at x 120 and y -124. Twelve columns end at 1264 of the canvas's 1280.
    auto cell = [&](int i, Sprite* sprite, const std::string& title) {
        const float x = kLeft + static_cast<float>(i % kColumns) * kCell;
        const float y = -kTop - static_cast<float>(i / kColumns) * kCell;
        GameObject& icon = scene.CreateUIObject(title + " icon", &canvasObject.transform());
        auto& rect = static_cast<RectTransform&>(icon.transform());
        rect.Place({0.f, 1.f}, {0.5f, 0.5f}, {72.f, 72.f}, {x + 52.f, y - 36.f});
        auto& image = icon.AddComponent<Image>();
        image.sprite = sprite;
        image.preserveAspect = true;
        GameObject& label = scene.CreateUIObject(title + " title", &canvasObject.transform());
        static_cast<RectTransform&>(label.transform())
            .Place({0.f, 1.f}, {0.5f, 0.5f}, {kCell, 20.f}, {x + 52.f, y - 84.f});
        auto& text = label.AddComponent<Text>();
        text.text = title;
        text.fontSize = 15.f;
        text.alignment = TextAnchor::MiddleCenter;
    };
    int i = 0;
    for (const polytank::BaseUpgrade& bu : catalogue.classes)
        cell(i++, bu.sprite, bu.title);
    // Rounds up to a full row so the buffs start on a fresh line: 14 becomes 24, while 24 stays.
    i = (i + kColumns - 1) / kColumns * kColumns;
    for (const polytank::BuffInfo& b : catalogue.buffs)
        cell(i++, b.sprite, b.title);
}

// Relies on the cannon lists running parallel to the classes; the barrel count is the length of a
// class's list, spikes included.
void ReportClassTree(Scene& scene, nlohmann::json& report) {
    (void)scene;
    const polytank::ClassCatalogue& catalogue = MatchCatalogue();
    nlohmann::json classes = nlohmann::json::array();
    for (std::size_t i = 0; i < catalogue.classes.size(); ++i)
        classes.push_back({{"class", catalogue.classes[i].name},
                           {"stage", catalogue.StageOf(static_cast<int>(i))},
                           {"barrels", catalogue.cannons[i].size()}});
    report["classes"] = std::move(classes);
}

} // namespace app
