#include "engine/scene/Timers.h"
#include "engine/ui/Button.h"
#include "game/frame/GameRoot.h"
#include "game/progression/Economy.h"
#include "game/services/mail/PopupMailBox.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"

namespace {

/// The costumes' tutorial, which comes first.
constexpr const char* kTutorialBefore = "3";

}  // namespace

bool HUDTotal::MailBoxOpens() const {
    const ::TutorialSystem& tutorials = GameRoot::TutorialSystem();
    return ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::optionopen, false) &&
           tutorials.IsClearTuto(kTutorialBefore) && !tutorials.IsActive(kTutorialBefore, true);
}

void HUDTotal::OnClickMailBox() {
    GameRoot::UISystem().OpenUI<PopupMailBox>({this, [](PopupMailBox& popup) { popup.Init(); }});
}

void HUDTotal::WatchMailBox() {
    if (!MailBoxBtn) return;
    MailBoxBtn->onClick.Add(this, &HUDTotal::OnClickMailBox);
    if (RecommendBtn) {
        if (auto* button = RecommendBtn->Get<Button>()) button->onClick.Add(this, &HUDTotal::OnClickRecommend);
    }
    CheckInviteOpen(false);
    // The tutorial before it may end at any moment.
    Timers::EveryUnscaled(1, {this, [this] { MailBoxBtn->SetActive(MailBoxOpens()); }});
}
