// The timed screen transitions of the menus. A cover fade raises the full-screen cover over
// the old screen, swaps the screens under it and lowers it again; a cross-fade fades the old
// screen out and the new one in. Each phase advances once per frame by the frame's time over
// the phase's duration and ends at the first step that begins with its progress at 1, so a
// frame longer than a phase finishes it at once and the swap comes with the next frame.
#include "game/ui/Ui_Manager.h"

#include "game/ui/GameUi_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace polytank {

namespace {

void SetActive(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

void SetAlpha(engine::CanvasGroup* g, float alpha) {
    if (g) g->alpha = alpha;
}

/// One step of a phase: false once the phase is over (its progress had reached 1), otherwise
/// advances `t` by this frame and returns the eased progress to apply.
bool Advance(float& t, float duration, engine::Ease ease, float& progress) {
    // The test comes before the step, so the frame that reaches 1 is still applied and shown. With
    // 0.25 s and frames of 0.1 s, t goes 0.4, 0.8, 1.2 (clamped to 1 for the easing), and the
    // fourth call returns false.
    if (t >= 1.f) return false;
    // A duration of zero or less finishes in one step instead of dividing by it.
    t += duration > 0.f ? engine::Time::deltaTime() / duration : 1.f;
    progress = engine::Evaluate(ease, std::clamp(t, 0.f, 1.f));
    return true;
}

} // namespace

// Stops only a routine of the same name, so a repeated trigger starts its fade afresh.
// InTransition finds running fades by these names, so the name given here must match its entry in
// kTransitions.
void Ui_Manager::Launch(const char* name, engine::Routine routine) {
    StopRoutine(name);
    StartRoutine(name, std::move(routine));
}

// The settings are taken by value because the routine outlives the call that made it: the copy
// stays with the coroutine across its suspensions.
engine::Routine Ui_Manager::CoverFade_CR(CoverFade fade) {
    if (fade.setBetween) SetWhichGuiIsOpen(WhichGuiIsOpen::Between);
    engine::CanvasGroup* cover = animation_Gui.thisCanvasGroup;
    SetActive(animation_Gui.thisPanel, true);
    SetAlpha(cover, 0.f);
    float t = 0.f, p = 0.f;
    while (Advance(t, fade.duration, fade.ease, p)) {
        SetAlpha(cover, p);
        co_await engine::NextFrame{};
    }
    // The cover is fully raised here and nothing suspends before the lowering starts, so the
    // change of screens and the work of atSwap stay hidden behind it.
    SetActive(fade.off, false);
    SetActive(fade.on, true);
    if (fade.showReady) {
        fade.showReady->alpha = 1.f;
        fade.showReady->interactable = true;
    }
    if (fade.atSwap) (this->*fade.atSwap)();
    // Without this reset the second loop would see a finished phase and the cover would vanish at
    // once.
    t = 0.f;
    while (Advance(t, fade.duration, fade.ease, p)) {
        SetAlpha(cover, 1.f - p);
        co_await engine::NextFrame{};
    }
    SetActive(animation_Gui.thisPanel, false);
    // The end state is set before atEnd runs, so a handler sees the final state and may replace
    // it.
    SetWhichGuiIsOpen(fade.endState);
    if (fade.atEnd) (this->*fade.atEnd)();
}

// The two phases run one after the other, so the whole fade takes about 0.8 s. A null group is
// skipped by SetAlpha but its phase still takes its time. No end state is set here; a caller that
// asks for Between must restore the state in atEnd.
engine::Routine Ui_Manager::CrossFade_CR(CrossFade fade) {
    if (fade.setBetween) SetWhichGuiIsOpen(WhichGuiIsOpen::Between);
    float t = 0.f, p = 0.f;
    while (Advance(t, kCrossFadeSeconds, engine::Ease::Linear, p)) {
        SetAlpha(fade.fromGroup, 1.f - p);
        co_await engine::NextFrame{};
    }
    // The panel goes off first, so putting its alpha back to 1 cannot make the old screen flash.
    SetActive(fade.fromPanel, false);
    if (fade.fromGroup) {
        // Ready for the screen's next showing.
        fade.fromGroup->interactable = true;
        fade.fromGroup->alpha = 1.f;
    }
    SetActive(fade.toPanel, true);
    if (fade.toGroup) {
        fade.toGroup->interactable = true;
        // Set in the same step that switches the panel on, so no frame shows the new screen at its
        // former alpha.
        fade.toGroup->alpha = 0.f;
    }
    t = 0.f;
    while (Advance(t, kCrossFadeSeconds, engine::Ease::Linear, p)) {
        SetAlpha(fade.toGroup, p);
        co_await engine::NextFrame{};
    }
    if (fade.atEnd) (this->*fade.atEnd)();
}

// The visit is counted and the screen prepared before the fade begins, while its panel is still
// waiting for the swap. The 0.25 is seconds per phase, so the fade takes about half a second;
// settings left out of the braces keep their defaults, Between state and linear easing among them.
void Ui_Manager::OpenShopSelect() {
    ++flow.visits.shop;
    if (shopSelect_Gui.prepare) shopSelect_Gui.prepare();
    Launch("OpenShopSelect_CR", CoverFade_CR({0.25f, main_Gui.thisPanel, shopSelect_Gui.thisPanel,
                                              WhichGuiIsOpen::ShopSelect_Gui}));
}

void Ui_Manager::CloseShopSelect() {
    Launch("CloseShopSelect_CR",
           CoverFade_CR({0.25f, shopSelect_Gui.thisPanel, main_Gui.thisPanel, WhichGuiIsOpen::CanQuit}));
}

void Ui_Manager::OpenShop() {
    ++flow.visits.skin_grid;
    if (shop_Gui.prepare) shop_Gui.prepare();
    Launch("OpenShop_CR",
           CoverFade_CR({0.3f, shopSelect_Gui.thisPanel, shop_Gui.thisPanel, WhichGuiIsOpen::Shop_Gui}));
}

void Ui_Manager::CloseShop() {
    Launch("CloseShop_CR", CoverFade_CR({0.3f, shop_Gui.thisPanel, shopSelect_Gui.thisPanel,
                                         WhichGuiIsOpen::ShopSelect_Gui}));
}

// Goes from the skin grid straight to the main menu, passing over the shop screen that CloseShop
// would return to.
void Ui_Manager::CloseShopAfterSelect() {
    Launch("CloseShopAfterSelect_CR",
           CoverFade_CR({0.3f, shop_Gui.thisPanel, main_Gui.thisPanel, WhichGuiIsOpen::CanQuit}));
}

void Ui_Manager::OpenUpgradeStats() {
    ++flow.visits.upgrades;
    if (upgradeStas_Gui.prepare) upgradeStas_Gui.prepare();
    Launch("OpenUpgradeStats_CR", CoverFade_CR({0.3f, main_Gui.thisPanel, upgradeStas_Gui.thisPanel,
                                                WhichGuiIsOpen::UpgradeStats_Gui}));
}

void Ui_Manager::CloseUpgradeStats() {
    Launch("CloseUpgradeStats_CR",
           CoverFade_CR({0.3f, upgradeStas_Gui.thisPanel, main_Gui.thisPanel, WhichGuiIsOpen::CanQuit}));
}

void Ui_Manager::OpenAIDifficulty() {
    ++flow.visits.difficulty;
    Launch("OpenAIDifficulty_CR", CoverFade_CR({0.25f, main_Gui.thisPanel, aiDifficulty_Gui.thisPanel,
                                                WhichGuiIsOpen::AIDifficulty}));
}

void Ui_Manager::OpenSettings() {
    ++flow.visits.settings;
    Launch("OpenSettings_CR",
           CoverFade_CR({0.25f, main_Gui.thisPanel, settings_Gui.thisPanel, WhichGuiIsOpen::Settings_Gui}));
}

void Ui_Manager::CloseSettings() {
    Launch("CloseSettings_CR",
           CoverFade_CR({0.25f, settings_Gui.thisPanel, main_Gui.thisPanel, WhichGuiIsOpen::CanQuit}));
}

void Ui_Manager::CloseAIDifficulty() {
    // The pop-up starts the match: name, spawn, tank on, then the pop-up gives way to the HUD.
    PlayFromPopUp();
    AIDifficultyToHud();
}

void Ui_Manager::PlayFromPopUp() {
    Play();
    ++flow.matches;
}

void Ui_Manager::AIDifficultyToHud() {
    // Input stops at once, so a second press cannot start the match again during the fade.
    // CrossFade_CR turns it back on once the panel is hidden.
    if (aiDifficulty_Gui.thisCanvasGroup) aiDifficulty_Gui.thisCanvasGroup->interactable = false;
    CrossFade fade =
        ToHud(aiDifficulty_Gui.thisCanvasGroup, aiDifficulty_Gui.thisPanel, &Ui_Manager::EndAIDifficulty);
    // While the state is Between the back key does nothing; EndAIDifficulty ends that by setting
    // CanQuit, the state a running match shares with the main menu.
    fade.setBetween = true;
    Launch("CloseAIDifficulty_CR", CrossFade_CR(fade));
}

void Ui_Manager::EndAIDifficulty() {
    SetActive(animation_Gui.thisPanel, false);
    SetWhichGuiIsOpen(WhichGuiIsOpen::CanQuit);
}

void Ui_Manager::OpenTutorial() {
    ++flow.visits.tutorial;
    if (tutorial_Gui.prepare) tutorial_Gui.prepare();
    TutorialShown(true);
    SetActive(tutorial_Gui.thisPanel, true);
}

void Ui_Manager::CloseTutorial() {
    TutorialShown(false);
    SetActive(tutorial_Gui.thisPanel, false);
}

// Keeps the state and the main menu panel opposite to each other. It only sets values, so being
// told the same thing twice changes nothing.
void Ui_Manager::TutorialShown(bool open) {
    SetWhichGuiIsOpen(open ? WhichGuiIsOpen::Tutorial_Gui : WhichGuiIsOpen::CanQuit);
    // The tutorial takes the main menu's place at once, as it has no fade to cover a swap.
    SetActive(main_Gui.thisPanel, !open);
}

// Without a HUD manager the target stays null, and the fade merely takes the old screen away.
Ui_Manager::CrossFade Ui_Manager::ToHud(engine::CanvasGroup* fromGroup, engine::GameObject* fromPanel,
                                        void (Ui_Manager::*atEnd)()) const {
    CrossFade fade;
    fade.fromGroup = fromGroup;
    fade.fromPanel = fromPanel;
    if (gameUi_Manager) {
        fade.toGroup = gameUi_Manager->game_Gui.thisCanvasGroup;
        fade.toPanel = gameUi_Manager->game_Gui.thisPanel;
    }
    fade.atEnd = atEnd;
    return fade;
}

void Ui_Manager::CloseMainMenu() {
    Launch("CloseMainMenu_CR", CrossFade_CR(ToHud(main_Gui.thisCanvasGroup, main_Gui.thisPanel, nullptr)));
}

void Ui_Manager::RestartGame() {
    Launch("RestartGame_CR", CrossFade_CR(ToHud(gameOver_Gui.thisCanvasGroup, gameOver_Gui.thisPanel,
                                                &Ui_Manager::ResetAdButtons)));
}

// Differs from RestartGame only in its end: the reward buttons are left as they are.
void Ui_Manager::ReviveFade() {
    Launch("Revive_CR", CrossFade_CR(ToHud(gameOver_Gui.thisCanvasGroup, gameOver_Gui.thisPanel, nullptr)));
}

void Ui_Manager::Menu() {
    // The state is CanQuit from the start of the fade, not from its end; ScreenName still reports
    // a transition because it looks at the running routine first.
    SetWhichGuiIsOpen(WhichGuiIsOpen::CanQuit);
    if (gameUi_Manager) {
        gameUi_Manager->Score = 0;
        gameUi_Manager->Consumables = 0;
    }
    LeaveGameOver();
    ++flow.to_menu;
    CoverFade fade{0.3f, gameOver_Gui.thisPanel, main_Gui.thisPanel, WhichGuiIsOpen::CanQuit};
    fade.setBetween = false; // Menu has set CanQuit already
    fade.ease = engine::Ease::Smoothstep;
    fade.showReady = main_Gui.thisCanvasGroup;
    fade.atEnd = &Ui_Manager::ResetAdButtons;
    fade.atSwap = &Ui_Manager::ShowDisplayTank;
    Launch("Menu_CR", CoverFade_CR(fade));
}

// Menu runs this at the swap, so the match is checked at that moment and the tank appears or goes
// while the cover hides it.
void Ui_Manager::ShowDisplayTank() {
    SetActive(menuTank, !MatchRunning());
}

engine::Routine Ui_Manager::Loading_CR() {
    SetActive(main_Gui.thisPanel, true);
    engine::GameObject* hud = gameUi_Manager ? gameUi_Manager->game_Gui.thisPanel : nullptr;
    engine::CanvasGroup* hudGroup = gameUi_Manager ? gameUi_Manager->game_Gui.thisCanvasGroup : nullptr;
    struct Screen {
        engine::GameObject* panel;
        engine::CanvasGroup* group;
    };
    const Screen screens[] = {
        {aiDifficulty_Gui.thisPanel, aiDifficulty_Gui.thisCanvasGroup},
        {hud, hudGroup},
        {shopSelect_Gui.thisPanel, shopSelect_Gui.thisCanvasGroup},
        {shop_Gui.thisPanel, shop_Gui.thisCanvasGroup},
        {upgradeStas_Gui.thisPanel, upgradeStas_Gui.thisCanvasGroup},
        {gameOver_Gui.thisPanel, gameOver_Gui.thisCanvasGroup},
        {tutorial_Gui.thisPanel, tutorial_Gui.thisCanvasGroup},
        {settings_Gui.thisPanel, settings_Gui.thisCanvasGroup},
        {animation_Gui.thisPanel, animation_Gui.thisCanvasGroup},
        {loading_Gui.thisPanel, loading_Gui.thisCanvasGroup},
    };
    // Screens are active but at alpha 0 during the wait, so they can set themselves up without
    // being seen. Null panels and groups are skipped by the helpers.
    for (const Screen& s : screens) {
        SetActive(s.panel, true);
        SetAlpha(s.group, 0.f);
    }
    co_await engine::WaitSeconds{loading_Gui.Loading_Delay};
    for (const Screen& s : screens) {
        // Restored before the check below, so the HUD of a match already running becomes visible,
        // while the other screens go off in the same step.
        SetAlpha(s.group, 1.f);
        // A scenario may have started the match during the warm-up; its HUD stays.
        if (s.panel == hud && MatchRunning()) continue;
        SetActive(s.panel, false);
    }
}

// This name is not in kTransitions, so InTransition stays false during the warm-up.
void Ui_Manager::Loading() {
    Launch("Loading_CR", Loading_CR());
}

} // namespace polytank
