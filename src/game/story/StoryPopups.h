#pragma once

#include <string>
#include <vector>

#include "game/frame/VtObject.h"
#include "game/ui/framework/UIBase.h"

class Button;
class Image;
class Label;
class ScrollView;

/// One row of the story log, in one of three looks: the player's own line, another speaker's with a face, or a
/// line without a speaker.
class StoryLog : public Vantreole::VtObject {
public:
    void Describe(Fields& fields) override;
    void UpdateUI(int nameCode, const std::string& name, const std::string& script);
    /// The active look's group.
    SceneObject& LayoutGroup() const;
    float GetHeight() const;
    void DisposeObject() override;

private:
    Ref<SceneObject> m_RootOfPlayer;
    Ref<SceneObject> m_LayoutGroupOfPlayer;
    Ref<SceneObject> m_LayoutGroupOfOther;
    Ref<SceneObject> m_LayoutGroupOfMonologue;
    Ref<Label> m_TextOfPlayerName;
    Ref<Label> m_TextOfPlayerScript;
    Ref<SceneObject> m_RootOfOther;
    Ref<Label> m_TextOfOtherName;
    Ref<Label> m_TextOfOtherScript;
    Ref<Image> m_ImageOfOtherFace;
    Ref<SceneObject> m_RootOfMonologue;
    Ref<Label> m_TextOfMonologueScript;
};

/// The lines passed so far in the current story, newest at the bottom. The story ignores taps while it is open.
class PopupStoryLog : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupStoryLog"};
    static constexpr int kSPACING = 52;
    /// Where the newest row sits in the list.
    static constexpr Vec2 kDEFAULT_POSITION{0, 24};

    void Describe(Fields& fields) override;
    void OnTouchExit() { Hide(); }
    const std::vector<Ref<StoryLog>>& Rows() const { return m_ListOfSlot; }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnShowBefore() override;
    void OnShowAfter() override;
    void OnHideAfter() override;

private:
    /// Stacks the rows upwards from the newest, and works out how far the list may be dragged.
    void CalcPosition();

    Ref<ScrollView> m_ScrollRect;
    Ref<SceneObject> m_ParentOfSlot;
    Ref<SceneObject> m_SlotTemplate;
    Ref<Button> m_BtnExit;
    std::vector<Ref<StoryLog>> m_ListOfSlot;
    float m_MinValue = 0;
    float m_MaxValue = 0;
};

/// Leave the story, or go on with it.
class PopupStoryExit : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupStoryExit"};

    void Describe(Fields& fields) override;
    /// The story goes on where it was, with auto mode off.
    void OnTouchCancel();
    /// The story ends as if it had played to its end.
    void OnTouchExit();

protected:
    void OnCreate() override;

private:
    Ref<Button> m_BtnCancel;
    Ref<Button> m_BtnExit;
};
