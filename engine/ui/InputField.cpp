#include "engine/ui/InputField.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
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

/// Length of the valid UTF-8 sequence at s[i], or 0 when it is not one.
std::size_t SequenceLength(std::string_view s, std::size_t i, std::uint32_t& codePoint) {
    const auto c0 = static_cast<unsigned char>(s[i]);
    std::size_t n;
    std::uint32_t cp;
    if (c0 < 0x80) {
        n = 1;
        cp = c0;
    } else if ((c0 & 0xE0) == 0xC0) {
        n = 2;
        cp = c0 & 0x1Fu;
    } else if ((c0 & 0xF0) == 0xE0) {
        n = 3;
        cp = c0 & 0x0Fu;
    } else if ((c0 & 0xF8) == 0xF0) {
        n = 4;
        cp = c0 & 0x07u;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if (!IsContinuation(c)) return 0;
        cp = (cp << 6) | (c & 0x3Fu);
    }
    static constexpr std::uint32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0; // overlong or invalid
    codePoint = cp;
    return n;
}

bool IsControl(std::uint32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

int CountCodePoints(std::string_view s) {
    int n = 0;
    for (char c : s)
        n += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
    return n;
}

/// Appends the printable characters of `in` to `out`, at most `room` of them (negative: no limit).
void AppendClean(std::string_view in, std::string& out, int room) {
    for (std::size_t i = 0; i < in.size() && room != 0;) {
        std::uint32_t cp = 0;
        const std::size_t n = SequenceLength(in, i, cp);
        if (n == 0) {
            ++i; // a broken byte from the platform is dropped, never stored
            continue;
        }
        if (!IsControl(cp)) {
            out.append(in.substr(i, n));
            if (room > 0) --room;
        }
        i += n;
    }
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
    AppendClean(value, clean, characterLimit > 0 ? characterLimit : -1);
    if (clean == text_) {
        RefreshDisplay();
        return;
    }
    text_ = std::move(clean);
    RefreshDisplay();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::Append(std::string_view typed) {
    const std::size_t before = text_.size();
    const int room = characterLimit > 0 ? std::max(0, characterLimit - CountCodePoints(text_)) : -1;
    AppendClean(typed, text_, room);
    if (text_.size() == before) return;
    RefreshDisplay();
    onValueChanged.Invoke(text_);
}

void InputField::Backspace() {
    if (text_.empty()) return;
    std::size_t end = text_.size();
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
    focused_ = false;
    caretVisible_ = false;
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
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape)) DeactivateInputField();
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    if (!focused_) return;
    const double phase = (scene().clock().time - focusTime_) * static_cast<double>(caretBlinkRate);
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
