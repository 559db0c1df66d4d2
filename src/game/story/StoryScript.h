#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/EnumNames.h"
#include "game/story/UIBasedVNLayer.h"
#include "game/story/VNStoryData.h"

class Button;
class Image;
class Label;
class ScrollView;

namespace Vantreole::VisualNovel {

/// The framework's text box: the tokenizer, the typing pace and the voice and speed hooks. It types on the game's
/// clock; the game's own box replaces that.
class UIBasedScript : public UIBasedVNLayer {
public:
    NAMED_ENUM(kNAME_STATE, None, Use);
    static constexpr float kTYPING_END_DELAY = 0.25f;
    static constexpr float kTYPING_DELAY = 0.025f;

    void Describe(Fields& fields) override;
    /// One token for each character, but whole for a style code ([b] [/i] [-]) and a colour code ([RRGGBB]).
    static std::vector<std::string> SplitText(std::string_view text);

    virtual void UpdateUI(const VNScriptData& data, EndCallback endCallback);
    void ForceQuitProgress(bool isSkip) override;
    void DisposeObject() override;
    /// Ends a line that has finished typing.
    virtual void EndScript() {}
    /// No voice is played: the line does not wait for one.
    virtual float PlayVoice(const std::string&) { return 0; }
    virtual float AutoSpeed() const { return 1; }

    kNAME_STATE m_NameState = kNAME_STATE::None;

protected:
    virtual Routine UpdateScript();
    void UpdateName();
    /// Takes the line and the call for its end, and gives its text. A line without text hides the box and ends at once:
    /// its text is empty.
    std::string BeginLine(const VNScriptData& data, EndCallback endCallback);

    Ref<SceneObject> m_RootOfName;
    Ref<Label> m_TextOfName;
    Ref<Label> m_TextOfScript;
    std::deque<std::string> m_TextQueue;
    VNScriptData m_Data;
};

}  // namespace Vantreole::VisualNovel

/// The game's text box. The whole line is laid out from the first frame and its untyped rest is only transparent, so
/// no word jumps to the next line while it types; it types in real time, one token a frame at most; a long line
/// scrolls along. A tap completes the line and the next one moves on. It carries the story's buttons.
class UIStoryScript : public Vantreole::VisualNovel::UIBasedScript {
public:
    NAMED_ENUM(kSTATE, None, Proceed, Skip, WaitForNextPage, Finished);
    NAMED_ENUM(kNOTIFY, DisposeUI, ChangedAuto, ChangedSpeed);
    static constexpr char kTRANSPARENT_COLOR_OPEN_TAG[] = "<color=#FFFFFF00>";
    static constexpr char kTRANSPARENT_COLOR_CLOSE_TAG[] = "</color>";

    void Describe(Fields& fields) override;
    void Show() override;
    void Hide() override;
    void OnEscapeEvent() override;
    void Notify(Vantreole::LayerValue value) override;
    void ForceQuitProgress(bool isSkip) override;
    void EndScript() override;
    float AutoSpeed() const override;
    void UpdateUI(const Vantreole::VisualNovel::VNScriptData& data, EndCallback endCallback) override;

    kSTATE State() const { return m_State; }
    const std::string& DisplayText() const;

    // The buttons; each first tells the story to let this tap be
    void OnTouchMenu();
    void OnTouchAuto();
    void OnTouchFast();
    void OnTouchSkip();
    void OnTouchBook();

    Color m_ColorOfMonologue;
    Color m_ColorOfDefault;

protected:
    void OnCreate() override;
    Routine UpdateScript() override;

private:
    void SplitTextForFixedLayout(std::string_view text);
    void ShowDisplayText();
    void ResetScriptLayoutAndScroll();
    void CacheScriptLineMetrics();
    void ScrollToVisibleScriptBottom(int visibleLength);
    void ScrollToScriptBottom();
    void SetScrollTop();
    void RefreshAutoButton();
    void RefreshFastButton();

    Ref<SceneObject> m_RootOfDoneSymbol;
    Ref<ScrollView> m_ScrollRectOfScript;
    Ref<SceneObject> m_RootOfOptions;
    Ref<Image> m_ImageOfAuto;
    Ref<Image> m_ImageOfFast;
    Ref<Label> m_TextOfFast;
    Ref<Button> m_BtnMenu;
    Ref<Button> m_BtnAuto;
    Ref<Button> m_BtnFast;
    Ref<Button> m_BtnSkip;
    Ref<Button> m_BtnBook;

    kSTATE m_State = kSTATE::None;
    std::string m_TextOfFullScript;
    std::string m_BuilderOfVisibleScript;
    std::string m_BuilderOfDisplayScript;
    std::vector<std::string> m_TextTokens;
    std::vector<int> m_LineStartIndexes;
    int m_TypingTokenIndex = 0;
    int m_LastVisibleLineCount = 0;
    float m_CachedViewportHeight = 0;
    float m_CachedContentHeight = 0;
    float m_CachedLineHeight = 1;
};
