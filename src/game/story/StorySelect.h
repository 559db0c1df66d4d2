#pragma once

#include <functional>
#include <vector>

#include "engine/input/PointerHandler.h"
#include "game/story/UIBasedVNLayer.h"
#include "game/story/VNStoryData.h"

class Image;
class Label;

namespace Vantreole::VisualNovel {

/// One choice button: labelled by a story record, and the story goes on there when it is taken.
class UIBasedSelectSlot : public VtObject {
public:
    virtual void UpdateScript(int buttonIndex) = 0;
    virtual void UpdateUI(const VNSelectData& data, std::function<void()> touchCallback);
    virtual void OnTouch();
    void DisposeObject() override;
    const VNSelectData& Data() const { return m_Data; }

protected:
    VNSelectData m_Data;
    std::function<void()> m_TouchCallback;
};

/// The buttons of a choice, taken from a pool.
class UIBasedSelect : public UIBasedVNLayer {
public:
    void Describe(Fields& fields) override;
    void Initialization() override;
    virtual void UpdateUI(const std::vector<VNSelectData>& list);
    virtual void DisposeSelectUI();
    void ForceQuitProgress(bool isSkip) override;
    void DisposeObject() override;
    void Hide() override;
    const std::vector<Ref<UIBasedSelectSlot>>& Buttons() const { return m_List; }

protected:
    virtual UIBasedSelectSlot* PopButton() = 0;

    Ref<SceneObject> m_ButtonTemplate;
    Ref<SceneObject> m_TransOfContent;
    std::vector<Ref<UIBasedSelectSlot>> m_List;
};

/// The marker that must be held until it is opaque before the line shows.
class UIBasedSymbolSlot : public VtObject, public PointerHandler {
public:
    static constexpr float kDEFAULT_COLOR = 0.2f;
    static constexpr float kDURATION = 1.0f;

    void Describe(Fields& fields) override;
    void UpdateUI(const VNSymbolData& data, std::function<void()> touchCallback);
    void OnPointerDown(const PointerEvent&) override { m_Touching = true; }
    void OnPointerUp(const PointerEvent&) override { m_Touching = false; }
    void DisposeObject() override;
    float Alpha() const;

protected:
    void OnFrame() override;

private:
    Ref<Image> m_Image;
    VNSymbolData m_Data;
    bool m_Touching = false;
    std::function<void()> m_TouchCallback;
};

/// Holds the story at a symbol: neither a tap nor the skip button gets past it.
class UIBasedSymbol : public UIBasedVNLayer {
public:
    void Describe(Fields& fields) override;
    virtual void UpdateUI(const VNSymbolData& data, EndCallback endCallback);
    void ForceQuitProgress(bool) override {}
    void DisposeObject() override { StopVNRoutine(); }
    UIBasedSymbolSlot& Slot() const { return *m_SymbolSlot; }

private:
    Ref<UIBasedSymbolSlot> m_SymbolSlot;
};

/// The base of a chat layer, which lines and choices go to in chat mode.
class UIBasedChatting : public UIBasedVNLayer {
public:
    virtual void UpdateUI(const VNScriptData& data, EndCallback endCallback) = 0;
    virtual void UpdateUI(const std::vector<VNSelectData>& list) = 0;
    void DisposeObject() override;
    void Hide() override;
};

}  // namespace Vantreole::VisualNovel

/// The game's choice button: its label darkens while pressed.
class UIStorySelectSlot : public Vantreole::VisualNovel::UIBasedSelectSlot, public PointerHandler {
public:
    void Describe(Fields& fields) override;
    void UpdateScript(int buttonIndex) override;
    void OnTouch() override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override { OnTouch(); }
    const Label& Text() const { return *m_Text; }

    Color kDEFAULT_COLOR;
    Color kPRESSED_COLOR;

private:
    Ref<Label> m_Text;
};

class UIStorySelect : public Vantreole::VisualNovel::UIBasedSelect {
protected:
    Vantreole::VisualNovel::UIBasedSelectSlot* PopButton() override;
};

/// A count on a badge; below 1 the badge hides.
class UIBadge : public Vantreole::VtObject {
public:
    void Describe(Fields& fields) override;
    void UpdateUI(int count);
    void DisposeObject() override {}
    int Count = -1;

private:
    Ref<Label> m_Text;
};

/// How a chat line would be laid out.
struct ChattingTextOptionData {
    float TALK_BOX_POSITION_X = 0;
    Color TEXT_COLOR;
    Vec2 CHILD_ALIGNMENT{0.5f, 0.5f};
};
