#include <string>

#include "drive/Driver.h"
#include "game/events/FestivalSystem.h"
#include "game/events/SpecialEventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/EventRecords.h"
#include "support/GameTest.h"

namespace {

/// A player who first saw festival 1 two days ago (its slot runs from 2026-03-23), now past its gate on stage 16.
class FestivalScenarioTest : public GameTest {
protected:
    FestivalScenarioTest() {
        options.now = DateTime{2026, 3, 24, 10, 30};
        Boot();
        UserDataSystem& user = GameRoot::UserData();
        user.mainData->StageData.SetStageIdx(kStage);
        for (int order = 1; order <= kGateOrder; ++order) user.mainData->UpdatedData.Add(order);
        for (int key = 1; key <= 33; ++key) user.Tutorial.push_back(std::to_string(key));
        user.Save(true);
        Restart(2 * 86400);
        Play("gone LoadingBasic 10\nwait 2");
        if (driver->IsShown("PagePackage")) Play("tap PagePackage/closeBtn\ngone PagePackage");
    }

    static constexpr int kStage = 16;
    static constexpr int kGateOrder = 6;
    static std::shared_ptr<FestivalSaveData> Record() { return GameRoot::FestivalSystem().GetUserData(1); }
};

TEST_F(FestivalScenarioTest, OnDayThreeOneTapTakesTheFreeDaysAndAPassOpensItsTrack) {
    ASSERT_EQ(GameRoot::FestivalSystem().CurActiveIdx(), 1);
    ASSERT_TRUE(Record());
    EXPECT_EQ(Record()->AttendanceCount, 3);
    Play("until btn_1stAtt\n" + Shot("hud") + "\ntap btn_1stAtt\nuntil PageAnniversaryAttendance\nwait 1\n" +
         Shot("pass"));
    const int keys = GameRoot::UserData().GetItemData(Config::ItemIdx::SilverKey)->ItemCount();
    Play("tap pfItem/getBtns\nwait 4");
    for (int day = 1; day <= 3; ++day) EXPECT_TRUE(Record()->IsGetAttendance_Basic(day)) << day;
    EXPECT_FALSE(Record()->IsGetAttendance_Basic(4));
    EXPECT_FALSE(Record()->IsGetAttendance_Premium(1));
    // Day 1's free reward is a silver key.
    EXPECT_EQ(GameRoot::UserData().GetItemData(Config::ItemIdx::SilverKey)->ItemCount(), keys + 1);

    // The premium pass opens its track for the days reached, taken in one tap too.
    Play("tap btn_Buy1\nuntil StoreConfirm\nwait 0.5\ntap storeBuyBtn\ngone StoreConfirm\nwait 2\n" + Shot("premium"));
    Play("tap pfItem/getBtns#2\nwait 2");
    for (int day = 1; day <= 3; ++day) EXPECT_TRUE(Record()->IsGetAttendance_Premium(day)) << day;
    EXPECT_FALSE(Record()->IsGetAttendance_Elite(1));
}

}  // namespace

namespace {

TEST_F(FestivalScenarioTest, TheFestivalsGameButtonPlaysItsGameAndAfterTheMergeBoardOpensItsGoods) {
    ASSERT_EQ(GameRoot::FestivalSystem().CurActiveIdx(), 1);
    Play("until btn_1stMiniGame\ntap btn_1stMiniGame\nuntil PageMiniGame_StepByStep\nwait 1\n" + Shot("step_by_step"));
    Play("tap PageMiniGame_StepByStep/closeBtn\ngone PageMiniGame_StepByStep 5");

    // Six weeks on, festival 2's merge board; past its two weeks it exchanges its goods for a day, and the same
    // button opens the goods shop.
    Restart(40.0 * 86400);
    Play("gone LoadingBasic 10");
    ClosePackageOffer();
    Play("until PopupMiniGameMerge_Notice\ntap PopupMiniGameMerge_Notice/closeBtn\ngone PopupMiniGameMerge_Notice");
    Restart(14.0 * 86400 + 3600);
    Play("gone LoadingBasic 10\nwait 2");
    ClosePackageOffer();
    ASSERT_EQ(GameRoot::FestivalSystem().CurActiveIdx(), 0);
    ASSERT_EQ(GameRoot::SpecialEventSystem().GetExchangeEventIdx(Config::E_SPECIAL_EVENT::FESTIVAL), 2);
    Play("until btn_1stMiniGame\ntap btn_1stMiniGame\nuntil PopupMiniGameGoodsShop\nwait 1\n" + Shot("goods_shop"));
}

}  // namespace
