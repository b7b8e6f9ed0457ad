/*
 * Registers scenarios that build the match scene and add a director component which brings up the
 * wanted screen. The shot passes from Register through the lambda's capture into the director's
 * public field, which is set before the first Update reads it. From then on Update polls each
 * frame, moves step_ forward as the scene's clock passes set times, and does nothing more once
 * step_ is -1.
 */
#include "app/scenarios/MenuShots.h"

#include "app/Scenario.h"
#include "app/scenes/MatchScene.h"

#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/tank/PlayerMovement.h"
#include "game/tank/UpgradeManager.h"
#include "game/ui/GameUi_Manager.h"
#include "game/ui/Ui_Manager.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace app {

namespace {

enum class Shot { Main, GameOver, PopUp };

/// Walks the menus to the staged screen shortly after the scene starts, through the same
/// operations the screens' buttons run. The screens around the match have their walks in
/// MetaScenarios.
class MenuShotDirector : public engine::Component {
    POLY_COMPONENT(MenuShotDirector)
public:
    Shot shot = Shot::Main;

protected:
    void Update() override {
        polytank::Ui_Manager* ui = Menus();
        if (!ui || step_ < 0) return;
        const float now = engine::Time::time();
        switch (shot) {
        case Shot::Main:
            // The main menu needs no walk, so the director only marks itself finished.
            step_ = -1;
            break;
        case Shot::GameOver:
        case Shot::PopUp:
            PlayAndFall(*ui, now);
            break;
        }
    }

private:
    polytank::Ui_Manager* Menus() const {
        engine::GameObject* o = scene().FindWithTag("Ui_Manager");
        return o ? o->GetComponent<polytank::Ui_Manager>() : nullptr;
    }

    /// A match that ends at a new best with gems collected.
    void PlayAndFall(polytank::Ui_Manager& ui, float now) {
        polytank::AllReferencesManager* hub =
            ui.gameController ? ui.gameController->playerReferencesManager : nullptr;
        // Returning with step_ unchanged means the same step is tried again next frame, until the
        // tank's parts exist.
        if (!hub || !hub->upgradeManager || !hub->playerMovement) return;
        if (step_ == 0 && now >= 0.3f) {
            if (shot == Shot::GameOver) ui.popUpVideoCnt = 1; // the screen alone, no offer over it
            ui.StartMatchAtOnce();
            step_ = 1;
        } else if (step_ == 1 && now >= 0.6f) {
            // The level and the gems are given before Die, so that they already count when the
            // match ends. The 0.6 s mark leaves the match started at 0.3 s some frames to run
            // first.
            hub->upgradeManager->Debug_EarnLevel(27);
            if (ui.gameUi_Manager) ui.gameUi_Manager->Consumables = 12;
            hub->playerMovement->Die();
            step_ = -1;
        }
    }

    int step_ = 0; // -1 once staged
};

void Register(const char* name, const char* description, Shot shot) {
    RegisterScenario({name, description,
                      [shot](engine::Scene& scene) {
                          BuildMatchScene(scene);
                          scene.CreateGameObject("MenuShotDirector").AddComponent<MenuShotDirector>().shot =
                              shot;
                      },
                      nullptr, ReportMatch, LoadMatchData});
}

} // namespace

void RegisterMenuShots() {
    Register("menu/main", "the main menu over the live arena", Shot::Main);
    Register("menu/gameover", "the game-over screen after a match that set a new best", Shot::GameOver);
    Register("menu/popup", "the reward pop-up over the game-over screen", Shot::PopUp);
}

} // namespace app
