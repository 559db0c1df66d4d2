/*
 * Gets an invite link, hands it with localized texts to the device's share function, and after a
 * completed share pays any gems due, counts the share, saves and reports it. The steps are
 * asynchronous: the link arrives first, then the answer to the share. Two records in the save, the
 * shares counted and the bonuses still open, decide the payment and also drive the red dot.
 */
#include "game/services/invite/FriendInvite.h"

#include "engine/render/Screen.h"
#include "game/data/Localization.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/guests/QuestSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "kits/DeviceKit.h"
#include "kits/Kits.h"

namespace {

using Config::RecordCountKeys;
constexpr const char* kShareGems = "friend_first_invite_reward_gem";

void Shared(const Callback<>& successAction, bool placeSetting) {
    UserDataSystem& user = GameRoot::UserData();
    const int bonus = user.GetRecordCount(RecordCountKeys::InviteBonusGem);
    bool paid = false;
    // The first share pays without a bonus; later ones need an open one. With a count of 0 and 2
    // bonuses, this share pays once and leaves 1 bonus, so a first share also uses up a bonus if
    // there is one.
    if (user.GetRecordCount(RecordCountKeys::InviteCount) == 0 || bonus >= 1) {
        if (Morvasta::Define::GetData(kShareGems)) {
            ProjectUtility::PlayGoodsEffect(Screen::Size() * 0.5f, static_cast<int>(Config::RewardType::Currency),
                                            static_cast<int>(Config::CurrencyID::Cash), 0,
                                            BigInt(Morvasta::Define::Value(kShareGems)), true);
            paid = true;
        }
        if (bonus >= 1) user.AddRecordCount(RecordCountKeys::InviteBonusGem, -1);
    }
    // Raised only after the payment test, which needs the count from before this share. The
    // analytics below report the new count.
    user.AddRecordCount(RecordCountKeys::InviteCount, 1);
    user.Save();
    // Comes after both records have changed, so that the dot's rule reads the new values.
    GameRoot::GameNotification().UpdateNotification(GameNotificationSystem::NotificationCategory::Invite);
    successAction();

    const bool main = GameRoot::CurGameType() == GameType::Main;
    // The event data is read only outside the main game; inside it the mission is sent as -1.
    GameRoot::PluginSystem().AnalyticsProp.AllEvent(
        IngameEventType::None, "m_invite",
        {{"stage", user.CurMode->StageData.StageIdx},
         {"main_stage", user.mainData->StageData.StageIdx},
         {"mission", main ? -1 : user.userEventData->MissionOrderProperty.Value()},
         {"type", paid ? 1 : 0},
         {"place", placeSetting ? "setting" : "popup"},
         {"count", user.GetRecordCount(RecordCountKeys::InviteCount)},
         {"attendance_count", user.AttData.AttIdx}});
    GameRoot::QuestSystem().ReportQuest(QuestSystem::QuestType::Invite, 1);
}

/// The red dot of the invite button: nobody invited yet, or a share still owes its gems.
void InviteDot(GameNotificationSystem& system) {
    const UserDataSystem& user = GameRoot::UserData();
    system.ChangeOnceNotification(GameNotificationSystem::NotificationCategory::Invite,
                                  user.GetRecordCount(RecordCountKeys::InviteCount) == 0 ||
                                      user.GetRecordCount(RecordCountKeys::InviteBonusGem) > 0);
}
const bool kRegistered =
    GameNotificationSystem::RuleBook::Add(GameNotificationSystem::NotificationCategory::Invite, InviteDot);

}  // namespace

void ProjectUtility::FriendInvite(Callback<> successAction, Callback<> endAction, bool placeSetting) {
    const std::string title = LocalizeExtention::GetString("str_friends_invite_title");
    const std::string text = LocalizeExtention::GetString("str_friends_invite_hashtag");
    // Whatever becomes of the screen that asked, a share is paid and counted.
    const auto share = [title, text, successAction, endAction, placeSetting](const std::string& link) {
        const auto answered = [successAction, endAction, placeSetting](bool shared) {
            if (shared) Shared(successAction, placeSetting);
            // Runs after Shared, so successAction comes before endAction. A share that was not
            // completed runs endAction alone.
            endAction();
        };
        Kits::Get().device->Share({title, text, link}, {GameRoot::Lifetime(), answered});
    };
    GameRoot::PluginSystem().AppsflyerInviteUrl({GameRoot::Lifetime(), share});
}
