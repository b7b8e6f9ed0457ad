#pragma once
// The permanent-upgrades screen: the eight stats the player's tank starts a match with, each at
// the top of the permanent table and marked Maxed, a row of lit stars and the gem count.

#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace polytank {

struct BaseUpgrade;
class Audio_Manager;
class GameController;

struct UpgradeStats_Gui {
    /// One stat's row. Its widgets are found from the row's root: in the depth-first list of its
    /// transforms the info label is at 2, the upgrade button at 3, the price label at 4 and the
    /// check image at 6.
    struct UpgradesValues {
        engine::GameObject* Panel = nullptr;
        engine::Button* upgrade_Btn = nullptr;
        engine::Text* info_Txt = nullptr;
        engine::Text* price_Txt = nullptr;
        engine::Image* check_Img = nullptr;
        /// Finds the four widgets; false (and logged) when the row's layout lacks one.
        bool InitValues();
    };

    engine::GameObject* thisPanel = nullptr;
    engine::CanvasGroup* thisCanvasGroup = nullptr;
    std::vector<engine::CanvasGroup*> StarsCanvasGroup; // lit at alpha 1, dim at 0.4
    UpgradesValues HealthValues, HealValues, SpeedValues, BodyDamageValues, DamageValues, AttackSpeedValues,
        BulletSpeedValues, BulletPenetrationValues;
    engine::Button* back_Btn = nullptr;
    engine::Text* consumables_Txt = nullptr;
    const BaseUpgrade* simpleCannon = nullptr; // the starting class the rows add to
};

class UpgradeStatsScreen : public engine::Component {
    POLY_COMPONENT(UpgradeStatsScreen)
public:
    UpgradeStats_Gui upgradeStas_Gui;
    GameController* gameController = nullptr;
    Audio_Manager* audio_Manager = nullptr;
    /// The change back to the main menu (a cover fade); unset, the panel switches off at once.
    std::function<void()> closeTransition;

    /// Finds every row's widgets (Health, Heal, Speed, Damage, Body Damage, Attack Speed,
    /// Bullet Speed, Bullet Penetration) and binds the back button.
    void InitRows();
    /// Fills the eight rows with the top permanent level, then lights the stars.
    void SetUpgradeValues();
    void SetStars();
    /// Refreshes the gem label and the rows before the screen is shown (the opening transition is the
    /// caller's).
    void OpenUpgradeStats();
    void CloseUpgradeStats();

    /// The info text of one row: label, the value with one decimal, and the red Maxed mark.
    static std::string InfoText(std::string_view label, float value);

protected:
    /// Finds the rows and fills them.
    void Start() override;

private:
    bool started_ = false;
};

} // namespace polytank
