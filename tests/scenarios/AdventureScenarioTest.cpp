#include <fmt/format.h>

#include <algorithm>

#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "drive/Autoplay.h"
#include "drive/Names.h"
#include "engine/Time.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIProbe.h"
#include "engine/ui/UIStack.h"
#include "game/adventure/DailyAdventureQuestSystem.h"
#include "game/adventure/DailyAdventureSystem.h"
#include "game/adventure/ui/DailyAdventureBuffPopup.h"
#include "game/adventure/ui/DailyAdventureLobby.h"
#include "game/adventure/ui/DailyAdventurePopups.h"
#include "game/adventure/ui/PageContentMap.h"
#include "game/collection/PetRules.h"
#include "game/collection/ui/PageCostume.h"
#include "game/collection/ui/PetPageInfo.h"
#include "game/data/Localization.h"
#include "game/data/tables/AdventureTables.h"
#include "game/data/tables/CollectionTables.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/Reload.h"
#include "game/progression/Economy.h"
#include "game/progression/StageUpgrades.h"
#include "game/restaurant/ui/InGameItemValue.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/ui/PageShop.h"
#include "game/tutorial/TutorialSteps.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "game/ui/widgets/ItemArticle.h"
#include "kits/local/Journal.h"
#include "support/GameAdventureTest.h"

namespace {

using AdventureScenarioTest = AdventureGameTest;

/// The pet at the top of the quests' ladder, which the pets' page leads to the quests for.
constexpr int kLadderPet = 21;

std::string LabelText(std::string_view name) {
    const std::vector<SceneObject*> found = Names::Find(name);
    const Label* label = found.empty() ? nullptr : found.front()->Get<Label>();
    return label ? label->Text() : std::string();
}

TEST_F(AdventureScenarioTest, AClearsSecondPayComesOnceEvenWhenTheGameReloadedWhileItsAdPlayed) {
    BootSeasoned(1);
    EnterByTaps("lobby_reload");
    const auto jelly = [] { return User().GetItemData(Config::ItemIdx::DailyAdventureReward)->ItemCount(); };
    PlayRun(Adventure().limitTime);
    Play("until DailyAdventure_PopupRewardReceive 5\nwait 1");
    const BigInt paid = Adventure().rewardGold_UIValue;
    const BigInt mainMoney = User().mainData->Money.Value();
    const int jellyBefore = jelly();
    const int jellyPerClear = Adventure().curTb->reward_value[1];
    Play("tap DailyAdventure_PopupRewardReceive/adsBtn\nuntil AdStandIn");
    // A reload takes the popup and the run's screens with it.
    ProjectUtility::ReLoadGame(false);
    Play("wait 3\ntap collectBtn\ngone AdStandIn\nwait 5");
    EXPECT_GE(User().mainData->Money.Value(), mainMoney + paid) << "the second pay came";
    EXPECT_EQ(jelly(), jellyBefore + jellyPerClear) << "once";
}

TEST_F(AdventureScenarioTest, AClearPaysTheMainRestaurantOnceMoreForAnAd) {
    BootSeasoned(1);
    EnterByTaps("lobby");
    const int tickets = Tickets();
    const BigInt mainMoney = User().mainData->Money.Value();
    const auto jelly = [] { return User().GetItemData(Config::ItemIdx::DailyAdventureReward)->ItemCount(); };
    const int jellyBefore = jelly();
    // The sandwich machine, held to its target with the run's own money.
    PlayRun(Adventure().limitTime);
    Play("until DailyAdventure_PopupRewardReceive 5\nwait 1\n" + Shot("clear"));
    EXPECT_FALSE(Adventure().isPlay);
    EXPECT_EQ(Tickets(), tickets - 1);
    const BigInt paid = Adventure().rewardGold_UIValue;
    EXPECT_GT(paid, BigInt(0));
    EXPECT_EQ(User().mainData->Money.Value(), mainMoney + paid);
    Play(
        "tap DailyAdventure_PopupRewardReceive/adsBtn\nuntil AdStandIn\nwait 2\ntap collectBtn\ngone AdStandIn\n"
        "until PageContentMap 20\nuntil DailyAdventure_Lobby\nwait 0.5\n" +
        Shot("back_in_lobby"));
    // The second pay is worked out again from the main restaurant: at least what the first paid, and paid once.
    EXPECT_GE(Adventure().rewardGold_UIValue, paid);
    EXPECT_EQ(User().mainData->Money.Value(), mainMoney + paid + Adventure().rewardGold_UIValue);
    const int jellyPerClear = Adventure().curTb->reward_value[1];
    EXPECT_EQ(jelly(), jellyBefore + 2 * jellyPerClear);
    EXPECT_EQ(User().dailyAdventureData->GetClearDifficulty(1), 1);
    EXPECT_TRUE(driver->IsShown("PopupToastmessage"));
    EXPECT_FALSE(driver->IsShown("DailyAdventure_Lobby/lock2"));
}

/// The lobby's clear rewards stand on the lobby's own ground: no picture of the page behind them shows through.
TEST_F(AdventureScenarioTest, NoPictureStandsBehindTheLobbysRewards) {
    BootSeasoned(1);
    Play("tap HudDailyAdventureButton\nuntil DailyAdventure_Lobby\nwait 1\n" + Shot("lobby"));
    const std::vector<SceneObject*> lobby = Names::Find("DailyAdventure_Lobby");
    const PageContentMap* page = GameRoot::UISystem().GetShownUI<PageContentMap>();
    ASSERT_TRUE(!lobby.empty() && page);
    std::vector<Rect> rewards;
    for (const ItemArticle* cell : lobby.back()->GetAllInChildren<ItemArticle>()) {
        if (cell->Object().IsActiveInHierarchy()) rewards.push_back(Canvas::ScreenRect(cell->Object()));
    }
    ASSERT_FALSE(rewards.empty());
    const Rect lobbyArea = Canvas::ScreenRect(*lobby.back());
    const UIStack stack;
    for (const UIStack::Surface& surface : stack.Surfaces()) {
        const auto* picture = surface.object->Get<Image>();
        if (!picture || !picture->Sprite() || !surface.object->IsWithin(page->Object()) ||
            surface.object->IsWithin(*lobby.back()) || surface.inherited.alpha * picture->color.a <= 0.05f) {
            continue;
        }
        // The page's ground lies under the whole lobby.
        const Rect area = surface.VisibleRect();
        if (area.Contains(lobbyArea.min) && area.Contains(lobbyArea.max)) continue;
        for (const Rect& reward : rewards) {
            EXPECT_TRUE(area.Intersection(reward).IsEmpty())
                << surface.object->Name() << " of the page shows behind a clear reward";
        }
    }
}

/// The lobby's money cell reads as the coins that a clear pays, not as the minutes of earnings they are worked out
/// from, which beside a coin read as an amount ("3M").
TEST_F(AdventureScenarioTest, TheLobbyPromisesTheCoinsThatAClearPays) {
    BootSeasoned(1);
    // The main restaurant earns, so the pay is its earnings rather than the floor that a bare restaurant gets.
    User().mainData->StageData.FindSlot(1)->OpenSlot(1);
    Play("tap HudDailyAdventureButton\nuntil DailyAdventure_Lobby\nwait 1\n" + Shot("lobby"));
    const std::vector<SceneObject*> lobby = Names::Find("DailyAdventure_Lobby");
    ASSERT_FALSE(lobby.empty());
    std::string promised;
    for (const ItemArticle* cell : lobby.back()->GetAllInChildren<ItemArticle>()) {
        if (cell->Type != static_cast<int>(Config::RewardType::Currency) ||
            cell->Idx != static_cast<int>(Config::CurrencyID::Money)) {
            continue;
        }
        for (const Label* label : cell->Object().GetAllInChildren<Label>()) {
            if (!label->Text().empty()) promised = label->Text();
        }
    }
    ASSERT_FALSE(promised.empty()) << "the lobby shows no money among the clear's rewards";
    Play(
        "tap DailyAdventure_Lobby/enterBtn\nuntil DailyAdventure_PopupTargetInfo 20\nwait 1\n"
        "tap DailyAdventure_PopupTargetInfo/okBtn\ngone DailyAdventure_PopupTargetInfo");
    PlayRun(Adventure().limitTime);
    Play("until DailyAdventure_PopupRewardReceive 5\nwait 1");
    const BigInt paid = Adventure().rewardGold_UIValue;
    EXPECT_GT(paid, BigInt(Adventure().define_clear_reward_fixed_value));
    EXPECT_EQ(promised, Morvasta::MvUtility::CalculateMoneyToString(paid));
}

TEST_F(AdventureScenarioTest, AFailPaysOneConsolationAndSpendsNoTicket) {
    BootSeasoned(1);
    // The main restaurant earns while the run is played.
    User().mainData->StageData.FindSlot(1)->OpenSlot(1);
    EnterByTaps();
    const int tickets = Tickets();
    const BigInt mainMoney = User().mainData->Money.Value();
    // The sandwich machine is left at its first level: the time runs out.
    ASSERT_TRUE(driver->StepUntil([] { return !Adventure().isPlay; }, Adventure().limitTime + 5));
    Play("until DailyAdventure_PopupFailed 5\nwait 1\n" + Shot("failed"));
    Play(
        "tap DailyAdventure_PopupFailed/okBtn\ntap DailyAdventure_PopupFailed/okBtn\ntap "
        "DailyAdventure_PopupFailed/okBtn\n"
        "until PageContentMap 20");
    EXPECT_EQ(Tickets(), tickets);
    const BigInt gained = User().mainData->Money.Value() - mainMoney;
    EXPECT_GT(gained, BigInt(0));
    // Three taps, one consolation: the main restaurant's income for the seconds played.
    // Back in the main restaurant, its own income answers for the same seconds.
    const BigInt income = ProjectUtility::GetOfflineValue(Adventure().limitTime, false);
    EXPECT_GT(income, BigInt(0));
    EXPECT_EQ(gained, income);
    EXPECT_EQ(User().dailyAdventureData->GetClearDifficulty(1), 0);
}

TEST_F(AdventureScenarioTest, AWaveThatOverflowsInTheLastSecondFailsTheRunAndDoesNotClearIt) {
    BootSeasoned(2);
    EnterByTaps();
    ASSERT_EQ(Adventure().curMissionType, Config::E_DAILYADVENTURE_MISSION_TYPE::CUSTOMER_COUNTDOWN);
    const int tickets = Tickets();
    // One second left, the next wave due, and the hall already as full as the mission allows.
    User().CurMode->StageData.SetGuest(Adventure().curTb->clear_value);
    User().dailyAdventureData->playTime = 1;
    Play("until DailyAdventure_PopupFailed 5\nwait 1\n" + Shot("overflow_failed"));
    EXPECT_FALSE(Adventure().isPlay);
    EXPECT_FALSE(driver->IsShown("DailyAdventure_PopupRewardReceive"));
    EXPECT_EQ(User().dailyAdventureData->GetClearDifficulty(Adventure().adventureIdx), 0);
    EXPECT_EQ(Tickets(), tickets);
}

TEST_F(AdventureScenarioTest, AFailsShortcutPaysOnceAndOpensThePetsOverTheMainRestaurant) {
    BootSeasoned(1);
    User().mainData->StageData.FindSlot(1)->OpenSlot(1);
    EnterByTaps();
    const BigInt mainMoney = User().mainData->Money.Value();
    ASSERT_TRUE(driver->StepUntil([] { return !Adventure().isPlay; }, Adventure().limitTime + 5));
    Play("until DailyAdventure_PopupFailed 5\nwait 1\n" + Shot("failed_with_shortcuts"));
    ASSERT_TRUE(driver->IsShown("DailyAdventure_PopupFailed/petBtn")) << "the pets' tutorial is behind the player";
    Play(
        "tap DailyAdventure_PopupFailed/petBtn\ntap DailyAdventure_PopupFailed/shopBtn\nuntil PageCostume 20\n"
        "until HUDTotal 20\nwait 3\n" +
        Shot("pets_after_fail"));
    EXPECT_EQ(User().mainData->Money.Value() - mainMoney, ProjectUtility::GetOfflineValue(Adventure().limitTime, false))
        << "one consolation";
    const PageCostume* page = Scene::Get().FindFirst<PageCostume>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->CurTab, PageCostume::Tab::Pet);
    EXPECT_FALSE(driver->IsShown("PageContentMap")) << "a shortcut leaves the lobby shut";
    EXPECT_FALSE(driver->IsShown("PageShop"));
    EXPECT_EQ(GameRoot::CurGameType(), GameType::Main);
}

TEST_F(AdventureScenarioTest, TheLobbysRevenueSumsUpTheBuffsAndItsShopDotFollowsTheCloche) {
    BootSeasoned(1);
    for (const Config::ItemIdx item : {Config::ItemIdx::DailyAdventureReward, Config::ItemIdx::PetGachaCost}) {
        User().SetReward(item, -User().GetItemData(item)->ItemCount());
    }
    Play("tap HudDailyAdventureButton\nuntil DailyAdventure_Lobby\nwait 1");
    EXPECT_FALSE(driver->IsShown("DailyAdventure_Lobby/shopDot")) << "nothing to open the cloche with";
    Play("tap DailyAdventure_Lobby/requiredBuffBtn\nuntil PopupCostumeAbility\nwait 1\n" + Shot("revenue") +
         "\ntap PopupCostumeAbility/closeBtn\ngone PopupCostumeAbility");
    // A key from a clear, then back from the pets: the dot lights, and the shop's button puts it out.
    User().SetReward(Config::ItemIdx::PetGachaCost, 1);
    Play("tap DailyAdventure_Lobby/petBtn\nuntil PageCostume\nwait 1\n" + Shot("pets") +
         "\ntap PageCostume/closeBtn\ngone PageCostume\nwait 0.5");
    EXPECT_TRUE(driver->IsShown("DailyAdventure_Lobby/shopDot"));
    Play("tap DailyAdventure_Lobby/shopBtn\nuntil PageShop\nwait 0.5");
    EXPECT_FALSE(driver->IsShown("DailyAdventure_Lobby/shopDot"));
}

TEST_F(AdventureScenarioTest, TheBuffPopupAndTheGiveUpHoldTheRunStill) {
    BootSeasoned(1);
    User().Cash = 100;
    EnterByTaps();
    Play("tap HUDDailyAdventure/buffBtn\nuntil DailyAdventure_PopupBuff\nwait 1\n" + Shot("buffs"));
    const int left = Adventure().PlayTime();
    Play("wait 5");
    EXPECT_EQ(Adventure().PlayTime(), left);
    // The dish's own price buff, for gems: the machine's dishes sell at three times.
    Play("tap gemBtn#3\nwait 0.5\n" + Shot("bought"));
    const auto menu = Config::E_DAILYADVENTURE_BUFF_TYPE::MENU_PRICE_UP;
    EXPECT_EQ(ProjectUtility::GetDailyAdventureBuff(menu, 1), 3);
    EXPECT_EQ(ProjectUtility::GetDailyAdventureBuff(menu, 2), 0);
    EXPECT_EQ(User().Cash.Value(), 80);
    Play("tap DailyAdventure_PopupBuff/closeBtn\ngone DailyAdventure_PopupBuff\nwait 1\n" + Shot("token"));
    EXPECT_LT(Adventure().PlayTime(), left);
    const int duration = Adventure().FindBuffData(menu)->buffData->buff_duration;
    Play(fmt::format("wait {}", duration + 1));
    EXPECT_EQ(ProjectUtility::GetDailyAdventureBuff(menu, 1), 0);
    // Giving up stops the whole game until it is answered.
    Play("tap HUDDailyAdventure/backBtn\nuntil DailyAdventure_PopupGiveupMessage\nwait 1\n" + Shot("give_up"));
    const int held = Adventure().PlayTime();
    Play("wait 3");
    EXPECT_EQ(Adventure().PlayTime(), held);
    Play("tap DailyAdventure_PopupGiveupMessage/exitBtn\nuntil PageContentMap 20");
    EXPECT_FALSE(Adventure().isPlay);
    EXPECT_EQ(Time::Scale(), 1.0f);
}

// A running buff counts down inside its own row, clear of the next one.
TEST_F(AdventureScenarioTest, ARunningBuffsClockStandsInsideItsRow) {
    BootSeasoned(1);
    User().Cash = 100;
    EnterByTaps();
    Play("tap HUDDailyAdventure/buffBtn\nuntil DailyAdventure_PopupBuff\nwait 1\ntap gemBtn#3\nwait 1\n" +
         Shot("running"));
    const auto* popup = GameRoot::UISystem().GetShownUI<DailyAdventure_PopupBuff>();
    ASSERT_NE(popup, nullptr);
    std::vector<Rect> rows;
    for (const ItemDailyAdventureBuff* row : popup->Object().GetAllInChildren<ItemDailyAdventureBuff>()) {
        if (row->Object().IsActiveInHierarchy()) rows.push_back(Canvas::ScreenRect(row->Object()));
    }
    int clocks = 0;
    for (const ItemDailyAdventureBuff* row : popup->Object().GetAllInChildren<ItemDailyAdventureBuff>()) {
        const SceneObject* clock = row->Object().FindDescendant("remainText");
        if (!row->Object().IsActiveInHierarchy() || !clock || clock->Get<Label>()->Text().empty()) continue;
        ++clocks;
        const Rect own = Canvas::ScreenRect(row->Object());
        const Rect at = Canvas::ScreenRect(*clock);
        EXPECT_TRUE(at.min.y >= own.min.y - 1 && at.max.y <= own.max.y + 1)
            << "the clock at " << at.min.y << "-" << at.max.y << " runs out of its row at " << own.min.y << "-"
            << own.max.y;
        for (const Rect& other : rows) {
            const Rect both = at.Intersection(other);
            if (other == own) continue;
            EXPECT_TRUE(both.IsEmpty() || both.Height() < 1) << "the clock runs into the next row";
        }
    }
    EXPECT_EQ(clocks, 1);
}

// The question to give up stops the whole game while it stands, and only then: gone without an answer (every screen
// let go of at once, as a reload does), it leaves the game running.
TEST_F(AdventureScenarioTest, AGiveUpQuestionThatGoesWithoutAnAnswerLeavesTheGameRunning) {
    BootSeasoned(1);
    EnterByTaps();
    Play("tap HUDDailyAdventure/backBtn\nuntil DailyAdventure_PopupGiveupMessage\nwait 0.5");
    ASSERT_EQ(Time::Scale(), 0.0f);
    GameRoot::UISystem().UnLoadUIAll();
    Play("wait 0.5");
    EXPECT_EQ(Time::Scale(), 1.0f);
}

TEST_F(AdventureScenarioTest, TheAdsBuffComesOnOnceAndTheClockGoesOnEvenWhenItsPopupWentWhileTheAdPlayed) {
    BootSeasoned(1);
    const int gems = User().Cash.Value();
    EnterByTaps();
    const auto buff = Config::E_DAILYADVENTURE_BUFF_TYPE::ALL_MENU_PRICE_UP;
    ASSERT_EQ(Adventure().FindBuffData(buff)->buffData->price_type, DailyAdventureSystem::kAdPaid);
    Play("tap HUDDailyAdventure/buffBtn\nuntil DailyAdventure_PopupBuff\nwait 1\ntap adsBtn\nuntil AdStandIn");
    // Every screen goes while the ad plays, the buffs' popup and its rows with it; the run goes on.
    GameRoot::UISystem().UnLoadUIAll();
    Play("until collectBtn 40\ntap collectBtn\ngone AdStandIn\nwait 1");
    const DailyAdventureSystem::DailyAdventureBuffInfo& info = *Adventure().FindBuffData(buff);
    EXPECT_TRUE(info.isActive.Value());
    EXPECT_EQ(info.activeCnt, 1) << "once";
    EXPECT_GT(info.remainTimeProperty.Value(), 0);
    EXPECT_LE(info.remainTimeProperty.Value(), info.buffData->buff_duration);
    EXPECT_EQ(User().Cash.Value(), gems) << "an ad's buff costs no gems";
    // The popup that held the clock still is gone: the clock runs again.
    const int left = Adventure().PlayTime();
    Play("wait 3");
    EXPECT_LT(Adventure().PlayTime(), left);
}

TEST_F(AdventureScenarioTest, TheBigEatersCooksSideBySideShowTheirDishesAmountsClearOfOneAnother) {
    BootSeasoned(3);
    EnterByTaps();
    // By then the helpers are hired and the cooks crowd the counter with their dishes.
    PlayRun(70);
    // The amount that each cat carries over its head, as far as its text reaches.
    const auto shownAmounts = [] {
        std::vector<Rect> shown;
        for (const InGameItemValue* amount : Scene::Get().FindAll<InGameItemValue>()) {
            if (!amount->TrackingPos || !amount->Object().IsActiveInHierarchy()) continue;
            const SceneObject* text = amount->Object().FindDescendant("money");
            if (!text || !text->IsActiveInHierarchy()) continue;
            const Rect box = Canvas::ScreenRect(*text);
            const float width = std::min(text->Get<Label>()->PreferredWidth(), text->LocalRect().Width()) *
                                box.Width() / text->LocalRect().Width();
            shown.push_back(Rect::Around(box.Center(), {width, box.Height()}));
        }
        return shown;
    };
    int carried = 0;
    for (int look = 0; look < 40; ++look) {
        PlayRun(0.15);
        const std::vector<Rect> shown = shownAmounts();
        carried = std::max(carried, static_cast<int>(shown.size()));
        for (std::size_t i = 0; i < shown.size(); ++i) {
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                EXPECT_FALSE(shown[i].Overlaps(shown[j])) << "look " << look;
            }
        }
    }
    EXPECT_GE(carried, 1) << "the cats carry their dishes' amounts";
    Play(Shot("cooks_amounts"));
}

TEST_F(AdventureScenarioTest, ARestartInARunLandsInTheMainRestaurant) {
    BootSeasoned(3);
    EnterByTaps();
    const int tickets = Tickets();
    const int entered = User().dailyAdventureData->enterCount;
    Restart();
    EXPECT_EQ(GameRoot::CurGameType(), GameType::Main);
    EXPECT_TRUE(driver->IsShown("HUDTotal"));
    EXPECT_EQ(Tickets(), tickets);
    EXPECT_EQ(User().dailyAdventureData->enterCount, entered);
}

TEST_F(AdventureScenarioTest, AReloadInARunLosesItAndTheNextRunsClockWaitsForItsFirstMachine) {
    BootSeasoned(1);
    EnterByTaps();
    const int tickets = Tickets();
    Play("wait 3");
    // The graphics switch from the run's own options reloads the game.
    Play(
        "tap HUDDailyAdventure/optionBtn\nuntil PopupOption\nwait 0.5\ntap LowGraphicToggle\n"
        "until PopupMessageTwoButton\ntap YesBtn\nuntil HUDTotal 30\nwait 2");
    EXPECT_EQ(GameRoot::CurGameType(), GameType::Main);
    EXPECT_FALSE(Adventure().isPlay) << "the run went with the reload, as with a restart";
    EXPECT_EQ(Tickets(), tickets);
    // Into the day's dungeon again: until its first machine opens, its clock stands at the full time.
    Play(
        "tap HudDailyAdventureButton\nuntil PageContentMap\nuntil DailyAdventure_Lobby\nwait 1\n"
        "tap DailyAdventure_Lobby/enterBtn\nuntil DailyAdventure_PopupTargetInfo 20\nwait 3\n" +
        Shot("objective_after_reload"));
    EXPECT_FALSE(Adventure().isPlay);
    EXPECT_EQ(Adventure().PlayTime(), Adventure().limitTime);
    Play("tap DailyAdventure_PopupTargetInfo/okBtn\ngone DailyAdventure_PopupTargetInfo");
    ASSERT_TRUE(driver->StepUntil([] { return Adventure().isPlay; }, 5));
    // Left at its first level, the machine misses the target: the run fails at its end, and costs no ticket.
    ASSERT_TRUE(driver->StepUntil([] { return !Adventure().isPlay; }, Adventure().limitTime + 5));
    Play("until DailyAdventure_PopupFailed 5");
    EXPECT_EQ(Tickets(), tickets);
}

TEST_F(AdventureScenarioTest, WithoutTicketsTheEnterButtonOpensTheWorldShopWhereTheyAreSold) {
    BootSeasoned(1);
    User().SetReward(Config::ItemIdx::DailyAdventureTicket, -Tickets());
    User().Cash = 60;
    Play(
        "tap HudDailyAdventureButton\nuntil DailyAdventure_Lobby\nwait 1\ntap DailyAdventure_Lobby/enterBtn\n"
        "until PageShop\nwait 1.5\n" +
        Shot("world_shop"));
    const PageShop& shop = *GameRoot::UISystem().GetUI<PageShop>();
    EXPECT_EQ(shop.FocusContents, PageShop::ShopContentsType::WorldShop);
    EXPECT_EQ(shop.GetOpenTab(), PageShop::Tab::World);
    EXPECT_FALSE(Adventure().isPlay);
    // The day's three pet pieces come first; the single ticket leads the adventure goods.
    Play("tap PageShop/buyBtn#4\nwait 2\ntap PageShop/closeBtn\ngone PageShop\nwait 0.5");
    EXPECT_EQ(Tickets(), 1);
    // The gem plus opens the gem tab.
    Play("tap DailyAdventure_Lobby/gemPlusBtn\nuntil PageShop\nwait 1");
    EXPECT_EQ(GameRoot::UISystem().GetUI<PageShop>()->FocusContents, PageShop::ShopContentsType::Gem);
}

TEST_F(AdventureScenarioTest, TheLobbysDungeonTurnsAtNoon) {
    // Before noon on Tuesday, Monday's dungeon is still the day's.
    BootSeasoned(2, DateTime(2026, 3, 3, 11, 59, 30));
    Play("tap HudDailyAdventureButton\nuntil DailyAdventure_Lobby\nwait 1");
    EXPECT_EQ(DailyAdventureSystem::GetCurWeek(), 1);
    Play("until DailyAdventure_ToastMessage 60\nwait 0.5\n" + Shot("switched"));
    EXPECT_EQ(DailyAdventureSystem::GetCurWeek(), 2);
}

TEST_F(AdventureScenarioTest, TheDotsFollowWhatCanBeBoughtOrClaimed) {
    BootSeasoned(1);
    EnterByTaps();
    GameNotificationSystem& dots = GameRoot::GameNotification();
    // The free ad buff is waiting.
    EXPECT_TRUE(dots.IsOn(NotificationCategory::EnableDailyAdventureBuff));
    User().CurMode->Money = BigInt(0);
    EXPECT_FALSE(dots.IsOn(NotificationCategory::EnableDailyAdventureUpgrade));
    User().CurMode->Money = BigInt(100000);
    EXPECT_TRUE(dots.IsOn(NotificationCategory::EnableDailyAdventureUpgrade));
    GameRoot::DailyAdventureSystem().ChangeMainGame(false);
    Play("until HUDTotal 20\nwait 1");
    // A quest step reached lights the HUD's dot; its claim lasts through a restart.
    GameRoot::DailyAdventureQuestSystem().ReportQuest(DailyAdventureQuestSystem::QuestType::TicketUseCount, 1, true);
    dots.UpdateNotification(NotificationCategory::DailyAdventureHud);
    EXPECT_TRUE(dots.IsOn(NotificationCategory::DailyAdventureHud));
    Play(
        "tap HudDailyAdventureButton\nuntil DailyAdventure_Lobby\nwait 1\ntap DailyAdventure_Lobby/questBtn\n"
        "until PopupDailyAdventureQuest\nwait 1\n" +
        Shot("quests") + "\ntap PopupDailyAdventureQuest/claimBtn\nwait 1.5\n" + Shot("claimed"));
    const int points = User().dailyAdventureData->clearTotalQuestPoint;
    EXPECT_GT(points, 0);
    EXPECT_FALSE(dots.IsOn(NotificationCategory::DailyAdventureHud));
    Restart();
    EXPECT_EQ(User().dailyAdventureData->clearTotalQuestPoint, points);
    EXPECT_EQ(User().dailyAdventureData->questDatas[1]->rewardStep, 1);
}

TEST_F(AdventureScenarioTest, ALadderStepsDotLightsWithItsPointsAndTheClaimingTapPutsItOut) {
    BootSeasoned(1);
    GameNotificationSystem& dots = GameRoot::GameNotification();
    const auto& ladder = Morvasta::DailyAdventureQuestReward::DataList();
    ASSERT_GE(ladder.size(), 2U);
    ASSERT_EQ(ladder[0].reward_type, static_cast<int>(Config::RewardType::Currency));
    // One point short of the first step: nothing to claim yet.
    User().dailyAdventureData->clearTotalQuestPoint = ladder[0].reward_open_value - 1;
    Play("tap HudDailyAdventureButton\nuntil DailyAdventure_Lobby\nwait 1");
    EXPECT_FALSE(driver->IsShown("DailyAdventure_Lobby/questDot"));
    EXPECT_FALSE(dots.IsOn(NotificationCategory::DailyAdventureHud));
    Play("tap DailyAdventure_Lobby/questBtn\nuntil PopupDailyAdventureQuest\nwait 1");
    EXPECT_FALSE(driver->IsShown("ladderIcons#1/reddot"));
    Play("tap PopupDailyAdventureQuest/closeBtn\ngone PopupDailyAdventureQuest\nback\ngone DailyAdventure_Lobby 5");
    // Exactly the step's points: its dot lights on the lobby's button, for the HUD and on the step.
    User().dailyAdventureData->clearTotalQuestPoint = ladder[0].reward_open_value;
    Play("until HUDTotal 10\ntap HudDailyAdventureButton\nuntil DailyAdventure_Lobby\nwait 1");
    EXPECT_TRUE(driver->IsShown("DailyAdventure_Lobby/questDot"));
    EXPECT_TRUE(dots.IsOn(NotificationCategory::DailyAdventureHud));
    Play("tap DailyAdventure_Lobby/questBtn\nuntil PopupDailyAdventureQuest\nwait 1\n" + Shot("ladder_dot"));
    EXPECT_TRUE(driver->IsShown("ladderIcons#1/reddot"));
    EXPECT_FALSE(driver->IsShown("ladderIcons#2/reddot")) << "the next step is still locked";
    const int gems = User().Cash.Value();
    Play("tap ladderIcons#1/frame\nwait 1.5\n" + Shot("ladder_claimed"));
    EXPECT_FALSE(driver->IsShown("ladderIcons#1/reddot"));
    EXPECT_EQ(User().Cash.Value(), gems + ladder[0].reward_value);
    EXPECT_FALSE(dots.IsOn(NotificationCategory::DailyAdventureHud));
    // A claimed step only tells of its reward when tapped again.
    Play(
        "tap ladderIcons#1/frame\nuntil PopupItemDetail\nwait 0.5\ntap PopupItemDetail/closeBtn\ngone PopupItemDetail");
    EXPECT_EQ(User().Cash.Value(), gems + ladder[0].reward_value);
    Play("tap PopupDailyAdventureQuest/closeBtn\ngone PopupDailyAdventureQuest 5\nwait 0.5");
    EXPECT_FALSE(driver->IsShown("DailyAdventure_Lobby/questDot"));
}

// The quests are reached from the pets' page too: closing them there brings the lobby's dots and points up to date,
// and the pet at the top of their ladder shows as it looks at its top level.
TEST_F(AdventureScenarioTest, TheQuestsFromThePetsPageShowTheLaddersPetAndRefreshTheLobby) {
    BootSeasoned(1);
    GameRoot::DailyAdventureQuestSystem().ReportQuest(DailyAdventureQuestSystem::QuestType::TicketUseCount, 1, true);
    Play("tap HudDailyAdventureButton\nuntil DailyAdventure_Lobby\nwait 1");
    ASSERT_TRUE(driver->IsShown("DailyAdventure_Lobby/questDot"));
    // A pet's pieces all in, and nothing told the dots: the lobby's refresh asks.
    const auto& pets = Morvasta::PetInfo::DataList();
    const auto unowned = std::ranges::find_if(pets, [](const auto& row) {
        return row.idx != kLadderPet && row.pet_need_count > 0 && !User().FindPet(row.idx);
    });
    ASSERT_NE(unowned, pets.end());
    User().AddPet(unowned->idx, unowned->pet_need_count);
    EXPECT_FALSE(driver->IsShown("DailyAdventure_Lobby/petBtn/RedDot"));
    GameRoot::UISystem().GetUI<PageContentMap>()->CheckReddot();
    Play("wait 0.2");
    EXPECT_TRUE(driver->IsShown("DailyAdventure_Lobby/petBtn/RedDot"));

    Play("tap DailyAdventure_Lobby/petBtn\nuntil PageCostume\nwait 1");
    GameRoot::UISystem().GetUI<PageCostume>()->PetPage()->OnClickItem(kLadderPet);
    Play("wait 1\ntap btn_DailyAdventure\nuntil PopupDailyAdventureQuest\nwait 1.5\n" + Shot("quests_from_pets"));
    const auto pet = Morvasta::PetInfo::GetData(kLadderPet);
    ASSERT_TRUE(pet);
    const auto top = Morvasta::PetUpgrade::GetData(pet->pet_grade, ProjectUtility::PetMaxLevel(pet->pet_grade));
    ASSERT_TRUE(top);
    EXPECT_EQ(LabelText("PopupDailyAdventureQuest/petText"),
              "MAX+" + ProjectUtility::GetThousandCommaText(top->value) + "%");
    EXPECT_TRUE(driver->IsShown("PopupDailyAdventureQuest/petModel"));
    for (const char* button : {"PopupDailyAdventureQuest/infoBtn", "PopupDailyAdventureQuest/petBtn"}) {
        Play(std::string("tap ") + button +
             "\nuntil PopupPetDetail\nwait 0.5\ntap PopupPetDetail/closeBtn\ngone PopupPetDetail");
    }
    Play(
        "tap PopupDailyAdventureQuest/claimBtn\nwait 1.5\ntap PopupDailyAdventureQuest/closeBtn\n"
        "gone PopupDailyAdventureQuest\nwait 0.5\n" +
        Shot("lobby_after_quests"));
    // Back on the lobby, its quest dot out.
    EXPECT_TRUE(driver->IsShown("DailyAdventure_Lobby/enterBtn"));
    const SceneObject* questDot = Scene::Get().FindFirst<DailyAdventure_Lobby>()->Object().FindDescendant("questDot");
    ASSERT_TRUE(questDot);
    EXPECT_FALSE(questDot->IsActive());
    EXPECT_NE(LabelText("DailyAdventure_Lobby/questPointText")
                  .find(std::to_string(User().dailyAdventureData->clearTotalQuestPoint)),
              std::string::npos);
}

TEST_F(AdventureScenarioTest, TheSocialNoticeOpensTheSocialPage) {
    options.app.settings.push_back("links.social-page=https://example.com/vriskorn");
    Boot();
    GameRoot::UISystem().OpenUI<PopupAdventureSNSNotice>();
    Play("until PopupAdventureSNSNotice\nwait 1\n" + Shot("notice") +
         "\ntap PopupAdventureSNSNotice/linkBtn\n"
         "gone PopupAdventureSNSNotice");
    bool opened = false;
    for (const Json& line : Journal::Read("device")) {
        if (line["event"].AsString() == "open" && line["values"]["url"].AsString() == "https://example.com/vriskorn")
            opened = true;
    }
    EXPECT_TRUE(opened);
}

TEST_F(AdventureScenarioTest, ThePointsMultiplierIsAnnouncedAndClosed) {
    Boot();
    const auto row = Morvasta::DailyAdventure_Bonus::DataList();
    ASSERT_FALSE(row.empty());
    const int multiple = row.front().multiple;
    GameRoot::UISystem().OpenUI<DailyAdventure_BonusReward>(
        {GameRoot::Lifetime(), [multiple](DailyAdventure_BonusReward& popup) { popup.Show(multiple); }});
    Play("until DailyAdventure_BonusReward\nwait 1\n" + Shot("bonus"));
    EXPECT_NE(Play("screen").find(fmt::format("x{}", multiple)), std::string::npos);
    Play("tap DailyAdventure_BonusReward/okBtn\ngone DailyAdventure_BonusReward");
}

TEST_F(AdventureScenarioTest, ThePlainPlayerGetsThroughTheOpeningItsFirstRunAndThePetsTutorial) {
    BeforeTheOpeningUpgrade(true);
    Play("wait 1");
    User().mainData->Money = StageUpgrades::Price(StageUpgrades::Row(kOpeningOrder)->cost);
    std::ostringstream log;
    Autoplay player(*driver, log);
    player.stuckShot = TestShotFolder() / "stuck.png";
    const double start = driver->SecondsPlayed();
    // Through the tutorials by their holes, the run by the HUD, the pets' tutorial back in the lobby, and out of
    // the lobby again.
    bool ran = false;
    TutorialSystem& tutorials = GameRoot::TutorialSystem();
    while (driver->SecondsPlayed() - start < 900) {
        player.Step();
        ran = ran || GameRoot::CurGameType() == GameType::DailyAdventure;
        if (ran && tutorials.IsClearTuto(TutorialSystem::Tuto_Pet) && GameRoot::CurGameType() == GameType::Main &&
            driver->IsShown("HUDTotal") && !driver->IsShown("PageContentMap")) {
            break;
        }
    }
    Play(Shot("end"));
    EXPECT_TRUE(ran);
    EXPECT_EQ(User().dailyAdventureData->enterCount, 1);
    EXPECT_TRUE(tutorials.IsClearTuto(TutorialSystem::Tuto_DailyAdventure_Buff));
    EXPECT_TRUE(tutorials.IsClearTuto(TutorialSystem::Tuto_Pet));
    EXPECT_TRUE(User().EquipPets.Contains(1)) << "the tutorial ends with the first pet at the boss's side";
    EXPECT_EQ(GameRoot::CurGameType(), GameType::Main);
}

TEST_F(AdventureScenarioTest, TheOpeningUpgradeLeadsIntoTheFirstRun) {
    BeforeTheOpeningUpgrade();
    // The stage entry offers a package once the packages are open.
    Play("until PagePackage\nwait 1\ntap PagePackage/closeBtn\ngone PagePackage");
    Play("wait 1");
    // The locked twin waits on this stage for the upgrade.
    EXPECT_FALSE(driver->IsShown("HudDailyAdventureButton"));
    User().SetReward(Config::ItemIdx::DailyAdventureTicket, -Tickets());
    User().mainData->Money = StageUpgrades::Price(StageUpgrades::Row(kOpeningOrder)->cost);
    Play(
        "tap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1\ntap PopupUpgrades/UpgradeBtn\ngone PopupUpgrades 5\n"
        "wait 0.3\n" +
        Shot("flight"));
    // The map is on its way to the HUD: the button and the tickets wait for it to land.
    EXPECT_EQ(Tickets(), 0);
    EXPECT_FALSE(driver->IsShown("HudDailyAdventureButton"));
    ASSERT_TRUE(
        driver->StepUntil([] { return GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_DailyAdventure); }));
    EXPECT_TRUE(driver->IsShown("HudDailyAdventureButton"));
    EXPECT_EQ(Tickets(), Adventure().define_charging);
    EXPECT_TRUE(User().dailyAdventureData->opened);
    TapThroughTutorial("opening");
    // The tutorial's last tap went in: the objective, then the buff tutorial, and only then the clock.
    Play("until DailyAdventure_PopupTargetInfo 20\nwait 1\n" + Shot("objective"));
    EXPECT_FALSE(Adventure().isPlay);
    Play("tap DailyAdventure_PopupTargetInfo/okBtn\ngone DailyAdventure_PopupTargetInfo");
    ASSERT_TRUE(driver->StepUntil(
        [] { return GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_DailyAdventure_Buff); }));
    EXPECT_FALSE(Adventure().isPlay);
    const int gems = User().Cash.Value();
    TapThroughTutorial("buff");
    EXPECT_EQ(User().Cash.Value(), gems);
    // The first run's ad buff came without an ad, and runs.
    ASSERT_FALSE(Adventure().FindAdsBuffData().empty());
    EXPECT_TRUE(Adventure().FindAdsBuffData().front()->isActive.Value());
    ASSERT_TRUE(driver->StepUntil([] { return Adventure().isPlay; }, 5));
    const int left = Adventure().PlayTime();
    Play("wait 3\n" + Shot("clock_runs"));
    EXPECT_LT(Adventure().PlayTime(), left);
}

}  // namespace

namespace {

/// The texts on the screen, each as drawn.
std::vector<std::string> ShownTexts() {
    std::vector<std::string> texts;
    for (const UIProbe::VisibleText& text : UIProbe::Texts()) {
        if (!text.covered) texts.push_back(text.text);
    }
    return texts;
}

}  // namespace

// Hard opens with a normal clear: before it, its tab keeps normal and a toast names what to clear first. A revenue
// short of what hard is made for is warned of before the run, once a day, and the lobby opens on the difficulty of
// the last clear.
TEST_F(AdventureScenarioTest, HardOpensWithANormalClearAndAShortRevenueIsWarnedOfOnceADay) {
    BootSeasoned(1);
    const std::string clearNormal = LocalizeExtention::GetFormat(
        "str_daily_dungeon_popup_2", LocalizeExtention::GetString("str_daily_dungeon_popup_difficulty_1"));
    Play(
        "tap HudDailyAdventureButton\nuntil DailyAdventure_Lobby\nwait 1\ntap tab2\n"
        "until DailyAdventure_ToastMessage 3\nwait 0.3\n" +
        Shot("hard_locked"));
    std::vector<std::string> texts = ShownTexts();
    EXPECT_NE(std::ranges::find(texts, clearNormal), texts.end());
    Play(
        "gone DailyAdventure_ToastMessage 5\ntap DailyAdventure_Lobby/enterBtn\nuntil DailyAdventure_PopupTargetInfo "
        "20");
    EXPECT_EQ(Adventure().difficulty, 1) << "the locked tab left normal selected";

    const auto giveUp = [this] {
        Play(
            "wait 1\ntap DailyAdventure_PopupTargetInfo/okBtn\ngone DailyAdventure_PopupTargetInfo\n"
            "tap HUDDailyAdventure/backBtn\nuntil DailyAdventure_PopupGiveupMessage\nwait 0.5\n"
            "tap DailyAdventure_PopupGiveupMessage/exitBtn\nuntil DailyAdventure_Lobby 30\nwait 1");
    };
    UserDataDailyAdventure& data = *User().dailyAdventureData;
    data.clearDifficulty[Adventure().adventureIdx] = 1;
    giveUp();
    Play("tap tab2\nwait 0.5\ntap DailyAdventure_Lobby/enterBtn\nuntil DailyAdventure_PopupDifficulty 5\nwait 1\n" +
         Shot("warning"));
    EXPECT_FALSE(driver->IsShown("DailyAdventure_PopupTargetInfo")) << "the run waits for the answer";
    Play("tap DailyAdventure_PopupDifficulty/yesBtn\nuntil DailyAdventure_PopupTargetInfo 20");
    EXPECT_EQ(Adventure().difficulty, 2);
    EXPECT_EQ(User().GetRecordValue(Config::RecordKeys::DailyAdventureChallenge), 1);

    // A hard clear since: the lobby opens on hard, and today's warning has been given.
    data.clearDifficulty[Adventure().adventureIdx] = 2;
    data.lastClearDifficulty[Adventure().adventureIdx] = 1;
    giveUp();
    Play(Shot("on_hard") + "\ntap DailyAdventure_Lobby/enterBtn\nuntil DailyAdventure_PopupTargetInfo 20");
    EXPECT_FALSE(driver->IsShown("DailyAdventure_PopupDifficulty"));
    EXPECT_EQ(Adventure().difficulty, 2);
}

// The map's download panel: after a failed download it says so and offers to try again, which measures what is left to
// fetch; with the lobby's art already on the device the lobby shows at once. Its cancel leaves the map.
TEST_F(AdventureScenarioTest, TheMapsDownloadPanelTriesAgainAndShowsTheLobbyWhenNothingIsLeftToFetch) {
    BootSeasoned(1);
    Play("tap HudDailyAdventureButton\nuntil DailyAdventure_Lobby\nwait 1");
    PageContentMap* map = GameRoot::UISystem().GetShownUI<PageContentMap>();
    ASSERT_TRUE(map);
    map->SetDownloadInfo(PageContentMap::States::Error, 0);
    Play("wait 0.5\n" + Shot("download_error"));
    std::vector<std::string> texts = ShownTexts();
    for (const char* key : {"str_title_cdn_error", "str_desc_cdn_error", "str_btn_cdn_again"}) {
        EXPECT_NE(std::ranges::find(texts, LocalizeExtention::GetString(key)), texts.end()) << key;
    }
    Play("tap PageContentMap/confirmBtn\nwait 1");
    texts = ShownTexts();
    EXPECT_EQ(std::ranges::find(texts, LocalizeExtention::GetString("str_title_cdn_error")), texts.end());
    EXPECT_TRUE(driver->IsShown("DailyAdventure_Lobby"));
    // Offered a download again, the player says no.
    map->SetDownloadInfo(PageContentMap::States::Normal, 2048);
    Play("wait 0.5\ntap PageContentMap/cancelBtn\ngone PageContentMap 5");
}

// A quicker cook bought from the upgrades' list shows on the HUD at once: the machine's button tells its new time,
// and the HUD's row of that upgrade offers its next level.
TEST_F(AdventureScenarioTest, AQuickerCookBoughtFromTheListShowsOnTheHudAtOnce) {
    BootSeasoned(2);
    EnterByTaps();
    const auto cooking = [] { return User().CurMode->StageData.FindSlot(1)->ProductionTime; };
    const float before = cooking();
    EXPECT_EQ(LabelText("coolTimeText"), fmt::format("{:.1f}s", before));
    User().CurMode->Money = BigInt(1000);
    // The hot spring's third upgrade is its cook's time.
    Play(
        "tap HUDDailyAdventure/upgradesBtn\nuntil DailyAdventure_PopupUpgrades\nwait 1\n"
        "tap DailyAdventure_PopupUpgrades/buyBtn#3\nwait 0.5\n" +
        Shot("bought_in_list") + "\ntap DailyAdventure_PopupUpgrades/closeBtn\ngone DailyAdventure_PopupUpgrades");
    ASSERT_LT(cooking(), before);
    EXPECT_EQ(LabelText("coolTimeText"), fmt::format("{:.1f}s", cooking()));
    // The HUD's row of the same upgrade offers the next level, at its price.
    Play(Shot("hud_after"));
    const std::vector<std::string> hud = ShownTexts();
    EXPECT_NE(std::ranges::find(hud, "Lv.1/3"), hud.end()) << "the HUD's row still offers the first level";
}

/// The run's screens read whole: the upgrades say what their next level adds, a buff of a minute and a half says so,
/// and tickets bought past the day's read as a count.
TEST_F(AdventureScenarioTest, TheRunsUpgradesBuffsAndTicketsReadWhole) {
    BootSeasoned(1);
    User().SetReward(
        Config::ItemIdx::DailyAdventureTicket,
        Adventure().define_charging + 3 - User().GetItemData(Config::ItemIdx::DailyAdventureTicket)->ItemCount());
    Play("tap HudDailyAdventureButton\nuntil DailyAdventure_Lobby\nwait 1\n" + Shot("lobby"));
    const std::vector<std::string> lobby = ShownTexts();
    const std::string enter = LocalizeExtention::GetString("str_dailyadventure_enter_btn");
    EXPECT_NE(std::ranges::find(lobby, fmt::format("{} {}", enter, Adventure().define_charging + 3)), lobby.end())
        << "the tickets count alone past the day's";
    Play(
        "tap DailyAdventure_Lobby/enterBtn\nuntil DailyAdventure_PopupTargetInfo 20\nwait 1\n"
        "tap DailyAdventure_PopupTargetInfo/okBtn\ngone DailyAdventure_PopupTargetInfo");
    Play("tap HUDDailyAdventure/upgradesBtn\nuntil DailyAdventure_PopupUpgrades\nwait 1\n" + Shot("upgrades"));
    for (const std::string& text : ShownTexts()) EXPECT_EQ(text.find('{'), std::string::npos) << text;
    Play("tap DailyAdventure_PopupUpgrades/closeBtn\ngone DailyAdventure_PopupUpgrades");
    Play("tap HUDDailyAdventure/buffBtn\nuntil DailyAdventure_PopupBuff\nwait 1\n" + Shot("buffs"));
    const std::vector<std::string> buffs = ShownTexts();
    for (const std::string& text : buffs) EXPECT_EQ(text.find('{'), std::string::npos) << text;
    const auto lasts = [&buffs](std::string_view span) {
        return std::ranges::any_of(buffs, [span](const std::string& text) { return text.find(span) != text.npos; });
    };
    EXPECT_TRUE(lasts("for 1m 30s")) << "a buff of 90 seconds";
    EXPECT_FALSE(lasts("for 1 min")) << "a buff of 90 seconds is not one of a minute";
}
