#include "app/autoplay/MenuTour.h"

#include "game/meta/SettingsScreen.h"
#include "game/meta/SkinShop.h"
#include "game/meta/TutorialScreen.h"
#include "game/ui/MenuPanels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <array>
#include <initializer_list>
#include <iterator>

namespace app {

using engine::Button;
using engine::Selectable;

namespace {

bool Usable(const Selectable* s) {
    return s && s->isActiveAndEnabled() && s->IsInteractable();
}

/// Up to eight controls that can be pressed now, without touching the heap.
struct Choices {
    std::array<Selectable*, 8> items{};
    int count = 0;
    void Add(Selectable* s) {
        if (Usable(s) && count < static_cast<int>(items.size())) items[static_cast<std::size_t>(count++)] = s;
    }
    Selectable* Pick(int (*pick)(int)) const {
        return count == 0 ? nullptr : items[static_cast<std::size_t>(pick(count))];
    }
};

Selectable* First(std::initializer_list<Selectable*> options) {
    for (Selectable* s : options)
        if (Usable(s)) return s;
    return nullptr;
}

} // namespace

void MenuTour::Begin() {
    step_ = 0;
    sawGrid_ = false;
    begun_ = true;
}

Selectable* MenuTour::NextOnMainMenu(const polytank::Main_Gui& menu) {
    Button* const tour[] = {menu.shop_Btn, menu.upgradeStats_Btn, menu.settings_Btn, menu.tutorial_Btn,
                            menu.difficulty_Btn};
    constexpr int kSteps = static_cast<int>(std::size(tour));
    while (step_ >= 0 && step_ < kSteps) {
        Button* next = tour[step_++];
        if (Usable(next)) return next;
    }
    return nullptr;
}

void MenuTour::Find(engine::Scene& scene) {
    if (found_) return;
    found_ = true;
    shop_ = scene.FindObjectOfType<polytank::SkinShop>(true);
    settings_ = scene.FindObjectOfType<polytank::SettingsScreen>(true);
    tutorial_ = scene.FindObjectOfType<polytank::TutorialScreen>(true);
}

Selectable* MenuTour::OnScreen(engine::Scene& scene, std::string_view screen, int presses, int (*pick)(int)) {
    Find(scene);
    Choices c;
    // One look at a grid a visit: back from one (an empty section) it leaves the shop.
    if (screen == "skin_grid") sawGrid_ = true;
    if (screen == "shop" && shop_ && presses == 0 && !sawGrid_) {
        const polytank::ShopSelect_Gui& g = shop_->shopSelect_Gui;
        for (Selectable* s : {g.shopClassic_Btn, g.shopLegendary_Btn, g.shopHats_Btn, g.percentClassic_Btn,
                              g.percentLegendary_Btn, g.percentHats_Btn})
            c.Add(s);
        return c.Pick(pick);
    }
    if (screen == "skin_grid" && shop_ && presses == 0) {
        // One of the skins in view (the first two rows), as a player's thumb would.
        const engine::RectTransform* content = shop_->Content(shop_->selectedShop);
        for (int i = 0; content && i < content->childCount() && c.count < 6; ++i)
            c.Add(content->GetChild(i)->gameObject().GetComponent<Button>());
        return c.Pick(pick);
    }
    if (screen == "settings" && settings_) {
        const polytank::Settings_Gui& g = settings_->settings_Gui;
        if (presses == 0) return First({g.nextDifficulty_Btn});
        if (presses == 1) return First({g.previousDifficulty_Btn});
        return nullptr;
    }
    if (screen == "difficulty" && settings_) {
        // The same there and back, then OK: the pop-up starts the match at the difficulty it had.
        const polytank::AIDifficulty_Gui& g = settings_->aiDifficulty_Gui;
        if (presses == 0) return First({g.nextDifficulty_Btn, g.ok_Btn});
        if (presses == 1) return First({g.previousDifficulty_Btn, g.ok_Btn});
        return First({g.ok_Btn});
    }
    if (screen == "tutorial" && tutorial_) {
        const polytank::Tutorial_Gui& g = tutorial_->tutorial_Gui;
        switch (presses) {
        case 0:
            return First({g.upgrades_Toggle});
        case 1:
            // Down the class tree by one of the shown class's children, when it has any.
            for (engine::GameObject* slot : g.UpgradeButtonsGOs)
                if (slot) c.Add(slot->GetComponent<Button>());
            if (Selectable* child = c.Pick(pick)) return child;
            return First({g.buffs_Toggle});
        case 2:
            return First({g.buffs_Toggle});
        case 3:
            return First({g.controls_Toggle});
        default:
            return nullptr;
        }
    }
    return nullptr;
}

} // namespace app
