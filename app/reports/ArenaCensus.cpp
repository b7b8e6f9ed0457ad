#include "app/reports/ArenaCensus.h"

#include "game/match/MatchSession.h"

#include "game/arena/Diamonds_Manager.h"
#include "game/arena/ShapeTakeDamage.h"
#include "game/arena/Shapes_Manager.h"
#include "game/core/ServiceLookup.h"
#include "game/match/AllReferencesManager.h"
#include "game/tank/StatsManager.h"
#include "game/tank/UpgradeManager.h"
#include "game/ui/GameUi_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace app {

namespace {
void Widen(int value, int& lo, int& hi) {
    if (lo < 0 || value < lo) lo = value;
    if (hi < 0 || value > hi) hi = value;
}

/// The ground the camera sees: the screen's corners cast onto the shapes' plane, in order round
/// the quad; false when a corner's ray misses the plane (a camera looking at the sky).
bool ViewFootprint(const engine::Camera& camera, float planeY, std::array<engine::Vector2, 4>& out) {
    const engine::RenderWorld& w = camera.scene().render();
    const float width = static_cast<float>(w.viewportWidth()),
                height = static_cast<float>(w.viewportHeight());
    const std::array<engine::Vector2, 4> corners{{{0.f, 0.f}, {width, 0.f}, {width, height}, {0.f, height}}};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        engine::Vector3 p;
        if (!camera.ScreenToPlane(corners[i], planeY, p)) return false;
        out[i] = {p.x, p.z};
    }
    return true;
}

/// Distance on the ground from `p` to a convex quad (0 inside it).
float DistanceToQuad(const std::array<engine::Vector2, 4>& quad, const engine::Vector2& p) {
    bool inside = true;
    float nearest = std::numeric_limits<float>::max();
    // Which side of an edge is inside depends on the winding; the quad's area sign tells it.
    float area = 0.f;
    for (std::size_t i = 0; i < 4; ++i) {
        const engine::Vector2 a = quad[i], b = quad[(i + 1) % 4];
        area += a.x * b.y - b.x * a.y;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        const engine::Vector2 a = quad[i], b = quad[(i + 1) % 4];
        const engine::Vector2 ab = b - a, ap = p - a;
        if ((ab.x * ap.y - ab.y * ap.x) * area < 0.f) inside = false;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 0.f ? std::clamp(glm::dot(ap, ab) / len2, 0.f, 1.f) : 0.f;
        nearest = std::min(nearest, glm::length(ap - ab * t));
    }
    return inside ? 0.f : nearest;
}
} // namespace

void ArenaCensus::ViewSamples::Add(int shapesInView) {
    ++samples;
    sum += shapesInView;
    Widen(shapesInView, min, max);
    ++histogram[static_cast<std::size_t>(std::clamp(shapesInView, 0, kMaxCount))];
}

int ArenaCensus::ViewSamples::Floor(float fraction) const {
    if (samples == 0) return 0;
    // Walk up from the bottom until more than (1 - fraction) of the samples lie below.
    const double below = (1.0 - static_cast<double>(fraction)) * samples;
    int seen = 0;
    for (int n = 0; n <= kMaxCount; ++n) {
        seen += histogram[static_cast<std::size_t>(n)];
        if (seen > below) return n;
    }
    return kMaxCount;
}

void ArenaCensus::Start() {
    if (!shapes) shapes = polytank::FindService<polytank::Shapes_Manager>(scene(), "Shapes_Manager");
    if (!diamonds) diamonds = polytank::FindService<polytank::Diamonds_Manager>(scene(), "Diamonds_Manager");
    if (!hud) hud = polytank::FindService<polytank::GameUi_Manager>(scene(), "GameUi_Manager");
    // Looked up once: the search tests every component of the scene, and the session is built
    // with the arena.
    if (!session) session = scene().FindObjectOfType<polytank::MatchSession>(true);
}

void ArenaCensus::LateUpdate() {
    if (shapes) Widen(shapesNow, shapesMin, shapesMax);
    if (diamonds && diamonds->DiamondsParent) Widen(diamondsNow, diamondsMin, diamondsMax);
    // Shapes on screen: only while the player plays, since a dead tank's camera shows nothing
    // the player could shoot.
    const float now = engine::Time::time();
    if (shapes && now >= nextViewSample) {
        nextViewSample = now + 1.f;
        const polytank::AllReferencesManager* hub = session ? session->playerHub : nullptr;
        if (hub && hub->gameObject().activeInHierarchy()) {
            // Off-screen shapes stand still, so where they lie now is where the player would find
            // them after driving towards them.
            std::array<engine::Vector2, 4> footprint{};
            const engine::Camera* camera = engine::Camera::main();
            // Tanks and shapes are placed at the same height.
            const float plane = hub->thisTr ? hub->thisTr->position().y : 0.f;
            const bool judgeDrive = camera && hub->statsManager && hub->statsManager->maxVelocity > 0.f &&
                                    ViewFootprint(*camera, plane, footprint);
            int inView = 0;
            float nearest = std::numeric_limits<float>::max();
            for (const auto& [name, values] : shapes->ShapesValues) {
                const polytank::ShapeTakeDamage* shape = values.shapeTakeDamage;
                if (!shape || !shape->gameObject().activeInHierarchy()) continue;
                if (shape->shapeRenderer && shape->shapeRenderer->isVisible()) {
                    ++inView;
                    nearest = 0.f;
                } else if (judgeDrive && nearest > 0.f) {
                    const engine::Vector3 p = shape->transform().position();
                    nearest = std::min(nearest, DistanceToQuad(footprint, {p.x, p.z}));
                }
            }
            viewShapes.Add(inView);
            if (judgeDrive && nearest < std::numeric_limits<float>::max())
                driveTenths.Add(static_cast<int>(std::ceil(nearest / hub->statsManager->maxVelocity * 10.f)));
        }
    }
    if (hud) {
        // The match's counter is zeroed at each restart; keep what earlier matches collected.
        if (hud->Consumables < lastGems) gemsBanked += lastGems;
        lastGems = hud->Consumables;
    }
}

void CensusMark::OnEnable() {
    if (census) ++(kind == Kind::Shape ? census->shapesNow : census->diamondsNow);
}

void CensusMark::OnDisable() {
    if (census) --(kind == Kind::Shape ? census->shapesNow : census->diamondsNow);
}

void ReportArena(engine::Scene& scene, nlohmann::json& report) {
    const ArenaCensus* census = scene.FindObjectOfType<ArenaCensus>(true);
    if (!census) return;
    nlohmann::json& counts = report["counts"];
    counts["shapes"] = census->shapesNow;
    counts["diamonds"] = census->diamondsNow;
    nlohmann::json& range = report["counts_range"];
    range["shapes"] = {census->shapesMin, census->shapesMax};
    range["diamonds"] = {census->diamondsMin, census->diamondsMax};
    if (census->shapes) {
        const auto& d = census->shapes->destroyedByType;
        report["shapes_destroyed"] = {{"Cube", d[0]}, {"Pyramid", d[1]}, {"IcoSphere", d[2]}};
    }
    if (census->viewShapes.samples > 0) {
        const ArenaCensus::ViewSamples& v = census->viewShapes;
        report["view_shapes"] = {
            {"samples", v.samples},
            {"min", v.min},
            {"p5", v.Floor(0.95f)},
            {"mean", static_cast<double>(static_cast<long long>(v.Mean() * 10.0 + 0.5)) / 10.0},
            {"max", v.max}};
    }
    // Seconds, from tenths: the time 95 % of the samples stay within, and the longest.
    const ArenaCensus::ViewSamples& drive = census->driveTenths;
    if (drive.samples > 0)
        report["drive_to_shape"] = {{"samples", drive.samples},
                                    {"mean", std::round(drive.Mean() * 10.0) / 100.0},
                                    {"p95", drive.Floor(0.05f) / 10.0},
                                    {"max", drive.max / 10.0}};
    // An arena without a player (the stress scenarios) has no player figures at all.
    if (census->hud) report["player"]["gems"] = census->gemsBanked + census->hud->Consumables;
    const polytank::MatchSession* session = scene.FindObjectOfType<polytank::MatchSession>(true);
    const polytank::AllReferencesManager* hub = session ? session->playerHub : nullptr;
    if (hub && hub->upgradeManager)
        report["player"]["score"] = static_cast<long long>(hub->upgradeManager->exp);
}

} // namespace app
