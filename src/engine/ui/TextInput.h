#pragma once

#include <functional>
#include <string>

#include "core/Signal.h"
#include "engine/input/PointerHandler.h"
#include "engine/scene/SceneObject.h"

class Input;
class Label;

/// One line of text that the player types, with an input method's unfinished text shown at the caret.
/// A tap gives it the focus; Enter or a tap elsewhere takes it away.
class TextInput : public Component, public PointerHandler {
public:
    void Describe(Fields& fields) override;

    std::string Text() const;
    void SetText(std::string_view value);
    void SetTextSilently(std::string_view value);
    Label& Placeholder() const;

    bool IsFocused() const { return focused; }
    void Focus();
    void Unfocus();

    void OnPointerDown(const PointerEvent&) override { Focus(); }

    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;
    /// Asked about each character that is typed.
    std::function<bool(char32_t)> accepts;
    /// In characters; 0 for none.
    int characterLimit = 0;

protected:
    void OnActivate() override { Show(); }
    void OnFrame() override;
    void OnDeactivate() override { Unfocus(); }

private:
    void Type(std::string_view typed);
    void Edit(const Input& input);
    void Show();
    float CaretOffset(const std::string& beforeCaret) const;

    std::u32string text;
    std::size_t caretIndex = 0;
    bool focused = false;
    Ref<Label> label;
    Ref<Label> placeholder;
    /// A child of the label, anchored to its left.
    Ref<SceneObject> caret;
};
