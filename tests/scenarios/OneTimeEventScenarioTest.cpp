#include <string>

#include "core/BigInt.h"

#include "drive/Driver.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/OneTimeEventSaveData.h"
#include "game/tutorial/TutorialSystem.h"
#include "support/GameTest.h"

namespace {

/// A player on stage 14 on the second day of a one-time event of the first theme (2026-03-23 to 2026-04-02).
class OneTimeEventScenarioTest : public GameTest {
protected:
    OneTimeEventScenarioTest() { options.now = DateTime{2026, 3, 24, 10, 30}; }

    /// The player's state before the event's gate: its upgrade bought or not, and every other tutorial behind it.
    void Enter(int ordersBought) {
        Boot();
        UserDataSystem& user = GameRoot::UserData();
        user.mainData->StageData.SetStageIdx(kStage);
        for (int order = 1; order <= ordersBought; ++order) user.mainData->UpdatedData.Add(order);
        for (int key = 1; key <= 33; ++key) {
            const std::string tutorial = std::to_string(key);
            if (tutorial != TutorialSystem::Tuto_OneTimeEvent && tutorial != TutorialSystem::Tuto_OneTimeEventGoods) {
                user.Tutorial.push_back(tutorial);
            }
        }
        user.Save(true);
        Restart();
        Play("gone LoadingBasic 10\nwait 1");
        ClosePackageOffer();
    }

    static constexpr int kStage = 14;
    static constexpr int kGateOrder = 3;
    static constexpr int kEventItem = 201;

    static UserDataSystem& User() { return GameRoot::UserData(); }
    static OneTimeEventSystem& Events() { return GameRoot::OneTimeEventSystem(); }
    static int Held() { return User().GetItemData(kEventItem)->ItemCount(); }
    static void Grant(int count) { User().SetReward(Config::RewardType::Item, kEventItem, BigInt(count)); }
};

TEST_F(OneTimeEventScenarioTest, TheGateShowsTheLockedGuestWhoseItemOpensItWithItsTutorial) {
    Enter(kGateOrder);
    ASSERT_TRUE(Events().IsLockOpen.Value());
    ASSERT_TRUE(Events().CurEvent);
    EXPECT_EQ(Events().CurEvent->idx, 109);
    Play("until OneTimeEventBtn\n" + Shot("hud_locked"));
    Play("tap OneTimeEventBtn\nuntil PopupOneTimeEventInfo\nwait 0.5\n" + Shot("info"));
    Play("tap PopupOneTimeEventInfo/closeBtn\ngone PopupOneTimeEventInfo");

    // Enough of the item, however it comes, opens the event where the player stands; the first time, its tutorial
    // tells what the item is.
    Grant(Events().CurEvent->need_item_value);
    EXPECT_TRUE(Events().IsOpened.Value());
    EXPECT_TRUE(GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_OneTimeEvent));
    Play("until PopupOneTimeEventInfo\nwait 0.5\ntap PopupOneTimeEventInfo/closeBtn\ngone PopupOneTimeEventInfo");
}

TEST_F(OneTimeEventScenarioTest, HoldingFeedRaisesOneLevelAndItsRewardIsClaimedForGood) {
    Enter(kGateOrder);
    Grant(40);
    Play("until PopupOneTimeEventInfo\ntap PopupOneTimeEventInfo/closeBtn\ngone PopupOneTimeEventInfo");
    Play("tap OneTimeEventBtn\nuntil PageCatDayEvent\nwait 3\n" + Shot("page_level1"));
    const auto& record = Events().CurUserData;
    ASSERT_TRUE(record);
    const int held = Held();
    // Level 1 needs 3 items: a long hold gives them and stops at the level.
    Play("hold GiveBtn 8\nwait 1\n" + Shot("page_level2"));
    EXPECT_EQ(record->CurLv, 2);
    EXPECT_EQ(record->CurPoint, 0);
    EXPECT_EQ(Held(), held - 3);
    // The goods shop's tutorial follows the first level.
    EXPECT_TRUE(GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_OneTimeEventGoods));

    // Level 1 gives a silver key.
    const int keys = User().GetItemData(Config::ItemIdx::SilverKey)->ItemCount();
    Play("tap InstObj/freeBtn\nwait 2\n" + Shot("page_claimed"));
    EXPECT_TRUE(record->IsFinished(1));
    EXPECT_EQ(User().GetItemData(Config::ItemIdx::SilverKey)->ItemCount(), keys + 1);
    User().Save(true);
    Restart();
    Play("gone LoadingBasic 10\nwait 2");
    if (driver->IsShown("PagePackage")) Play("tap PagePackage/closeBtn\ngone PagePackage");
    ASSERT_TRUE(Events().CurUserData);
    EXPECT_TRUE(Events().CurUserData->IsFinished(1));
    EXPECT_TRUE(Events().IsOpened.Value());
}

TEST_F(OneTimeEventScenarioTest, AnEventEndingWithItsPageOpenSaysSoAndItsButtonThenOpensTheExchange) {
    Enter(kGateOrder);
    Grant(10);
    Play("until PopupOneTimeEventInfo\ntap PopupOneTimeEventInfo/closeBtn\ngone PopupOneTimeEventInfo");
    Play("tap OneTimeEventBtn\nuntil PageCatDayEvent\nwait 1");
    TimeSystem::SetCheatTime(DateTime{2026, 4, 1, 23, 59, 58});
    Play("until PopupOneTimeEventEnd 5\nwait 0.5\n" + Shot("end"));
    EXPECT_FALSE(Events().IsOpened.Value());
    EXPECT_TRUE(Events().IsExchange.Value());
    Play("tap PopupOneTimeEventEnd/closeBtn\ngone PopupOneTimeEventEnd\nwait 1");
    Play("tap OneTimeEventBtn\nuntil PopupOneTimeEventGoodsShop\nwait 1\n" + Shot("exchange"));
}

TEST_F(OneTimeEventScenarioTest, BuyingTheGatesUpgradeShowsTheLockedButtonAtOnce) {
    Enter(kGateOrder - 1);
    EXPECT_FALSE(Events().IsLockOpen.Value());
    EXPECT_FALSE(driver->IsShown("OneTimeEventBtn"));
    User().CurMode->Money = BigInt::Pow(10, 40);
    Play("tap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1\ntap PopupUpgrades/UpgradeBtn\nwait 1");
    ASSERT_TRUE(User().CurMode->UpdatedData.Contains(kGateOrder));
    Play("tap PopupUpgrades/closeBtn\ngone PopupUpgrades\nuntil OneTimeEventBtn 3\nwait 0.5\n" +
         Shot("hud_gate_bought"));
    EXPECT_TRUE(Events().IsLockOpen.Value());
}

}  // namespace
