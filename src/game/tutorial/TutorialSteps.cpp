/*
 * Runs the basic tutorial steps: pointing at a target, talking, waiting for time or a screen, and
 * acting on the HUD, rewards, popups and game speed. StartEntity prepares a step, and the step
 * ends through Done, or through GiveUp when something it needs is missing. Steps that act at once
 * call Done inside StartEntity. The others finish later from OnFrame, a routine or a hook, with
 * the waiting flag keeping taps out until the step is ready for them. Steps are siblings under one
 * map object and their sibling order matters, since a talk reads its neighbours to learn which
 * targets its box must not cover.
 */
#include "game/tutorial/TutorialSteps.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/PopupAdSupply.h"
#include "game/adventure/ui/DailyAdventureBuffPopup.h"
#include "game/adventure/ui/PageContentMap.h"
#include "game/collection/ui/PageCostume.h"
#include "game/collection/ui/PageGacha.h"
#include "game/collection/ui/PetGacha.h"
#include "game/collection/ui/PetPopups.h"
#include "game/collection/ui/PopupCostumeDetail.h"
#include "game/data/Localization.h"
#include "game/data/tables/Define.h"
#include "game/events/ui/OneTimeEventPopups.h"
#include "game/events/ui/PageCatDayEvent.h"
#include "game/events/ui/PageEventMap.h"
#include "game/events/ui/PopupEventQuest.h"
#include "game/events/ui/PopupEventQuestShop.h"
#include "game/events/ui/PopupRapidCat.h"
#include "game/frame/GameRoot.h"
#include "game/guests/ui/BadgePopups.h"
#include "game/guests/ui/PageAttendance.h"
#include "game/guests/ui/PageUniqueCustomer.h"
#include "game/guests/ui/PopupBadgeList.h"
#include "game/guests/ui/PopupHelperInfo.h"
#include "game/guests/ui/PopupSeller.h"
#include "game/minigames/stepbystep/ui/PageMiniGame_StepByStep.h"
#include "game/minigames/stepbystep/ui/StepByStepPopups.h"
#include "game/progression/Economy.h"
#include "game/progression/ui/BoostPopups.h"
#include "game/progression/ui/PageAbility.h"
#include "game/progression/ui/PageRenovate.h"
#include "game/progression/ui/PopupTreat.h"
#include "game/progression/ui/UnifiedTreat.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/shop/ui/ChapterPass.h"
#include "game/shop/ui/PageShop.h"
#include "game/tutorial/TutorialFrame.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"

REGISTER_COMPONENT(TutorialEntityClickWait);
REGISTER_COMPONENT(TutorialEntityClickAny);
REGISTER_COMPONENT(TutorialEntityFocus);
REGISTER_COMPONENT(TutorialEntityConversation);
REGISTER_COMPONENT(TutorialEntityWaitTime);
REGISTER_COMPONENT(TutorialEntityWaitUIBase);
REGISTER_COMPONENT(TutorialEntityHUDAniController);
REGISTER_COMPONENT(TutorialEntityGiveItem);
REGISTER_COMPONENT(TutorialEntityShowBoostBtn);
REGISTER_COMPONENT(TutorialEntityCloseAllPopup);
REGISTER_COMPONENT(TutorialEntityGameSpeed);

namespace {

/// The time that typing gives each character.
constexpr double kSecondsPerCharacter = 0.05;
/// The room between a talk's box and the hole it leaves clear, or the screen's edge, in the screen's units.
constexpr float kTalkGap = 24;

// An ident wins over the linked object; the fallback counts only when the ident is None. The
// result can be null, so callers test it before use.
SceneObject* Resolve(TutorialIdent id, int targetIdx, const Ref<SceneObject>& fallback) {
    if (id == TutorialIdent::None) return fallback.Get();
    return GameRoot::TutorialSystem().ResolveTarget(id, targetIdx);
}

// Counts characters in UTF-8 text by skipping continuation bytes, which have the bit form
// 10xxxxxx. A euro sign is E2 82 AC: E2 is counted, 82 and AC are not, so it adds 1. Counting
// bytes instead would make typing run on after the last character was visible.
int CodePoints(std::string_view text) {
    int count = 0;
    for (const char byte : text) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return count;
}

// Built anew on each call, so it follows a change of screen size. A screen of 1080 by 1920 gives
// min (0, 0) and max (1080, 1920).
Rect WholeScreen() {
    return {{0, 0}, {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}};
}

}  // namespace

// Pointing and taps

void TutorialEntityClickWait::Describe(Fields& fields) {
    TutorialEntity::Describe(fields);
    fields.Value("mask", mask);
    fields.OptionalLink("maskTrans", maskTrans);
    fields.OptionalLink("clickobj", clickobj);
    // The quoted name is the one the data is described under, and it differs from the member here.
    // Renaming the member is harmless, while changing the string changes which data the step
    // reads.
    fields.Value("ident", id);
    fields.Value("targetIdx", targetIdx);
    fields.Value("targetSubIdx", targetSubIdx);
    fields.Value("paddingValue", paddingValue);
    fields.OptionalLink("target", target);
}

// Picks the target and makes it visible and measurable, but leaves the exact hole to OnFrame,
// which measures it again each frame. The waiting flag goes up only on the paths that can be
// finished by a tap, so a step that gives up never reacts to input.
void TutorialEntityClickWait::StartEntity() {
    TutorialEntity::StartEntity();
    // Both start hidden, so a hole or paw left from an earlier use does not show when this step
    // has no target or gives up.
    if (maskTrans) maskTrans->SetActive(false);
    if (clickobj) clickobj->SetActive(false);
    isClicked = false;
    // With no ident, the target linked in the template stays as it is.
    if (id != TutorialIdent::None) target = GameRoot::TutorialSystem().ResolveTarget(id, targetIdx);
    // OnFrame measures nothing without a target, so the area set here holds for the whole step.
    // The paw stays hidden because there is nothing for it to point at.
    if (!target) {
        // Nothing to point at: any tap goes on.
        ClickAble = WholeScreen();
        if (maskTrans && mask) maskTrans->SetActive(true);
        waiting = true;
        return;
    }
    target->SetActive(true);
    // A target in a list scrolled away from it comes into view first: the hole would point off the screen, where no
    // tap can reach it.
    if (ScrollView* list = target->GetInParents<ScrollView>()) {
        // The list moves only when the target's centre lies outside the list's own rectangle. A
        // target that is partly cut off but has its centre in view is left where it stands.
        if (!Canvas::ScreenRect(list->Object()).Contains(Canvas::ScreenRect(*target).Center())) list->ScrollTo(*target);
    }
    // Checked after the target is switched on and scrolled to, and before waiting is set. Here a
    // missing frame ends the step, while in OnFrame it merely skips that frame.
    if (!TutorialFrame::ScreenFrame(*target, paddingValue)) return GiveUp("its target has no place on the screen");
    waiting = true;
    if (clickobj) clickobj->SetActive(true);
    if (maskTrans && mask) maskTrans->SetActive(true);
}

// Fits the paw's object to the same hole as the mask, then places the paw within it. The mask flag
// governs the mask alone, so a step can show the paw without dimming the screen.
void TutorialEntityClickWait::ShowMask(Rect viewport) {
    if (clickobj) {
        TutorialFrame::Fit(*clickobj, viewport);
        TutorialFrame::PlacePaw(*clickobj, viewport);
    }
    if (maskTrans && mask) TutorialFrame::Fit(*maskTrans, viewport);
}

// Follows the target, then looks for a press and a release that both happen while the step waits.
// The press may land anywhere; what counts is whether the release falls inside ClickAble.
void TutorialEntityClickWait::OnFrame() {
    if (!waiting || Complete) return;
    if (target) {
        // The target may still be sliding in, or the camera moving: the hole follows it.
        const std::optional<Rect> frame = TutorialFrame::ScreenFrame(*target, paddingValue);
        // Two measures of the same padded target: the frame is compared with the pointer position,
        // the viewport places the mask and paw. If either is missing, this frame's input is
        // ignored too, since the tap area could be out of date.
        const std::optional<Rect> viewport = TutorialFrame::Viewport(*target, paddingValue);
        if (!frame || !viewport) return;
        ClickAble = *frame;
        ShowMask(*viewport);
    }
    const Input& input = Input::Get();
    // Requiring a press keeps the release of a finger that was already down when the step began
    // from passing it. The press is read before the release, so a quick tap with both in one frame
    // still counts.
    if (input.PointerPressed()) isClicked = true;
    if (!isClicked || !input.PointerReleased()) return;
    // Cleared before the position is tested, so a release outside the hole uses up the press and
    // the player has to press again.
    isClicked = false;
    const Vec2 point = input.PointerPosition();
    if (TutorialFrame::Contains(ClickAble, point)) Click(point);
}

void TutorialEntityClickWait::Click(Vec2 point) {
    // Lowered first, so OnFrame cannot accept a second tap while the step is ending.
    waiting = false;
    // The paw goes with the hole: left standing, it would point a second tap at what the first one closed.
    if (clickobj) clickobj->SetActive(false);
    if (maskTrans) maskTrans->SetActive(false);
    // The step is marked done before the target receives the tap, so whatever the tap sets off
    // runs with this step already finished. The hole covers the target's own input, which is why
    // the tap is handed on explicitly; without a target there is nothing to hand it to.
    Done();
    if (target) TutorialFrame::PassTap(*target, point);
}

void TutorialEntityClickAny::Describe(Fields& fields) {
    TutorialEntity::Describe(fields);
    fields.OptionalLink("ClickAble", ClickAble);
}

void TutorialEntityClickAny::StartEntity() {
    TutorialEntity::StartEntity();
    waiting = true;
}

void TutorialEntityClickAny::Click() {
    waiting = false;
    Done();
}

void TutorialEntityClickAny::OnFrame() {
    if (!waiting || Complete || !Input::Get().PointerReleased()) return;
    // Without a linked area a release anywhere will do. With one, its rectangle is measured at the
    // moment of the release, so an area that moves is tested where it stands then. Unlike the
    // click wait, no earlier press is asked for.
    if (!ClickAble || TutorialFrame::Contains(Canvas::ScreenRect(*ClickAble), Input::Get().PointerPosition())) Click();
}

void TutorialEntityFocus::Describe(Fields& fields) {
    TutorialEntity::Describe(fields);
    fields.OptionalLink("maskTrans", maskTrans);
    fields.Value("ident", id);
    fields.Value("targetIdx", targetIdx);
    fields.Value("targetSubIdx", targetSubIdx);
    fields.Value("paddingValue", paddingValue);
}

// Opens the hole over the target and finishes at once, without waiting for a tap. The mask is left
// on when the step ends, so the hole stays up under a talk that follows. The hole is fitted once
// and does not follow a target that moves.
void TutorialEntityFocus::StartEntity() {
    TutorialEntity::StartEntity();
    SceneObject* target = Resolve(id, targetIdx, {});
    // A missing target does not stop the tutorial: the mask is hidden, so that no old hole points
    // at nothing, and the step counts as done.
    if (!target) {
        if (maskTrans) maskTrans->SetActive(false);
        return Done();
    }
    target->SetActive(true);
    const std::optional<Rect> viewport = TutorialFrame::Viewport(*target, paddingValue);
    if (viewport && maskTrans) {
        maskTrans->SetActive(true);
        TutorialFrame::Fit(*maskTrans, *viewport);
    }
    Done();
}

// Talk

void TutorialEntityConversation::Describe(Fields& fields) {
    TutorialEntity::Describe(fields);
    fields.OptionalLink("title", title);
    // The text label is a required link, and the code uses it without a null test. The title and
    // the box are optional and are tested before each use.
    fields.Link("context", context);
    fields.OptionalLink("talkBox", box);
    fields.Value("titleKey", titleKey);
    fields.Value("descKey", descKey);
    fields.Value("ani", ani);
    fields.Value("isAutoNext", isAutoNext);
    fields.Value("duration", duration);
}

// Sets the text, starts its display and finds a clear place for the box. The character count must
// be known before the routine starts, because both Type and Arm read it, and home must be recorded
// before KeepClearOfTheTargets moves the box.
void TutorialEntityConversation::StartEntity() {
    TutorialEntity::StartEntity();
    isNext = false;
    waiting = false;
    const std::string text = Morvasta::LocalizeExtention::GetString(descKey);
    context->SetText(text);
    characters = CodePoints(text);
    if (title) {
        title->Object().SetActive(!titleKey.empty());
        if (!titleKey.empty()) title->SetText(Morvasta::LocalizeExtention::GetString(titleKey));
    }
    StartRoutine(ani ? Type() : Arm());
    FindPointedTargets();
    if (box) home = box->AnchoredPosition();
    // Placed before it is first drawn, once its text has been measured.
    LayoutElement::RebuildPending();
    KeepClearOfTheTargets();
}

// Collects the holes this talk must not cover. With a focus at index 3, this talk at 4, a click
// wait at 5 and another talk at 6, it stores the targets of 3 and 5 and stops at 6. Only the
// references are kept; positions are measured later, as the targets may move.
void TutorialEntityConversation::FindPointedTargets() {
    pointed.clear();
    const SceneObject* map = Object().Parent();
    if (!map) return;
    const auto add = [this](const TutorialEntity& step) {
        if (const auto* hole = dynamic_cast<const TutorialEntityClickWait*>(&step)) {
            pointed.push_back({hole->id, hole->targetIdx, hole->target, hole->paddingValue});
        } else if (const auto* focus = dynamic_cast<const TutorialEntityFocus*>(&step)) {
            pointed.push_back({focus->id, focus->targetIdx, {}, focus->paddingValue});
        }
    };
    const int own = Object().SiblingIndex();
    // A focus just before the talk leaves its hole over it.
    if (own > 0) {
        // Just the direct predecessor counts, and only if it is a focus. A click wait there has
        // already hidden its mask by the time this talk begins.
        const auto* before = map->Child(own - 1).Get<TutorialEntity>();
        if (dynamic_cast<const TutorialEntityFocus*>(before)) add(*before);
    }
    // What the talk asks for is tapped next, up to the next talk or the next screen.
    for (int next = own + 1; next < map->ChildCount(); ++next) {
        // A child without a tutorial step gives null, which both casts below pass over, so the
        // search goes on past it.
        const auto* step = map->Child(next).Get<TutorialEntity>();
        if (dynamic_cast<const TutorialEntityConversation*>(step) ||
            dynamic_cast<const TutorialEntityWaitUIBase*>(step)) {
            break;
        }
        if (step) add(*step);
    }
}

// Works out the box's place from home each time, never from where the last call left it, so
// repeated calls do not make it drift. Sums are done in screen units and turned back into the
// box's own units at the end. Only the height is chosen; x stays at home.
void TutorialEntityConversation::KeepClearOfTheTargets() {
    if (!box || !box->Parent()) return;
    const Rect now = Canvas::ScreenRect(*box);
    const float height = box->Size().y;
    // Guards the divisions below: an unmeasured box would give a scale of zero or divide by zero.
    if (height <= 0 || now.Height() <= 0) return;
    // Screen units per unit of the box. A box 200 high that covers 400 on the screen gives 2, so
    // the gap of 24 becomes 48.
    const float scale = now.Height() / height;
    const Rect screen = Canvas::ScreenRect(*box->Parent());
    // Where the template put it, but inside the screen whatever the screen's shape.
    const float gap = kTalkGap * scale;
    // The move that would bring the box home, then corrected to fit the screen. With scale 2,
    // home.y 100 and the box now at 130, lift is -60. If its lower edge is now at 100, home would
    // put it at 40; with the screen starting at 0 and a gap of 48, the next line adds 8, making
    // -52.
    float lift = (home.y - box->AnchoredPosition().y) * scale;
    lift += std::max(0.0f, screen.min.y + gap - (now.min.y + lift));
    // The upper edge is corrected last, so it wins when the box is too tall for both: the top
    // stays inside the screen and the bottom runs over.
    lift -= std::max(0.0f, now.max.y + lift - (screen.max.y - gap));
    const Rect atHome{{now.min.x, now.min.y + lift}, {now.max.x, now.max.y + lift}};

    std::vector<Rect> targets;
    // Targets are looked up and measured on every call, so one that appears or moves while the
    // talk is up is taken into account. Hidden targets are skipped, since they cover nothing and
    // would push the box away for no reason.
    for (const Pointed& step : pointed) {
        SceneObject* target = step.target ? step.target.Get() : Resolve(step.id, step.targetIdx, {});
        if (!target || !target->IsActiveInHierarchy()) continue;
        if (const std::optional<Rect> frame = TutorialFrame::ScreenFrame(*target, step.padding)) {
            targets.push_back(*frame);
        }
    }
    // Measured afresh: what the HUD keeps for the frame is the bubbles', for the first to ask after it has moved.
    std::vector<Rect> bars;
    if (const HUDTotal* hud = GameRoot::UISystem().GetShownUI<HUDTotal>()) bars = hud->BarAreas();
    const std::optional<Rect> place = TutorialFrame::ClearOf(atHome, targets, bars, screen, gap);
    // When no clear place is found, the box falls back to its home height, already kept inside the
    // screen.
    const float bottom = place ? place->min.y : atHome.min.y;
    // Turns the screen distance back into box units. With the numbers above and no target in the
    // way, bottom is 48 and the lower edge is at 100, so 130 + (-52 / 2) gives 104.
    box->SetAnchoredPosition({home.x, box->AnchoredPosition().y + (bottom - now.min.y) / scale});
}

// Reveals the text by elapsed time rather than by frame, so a slow frame shows several characters
// at once. Forty characters take 2 seconds; at 1.02 seconds, 1.02 / 0.05 is cut to 20 characters.
// A tap ends the loop early by way of ShowAll, which sets isNext.
Routine TutorialEntityConversation::Type() {
    const double length = characters * kSecondsPerCharacter;
    for (double elapsed = 0; elapsed < length && !isNext; elapsed += Time::Delta()) {
        context->SetVisibleCharacters(static_cast<int>(elapsed / kSecondsPerCharacter));
        waiting = true;
        co_await NextFrame();
    }
    ShowAll();
    // One that goes on by itself leaves the whole text up for its time, as an untyped one does.
    if (!isAutoNext) co_return;
    co_await Seconds(duration);
    Done();
}

// Shows the whole text at once but holds the step for its duration. Taps in that time do nothing,
// because isNext is still false and there is no typing to cut short. Afterwards the step ends by
// itself or by the next tap, depending on isAutoNext.
Routine TutorialEntityConversation::Arm() {
    context->SetVisibleCharacters(characters);
    // The tap that ended the step before must not pass this one.
    co_await NextFrame();
    waiting = true;
    co_await Seconds(duration);
    isNext = true;
    if (isAutoNext) Done();
}

// Also raises isNext, which both stops the typing loop and lets the next tap end the talk.
void TutorialEntityConversation::ShowAll() {
    context->SetVisibleCharacters(characters);
    isNext = true;
}

void TutorialEntityConversation::OnFrame() {
    // Runs before the tap checks, so the box keeps clear of moving targets even in talks that
    // ignore taps.
    if (!Complete) KeepClearOfTheTargets();
    // A talk that goes on by itself ignores taps entirely, so they neither finish its typing nor
    // shorten its time.
    if (!waiting || Complete || isAutoNext || !Input::Get().PointerReleased()) return;
    // The first tap during typing shows the full text, the second ends the step. The branches are
    // exclusive, so one release cannot do both.
    if (isNext) {
        isNext = false;
        Done();
    } else if (ani) {
        ShowAll();
    }
}

// Waits

void TutorialEntityWaitTime::Describe(Fields& fields) {
    TutorialEntity::Describe(fields);
    fields.Value("waitTime", waitTime);
}

void TutorialEntityWaitTime::StartEntity() {
    TutorialEntity::StartEntity();
    StartRoutine(Wait());
}

Routine TutorialEntityWaitTime::Wait() {
    // Unscaled time keeps the wait the same length whatever speed TutorialEntityGameSpeed has set.
    co_await UnscaledSeconds(waitTime);
    Done();
}

void TutorialEntityWaitUIBase::Describe(Fields& fields) {
    TutorialEntity::Describe(fields);
    fields.Value("uiBaseType", uiBaseType);
    fields.Value("showWait", showWait);
    fields.OptionalLink("uiBase", uiBase);
}

// Returns a screen that can be watched now, or registers for its next opening and returns null. In
// the second case Watch is called from the hook, so StartEntity has nothing more to do.
template <class T>
Morvasta::UIBase* TutorialEntityWaitUIBase::Find() {
    Morvasta::UISystem& ui = GameRoot::UISystem();
    T* found = ui.GetUI<T>();
    // One that has hidden, or is on its way off, may be let go of and another built for its next opening: a wait for
    // the screen to show waits for that opening, whichever screen it brings.
    if (found && (!showWait || (found->IsShown() && !found->IsClosing()))) return found;
    ui.WhenOpened<T>({hooks, [this](T& opened) { Watch(opened); }});
    return nullptr;
}

void TutorialEntityWaitUIBase::StartEntity() {
    TutorialEntity::StartEntity();
    // Drops subscriptions from an earlier run of the step, so that an old one cannot finish this
    // run. The watching flag is reset with them, or Watch would return at once.
    hooks.Clear();
    watching = false;
    Morvasta::UIBase* found = nullptr;
    switch (uiBaseType) {
        // The enumerator and the class do not always share a name: here PopupAbility stands for
        // PageAbility, and PopupRenovate below for PageRenovate. A new screen needs its own case,
        // or the step gives up.
        case UIBaseType::PopupAbility: found = Find<PageAbility>(); break;
        case UIBaseType::PopupTreat: found = Find<PopupTreat>(); break;
        case UIBaseType::PopupRenovate: found = Find<PageRenovate>(); break;
        case UIBaseType::PopupTutorialBoostGive: found = Find<PopupTutorialBoostGive>(); break;
        case UIBaseType::PopupTreatHelicopter: found = Find<PopupTreatHelicopter>(); break;
        case UIBaseType::PopupAdSupply: found = Find<PopupAdSupply>(); break;
        case UIBaseType::PageAttendance: found = Find<PageAttendance>(); break;
        case UIBaseType::PopupBadgeList: found = Find<PopupBadgeList>(); break;
        case UIBaseType::PopupCriticDirection: found = Find<PopupCriticDirection>(); break;
        case UIBaseType::PageCostume: found = Find<PageCostume>(); break;
        case UIBaseType::PopupCostumeDetail: found = Find<PopupCostumeDetail>(); break;
        case UIBaseType::PageGacha: found = Find<PageGacha>(); break;
        case UIBaseType::PageContentMap: found = Find<PageContentMap>(); break;
        case UIBaseType::PopupDailyAdventureBuff: found = Find<DailyAdventure_PopupBuff>(); break;
        case UIBaseType::PopupSeller: found = Find<PopupSeller>(); break;
        case UIBaseType::PopupHelper: found = Find<PopupHelper>(); break;
        case UIBaseType::PopupHelperInfo: found = Find<PopupHelperInfo>(); break;
        case UIBaseType::PageCatDayEvent: found = Find<PageCatDayEvent>(); break;
        case UIBaseType::PopupOneTimeEventInfo: found = Find<PopupOneTimeEventInfo>(); break;
        case UIBaseType::PopupBadgeLvup: found = Find<PopupBadgeLevelUp>(); break;
        case UIBaseType::PageEventMap: found = Find<PageEventMap>(); break;
        case UIBaseType::PopupChapterPass: found = Find<PopupChapterPass>(); break;
        case UIBaseType::PageChapterPassStage: found = Find<PageChapterPassStage>(); break;
        case UIBaseType::PageShop: found = Find<PageShop>(); break;
        case UIBaseType::PagePetGacha: found = Find<PagePetGacha>(); break;
        case UIBaseType::PopupPetGet: found = Find<PopupGetPet>(); break;
        case UIBaseType::PopupUniqueCustomerDetail: found = Find<PopupCustomerDetail>(); break;
        case UIBaseType::PageMiniGame_StepByStep: found = Find<PageMiniGame_StepByStep>(); break;
        case UIBaseType::PopupMiniGameStepByStepResult: found = Find<PopupMiniGameStepByStepResult>(); break;
        case UIBaseType::PopupRapidCat: found = Find<PopupRapidCat>(); break;
        case UIBaseType::PopupEventQuest: found = Find<PopupEventQuest>(); break;
        case UIBaseType::PopupEventQuestRewardList: found = Find<PopupEventQuestRewardList>(); break;
        // These four are not looked up by class; the screen has to be linked in uiBase, and the
        // step gives up without that link.
        case UIBaseType::PopupHitMenu:
        case UIBaseType::PopupSuitcaseDetail:
        case UIBaseType::PopupMissionClear:
        case UIBaseType::PopupRewardSewing:
            if (!uiBase) return GiveUp("it names no screen to wait for");
            found = uiBase.Get();
            break;
        default: return GiveUp("the screen " + EnumName(uiBaseType) + " is not in this game");
    }
    if (found) Watch(*found);
}

// Settles on the first screen it is given. The flag makes later calls do nothing, so a second
// opening cannot add another hook or swap the screen being watched.
void TutorialEntityWaitUIBase::Watch(Morvasta::UIBase& ui) {
    if (watching) return;
    watching = true;
    uiBase = &ui;
    // A screen that the last tap already closed, before this step began, is not waited for.
    if (!showWait && !ui.IsShown()) return Done();
    // Added beside the screen's own hooks, which the UI system relies on, and gone with the step.
    Signal<>& hook = showWait ? ui.OnUIShowAfter : ui.OnUIHideAfter;
    // The signal may fire again for the same screen while the hook is alive, so the step checks
    // that it has not already ended.
    hook.Add(hooks, [this] {
        if (!Complete) Done();
    });
}

// Game actions

void TutorialEntityHUDAniController::Describe(Fields& fields) {
    TutorialEntity::Describe(fields);
    fields.Value("hudstatus", hudstatus);
}

// Switches groups of HUD parts and finishes in the same call, without waiting for their movement.
// ShowMission touches just the mission area, so after HideAll the remaining parts stay away until
// ShowAll.
void TutorialEntityHUDAniController::StartEntity() {
    TutorialEntity::StartEntity();
    HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>();
    if (!hud) return GiveUp("the restaurant's HUD is not there");
    switch (hudstatus) {
        case Status::HideAll:
            // The edges go, and with them the offers and feature buttons that would stand alone in the side columns.
            hud->HideAll();
            hud->ShowShopRoot(false);
            hud->ShowPackageArea(false, false);
            hud->ShowNoAdsArea(false);
            hud->ShowSuitcaseBtn(false);
            hud->ShowMissionArea(false);
            hud->ShowStageQuest(false);
            hud->ShowBoostBtn(false);
            hud->ShowTreatBtn(false);
            hud->ShowOneTimeEventBtn(false);
            hud->ShowPiggyBank(false);
            break;
        case Status::ShowMission: hud->ShowMissionArea(true); break;
        case Status::ShowAll:
            hud->ShowMissionArea(true);
            hud->ShowStageQuest(true);
            // Each part comes back by its own rule, not merely switched on.
            hud->ShowTopRoot();
            hud->ShowBottomRoot();
            hud->ShowNextStageRootByRule();
            hud->ShowBoostBtn(hud->BoostOpens());
            {
                // One answer governs both the shop and the piggy bank, so they appear or stay
                // hidden together: while the shop is closed to the player, ShowAll passes false to
                // both.
                const bool shop = ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::shop, false);
                hud->ShowShopRoot(shop);
                hud->ShowPiggyBank(shop);
                hud->ShowCheckInduce();
                hud->WatchPackageOpen();
            }
            // While the stage's greetings run, the box waits for their end, which shows it.
            if (!GameRoot::InGameSystem().inInitPopups) hud->ShowSuitcaseBtn(true);
            hud->ShowTreatBtn(HUDTotal::TreatsOpen());
            hud->ShowOneTimeEventBtn(true);
            break;
    }
    Done();
}

void TutorialEntityGiveItem::Describe(Fields& fields) {
    TutorialEntity::Describe(fields);
    fields.Value("itemType", itemType);
    fields.Value("itemIdx", itemIdx);
    fields.Value("itemCnt", itemCnt);
    fields.Value("define_key", define_key);
}

// Gives either the item described by the fields or, when define_key is set, an amount of Cash read
// from that setting row; itemType, itemIdx and itemCnt are then ignored. Only the Cash path with a
// restaurant present waits for the effect to end.
void TutorialEntityGiveItem::StartEntity() {
    TutorialEntity::StartEntity();
    // Half the screen's max corner is its middle: 1080 by 1920 gives (540, 960).
    const Vec2 centre = WholeScreen().max * 0.5f;
    if (define_key.empty()) {
        ProjectUtility::PlayRewardEffect(centre, itemType, itemIdx, -1, BigInt(itemCnt));
        return Done();
    }
    const auto row = Morvasta::Define::GetData(define_key);
    if (!row) return GiveUp("the setting row " + define_key + " is missing");
    const int gems = row->value;
    // Without a restaurant on the screen the effect grants and never ends, so the step does not wait for it.
    if (!InGameRestaurant::Current()) {
        ProjectUtility::PlayRewardEffect(centre, static_cast<int>(Config::RewardType::Currency),
                                         static_cast<int>(Config::CurrencyID::Cash), -1, BigInt(gems));
        return Done();
    }
    // Done is handed to the effect as its callback, so the next step does not begin until the
    // reward has played out.
    ProjectUtility::PlayRewardEffect(centre, static_cast<int>(Config::RewardType::Currency),
                                     static_cast<int>(Config::CurrencyID::Cash), -1, BigInt(gems),
                                     {this, [this] { Done(); }});
}

void TutorialEntityShowBoostBtn::Describe(Fields& fields) {
    TutorialEntity::Describe(fields);
    fields.Value("isShow", isShow);
}

void TutorialEntityShowBoostBtn::StartEntity() {
    TutorialEntity::StartEntity();
    // A missing HUD is passed over and the step still completes, unlike the HUD step above, which
    // gives up.
    if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) hud->ShowBoostBtn(isShow, true);
    Done();
}

void TutorialEntityCloseAllPopup::StartEntity() {
    TutorialEntity::StartEntity();
    GameRoot::UISystem().ClosePopupAll();
    Done();
}

void TutorialEntityGameSpeed::Describe(Fields& fields) {
    TutorialEntity::Describe(fields);
    fields.Value("gameSpeedValue", gameSpeedValue);
}

// The speed outlives the step: nothing here restores the old one, so it holds until something sets
// the scale again.
void TutorialEntityGameSpeed::StartEntity() {
    Time::SetScale(gameSpeedValue);
    Done();
}
