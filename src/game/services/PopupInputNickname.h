#pragma once

#include <string>
#include <string_view>

#include "game/ui/framework/UIBase.h"

class Button;
class Image;
class Label;
class TextInput;

/// Asks the player for a nickname. Without a current one it is the new player's question, which can only be left with
/// a saved name; otherwise it changes the name from the settings.
class PopupInputNickname : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupInputNickname"};
    /// Counted in UTF-16 code units, as the rule has it.
    static constexpr int MinLength = 2;
    static constexpr int MaxLength = 10;

    void Describe(Fields& fields) override;

    using UIBase::Show;
    /// An empty `nickname` asks a new player; `onConfirm` runs once, after the name is saved.
    void Show(std::string_view nickname, Callback<> onConfirm);

    /// Letters and digits of any script, 2 to 10 of them, and no Hangul jamo.
    static bool IsValidNickname(std::string_view nickname);
    static std::string RemoveHangulJamo(std::string_view source);
    static bool IsHangulJamo(char32_t character);
    /// Whether the field lets the player type this character; `composing` while an input method builds one.
    static bool AcceptsTyped(char32_t character, bool composing);

private:
    void OnCreate() override;
    void OnFrame() override;

    void OnValueChanged(const std::string& text);
    void RefreshPreview(bool force);
    void OnClickConfirm();
    void OnClickClose();
    void OnClickCheckConfirm();
    void OnClickCheckClose();
    /// The field's text without jamo and cut to the longest name.
    void Tidy();

    Ref<TextInput> inputField;
    Ref<Label> placeholderText;
    Ref<Label> warningText;
    Ref<Label> descText;
    Ref<SceneObject> newPanel;
    Ref<SceneObject> changePanel;
    Ref<Button> dimBtn;
    Ref<SceneObject> backgroundImg;
    Ref<SceneObject> checkPopup;
    Ref<Label> checkText;
    Ref<Button> newConfirmBtn;
    Ref<Button> changeConfirmBtn;
    Ref<Button> changeCloseBtn;
    Ref<Button> checkConfirmBtn;
    Ref<Button> checkCloseBtn;

    Callback<> onConfirm;
    bool isSanitizing = false;
    bool isRefreshingPreview = false;
    std::string lastImePreview;
};
