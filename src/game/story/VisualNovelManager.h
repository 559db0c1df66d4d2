#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/EnumNames.h"
#include "core/Signal.h"
#include "game/frame/SingletonGameObject.h"
#include "game/frame/VtLayer.h"
#include "game/story/VNStoryData.h"

namespace Vantreole::VisualNovel {

class UIBasedBackground;
class UIBasedCharacter;
class UIBasedIllust;
class UIBasedScreen;
class UIBasedScript;
class UIBasedSelect;
class UIBasedSymbol;
class UIBasedVNLayer;

/// The generic story player: holds the records, the current index and the play state, turns taps and auto mode into
/// steps and hands each record's parts to the layers in a fixed chain. It reads the raw pointer itself, so a tap
/// anywhere counts, whatever lies under it. The subclass (`VisualNovelManager<T>`) supplies sound, the end and hooks.
class VisualNovelCore : public VtObject {
public:
    NAMED_ENUM(kAUTO, None, Auto);
    NAMED_ENUM(kSPEED, Default, Fast);
    NAMED_ENUM(kSTATE, None, Talk, Select, SelectTalk);
    NAMED_ENUM(kSTORY_MODE, None, Chatting, Script, Season);
    using kESCAPE = VNStoryData::kESCAPE;

    /// Lines go to these listeners instead of the script layer while there are any (chat mode).
    static Signal<VNScriptData, std::function<void()>>& OnUpdateScript();
    static Signal<std::vector<VNSelectData>>& OnUpdateSelect();
    int GetChatScriptEventCount() const { return OnUpdateScript().Count(); }

    // Playing
    /// Takes the list and shows nothing yet: `MoveToNext` shows the first record.
    void PlayStory(std::vector<VNStoryData> list, kSTORY_MODE mode);
    bool MoveToNext() { return MoveToNext(m_CurrentIndex + 1); }
    /// Shows the record with that INDEX; false when nothing was shown.
    bool MoveToNext(int index);
    void MoveToSelect(int index);
    /// Runs forward to the last record, an ending record, a choice or a second busy layer.
    virtual void Skip();
    bool IsPlaying() const { return m_State != kSTATE::None; }
    virtual bool IsFinished() const;
    virtual kESCAPE GetEscapeType() const { return m_StoryEscape; }
    /// The line of the record with that INDEX, in the player's language.
    std::string GetScript(int index) const;
    const VNStoryData* FindRecord(int index) const;

    kAUTO Auto() const { return m_Auto; }
    void SetAuto(kAUTO value);
    kSPEED Speed() const { return m_Speed; }
    void SetSpeed(kSPEED value);
    kSTATE State() const { return m_State; }
    kSTORY_MODE StoryMode() const { return m_StoryMode; }

    // Choices, which come from a list of their own
    void AddSelectData(std::string_view json);
    void AddSelectData(std::vector<VNSelectData> list) { m_ListOfSelectData = std::move(list); }

    // Layers: the registered one, or one loaded from the catalogue; the callback gets null when it failed
    void AddBackgroundUIAsync(std::string address, std::function<void(UIBasedBackground*)> onDone);
    void AddCharacterUIAsync(std::string address, std::function<void(UIBasedCharacter*)> onDone);
    void AddIllustUIAsync(std::string address, std::function<void(UIBasedIllust*)> onDone);
    void AddScreenUIAsync(std::string address, std::function<void(UIBasedScreen*)> onDone);
    void AddScriptUIAsync(std::string address, std::function<void(UIBasedScript*)> onDone);
    void AddLetterBoxUIAsync(std::string address, std::function<void(VtLayer*)> onDone);
    /// Replaces a loaded choice layer.
    void AddSelectUIAsync(std::string address, std::function<void(UIBasedSelect*)> onDone);
    void AddSymbolUIAsync(std::string address, std::function<void(UIBasedSymbol*)> onDone);

    /// The same from the framework's built-in resources, at once; null when the path holds no such layer.
    UIBasedBackground* AddBackgroundUI(std::string_view path);
    UIBasedCharacter* AddCharacterUI(std::string_view path);
    UIBasedIllust* AddIllustUI(std::string_view path);
    UIBasedScreen* AddScreenUI(std::string_view path);
    UIBasedScript* AddScriptUI(std::string_view path);
    UIBasedSelect* AddSelectUI(std::string_view path);
    UIBasedSymbol* AddSymbolUI(std::string_view path);

    /// Busy layers, in the order background, characters, screen, illustration, symbol, script, choices.
    virtual bool IsProgress() const;
    /// Finishes the first busy layer.
    void ForceQuitProgress(bool isSkip);
    /// Finishes every busy layer, also one that became busy while the others were finished.
    void ForceDirectQuitProgress();
    virtual void HideUI();

protected:
    virtual void FinishStory(kESCAPE escape, kSTORY_MODE mode) = 0;
    virtual void PlaySound(const VNSoundData& sound) = 0;
    virtual void OnChangedAuto() = 0;
    virtual void OnChangedSpeed() = 0;
    virtual void OnChangedStoryMode(VNStoryData::kSTORY_MODE mode) = 0;
    /// The record just shown has no successor.
    virtual void OnLastIndex() = 0;
    virtual void OnPlay();
    virtual void OnAddLog(const VNScriptData&) {}
    /// True makes the player pass over this touch check.
    virtual bool OnTouchIgnore() { return false; }
    virtual void UpdateData(const VNStoryData& record);
    void DisposeState();
    void DisposeLayers();

    void OnFrame() override;
    void OnLateFrame() override;

    std::vector<VNStoryData> m_ListOfStoryData;
    std::vector<VNSelectData> m_ListOfSelectData;
    Ref<UIBasedBackground> m_Background;
    Ref<UIBasedCharacter> m_Character;
    Ref<UIBasedIllust> m_Illust;
    Ref<UIBasedSymbol> m_Symbol;
    Ref<UIBasedScreen> m_Screen;
    Ref<UIBasedScript> m_Script;
    Ref<UIBasedSelect> m_Select;
    Ref<VtLayer> m_LetterBox;
    int m_CurrentIndex = 0;
    int m_SelectBranch = 0;
    kESCAPE m_StoryEscape = kESCAPE::None;
    kAUTO m_Auto = kAUTO::None;
    kSPEED m_Speed = kSPEED::Default;
    kSTATE m_State = kSTATE::None;
    kSTORY_MODE m_StoryMode = kSTORY_MODE::None;
    Vec2 m_TouchPosition{0, 0};
    bool m_IsTouchDown = false;

private:
    /// The layers of a record, one step after another; each waits for the layer before it.
    void ShowBackground(const VNStoryData& record);
    void ShowScreen(const VNStoryData& record);
    void ShowIllust(const VNStoryData& record);
    void ShowSymbol(const VNStoryData& record);
    void ShowScript(const VNStoryData& record);
    void UpdateSelect(const VNStorySelectData& select);
    void UpdateChattingSelect(const VNStorySelectData& select);
    std::vector<VNSelectData> SelectsOf(int group) const;
    /// The layers present, in the order in which taps finish them.
    std::vector<UIBasedVNLayer*> LayersInOrder(bool withScript) const;
    template <class Layer>
    Layer* AddLayerNow(std::string_view path, Ref<Layer>& field);
    template <class Layer>
    void AddLayerAsync(std::string address, Ref<Layer>& field, bool hide, std::function<void(Layer*)> onDone);
    /// Bound to this player: the chain stops with it.
    std::function<void()> Next(void (VisualNovelCore::*step)(const VNStoryData&), int index);
};

/// The generic player of one concrete subclass, which is also its singleton.
template <class T>
class VisualNovelManager : public SingletonGameObject<T, VisualNovelCore> {
public:
    void DisposeObject() override {
        this->m_ListOfStoryData.clear();
        this->m_ListOfSelectData.clear();
        this->DisposeLayers();
        this->DisposeState();
        SingletonGameObject<T, VisualNovelCore>::DisposeObject();
    }
};

}  // namespace Vantreole::VisualNovel
