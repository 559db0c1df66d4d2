/*
 * Fills a popup about the restaurant the player is not in and switches to it on a click.
 * SetOfflineTime draws the time, the text and the icon; OnClick_ChangeGame does the switching.
 * Both read the current game type at the moment they run, so outside the main game they speak of
 * the main restaurant, and inside it of the event one.
 */
#include "game/progression/ui/PopupOfflineRewardsGuide.h"

#include "core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/ConfigSprites.h"
#include "game/data/tables/StageTables.h"
#include "game/events/EventEntry.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/PluginSystem.h"

REGISTER_COMPONENT(PopupOfflineRewardsGuide);

void PopupOfflineRewardsGuide::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("timerText", timerText);
    fields.Link("descText", descText);
    fields.Link("icon", icon);
    fields.Link("changeBtn", changeBtn);
}

void PopupOfflineRewardsGuide::OnCreate() {
    UIBase::OnCreate();
    changeBtn->onClick.Add(this, &PopupOfflineRewardsGuide::OnClick_ChangeGame);
}

void PopupOfflineRewardsGuide::SetOfflineTime(int offTime) {
    timerText->SetText(Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(offTime));
    const UserDataSystem& user = GameRoot::UserData();
    if (GameRoot::CurGameType() != GameType::Main) {
        descText->SetKey("str_desc_offline_notice_main_popup");
        // The main stage's own renovation icon stands for the main restaurant.
        if (const auto row = Morvasta::StageSet::GetData(user.mainData->StageData.StageIdx)) {
            icon->SetSprite(Config::GetRenovateImg(row->stage_icon));
        }
    } else {
        descText->SetKey("str_desc_offline_notice_island_popup");
        // The icon's name is built from the event theme, so theme 3 asks for
        // "Renovate_Icon_Event_3". A theme without a sprite of its own gets the shared event icon.
        const Sprite themed = Config::GetRenovateImg(Format("Renovate_Icon_Event_{0}", user.userEventData->EventTheme));
        icon->SetSprite(themed ? themed : Config::GetRenovateImg("Renovate_Icon_Event"));
    }
}

void PopupOfflineRewardsGuide::OnClick_ChangeGame() {
    UserDataSystem& user = GameRoot::UserData();
    if (GameRoot::CurGameType() != GameType::Main) {
        // The exit is logged before the mode changes, while the event's theme, join count and
        // mission order are still those of the run being left.
        LogEvent("m_season_exit", {{"theme", user.userEventData->EventTheme},
                                   {"count", user.GetRecordCount(Config::RecordCountKeys::EventJoinCnt)},
                                   {"level", user.userEventData->MissionOrderProperty.Value()},
                                   {"place", 1}});
        ::InGameSystem& inGame = GameRoot::InGameSystem();
        // Set ahead of ChangeInGameMode, so the flag is already up while the change runs.
        inGame.isEventChange = true;
        inGame.ChangeInGameMode(GameType::Main, false,
                                {GameRoot::Lifetime(), [] { GameRoot::OneTimeEventSystem().CheckTip(); }});
        GameRoot::PluginSystem().ShowBanner(MvMaxProp::BannerPosition::BottomCenter);
    } else {
        ProjectUtility::CheckEventContinue(ProjectUtility::EventEnterType::offline);
    }
    Hide();
}
