#include "app/reports/ArenaCensus.h"

#include "game/match/MatchSession.h"

#include "game/arena/Diamonds_Manager.h"
#include "game/arena/ShapeTakeDamage.h"
#include "game/arena/Shapes_Manager.h"
#include "game/core/ServiceLookup.h"
#include "game/match/AllReferencesManager.h"
#include "game/tank/UpgradeManager.h"
#include "game/ui/GameUi_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace app {

namespace {
void Widen(int value, int& lo, int& hi) {
    if (lo < 0 || value < lo) lo = value;
    if (hi < 0 || value > hi) hi = value;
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
            int inView = 0;
            for (const auto& [name, values] : shapes->ShapesValues) {
                const polytank::ShapeTakeDamage* shape = values.shapeTakeDamage;
                if (shape && shape->shapeRenderer && shape->gameObject().activeInHierarchy() &&
                    shape->shapeRenderer->isVisible())
                    ++inView;
            }
            viewShapes.Add(inView);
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
    // An arena without a player (the stress scenarios) has no player figures at all.
    if (census->hud) report["player"]["gems"] = census->gemsBanked + census->hud->Consumables;
    const polytank::MatchSession* session = scene.FindObjectOfType<polytank::MatchSession>(true);
    const polytank::AllReferencesManager* hub = session ? session->playerHub : nullptr;
    if (hub && hub->upgradeManager)
        report["player"]["score"] = static_cast<long long>(hub->upgradeManager->exp);
}

} // namespace app
