#pragma once
// A one-line text box (the player's name). A click focuses it; while focused it takes the text
// typed each frame (Input::inputString()), Backspace removes the last character, Return ends
// editing, and a press anywhere else ends editing too. What the player typed is always shown
// as it stands (the text component never parses tags).

#include "engine/ui/Selectable.h"

#include <string>
#include <string_view>

namespace engine {

class Graphic;
class Text;

class InputField : public Selectable, public IPointerClickHandler {
    POLY_COMPONENT(InputField)
public:
    InputField() = default;
    InputField(const InputField& other);

    Text* textComponent = nullptr;            // shows the text (and the caret while focused)
    Graphic* placeholder = nullptr;           // shown while the text is empty
    int characterLimit = 0;                   // most characters (code points) kept; 0 for no limit
    float caretBlinkRate = 1.7f;              // caret blinks per second
    Event<const std::string&> onValueChanged; // after every edit
    Event<const std::string&> onEndEdit;      // Return, a press elsewhere, or DeactivateInputField

    const std::string& text() const { return text_; }
    /// Replaces the text (cut to characterLimit, invalid UTF-8 and control characters dropped)
    /// and notifies onValueChanged when it changed.
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);
    bool isFocused() const { return focused_; }
    /// Focuses the field (as a click does); the backend then starts text input.
    void ActivateInputField();
    /// Ends editing and notifies onEndEdit.
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Assign(std::string_view value, bool notify);
    void Append(std::string_view typed);
    void Backspace();
    void RefreshDisplay();
    std::string text_;
    std::string display_; // text_ plus the caret, kept to avoid rebuilding every frame
    bool focused_ = false;
    bool caretVisible_ = false;
    double focusTime_ = 0; // scene time when focus began, for the caret's blink phase
};

} // namespace engine
