// The game-over screen's two rewards, revive and free gems: each granted at once when pressed,
// once per match (revives included), and offered again by a small pop-up while still unused.
#include "game/ui/Ui_Manager.h"

#include "game/persistence/Prefs_Saves.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace polytank {

namespace {

// The interactable flag doubles as the record that a reward is spent: Available reads it, and
// ResetAdButtons sets it again. The alpha only changes the look.
void Use(engine::CanvasGroup* group, float alpha) {
    if (!group) return;
    group->interactable = false;
    group->alpha = alpha;
}

// Without a canvas group, the button's active state alone decides.
bool Available(const engine::Button* button, const engine::CanvasGroup* group) {
    return button && button->gameObject().activeSelf() && (!group || group->interactable);
}

} // namespace

void Ui_Manager::AdLogic() {
    RewardedCompleted();
}

// Grants whatever Last_AdButton names, so that must be set before the call. Any value other than
// Revive leads to the gems.
void Ui_Manager::RewardedCompleted() {
    if (Last_AdButton == LastPressed_AdButton::Revive) {
        Use(gameOver_Gui.reviveCanvasGroup, gameOver_Gui.alphaAdButtons);
        Revive();
    } else {
        Use(gameOver_Gui.consumablesCanvasGroup, gameOver_Gui.alphaAdButtons);
        Prefs_Saves::SaveConsumables(gameOver_Gui.finalReward);
        ++flow.free_gems;
        flow.gems_granted += gameOver_Gui.finalReward;
    }
    // Switches both buttons on again, which does not renew a spent reward because its group stays
    // non-interactable.
    IsRewardedVideo_Available();
    FlushStore();
}

void Ui_Manager::IsRewardedVideo_Available() {
    SetState_RewardedButtons(true);
}

void Ui_Manager::SetState_RewardedButtons(bool state) {
    if (gameOver_Gui.revive_Btn) gameOver_Gui.revive_Btn->gameObject().SetActive(state);
    if (gameOver_Gui.consumables_Btn) gameOver_Gui.consumables_Btn->gameObject().SetActive(state);
}

void Ui_Manager::ResetAdButtons() {
    for (engine::CanvasGroup* group : {gameOver_Gui.reviveCanvasGroup, gameOver_Gui.consumablesCanvasGroup}) {
        if (!group) continue;
        group->interactable = true;
        group->alpha = 1.f;
    }
}

bool Ui_Manager::ReviveAvailable() const {
    return Available(gameOver_Gui.revive_Btn, gameOver_Gui.reviveCanvasGroup);
}

bool Ui_Manager::GemsAvailable() const {
    return Available(gameOver_Gui.consumables_Btn, gameOver_Gui.consumablesCanvasGroup);
}

// Offers one unused reward, revive ahead of gems. Calls made when neither is left return early and
// do not advance the counter.
void Ui_Manager::PopUpVideo() {
    const bool revive = ReviveAvailable();
    if (!revive && !GemsAvailable()) return;
    if (popUpVideoCnt == 0 && popUpVideo_Gui.parent) {
        PopUpVideo_Gui& gui = popUpVideo_Gui;
        // The reward comes at once (there is no advert to watch), so the offer promises no video.
        if (revive) {
            if (gui.title_Text) gui.title_Text->text = "Revive available!";
            if (gui.info_Text) gui.info_Text->text = "Jump back in and keep on playing!";
        } else {
            if (gui.title_Text) gui.title_Text->text = "Free gems!";
            if (gui.info_Text)
                gui.info_Text->text =
                    "Take <color=orange>" + std::to_string(gameOver_Gui.finalReward) + "</color> free gems!";
        }
        // Captured by value below, so the yes button grants the reward named in the text even if
        // availability changes while the pop-up is open.
        const LastPressed_AdButton offered =
            revive ? LastPressed_AdButton::Revive : LastPressed_AdButton::EarnConsumable;
        if (gui.no_Button) {
            // The same buttons serve each offer; without clearing them, listeners would pile up
            // and one press would run several.
            gui.no_Button->onClick.RemoveAllListeners();
            gui.no_Button->onClick.AddListener([this] { DeclinePopUp(); });
        }
        if (gui.yes_Button) {
            gui.yes_Button->onClick.RemoveAllListeners();
            gui.yes_Button->onClick.AddListener([this, offered] { AcceptPopUp(offered); });
        }
        engine::TweenManager& tweens = scene().tweens();
        if (gui.parent_Image) {
            // An earlier tween still running would overwrite the starting look set next.
            tweens.Kill(gui.parent_Image);
            gui.parent_Image->color = engine::Color(1.f, 1.f, 1.f, 0.f);
            tweens.Fade(*gui.parent_Image, 0.3f, 0.3f).SetDelay(1.f);
        }
        if (gui.panel) {
            tweens.Kill(&gui.panel->transform());
            // The box starts at zero size and the backdrop transparent, and both tweens wait a
            // second, so the pop-up is active but not yet visible during the delay.
            gui.panel->transform().SetLocalScale(engine::Vector3(0.f, 0.f, 1.f));
            tweens.Scale(gui.panel->transform(), engine::Vector3(1.f), 0.3f)
                .SetDelay(1.f)
                .SetEase(engine::Ease::InOutQuad);
        }
        gui.parent->SetActive(true);
    }
    // Counts 0 to 4 and shows at 0, so the offer appears on the first counted call, then the
    // sixth.
    popUpVideoCnt = popUpVideoCnt == 4 ? 0 : popUpVideoCnt + 1;
}

void Ui_Manager::DeclinePopUp() {
    if (popUpVideo_Gui.parent) popUpVideo_Gui.parent->SetActive(false);
}

void Ui_Manager::AcceptPopUp(LastPressed_AdButton reward) {
    // After accepting, the next call may offer the remaining reward at once. Declining leaves the
    // count alone, so four counted calls pass silently first.
    popUpVideoCnt = 0;
    DeclinePopUp();
    // The offer may have been overtaken (the button pressed meanwhile): a used reward stays used.
    const bool available = reward == LastPressed_AdButton::Revive ? ReviveAvailable() : GemsAvailable();
    if (available) {
        // Must precede AdLogic, which reads this field to choose what to grant.
        Last_AdButton = reward;
        AdLogic();
    }
    Click();
}

} // namespace polytank
