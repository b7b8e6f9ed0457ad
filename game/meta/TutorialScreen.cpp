/*
 * Switches between three tutorial pages and lets the player walk the class tree on one of them.
 * Start builds the button records before it binds and draws, because both steps read them. A
 * toggle turned on goes through ChooseTab, which shows its page and saves the index. The browser's
 * place in the tree is the game controller's tutorialUpgrade, so the click handlers change that
 * first and then redraw through SetTutorialUpgradesUI.
 */
#include "game/meta/TutorialScreen.h"

#include "game/core/BaseUpgrade.h"
#include "game/match/GameController.h"
#include "game/meta/ScreenControls.h"
#include "game/persistence/Prefs_Settings.h"
#include "game/presentation/Audio_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace polytank {

namespace {

// A null object gives an empty record instead of none, so UpgradeButtons keeps the same indexes as
// UpgradeButtonsGOs.
Tutorial_Gui::UpgradeButton Record(engine::GameObject* o) {
    Tutorial_Gui::UpgradeButton r;
    if (!o) return r;
    r.btn = o->GetComponent<engine::Button>();
    r.btnRect = engine::AsRect(&o->transform());
    r.btnImg = o->GetComponent<engine::Image>();
    std::vector<engine::Text*> texts;
    o->GetComponentsInChildren<engine::Text>(texts, true);
    if (!texts.empty()) r.btnText = texts[0];
    if (texts.size() > 1) r.roleText = texts[1];
    return r;
}

void Show(const Tutorial_Gui::UpgradeButton& b, const BaseUpgrade& c) {
    if (b.btnImg) b.btnImg->sprite = c.sprite;
    if (b.btnText) b.btnText->text = c.title;
    if (b.roleText) b.roleText->text = c.role;
}

} // namespace

void Tutorial_Gui::InitializeUpgradeButtons() {
    UpgradeButtonParent = Record(UpgradeButtonParentGO);
    UpgradeButtons.clear();
    for (engine::GameObject* o : UpgradeButtonsGOs)
        UpgradeButtons.push_back(Record(o));
}

void TutorialScreen::Start() {
    if (started_) return;
    started_ = true;
    tutorial_Gui.InitializeUpgradeButtons();
    BindControls();
    TargetTogglesGOs();
    if (gameController) SetTutorialUpgradesUI(gameController->tutorialUpgrade);
}

void TutorialScreen::BindControls() {
    Tutorial_Gui& g = tutorial_Gui;
    Audio_Manager* audio = audio_Manager;
    BindWithClick(
        g.controls_Toggle, [this](bool v) { ControlPanel(v); }, audio);
    BindWithClick(
        g.upgrades_Toggle, [this](bool v) { UpgradesPanel(v); }, audio);
    BindWithClick(
        g.buffs_Toggle, [this](bool v) { BuffsPanel(v); }, audio);
    for (engine::Button* up : {g.UpgradeButtonParent.btn, g.previousUpgrade_Btn})
        BindWithClick(
            up, [this] { PreviousUpgradeClicked(); }, audio);
    BindWithClick(
        g.skip_Btn, [this] { CloseTutorial(); }, audio);
}

void TutorialScreen::ResetTogglesGOs() {
    Tutorial_Gui& g = tutorial_Gui;
    for (engine::GameObject* page : {g.controlPanel, g.upgradesPanel, g.buffsPanel})
        if (page) page->SetActive(false);
    for (engine::CanvasGroup* group :
         {g.controlToggleCanvasGroup, g.upgradesToggleCanvasGroup, g.buffsToggleCanvasGroup})
        if (group) group->alpha = 0.4f;
}

// Unlike ChooseTab, restoring the stored tab neither saves it nor adds to tabChanges. The toggles
// are set without notifying, since a notification would run ChooseTab and do both.
void TutorialScreen::TargetTogglesGOs() {
    ResetTogglesGOs();
    const int index = Prefs_Settings::LoadTutorialStartMenu();
    Tutorial_Gui& g = tutorial_Gui;
    engine::GameObject* pages[] = {g.controlPanel, g.upgradesPanel, g.buffsPanel};
    engine::CanvasGroup* groups[] = {g.controlToggleCanvasGroup, g.upgradesToggleCanvasGroup,
                                     g.buffsToggleCanvasGroup};
    engine::Toggle* toggles[] = {g.controls_Toggle, g.upgrades_Toggle, g.buffs_Toggle};
    // The toggles follow the page shown, so a press on another tab always turns it on (and a
    // press on the shown one does not hide it).
    for (int i = 0; i < 3; ++i)
        if (toggles[i]) toggles[i]->SetIsOnWithoutNotify(i == index);
    // Guards the array lookups below: a stored 3, for example, leaves every page hidden, every tab
    // dimmed and every toggle off.
    if (index < 0 || index > 2) return;
    if (pages[index]) pages[index]->SetActive(true);
    if (groups[index]) groups[index]->alpha = 1.f;
}

// The index must be 0 to 2, as the arrays are read unchecked; the three handlers pass constants.
// The chosen toggle is already on when its handler runs, so only the other two are switched off.
void TutorialScreen::ChooseTab(int index) {
    Tutorial_Gui& g = tutorial_Gui;
    engine::GameObject* pages[] = {g.controlPanel, g.upgradesPanel, g.buffsPanel};
    engine::CanvasGroup* groups[] = {g.controlToggleCanvasGroup, g.upgradesToggleCanvasGroup,
                                     g.buffsToggleCanvasGroup};
    engine::Toggle* toggles[] = {g.controls_Toggle, g.upgrades_Toggle, g.buffs_Toggle};
    ResetTogglesGOs();
    for (int i = 0; i < 3; ++i)
        if (toggles[i] && i != index) toggles[i]->SetIsOnWithoutNotify(false);
    if (pages[index]) pages[index]->SetActive(true);
    if (groups[index]) groups[index]->alpha = 1.f;
    Prefs_Settings::SaveTutorialStartMenu(index);
    ++tabChanges;
}

// Only turning on matters, here and in the next two handlers: a toggle going off leaves its page
// up until another tab is chosen.
void TutorialScreen::ControlPanel(bool status) {
    if (status) ChooseTab(0);
}
void TutorialScreen::UpgradesPanel(bool status) {
    if (status) ChooseTab(1);
}
void TutorialScreen::BuffsPanel(bool status) {
    if (status) ChooseTab(2);
}

// Neighbours stand w + 100 apart, and half the row's span is taken off to centre it. With n = 3
// and w = 200 the step is 300 and the span 600, so slots 0, 1 and 2 land at -300, 0 and 300; a
// single slot lands at 0.
float TutorialScreen::SlotX(int b, int n, float w) {
    return (w + 100.f) * static_cast<float>(b) -
           (static_cast<float>(n - 1) * 100.f + w * static_cast<float>(n - 1)) * 0.5f;
}

// The children come from the controller's tutorialUpgrade, not from the argument, so a caller must
// store the new class there before calling, or the button and the row show different classes.
void TutorialScreen::SetTutorialUpgradesUI(const BaseUpgrade* parent) {
    if (!parent || !gameController) return;
    Tutorial_Gui& g = tutorial_Gui;
    Show(g.UpgradeButtonParent, *parent);
    const std::vector<BaseUpgrade*>& children =
        gameController->GetAvailableUpgrades(gameController->tutorialUpgrade);
    // All slots are hidden first, so a class with fewer children does not keep buttons from the
    // one shown before.
    for (engine::GameObject* slot : g.UpgradeButtonsGOs)
        if (slot) slot->SetActive(false);
    if (g.UpgradeButtons.empty()) return;
    const float w = g.UpgradeButtons[0].btnRect ? g.UpgradeButtons[0].btnRect->size().x : 0.f;
    // The slots are fixed; a class with more children than slots shows the first ones.
    const int n = static_cast<int>(children.size());
    const int shown = std::min(n, static_cast<int>(g.UpgradeButtons.size()));
    for (int b = 0; b < shown; ++b) {
        const Tutorial_Gui::UpgradeButton& slot = g.UpgradeButtons[static_cast<std::size_t>(b)];
        BaseUpgrade* child = children[static_cast<std::size_t>(b)];
        if (slot.btn) slot.btn->gameObject().SetActive(true);
        if (slot.btnRect)
            slot.btnRect->SetLocalPosition({SlotX(b, n, w), slot.btnRect->localPosition().y, 0.f});
        Show(slot, *child);
        if (slot.btn) {
            // Slots are reused from class to class, so the old listener goes first; left in place,
            // a press would also open the child shown here earlier.
            slot.btn->onClick.RemoveAllListeners();
            BindWithClick(
                slot.btn, [this, child] { UpgradeClicked(child); }, audio_Manager);
        }
    }
}

void TutorialScreen::UpgradeClicked(BaseUpgrade* parent) {
    if (!gameController) return;
    gameController->tutorialUpgrade = parent;
    SetTutorialUpgradesUI(parent);
}

void TutorialScreen::PreviousUpgradeClicked() {
    if (!gameController) return;
    gameController->tutorialUpgrade = gameController->GetUpgradeParent(gameController->tutorialUpgrade);
    if (gameController->tutorialUpgrade) SetTutorialUpgradesUI(gameController->tutorialUpgrade);
}

// The panel switches before the callback, so a listener finds the new state. An unset callback is
// skipped, as calling an empty std::function throws.
void TutorialScreen::OpenTutorial() {
    if (tutorial_Gui.thisPanel) tutorial_Gui.thisPanel->SetActive(true);
    if (opened) opened(true);
}

void TutorialScreen::CloseTutorial() {
    if (tutorial_Gui.thisPanel) tutorial_Gui.thisPanel->SetActive(false);
    if (opened) opened(false);
}

bool TutorialScreen::isOpen() const {
    return tutorial_Gui.thisPanel && tutorial_Gui.thisPanel->activeInHierarchy();
}

// Reads each page's own active flag, so the tab is still reported while the panel around it is
// closed.
int TutorialScreen::shownTab() const {
    const Tutorial_Gui& g = tutorial_Gui;
    engine::GameObject* pages[] = {g.controlPanel, g.upgradesPanel, g.buffsPanel};
    for (int i = 0; i < 3; ++i)
        if (pages[i] && pages[i]->activeSelf()) return i;
    return -1;
}

} // namespace polytank
