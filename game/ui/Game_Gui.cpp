/*
 * Gathers the HUD's wired scene objects into the records and positions that GameUi_Manager works
 * with. The three initializers run before it attaches click handlers to the button records, and
 * the position step is repeated later while the level-up panel is at rest. The stat lookups let
 * callers loop over plain indices.
 */
#include "game/ui/Game_Gui.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/tank/StatTable.h"

namespace polytank {

namespace {
/// The root rectangle (the canvas) above `rect`.
const engine::RectTransform* RootRect(const engine::RectTransform& rect) {
    const engine::RectTransform* root = &rect;
    // Parents without a rectangle are climbed past, so the last rectangle found is the topmost.
    for (engine::Transform* t = rect.parent(); t; t = t->parent())
        if (const engine::RectTransform* r = engine::AsRect(t)) root = r;
    return root;
}

engine::Text* ChildText(engine::GameObject& go, int index) {
    if (go.transform().childCount() <= index) return nullptr;
    return go.transform().GetChild(index)->gameObject().GetComponent<engine::Text>();
}

template <class Record>
void BuildButtons(const std::vector<engine::GameObject*>& objects, std::vector<Record>& out) {
    out.clear();
    out.reserve(objects.size());
    for (engine::GameObject* go : objects) {
        Record record;
        if (go) {
            record.btn = go->GetComponent<engine::Button>();
            record.btnRect = engine::AsRect(&go->transform());
            record.btnImg = go->GetComponent<engine::Image>();
            record.btnText = ChildText(*go, 0);
            if constexpr (requires { record.btnRole; }) record.btnRole = ChildText(*go, 1);
        }
        // A null object still adds an empty record, keeping index i the same button in both lists.
        out.push_back(record);
    }
}
} // namespace

// Keeps the panel's x and z, so repeating it causes no drift. With H 1080 and h 300, y is 535
// shown and 845 hidden.
void Game_Gui::InitializeValues() {
    if (!levelUpPanelRect) return;
    float H = RootRect(*levelUpPanelRect)->rect().height;
    float h = levelUpPanelRect->rect().height;
    engine::Vector3 p = levelUpPanelRect->localPosition();
    // Shown, the panel hangs from the top edge with a small margin; hidden, it sits just above.
    StartPosition = engine::Vector3(p.x, H * 0.5f - 5.f, p.z);
    TopOutPosition = engine::Vector3(p.x, H * 0.5f + h + 5.f, p.z);
}

void Game_Gui::InitializeUpgradeButtons() {
    BuildButtons(UpgradeButtonsGO, UpgradeButtons);
}

void Game_Gui::InitializeBuffsButtons() {
    BuildButtons(BuffButtonsGO, BuffsButtons);
}

engine::Slider* Game_Gui::StatBar(int type) const {
    if (type < 0 || type >= kUpgradeTypeCount) return nullptr;
    // The call and .bar bind tighter than ->*, so the table yields a member pointer that is then
    // applied to this object.
    return this->*Stat(static_cast<UpgradeType>(type)).bar;
}

engine::Button* Game_Gui::StatButton(int type) const {
    if (type < 0 || type >= kUpgradeTypeCount) return nullptr;
    return this->*Stat(static_cast<UpgradeType>(type)).button;
}

} // namespace polytank
