/*
 * Types a line of story text into the text box and reports when it is done. UpdateUI takes the
 * line through BeginLine, cuts it into tokens with SplitText and starts the UpdateScript routine,
 * which reveals the tokens, waits for the voice and a short pause, then calls EndScript and the
 * end callback. UIStoryScript replaces that routine with one steered by m_State: ForceQuitProgress
 * changes the state on a tap and the routine reacts at its next step. Its buttons only change
 * StoryManager or open popups; the auto and speed looks are refreshed through Notify.
 */
#include "game/story/StoryScript.h"

#include <algorithm>
#include <cctype>

#include "engine/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollView.h"
#include "game/data/ConfigSprites.h"
#include "game/data/story/TextManager.h"
#include "game/frame/GameRoot.h"
#include "game/story/StoryManager.h"
#include "game/story/StoryPopups.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(UIStoryScript);

namespace Vantreole::VisualNovel {
namespace {

constexpr std::string_view kStyleOpeners[] = {"[b]", "[i]", "[u]", "[s]", "[-]"};
constexpr std::string_view kStyleClosers[] = {"[/b]", "[/i]", "[/u]", "[/s]"};
constexpr std::size_t kColourCodeLength = 8;

/// The bytes of the UTF-8 character that starts here.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte gives the length: 0x41 is one byte, 0xEA starts three. A stray continuation
    // byte counts as one, so callers still move forward on malformed text, and the minimum below
    // keeps a cut-off character inside the string.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(length, text.size() - at);
}

/// Characters from here on, up to `limit`.
std::size_t CharactersLeft(std::string_view text, std::size_t at, std::size_t limit) {
    std::size_t count = 0;
    // Stops at the limit, so a check for eight characters does not walk the rest of a long line.
    while (at < text.size() && count < limit) {
        at += CharacterLength(text, at);
        ++count;
    }
    return count;
}

bool IsColourCode(std::string_view text, std::size_t at) {
    // Eight characters mean at least eight bytes, so the digit reads below stay in range. The
    // caller has already found the opening bracket; in "[FF0000]" the digits are at offsets 1 to
    // 6.
    if (CharactersLeft(text, at, kColourCodeLength) < kColourCodeLength) return false;
    for (std::size_t digit = 1; digit <= 6; ++digit) {
        if (!std::isxdigit(static_cast<unsigned char>(text[at + digit]))) return false;
    }
    return true;
}

int CharacterCount(std::string_view text) {
    return static_cast<int>(CharactersLeft(text, 0, text.size()));
}

}  // namespace

std::vector<std::string> UIBasedScript::SplitText(std::string_view text) {
    std::vector<std::string> tokens;
    std::size_t at = 0;
    while (at < text.size()) {
        // Plain text goes one character at a time, and a bracket that opens no known code does
        // too. "[b]Hi[/b]" becomes "[b]", "H", "i", "[/b]". Nothing is dropped, so the tokens
        // joined together give the original text.
        std::size_t length = CharacterLength(text, at);
        if (text[at] == '[') {
            const std::string_view rest = text.substr(at);
            const auto startsWithOne = [&](const auto& codes) {
                return std::ranges::any_of(codes, [&](std::string_view code) { return rest.starts_with(code); });
            };
            if (startsWithOne(kStyleOpeners)) {
                length = 3;
            } else if (startsWithOne(kStyleClosers)) {
                length = 4;
            } else if (IsColourCode(text, at)) {
                // Seven ASCII characters, and the eighth is taken whatever it is.
                length = 7 + CharacterLength(text, at + 7);
            }
        }
        tokens.emplace_back(text.substr(at, length));
        at += length;
    }
    return tokens;
}

void UIBasedScript::Describe(Fields& fields) {
    UIBasedVNLayer::Describe(fields);
    fields.Link("m_RootOfName", m_RootOfName);
    fields.Link("m_TextOfName", m_TextOfName);
    fields.Link("m_TextOfScript", m_TextOfScript);
}

std::string UIBasedScript::BeginLine(const VNScriptData& data, EndCallback endCallback) {
    m_Data = data;
    UpdateEndCallback(std::move(endCallback));
    m_IsProgress = true;
    std::string text = m_Data.TEXT.GetText();
    // The end is already reported here, so a caller that receives an empty text must return
    // without showing the box or starting a routine.
    if (text.empty()) {
        Hide();
        ExecuteEndCallback();
    }
    return text;
}

void UIBasedScript::UpdateUI(const VNScriptData& data, EndCallback endCallback) {
    const std::string text = BeginLine(data, std::move(endCallback));
    if (text.empty()) return;
    Show();
    m_TextQueue.clear();
    for (std::string& token : SplitText(text)) m_TextQueue.push_back(std::move(token));
    UpdateName();
    ExecuteRoutine(UpdateScript());
}

void UIBasedScript::UpdateName() {
    // The name plate is left untouched unless m_NameState is Use; code 0 then hides it.
    if (m_NameState != kNAME_STATE::Use) return;
    m_RootOfName->SetActive(m_Data.NAME_CODE != 0);
    m_TextOfName->SetPlainText(TextManager::Instance()->GetBundleText(m_Data.NAME_CODE));
}

Routine UIBasedScript::UpdateScript() {
    float voiceTime = m_Data.VOICE.empty() ? 0 : PlayVoice(m_Data.VOICE);
    std::string shown;
    m_TextOfScript->SetText(shown);
    const float typingDelay = kTYPING_DELAY * AutoSpeed();
    const float endDelay = kTYPING_END_DELAY * AutoSpeed();
    // A speed of 0 counts as 1. Speed multiplies the elapsed time, so 2 brings a token every
    // 0.0125 seconds instead of 0.025, while AutoSpeed scales the delays themselves.
    const float speed = m_Data.SPEED == 0 ? 1 : m_Data.SPEED;
    float clock = 0;
    while (!m_TextQueue.empty()) {
        co_await NextFrame();
        clock += Time::Delta() * speed;
        if (clock < typingDelay) continue;
        shown += m_TextQueue.front();
        m_TextQueue.pop_front();
        m_TextOfScript->SetText(shown);
        // The remainder carries over, which keeps the average pace independent of the frame rate:
        // with frames of 0.02 seconds, the second frame reaches 0.04, types a token and leaves
        // 0.015 for the next.
        clock -= typingDelay;
    }
    // The voice time has not been reduced while typing, so this wait begins after the last token.
    while (voiceTime > 0) {
        co_await NextFrame();
        voiceTime -= Time::Delta();
    }
    co_await Seconds(endDelay);
    EndScript();
    ExecuteEndCallback();
}

void UIBasedScript::ForceQuitProgress(bool) {
    // A voiced line cannot be cut short here; it runs to its end in the routine.
    if (!m_IsProgress || !m_Data.VOICE.empty()) return;
    StopVNRoutine();
    // The label holds what has been typed and the queue holds the rest, so joining them completes
    // the line.
    std::string shown = m_TextOfScript->Text();
    while (!m_TextQueue.empty()) {
        shown += m_TextQueue.front();
        m_TextQueue.pop_front();
    }
    m_TextOfScript->SetText(shown);
    EndScript();
    ExecuteEndCallback();
}

void UIBasedScript::DisposeObject() {
    m_Data = {};
    m_TextQueue.clear();
    StopVNRoutine();
    m_IsProgress = false;
    m_EndCallback = nullptr;
}

}  // namespace Vantreole::VisualNovel

using namespace Vantreole::VisualNovel;

void UIStoryScript::Describe(Fields& fields) {
    UIBasedScript::Describe(fields);
    fields.Link("m_RootOfDoneSymbol", m_RootOfDoneSymbol);
    // The scroll view may be absent from a layout, so the methods that use it check for it first,
    // or are called only after such a check.
    fields.OptionalLink("m_ScrollRectOfScript", m_ScrollRectOfScript);
    fields.Link("m_RootOfOptions", m_RootOfOptions);
    fields.Link("m_ImageOfAuto", m_ImageOfAuto);
    fields.Link("m_ImageOfFast", m_ImageOfFast);
    fields.Link("m_TextOfFast", m_TextOfFast);
    fields.Link("m_BtnMenu", m_BtnMenu);
    fields.Link("m_BtnAuto", m_BtnAuto);
    fields.Link("m_BtnFast", m_BtnFast);
    fields.Link("m_BtnSkip", m_BtnSkip);
    fields.Link("m_BtnBook", m_BtnBook);
    fields.Value("monologue-color", m_ColorOfMonologue);
    fields.Value("default-color", m_ColorOfDefault);
}

void UIStoryScript::OnCreate() {
    UIBasedScript::OnCreate();
    m_BtnMenu->onClick.Add(this, &UIStoryScript::OnTouchMenu);
    m_BtnAuto->onClick.Add(this, &UIStoryScript::OnTouchAuto);
    m_BtnFast->onClick.Add(this, &UIStoryScript::OnTouchFast);
    m_BtnSkip->onClick.Add(this, &UIStoryScript::OnTouchSkip);
    m_BtnBook->onClick.Add(this, &UIStoryScript::OnTouchBook);
}

void UIStoryScript::Show() {
    UIBasedScript::Show();
    IsTopCheckable = true;
}

void UIStoryScript::Hide() {
    UIBasedScript::Hide();
    IsTopCheckable = false;
}

void UIStoryScript::OnEscapeEvent() {
    StoryManager& story = *StoryManager::Instance();
    // Set before the check for an open log, so it holds on both paths, while EscapeConsumed is set
    // only when this box handles the key itself.
    story.Interrupt = true;
    // The root's own back key closes an open log.
    if (GameRoot::UISystem().GetShownUI<PopupStoryLog>()) return;
    story.EscapeConsumed = true;
    story.SetAuto(StoryManager::kAUTO::None);
    GameRoot::UISystem().OpenUI<PopupStoryExit>();
}

void UIStoryScript::Notify(Vantreole::LayerValue value) {
    const std::optional<kNOTIFY> code = value.As<kNOTIFY>();
    // Values of another type are meant for other receivers and are ignored.
    if (!code) return;
    switch (*code) {
        case kNOTIFY::DisposeUI:
            m_RootOfOptions->SetActive(false);
            m_ImageOfAuto->SetSprite(Config::GetCommonImg("Common_Story_Menu_Btn"));
            m_ImageOfFast->SetSprite(Config::GetCommonImg("Common_Story_Menu_Btn"));
            break;
        case kNOTIFY::ChangedAuto: RefreshAutoButton(); break;
        case kNOTIFY::ChangedSpeed: RefreshFastButton(); break;
    }
}

void UIStoryScript::RefreshAutoButton() {
    // The look is read from StoryManager rather than toggled here, so it stays right whoever
    // changed the mode.
    const bool on = StoryManager::Instance()->Auto() == StoryManager::kAUTO::Auto;
    m_ImageOfAuto->SetSprite(Config::GetCommonImg(on ? "Common_Story_Menu_Btn_Focus" : "Common_Story_Menu_Btn"));
}

void UIStoryScript::RefreshFastButton() {
    const bool fast = StoryManager::Instance()->Speed() == StoryManager::kSPEED::Fast;
    m_ImageOfFast->SetSprite(Config::GetCommonImg(fast ? "Common_Story_Menu_Btn_Focus" : "Common_Story_Menu_Btn"));
    m_TextOfFast->SetText(fast ? "x2" : "x1");
}

float UIStoryScript::AutoSpeed() const {
    // A factor on the delays, so a smaller value is faster: Fast halves the typing delay to 0.0125
    // seconds and the end delay to 0.125.
    return StoryManager::Instance()->Speed() == StoryManager::kSPEED::Fast ? 0.5f : 1.0f;
}

void UIStoryScript::EndScript() {
    m_RootOfDoneSymbol->SetActive(true);
    m_IsProgress = false;
}

void UIStoryScript::SplitTextForFixedLayout(std::string_view text) {
    m_TextOfFullScript = std::string(text);
    m_TextTokens = SplitText(text);
    m_TextQueue.assign(m_TextTokens.begin(), m_TextTokens.end());
}

void UIStoryScript::UpdateUI(const VNScriptData& data, EndCallback endCallback) {
    m_RootOfDoneSymbol->SetActive(false);
    // With the state at None, a tap does nothing until the routine sets Proceed.
    m_State = kSTATE::None;
    const std::string text = BeginLine(data, std::move(endCallback));
    if (text.empty()) return;
    const std::string name = m_Data.GetName();
    // A speaker whose name is empty, such as a player yet to choose one, gets no empty plate.
    m_RootOfName->SetActive(m_Data.NAME_CODE != 0 && !name.empty());
    m_TextOfScript->color = m_Data.TYPE == VNScriptData::kTYPE::Top ? m_ColorOfMonologue : m_ColorOfDefault;
    Show();
    SplitTextForFixedLayout(text);
    m_TextOfName->SetPlainText(name);
    SetScrollTop();
    ExecuteRoutine(UpdateScript());
}

const std::string& UIStoryScript::DisplayText() const {
    return m_TextOfScript->Text();
}

void UIStoryScript::ShowDisplayText() {
    // The visible part is a prefix of the full text made of whole tokens, so its byte size is a
    // valid place to cut. With two letters of "Hello" typed, the label gets
    // "He<color=#FFFFFF00>llo</color>"; once all is typed, the tags are left out.
    if (m_BuilderOfVisibleScript.size() < m_TextOfFullScript.size()) {
        m_BuilderOfDisplayScript = m_BuilderOfVisibleScript + kTRANSPARENT_COLOR_OPEN_TAG +
                                   m_TextOfFullScript.substr(m_BuilderOfVisibleScript.size()) +
                                   kTRANSPARENT_COLOR_CLOSE_TAG;
    } else {
        m_BuilderOfDisplayScript = m_BuilderOfVisibleScript;
    }
    m_TextOfScript->SetText(m_BuilderOfDisplayScript);
}

Routine UIStoryScript::UpdateScript() {
    m_State = kSTATE::Proceed;
    float voiceTime = m_Data.VOICE.empty() ? 0 : PlayVoice(m_Data.VOICE);
    m_BuilderOfVisibleScript.clear();
    m_TypingTokenIndex = 0;
    m_LastVisibleLineCount = 0;
    ShowDisplayText();
    // Must follow ShowDisplayText: the label then holds the whole line, mostly transparent, and
    // the measured height and line starts stay valid while it types.
    ResetScriptLayoutAndScroll();
    const float typingDelay = kTYPING_DELAY * AutoSpeed();
    const float endDelay = kTYPING_END_DELAY * AutoSpeed();
    const float speed = m_Data.SPEED == 0 ? 1 : m_Data.SPEED;
    const int tokenCount = static_cast<int>(m_TextTokens.size());
    float clock = 0;
    bool complete = false;
    while (m_TypingTokenIndex < tokenCount) {
        if (m_State == kSTATE::Skip) {
            // A tap: the whole line shows at this step, without waiting for the frames a token would take.
            complete = true;
            break;
        }
        co_await NextFrame();
        // The voice runs down during typing, so only its remainder is waited for: 3 seconds of
        // voice over 2 seconds of typing leave 1.
        voiceTime -= Time::UnscaledDelta();
        clock += Time::UnscaledDelta() * speed;
        if (clock < typingDelay) continue;
        // The state may have changed during the frame wait, so it is checked again before another
        // token is added.
        if (m_State == kSTATE::Skip) {
            complete = true;
            break;
        }
        m_BuilderOfVisibleScript += m_TextTokens[m_TypingTokenIndex++];
        ShowDisplayText();
        ScrollToVisibleScriptBottom(CharacterCount(m_BuilderOfVisibleScript));
        clock -= typingDelay;
    }
    if (complete) {
        m_TypingTokenIndex = tokenCount;
        m_BuilderOfVisibleScript = m_TextOfFullScript;
        ShowDisplayText();
        ScrollToScriptBottom();
    }
    // A tap during this wait also sets Skip, which drops both the rest of the voice time and the
    // end delay.
    while (voiceTime > 0 && m_State != kSTATE::Skip) {
        co_await NextFrame();
        voiceTime -= Time::UnscaledDelta();
    }
    if (m_State == kSTATE::Skip) {
        m_State = kSTATE::Finished;
    } else {
        // Set before the pause, so that a tap during it finds Finished and ForceQuitProgress can
        // end the line at once.
        m_State = kSTATE::Finished;
        co_await Seconds(endDelay);
    }
    m_BuilderOfVisibleScript.clear();
    m_TextQueue.clear();
    // EndScript clears m_IsProgress and so comes before the callback; the other way round, it
    // would clear the mark of a line begun inside the callback.
    EndScript();
    ExecuteEndCallback();
}

void UIStoryScript::ForceQuitProgress(bool isSkip) {
    if (isSkip) {
        // A line that is no longer in progress has reported its end already, so skipping must not
        // report it again.
        if (!m_IsProgress) return;
        StopVNRoutine();
        EndScript();
        ExecuteEndCallback();
        m_TextOfScript->SetText(m_TextOfFullScript.empty() ? m_Data.TEXT.GetText() : m_TextOfFullScript);
        ScrollToScriptBottom();
        return;
    }
    // The tap only marks the state; the routine itself completes the text. A second tap before it
    // reacts finds Skip and is ignored.
    if (m_State == kSTATE::Proceed) {
        m_State = kSTATE::Skip;
    } else if (m_State == kSTATE::Finished) {
        EndScript();
        ExecuteEndCallback();
        StopVNRoutine();
    }
}

void UIStoryScript::SetScrollTop() {
    if (m_ScrollRectOfScript) m_ScrollRectOfScript->SetVerticalPosition(1);
}

void UIStoryScript::ResetScriptLayoutAndScroll() {
    if (!m_ScrollRectOfScript) return;
    // The sizes below are only right for the new text once the layout has been rebuilt.
    LayoutElement::RebuildNow(m_ScrollRectOfScript->Object());
    m_CachedViewportHeight = m_ScrollRectOfScript->Object().Size().y;
    m_CachedContentHeight = m_ScrollRectOfScript->Content().Size().y;
    CacheScriptLineMetrics();
    SetScrollTop();
}

void UIStoryScript::CacheScriptLineMetrics() {
    m_LineStartIndexes.clear();
    if (m_TextOfFullScript.empty()) {
        m_CachedLineHeight = 1;
        return;
    }
    m_CachedLineHeight = std::max(1.0f, m_TextOfScript->FontSize());
    m_LineStartIndexes = m_TextOfScript->LineStarts();
    if (!m_LineStartIndexes.empty()) {
        // The average height of a line, spacing included: a content height of 200 over 5 lines
        // gives 40. It relies on m_CachedContentHeight, which the caller sets first. The font size
        // serves when no line starts are known, and the floor of 1 keeps the height positive.
        m_CachedLineHeight = std::max(1.0f, m_CachedContentHeight / static_cast<float>(m_LineStartIndexes.size()));
    }
}

void UIStoryScript::ScrollToVisibleScriptBottom(int visibleLength) {
    if (!m_ScrollRectOfScript) return;
    int visibleLines = 1;
    // A line counts as soon as all text before it is typed: with starts at 0, 12 and 25, a length
    // of 11 gives one line and 12 gives two.
    for (std::size_t line = 1; line < m_LineStartIndexes.size() && m_LineStartIndexes[line] <= visibleLength; ++line) {
        ++visibleLines;
    }
    // The view moves only when a new line is reached, not for each token. UpdateScript resets the
    // count to 0 for every line of the story.
    if (visibleLines <= m_LastVisibleLineCount) return;
    m_LastVisibleLineCount = visibleLines;
    const float range = std::max(0.0f, m_CachedContentHeight - m_CachedViewportHeight);
    // Text that fits the view has nothing to scroll, and the division below would be by zero.
    if (range == 0) {
        m_ScrollRectOfScript->SetVerticalPosition(1);
        return;
    }
    const float bottom = std::min(m_CachedContentHeight, m_CachedLineHeight * static_cast<float>(visibleLines));
    const float offset = std::clamp(bottom - m_CachedViewportHeight, 0.0f, range);
    // Position 1 is the top and 0 the bottom. With content 200, view 120 and line height 40, four
    // lines reach 160, which is 40 past the view out of a range of 80, so the position is 0.5;
    // three lines still fit and give 1.
    m_ScrollRectOfScript->SetVerticalPosition(1 - offset / range);
}

void UIStoryScript::ScrollToScriptBottom() {
    if (!m_ScrollRectOfScript) return;
    // The text has just been replaced, so the layout is rebuilt before the bottom is taken from
    // it.
    LayoutElement::RebuildNow(m_ScrollRectOfScript->Object());
    m_ScrollRectOfScript->SetVerticalPosition(0);
}

void UIStoryScript::OnTouchMenu() {
    StoryManager::Instance()->Interrupt = true;
    m_RootOfOptions->SetActive(!m_RootOfOptions->IsActive());
}

void UIStoryScript::OnTouchAuto() {
    StoryManager& story = *StoryManager::Instance();
    story.Interrupt = true;
    // Only the mode changes here; the button's sprite follows when ChangedAuto arrives in Notify.
    story.SetAuto(story.Auto() == StoryManager::kAUTO::Auto ? StoryManager::kAUTO::None : StoryManager::kAUTO::Auto);
}

void UIStoryScript::OnTouchFast() {
    StoryManager& story = *StoryManager::Instance();
    story.Interrupt = true;
    story.SetSpeed(story.Speed() == StoryManager::kSPEED::Fast ? StoryManager::kSPEED::Default
                                                               : StoryManager::kSPEED::Fast);
}

void UIStoryScript::OnTouchSkip() {
    StoryManager& story = *StoryManager::Instance();
    story.Interrupt = true;
    story.Skip();
}

void UIStoryScript::OnTouchBook() {
    StoryManager& story = *StoryManager::Instance();
    story.Interrupt = true;
    // Auto mode goes off before the log opens, as it does before the exit popup, and nothing here
    // turns it on again.
    story.SetAuto(StoryManager::kAUTO::None);
    GameRoot::UISystem().OpenUI<PopupStoryLog>();
}
