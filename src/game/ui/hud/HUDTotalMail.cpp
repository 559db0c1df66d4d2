/*
 * Puts the mailbox button on the HUD's top edge and opens the mailbox on a tap. Its rule serves
 * both the part's registration and a repeating timer that applies it again.
 */
#include "engine/scene/SceneObject.h"
#include "engine/scene/Timers.h"
#include "game/frame/GameRoot.h"
#include "game/progression/Economy.h"
#include "game/services/mail/PopupMailBox.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/hud/HudParts.h"

namespace {

/// The costumes' tutorial, which comes first.
constexpr const char* kTutorialBefore = "3";

}  // namespace

REGISTER_HUD_PART("mail", .place = HudPlace::Top, .path = "UI/HUD/MailBoxButton", .shows = HUDTotal::MailBoxOpens,
                  .tap = HUDTotal::OnClickMailBox);

bool HUDTotal::MailBoxOpens() {
    const ::TutorialSystem& tutorials = GameRoot::TutorialSystem();
    // Being cleared is not enough: a tutorial that counts as cleared while still active keeps the
    // button hidden.
    return ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::optionopen, false) &&
           tutorials.IsClearTuto(kTutorialBefore) && !tutorials.IsActive(kTutorialBefore, true);
}

void HUDTotal::OnClickMailBox() {
    GameRoot::UISystem().OpenUI<PopupMailBox>({GameRoot::Lifetime(), [](PopupMailBox& popup) { popup.Init(); }});
}

void HUDTotal::WatchMailBox() {
    // With false this only refreshes the invite button; its introduction never starts from here.
    CheckInviteOpen(false);
    // The tutorial before it may end at any moment.
    Timers::EveryUnscaled(1, {this, [this] {
                                  if (const Ref<SceneObject> mail = FindPart("mail")) mail->SetActive(MailBoxOpens());
                              }});
}
