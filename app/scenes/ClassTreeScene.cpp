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
constexpr int kPerRow = 12;         // a larger stage wraps onto further rows of even length
constexpr float kTankScale = 0.45f; // the root scale: a little under a new tank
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

    // Rows: each stage starts a new row; a stage of more than kPerRow classes is split into
    // rows of even length, so the branches stay in catalogue order from left to right.
    std::map<int, std::vector<int>> byStage;
    for (std::size_t i = 0; i < catalogue.classes.size(); ++i)
        byStage[catalogue.StageOf(static_cast<int>(i))].push_back(static_cast<int>(i));
    std::vector<std::vector<int>> rows;
    for (const auto& [stage, members] : byStage) {
        const std::size_t count = (members.size() + kPerRow - 1) / kPerRow;
        const std::size_t perRow = (members.size() + count - 1) / count;
        for (std::size_t at = 0; at < members.size(); at += perRow)
            rows.emplace_back(members.begin() + static_cast<std::ptrdiff_t>(at),
                              members.begin() +
                                  static_cast<std::ptrdiff_t>(std::min(at + perRow, members.size())));
    }
    std::size_t widest = 1;
    for (const auto& row : rows)
        widest = std::max(widest, row.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const polytank::BaseUpgrade& bu = catalogue.classes[static_cast<std::size_t>(rows[r][c])];
            const float x = (static_cast<float>(c) - 0.5f * static_cast<float>(rows[r].size() - 1)) * kColumn;
            const float z = (0.5f * static_cast<float>(rows.size() - 1) - static_cast<float>(r)) * kRow;
            GameObject& tank = scene.Instantiate(*ctx.tankTemplate, {x, 0.5f, z}, Quat::Identity());
            tank.SetName(bu.name);
            tank.transform().SetLocalScale(Vector3(kTankScale));
            if (Transform* set = tank.transform().Find("Turret/Upgrades/" + bu.name))
                set->gameObject().SetActive(true);
            GameObject& label = scene.CreateGameObject(bu.name + " label", &tank.transform());
            label.transform().SetLocalPosition({0.f, 0.f, -2.2f}); // under the body, in the tank's units
            auto& text = label.AddComponent<TextMesh>();
            text.text = bu.title;
            text.characterSize = 0.75f;
        }
    }

    GameObject& cam = scene.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    auto& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = 50.f;
    // High enough that the widest row and all rows fit a 16:9 view.
    const float halfView = std::tan(engine::Mathf::Deg2Rad * camera.fieldOfView * 0.5f);
    const float width = static_cast<float>(widest) * kColumn + 1.f;
    const float depth = static_cast<float>(rows.size()) * kRow + 1.f;
    const float height = std::max(width / (2.f * halfView * 16.f / 9.f), depth / (2.f * halfView));
    cam.transform().SetPosition({0.f, height, -0.4f});
    cam.transform().SetRotation(Quat::Euler(89.f, 0.f, 0.f));

    GameObject& floor = scene.CreateGameObject("Floor");
    floor.transform().SetPosition({0.f, -0.05f, 0.f});
    floor.transform().SetLocalScale({200.f, 0.1f, 200.f});
    auto& ground = floor.AddComponent<MeshRenderer>();
    ground.mesh = MeshKind::Cube;
    ground.material.color = Color(0.86f, 0.88f, 0.90f);
}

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
    i = (i + kColumns - 1) / kColumns * kColumns;
    for (const polytank::BuffInfo& b : catalogue.buffs)
        cell(i++, b.sprite, b.title);
}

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
