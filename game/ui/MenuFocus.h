#pragma once
// Keyboard and gamepad use of the menu screens: the arrow keys or the d-pad move a focus ring
// to the nearest control in that direction, Tab and Shift+Tab step through the controls in
// reading order, Return or the gamepad's A presses the focused one, and the gamepad's B is the
// back key. The ring shows only after such a key; a mouse press or a touch hides it again.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <vector>

namespace engine {
class Canvas;
class RectTransform;
class Selectable;
} // namespace engine

namespace polytank {

class Ui_Manager;

class MenuFocus : public engine::Component {
    POLY_COMPONENT(MenuFocus)
public:
    /// What a key asks of the focus this frame.
    enum class Move { None, Up, Down, Left, Right, Next, Previous };

    Ui_Manager* menus = nullptr;
    engine::RectTransform* ring = nullptr; // drawn around the focused control, on `ringCanvas`
    engine::Canvas* ringCanvas = nullptr;  // a screen-filling canvas above the menus
    float ringMargin = 6.f;                // canvas units around the control

    /// The control with the focus, or null.
    engine::Selectable* focused() const { return focused_; }
    /// Moves the focus as a key would (the first control when none has it).
    void MoveFocus(Move move);
    /// Presses the focused control as Return does; false when there is none to press.
    bool PressFocused();

    /// The control `move` leads to from the one centred at `from`, among controls centred at
    /// `centres` (screen pixels), in reading order for Next and Previous; -1 when none lies that
    /// way. `current` is the focused control's index, or -1.
    static int Pick(const std::vector<engine::Vector2>& centres, int current, Move move);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Update() override;
    void LateUpdate() override;

private:
    void Collect();
    bool Usable(const engine::Selectable* s) const;

    engine::GameObject* screen_ = nullptr; // the screen the focus belongs to
    engine::Selectable* focused_ = nullptr;
    bool showRing_ = false;
    bool wasTyping_ = false;                    // a name field had the keys last frame
    std::vector<engine::Selectable*> controls_; // scratch of Collect, kept to avoid reallocating
    std::vector<engine::Vector2> centres_;
};

} // namespace polytank
