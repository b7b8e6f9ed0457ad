/*
 * Builds a grid of buttons for each skin section once, then shows one grid at a time and turns a
 * press into the stored choice. The buttons and the built_ list point at the catalogue rows
 * themselves, so a status changed in memory later is what a press sees. The lock overlays gathered
 * while building are what the percentages are counted from, whatever the rows say. Start therefore
 * builds before it unlocks and unlocks before it writes the percentages. The selected name travels
 * through Prefs_Players: a press stores it and MarkSelected reads it back.
 */
#include "game/meta/SkinShop.h"

#include "game/meta/ScreenControls.h"
#include "game/persistence/PlayersSetUp.h"
#include "game/persistence/Prefs_Players.h"
#include "game/persistence/Prefs_Saves.h"
#include "game/presentation/Audio_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace polytank {

using engine::GameObject;
using engine::RectTransform;

namespace {

// Positions of a skin button's parts in its depth-first list of transforms.
constexpr std::size_t kPictureIndex = 1;
constexpr std::size_t kLockIndex = 2;
// The highest index BuildSection requires: a template with fewer than five transforms is refused,
// so the lower indices need no check of their own.
constexpr std::size_t kPriceIndex = 4;
constexpr std::size_t kNameIndex = 6; // optional: the skin's name, when the template has one

float PercentOff(const std::vector<GameObject*>& overlays) {
    if (overlays.empty()) return 0.f;
    int off = 0;
    for (const GameObject* o : overlays)
        if (o && !o->activeSelf()) ++off;
    // A null entry counts in the total but not as off, so one overlay off, one on and one null
    // give 33.3.
    return static_cast<float>(off) / static_cast<float>(overlays.size()) * 100.f;
}

void SetText(engine::Text* label, std::string text) {
    if (label) label->text = std::move(text);
}

} // namespace

const char* ShopTitle(ShopSelected section) {
    switch (section) {
    case ShopSelected::Classic:
        return "Classic";
    case ShopSelected::Legendary:
        return "Awesome";
    case ShopSelected::Hats:
        return "Stylish";
    }
    return "Classic";
}

void Shop_Gui::InitializeButtonsValues() {
    // Without all four placeholders nothing is measured and the geometry fields keep the values
    // they had.
    if (!btn1_Row1 || !btn2_Row1 || !btn3_Row1 || !btn1_Row2) {
        engine::Log::Error("Shop", "the skin grid's placeholder buttons are missing");
        return;
    }
    btn_Size = btn1_Row1->size();
    // The row distance is kept positive whichever way y runs; BuildSection subtracts it to go down
    // a row.
    btnDiffY = std::fabs(btn1_Row2->localPosition().y - btn1_Row1->localPosition().y);
    btn1PosX = btn1_Row1->localPosition().x;
    btn2PosX = btn2_Row1->localPosition().x;
    btn3PosX = btn3_Row1->localPosition().x;
    btnY = btn1_Row1->localPosition().y;
}

void Shop_Gui::CloseDefault_Items() {
    for (GameObject* o : defaultItems)
        if (o) o->SetActive(false);
}

void SkinShop::Start() {
    // A second run would bind every button twice and append a second set of skin buttons and
    // overlays.
    if (started_) return;
    started_ = true;
    BindControls();
    BuildSections();
    ShowSection(selectedShop); // one section in the grid, even before a section is chosen
    // Needs the overlays that BuildSections collected, and must precede SetPercentTexts, which
    // would otherwise show the stored locks' share.
    if (unlockAllAtStart) UnlockEverything();
    SetPercentTexts();
    SetConsumablesTexts();
}

void SkinShop::BindControls() {
    struct Section {
        engine::Button* section;
        engine::Button* percent;
        ShopSelected which;
    };
    const Section sections[] = {
        {shopSelect_Gui.shopClassic_Btn, shopSelect_Gui.percentClassic_Btn, ShopSelected::Classic},
        {shopSelect_Gui.shopLegendary_Btn, shopSelect_Gui.percentLegendary_Btn, ShopSelected::Legendary},
        {shopSelect_Gui.shopHats_Btn, shopSelect_Gui.percentHats_Btn, ShopSelected::Hats}};
    for (const Section& s : sections) {
        // Copied so that the handlers hold the section by value; the table they are built from is
        // gone once this method returns.
        const ShopSelected which = s.which;
        BindWithClick(
            s.section,
            [this, which] {
                SetSelectedShop(which);
                SetPercentTexts();
            },
            audio_Manager);
        // The percentage label is a second way into the same section; unlike the section button it
        // leaves the percentages as they are.
        BindWithClick(
            s.percent, [this, which] { SetSelectedShop(which); }, audio_Manager);
    }
    if (!bindsWayOut) return;
    BindWithClick(
        shopSelect_Gui.back_Btn, [this] { CloseShopSelect(); }, audio_Manager);
    BindWithClick(
        shop_Gui.back_Btn, [this] { CloseShop(); }, audio_Manager);
}

void SkinShop::BuildSections() {
    shop_Gui.InitializeButtonsValues();
    // Switched off only after measuring. The template may be among these, which is why each clone
    // is switched on explicitly.
    shop_Gui.CloseDefault_Items();
    ShopClassic_Initialize();
    ShopLegendary_Initialize();
    ShopHats_Initialize();
    MarkSelected();
}

void SkinShop::MarkSelected() {
    // Compared by name with the stored choice, so every button is repainted on each call and the
    // previously lit one goes back to normalFace_. The row pointers in built_ require that the
    // catalogue vectors are not resized after building.
    const std::string selected = Prefs_Players::LoadSelectedPlayer_Name();
    for (const BuiltButton& b : built_)
        if (b.face) b.face->color = b.row->columnName == selected ? selectedFace : normalFace_;
}

void SkinShop::ShopClassic_Initialize() {
    if (prefs_Players)
        BuildSection(prefs_Players->Players_SetUp, shop_Gui.scrollViewClassic, UnLockedImagesClassic);
}

void SkinShop::ShopLegendary_Initialize() {
    if (prefs_Players)
        BuildSection(prefs_Players->PlayersLegendary_SetUp, shop_Gui.scrollViewLegendary,
                     UnLockedImagesLegendary);
}

void SkinShop::ShopHats_Initialize() {
    if (prefs_Players)
        BuildSection(prefs_Players->PlayersHats_SetUp, shop_Gui.scrollViewHats, UnLockedImagesHats);
}

void SkinShop::BuildSection(std::vector<PlayersSetUp>& rows, RectTransform* content,
                            std::vector<GameObject*>& overlays) {
    if (!content || !shop_Gui.btn1_Row1) return;
    const Shop_Gui& g = shop_Gui;
    const int n = static_cast<int>(rows.size());
    // Grid rows below the first: a partial last row counts as a row.
    int m = n / 3;
    // Seven skins give 7 / 3 = 2 rows below the first; six give 2 - 1 = 1, since the last row is
    // full. An empty section gives -1, which the m >= 1 test below ignores.
    if (n % 3 == 0) m -= 1;
    // Twice the first row's offset leaves the same margin at the top and bottom. With btnY at
    // -100, rows 180 apart and seven skins, the height is 200 + 2 * 180 = 560.
    float h = 2.f * std::fabs(g.btnY);
    if (m >= 1) h += static_cast<float>(m) * g.btnDiffY;
    const engine::Vector2 size = content->size();
    content->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    // The content grows to fit its rows but never shrinks below the height it was laid out with.
    content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, std::max(size.y, h));

    const float columns[3] = {g.btn1PosX, g.btn2PosX, g.btn3PosX};
    int c = 0;
    float y = g.btnY;
    std::vector<engine::Transform*> parts;
    for (int j = 0; j < n; ++j) {
        PlayersSetUp& row = rows[static_cast<std::size_t>(j)];
        const float x = columns[j % 3];
        // The fourth skin (j = 3) finds c at 3, so it drops one row while j % 3 takes it back to
        // the first column.
        if (c == 3) {
            c = 0;
            y -= g.btnDiffY;
        }
        GameObject& clone = scene().Instantiate(g.btn1_Row1->gameObject(), content);
        clone.SetActive(true);
        clone.SetName("Button " + row.columnName);

        parts.clear();
        DepthFirstTransforms(clone.transform(), parts);
        // Every clone comes from the same template, so the section stops at the first failure
        // instead of logging the same error for each row.
        if (parts.size() <= kPriceIndex) {
            engine::Log::Error("Shop", "the skin button template lacks its picture, lock or price");
            return;
        }
        GameObject* lock = &parts[kLockIndex]->gameObject();
        // Added for every row, locked or not, because the size of this list is the total the
        // percentage is taken from.
        overlays.push_back(lock);
        engine::Image* lockImage = lock->GetComponent<engine::Image>();
        if (auto* face = clone.GetComponent<engine::Image>()) {
            // Remembered before MarkSelected tints any face, so unselected buttons can be given
            // the template's colour again.
            normalFace_ = face->color;
            built_.push_back({&row, face});
        }
        if (auto* button = clone.GetComponent<engine::Button>()) {
            // The handler keeps the row's address rather than its status, so a press after
            // UnlockEverything sees "unlocked". The row must outlive the button and stay in place.
            const PlayersSetUp* value = &row;
            button->onClick.AddListener(
                [this, value, lock, lockImage] { Unlock_Selected(*value, lock, lockImage); });
        }
        if (auto* picture = parts[kPictureIndex]->gameObject().GetComponent<engine::Image>())
            picture->sprite = row.shopSprite;
        // Any other status leaves the overlay as the template has it.
        if (row.status == "unlocked")
            lock->SetActive(false);
        else if (row.status == "locked")
            lock->SetActive(true);
        SetText(parts[kPriceIndex]->gameObject().GetComponent<engine::Text>(), std::to_string(row.price));
        if (parts.size() > kNameIndex)
            SetText(parts[kNameIndex]->gameObject().GetComponent<engine::Text>(), row.columnName);

        if (auto* rect = engine::AsRect(&clone.transform())) {
            rect->SetSize(g.btn_Size);
            rect->SetLocalPosition({x, y, 0.f});
        }
        ++c;
    }
}

void SkinShop::UnlockEverything() {
    // The overlays drive the percentages and the row status decides whether a press is accepted,
    // so both are changed; without a catalogue only the overlays are.
    for (auto* list : {&UnLockedImagesClassic, &UnLockedImagesLegendary, &UnLockedImagesHats})
        for (GameObject* o : *list)
            if (o) o->SetActive(false);
    if (!prefs_Players) return;
    for (auto* rows : {&prefs_Players->Players_SetUp, &prefs_Players->PlayersLegendary_SetUp,
                       &prefs_Players->PlayersHats_SetUp})
        for (PlayersSetUp& row : *rows)
            row.status = "unlocked";
}

float SkinShop::PercentUnlockedClassic() const {
    return PercentOff(UnLockedImagesClassic);
}
float SkinShop::PercentUnlockedLegendary() const {
    return PercentOff(UnLockedImagesLegendary);
}
float SkinShop::PercentUnlockedHats() const {
    return PercentOff(UnLockedImagesHats);
}

std::string SkinShop::PercentText(const std::vector<GameObject*>& overlays) {
    // A section without skins has no share to show (zero of zero): a dash says "nothing here".
    if (overlays.empty()) return "\u2013";
    // Rounded to the nearest whole number: two of three overlays off is 66.67, shown as "67%".
    return std::to_string(static_cast<int>(std::lround(PercentOff(overlays)))) + "%";
}

void SkinShop::SetPercentTexts() {
    SetText(shopSelect_Gui.classicPercent_Txt, PercentText(UnLockedImagesClassic));
    SetText(shopSelect_Gui.legendaryPercent_Txt, PercentText(UnLockedImagesLegendary));
    SetText(shopSelect_Gui.hatsPercent_Txt, PercentText(UnLockedImagesHats));
}

void SkinShop::OpenShopSelect() {
    SetPercentTexts();
}

void SkinShop::CloseShopSelect() {
    ChangeScreen(closeShopSelectTransition, shopSelect_Gui.thisPanel, nullptr);
}

RectTransform* SkinShop::Content(ShopSelected section) const {
    switch (section) {
    case ShopSelected::Classic:
        return shop_Gui.scrollViewClassic;
    case ShopSelected::Legendary:
        return shop_Gui.scrollViewLegendary;
    case ShopSelected::Hats:
        return shop_Gui.scrollViewHats;
    }
    return nullptr;
}

void SkinShop::SetSelectedShop(ShopSelected tempShop) {
    // Refreshed at each opening, since the gem count and the stored skin may have changed since
    // the grid was last shown.
    SetConsumablesTexts();
    MarkSelected();
    ChangeScreen(openShopTransition, shopSelect_Gui.thisPanel, shop_Gui.thisPanel);
    ShowSection(tempShop);
}

void SkinShop::ShowSection(ShopSelected tempShop) {
    // The three contents share one scroll view, so all are switched off before one is switched on.
    for (ShopSelected s : {ShopSelected::Classic, ShopSelected::Legendary, ShopSelected::Hats})
        if (RectTransform* r = Content(s)) r->gameObject().SetActive(false);
    selectedShop = tempShop;
    RectTransform* content = Content(tempShop);
    // A section without content is still recorded as selected, but the title and the scroll view
    // keep their previous state.
    if (!content) return;
    if (shop_Gui.maskScroll) {
        shop_Gui.maskScroll->content = content;
        // Ends any scrolling left over from the previous section, which would otherwise carry on
        // in the new one.
        shop_Gui.maskScroll->StopMovement();
    }
    content->gameObject().SetActive(true);
    // Each opening starts at the top of the section.
    if (shop_Gui.maskScroll) shop_Gui.maskScroll->SetVerticalNormalizedPosition(1.f);
    SetText(shop_Gui.title_Txt, ShopTitle(tempShop));
}

void SkinShop::CloseShop() {
    ChangeScreen(closeShopTransition, shop_Gui.thisPanel, shopSelect_Gui.thisPanel);
}

void SkinShop::SetConsumablesTexts() {
    const std::string gems = std::to_string(Prefs_Saves::LoadConsumables());
    SetText(shop_Gui.consumables_Txt, gems);
    SetText(upgradesConsumables_Txt, gems);
}

void SkinShop::Unlock_Selected(const PlayersSetUp& value, GameObject* /*unLockItems*/,
                               engine::Image* /*Unlock_Img*/) {
    if (value.status != "unlocked") return; // a locked row has no purchase path; others do nothing
    // Played here because the skin buttons are wired straight to onClick, not through
    // BindWithClick.
    if (audio_Manager) audio_Manager->PlayerSelect();
    ChangeScreen(closeShopAfterSelectTransition, shop_Gui.thisPanel, nullptr);
    SetConsumablesTexts();
    // Must come before MarkSelected, which reads the stored name and would otherwise light the old
    // skin's button; setSelectedBody likewise dresses the tanks from the stored skin.
    Prefs_Players::SaveSelectedPlayer_Name(value.columnName);
    ++skinsChosen;
    MarkSelected();
    if (setSelectedBody) setSelectedBody();
}

} // namespace polytank
