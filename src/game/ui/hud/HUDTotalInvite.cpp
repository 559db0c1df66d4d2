/*
 * Decides when the HUD's invite button shows and introduces the feature once through its popup.
 * The button shows while the content is open and no icon is flying. CheckInviteOpen(true) raises
 * the flying flag as it asks for the popup, and OnInviteIconLanded lowers it and brings the button
 * back. A running tutorial postpones the introduction until it ends.
 */
#include "engine/ui/Button.h"
#include "game/frame/GameRoot.h"
#include "game/progression/ContentIntroductions.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/services/invite/PopupRecommend.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/hud/HudParts.h"

namespace {

bool InviteButtonShows() {
    // With no HUD to ask, the content check alone decides.
    const HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>();
    return HUDTotal::InviteOpens() && !(hud && hud->InviteIconFlying());
}

}  // namespace

REGISTER_HUD_PART("invite", .place = HudPlace::Left, .path = "UI/HUD/RecommendButton", .shows = InviteButtonShows,
                  .tap = HUDTotal::OnClickRecommend);

bool HUDTotal::InviteOpens() {
    return ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::invite, true);
}

void HUDTotal::ShowInvite(bool value) {
    if (const Ref<SceneObject> button = FindPart("invite")) button->SetActive(value);
}

void HUDTotal::OnInviteIconLanded() {
    inviteIconFlying = false;
    ShowInvite(InviteOpens());
}

void HUDTotal::CheckInviteOpen(bool isFirstOpen) {
    // While the first popup is up, its icon has yet to bring the button.
    ShowInvite(InviteOpens() && !inviteIconFlying);
    if (!isFirstOpen) return;
    ::TutorialSystem& tutorials = GameRoot::TutorialSystem();
    if (tutorials.IsActive()) {
        // Once, after the tutorial that runs now.
        if (std::exchange(waitInviteOpenUntilTutorialEnd, true)) return;
        tutorials.OnActiveTutoEnd.Add(this, [this] {
            // Cleared before asking again: if another tutorial is active by then, the new call can
            // wait anew instead of stopping at the exchange.
            waitInviteOpenUntilTutorialEnd = false;
            CheckInviteOpen(true);
        });
        return;
    }
    UserDataSystem& user = GameRoot::UserData();
    if (!InviteOpens() || user.InviteFriendOpen) return;
    // Marked as it is asked for, so that a second ask before it has loaded opens nothing more.
    user.InviteFriendOpen = true;
    user.Save();
    inviteIconFlying = true;
    GameRoot::UISystem().OpenUI<PopupRecommend>({this, [this](PopupRecommend& popup) {
                                                     // The refresh at the top of CheckInviteOpen ran
                                                     // before the flag was set and so showed the button;
                                                     // it is hidden again before the popup starts.
                                                     ShowInvite(false);
                                                     popup.FirstShow();
                                                 }});
}

void HUDTotal::CheckInviteOpenAfterUpgrades() {
    CheckInviteOpen(false);
    if (!InviteOpens() || GameRoot::UserData().InviteFriendOpen) return;
    ContentIntroductions::AfterUpgradesClose("invite", [] {
        // The HUD is looked up when this runs, not captured, so a HUD that is gone by then is
        // skipped.
        if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) hud->CheckInviteOpen(true);
    });
}

void HUDTotal::OnClickRecommend() {
    GameRoot::UISystem().OpenUI<PopupRecommend>();
}
