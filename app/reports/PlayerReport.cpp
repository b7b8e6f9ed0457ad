/*
 * Collects the player's figures, starting from two objects found by tag. The bullet pool gives its
 * counts on its own; volleys, kills and deaths are reached through the rules object's player hub.
 * Without that hub the function stops early, which leaves out the autoplayer's figures as well.
 */
#include "app/reports/PlayerReport.h"

#include "app/autoplay/Autoplayer.h"

#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/match/GameValues_Manager.h"
#include "game/tank/PlayerMovement.h"
#include "game/weapons/BulletPoolManager.h"
#include "game/weapons/ShootManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace app {

void ReportPlayer(engine::Scene& scene, nlohmann::json& report) {
    engine::GameObject* poolObject = scene.FindWithTag("BulletPoolManager");
    if (const auto* pool = poolObject ? poolObject->GetComponent<polytank::BulletPoolManager>() : nullptr) {
        report["counts"]["bullets_in_flight"] = pool->CountInFlight();
        report["counts"]["bullets_pooled"] = pool->CountPooled();
    }
    engine::GameObject* rulesObject = scene.FindWithTag("GameController");
    const auto* rules = rulesObject ? rulesObject->GetComponent<polytank::GameController>() : nullptr;
    const polytank::AllReferencesManager* hub = rules ? rules->playerReferencesManager : nullptr;
    if (!hub) return;
    if (hub->shootManager) report["volleys"] = hub->shootManager->volleysFired;
    if (hub->playerMovement) {
        report["player"]["kills"] = hub->playerMovement->kills;
        report["player"]["deaths"] = hub->playerMovement->deaths;
    }
    // The autoplayer comes from a static accessor, not from the scene, so the scenes are compared
    // to keep the figures of one playing elsewhere out of this report.
    if (const Autoplayer* a = Autoplayer::Current(); a && &a->scene() == &scene) {
        // The skill is rounded to two decimals, so 0.756 becomes 76 and then 0.76. Dividing by a
        // double avoids the stray digits a float would show once widened.
        report["autoplay"] = {{"points_spent", a->pointsSpent},
                              {"classes_taken", a->classesTaken},
                              {"buffs_taken", a->buffsTaken},
                              {"dodges", a->dodges},
                              {"skill", std::round(a->skill * 100.f) / 100.0}};
        // Without a goal both keys are absent, so a reader can tell "no goal" from "goal not
        // reached".
        if (!a->goal.empty()) {
            report["autoplay"]["goal"] = a->goal;
            report["autoplay"]["goal_reached"] = a->goalReached;
        }
    }
}

} // namespace app
