#pragma once
// The skin shop: the chooser with the three sections and the share of unlocked skins of each,
// and the scrolling grid of one section, three skins per row, built once from the catalogue.
// Choosing a skin stores it, dresses the tanks in it and returns to the main menu.

#include "game/core/GameTypes.h"

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
} // namespace engine

namespace polytank {

class Audio_Manager;
class Prefs_Players;
struct PlayersSetUp;

/// The shop chooser's widgets.
struct ShopSelect_Gui {
    engine::GameObject* thisPanel = nullptr;
    engine::CanvasGroup* thisCanvasGroup = nullptr;
    engine::Button* back_Btn = nullptr;
    engine::Button* shopClassic_Btn = nullptr;
    engine::Button* shopLegendary_Btn = nullptr;
    engine::Button* shopHats_Btn = nullptr;
    engine::Button* percentClassic_Btn = nullptr;
    engine::Button* percentLegendary_Btn = nullptr;
    engine::Button* percentHats_Btn = nullptr;
    engine::Text* classicPercent_Txt = nullptr;
    engine::Text* legendaryPercent_Txt = nullptr;
    engine::Text* hatsPercent_Txt = nullptr;
};

/// The skin grid's widgets and the geometry measured from its placeholder buttons.
struct Shop_Gui {
    engine::GameObject* thisPanel = nullptr;
    engine::CanvasGroup* thisCanvasGroup = nullptr;
    std::vector<engine::GameObject*> defaultItems; // placeholders, switched off at start
    engine::ScrollRect* maskScroll = nullptr;
    engine::RectTransform* scrollViewClassic = nullptr;
    engine::RectTransform* scrollViewLegendary = nullptr;
    engine::RectTransform* scrollViewHats = nullptr;
    // Placeholders whose positions give the geometry; btn1_Row1 is also every button's template:
    // its descendants in depth-first order are the picture (1), the lock overlay (2), the
    // price label (4) and, when there is one, the name label (6).
    engine::RectTransform* btn1_Row1 = nullptr;
    engine::RectTransform* btn2_Row1 = nullptr;
    engine::RectTransform* btn3_Row1 = nullptr;
    engine::RectTransform* btn1_Row2 = nullptr;
    engine::Button* back_Btn = nullptr;
    engine::Text* title_Txt = nullptr;
    engine::Text* consumables_Txt = nullptr;

    engine::Vector2 btn_Size{0.f}; // canvas units
    float btnDiffY = 0;            // distance between two rows
    float btn1PosX = 0, btn2PosX = 0, btn3PosX = 0;
    float btnY = 0; // y of the first row

    /// Measures the geometry from the placeholders.
    void InitializeButtonsValues();
    /// Switches every placeholder off.
    void CloseDefault_Items();
};

class SkinShop : public engine::Component {
    POLY_COMPONENT(SkinShop)
public:
    ShopSelect_Gui shopSelect_Gui;
    Shop_Gui shop_Gui;
    Prefs_Players* prefs_Players = nullptr;
    Audio_Manager* audio_Manager = nullptr;
    engine::Text* upgradesConsumables_Txt = nullptr; // the permanent-upgrades screen's gem label

    // Lock overlays of each section's buttons, in catalogue order.
    std::vector<engine::GameObject*> UnLockedImagesClassic;
    std::vector<engine::GameObject*> UnLockedImagesLegendary;
    std::vector<engine::GameObject*> UnLockedImagesHats;

    // The screen changes the menu controller runs as cover fades. Unset, the panels swap at
    // once and closing the shop leaves no screen open.
    std::function<void()> openShopTransition;             // chooser -> grid
    std::function<void()> closeShopTransition;            // grid -> chooser
    std::function<void()> closeShopAfterSelectTransition; // grid -> main menu
    std::function<void()> closeShopSelectTransition;      // chooser -> main menu
    /// Dresses the player's tank and the display tank in the stored skin.
    std::function<void()> setSelectedBody;

    engine::Color selectedFace{0.36f, 0.48f, 0.66f, 1.f}; // the face of the skin the tank wears
    /// Whether the screen binds its own way out (back, OK, skip); the menu controller does when
    /// it runs the screens.
    bool bindsWayOut = true;
    bool unlockAllAtStart = true; // every skin is the player's: the stored locks are not shown
    ShopSelected selectedShop = ShopSelected::Classic; // the section the grid shows
    int skinsChosen = 0;                               // skin presses since the scene started

    /// Binds the chooser's and the grid's buttons (each followed by the click sound).
    void BindControls();
    /// Measures the grid, switches the placeholders off and builds the three sections.
    void BuildSections();
    void ShopClassic_Initialize();
    void ShopLegendary_Initialize();
    void ShopHats_Initialize();
    /// Switches every lock overlay off and marks every row unlocked in memory (not stored).
    void UnlockEverything();

    void SetPercentTexts();
    /// Percentage of the section's buttons whose lock overlay is off; 0 for an empty section.
    float PercentUnlockedClassic() const;
    float PercentUnlockedLegendary() const;
    float PercentUnlockedHats() const;
    /// The label of a section: the rounded percentage and "%", or a dash when it has no skins.
    static std::string PercentText(const std::vector<engine::GameObject*>& overlays);

    /// Opens the chooser (refreshing its percentages); the transition is the caller's.
    void OpenShopSelect();
    void CloseShopSelect();
    /// Opens the grid on one section.
    void SetSelectedShop(ShopSelected tempShop);
    void CloseShop();
    /// Writes the stored gem count into the grid's and the upgrades screen's labels.
    void SetConsumablesTexts();
    /// A skin button's action: for an unlocked row, sound, back to the menu, store, dress.
    void Unlock_Selected(const PlayersSetUp& value, engine::GameObject* unLockItems,
                         engine::Image* Unlock_Img);

    /// Lights the face of the button of the skin the tank wears; the others keep the template's.
    void MarkSelected();

    /// The section's content rectangle.
    engine::RectTransform* Content(ShopSelected section) const;

protected:
    /// Binds the controls, builds the three sections and (by default) unlocks every skin.
    void Start() override;

private:
    /// The section's content in the scroll view, the others switched off, and its title.
    void ShowSection(ShopSelected section);
    void BuildSection(std::vector<PlayersSetUp>& rows, engine::RectTransform* content,
                      std::vector<engine::GameObject*>& overlays);
    struct BuiltButton {
        const PlayersSetUp* row;
        engine::Image* face;
    };
    std::vector<BuiltButton> built_; // every skin button, for the selection mark
    engine::Color normalFace_ = engine::Color::white();
    bool started_ = false;
};

/// The section's title on the grid: "Classic", "Awesome" or "Stylish".
const char* ShopTitle(ShopSelected section);

} // namespace polytank
