/*
 * Keeps the festival's remaining time on screen and closes on its button. Showing the popup zeroes
 * the timer and draws the text at once; OnFrame then redraws it about once a second through the
 * same RefreshTime. The tap sends an icon to the HUD's festival position if the HUD exists, and
 * hides the popup either way.
 */
#include "game/events/ui/Popup1stAnniversaryOpen.h"

#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/Localization.h"
#include "game/events/SpecialEventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"

REGISTER_COMPONENT(Popup1stAnniversaryOpen);

void Popup1stAnniversaryOpen::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("remainTimeText", remainTimeText);
    fields.Link("btn", btn);
}

void Popup1stAnniversaryOpen::OnCreate() {
    UIBase::OnCreate();
    btn->onClick.Add(this, &Popup1stAnniversaryOpen::OnClick);
}

void Popup1stAnniversaryOpen::OnShowBefore() {
    UIBase::OnShowBefore();
    deltaTime = 0;
    RefreshTime();
}

void Popup1stAnniversaryOpen::OnFrame() {
    // Unscaled time keeps the countdown moving even while the game's time scale is zero.
    deltaTime += Time::UnscaledDelta();
    if (deltaTime < 1) return;
    deltaTime = 0;
    RefreshTime();
}

void Popup1stAnniversaryOpen::RefreshTime() {
    SpecialEventSystem& events = GameRoot::SpecialEventSystem();
    const int idx = events.GetActiveEventIdx(Config::E_SPECIAL_EVENT::FESTIVAL);
    // A running festival has an index of 1 or more, so anything lower blanks the text instead of
    // leaving an old time standing.
    if (idx < 1) return remainTimeText->SetText("");
    const int seconds = events.GetEventRemainTime(static_cast<int>(Config::E_SPECIAL_EVENT::FESTIVAL), idx);
    remainTimeText->SetText(LocalizeExtention::GetFormat("str_event_remaining_time",
                                                         Morvasta::MvUtility::GetTimeStringFormattingShort(seconds)));
}

void Popup1stAnniversaryOpen::OnClick() {
    if (const HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) {
        ProjectUtility::IconGetEffect(Object().Position(), hud->GetFestivalPos(), "HUD_Icon_EventStart_1stCake", {},
                                      true, "Show");
    }
    Hide();
}
