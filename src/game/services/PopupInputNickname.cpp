/*
 * Asks for a nickname in two steps: the field takes the name, then a second question repeats it
 * before it is saved. AcceptsTyped filters characters as they come, OnValueChanged tidies the
 * field between compositions, and OnClickConfirm cleans and validates the result before opening
 * the question. OnClickCheckConfirm then writes the save and runs the caller's callback. Show has
 * to run first, since it picks the new-player or the change layout and resets the field.
 */
#include "game/services/PopupInputNickname.h"

#include "core/Text.h"
#include "engine/input/Input.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "game/data/Localization.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "kits/DeviceKit.h"
#include "kits/Kits.h"

REGISTER_COMPONENT(PopupInputNickname);

namespace {

struct Span {
    char32_t first;
    char32_t last;
};

// Both ends of a span belong to it. The syllables end at 0xD7A3 and the last jamo block starts at
// 0xD7B0, so a finished syllable such as U+AC00 is not taken for a jamo, while U+3131 is.
constexpr Span kHangulJamo[] = {{0x1100, 0x11FF}, {0x3131, 0x318E}, {0xA960, 0xA97F}, {0xD7B0, 0xD7FF}};
constexpr Span kHangulSyllables = {0xAC00, 0xD7A3};
/// Kana, ideographs, half-width katakana, and full-width digits and Latin letters.
constexpr Span kCjkLetters[] = {{0x3040, 0x30FF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xFF66, 0xFF9D},
                                {0xFF10, 0xFF19}, {0xFF21, 0xFF3A}, {0xFF41, 0xFF5A}};

constexpr bool In(Span span, char32_t character) {
    return character >= span.first && character <= span.last;
}

template <std::size_t N>
constexpr bool InAny(const Span (&spans)[N], char32_t character) {
    for (const Span& span : spans)
        if (In(span, character)) return true;
    return false;
}

// Counts a character above 0xFFFF as two, since UTF-16 stores it as a surrogate pair. One such
// letter therefore reaches MinLength by itself.
int Utf16Length(std::u32string_view characters) {
    int length = 0;
    for (const char32_t character : characters) length += character > 0xFFFF ? 2 : 1;
    return length;
}

/// The first `MaxLength` code units' worth of whole characters.
std::u32string CutToMaxLength(std::u32string characters) {
    int length = 0;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        length += characters[i] > 0xFFFF ? 2 : 1;
        // The character that crosses the limit is dropped whole: nine letters and then U+20000 add
        // up to 11, so the nine letters come back.
        if (length > PopupInputNickname::MaxLength) return characters.substr(0, i);
    }
    return characters;
}

/// A phone's on-screen keyboard does its own trimming while the player types.
bool HasTouchScreenKeyboard() {
    const DeviceKit& device = *Kits::Get().device;
    return device.IsAndroid() || device.IsIPhone();
}

bool IsComposing() {
    return !Input::Get().Composition().empty();
}

}  // namespace

void PopupInputNickname::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("inputField", inputField);
    fields.Link("placeholderText", placeholderText);
    fields.Link("warningText", warningText);
    fields.Link("descText", descText);
    fields.Link("newPanel", newPanel);
    fields.Link("changePanel", changePanel);
    fields.Link("dimBtn", dimBtn);
    fields.Link("backgroundImg", backgroundImg);
    fields.Link("checkPopup", checkPopup);
    fields.Link("checkText", checkText);
    fields.Link("newConfirmBtn", newConfirmBtn);
    fields.Link("changeConfirmBtn", changeConfirmBtn);
    fields.Link("changeCloseBtn", changeCloseBtn);
    fields.Link("checkConfirmBtn", checkConfirmBtn);
    fields.Link("checkCloseBtn", checkCloseBtn);
}

bool PopupInputNickname::IsHangulJamo(char32_t character) {
    return InAny(kHangulJamo, character);
}

std::string PopupInputNickname::RemoveHangulJamo(std::string_view source) {
    std::u32string kept;
    for (const char32_t character : Text::Decode(source))
        if (!IsHangulJamo(character)) kept += character;
    return Text::Encode(kept);
}

bool PopupInputNickname::IsValidNickname(std::string_view nickname) {
    const std::u32string characters = Text::Decode(nickname);
    const int length = Utf16Length(characters);
    if (length < MinLength || length > MaxLength) return false;
    for (const char32_t character : characters)
        if (IsHangulJamo(character) || !(Unicode::IsLetter(character) || Unicode::IsNumber(character))) return false;
    return true;
}

// Jamo pass here because Korean input builds syllables out of them; a lone one that stays is
// removed by Tidy or OnClickConfirm. Passing this filter is thus no promise that IsValidNickname
// agrees.
bool PopupInputNickname::AcceptsTyped(char32_t character, bool composing) {
    if (composing || IsHangulJamo(character) || In(kHangulSyllables, character) || InAny(kCjkLetters, character))
        return true;
    return !Unicode::IsSpace(character) && (Unicode::IsLetter(character) || Unicode::IsNumber(character));
}

void PopupInputNickname::OnCreate() {
    UIBase::OnCreate();
    inputField->accepts = [](char32_t character) { return AcceptsTyped(character, IsComposing()); };
    inputField->onValueChanged.Add(this, &PopupInputNickname::OnValueChanged);
    newConfirmBtn->onClick.Add(this, &PopupInputNickname::OnClickConfirm);
    changeConfirmBtn->onClick.Add(this, &PopupInputNickname::OnClickConfirm);
    changeCloseBtn->onClick.Add(this, &PopupInputNickname::OnClickClose);
    dimBtn->onClick.Add(this, &PopupInputNickname::OnClickClose);
    checkConfirmBtn->onClick.Add(this, &PopupInputNickname::OnClickCheckConfirm);
    checkCloseBtn->onClick.Add(this, &PopupInputNickname::OnClickCheckClose);
}

void PopupInputNickname::Show(std::string_view nickname, Callback<> confirmAction) {
    onConfirm = std::move(confirmAction);
    const bool isNew = nickname.empty();
    // For a new player this flag makes OnClickClose return early, and the dimmed background takes
    // no press.
    DontCloseInteraction = isNew;
    dimBtn->SetInteractable(!isNew);
    newPanel->SetActive(isNew);
    backgroundImg->SetActive(isNew);
    changePanel->SetActive(!isNew);
    checkPopup->SetActive(false);
    if (closeBtn) closeBtn->Object().SetActive(false);

    descText->SetText(isNew ? LocalizeExtention::GetString("str_desc_input_nickname_write")
                            : LocalizeExtention::GetFormat("str_desc_input_nickname_current", std::string(nickname)));
    placeholderText->SetKey("str_desc_input_nickname_inputfield");

    inputField->SetTextSilently("");
    lastImePreview.clear();
    warningText->Object().SetActive(false);
    RefreshPreview(true);
}

void PopupInputNickname::OnValueChanged(const std::string&) {
    if (isSanitizing) return;
    warningText->Object().SetActive(false);
    // Rewriting the text in mid-composition would disturb the syllable being built, so tidying
    // waits until nothing is composing. Touch devices skip it and have their text cleaned in
    // OnClickConfirm.
    if (!HasTouchScreenKeyboard() && !IsComposing()) Tidy();
    RefreshPreview(true);
}

void PopupInputNickname::Tidy() {
    const std::string before = inputField->Text();
    // Jamo go before the cut, so they take no room: U+3131 followed by ten letters keeps all ten,
    // where cutting first would lose the last.
    const std::string after = Text::Encode(CutToMaxLength(Text::Decode(RemoveHangulJamo(before))));
    // Text that needs no change is left alone, which keeps the caret in place for a player editing
    // the middle of the name.
    if (after == before) return;
    isSanitizing = true;
    // Setting the text puts the caret at its end.
    inputField->SetTextSilently(after);
    isSanitizing = false;
}

void PopupInputNickname::OnFrame() {
    UIBase::OnFrame();
    RefreshPreview(false);
    // On a keyboard, Enter after the name does what the button under it does.
    if (Input::Get().KeyPressed(Key::Enter) && !checkPopup->IsActive()) OnClickConfirm();
}

// The composition is not part of the field's Text(), so it is added here: with an empty field and
// one syllable in progress the placeholder already hides. `force` skips the focus and no-change
// tests for callers that have just set or seen a new text.
void PopupInputNickname::RefreshPreview(bool force) {
    if (isRefreshingPreview || !inputField) return;
    if (!force && !inputField->IsFocused()) return;
    const std::string composition = inputField->IsFocused() ? Input::Get().Composition() : "";
    const std::string preview = inputField->Text() + composition;
    if (!force && composition.empty() && preview == lastImePreview) return;
    isRefreshingPreview = true;
    lastImePreview = preview;
    placeholderText->Object().SetActive(preview.empty());
    isRefreshingPreview = false;
}

void PopupInputNickname::OnClickConfirm() {
    inputField->Unfocus();
    isSanitizing = true;
    // Cleaning is repeated here because a phone's text has not been through Tidy.
    inputField->SetTextSilently(Text::Encode(CutToMaxLength(Text::Decode(RemoveHangulJamo(inputField->Text())))));
    isSanitizing = false;
    RefreshPreview(true);

    const std::string nickname = inputField->Text();
    if (IsValidNickname(nickname)) {
        checkText->SetText(LocalizeExtention::GetFormat("str_desc_input_nickname_check", nickname));
        checkPopup->SetActive(true);
        return;
    }
    warningText->Object().SetActive(true);
    inputField->Focus();
}

void PopupInputNickname::OnClickCheckConfirm() {
    UserDataSystem& userData = GameRoot::UserData();
    userData.Nickname = inputField->Text();
    userData.Save(true);
    // The callback leaves the member before it runs, so a later confirm cannot run it again, and
    // one that calls Show anew does not have its fresh callback wiped.
    const Callback<> action = std::exchange(onConfirm, {});
    Hide();
    action();
}

void PopupInputNickname::OnClickCheckClose() {
    checkPopup->SetActive(false);
}

void PopupInputNickname::OnClickClose() {
    if (DontCloseInteraction) return;
    Hide();
}
