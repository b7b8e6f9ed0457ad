/*
 * Fills eight stat rows with the values of a fully upgraded tank and marks them as finished. Start
 * looks up each row's widgets by position and then fills them; opening the screen reads the gem
 * count and fills them again. The kRows table ties each row's widgets to a label, a base field and
 * an upgrade function, so SetUpgradeValues handles all rows in a single loop.
 */
#include "game/meta/UpgradeStatsScreen.h"

#include "game/core/BaseUpgrade.h"
#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/meta/ScreenControls.h"
#include "game/persistence/Prefs_Saves.h"
#include "game/presentation/Audio_Manager.h"
#include "game/tank/StatsManager.h"
#include "game/tank/UpgradeStats.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <cstdio>

namespace polytank {

namespace {

// Members are named by pointer, so one loop can pick the row from the screen's widgets and the
// base value from a class. A new stat needs an entry in kRows and one in kInitOrder; without the
// latter its widgets stay null and its row is left unfilled.
struct RowSpec {
    UpgradeStats_Gui::UpgradesValues UpgradeStats_Gui::*row;
    const char* label;
    float BaseUpgrade::*base;
    float (*table)(int index);
};

// In the screen's order, top to bottom.
const RowSpec kRows[] = {
    {&UpgradeStats_Gui::HealthValues, "Health : ", &BaseUpgrade::maxHealth, &UpgradeStats::ReturnHealthValue},
    {&UpgradeStats_Gui::HealValues, "Heal : ", &BaseUpgrade::healthRegen, &UpgradeStats::ReturnHealValue},
    {&UpgradeStats_Gui::SpeedValues, "Speed : ", &BaseUpgrade::movementSpeed,
     &UpgradeStats::ReturnSpeedValue},
    {&UpgradeStats_Gui::BodyDamageValues, "Body Damage : ", &BaseUpgrade::bodyDamange,
     &UpgradeStats::ReturnBodyDamageValue},
    {&UpgradeStats_Gui::DamageValues, "Damage : ", &BaseUpgrade::bulletDamage,
     &UpgradeStats::ReturnDamageValue},
    {&UpgradeStats_Gui::AttackSpeedValues, "Attack Speed : ", &BaseUpgrade::reload,
     &UpgradeStats::ReturnAttackSpeedValue},
    {&UpgradeStats_Gui::BulletSpeedValues, "Bullet Speed : ", &BaseUpgrade::bulletSpeed,
     &UpgradeStats::ReturnBulletSpeedValue},
    {&UpgradeStats_Gui::BulletPenetrationValues, "Bullet Penetration : ", &BaseUpgrade::penetration,
     &UpgradeStats::ReturnBulletPenetrationValue},
};

// The order the rows' widgets are looked up in at start.
UpgradeStats_Gui::UpgradesValues UpgradeStats_Gui::*const kInitOrder[] = {
    &UpgradeStats_Gui::HealthValues,      &UpgradeStats_Gui::HealValues,
    &UpgradeStats_Gui::SpeedValues,       &UpgradeStats_Gui::DamageValues,
    &UpgradeStats_Gui::BodyDamageValues,  &UpgradeStats_Gui::AttackSpeedValues,
    &UpgradeStats_Gui::BulletSpeedValues, &UpgradeStats_Gui::BulletPenetrationValues};

} // namespace

bool UpgradeStats_Gui::UpgradesValues::InitValues() {
    if (!Panel) return false;
    std::vector<engine::Transform*> parts;
    DepthFirstTransforms(Panel->transform(), parts);
    // The highest index read below is 6, so at least 7 transforms are needed. On this early exit
    // the pointers keep their values, null at first, and SetUpgradeValues skips null ones.
    if (parts.size() <= 6) {
        engine::Log::Error("UpgradeStats",
                           "row " + Panel->name() + " lacks its label, button, price or check");
        return false;
    }
    info_Txt = parts[2]->gameObject().GetComponent<engine::Text>();
    upgrade_Btn = parts[3]->gameObject().GetComponent<engine::Button>();
    price_Txt = parts[4]->gameObject().GetComponent<engine::Text>();
    check_Img = parts[6]->gameObject().GetComponent<engine::Image>();
    return info_Txt && upgrade_Btn && check_Img;
}

// The value is rounded to one decimal, so 7.26 reads 7.3. The colour tag needs rich text switched
// on in the label that shows it.
std::string UpgradeStatsScreen::InfoText(std::string_view label, float value) {
    char number[32];
    std::snprintf(number, sizeof number, "%.1f", static_cast<double>(value));
    return std::string(label) + number + "  <color=red>Maxed</color>";
}

void UpgradeStatsScreen::Start() {
    if (started_) return;
    started_ = true;
    InitRows();
    SetUpgradeValues();
}

// A row that fails its lookup does not stop the others, as the results are not used here.
void UpgradeStatsScreen::InitRows() {
    for (auto member : kInitOrder)
        (upgradeStas_Gui.*member).InitValues();
    BindWithClick(
        upgradeStas_Gui.back_Btn, [this] { CloseUpgradeStats(); }, audio_Manager);
}

void UpgradeStatsScreen::SetUpgradeValues() {
    // The last index of the price list also serves as the top level in the stat tables: with five
    // prices, for example, each table is asked for index 4.
    const int top = static_cast<int>(UpgradeStats::prices.size()) - 1;
    // Stands in when no starting class is set, so the rows then add to a default BaseUpgrade's
    // values.
    const BaseUpgrade fallback;
    const BaseUpgrade& base = upgradeStas_Gui.simpleCannon ? *upgradeStas_Gui.simpleCannon : fallback;
    for (const RowSpec& spec : kRows) {
        UpgradeStats_Gui::UpgradesValues& row = upgradeStas_Gui.*spec.row;
        // A base of 50 and a table value of 20, for example, show as 70.0.
        const float value = base.*spec.base + spec.table(top);
        if (row.info_Txt) {
            row.info_Txt->richText = true;
            row.info_Txt->text = InfoText(spec.label, value);
        }
        if (row.upgrade_Btn) row.upgrade_Btn->gameObject().SetActive(false);
        if (row.check_Img) row.check_Img->gameObject().SetActive(true);
    }
    SetStars();
}

void UpgradeStatsScreen::SetStars() {
    // A null link anywhere in this chain skips the SetUpgradeLevels call; the stars are lit below
    // either way.
    if (gameController && gameController->playerReferencesManager &&
        gameController->playerReferencesManager->statsManager)
        gameController->playerReferencesManager->statsManager->SetUpgradeLevels();
    for (engine::CanvasGroup* star : upgradeStas_Gui.StarsCanvasGroup)
        if (star) star->alpha = 0.4f;
    // Every stat stands at its top level, so every star is lit whatever the HUD counted.
    for (engine::CanvasGroup* star : upgradeStas_Gui.StarsCanvasGroup)
        if (star) star->alpha = 1.f;
}

void UpgradeStatsScreen::OpenUpgradeStats() {
    // Read afresh at each opening; Start does not fill this label.
    if (upgradeStas_Gui.consumables_Txt)
        upgradeStas_Gui.consumables_Txt->text = std::to_string(Prefs_Saves::LoadConsumables());
    SetUpgradeValues();
}

void UpgradeStatsScreen::CloseUpgradeStats() {
    ChangeScreen(closeTransition, upgradeStas_Gui.thisPanel, nullptr);
}

} // namespace polytank
