/*
 * Checks when a staff skin is open to the player. Its unlock type is measured against progress
 * such as the stage, cleared missions, purchases or watched ads; its dates can hold it back, and
 * owning it overrides them. The fixture fixes the clock and writes a skin for each case, so that a
 * test moves only the progress or the clock. Ad counts are kept in the save's skin data, where the
 * later unlock checks find them.
 */
#include "game/collection/StaffSkinRules.h"
#include "game/data/tables/CollectionTables.h"
#include "game/events/EventSystem.h"
#include "game/frame/GameRoot.h"
#include "support/SaveTest.h"

namespace {

using namespace ProjectUtility;

// Skin 6 has started by this time, skin 8 ended half an hour before, and skin 5 opens only in
// July.
const DateTime kNow{2026, 6, 15, 12};

class StaffSkinRulesTest : public SaveTest {
protected:
    StaffSkinRulesTest() {
        WriteTable("EventMission", "theme,order\n5,1\n5,2\n9000,1\n9000,2\n");
        WriteTable("ShopPackage", "idx,product_id\n40,pack_40\n");
        WriteTable("ShopEtc", "idx,product_id\n900,etc_900\n");
        // The unlock type decides what unlock_value means: a stage for type 1, an event theme for
        // 2, a number of ads for 3 and the idx of an offer in either shop table for 5.
        WriteTable("StaffSkin",
                   "idx,unlock_type,unlock_value,ability_value,start_date,end_date\n"
                   "0,0,0,0,,\n"
                   "1,1,3,5,,\n"
                   "3,3,5,4,,\n"
                   "4,3,0,2,,\n"
                   "5,3,2,3,2026-07-01 00:00:00,2026-07-31 23:59:59\n"
                   "6,6,0,1,2026-06-15 11:00:00,\n"
                   "7,6,0,1,,\n"
                   "8,6,0,1,2026-06-15 11:00:00,2026-06-15 11:30:00\n"
                   "10,2,5,1,,\n"
                   "11,2,6,1,,\n"
                   "15,2,9000,1,,\n"
                   "12,5,40,1,,\n"
                   "13,5,900,1,,\n"
                   "14,5,77,1,,\n"
                   "20,1,3,1,2026-06-01 00:00:00,2026-06-10 00:00:00\n"
                   "21,7,0,1,,\n");
        SetNow(kNow);
    }
    static void SetMainStage(int stage) { User().mainData->StageData.StageIdx = stage; }
};

TEST_F(StaffSkinRulesTest, EachUnlockTypeOpensOnItsOwnProgress) {
    SetMainStage(3);
    EXPECT_TRUE(IsUnlockStaffSkin(0)) << "the uniform";
    EXPECT_FALSE(IsUnlockStaffSkin(1)) << "stage 3 is being played, not cleared";
    EXPECT_FALSE(IsUnlockStaffSkin(99)) << "no row";
    EXPECT_FALSE(IsUnlockStaffSkin(21)) << "obtained elsewhere";
    EXPECT_FALSE(IsUnlockStaffSkin(10)) << "one of two missions done is not enough";
    // Theme 6 has no rows in EventMission, so there is nothing left to clear.
    EXPECT_TRUE(IsUnlockStaffSkin(11)) << "a theme without missions";
    EXPECT_FALSE(IsUnlockStaffSkin(12));
    EXPECT_FALSE(IsUnlockStaffSkin(14)) << "names no offer at all";
    // Meets each need exactly: stage 3 is behind the player, theme 5 has its 2 missions recorded,
    // and one product is bought from each shop table.
    SetMainStage(4);
    User().SetRecordValue(Config::RecordKeys::SeasonalMissionClear, 2, 5);
    User().BuyInappIds.Add("pack_40");
    User().BuyInappIds.Add("etc_900");
    for (const int skin : {1, 10, 12, 13}) EXPECT_TRUE(IsUnlockStaffSkin(skin)) << skin;
}

TEST_F(StaffSkinRulesTest, TheFirstThemesSkinAlsoOpensWithAnyClearedTheme) {
    Morvasta::EventSystem& events = GameRoot::EventSystem();
    // This count is held by the event system and not by the save, so the last line sets it to -1
    // to leave nothing of this test behind.
    events.AllClearEventCount = 0;
    EXPECT_FALSE(IsUnlockStaffSkin(15));
    events.AllClearEventCount = 1;
    EXPECT_TRUE(IsUnlockStaffSkin(15)) << "none of its own missions recorded";
    EXPECT_FALSE(IsUnlockStaffSkin(10)) << "only the first theme";
    events.AllClearEventCount = -1;
}

TEST_F(StaffSkinRulesTest, DatesHoldBackAllButOwnedSkins) {
    // Stage 10 is well past the 3 that skin 20 needs, so only its dates can keep it shut.
    SetMainStage(10);
    EXPECT_FALSE(IsUnlockStaffSkin(20)) << "its window has closed";
    User().StaffSkinData.AddSkin(20, false);
    EXPECT_TRUE(IsUnlockStaffSkin(20)) << "owned skins stay available";

    EXPECT_TRUE(IsUnlockStaffSkin(6)) << "after its start";
    EXPECT_FALSE(IsUnlockStaffSkin(7)) << "a dated skin without a date";
    EXPECT_FALSE(IsUnlockStaffSkin(8)) << "after its end";
    SetNow(DateTime{2026, 6, 15, 11, 30});
    EXPECT_TRUE(IsUnlockStaffSkin(8)) << "the end itself counts";
}

TEST_F(StaffSkinRulesTest, AdsCountUpToTheNeedAndWhileOutsideTheDates) {
    EXPECT_TRUE(IsUnlockStaffSkin(4)) << "no ads needed";
    // One call counts an ad for the waiting skins together, so after four of them skin 3 stands at
    // 4 of 5.
    for (int ad = 0; ad < 4; ++ad) SetStaffSkinAdsCount();
    EXPECT_FALSE(IsUnlockStaffSkin(3));
    SetStaffSkinAdsCount();
    EXPECT_TRUE(IsUnlockStaffSkin(3));
    SetStaffSkinAdsCount();
    // Six ads have been counted by now: skin 3 stops at 5, skin 5 at 2, and skin 4 needs none and
    // stays at 0.
    auto& skins = User().StaffSkinData;
    EXPECT_EQ(skins.GetUnlockValue(3), 5) << "never past the need";
    EXPECT_EQ(skins.GetUnlockValue(4), 0);
    EXPECT_EQ(skins.GetUnlockValue(5), 2) << "counted before its window";
    EXPECT_FALSE(IsUnlockStaffSkin(5));
    // Now inside the window of skin 5, the ads counted before it opened are enough without another
    // one.
    SetNow(DateTime{2026, 7, 2});
    EXPECT_TRUE(IsUnlockStaffSkin(5));

    skins.AddSkin(3, false);
    const int before = skins.GetUnlockValue(3);
    // The counts are emptied after skin 3 is owned, so the next ad shows the difference: skin 3
    // stays at 0 while skin 5 starts again at 1.
    skins.unlockData.clear();
    SetStaffSkinAdsCount();
    EXPECT_EQ(skins.GetUnlockValue(3), 0) << "an owned skin counts no more, was " << before;

    EXPECT_TRUE(User().IsSavePending()) << "each count asks for a save";
    // Until here the save is only pending, so it is written before Relaunch reads the count back.
    User().SaveFile();
    EXPECT_EQ(Relaunch().StaffSkinData.GetUnlockValue(5), 1) << "counted again after the reset above";
}

}  // namespace
