// The badges' place in the HUD's left column: the badge button with the unused mileage, or, before the badges open,
// a locked button that tells how they will.

#include "game/guests/ui/HudBadgeButtons.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/Localization.h"
#include "game/frame/GameRoot.h"
#include "game/guests/BadgeSystem.h"
#include "game/guests/ui/PopupBadgeList.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/hud/HudParts.h"
#include "game/ui/screens/Toasts.h"

REGISTER_COMPONENT(HudBadgeButtons);
REGISTER_COMPONENT(HudMileage);

namespace {

/// The badges take their place in the column from the arrival on the stage where they open: before, an empty slot
/// would push every button below it down.
bool BadgeButtonsShow() {
    using Config::ContentsOpenType;
    return ProjectUtility::ContentsOpenCheck(ContentsOpenType::badge, true) ||
           ProjectUtility::ContentsOpenCheck(ContentsOpenType::badge_lock_open, true);
}

}  // namespace

REGISTER_HUD_PART("badges", .place = HudPlace::Left, .path = "UI/HUD/BadgeButton", .shows = BadgeButtonsShow);

void HudBadgeButtons::Describe(Fields& fields) {
    fields.Link("BadgeCriticBtn", BadgeCriticBtn);
    fields.Link("BadgeCriticLockOpenBtn", BadgeCriticLockOpenBtn);
    fields.Link("BadgeCriticDisableObj", BadgeCriticDisableObj);
    fields.Link("BadgeCriticSubBtn", BadgeCriticSubBtn);
}

void HudBadgeButtons::OnCreate() {
    BadgeCriticBtn->onClick.Add(this, &HudBadgeButtons::OnClickBadgeCritic);
    BadgeCriticLockOpenBtn->onClick.Add(this, &HudBadgeButtons::OnClickBadgeCriticLockOpen);
    BadgeCriticSubBtn->onClick.Add(this, &HudBadgeButtons::OnClickBadgeCriticSubBtn);
}

void HudBadgeButtons::OnActivate() {
    SetBadge(false);
}

void HudBadgeButtons::SetBadge(bool force) {
    using Config::ContentsOpenType;
    // Once the badges' introduction has brought the button, it stays through the tutorial that follows, also on a
    // HUD made anew while that tutorial runs (a stage's arrival), where the tutorial points at it.
    forced = forced || force;
    const TutorialSystem& tutorials = GameRoot::TutorialSystem();
    const bool shown =
        forced || tutorials.IsActive(TutorialSystem::Tuto_Badge, false) ||
        (ProjectUtility::ContentsOpenCheck(ContentsOpenType::badge, true) &&
         tutorials.IsClearTuto(TutorialSystem::Tuto_Badge) && !tutorials.IsActive(TutorialSystem::Tuto_Badge, true));
    const bool locked = !shown && ProjectUtility::ContentsOpenCheck(ContentsOpenType::badge_lock_open, true);
    BadgeCriticBtn->Object().SetActive(shown);
    BadgeCriticLockOpenBtn->Object().SetActive(locked);
    BadgeCriticDisableObj->SetActive(!shown && !locked);
    if (force) Object().SetActive(true);
    if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) hud->saveBadgePos = Object().Position();
}

void HudBadgeButtons::OnClickBadgeCritic() {
    const PopupBadgeList::Tab tab = PopupBadgeList::HudTab();
    GameRoot::UISystem().OpenUI<PopupBadgeList>({GameRoot::Lifetime(), [tab](PopupBadgeList& popup) {
                                                     popup.OpenTab = tab;
                                                     popup.Init();
                                                 }});
}

void HudBadgeButtons::OnClickBadgeCriticSubBtn() {
    GameRoot::UISystem().OpenUI<PopupBadgeList>({GameRoot::Lifetime(), [](PopupBadgeList& popup) {
                                                     popup.OpenTab = PopupBadgeList::Tab::Critic;
                                                     popup.Init();
                                                 }});
}

void HudBadgeButtons::OnClickBadgeCriticLockOpen() {
    GameRoot::UISystem().OpenUI<PopupToastEventUnfulfilled>(
        {GameRoot::Lifetime(), [](PopupToastEventUnfulfilled& toast) {
             toast.ShowBadgeToast(LocalizeExtention::GetString("str_badge_popup_title"),
                                  LocalizeExtention::GetString("str_toast_badge_open_condition"));
         }});
}

void HudMileage::OnCreate() {
    GameRoot::UserData().badgeData.unUseMileage.Subscribe(
        this, [this](int value) { Object().Get<Label>()->SetText(std::to_string(value)); });
}
