/*
 * Edits a line of UTF-8 text from the keyboard while the field holds its scene's focus. Update
 * applies the frame's typing and may end the edit; LateUpdate then blinks the caret. Changes to
 * the text, focus or caret go through RefreshDisplay, which writes the result to the text
 * component. Listeners are called last, once the field's own state is settled.
 */
#include "engine/ui/InputField.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Utf8.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiWorld.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

} // namespace

InputField::InputField(const InputField& other)
    : Selectable(other), textComponent(other.textComponent), placeholder(other.placeholder),
      characterLimit(other.characterLimit), caretBlinkRate(other.caretBlinkRate), text_(other.text_) {}

void InputField::SetText(std::string_view value) {
    Assign(value, true);
}

void InputField::SetTextWithoutNotify(std::string_view value) {
    Assign(value, false);
}

void InputField::Assign(std::string_view value, bool notify) {
    std::string clean;
    Utf8::AppendPrintable(value, clean, characterLimit > 0 ? characterLimit : -1);
    if (clean == text_) {
        // Refreshed even without a change, so the widgets match the field again if they were
        // altered or replaced.
        RefreshDisplay();
        return;
    }
    text_ = std::move(clean);
    RefreshDisplay();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::Append(std::string_view typed) {
    const std::size_t before = text_.size();
    // With a limit of 10 and 8 code points present, room is 2; -1 means no limit. Text already
    // over the limit gives 0 rather than a negative number, which would read as unlimited.
    const int room = characterLimit > 0 ? std::max(0, characterLimit - Utf8::CountCodePoints(text_)) : -1;
    Utf8::AppendPrintable(typed, text_, room);
    if (text_.size() == before) return;
    RefreshDisplay();
    onValueChanged.Invoke(text_);
}

void InputField::Backspace() {
    if (text_.empty()) return;
    std::size_t end = text_.size();
    // Steps back over continuation bytes to the lead byte, so a whole code point goes: for C3 A9,
    // end drops from 2 to 1 and the resize leaves 0 bytes.
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text_[end - 1])))
        --end;
    text_.resize(end > 0 ? end - 1 : 0);
    RefreshDisplay();
    onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    focusTime_ = scene().clock().time;
    caretVisible_ = true;
    scene().ui().SetFocus(this);
    RefreshDisplay();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before anything else is called, so a nested call returns at the check above and
    // onEndEdit is raised once per edit.
    focused_ = false;
    caretVisible_ = false;
    // Focus may already belong to another field, which must keep it.
    if (scene().ui().focusedInputField() == this) scene().ui().SetFocus(nullptr);
    RefreshDisplay();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) ActivateInputField();
}

void InputField::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(textComponent);
    map.Remap(placeholder);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    RefreshDisplay();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Hidden with its panel: editing just stops (listeners are not called during teardown).
    if (focused_) {
        focused_ = false;
        caretVisible_ = false;
        if (scene().ui().focusedInputField() == this) scene().ui().SetFocus(nullptr);
        RefreshDisplay();
    }
}

void InputField::Update() {
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    const std::string& typed = Input::inputString();
    if (!typed.empty()) Append(typed);
    if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
    // Comes after the typed text, so onEndEdit receives this frame's characters too. Escape keeps
    // the edited text just as Return does.
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape)) DeactivateInputField();
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    if (!focused_) return;
    const double phase = (scene().clock().time - focusTime_) * static_cast<double>(caretBlinkRate);
    // The caret shows for the first half of each cycle: at rate 1.7, 0.2 s gives phase 0.34
    // (shown) and 0.4 s gives 0.68 (hidden). A rate of zero or less keeps it lit.
    const bool visible = caretBlinkRate <= 0.f || phase - std::floor(phase) < 0.5;
    if (visible == caretVisible_) return;
    caretVisible_ = visible;
    RefreshDisplay();
}

void InputField::RefreshDisplay() {
    if (placeholder) placeholder->SetEnabled(text_.empty() && !focused_);
    if (!textComponent) return;
    if (!focused_) {
        textComponent->richText = false; // typed text is shown as it stands
        textComponent->text = text_;
        return;
    }
    // While editing, the caret is drawn through a colour tag so that a hidden caret keeps its
    // width and centred text does not jump as it blinks; the typed text itself is escaped.
    display_ = EscapeRichText(text_);
    display_ += caretVisible_ ? "|" : "<color=#00000000>|</color>";
    textComponent->richText = true;
    textComponent->text = display_;
}

} // namespace engine
