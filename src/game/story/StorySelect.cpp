/*
 * Puts up the story's choice buttons, the symbol that must be held, and a count badge, and carries
 * touches back into the story. A choice layer pops one slot per entry, gives it a callback and
 * keeps it in m_List until hiding or disposal sends it to its pool. The symbol layer drives a
 * single slot, whose opacity rises while it is held, and ends its turn once that slot is opaque.
 * Callbacks test their Ref to the layer before using it, since a touch may arrive when the layer
 * is gone.
 */
#include "game/story/StorySelect.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/frame/PoolManager.h"
#include "game/story/StoryManager.h"

REGISTER_COMPONENT(UIStorySelect);
REGISTER_COMPONENT(UIStorySelectSlot);
REGISTER_COMPONENT(Vantreole::VisualNovel::UIBasedSymbol);
REGISTER_COMPONENT(Vantreole::VisualNovel::UIBasedSymbolSlot);
REGISTER_COMPONENT(UIBadge);

namespace Vantreole::VisualNovel {
namespace {

constexpr int kPrewarmedButtons = 3;

}  // namespace

void UIBasedSelectSlot::UpdateUI(const VNSelectData& data, std::function<void()> touchCallback) {
    m_Data = data;
    m_TouchCallback = std::move(touchCallback);
    Object().SetAnchoredPosition({0, 0});
    UpdateScript(data.BUTTON_INDEX);
    Show();
}

void UIBasedSelectSlot::OnTouch() {
    if (m_TouchCallback) m_TouchCallback();
}

void UIBasedSelectSlot::DisposeObject() {
    m_Data = {};
    m_TouchCallback = nullptr;
    // typeid(*this) yields the most derived class, so a UIStorySelectSlot returns under the type
    // that PopButton asks for.
    PoolManager::Instance()->Push(typeid(*this), this);
}

void UIBasedSelect::Describe(Fields& fields) {
    UIBasedVNLayer::Describe(fields);
    fields.Link("m_ButtonTemplate", m_ButtonTemplate);
    fields.Link("m_TransOfContent", m_TransOfContent);
}

void UIBasedSelect::Initialization() {
    UIBasedVNLayer::Initialization();
    m_ButtonTemplate->SetActive(false);
    static_cast<void>(kPrewarmedButtons);
}

void UIBasedSelect::UpdateUI(const std::vector<VNSelectData>& list) {
    for (const VNSelectData& data : list) {
        UIBasedSelectSlot* button = PopButton();
        if (!button) continue;
        button->UpdateUI(data, [layer = Ref<UIBasedSelect>(this)] {
            if (layer) layer->ForceQuitProgress(false);
        });
        m_List.emplace_back(button);
    }
}

void UIBasedSelect::DisposeSelectUI() {
    // The list is emptied before the first slot is disposed, so code reached from there sees no
    // half-cleared list, and a second call has nothing left to push again.
    for (const Ref<UIBasedSelectSlot>& button : std::exchange(m_List, {})) {
        if (button) button->DisposeObject();
    }
}

void UIBasedSelect::ForceQuitProgress(bool) {
    if (!m_IsProgress) return;
    StopVNRoutine();
    ExecuteEndCallback();
}

void UIBasedSelect::DisposeObject() {
    StopVNRoutine();
    DisposeSelectUI();
}

void UIBasedSelect::Hide() {
    UIBasedVNLayer::Hide();
    DisposeSelectUI();
}

void UIBasedSymbolSlot::Describe(Fields& fields) {
    VtObject::Describe(fields);
    fields.Link("m_Image", m_Image);
}

void UIBasedSymbolSlot::UpdateUI(const VNSymbolData& data, std::function<void()> touchCallback) {
    m_Data = data;
    m_TouchCallback = std::move(touchCallback);
    m_Touching = false;
    m_Image->color = Color{1, 1, 1, kDEFAULT_COLOR};
    Object().SetAnchoredPosition({data.X, data.Y});
    Show();
}

float UIBasedSymbolSlot::Alpha() const {
    return m_Image->color.a;
}

// Opacity moves by the frame time over kDURATION. From 0.2 a slot needs 0.8 seconds of holding to
// reach 1; let go at 0.6, it takes 0.4 seconds to sink back to 0.2. The callback is due on every
// frame that is both held and opaque, so its receiver has to switch the slot off, as UIBasedSymbol
// does.
void UIBasedSymbolSlot::OnFrame() {
    const float step = Time::Delta() / kDURATION;
    const float alpha = m_Touching ? std::min(1.0f, Alpha() + step) : std::max(kDEFAULT_COLOR, Alpha() - step);
    m_Image->color = m_Image->color.WithAlpha(alpha);
    if (m_Touching && alpha >= 1 && m_TouchCallback) m_TouchCallback();
}

void UIBasedSymbolSlot::DisposeObject() {
    m_Touching = false;
    m_Data = {};
    m_TouchCallback = nullptr;
    PoolManager::Instance()->Push<UIBasedSymbolSlot>(this);
}

void UIBasedSymbol::Describe(Fields& fields) {
    UIBasedVNLayer::Describe(fields);
    fields.Link("m_SymbolSlot", m_SymbolSlot);
}

void UIBasedSymbol::UpdateUI(const VNSymbolData& data, EndCallback endCallback) {
    UpdateEndCallback(std::move(endCallback));
    // INDEX 0 means there is no symbol to hold, so the story goes on at once. The end callback
    // must already be stored by then.
    if (data.INDEX == 0) {
        Hide();
        ExecuteEndCallback();
        return;
    }
    Show();
    m_IsProgress = true;
    m_SymbolSlot->UpdateUI(data, [layer = Ref<UIBasedSymbol>(this)] {
        if (!layer) return;
        layer->m_SymbolSlot->SetActive(false);
        layer->ExecuteEndCallback();
    });
}

void UIBasedChatting::DisposeObject() {
    // A pending end callback is dropped here, not run, so hiding a chat layer does not advance the
    // story.
    m_EndCallback = nullptr;
    StopVNRoutine();
}

void UIBasedChatting::Hide() {
    UIBasedVNLayer::Hide();
    DisposeObject();
}

}  // namespace Vantreole::VisualNovel

void UIStorySelectSlot::Describe(Fields& fields) {
    UIBasedSelectSlot::Describe(fields);
    fields.Link("m_Text", m_Text);
    fields.Value("default-color", kDEFAULT_COLOR);
    fields.Value("pressed-color", kPRESSED_COLOR);
}

void UIStorySelectSlot::UpdateScript(int buttonIndex) {
    m_Text->SetText(StoryManager::Instance()->GetScript(buttonIndex));
    m_Text->color = kDEFAULT_COLOR;
}

void UIStorySelectSlot::OnPointerDown(const PointerEvent&) {
    m_Text->color = kPRESSED_COLOR;
}

void UIStorySelectSlot::OnPointerUp(const PointerEvent&) {
    m_Text->color = kDEFAULT_COLOR;
}

void UIStorySelectSlot::OnTouch() {
    // Copied first because the callback may end in DisposeObject, which resets m_Data; the jump
    // would then go to the index of an empty record.
    const int index = m_Data.BUTTON_INDEX;
    UIBasedSelectSlot::OnTouch();
    StoryManager::Instance()->MoveToSelect(index);
}

Vantreole::VisualNovel::UIBasedSelectSlot* UIStorySelect::PopButton() {
    Vantreole::PoolManager& pools = *Vantreole::PoolManager::Instance();
    if (!pools.HasKey<UIStorySelectSlot>()) pools.Create<UIStorySelectSlot>(m_ButtonTemplate.Get(), 3);
    return pools.Pop<UIStorySelectSlot>(m_TransOfContent.Get());
}

void UIBadge::Describe(Fields& fields) {
    VtObject::Describe(fields);
    fields.Link("m_Text", m_Text);
}

void UIBadge::UpdateUI(int count) {
    // The count is kept even when the badge hides, so Count can be read either way.
    Count = count;
    if (count < 1) {
        Hide();
        return;
    }
    m_Text->SetText(std::to_string(count));
    Show();
}
