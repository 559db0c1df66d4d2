/*
 * Holds the two popups over a playing story: the log of past lines and the question whether to
 * leave. On showing, the log takes pooled rows, fills them from StoryManager's lines and stacks
 * them upwards from the bottom edge, then holds the list within the limits measured there. The
 * exit question raises StoryManager's Interrupt with its buttons, so that the same tap does not
 * move the story on.
 */
#include "game/story/StoryPopups.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollView.h"
#include "game/data/story/StoryAssets.h"
#include "game/frame/GameManager.h"
#include "game/frame/PoolManager.h"
#include "game/story/StoryManager.h"

REGISTER_COMPONENT(StoryLog);
REGISTER_COMPONENT(PopupStoryLog);
REGISTER_COMPONENT(PopupStoryExit);

using Vantreole::VisualNovel::VNScriptData;

void StoryLog::Describe(Fields& fields) {
    VtObject::Describe(fields);
    fields.Link("m_RootOfPlayer", m_RootOfPlayer);
    fields.Link("m_TextOfPlayerName", m_TextOfPlayerName);
    fields.Link("m_TextOfPlayerScript", m_TextOfPlayerScript);
    fields.Link("m_RootOfOther", m_RootOfOther);
    fields.Link("m_TextOfOtherName", m_TextOfOtherName);
    fields.Link("m_TextOfOtherScript", m_TextOfOtherScript);
    fields.Link("m_ImageOfOtherFace", m_ImageOfOtherFace);
    fields.Link("m_RootOfMonologue", m_RootOfMonologue);
    fields.Link("m_TextOfMonologueScript", m_TextOfMonologueScript);
    fields.Link("m_LayoutGroupOfPlayer", m_LayoutGroupOfPlayer);
    fields.Link("m_LayoutGroupOfOther", m_LayoutGroupOfOther);
    fields.Link("m_LayoutGroupOfMonologue", m_LayoutGroupOfMonologue);
}

// Exactly one of the three roots is active afterwards: no name means monologue, the player has a
// side of their own, and any other code is a character whose face is looked up by that code. The
// roots are switched before the layout is rebuilt, because LayoutGroup picks its group by the
// active root.
void StoryLog::UpdateUI(int nameCode, const std::string& name, const std::string& script) {
    const bool monologue = nameCode == VNScriptData::kNO_NAME;
    const bool player = nameCode == VNScriptData::kPLAYER_NAME;
    m_RootOfMonologue->SetActive(monologue);
    m_RootOfPlayer->SetActive(player);
    m_RootOfOther->SetActive(!monologue && !player);
    if (monologue) {
        m_TextOfMonologueScript->SetText(script);
    } else if (player) {
        m_TextOfPlayerName->SetPlainText(name);
        m_TextOfPlayerScript->SetText(script);
    } else {
        m_TextOfOtherName->SetPlainText(name);
        m_TextOfOtherScript->SetText(script);
        m_ImageOfOtherFace->SetSprite(Config::LoadStoryFaceSprite(nameCode));
    }
    Show();
    // The text group is rebuilt before the whole row; GetHeight reads the size of that group.
    LayoutElement::RebuildNow(LayoutGroup());
    LayoutElement::RebuildNow(Object());
}

SceneObject& StoryLog::LayoutGroup() const {
    if (m_RootOfPlayer->IsActive()) return *m_LayoutGroupOfPlayer;
    if (m_RootOfOther->IsActive()) return *m_LayoutGroupOfOther;
    return *m_LayoutGroupOfMonologue;
}

float StoryLog::GetHeight() const {
    return LayoutGroup().Size().y;
}

void StoryLog::DisposeObject() {
    // The row goes back to its pool for the next showing.
    Vantreole::PoolManager::Instance()->Push<StoryLog>(this);
}

void PopupStoryLog::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("m_ScrollRect", m_ScrollRect);
    fields.Link("m_ParentOfSlot", m_ParentOfSlot);
    fields.Link("m_SlotTemplate", m_SlotTemplate);
    fields.Link("m_BtnExit", m_BtnExit);
}

void PopupStoryLog::OnCreate() {
    UIBase::OnCreate();
    // The template sits in the scene itself and serves only as the model for the pool's rows.
    m_SlotTemplate->SetActive(false);
    m_BtnExit->onClick.Add(this, &PopupStoryLog::OnTouchExit);
}

void PopupStoryLog::OnShowBefore() {
    UIBase::OnShowBefore();
    // Rows still held from an earlier showing go back first, since the list is built afresh from
    // the whole log.
    Vantreole::GameManager::DisposeObject(m_ListOfSlot);
    Vantreole::PoolManager& pools = *Vantreole::PoolManager::Instance();
    if (!pools.HasKey<StoryLog>()) pools.Create<StoryLog>(m_SlotTemplate.Get(), 1);
    for (const VNScriptData& line : StoryManager::Instance()->Logs()) {
        const std::string text = line.TEXT.GetText();
        if (text.empty()) continue;
        StoryLog* row = pools.Pop<StoryLog>(m_ParentOfSlot.Get());
        if (!row) continue;
        SceneObject& object = row->Object();
        // Anchors and pivot lie on the parent's bottom edge, so the y that CalcPosition sets is
        // the height of the row's lower edge above it. The row spans the parent's width, and this
        // is settled before UpdateUI rebuilds the layout.
        object.SetAnchors({0, 0}, {1, 0});
        object.SetPivot({0.5f, 0});
        object.SetSizeDelta({0, 0});
        row->UpdateUI(line.NAME_CODE, line.GetName(), text);
        m_ListOfSlot.emplace_back(row);
    }
    CalcPosition();
}

void PopupStoryLog::OnShowAfter() {
    UIBase::OnShowAfter();
    CalcPosition();
}

// Walks from the newest line to the oldest, so the newest stands lowest. With a start of 0, a
// spacing of 10 and heights of 40 and 60 from the bottom, the rows stand at 0 and 50 and the list
// is 120 high, one spacing above the top row included.
void PopupStoryLog::CalcPosition() {
    float y = kDEFAULT_POSITION.y;
    for (auto row = m_ListOfSlot.rbegin(); row != m_ListOfSlot.rend(); ++row) {
        if (!*row) continue;
        (*row)->Object().SetAnchoredPosition({kDEFAULT_POSITION.x, y});
        y += std::abs((*row)->GetHeight()) + static_cast<float>(kSPACING);
    }
    // The rows stand on the list's bottom edge, so their parent is as tall as they are.
    SceneObject& parent = *m_ParentOfSlot;
    parent.SetSizeDelta({0, y});
    LayoutElement::RebuildNow(m_ScrollRect->Object());
    m_ScrollRect->SetVerticalPosition(0);
    // Read after the scroll is reset, since the limits count from that resting place. With p at 0
    // and y at 120, the list may move between -120 and 0.
    const float p = parent.LocalPosition().y;
    m_MinValue = p - y;
    m_MaxValue = p;
    // Rows that all fit need no dragging.
    m_ScrollRect->vertical = y > m_ScrollRect->Object().Size().y;
}

// Pulls the list back when a drag takes it past its limits: at -130, with a minimum of -120, it
// returns to -120. Only y is changed. An empty log is left alone.
void PopupStoryLog::OnFrame() {
    if (m_MaxValue < m_MinValue || m_ListOfSlot.empty()) return;
    SceneObject& parent = *m_ParentOfSlot;
    const Vec2 at = parent.LocalPosition();
    if (at.y < m_MinValue) parent.SetLocalPosition({at.x, m_MinValue});
    if (at.y > m_MaxValue) parent.SetLocalPosition({at.x, m_MaxValue});
}

void PopupStoryLog::OnHideAfter() {
    Vantreole::GameManager::DisposeObject(m_ListOfSlot);
    UIBase::OnHideAfter();
}

void PopupStoryExit::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("m_BtnCancel", m_BtnCancel);
    fields.Link("m_BtnExit", m_BtnExit);
}

void PopupStoryExit::OnCreate() {
    UIBase::OnCreate();
    m_BtnCancel->onClick.Add(this, &PopupStoryExit::OnTouchCancel);
    m_BtnExit->onClick.Add(this, &PopupStoryExit::OnTouchExit);
    // The frame's own close button hides it; the tap must not reach the story either.
    if (closeBtn) closeBtn->onClick.Add(this, [] { StoryManager::Instance()->Interrupt = true; });
}

void PopupStoryExit::OnTouchCancel() {
    // Once the popup is hidden, its IsShown test in OnTouchIgnore no longer holds the tap back, so
    // the flag has to.
    StoryManager::Instance()->Interrupt = true;
    Hide();
}

void PopupStoryExit::OnTouchExit() {
    StoryManager& story = *StoryManager::Instance();
    story.Interrupt = true;
    // Hidden before the story ends, because FinishStory runs the caller's callback, which may open
    // something else. FinishStory also clears Interrupt, so the flag does not reach the next
    // story.
    Hide();
    story.FinishStory(StoryManager::kESCAPE::GiveUp, story.StoryMode());
}
