#pragma once
// The tutorial: three tab pages (controls, upgrades, buffs) chosen with three toggles, the
// last chosen tab stored and shown again at the next start. The upgrades page browses the class
// tree: one button shows the current class, a centred row below shows the classes that grow
// from it; a child moves down the tree, the current class or the previous button moves up.

#include "engine/core/Component.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
class Toggle;
} // namespace engine

namespace polytank {

struct BaseUpgrade;
class Audio_Manager;
class GameController;

struct Tutorial_Gui {
    /// One class button's widgets.
    struct UpgradeButton {
        engine::Button* btn = nullptr;
        engine::RectTransform* btnRect = nullptr;
        engine::Image* btnImg = nullptr;
        engine::Text* btnText = nullptr;  // the class's title: the object's first Text below it
        engine::Text* roleText = nullptr; // the class's role: the second, when there is one
    };

    engine::GameObject* thisPanel = nullptr;
    engine::CanvasGroup* thisCanvasGroup = nullptr;
    engine::GameObject* controlPanel = nullptr;
    engine::GameObject* upgradesPanel = nullptr;
    engine::GameObject* buffsPanel = nullptr;
    engine::CanvasGroup* controlToggleCanvasGroup = nullptr; // alpha 1 marks the chosen tab, 0.4 the others
    engine::CanvasGroup* upgradesToggleCanvasGroup = nullptr;
    engine::CanvasGroup* buffsToggleCanvasGroup = nullptr;
    engine::Toggle* controls_Toggle = nullptr;
    engine::Toggle* upgrades_Toggle = nullptr;
    engine::Toggle* buffs_Toggle = nullptr;
    engine::Button* previousUpgrade_Btn = nullptr;
    engine::Button* skip_Btn = nullptr;
    engine::GameObject* UpgradeButtonParentGO = nullptr;
    std::vector<engine::GameObject*> UpgradeButtonsGOs; // child slots, at least the widest fan-out

    UpgradeButton UpgradeButtonParent;
    std::vector<UpgradeButton> UpgradeButtons; // same order as UpgradeButtonsGOs

    /// Builds the button records from the objects.
    void InitializeUpgradeButtons();
};

class TutorialScreen : public engine::Component {
    POLY_COMPONENT(TutorialScreen)
public:
    Tutorial_Gui tutorial_Gui;
    GameController* gameController = nullptr; // holds the class the browser shows
    Audio_Manager* audio_Manager = nullptr;
    /// Told when the tutorial opens and closes (the menu controller keeps its screen state).
    std::function<void(bool open)> opened;

    int tabChanges = 0; // tabs chosen since the scene started

    /// Binds the toggles and buttons (each followed by the click sound).
    void BindControls();
    /// Shows the stored tab; an index outside 0 .. 2 shows none.
    void TargetTogglesGOs();
    void ResetTogglesGOs();
    void ControlPanel(bool status);
    void UpgradesPanel(bool status);
    void BuffsPanel(bool status);
    /// Shows `parent` on the current-class button and the children of the browser's class in
    /// the slots, centred with a gap of 100 between neighbours.
    void SetTutorialUpgradesUI(const BaseUpgrade* parent);
    void UpgradeClicked(BaseUpgrade* parent);
    /// Up the tree; at the root the display stays as it is.
    void PreviousUpgradeClicked();
    void OpenTutorial();
    void CloseTutorial();
    bool isOpen() const;
    /// The tab shown: 0 controls, 1 upgrades, 2 buffs, -1 none.
    int shownTab() const;

    /// x of slot `b` of `n` for slots `w` wide: the row centred on 0, 100 between buttons.
    static float SlotX(int b, int n, float w);

protected:
    void Start() override;

private:
    void ChooseTab(int index);
    bool started_ = false;
};

} // namespace polytank
