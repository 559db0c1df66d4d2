/*
 * Stages the characters of a story record and plays their entrances, exits, fades and shakes. The
 * layer matches each entry to the slot already showing that character, or pops one from the pool,
 * fits it to the crowd, hands it the data and finally disposes of the slots no entry claimed. A
 * slot first finishes its previous effect, then sets pictures and tint, then starts the new effect
 * as a routine that the layer does not wait for. Crowding decides scale and place, so it is
 * settled before an effect starts. Separately, SkeletalStanding keeps a rig's body and face
 * animations running through the animator's exit event.
 */
#include "game/story/StoryStanding.h"

#include <algorithm>

#include "core/Random.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/render/Drawable.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/data/story/StoryAssets.h"
#include "game/data/story/TableManager.h"
#include "game/frame/GameManager.h"
#include "game/frame/PoolManager.h"

REGISTER_COMPONENT(UIStoryStanding);
REGISTER_COMPONENT(UIStoryStandingSlot);
REGISTER_COMPONENT(StandingBase);
REGISTER_COMPONENT(SkeletalStanding);
REGISTER_COMPONENT(UIStandingPositionBodyAutoFill);

namespace Vantreole::VisualNovel {

void UIBasedCharacterSlot::Describe(Fields& fields) {
    VtObject::Describe(fields);
    fields.Link("m_ImageOfBody", m_ImageOfBody);
    fields.Link("m_ImageOfFace", m_ImageOfFace);
    fields.Value("non-speaking-color", kNON_SPEEK_COLOR);
}

// The width an entrance or exit travels. While the game screen has no size yet, the reference
// width stands in, so that a slide never has zero length.
float UIBasedCharacterSlot::DesignWidth() const {
    const float width = GameManager::Instance()->GameScreenSize.x;
    return width > 0 ? width : Canvas::kReferenceSize.x;
}

void UIBasedCharacterSlot::UpdateUI(const VNCharacterData& data, bool isSpeek, kCHARACTER_TYPE characterType,
                                    std::function<void()>) {
    // The former effect is finished while m_Data still describes it; after the next line its end
    // state could no longer be worked out. A slot fresh from the pool has no data, and the call
    // returns at once.
    ForceQuitProgress();
    m_Data = data;
    m_HasData = true;
    Index = data.CODE;
    IsRecycle = false;
    m_CharacterType = characterType;
    m_IsProgress = true;
    const kEFFECT bodyEffect =
        data.EFFECT == kEFFECT::ZommIn || data.ADD_EFFECT == kEFFECT::ZommIn ? kEFFECT::ZommIn : kEFFECT::None;
    switch (characterType) {
        case kCHARACTER_TYPE::Skeletal: UpdateSkeletal(data, bodyEffect, isSpeek); break;
        case kCHARACTER_TYPE::RiggedModel: UpdateRiggedModel(data, bodyEffect, isSpeek); break;
        case kCHARACTER_TYPE::Texture:
            UpdateBody(BundleName(), data.CODE, bodyEffect);
            UpdateFace(BundleName(), data.CODE, data.FACE);
            // The tint replaces the whole colour, alpha included. That makes a reused slot visible
            // again after a fade-out, and it is why this comes before PlayEffect: run later, it
            // would undo the zero alpha a fade-in starts from.
            UpdateSpeekState(isSpeek);
            break;
    }
    Show();
    PlayEffect(data.EFFECT);
    if (data.EFFECT != kEFFECT::None && data.ADD_EFFECT != kEFFECT::None) PlayEffect(data.ADD_EFFECT);
}

// The range test relies on the enum's order: the effects that need a routine lie between FadeIn
// and FromRight. Other values only settle the slot in its place.
void UIBasedCharacterSlot::PlayEffect(kEFFECT effect) {
    const int code = static_cast<int>(effect);
    if (code >= static_cast<int>(kEFFECT::FadeIn) && code <= static_cast<int>(kEFFECT::FromRight)) {
        m_Routine = StartRoutine(UpdateEffect(effect, EffectClock(m_Data.DURATION)));
    } else {
        UpdateDefaultEffect();
    }
}

void UIBasedCharacterSlot::UpdateDefaultEffect() {
    m_IsProgress = false;
    // With an additional effect set, the position is left alone, since that effect may be the one
    // moving the slot.
    if (m_Data.ADD_EFFECT == kEFFECT::None) Object().SetLocalPosition(GetStoryPos(m_Data.POS));
}

// The place is read once at the start, so a change of crowding does not bend a slide under way.
// Entrances run from one screen width outside to the place, exits from wherever the slot is now to
// one width further. For example, FromLeft to x -170 on a width of 1000 starts at -1170 and stands
// at -920 when progress is 0.25.
Routine UIBasedCharacterSlot::UpdateEffect(kEFFECT effect, EffectClock clock) {
    const Vec2 place = GetStoryPos(m_Data.POS);
    const Vec2 width{DesignWidth(), 0};
    Vec2 from = place;
    Vec2 to = place;
    switch (effect) {
        case kEFFECT::FadeIn:
            Object().SetLocalPosition(place);
            UpdateAlpha(0);
            break;
        case kEFFECT::FadeOut:
        case kEFFECT::Shaking: Object().SetLocalPosition(place); break;
        case kEFFECT::ToLeft:
            from = Object().LocalPosition();
            to = from - width;
            break;
        case kEFFECT::ToRight:
            from = Object().LocalPosition();
            to = from + width;
            break;
        case kEFFECT::FromLeft: from = place - width; break;
        case kEFFECT::FromRight: from = place + width; break;
        default: break;
    }
    while (true) {
        clock.Tick(Time::Delta());
        // Tested before anything is drawn, so a clock that runs out on its first tick skips the
        // in-between states, and the switch after the loop alone sets the end state.
        if (clock.IsOver()) break;
        const float p = clock.Progress();
        switch (effect) {
            case kEFFECT::FadeIn: UpdateAlpha(p); break;
            case kEFFECT::FadeOut: UpdateAlpha(1 - p); break;
            case kEFFECT::Shaking:
                Object().SetLocalPosition(place + Vec2(Random::Range(-kSHAKE_RANGE, kSHAKE_RANGE),
                                                       Random::Range(-kSHAKE_RANGE, kSHAKE_RANGE)));
                break;
            default: Object().SetLocalPosition(from + (to - from) * p); break;
        }
        co_await NextFrame();
    }
    m_IsProgress = false;
    switch (effect) {
        case kEFFECT::FadeIn: UpdateAlpha(1); break;
        case kEFFECT::FadeOut: UpdateAlpha(0); break;
        case kEFFECT::Shaking: Object().SetLocalPosition(place); break;
        case kEFFECT::ToLeft:
        case kEFFECT::ToRight:
            Object().SetLocalPosition(to);
            // Hiding also disposes of the slot, so a character that has walked off returns to the
            // pool by itself, while the layer's m_List still holds it until the next record. A
            // faded-out one stays in its slot, merely transparent.
            Hide();
            break;
        default: Object().SetLocalPosition(to); break;
    }
}

// Jumps to the state the effect would have ended in, chosen by EFFECT alone. An exit puts the slot
// one width away from its place but does not hide it, so it keeps its data and stays usable for
// the record that follows.
void UIBasedCharacterSlot::ForceQuitProgress() {
    if (!m_HasData) return;
    m_Routine.Stop();
    // m_Routine holds only the effect started last, since an additional effect overwrites the
    // handle of the first; this call covers the other.
    StopAllRoutines();
    const Vec2 place = GetStoryPos(m_Data.POS);
    const Vec2 width{DesignWidth(), 0};
    switch (m_Data.EFFECT) {
        case kEFFECT::FadeIn: UpdateAlpha(1); break;
        case kEFFECT::FadeOut: UpdateAlpha(0); break;
        case kEFFECT::Shaking:
        case kEFFECT::FromLeft:
        case kEFFECT::FromRight: Object().SetLocalPosition(place); break;
        case kEFFECT::ToLeft: Object().SetLocalPosition(place - width); break;
        case kEFFECT::ToRight: Object().SetLocalPosition(place + width); break;
        default: UpdateDefaultEffect(); break;
    }
    m_IsProgress = false;
}

void UIBasedCharacterSlot::UpdateAlpha(float alpha) {
    m_ImageOfBody->color = m_ImageOfBody->color.WithAlpha(alpha);
    m_ImageOfFace->color = m_ImageOfFace->color.WithAlpha(alpha);
}

void UIBasedCharacterSlot::DisposeObject() {
    m_Data = {};
    m_HasData = false;
    Index = 0;
    IsRecycle = false;
    m_Routine.Stop();
    StopAllRoutines();
    m_IsProgress = false;
    // Pushed last, once all state is cleared, because from here on the slot may be popped for
    // another character. Nothing may touch it afterwards.
    PoolManager::Instance()->Push(typeid(*this), this);
}

void UIBasedCharacterSlot::Hide() {
    VtObject::Hide();
    DisposeObject();
}

void UIBasedCharacter::Describe(Fields& fields) {
    UIBasedVNLayer::Describe(fields);
    fields.Link("m_SlotTemplate", m_SlotTemplate);
}

void UIBasedCharacter::Initialization() {
    UIBasedVNLayer::Initialization();
    m_SlotTemplate->SetActive(false);
}

void UIBasedCharacter::ForceQuitProgress(bool) {
    if (!m_IsProgress) return;
    StopVNRoutine();
    // Loops over a copy, so the iteration stays valid even if m_List changes while a slot
    // finishes.
    for (const Ref<UIBasedCharacterSlot>& slot : std::vector(m_List)) {
        if (slot) slot->ForceQuitProgress();
    }
    ExecuteEndCallback();
}

void UIBasedCharacter::DisposeCharacterSlot() {
    GameManager::DisposeObject(m_List);
}

void UIBasedCharacter::DisposeObject() {
    DisposeCharacterSlot();
    StopVNRoutine();
}

void UIBasedCharacter::Hide() {
    UIBasedVNLayer::Hide();
    DisposeCharacterSlot();
}

}  // namespace Vantreole::VisualNovel

using namespace Vantreole::VisualNovel;

Vantreole::VisualNovel::UIBasedCharacterSlot* UIStoryStanding::PopSlot() {
    Vantreole::PoolManager& pools = *Vantreole::PoolManager::Instance();
    if (!pools.HasKey<UIStoryStandingSlot>()) pools.Create<UIStoryStandingSlot>(m_SlotTemplate.Get(), 1);
    return pools.Pop<UIStoryStandingSlot>(&Object());
}

// An index past the end gives null; a negative one is not caught and must not be passed.
UIStoryStandingSlot* UIStoryStanding::SlotAt(int index) const {
    return index < SlotCount() ? static_cast<UIStoryStandingSlot*>(m_List[index].Get()) : nullptr;
}

void UIStoryStanding::OnResize() {
    UIBasedCharacter::OnResize();
    for (const Ref<UIBasedCharacterSlot>& slot : m_List) {
        if (auto* standing = dynamic_cast<UIStoryStandingSlot*>(slot.Get())) standing->StandInPlace();
    }
}

// IsRecycle marks the slots claimed by the current record. It is cleared on all of them first, set
// as each entry is served, and whatever remains unmarked is removed. If a code appears twice, the
// second entry skips the marked slot and gets one of its own.
void UIStoryStanding::UpdateUI(const std::vector<VNCharacterData>& data, const VNScriptData& scriptData,
                               EndCallback endCallback) {
    UpdateEndCallback(std::move(endCallback));
    if (data.empty()) {
        Hide();
        ExecuteEndCallback();
        return;
    }
    Show();
    for (const Ref<UIBasedCharacterSlot>& slot : m_List) {
        if (slot) slot->IsRecycle = false;
    }
    const bool crowded = UIStoryStandingSlot::Crowded(data);
    UIBasedCharacterSlot* speaker = nullptr;
    for (const VNCharacterData& part : data) {
        const bool isSpeek = part.CODE == scriptData.NAME_CODE || part.CODE == scriptData.ACTIVE_CHARACTER;
        UIBasedCharacterSlot* slot = nullptr;
        for (const Ref<UIBasedCharacterSlot>& kept : m_List) {
            if (kept && !kept->IsRecycle && kept->Index == part.CODE) {
                slot = kept.Get();
                break;
            }
        }
        if (!slot) slot = PopSlot();
        if (!slot) continue;
        // A popped slot can already be in the list: one that left by ToLeft or ToRight went back
        // to the pool without being taken out here. Adding it again would show one slot as two
        // characters.
        if (std::ranges::find(m_List, Ref(slot)) == m_List.end()) m_List.emplace_back(slot);
        // Before its effect starts, which takes its place from the crowd.
        if (auto* standing = dynamic_cast<UIStoryStandingSlot*>(slot)) {
            standing->FitCrowd(crowded);
        }
        slot->UpdateUI(part, isSpeek, UIBasedCharacterSlot::kCHARACTER_TYPE::Texture, nullptr);
        // Must follow UpdateUI, which resets the flag; set earlier, the slot would be thrown out
        // below.
        slot->IsRecycle = true;
        if (isSpeek) speaker = slot;
    }
    if (speaker) speaker->Object().SetAsLastSibling();
    // Runs backwards so that erasing does not shift the indices still to visit. The Ref is copied
    // before the erase, which destroys the list's own entry.
    for (int at = SlotCount() - 1; at >= 0; --at) {
        const Ref<UIBasedCharacterSlot> slot = m_List[at];
        if (slot && slot->IsRecycle) continue;
        m_List.erase(m_List.begin() + at);
        if (slot) slot->DisposeObject();
    }
    // Comes after the removal because the emotion's place depends on how many standings are left.
    for (const Ref<UIBasedCharacterSlot>& slot : m_List) {
        if (auto* standing = dynamic_cast<UIStoryStandingSlot*>(slot.Get())) {
            standing->UpdateEmotionPosition(SlotCount());
            standing->FitCrowd(crowded);
        }
    }
    // Called at once, without waiting for the effects, which go on beside the text.
    ExecuteEndCallback();
}

Image& UIStoryStandingSlot::BodyImage() const {
    return *m_ImageOfBody;
}

Image& UIStoryStandingSlot::FaceImage() const {
    return *m_ImageOfFace;
}

// Any position other than Left or Right counts as the middle. When crowded, the step down is taken
// off y: 100 turns -314.5 into -414.5.
Vec2 UIStoryStandingSlot::GetStoryPos(kPOS pos) const {
    if (!m_Crowded) {
        if (pos == kPOS::Right) return kROOT_RIGHT_POSITION;
        return pos == kPOS::Left ? kROOT_LEFT_POSITION : kROOT_DEFAULT_POSITION;
    }
    Vec2 place = kCROWDED_DEFAULT_POSITION;
    if (pos == kPOS::Right) place = kCROWDED_RIGHT_POSITION;
    if (pos == kPOS::Left) place = kCROWDED_LEFT_POSITION;
    return place - Vec2{0, CrowdedStepDown()};
}

// Half of the stage's extra height over the reference, held between 0 and what shrinking took off
// the lower half: 0.32 * 1120 / 2 = 179.2. A stage 200 taller steps down 100, one 400 taller stops
// at 179.2, and a shorter one or a missing parent gives 0.
float UIStoryStandingSlot::CrowdedStepDown() const {
    const SceneObject* stage = Object().Parent();
    const float taller = stage ? (stage->Size().y - Canvas::kReferenceSize.y) / 2 : 0;
    return std::clamp(taller, 0.0f, (1 - kCROWDED_SCALE) * kSLOT_HEIGHT / 2);
}

Vec2 UIStoryStandingSlot::GetBodyPos(int characterID) const {
    return TableManager::Instance()->GetStandingBodyPosition(characterID);
}

int UIStoryStandingSlot::GetBodyImageIndex(int characterID) const {
    return TableManager::Instance()->GetStandingBodyIndex(characterID);
}

void UIStoryStandingSlot::UpdateBody(const std::string&, int characterIndex, kEFFECT) {
    const std::string fileName = "StoryStanding_" + std::to_string(characterIndex);
    // The sprite is loaded only when the name changes, and the name is kept even if no sprite was
    // found, so a missing picture is not looked up again for each record. The position below is
    // set every time.
    if (m_BodyName != fileName) {
        m_BodyName = fileName;
        const Sprite sprite = Config::LoadStoryStandingSprite(fileName);
        m_ImageOfBody->SetSprite(sprite);
        m_ImageOfBody->SetNativeSize();
        m_ImageOfBody->color = m_ImageOfBody->color.WithAlpha(1);
        m_ImageOfBody->Object().SetActive(static_cast<bool>(sprite));
    }
    m_ImageOfBody->Object().SetLocalPosition(GetBodyPos(characterIndex));
}

// Face 0 means no emotion. An unchanged emotion returns early and keeps its placement too.
// Otherwise the character's size is tested before its side, so a big-headed one at Left gets the
// big-head place and is not mirrored. UpdateEmotionPosition may then override the result.
void UIStoryStandingSlot::UpdateFace(const std::string&, int characterIndex, int faceIndex) {
    if (faceIndex == 0) {
        m_FaceName.clear();
        m_ImageOfFace->SetSprite({});
        m_ImageOfFace->Object().SetActive(false);
        return;
    }
    const std::string fileName = "StoryEmotion_" + std::to_string(faceIndex);
    if (m_FaceName == fileName) return;
    m_FaceName = fileName;
    const Sprite sprite = Config::LoadStoryStandingSprite(fileName);
    m_ImageOfFace->SetSprite(sprite);
    m_ImageOfFace->SetNativeSize();
    m_ImageOfFace->Object().SetActive(static_cast<bool>(sprite));
    SceneObject& face = m_ImageOfFace->Object();
    const TableManager& tables = *TableManager::Instance();
    face.SetLocalScale(1);
    if (tables.IsBigHead(characterIndex)) {
        face.SetLocalPosition(kEMOTION_BIG_HEAD_POSITION);
    } else if (tables.IsBigStanding(characterIndex)) {
        face.SetLocalPosition(kEMOTION_BIG_STANDING_DEFAULT_POSITION);
    } else if (m_Data.POS == kPOS::Right) {
        face.SetLocalPosition(kEMOTION_RIGHT_POSITION);
    } else if (m_Data.POS == kPOS::Left) {
        face.SetLocalPosition(kEMOTION_LEFT_POSITION);
        face.SetLocalScale({-1, 1});
    } else {
        face.SetLocalPosition(kEMOTION_DEFAULT_POSITION);
    }
}

// A character standing alone keeps what UpdateFace chose. With company, Left moves from 218 to
// -218 and loses its mirroring, and Right the other way round. The middle one changes only on a
// crowded stage.
void UIStoryStandingSlot::UpdateEmotionPosition(int standingCount) {
    if (standingCount == 1) return;
    SceneObject& face = m_ImageOfFace->Object();
    const bool big = TableManager::Instance()->IsBigStanding(Index);
    if (m_Data.POS == kPOS::Right) {
        face.SetLocalPosition(big ? kEMOTION_BIG_STANDING_RIGHT_POSITION : kEMOTION_SMALL_STANDING_RIGHT_POSITION);
        face.SetLocalScale(kEMOTION_TWO_STANDING_RIGHT_SCALE);
    } else if (m_Data.POS == kPOS::Left) {
        face.SetLocalPosition(big ? kEMOTION_BIG_STANDING_LEFT_POSITION : kEMOTION_SMALL_STANDING_LEFT_POSITION);
        face.SetLocalScale(kEMOTION_TWO_STANDING_LEFT_SCALE);
    } else if (m_Crowded) {
        face.SetLocalPosition(kEMOTION_CROWDED_DEFAULT_POSITION);
        face.SetLocalScale(kEMOTION_CROWDED_DEFAULT_SCALE);
    }
}

bool UIStoryStandingSlot::Crowded(const std::vector<Vantreole::VisualNovel::VNCharacterData>& cast) {
    // The middle place lies closer to either side than a standing is wide.
    const bool middleTaken = std::ranges::any_of(
        cast, [](const VNCharacterData& part) { return part.POS != kPOS::Left && part.POS != kPOS::Right; });
    const int count = static_cast<int>(cast.size());
    // Three entries always crowd the stage. Two do so only if one is in the middle: Left and Right
    // give false, Left and middle give true. A single one in the middle does not.
    return count >= kCROWDED_STANDINGS || (count == kCROWDED_STANDINGS - 1 && middleTaken);
}

void UIStoryStandingSlot::FitCrowd(bool crowded) {
    // Crowded, each stands smaller and the side ones further out, so that no face is hidden behind another. An
    // effect under way moves it itself.
    Object().SetLocalScale(crowded ? kCROWDED_SCALE : 1.0f);
    // The scale is set before this test because disposal resets m_Crowded but not the scale. A
    // pooled slot still at 0.68 would otherwise stay small on an uncrowded stage.
    if (crowded == m_Crowded) return;
    m_Crowded = crowded;
    StandInPlace();
}

void UIStoryStandingSlot::StandInPlace() {
    // A slot without data has no place, and one in mid-effect would be torn out of its movement.
    if (m_HasData && !m_IsProgress) Object().SetLocalPosition(GetStoryPos(m_Data.POS));
}

void UIStoryStandingSlot::UpdateSpeekState(bool isSpeek) {
    const Color tint = isSpeek ? Color{1, 1, 1, 1} : kNON_SPEEK_COLOR;
    m_ImageOfBody->color = tint;
    m_ImageOfFace->color = tint;
}

void UIStoryStandingSlot::UpdateAlpha(float alpha) {
    if (m_CharacterType == kCHARACTER_TYPE::Texture) UIBasedCharacterSlot::UpdateAlpha(alpha);
}

void UIStoryStandingSlot::DisposeObject() {
    m_Crowded = false;
    // The names go together with the sprites. If they stayed, the next use for the same character
    // would take the picture as loaded and show none. The base call comes last, as it hands the
    // slot to the pool.
    m_BodyName.clear();
    m_FaceName.clear();
    m_ImageOfBody->SetSprite({});
    m_ImageOfFace->SetSprite({});
    UIBasedCharacterSlot::DisposeObject();
}

void StandingBase::Initialization(int heroIndex, int sortingOrder) {
    HeroIndex = heroIndex;
    // The order is raised to at least 10: 3 becomes 10, 25 stays 25.
    SortingOrder = std::max(sortingOrder, kSORT_ORDER);
    Show();
}

void SkeletalStanding::Describe(Fields& fields) {
    StandingBase::Describe(fields);
    fields.Link("m_Skeleton", m_Skeleton);
    fields.OptionalLink("m_Tint", m_Tint);
    fields.OptionalLink("m_TransOfRoot", m_TransOfRoot);
    fields.Value("default-animation", m_DefaultAnimationName);
}

void SkeletalStanding::Initialization(int heroIndex, int sortingOrder) {
    StandingBase::Initialization(heroIndex, sortingOrder);
    FaceIndex = kIDLE_FACE_INDEX;
    SetOrder(SortingOrder);
    PlayBaseAnimation(m_DefaultAnimationName, 0);
    // Removed before it is added, so initializing again does not leave two handlers that would
    // each restart the animation.
    m_Skeleton->stateExited.Remove(Owner(this));
    m_Skeleton->stateExited.Add(this, [this](const AnimatorStateInfo& state) { OnAnimationComplete(state); });
}

void SkeletalStanding::PlayBaseAnimation(int value) {
    if (value == 0) PlayBaseAnimation(m_DefaultAnimationName, 0);
}

void SkeletalStanding::PlayBaseAnimation(const std::string& name, int track) {
    const int slot = std::clamp(track, 0, 1);
    // The track goes to the animator as given; only the index into m_Playing is clamped to 0 or 1.
    // An animation that has run through, with normalizedTime at 1 or more, is started again even
    // under the same name.
    const AnimatorStateInfo now = m_Skeleton->CurrentState(track);
    if (m_Playing[slot] == name && now.name == name && now.normalizedTime < 1) return;
    std::string chosen = name;
    if (!m_Skeleton->HasState(chosen, track)) {
        const std::string plain = chosen.ends_with("_R") ? chosen.substr(0, chosen.size() - 2) : "";
        chosen = !plain.empty() && m_Skeleton->HasState(plain, track) ? plain : "0";
    }
    // Stores the name actually chosen, and does so before Play: if starting it makes the old state
    // exit, OnAnimationComplete finds a different name and leaves the new animation alone. With
    // "3_R" and "3" both missing from the rig, "0" is stored.
    m_Playing[slot] = chosen;
    m_Skeleton->Play(chosen, track, 0);
}

void SkeletalStanding::PlayFaceAnimation(int face) {
    if (FaceIndex == face) return;
    FaceIndex = face;
    PlayBaseAnimation(face == 0 ? std::string("0") : std::to_string(face) + "_R", kFACE_TRACK_INDEX);
}

// An exit whose name is no longer the remembered one means the animation was replaced, so nothing
// is repeated. Otherwise the entry is cleared first, or PlayBaseAnimation could take it as still
// playing. On the face track the suffix is dropped, so "3_R" plays once and "3" repeats after it.
void SkeletalStanding::OnAnimationComplete(const AnimatorStateInfo& state) {
    const int slot = std::clamp(state.layer, 0, 1);
    if (m_Playing[slot] != state.name) return;
    std::string again = m_Playing[slot];
    m_Playing[slot].clear();
    if (state.layer == kFACE_TRACK_INDEX && again.ends_with("_R")) again.resize(again.size() - 2);
    PlayBaseAnimation(again, state.layer);
}

void SkeletalStanding::SetOrder(int order) {
    SortingOrder = order;
    // Inactive children are included so that a part switched on later already has the right order.
    for (Drawable* drawable : Object().GetAllInChildren<Drawable>(Search::IncludeInactive)) {
        drawable->SetSortingOrder(order);
    }
}

Color SkeletalStanding::GetColor() const {
    return m_Tint ? Color{1, 1, 1, m_Tint->alpha} : Color{1, 1, 1, 1};
}

// Only the alpha is applied, and nothing at all without m_Tint; GetColor likewise reports white
// with that alpha.
void SkeletalStanding::SetColor(Color color) {
    if (m_Tint) m_Tint->alpha = color.a;
}

void SkeletalStanding::Hide() {
    PlayBaseAnimation(m_DefaultAnimationName, 0);
    StandingBase::Hide();
}

void SkeletalStanding::DisposeObject() {
    // Back to -1, so the next PlayFaceAnimation, even with face 0, is not taken for a repeat.
    // After this the animations no longer restart until Initialization subscribes again.
    FaceIndex = kIDLE_FACE_INDEX;
    if (m_Skeleton) m_Skeleton->stateExited.Remove(Owner(this));
}

Image* UIStandingPositionBodyAutoFill::TargetImage() {
    // Looked up on first use and kept; while none is found, each call searches again.
    if (!m_TargetImage) m_TargetImage = Object().Get<Image>();
    return m_TargetImage.Get();
}
