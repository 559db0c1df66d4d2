// How the attendance and the welcome of a returning player come into the game: the attendance with the stage upgrade
// that opens it (tutorial "10", then the comeback tab) or, missed, on the next stage entry; a returning player is
// looked for as a stage is entered after a restart or a change of mode, and welcomed by the entry queue.

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "game/data/ConfigEnums.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/ReturnUserSystem.h"
#include "game/guests/ui/PageAttendance.h"
#include "game/guests/ui/ReturnUserScreens.h"
#include "game/progression/ContentIntroductions.h"
#include "game/progression/Economy.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/flow/StageEntries.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"

namespace {

using Config::ContentsOpenType;

constexpr float kComebackTabDelay = 0.5f;

bool AttendanceOpen() {
    return ProjectUtility::ContentsOpenCheck(ContentsOpenType::attendance, false);
}

/// A comeback day is waiting and the comeback tab has never been opened for the player.
bool ComebackDayWaits() {
    const UserDataSystem& user = GameRoot::UserData();
    const ReturnUserAttendanceData& track = user.ReturnUserAttData;
    if (!GameRoot::ReturnUserSystem().IsActiveAttendance() || !AttendanceOpen() || track.AttIdx < 1) return false;
    if (user.GetRecordValue(Config::RecordKeys::ReturnUser_Popup) != -1) return false;
    for (int day = 1; day <= track.AttIdx; ++day) {
        if (std::ranges::find(track.RewardIdx, day) == track.RewardIdx.end()) return true;
    }
    return false;
}

void OpenComebackTab(Callback<> onClose) {
    GameRoot::UserData().SetRecordValue(Config::RecordKeys::ReturnUser_Popup, 1);
    GameRoot::UISystem().OpenUI<PageAttendance>({GameRoot::Lifetime(), [](PageAttendance& page) { page.ShowAtt(1); }},
                                                std::move(onClose));
}

}  // namespace

REGISTER_CONTENT_INTRODUCTION(
    "attendance",
    .due = [](int bought) { return ContentIntroductions::OpensWith(ContentsOpenType::attendance, bought, false); },
    .introduce =
        [] {
            ContentIntroductions::AfterUpgradesClose("attendance", [] {
                TutorialSystem& tutorials = GameRoot::TutorialSystem();
                if (tutorials.IsClearTuto(TutorialSystem::Tuto_Att)) return;
                tutorials.OnActiveTutoEnd.Add(GameRoot::Lifetime(), [] {
                    // A breath after the tutorial's last step, so that the tab does not snap open with its end.
                    Tweens::DelayedCall(kComebackTabDelay, {GameRoot::Lifetime(), [] {
                                                                if (ComebackDayWaits()) OpenComebackTab({});
                                                            }});
                });
                tutorials.StartTutorial(TutorialSystem::Tuto_Att);
                // The tutorial's flight brings the HUD's button.
                if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) {
                    if (const Ref<SceneObject> button = hud->FindPart("attendance")) button->SetActive(false);
                }
            });
        });

REGISTER_STAGE_ENTRY(
    "attendance tutorial",
    .joins = [](const InGameSystem&, int) { return AttendanceOpen() && !GameRoot::TutorialSystem().IsClearTuto("10"); },
    .run = [](InGameSystem& flow) { flow.StartTutorialThenGoOn(TutorialSystem::Tuto_Att); });

REGISTER_STAGE_ENTRY(
    "return reward",
    .joins = [](const InGameSystem&,
                int) { return GameRoot::ReturnUserSystem().IsReturnUser() && !GameRoot::UserData().ReturnReward; },
    .run =
        [](InGameSystem& flow) {
            GameRoot::UserData().ReturnReward = true;
            GameRoot::UISystem().OpenUI<PopupReturnReward>(
                {GameRoot::Lifetime(), [](PopupReturnReward& popup) { popup.Init(); }}, flow.NextEntry());
        },
    .firstOfAll = true);

// Others meet the comeback tab after tutorial "10"; a returning player is shown it by the queue.
REGISTER_STAGE_ENTRY(
    "return attendance",
    .joins = [](const InGameSystem&, int) { return GameRoot::ReturnUserSystem().IsReturnUser() && ComebackDayWaits(); },
    .run = [](InGameSystem& flow) { OpenComebackTab(flow.NextEntry()); });
