/*
 * Exercises the rules of the player state in memory: rewards, records, costumes, badges, limited
 * offers and events. A test that depends on table rows writes them first, because the calls after
 * that look up costs, parts and product ids there. It then acts on User() or on a bare data struct
 * and compares fields. Where a rule goes by the clock, SetNow or PassTime moves it, and where the
 * saved form matters too, the checks use the state that Relaunch returns.
 */
#include "game/save/CostumeOffers.h"
#include "support/SaveTest.h"

using Config::CurrencyID;
using Config::RewardType;

namespace {

using PlayerStateTest = SaveTest;

std::shared_ptr<CostumeData> Costume(int design, int grade = 1) {
    return std::make_shared<CostumeData>(CostumeData{.CostumeIdx = design, .CostumeGrade = grade});
}

TEST_F(PlayerStateTest, MoneyGoesToTheCurrentModeAndTheHudFollowsOnRequest) {
    UserDataSystem& user = User();
    const BigInt fortune = BigInt::Pow(10, 30);
    user.ChangeDataMode(DataState::Event);
    user.SetReward(CurrencyID::Money, fortune, false);
    // The last argument decides whether the HUD follows at once: the cash passed with true shows
    // as -30 below, while the money passed with false leaves HUDMoney at 0 until SyncHUDCurrency.
    user.SetReward(CurrencyID::Cash, -30, true);
    user.SetReward(CurrencyID::EventQuestPoint, 4);
    EXPECT_EQ(user.eventData->Money.Value(), fortune);
    EXPECT_EQ(user.mainData->Money.Value(), 0);
    EXPECT_EQ(user.userEventData->QuestPoint.Value(), 4);
    EXPECT_EQ(user.HUDMoney.Value(), 0);
    EXPECT_EQ(user.HUDCash.Value(), -30);
    EXPECT_TRUE(user.IsSavePending());

    user.SyncHUDCurrency();
    EXPECT_EQ(user.HUDMoney.Value(), fortune);
    user.RemoveEventData();
    EXPECT_EQ(user.CurMode, user.eventData);
    EXPECT_EQ(user.CurMode->Money.Value(), 0);
}

TEST_F(PlayerStateTest, RewardsWithoutARowOrAHandlerChangeNothing) {
    const std::string before = SaveBytes::ToJson(User());
    for (const int type : {0, 3, 4, 6, 7, 100, 101, 102}) User().SetReward(type, 1, 1);
    User().SetReward(RewardType::Item, 1, -5);
    EXPECT_EQ(SaveBytes::ToJson(User()), before);
}

TEST_F(PlayerStateTest, RewardsReachTheirRecords) {
    WriteTable("Customer_Info", "idx,category\n10001,2\n");
    WriteTable("StaffSkin", "idx,ability_value\n2,15\n");
    WriteTable("PetInfo", "idx,pet_grade,pet_need_count\n7,1,10\n");
    WriteTable("PetUpgrade", "grade,level,value\n1,2,25\n");
    WriteTable("ShopEtc", "idx,product_id\n99999,double\n");
    WriteTable("ChapterPass", "region,pass,product_id\n1,4,pass4\n");
    UserDataSystem& user = User();
    // Item 1 gets 3 and then -5, which ends at 0 and not at -2. Pet 7 gets 5 + 8 = 13 pieces but
    // ends at 10, its pet_need_count. Type 99 comes twice yet leaves a single product id, and the
    // second grant of skin 2 does not double its value of 15.
    const GameRewardData rewards[] = {{2, 1, 3}, {2, 1, -5}, {4, 10001, 1}, {5, 2, 1},  {5, 2, 1},   {7, 7, 5},
                                      {7, 7, 8}, {8, 3, 2},  {99, 0, 1},    {99, 0, 1}, {100, 0, 1}, {101, 4, 1}};
    for (const GameRewardData& reward : rewards) user.SetReward(reward.type, reward.idx, reward.value);
    user.SetEventReward(2, 10, 2);
    user.FindPet(7)->level = 2;
    user.Save(true);

    UserDataSystem& loaded = Relaunch();
    EXPECT_EQ(loaded.GetItemData(1)->ItemCount(), 0);
    EXPECT_TRUE(loaded.UniqueCustomerData.isGetOneTimeCustomer());
    EXPECT_EQ(loaded.StaffSkinData.selectSkin, 2);
    EXPECT_EQ(loaded.StaffSkinData.GetSkinTotalValue(), 15);
    EXPECT_EQ(loaded.FindPet(7)->count, 10);
    EXPECT_EQ(loaded.petTotalValue(), 25);
    EXPECT_EQ(loaded.badgeData.FindBadge(3)->count, 2);
    EXPECT_EQ(loaded.BuyInappIds.Items(), (std::vector<std::string>{"vriskorn_package_12_noads", "double", "pass4"}));
    EXPECT_EQ(loaded.userEventData->SewingEventData.ClothDatas[0]->ItemCount(), 2);
}

TEST_F(PlayerStateTest, TheFullPiggyBankStartsItsTimerOnce) {
    User().PiggyCash = 85;
    User().AddPiggyCash(10, 100);
    EXPECT_EQ(User().PiggyResetTime, DateTime());
    User().AddPiggyCash(10, 100);
    // Taken before the clock moves on: 85 + 10 + 10 passes the limit of 100 and starts the 60
    // seconds here. Had the third call restarted the timer, PiggyResetTime would lie 5 seconds
    // later.
    const DateTime reset = TimeSystem::GetCurTime().AddSeconds(60);
    engine->PassTime(5);
    User().AddPiggyCash(10, 100);
    EXPECT_EQ(User().PiggyCash, 100);
    EXPECT_EQ(User().PiggyResetTime, reset);
}

TEST_F(PlayerStateTest, RecordsLieUnderTheirKeyTexts) {
    using enum Config::RecordKeys;
    using enum Config::RecordCountKeys;
    UserDataSystem& user = User();
    EXPECT_EQ(user.GetRecordValue(HasLogined), -1);
    EXPECT_EQ(user.GetRecordCount(BuyInAppCash, "gems"), 0);

    user.SetRecordValue(HasLogined, 1, 5);
    user.SetRecordValue(SeasonalMissionClear, 2, 0);
    // Whether the last argument becomes part of the key depends on both: HasLogined drops its 5,
    // SeasonalMissionClear keeps even a 0, and InHouseLinkCount adds PELUNARI by name but leaves
    // ZORM out.
    user.SetRecordValue(InHouseLinkCount, 3, Config::E_INHOUSE_RESERVATION::ZORM);
    user.SetRecordValue(InHouseLinkCount, 4, Config::E_INHOUSE_RESERVATION::PELUNARI);
    user.AddRecordCount(BuyInAppCash, 1, "gems");
    user.AddRecordCount(BuyInAppCash, 2, "gems");
    user.AddRecordCount(AdWatchCount, 1, 9);
    using Map = OrderedMap<std::string, int>;
    EXPECT_EQ(user.RecordValue, (Map{{"HasLogined", 1},
                                     {"SeasonalMissionClear_0", 2},
                                     {"InHouseLinkCount", 3},
                                     {"InHouseLinkCount_PELUNARI", 4}}));
    EXPECT_EQ(user.RecordCount, (Map{{"BuyInAppCash_gems", 3}, {"AdWatchCount", 1}}));

    EXPECT_TRUE(user.IsReddot("Shop_Package"));
    user.SetReddot(Config::E_REDDOT_KEY::Shop_Package, true);
    EXPECT_FALSE(user.IsReddot("Shop_Package"));
}

TEST_F(PlayerStateTest, ANewPlayersFeaturedDishAndHelperAskForASave) {
    EXPECT_FALSE(User().IsSavePending());
    User().CurMode->MainFoodData.SelectFoodProperty = 2;
    EXPECT_TRUE(User().IsSavePending());
    Relaunch().HelperData.InviteHelperProperty = 3;
    EXPECT_TRUE(User().IsSavePending());
}

TEST_F(PlayerStateTest, CostumesFillGapsInTheNumbersAndOneIsWornOnEachPart) {
    WriteTable("CostumeInfo", "idx,parts\n1,1\n2,1\n3,2\n");
    UserDataSystem& user = User();
    // These get the numbers 1 to 4, so number 4 holds design 3. Removing 3 opens a gap that the
    // next costume fills, and the one after it gets 5; the unknown 77 is passed over.
    for (const int design : {1, 2, 2, 3}) user.AddCostume(Costume(design), 0, false);
    user.RemoveCostume({3, 77});
    EXPECT_EQ(user.AddCostume(Costume(404), 0, false), 3);
    EXPECT_EQ(user.AddCostume(Costume(1, 11), 0, false), 5);

    // Designs 1 and 2 share part 1, so costume 2 takes the place of 1. Costume 3 is of design 404,
    // which has no row and hence no part, and 99 does not exist; neither is worn.
    for (const int idx : {1, 2, 4, 3, 99}) user.EquipCostume(idx);
    EXPECT_EQ(user.EquipCostumes.Items(), (std::vector{2, 4}));
    user.FindCostume(1)->LevelUp();
    user.FindCostume(2)->LevelUp();
    EXPECT_EQ(user.EquipCostumes.Items(), (std::vector{4, 2}));

    user.FindCostume(2)->GradeUp();
    user.FindCostume(5)->GradeUp();
    EXPECT_EQ(std::pair(user.FindCostume(2)->CostumeGrade, user.FindCostume(2)->CostumeLevel), std::pair(2, 1));
    EXPECT_EQ(user.FindCostume(5)->CostumeGrade, 11);
}

TEST_F(PlayerStateTest, CostumeGradesOpenTheirOffers) {
    const auto epic = Costume(1, 4), secondEpic = Costume(2, 4), sixth = Costume(3, 6), legendary = Costume(4, 7);
    using Offers = std::vector<CostumeOffer>;
    // Offers come in the order of their first number, although the grade 7 costume leads the list.
    // Two costumes of grade 4 open one offer, which names the earlier one, design 1.
    EXPECT_EQ(CostumeOffersFor({legendary.get(), sixth.get(), epic.get(), secondEpic.get()}, 2),
              (Offers{{24, 1, 2}, {25, 3, 2}, {27}, {28}}));
    EXPECT_EQ(CostumeOffersFor({legendary.get()}, 2), Offers{{28}});
    EXPECT_EQ(CostumeOffersFor({Costume(5, 11).get()}, 2), Offers{});
}

TEST_F(PlayerStateTest, RewardListsAddUpEverythingButCostumes) {
    GameRewardDatas rewards;
    rewards.AddRewardData(RewardType::Item, 1, 5);
    rewards.AddRewardData(RewardType::Costume, 10, 1, 4);
    rewards.AddRewardData(RewardType::Costume, 10, 1, 6);
    rewards.AddRewardData(RewardType::Item, 1, 3, 9);
    ASSERT_EQ(rewards.Count(), 3);
    EXPECT_EQ(rewards.GetList()[2].grade, 6);
    // Adding the list to itself must not loop on its own growth. The item doubles from 5 + 3 to
    // 16, and the two costumes are appended again, which makes 3 + 2 = 5 entries.
    rewards.AddRewardData(rewards);
    EXPECT_EQ(rewards.Count(), 5);
    EXPECT_EQ(rewards.GetList()[0].value, 16);
}

TEST_F(PlayerStateTest, RefundedGemsEarnNoSecondMileage) {
    // Gems spent on a costume pay off the debt first and the rest earns mileage: 30 against 10
    // leaves 20, and 30 against 50 leaves a debt of 20 and no mileage. Other spending does not
    // touch the debt.
    const std::tuple<int, bool, int, int> cases[] = {{10, true, 0, 20}, {50, true, 20, 0}, {50, false, 50, 30}};
    for (const auto& [debt, onCostume, debtLeft, mileage] : cases) {
        BadgeData badges{.debtGem = debt};
        badges.AddSpentGems(30, onCostume);
        EXPECT_EQ(std::pair(badges.debtGem, badges.unUseMileage.Value()), std::pair(debtLeft, mileage));
    }
}

TEST_F(PlayerStateTest, BadgePackagesAreWithdrawnAsPiecesComeIn) {
    WriteTable("BadgeList", "idx,unlock_value,upgrade_cost\n1,10,2\n");
    WriteTable("BadgeRank", "rank,max_lv,rank_up_cost\n1,5,3\n2,10,4\n");
    WriteTable("ShopPackage",
               "idx,package_type,element_type1,element_idx1,element_count1\n"
               "60,6,8,1,5\n70,7,8,1,20\n80,8,0,0,0\n");
    BadgeData badges{.activeUnlockPackage = {60}, .activeGrowthPackage = {70}};
    badges.AddBadge(1, 1);
    EXPECT_TRUE(badges.activeSpecialPackage.contains(80));

    // The top takes 10 + 2 * 9 + 3 + 4 pieces.
    const std::tuple<int, bool, bool> steps[] = {
        {3, true, true}, {1, false, true}, {9, false, true}, {1, false, false}};
    // The pieces add up to 4, 5, 14 and 15, counting the one added above. A package goes once the
    // pieces still missing are no more than it holds: 10 - 5 = 5 for package 60, and 35 - 15 = 20
    // for package 70. One piece earlier it still stays.
    for (const auto& [pieces, unlock, growth] : steps) {
        badges.AddBadge(1, pieces);
        EXPECT_EQ(badges.activeUnlockPackage.contains(60), unlock);
        EXPECT_EQ(badges.activeGrowthPackage.contains(70), growth);
    }
}

TEST_F(PlayerStateTest, ALimitedOfferIsActiveUntilItEndsOrIsBought) {
    using enum E_SHOPPACKAGE_TYPE;
    WriteTable("ShopPackage", "idx,time,order,product_id,element_type1\n24,100,2,a,3\n25,50,2,b,3\n60,100,1,c,8\n");
    LimitPackageData& offers = User().LimitPackageData;
    for (const int package : {24, 25, 60}) offers.StartLimitPackage(package, {{3, 9, 1, 4}}, MAIN);
    EXPECT_EQ(offers.GetLimitPackageActive(ALL)->GetPackageIdx(), 60);
    EXPECT_EQ(offers.GetLimitPackageActive(WORLD), nullptr);
    EXPECT_EQ(offers.GetLimitPackageActiveShowPopup(MAIN, false)->GetPackageIdx(), 24);
    offers.GetLimitPackage(24)->showCoolTime = TimeSystem::GetCurTime().AddSeconds(500);
    EXPECT_EQ(offers.GetLimitPackageActiveShowPopup(MAIN, false)->GetPackageIdx(), 25);

    User().BuyInappIds.Add("c");
    // After 60 seconds 25 has outrun its 50 and 24 has 40 left; 60 would have 40 left too, but its
    // product c is bought. An ended offer keeps its entry, so IsFindLimitPackage still finds 25.
    engine->PassTime(60);
    offers.UpdatePackageTime();
    EXPECT_EQ(offers.GetLimitPackageActiveList(MAIN), std::vector{offers.GetLimitPackage(24)});
    EXPECT_TRUE(offers.IsFindLimitPackage(25, false));

    offers.StartLimitPackage(25, {}, MAIN);
    EXPECT_TRUE(offers.list_Infos[1]->IsActive());
    EXPECT_TRUE(offers.list_Infos[1]->list_RewardData.empty());
}

TEST_F(PlayerStateTest, DailyChecksGoByTheirOwnDayBoundaries) {
    BlackFridayData sale{.dailyRewardTime = DateTime(2026, 3, 5, 10)};
    FestivalSaveData festival{.AttendanceDate = sale.dailyRewardTime};
    // The sale's new day has begun by 08:00, the festival's only by 10:00. Skipped days count as
    // well: April 5 is 31 days after March 5, hence 1 + 31 = 32. The festival object carries over
    // from row to row, so the order of the rows matters.
    const std::tuple<DateTime, bool, int> cases[] = {{DateTime(2026, 3, 4, 10), false, 1},
                                                     {DateTime(2026, 3, 5, 23), false, 1},
                                                     {DateTime(2026, 3, 6, 8), true, 1},
                                                     {DateTime(2026, 3, 6, 10), true, 2},
                                                     {DateTime(2026, 4, 5, 10), true, 32}};
    for (const auto& [now, saleReward, festivalDay] : cases) {
        SetNow(now);
        festival.UpdateAtt();
        EXPECT_EQ(sale.IsDailyCheck(), saleReward) << now;
        EXPECT_EQ(festival.AttendanceCount, festivalDay) << now;
    }
}

TEST_F(PlayerStateTest, ANewEventPeriodKeepsTheThemeUntilItIsCleared) {
    EventData& event = *User().userEventData;
    event.SetUserEventData(4, 10001, false, false);
    event.PremiumPassProperty = true;
    // A theme of 0 keeps the present one, and with the third argument false the premium pass
    // survives the new period.
    event.SetUserEventData(5, 0, false, true);
    EXPECT_EQ(event.EventTheme, 10001);
    EXPECT_EQ(event.EventStaffShowTime, TimeSystem::GetCurTime().AddSeconds(300));
    EXPECT_TRUE(event.PremiumPassProperty.Value());
    EXPECT_TRUE(event.StartBoostShown);
    EXPECT_FALSE(event.isWeekInit);

    User().Tutorial.push_back("7");
    event.SetUserEventData(0, 0, true, true);
    EXPECT_EQ(event.EventStaffShowTime, DateTime());
    EXPECT_FALSE(event.PremiumPassProperty.Value());
    EXPECT_FALSE(event.StartBoostShown);
}

TEST_F(PlayerStateTest, AOneTimeEventClimbsOneLevelAtATimeAndCountsItsDays) {
    WriteTable("OneTimeEvent", "idx,theme\n1,7\n");
    WriteTable("OneTimeEventReward", "event_theme,level,mission_count\n7,1,2\n7,2,2\n8,3,2\n");
    WriteTable("OneTimeEventAttendance", "event_idx,day,acc_reward_type\n1,1,-1\n1,2,2\n2,1,2\n");
    OneTimeEventSaveData event{.Idx = 1};
    EXPECT_EQ(event.GetLastLv(), 2);
    EXPECT_FALSE(event.AddPoint(1));
    // 1 + 4 = 5 points pay 2 for level 1 and leave 3. That would pay for level 2 as well, but a
    // call climbs one level at most, so the next AddPoint does it: 3 + 1 - 2 = 2. Past the last
    // level, points are refused.
    EXPECT_TRUE(event.AddPoint(4));
    EXPECT_EQ(std::pair(event.CurLv, event.CurPoint), std::pair(2, 3));
    EXPECT_TRUE(event.AddPoint(1));
    EXPECT_FALSE(event.AddPoint(9));
    EXPECT_EQ(std::pair(event.CurLv, event.CurPoint), std::pair(3, 2));

    EXPECT_TRUE(event.UpdateAtt());
    EXPECT_TRUE(event.IsAttReddot());
    event.SetAttReward(1);
    EXPECT_FALSE(event.IsAttReddot());
    EXPECT_TRUE(event.UpdateAtt());
    event.SetAttReward(2);
    // Day 2 has an accumulated reward too, so taking the daily one is not enough to clear the dot.
    // Day 1 has -1 there and needed only SetAttReward.
    EXPECT_TRUE(event.IsAttReddot());
    event.SetAttTotalReward(2);
    EXPECT_FALSE(event.IsAttReddot());
    EXPECT_FALSE(event.UpdateAtt());
}

}  // namespace
