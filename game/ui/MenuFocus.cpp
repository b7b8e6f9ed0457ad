/*
 * Turns keys and gamepad buttons into a focus that walks over the usable controls of the current
 * menu screen. Update follows screen changes, decides whether the input belongs to a text field,
 * and passes the rest to MoveFocus or PressFocused. MoveFocus gathers the controls afresh and lets
 * Pick choose among their centres by index. LateUpdate then draws the ring from the focus and the
 * show flag that the others leave behind.
 */
#include "game/ui/MenuFocus.h"

#include "game/ui/Ui_Manager.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace polytank {

using engine::GamepadButton;
using engine::KeyCode;

namespace {

// Yields one move per frame; when several keys go down together the first test wins, Tab before
// the arrows and vertical before horizontal.
MenuFocus::Move MoveThisFrame() {
    namespace In = engine::Input;
    const bool shift = In::GetKey(KeyCode::LeftShift) || In::GetKey(KeyCode::RightShift);
    if (In::GetKeyDown(KeyCode::Tab)) return shift ? MenuFocus::Move::Previous : MenuFocus::Move::Next;
    if (In::GetKeyDown(KeyCode::UpArrow) || In::GetGamepadButtonDown(GamepadButton::DpadUp))
        return MenuFocus::Move::Up;
    if (In::GetKeyDown(KeyCode::DownArrow) || In::GetGamepadButtonDown(GamepadButton::DpadDown))
        return MenuFocus::Move::Down;
    if (In::GetKeyDown(KeyCode::LeftArrow) || In::GetGamepadButtonDown(GamepadButton::DpadLeft))
        return MenuFocus::Move::Left;
    if (In::GetKeyDown(KeyCode::RightArrow) || In::GetGamepadButtonDown(GamepadButton::DpadRight))
        return MenuFocus::Move::Right;
    return MenuFocus::Move::None;
}

// A control without a rectangle counts as sitting at the screen's origin.
engine::Vector2 Centre(const engine::Selectable& s) {
    const engine::RectTransform* r = engine::AsRect(&s.transform());
    return r ? r->ScreenRect().center() : engine::Vector2(0.f);
}

} // namespace

// Works on positions alone and returns an index into `centres`. Next and Previous walk a sorted
// order and wrap around; the four directions score each candidate and do not wrap.
int MenuFocus::Pick(const std::vector<engine::Vector2>& centres, int current, Move move) {
    const int n = static_cast<int>(centres.size());
    if (n == 0 || move == Move::None) return -1;
    // Reading order: rows from the top (screen y grows upwards), left to right within a row.
    std::vector<int> order(static_cast<std::size_t>(n));
    // Indices are sorted rather than the points, so the result still refers to the caller's list.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const engine::Vector2 pa = centres[static_cast<std::size_t>(a)],
                              pb = centres[static_cast<std::size_t>(b)];
        if (std::fabs(pa.y - pb.y) > 8.f) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    // With no valid current control, Previous enters at the end and every other move at the start.
    if (current < 0 || current >= n) return move == Move::Previous ? order.back() : order.front();
    if (move == Move::Next || move == Move::Previous) {
        const int at = static_cast<int>(std::find(order.begin(), order.end(), current) - order.begin());
        // Stepping back is written as n - 1 forward to keep the remainder from going negative:
        // with four controls, from 0, (0 + 3) % 4 gives 3.
        const int step = move == Move::Next ? 1 : n - 1;
        return order[static_cast<std::size_t>((at + step) % n)];
    }
    // None, Next and Previous have returned by now, so the last branch can only be Right.
    const engine::Vector2 dir = move == Move::Up     ? engine::Vector2(0.f, 1.f)
                                : move == Move::Down ? engine::Vector2(0.f, -1.f)
                                : move == Move::Left ? engine::Vector2(-1.f, 0.f)
                                                     : engine::Vector2(1.f, 0.f);
    const engine::Vector2 from = centres[static_cast<std::size_t>(current)];
    int best = -1;
    float bestScore = 0.f;
    for (int i = 0; i < n; ++i) {
        if (i == current) continue;
        const engine::Vector2 d = centres[static_cast<std::size_t>(i)] - from;
        const float along = d.x * dir.x + d.y * dir.y;
        // Drops controls behind or level with the current one, such as neighbours in the same row
        // when moving up.
        if (along <= 1.f) continue;
        const float across = std::fabs(d.x * dir.y - d.y * dir.x);
        // Straight ahead wins over nearer controls off to the side.
        const float score = along + 2.f * across;
        if (best < 0 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

bool MenuFocus::Usable(const engine::Selectable* s) const {
    return s && s->isActiveAndEnabled() && s->IsInteractable();
}

// Run again for each move, because controls may have been disabled or moved since the last one.
// Both lists must stay index for index, as MoveFocus uses Pick's answer on controls_.
void MenuFocus::Collect() {
    controls_.clear();
    centres_.clear();
    if (!screen_) return;
    std::vector<engine::Button*> buttons;
    std::vector<engine::Toggle*> toggles;
    std::vector<engine::InputField*> fields;
    screen_->GetComponentsInChildren(buttons);
    screen_->GetComponentsInChildren(toggles);
    screen_->GetComponentsInChildren(fields);
    for (engine::Selectable* s : buttons)
        if (Usable(s)) controls_.push_back(s);
    for (engine::Selectable* s : toggles)
        if (Usable(s)) controls_.push_back(s);
    for (engine::Selectable* s : fields)
        if (Usable(s)) controls_.push_back(s);
    for (const engine::Selectable* s : controls_)
        centres_.push_back(Centre(*s));
}

void MenuFocus::MoveFocus(Move move) {
    Collect();
    // A focused control that has become unusable is not in the list, so it counts as no focus and
    // the move starts over at the first control.
    const auto it = std::find(controls_.begin(), controls_.end(), focused_);
    const int current = it == controls_.end() ? -1 : static_cast<int>(it - controls_.begin());
    // The first key only shows where the focus is.
    const int next = current < 0 ? Pick(centres_, -1, Move::Next) : Pick(centres_, current, move);
    // With nothing in that direction the focus stays where it is, but the ring still comes back if
    // the mouse had hidden it.
    if (next >= 0) focused_ = controls_[static_cast<std::size_t>(next)];
    showRing_ = focused_ != nullptr;
}

// Tests usability again, since the control may have been disabled after it gained the focus.
bool MenuFocus::PressFocused() {
    if (!Usable(focused_)) return false;
    if (auto* button = dynamic_cast<engine::Button*>(focused_)) {
        button->onClick.Invoke();
    } else if (auto* toggle = dynamic_cast<engine::Toggle*>(focused_)) {
        toggle->SetIsOn(!toggle->isOn());
    } else if (auto* field = dynamic_cast<engine::InputField*>(focused_)) {
        field->ActivateInputField();
    }
    return true;
}

void MenuFocus::Update() {
    namespace In = engine::Input;
    engine::GameObject* screen = menus ? menus->FocusedScreen() : nullptr;
    // The old focus belongs to the screen being left, so it is dropped before any key can press
    // it.
    if (screen != screen_) {
        screen_ = screen;
        focused_ = nullptr;
    }
    if (!screen_) return;
    // Only the ring goes away; the focus is kept, and the next arrow key continues from it.
    if (In::GetMouseButtonDown(0) || In::touchCount() > 0) showRing_ = false;
    const auto* field = dynamic_cast<const engine::InputField*>(focused_);
    const bool typing = field && field->isFocused();
    // The Return that ends the typing is the field's, not a press of the next control.
    const bool wasTyping = std::exchange(wasTyping_, typing);
    // Comes before the typing check, so the gamepad can go back even while a field has the keys.
    if (In::GetGamepadButtonDown(GamepadButton::B)) {
        menus->Android_BackButton();
        return;
    }
    if (typing || wasTyping) return; // the field takes the keys until Return or Escape
    const Move move = MoveThisFrame();
    if (move != Move::None) {
        MoveFocus(move);
        return;
    }
    const bool confirm = In::GetKeyDown(KeyCode::Return) || In::GetGamepadButtonDown(GamepadButton::A);
    if (confirm) {
        // The first confirm without a usable focus only places it; a second one is needed to
        // press.
        if (!Usable(focused_))
            MoveFocus(Move::Next);
        else
            PressFocused();
    }
}

void MenuFocus::LateUpdate() {
    if (!ring) return;
    const bool show = showRing_ && screen_ && Usable(focused_);
    // Switches the object only when its state differs, not on every frame.
    if (ring->gameObject().activeSelf() != show) ring->gameObject().SetActive(show);
    if (!show) return;
    const engine::RectTransform* target = engine::AsRect(&focused_->transform());
    if (!target) return;
    const engine::UiRect r = target->ScreenRect();
    // ScreenRect is in pixels while the ring is sized in canvas units. At scale 2 with a margin of
    // 6, a control 200 pixels wide at x 50 gets a ring 112 wide at x 19. A missing canvas or a
    // zero scale falls back to 1.
    const float scale = ringCanvas && ringCanvas->scaleFactor() > 0.f ? ringCanvas->scaleFactor() : 1.f;
    ring->Place(engine::Vector2(0.f), engine::Vector2(0.f),
                engine::Vector2(r.width / scale + 2.f * ringMargin, r.height / scale + 2.f * ringMargin),
                engine::Vector2(r.x / scale - ringMargin, r.y / scale - ringMargin));
}

void MenuFocus::RemapReferences(const engine::CloneMap& map) {
    map.Remap(menus);
    map.Remap(ring);
    map.Remap(ringCanvas);
}

} // namespace polytank
