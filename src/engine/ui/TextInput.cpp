/*
 * Takes typed characters into a UTF-32 string and shows them in a label with a blinking caret.
 * While focused, `OnFrame` inserts the typed text, applies the editing keys, redraws, reports a
 * change and last checks whether the focus ends. `caretIndex` counts characters of `text` and
 * stays between 0 and its size. A per-app record of the focused field lets a new focus end the old
 * one.
 */
#include "engine/ui/TextInput.h"

#include <cmath>

#include "core/AppScope.h"
#include "core/Text.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Pointers.h"

REGISTER_COMPONENT(TextInput);

namespace {

constexpr double kBlinkSeconds = 1;

struct FocusedField {
    Ref<TextInput> field;
};

bool IsControl(char32_t character) {
    return character < U' ' || character == U'\x7F';
}

}  // namespace

void TextInput::Describe(Fields& fields) {
    fields.Link("label", label);
    fields.OptionalLink("placeholder", placeholder);
    fields.OptionalLink("caret", caret);
    fields.Value("limit", characterLimit);
}

std::string TextInput::Text() const {
    return Text::Encode(text);
}

void TextInput::SetText(std::string_view value) {
    const std::u32string before = text;
    SetTextSilently(value);
    if (text != before) onValueChanged(Text());
}

void TextInput::SetTextSilently(std::string_view value) {
    text = Text::Decode(value);
    caretIndex = text.size();
    Show();
}

Label& TextInput::Placeholder() const {
    return *placeholder;
}

void TextInput::Focus() {
    if (focused || !IsRunning()) return;
    // Recorded before the other field lets go, so that its `Unfocus` finds another owner and
    // leaves the record alone. That call also clears `wantsText`, which is why it is set only
    // below.
    if (const auto other = std::exchange(PerApp<FocusedField>().field, this)) other->Unfocus();
    focused = true;
    caretIndex = text.size();
    Input::Get().wantsText = true;
}

void TextInput::Unfocus() {
    // Cleared first, so a second call, even from an `onEndEdit` handler, does nothing.
    if (!std::exchange(focused, false)) return;
    if (PerApp<FocusedField>().field == this) PerApp<FocusedField>().field = nullptr;
    Input::Get().wantsText = false;
    Show();
    if (IsRunning()) onEndEdit(Text());
}

void TextInput::OnFrame() {
    if (!focused) return;
    Input& input = Input::Get();
    input.textArea = Canvas::ScreenRect(Object());

    const std::u32string before = text;
    Type(input.TypedText());
    // While an input method is composing, the keys are left to its unfinished text and must not
    // change `text`.
    if (input.Composition().empty()) Edit(input);
    Show();
    if (text != before) onValueChanged(Text());

    const bool tappedElsewhere = input.PointerPressed() && Pointers::PressTarget(input.PointerPosition()) != &Object();
    // Comes last, so `onEndEdit` carries what was typed in this same frame.
    if (tappedElsewhere || input.KeyPressed(Key::Enter)) Unfocus();
}

void TextInput::Type(std::string_view typed) {
    for (char32_t character : Text::Decode(typed)) {
        if (characterLimit > 0 && std::ssize(text) >= characterLimit) return;
        if (!IsControl(character) && (!accepts || accepts(character))) text.insert(caretIndex++, 1, character);
    }
}

void TextInput::Edit(const Input& input) {
    if (input.KeyPressed(Key::Backspace) && caretIndex > 0) text.erase(--caretIndex, 1);
    // Erasing at the very end removes nothing, so no bound is checked.
    if (input.KeyPressed(Key::Delete)) text.erase(caretIndex, 1);
    if (input.KeyPressed(Key::Left) && caretIndex > 0) --caretIndex;
    if (input.KeyPressed(Key::Right) && caretIndex < text.size()) ++caretIndex;
    if (input.KeyPressed(Key::Home)) caretIndex = 0;
    if (input.KeyPressed(Key::End)) caretIndex = text.size();
}

void TextInput::Show() {
    if (!label) return;
    // The unfinished text goes into the label but not into `text`, and the caret stands behind it.
    const std::string beforeCaret =
        Text::Encode(text.substr(0, caretIndex)) + (focused ? Input::Get().Composition() : "");
    label->SetPlainText(beforeCaret + Text::Encode(text.substr(caretIndex)));
    if (placeholder) placeholder->SetActive(label->Text().empty());
    if (!caret) return;
    caret->SetActive(focused && std::fmod(Time::Unscaled(), kBlinkSeconds) < kBlinkSeconds / 2);
    if (caret->IsActive()) caret->SetAnchoredPosition({CaretOffset(beforeCaret), 0});
}

float TextInput::CaretOffset(const std::string& beforeCaret) const {
    if (beforeCaret.empty()) return 0;
    const TextBlock& whole = label->Block();
    TextBlock part = whole;
    part.SetText(beforeCaret);
    const float fullWidth = whole.PreferredSize().x;
    // Both widths are unshrunk, so their ratio still holds when the label shrinks its text: 100 of
    // 400, fitted to 200, puts the caret at 50.
    return fullWidth > 0 ? part.PreferredSize().x * whole.FittedSize(label->Object().Size()).x / fullWidth : 0;
}
