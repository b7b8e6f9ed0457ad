#include "app/scenarios/MultiplayerScenarios.h"

#include "app/Scenario.h"
#include "app/autoplay/MultiplayerPilot.h"
#include "app/scenes/MatchScene.h"
#include "app/scenes/MultiplayerScene.h"

#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/tank/PlayerMovement.h"
#include "game/tank/UpgradeManager.h"

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace app {

namespace {

/// Gives the player's tank a few levels and knocks it out a few seconds into each life, so the
/// game-over screen comes up with a score on it, again after every restart.
class MultiplayerKnockout : public engine::Component {
    POLY_COMPONENT(MultiplayerKnockout)
public:
    float lifeSeconds = 3.f; // seconds of each life

protected:
    void Update() override {
        engine::GameObject* rules = scene().FindWithTag("GameController");
        auto* gc = rules ? rules->GetComponent<polytank::GameController>() : nullptr;
        polytank::AllReferencesManager* hub = gc ? gc->playerReferencesManager : nullptr;
        if (!hub || !hub->upgradeManager || !hub->playerMovement || !hub->gameObject().activeInHierarchy()) {
            alive_ = 0.f;
            return;
        }
        alive_ += engine::Time::deltaTime();
        if (alive_ < lifeSeconds) return;
        alive_ = 0.f;
        hub->upgradeManager->Debug_EarnLevel(16);
        hub->playerMovement->Die();
    }

private:
    float alive_ = 0.f; // seconds of the current life
};

void BuildStagedKnockout(engine::Scene& scene) {
    BuildMultiplayerScene(scene);
    scene.CreateGameObject("MultiplayerKnockout").AddComponent<MultiplayerKnockout>();
}

/// A scenario that goes straight to the multiplayer scene, built by `build` for this run (the
/// game's scenes are registered afresh for every run).
Scenario MultiplayerScenario(const char* name, const char* description, engine::SceneManager::Builder build) {
    auto start = [build](engine::Scene&) {
        engine::SceneManager::Register(kMultiplayerSceneName, build);
        engine::SceneManager::LoadScene(kMultiplayerSceneName);
    };
    return {name, description, start, MultiplayerPilot::DriveScene, ReportMultiplayer, LoadMatchData};
}

} // namespace

void RegisterMultiplayerScenarios() {
    RegisterScenario(MultiplayerScenario(
        "mp/local", "the multiplayer scene with its world authority on this machine", BuildMultiplayerScene));
    RegisterScenario(MultiplayerScenario(
        "mp/gameover", "the multiplayer scene with a knock-out a few seconds into each life",
        BuildStagedKnockout));
}

} // namespace app
