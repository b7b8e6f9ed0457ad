// The name field: focus, typing, limits, ending an edit, and typed text shown as it stands.
#include "engine/ui/InputField.h"

#include "tests/engine/ui/UiTestScene.h"

#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;
using uitest::UiTestScene;

namespace {

// Drives one input field through whole UI frames by writing into the global input state, then
// checks its text, its focus and what its label shows. SetUp() builds the field with a label and a
// placeholder, plus a second panel to press instead; finished edits are gathered in `ended`
// through onEndEdit. Focus() has to come before Type(), because a field without focus ignores
// typed text. The input state is shared by the whole process, so it is reset before and after each
// test to keep keys and text from leaking into the next one.
struct NameField : ::testing::Test {
    UiTestScene ui;
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> ended;

    void SetUp() override {
        Input::State() = InputState{};
        GameObject& o = ui.Panel("name", {400, 60});
        field = &o.AddComponent<InputField>();
        field->targetGraphic = o.GetComponent<Image>();
        label = &ui.Object("text", {380, 60}, {0, 0}, &o.transform()).AddComponent<Text>();
        placeholder = &ui.Object("placeholder", {380, 60}, {0, 0}, &o.transform()).AddComponent<Text>();
        placeholder->text = "Enter a name";
        field->textComponent = label;
        field->placeholder = placeholder;
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
        // Centred 200 units below the middle, at (640, 160), clear of the field, which covers y
        // 330 to 390.
        ui.Panel("elsewhere", {200, 100}, {0, -200});
        // Lays the new widgets out, so that the first tap finds them in place.
        ui.Frame();
    }
    void TearDown() override { Input::State() = InputState{}; }

    /// One frame in which the player typed `typed` and pressed `key` (if any).
    void Type(const std::string& typed, KeyCode key = KeyCode::None) {
        InputState& in = Input::State();
        // Starts the new input frame before text and key go in, so that both belong to the frame
        // run below.
        in.BeginFrame();
        in.textInput = typed;
        if (key != KeyCode::None) in.SetKey(key, true);
        ui.Frame();
        // Released after the frame, so that the same key in a later call counts as a fresh press.
        if (key != KeyCode::None) in.SetKey(key, false);
    }
    void Focus() { ui.Tap({640, 360}); }
};

TEST_F(NameField, AClickFocusesItAndAsksForTextInput) {
    EXPECT_FALSE(ui.scene.ui().textInputActive());
    Focus();
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(ui.scene.ui().textInputActive());
    EXPECT_EQ(ui.scene.ui().focusedInputField(), field);
    EXPECT_NEAR(ui.scene.ui().textInputRect().width, 400.f, 1e-3f);
}

TEST_F(NameField, TypingBackspaceAndReturn) {
    Focus();
    Type("Ta");
    Type("nk");
    EXPECT_EQ(field->text(), "Tank");
    Type("", KeyCode::Backspace);
    EXPECT_EQ(field->text(), "Tan");
    Type("", KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(ui.scene.ui().textInputActive());
    EXPECT_EQ(ended, (std::vector<std::string>{"Tan"}));
    Type("x"); // not focused any more: ignored
    EXPECT_EQ(field->text(), "Tan");
}

TEST_F(NameField, LimitCountsCharactersNotBytes) {
    field->characterLimit = 4;
    Focus();
    // "Zoë🙂" is 4 characters but 8 bytes in UTF-8, so a limit counted in bytes would cut inside
    // the text. Only "xyz" is over the limit.
    Type("Zoë🙂xyz");
    EXPECT_EQ(field->text(), "Zoë🙂");
    Type("", KeyCode::Backspace); // removes the whole emoji, not one byte of it
    EXPECT_EQ(field->text(), "Zoë");
    // The limit also holds for text set by code, not just for typing.
    field->SetText("abcdefgh");
    EXPECT_EQ(field->text(), "abcd");
}

TEST_F(NameField, ControlCharactersAndBrokenBytesAreDropped) {
    Focus();
    // Newline, tab and 0x7F are control characters. 0xC3 opens a two-byte sequence that "d" does
    // not continue, so the lead byte goes and "d" stays; 0xE2 0x82 is a three-byte sequence cut
    // short by the emoji. The literal is split because "\xC3d" would be read as one long hex
    // escape.
    Type(std::string("a\nb\tc\x7f") + "\xC3" + "d" + "\xE2\x82" + "\xF0\x9F\x99\x82");
    EXPECT_EQ(field->text(), "abcd🙂");
}

TEST_F(NameField, APressElsewhereEndsTheEdit) {
    Focus();
    Type(" Ace ");
    ui.Tap({640, 160});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{" Ace "})); // spaces are kept as typed
    Focus();
    ui.Tap({640, 360}); // a click on the field itself keeps editing
    EXPECT_TRUE(field->isFocused());
}

TEST_F(NameField, TypedTagsAreShownLiterally) {
    const std::string name = "<color=red>Evil</color>";
    Focus();
    Type(name);
    EXPECT_EQ(field->text(), name);
    // While editing the label carries the caret through markup; what it shows is the name itself.
    ASSERT_TRUE(label->richText);
    // The bar at the end is the caret, which is part of the label's text but not of the field's.
    EXPECT_EQ(StripRichText(label->text), name + "|");
    Type("", KeyCode::Return);
    // With markup off the label can hold the raw name, tags and all, without escaping.
    EXPECT_FALSE(label->richText);
    EXPECT_EQ(label->text, name);
}

TEST_F(NameField, PlaceholderShowsOnlyWhileEmptyAndIdle) {
    EXPECT_TRUE(placeholder->enabled());
    Focus();
    // Focus alone hides the placeholder, even though nothing has been typed yet.
    EXPECT_FALSE(placeholder->enabled());
    Type("", KeyCode::Return);
    EXPECT_TRUE(placeholder->enabled());
    // No frame runs after SetText(), so label and placeholder must be updated by the call itself.
    field->SetText("Rex");
    EXPECT_FALSE(placeholder->enabled());
    EXPECT_EQ(label->text, "Rex");
}

TEST_F(NameField, CaretBlinksWhileFocused) {
    Focus();
    Type("Al");
    std::vector<bool> shown;
    for (int i = 0; i < 40; ++i) {
        Type("");
        // The hidden phase may keep the bar in the text and paint it fully transparent, so the
        // stripped text alone cannot tell whether the caret is visible.
        shown.push_back(StripRichText(label->text) == "Al|" &&
                        label->text.find("#00000000") == std::string::npos);
    }
    // Forty frames have to contain at least one visible and one hidden phase; the exact rhythm is
    // left open.
    EXPECT_NE(std::find(shown.begin(), shown.end(), true), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), false), shown.end());
}

TEST_F(NameField, LockedOrHiddenFieldsStopEditing) {
    field->gameObject().AddComponent<CanvasGroup>().interactable = false;
    Focus();
    EXPECT_FALSE(field->isFocused());
    field->gameObject().GetComponent<CanvasGroup>()->interactable = true;
    Focus();
    ASSERT_TRUE(field->isFocused());
    field->gameObject().GetComponent<CanvasGroup>()->interactable = false; // Play pressed: menu locked
    // The frame after the lock must drop the focus before it takes the typed text, or "z" would
    // still get in.
    Type("z");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "");

    field->gameObject().GetComponent<CanvasGroup>()->interactable = true;
    Focus();
    // Hiding the field must end text input at once, as no frame runs before the check.
    field->gameObject().SetActive(false);
    EXPECT_FALSE(ui.scene.ui().textInputActive());
}

} // namespace
