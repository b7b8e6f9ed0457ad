/*
 * Registers three variants of the match scene that differ in the Shot handed to a director
 * component. The builder makes the ordinary match, tells its session to spawn the player at the
 * start and adds the director. Once half a second of scene time has passed and the player's hub is
 * available, the director applies the levels, upgrades or class of its shot, a single time, and is
 * idle from then on.
 */
#include "app/scenarios/ArenaShots.h"

#include "app/Scenario.h"
#include "app/scenes/MatchScene.h"
#include "game/match/MatchSession.h"

#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/tank/UpgradeManager.h"
#include "game/ui/GameUi_Manager.h"
#include "game/weapons/MobGeneratingManager.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace app {

namespace {

enum class Shot { LevelUp, ClassChoice, Drones };

/// Brings the player's tank to the staged moment shortly after the match starts, in the
/// middle of the floor where the camera looks before it follows anyone.
class ArenaShotDirector : public engine::Component {
    POLY_COMPONENT(ArenaShotDirector)
public:
    Shot shot = Shot::LevelUp;

protected:
    // A missing session, hub, upgrade manager or game controller returns before done_ is set, so
    // the next frame tries again. Once done_ is set the staging cannot repeat, which would
    // otherwise earn the levels anew every frame.
    void Update() override {
        if (done_ || engine::Time::time() < 0.5f) return;
        const polytank::MatchSession* session = scene().FindObjectOfType<polytank::MatchSession>(true);
        polytank::AllReferencesManager* hub = session ? session->playerHub : nullptr;
        polytank::UpgradeManager* um = hub ? hub->upgradeManager : nullptr;
        if (!um || !hub->gameController) return;
        done_ = true;
        // A tank that already has a class is not reset.
        if (!um->currentBaseUpgrade) um->Reset();
        if (hub->thisTr) hub->thisTr->SetPosition({0.f, 0.5f, 2.f});
        switch (shot) {
        case Shot::LevelUp:
            um->Debug_EarnLevel(11);
            // Spends six points, two on reload, two on bullet damage and one each on bullet speed
            // and health. The scenario's description promises points left over, so keep this list
            // shorter than what the levels above earn.
            for (polytank::UpgradeType t :
                 {polytank::UpgradeType::RELOAD, polytank::UpgradeType::RELOAD,
                  polytank::UpgradeType::BULLET_DAMAGE, polytank::UpgradeType::BULLET_DAMAGE,
                  polytank::UpgradeType::BULLET_SPEED, polytank::UpgradeType::MAX_HEALTH})
                um->Upgrade(t);
            break;
        case Shot::ClassChoice:
            um->Debug_EarnLevel(14);
            break;
        case Shot::Drones:
            // Earns as many levels as ClassChoice, but then closes the panel and sets the class
            // directly, so the choice does not stay open.
            um->Debug_EarnLevel(14);
            // As if the player had picked it from the offer.
            if (hub->gameUi_Manager) hub->gameUi_Manager->CloseUpgradePanel();
            // A null result leaves the tank in the class it has.
            if (polytank::BaseUpgrade* drones = hub->gameController->GetUpgradeByName("Locus"))
                um->SetBaseUpgrade(drones);
            // Begin is skipped when the manager is already playing, so the drones are not started
            // a second time.
            if (hub->mobGeneratingManager && !hub->mobGeneratingManager->canPlay)
                hub->mobGeneratingManager->Begin();
            break;
        }
    }

private:
    bool done_ = false;
};

void Register(const char* name, const char* description, Shot shot) {
    // The builder is stored and runs after Register has returned, so it captures the shot by
    // value.
    RegisterScenario({name, description,
                      [shot](engine::Scene& scene) {
                          // The match has to be built first, because the session is then looked up
                          // in the scene.
                          BuildMatchScene(scene);
                          // The staged moment is in a match: it starts at once, past the menus.
                          if (auto* session = scene.FindObjectOfType<polytank::MatchSession>(true))
                              session->spawnOnStart = true;
                          // The shot is set right after the component is added; left at its
                          // default, the director would stage LevelUp.
                          scene.CreateGameObject("ArenaShotDirector").AddComponent<ArenaShotDirector>().shot =
                              shot;
                      },
                      nullptr, ReportMatch, LoadMatchData});
}

} // namespace

void RegisterArenaShots() {
    Register("arena/levelup", "the match with the player at level 12 and points left to spend",
             Shot::LevelUp);
    Register("arena/classchoice", "the match with the player offered its first class", Shot::ClassChoice);
    Register("arena/drones", "the match with the player in a drone class, its drones out", Shot::Drones);
}

} // namespace app
