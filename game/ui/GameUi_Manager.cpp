#include "game/ui/GameUi_Manager.h"

#include "game/core/BaseUpgrade.h"
#include "game/core/BuffInfo.h"
#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/persistence/Prefs_Settings.h"
#include "game/presentation/Audio_Manager.h"
#include "game/tank/UpgradeManager.h"
#include "game/ui/PackagesManager.h"

#include "engine/core/Application.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace polytank {

namespace {
constexpr float kSlideSeconds = 0.5f;  // level-up panel slide
constexpr float kFadeSeconds = 0.5f;   // choice panel fade
constexpr float kButtonSpacing = 10.f; // gap between two choice buttons, canvas units

constexpr float kRowMargin = 16.f; // least room left at each side of the row, canvas units

/// Scales the row's panel down so a row of `n` buttons `w` wide fits the canvas's width.
void FitRowToScreen(engine::RectTransform& button, int n, float w) {
    auto* panel = engine::AsRect(button.parent());
    auto* canvas = panel ? engine::AsRect(panel->parent()) : nullptr;
    if (!canvas || n <= 0) return;
    const float row = static_cast<float>(n) * w + static_cast<float>(n - 1) * kButtonSpacing;
    const float room = canvas->rect().width - 2.f * kRowMargin;
    const float scale = row > room && room > 0.f ? room / row : 1.f;
    panel->SetLocalScale(engine::Vector3(scale, scale, 1.f));
}

/// Puts the first `n` buttons of `buttons` in one centred row, scaled to fit the screen, and
/// hands each its offer.
template <class Button, class Offer, class Assign>
void LayOutRow(std::vector<Button>& buttons, int n, const Offer& offer, Assign assign) {
    if (buttons.empty() || !buttons[0].btnRect) return;
    float w = buttons[0].btnRect->rect().width;
    FitRowToScreen(*buttons[0].btnRect, n, w);
    for (int i = 0; i < n; ++i) {
        Button& b = buttons[static_cast<std::size_t>(i)];
        if (!b.btnRect) continue;
        b.btnRect->gameObject().SetActive(true);
        float x = (w + kButtonSpacing) * static_cast<float>(i) -
                  (static_cast<float>(n - 1) * kButtonSpacing + w * static_cast<float>(n - 1)) * 0.5f;
        b.btnRect->SetLocalPosition(engine::Vector3(x, 0.f, 0.f));
        assign(b, offer[static_cast<std::size_t>(i)]);
    }
}
} // namespace

void GameUi_Manager::Awake() {
    Score = 0;
    Consumables = 0;
}

void GameUi_Manager::Start() {
    CanvasInitialize();
}

UpgradeManager* GameUi_Manager::PlayerUpgrades() const {
    AllReferencesManager* player = gameController ? gameController->playerReferencesManager : nullptr;
    return player ? player->upgradeManager : nullptr;
}

void GameUi_Manager::CanvasInitialize() {
    game_Gui.InitializeValues();
    game_Gui.InitializeUpgradeButtons();
    game_Gui.InitializeBuffsButtons();

    for (std::size_t i = 0; i < game_Gui.UpgradeButtons.size(); ++i) {
        engine::Button* btn = game_Gui.UpgradeButtons[i].btn;
        if (!btn) continue;
        btn->onClick.AddListener([this, i] {
            CloseUpgradePanel();
            if (audio_Manager) audio_Manager->Upgrade();
            UpgradeManager* upgrades = PlayerUpgrades();
            BaseUpgrade* chosen = game_Gui.UpgradeButtons[i].baseUpgrade;
            if (upgrades && chosen) upgrades->SetBaseUpgrade(chosen);
        });
    }
    for (std::size_t i = 0; i < game_Gui.BuffsButtons.size(); ++i) {
        engine::Button* btn = game_Gui.BuffsButtons[i].btn;
        if (!btn) continue;
        btn->onClick.AddListener([this, i] {
            CloseUpgradePanel();
            if (audio_Manager) audio_Manager->Upgrade();
            UpgradeManager* upgrades = PlayerUpgrades();
            const BuffInfo* chosen = game_Gui.BuffsButtons[i].baseBuff;
            if (upgrades && chosen) upgrades->SetBuff(chosen);
        });
    }
    if (game_Gui.levelUpPanel_Btn)
        game_Gui.levelUpPanel_Btn->onClick.AddListener([this] { LevelUpPanelAnimation(); });
}

void GameUi_Manager::ResetLevelUpPanel() {
    stateClose = true;
    if (!game_Gui.levelUpPanelRect) return;
    // The screen may have changed size or turned since the first frame.
    if (!scene().tweens().CountFor(game_Gui.levelUpPanelRect)) game_Gui.InitializeValues();
    scene().tweens().Kill(game_Gui.levelUpPanelRect);
    game_Gui.levelUpPanelRect->SetLocalPosition(game_Gui.TopOutPosition);
}

void GameUi_Manager::LevelUpPanelAnimation() {
    engine::RectTransform* panel = game_Gui.levelUpPanelRect;
    // At rest the panel's place follows the screen's current size; mid-slide the positions
    // the slide started from still hold.
    if (panel && !scene().tweens().CountFor(panel)) game_Gui.InitializeValues();
    if (panel) scene().tweens().Kill(panel);
    // The state flips as the slide starts, so a second press mid-slide turns it back from
    // wherever the panel is.
    const engine::Vector3& to = stateClose ? game_Gui.StartPosition : game_Gui.TopOutPosition;
    stateClose = !stateClose;
    if (panel) scene().tweens().LocalMove(*panel, to, kSlideSeconds).SetEase(engine::Ease::OutCirc);
}

void GameUi_Manager::OpenChoicePanel() {
    if (engine::CanvasGroup* group = game_Gui.upgradeCanvasGroup) {
        group->interactable = true;
        group->blocksRaycasts = true;
        scene().tweens().Fade(*group, 1.f, kFadeSeconds).SetEase(engine::Ease::OutCirc);
    }
    for (UpgradeButton& b : game_Gui.UpgradeButtons)
        if (b.btnRect) b.btnRect->gameObject().SetActive(false);
    for (BuffButton& b : game_Gui.BuffsButtons)
        if (b.btnRect) b.btnRect->gameObject().SetActive(false);
}

int GameUi_Manager::FitOffer(std::size_t offered, std::size_t buttons, const char* kind) const {
    if (offered <= buttons) return static_cast<int>(offered);
    // More choices than buttons: offer what fits rather than reach past the last button.
    engine::Log::Warning("hud", std::string("offer of ") + std::to_string(offered) + " " + kind +
                                    " but only " + std::to_string(buttons) + " buttons; showing the first " +
                                    std::to_string(buttons));
    return static_cast<int>(buttons);
}

void GameUi_Manager::OpenUpgradesButtons(const std::vector<BaseUpgrade*>& upgradesList) {
    OpenChoicePanel();
    int n = FitOffer(upgradesList.size(), game_Gui.UpgradeButtons.size(), "classes");
    LayOutRow(game_Gui.UpgradeButtons, n, upgradesList, [](UpgradeButton& b, BaseUpgrade* cls) {
        if (b.btnImg) b.btnImg->sprite = cls ? cls->sprite : nullptr;
        if (b.btnText) b.btnText->text = cls ? cls->title : std::string();
        // Copied into the label's own buffer, which the HUD sized for the longest role: an offer
        // mid-match takes nothing from the heap.
        if (b.btnRole && cls) b.btnRole->text.assign(cls->role);
        if (b.btnRole && !cls) b.btnRole->text.clear();
        b.baseUpgrade = cls;
    });
}

void GameUi_Manager::OpenBuffsButtons(const std::vector<BuffInfo>& buffs) {
    OpenChoicePanel();
    int n = FitOffer(buffs.size(), game_Gui.BuffsButtons.size(), "buffs");
    LayOutRow(game_Gui.BuffsButtons, n, buffs, [](BuffButton& b, const BuffInfo& buff) {
        if (b.btnImg) b.btnImg->sprite = buff.sprite;
        if (b.btnText) b.btnText->text = buff.title;
        b.baseBuff = &buff;
    });
}

void GameUi_Manager::CloseUpgradePanel() {
    engine::CanvasGroup* group = game_Gui.upgradeCanvasGroup;
    if (!group) return;
    group->interactable = false;
    // A transparent panel must not swallow touches meant for the sticks behind it.
    group->blocksRaycasts = false;
    scene().tweens().Fade(*group, 0.f, kFadeSeconds).SetEase(engine::Ease::OutCirc);
}

void GameUi_Manager::ResetUpgradePanel() {
    engine::CanvasGroup* group = game_Gui.upgradeCanvasGroup;
    if (!group) return;
    scene().tweens().Kill(group);
    group->interactable = false;
    group->blocksRaycasts = false;
    group->alpha = 0.f;
}

void GameUi_Manager::ResetEnergyBars() {
    for (int type = 0; type < kUpgradeTypeCount; ++type) {
        if (engine::Slider* bar = game_Gui.StatBar(type)) bar->SetValue(0.f);
        if (engine::Button* button = game_Gui.StatButton(type)) button->SetInteractable(true);
    }
}

void GameUi_Manager::Rate() {
    if (!packagesManager) return;
    const std::string* url = nullptr;
    const std::string* bundle = nullptr;
    switch (packagesManager->whichStore) {
    case App_Stores::Amazon:
        url = &packagesManager->AmazonUrlRate;
        bundle = &packagesManager->AmazonBundle;
        break;
    case App_Stores::Google:
        url = &packagesManager->GoogleUrlRate;
        bundle = &packagesManager->GoogleBundle;
        break;
    case App_Stores::IOS:
        url = &packagesManager->IOSUrlRate;
        bundle = &packagesManager->AppleShareSuffix;
        break;
    }
    if (!url) {
        engine::Log::Warning("hud", "rate link: this build names no known store; nothing opened");
        return;
    }
    // A link without the app's identifier would open the store's front page, not ours.
    if (bundle->empty()) {
        engine::Log::Warning("hud", "rate link: the store identifier of this build is empty; nothing opened");
        return;
    }
    // The system's link handler opens it; it never passes through a shell.
    engine::Application::OpenURL(*url);
}

void GameUi_Manager::OpenRatePopUp(int Level) {
    if (Level < game_Gui.rateLevel) return;
    // There is no prompt to show yet; the answered state is still read so that one can be
    // added without touching the callers.
    (void)Prefs_Settings::LoadShowRatePopUp();
}

void GameUi_Manager::NativeRatePopUp() {}

void GameUi_Manager::RatePopUpClosed(std::string_view _buttonPressed) {
    if (_buttonPressed == "Rate App") {
        Prefs_Settings::SaveCanShowRatePopUp(false);
        Rate();
    } else if (_buttonPressed == "No,Thanks" || _buttonPressed == "Later") {
        Prefs_Settings::SaveCanShowRatePopUp(false);
    }
}

void GameUi_Manager::RemapReferences(const engine::CloneMap&) {}

} // namespace polytank
