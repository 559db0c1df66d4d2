#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "core/Format.h"
#include "drive/Names.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/Localization.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/progression/BoostSystem.h"
#include "game/progression/MainFoodSystem.h"
#include "game/progression/TreatSystem.h"
#include "game/progression/ui/BoostPopups.h"
#include "game/progression/ui/HitMenu.h"
#include "game/progression/ui/PopupTreat.h"
#include "game/progression/ui/UnifiedTreat.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/ShopSystem.h"
#include "game/tutorial/TutorialRegister.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "support/GameTest.h"

namespace {

class TreatScenarioTest : public GameTest {
protected:
    /// A player past the stage where the hit menu opens, free to feature a dish.
    static ::MainFoodSystem& AtTheHitMenusStage() {
        GameRoot::UserData().mainData->StageData.StageIdx = 8;
        ::MainFoodSystem& food = GameRoot::MainFoodSystem();
        food.Create();
        food.Init(false);
        return food;
    }
    static void OpenTreats() {
        GameRoot::UISystem().OpenUI<PopupTreat>({GameRoot::Lifetime(), [](PopupTreat& popup) { popup.Init(); }});
    }
};

/// A new restaurant's treats, opened from its money, say that they come later right under the revenue, with no empty
/// list between; once rows come, the list holds them.
TEST_F(TreatScenarioTest, BeforeTheTreatsOpenThePopupHasNoEmptyList) {
    const auto gapUnderTheRevenue = [] {
        const std::vector<SceneObject*> revenue = Names::Find("PopupTreat/text_TotalValue");
        const std::vector<SceneObject*> later = Names::Find("PopupTreat/emptyText");
        if (revenue.empty() || later.empty()) return -1.0f;
        // Screen rectangles count up from the foot.
        return Canvas::ScreenRect(*revenue.back()).min.y - Canvas::ScreenRect(*later.back()).max.y;
    };
    struct Case {
        int stage;
        bool rows;
    };
    for (const Case c : {Case{2, false}, Case{10, true}}) {
        SCOPED_TRACE(c.stage);
        BootOnStage(c.stage, 540, 960);
        Play("tap HUDTotal/MoneyBtn\nuntil PopupTreat\nwait 1\n" + Shot(fmt::format("treats_{}", c.stage)));
        EXPECT_EQ(driver->IsShown("PopupTreat/treatScroll"), c.rows);
        if (!c.rows) {
            const float gap = gapUnderTheRevenue();
            EXPECT_GE(gap, 0.0f);
            EXPECT_LT(gap, 40.0f) << "an empty frame stands between the revenue and what says the treats come later";
        }
    }
}

TEST_F(TreatScenarioTest, TheTabsShowOnlyOnceTheHitMenuIsOpenBesideTheTreats) {
    Boot();
    struct Case {
        int stage;
        bool tabs;
    };
    // The treats open on stage 6, the hit menu on stage 7.
    for (const Case& c : {Case{6, false}, Case{8, true}}) {
        SCOPED_TRACE(c.stage);
        GameRoot::UserData().mainData->StageData.StageIdx = c.stage;
        OpenTreats();
        Play("until PopupTreat\nwait 0.5\n" + Shot(fmt::format("tabs_{}", c.stage)));
        EXPECT_EQ(driver->IsShown("treatTab"), c.tabs);
        EXPECT_EQ(driver->IsShown("hitmenuTab"), c.tabs);
        Play("tap PopupTreat/closeBtn\ngone PopupTreat");
    }
}

TEST_F(TreatScenarioTest, ATokenAndGemsEachStartTheirTreat) {
    Boot();
    UserDataSystem& user = GameRoot::UserData();
    // A player past the stage where the tokens open, with a lollipop token and gems.
    user.mainData->StageData.StageIdx = 6;
    user.SetReward(Config::RewardType::Item, static_cast<int>(Config::ItemIdx::BoostX2Treat), 1);
    user.Cash = 200;
    // The button shows by the stage, as it does when the HUD is made.
    GameRoot::UISystem().GetUI<HUDTotal>()->ShowTreatBtn(HUDTotal::TreatsOpen());
    Play("tap HUDTotal/TreatBtn\nuntil PopupTreat\nwait 1\n" + Shot("treats_before"));
    const ::TreatSystem& treats = GameRoot::TreatSystem();
    // A flying token lands on the cell of its own treat, wherever that cell sits.
    const ItemTreat* cell =
        GameRoot::UISystem().GetUI<PopupTreat>()->GetItemTreat(static_cast<int>(Config::ItemIdx::BoostX2Treat));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->Row()->idx, TreatSystem::MoneyBoost_X2);
    const auto lollipop = treats.Find(TreatSystem::MoneyBoost_X2);
    const auto cake = treats.Find(TreatSystem::MoneyBoost_X5);
    ASSERT_TRUE(lollipop && cake);

    Play("tap itemBtn\nwait 0.5");
    EXPECT_EQ(user.GetItemData(Config::ItemIdx::BoostX2Treat)->ItemCount(), 0);
    EXPECT_NEAR(lollipop->remainTimeProperty.Value(), lollipop->treatTable.active_time, 1);
    EXPECT_FLOAT_EQ(GameRoot::BoostSystem().BoostIncreamentValueTopUI.Value(), 2);

    // With the token spent, the lollipop's cell offers gems; the cake's asks for its own price.
    const int gems = user.Cash.Value();
    Play("drag 360 1000 360 400\nwait 1\ntap gemBtn#2\nwait 1\n" + Shot("treats_after"));
    EXPECT_EQ(user.Cash.Value(), gems - cake->treatTable.price);
    EXPECT_GT(cake->remainTimeProperty.Value(), 0);
    EXPECT_FLOAT_EQ(GameRoot::BoostSystem().BoostIncreamentValueTopUI.Value(), 10);

    // Both run on the HUD as tokens with their time: an applied treat opens the holder.
    Play("tap PopupTreat/closeBtn\ngone PopupTreat\nwait 1\n" + Shot("treat_tokens"));
    const std::string screen = Play("screen");
    EXPECT_NE(screen.find("29M"), std::string::npos) << screen;
}

TEST_F(TreatScenarioTest, AFeaturedDishRunsUntilItIsStoppedAndThenCoolsDown) {
    Boot();
    UserDataSystem& user = GameRoot::UserData();
    ::MainFoodSystem& food = AtTheHitMenusStage();
    ASSERT_TRUE(food.EnableSelectMainFood());
    OpenTreats();
    Play("until PopupTreat\nwait 0.5\ntap hitmenuTab\nwait 0.5\n" + Shot("hitmenu") +
         "\ntap marcketingBtn\n"
         "until PopupToastMarcketing\nwait 0.3\n" +
         Shot("hitmenu_toast") + "\ngone PopupToastMarcketing 5");
    EXPECT_EQ(user.CurMode->MainFoodData.SelectFood(), 1);
    Play("wait 5");
    EXPECT_GT(food.ResetTimeProperty.Value(), 0);

    OpenTreats();
    Play("until PopupTreat\nwait 0.5\ntap hitmenuTab\nwait 0.5\ntap stopBtn\nuntil PopupHitMenuStop\n" +
         Shot("hitmenu_stop") + "\ntap CancelBtn\ngone PopupHitMenuStop\nwait 1\n" + Shot("hitmenu_cooling"));
    EXPECT_EQ(user.CurMode->MainFoodData.SelectFood(), -1);
    EXPECT_FALSE(food.EnableSelectMainFood());
    EXPECT_NEAR(food.ResetTimeProperty.Value(), food.hit_menu_cooltime, 2);
}

TEST_F(TreatScenarioTest, TheFeaturedDishsFreeResetShowsTheSkipTicketsOfANoAdsLitePlayer) {
    Boot();
    UserDataSystem& user = GameRoot::UserData();
    ::MainFoodSystem& food = AtTheHitMenusStage();
    // The featured dish has been stopped and cools down.
    user.CurMode->MainFoodData.SelectFoodProperty = -1;
    food.ResetTimeProperty = food.hit_menu_cooltime;
    user.SetReward(Config::ItemIdx::AdSkip, 2);
    struct Case {
        bool lite;
        std::string text;
    };
    const std::string tickets = Format("2/{0}", Morvasta::Define::Value("noads_lite_skip_count"));
    std::string adIcon;
    for (const Case& c : {Case{false, Morvasta::LocalizeExtention::GetString("str_free")}, Case{true, tickets}}) {
        SCOPED_TRACE(c.lite ? "no-ads lite" : "ads");
        GameRoot::ShopSystem().NoAdsLite = c.lite;
        OpenTreats();
        Play("until PopupTreat\nwait 0.5\ntap hitmenuTab\nwait 0.5\n" + Shot(c.lite ? "reset_tickets" : "reset_ad"));
        ASSERT_TRUE(driver->IsShown("coolimeResetBtn"));
        const auto* text = Names::Find("PopupTreat/coolimeResetText").front()->Get<Label>();
        const auto* icon = Names::Find("PopupTreat/coolimeResetIcon").front()->Get<Image>();
        EXPECT_EQ(text->Text(), c.text);
        if (c.lite) {
            EXPECT_NE(icon->Sprite().Name(), adIcon) << "a ticket stands in for the ad";
        } else {
            adIcon = icon->Sprite().Name();
        }
        Play("tap PopupTreat/closeBtn\ngone PopupTreat");
    }
}

TEST_F(TreatScenarioTest, TheHitMenuRowsStopWatchingTheFeaturedDishWithThePopupThatHeldThem) {
    Boot();
    ::MainFoodSystem& food = AtTheHitMenusStage();
    // The rows are made on the treats' tab, hidden, and go with the restaurant's screens.
    OpenTreats();
    Play("until PopupTreat\nwait 0.5");
    std::vector<Ref<ItemMarcketing>> rows;
    for (ItemMarcketing* row :
         GameRoot::UISystem().GetUI<PopupTreat>()->Object().GetAllInChildren<ItemMarcketing>(Search::IncludeInactive)) {
        rows.emplace_back(row);
    }
    ASSERT_FALSE(rows.empty());
    auto& featured = GameRoot::UserData().CurMode->MainFoodData.SelectFoodProperty;
    const int watchers = featured.SubscriberCount();
    GameRoot::InGameSystem().Unload();
    driver->Step(2);
    EXPECT_TRUE(std::ranges::none_of(rows, [](const Ref<ItemMarcketing>& row) { return bool(row); }));
    EXPECT_LE(featured.SubscriberCount(), watchers - static_cast<int>(rows.size())) << "the rows still watch";
    // A change now reaches no row that is gone, which the net would report as an error.
    food.ResetTimeProperty = 30;
    featured = 1;
    driver->Step(2);
    EXPECT_EQ(GameRoot::UserData().CurMode->MainFoodData.SelectFood(), 1);
}

TEST_F(TreatScenarioTest, AnOwnerOfTheAutomaticTreatsSeesThemStartWhenTheTreatsTutorialOfTheQueueEnds) {
    Boot();
    UserDataSystem& user = GameRoot::UserData();
    // Back on the stage where the treats opened, with every other tutorial done.
    const auto opens = Morvasta::ContentsOpen::GetData(static_cast<int>(Config::ContentsOpenType::treat));
    user.mainData->StageData.SetStageIdx(opens->open_stage);
    user.mainData->UpdatedData.Add(opens->open_upgrade_order);
    for (int key = 1; key <= 33; ++key) {
        if (std::to_string(key) != TutorialSystem::Tuto_Treat) user.Tutorial.push_back(std::to_string(key));
    }
    user.Save(true);
    Restart();
    ASSERT_TRUE(driver->StepUntil([] { return GameRoot::TutorialSystem().IsActive(); }, 20));
    GameRoot::TreatSystem().AutoTreat = true;
    const auto unified = GameRoot::TreatSystem().Find(TreatSystem::UnitiedTreatIdx);
    ASSERT_TRUE(unified);
    EXPECT_FALSE(unified->isActive.Value());
    TapThroughTutorial("treats");
    Play("wait 1");
    EXPECT_TRUE(unified->isActive.Value()) << "the automatic treat starts as the tutorial ends";
}

TEST_F(TreatScenarioTest, TheAutomaticTreatsWidgetSellsThemOnceWithTheirGems) {
    Boot();
    UserDataSystem& user = GameRoot::UserData();
    user.mainData->StageData.StageIdx = 7;
    Play("tap HUDTotal/MoneyBtn\nuntil PopupTreat\nwait 1");
    EXPECT_FALSE(driver->IsShown("autoTreatPurchase")) << "the popup does not sell them";
    // The widget is kept for a popup that would: shown, it explains them and sells them.
    SceneObject* widget = GameRoot::UISystem().GetUI<PopupTreat>()->Object().FindDescendant("autoTreatPurchase");
    ASSERT_NE(widget, nullptr);
    widget->SetActive(true);
    Play("wait 0.5\n" + Shot("auto_treat_widget") +
         "\ntap autoTreatPurchase/infoBtn\nuntil PopupTreatAutoInfo\nwait 1\n" + Shot("auto_treat_info") +
         "\nback\ngone PopupTreatAutoInfo");
    const int gems = user.Cash.Value();
    const int bonus = Morvasta::Define::Value("package_auto_candy_gem");
    Play("tap autoTreatPurchase/purchaseBtn\nuntil StoreConfirm\ntap storeBuyBtn\ngone StoreConfirm 10\nwait 3");
    EXPECT_TRUE(GameRoot::TreatSystem().AutoTreat);
    EXPECT_EQ(user.Cash.Value(), gems + bonus);
    EXPECT_FALSE(widget->IsActive()) << "bought, the widget goes";
    EXPECT_TRUE(user.BuyInappIds.Contains(Morvasta::InAppPurchaseManager::AutoTreat_ProductID));
}

TEST_F(TreatScenarioTest, TheTutorialGiftStartsItsTreatAndTheToastRollsTheTimeOn) {
    Boot();
    // The event stage's tutorial hands it over at its end (EventNoticesScenarioTest); here it opens as that step opens
    // it.
    // Given once with no treat running and once while the same treat still runs: the toast rolls from the time
    // left to that time and the gift's.
    const auto gift = GameRoot::TreatSystem().Find(TreatSystem::MoneyBoost_X2);
    ASSERT_NE(gift, nullptr);
    for (const bool running : {false, true}) {
        SCOPED_TRACE(running ? "while it runs" : "with none running");
        const int left = std::max(gift->remainTimeProperty.Value(), 0);
        EXPECT_EQ(left > 0, running);
        GameRoot::UISystem().OpenUI<PopupTutorialBoostGive>(
            {GameRoot::Lifetime(), [](PopupTutorialBoostGive& popup) { popup.Init(); }});
        Play("until PopupTutorialBoostGive\nwait 1\n" + Shot(running ? "boost_gift_running" : "boost_gift") +
             "\ntap confirmBtn\nuntil PopupBoostToast\nwait 0.3\n" +
             Shot(running ? "boost_toast_running" : "boost_toast"));
        const PopupBoostToast* toast = GameRoot::UISystem().GetShownUI<PopupBoostToast>();
        ASSERT_NE(toast, nullptr);
        EXPECT_NEAR(toast->NextRemainTime, left + gift->treatTable.active_time, 2);
        EXPECT_NEAR(gift->remainTimeProperty.Value(), toast->NextRemainTime, 2);
        Play("gone PopupBoostToast 6");
    }
}

TEST_F(TreatScenarioTest, TheUnifiedTreatSlidesInAndItsFifthUseIsAFreeBonus) {
    Boot();
    UserDataSystem& user = GameRoot::UserData();
    // A player past the stage where the treats open, four uses into the bonus cycle.
    user.mainData->StageData.StageIdx = 7;
    user.AddRecordCount(Config::RecordCountKeys::UnifiedTreatCount, 4);
    ::TreatSystem& treats = GameRoot::TreatSystem();
    treats.Init();
    treats.SetDirectAppearanceUnifiedTreat();
    const auto unifiedRow = Morvasta::TreatList::GetData(TreatSystem::UnitiedTreatIdx);
    ASSERT_TRUE(unifiedRow);
    Play("wait 1\n" + Shot("unified_hud") + "\ntap unifiedTreatBtn\nuntil PopupTreatHelicopter\nwait 1");
    // Paid with the item that a tutorial gives, its button is where the tutorial points; the pack's is another.
    UnifiedTreatComponent* cell =
        GameRoot::UISystem().GetUI<PopupTreatHelicopter>()->Object().GetInChildren<UnifiedTreatComponent>();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(GameRoot::TutorialSystem().GetRegister(TutorialIdent::TreatItem), nullptr);
    const auto given = Morvasta::TreatList::Find(
        [](const Morvasta::TreatListData& row) { return row.item_idx == Morvasta::Define::Value("treat_give_item"); });
    ASSERT_TRUE(given);
    cell->Init(*given);
    const TutorialRegister* target = GameRoot::TutorialSystem().GetRegister(TutorialIdent::TreatItem);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Object().Name(), "itemBtn");
    cell->Init(*unifiedRow);
    Play(Shot("unified_popup") + "\ntap bonusInfoBtn\nuntil PopupUnifiedTreatBonusInfo\nwait 0.5\n" +
         Shot("unified_info") +
         "\ntap PopupUnifiedTreatBonusInfo/closeBtn\ngone PopupUnifiedTreatBonusInfo\n"
         "tap bonusBtn\ngone PopupTreatHelicopter\nuntil PopupToastMarcketing\n"
         "wait 0.4\n" +
         Shot("unified_toast"));
    const auto unified = treats.Find(TreatSystem::UnitiedTreatIdx);
    EXPECT_EQ(user.GetRecordCount(Config::RecordCountKeys::UnifiedTreatCount), 5);
    EXPECT_TRUE(unified->isBonusProperty.Value());
    EXPECT_NEAR(unified->remainTimeProperty.Value(), unified->treatTable.bonus_time, 1);
    EXPECT_EQ(treats.UnifiedTreatProperty.Value(), TreatSystem::Status::Hide);
}

/// The unified treat's toast tells which use it announces: a bonus use by its own icon and its larger share for the
/// bonus time, a normal use by the treat's icon, share and active time.
TEST_F(TreatScenarioTest, TheUnifiedTreatToastTellsABonusUseByItsIconShareAndTime) {
    Boot();
    const auto row = Morvasta::TreatList::GetData(TreatSystem::UnitiedTreatIdx);
    ASSERT_TRUE(row);
    ASSERT_GT(row->bonus_value, 0);
    struct Case {
        bool bonus;
        std::string icon;
        int percent;
        int seconds;
    };
    for (const Case& c : {Case{false, row->icon, row->buff_value, row->active_time},
                          Case{true, row->icon + "_Lv2", row->bonus_value * row->buff_value / 100, row->bonus_time}}) {
        SCOPED_TRACE(c.bonus);
        GameRoot::UISystem().OpenUI<PopupToastMarcketing>(
            {GameRoot::Lifetime(), [bonus = c.bonus](PopupToastMarcketing& toast) { toast.ShowTreat(bonus); }});
        Play("until PopupToastMarcketing\nwait 0.3\n" + Shot(c.bonus ? "unified_toast_bonus" : "unified_toast_normal"));
        const std::vector<SceneObject*> icons = Names::Find("PopupToastMarcketing/icon");
        const std::vector<SceneObject*> texts = Names::Find("PopupToastMarcketing/descText");
        ASSERT_FALSE(icons.empty());
        ASSERT_FALSE(texts.empty());
        const Sprite& icon = icons.back()->Get<Image>()->Sprite();
        ASSERT_TRUE(icon) << "no art for " << c.icon;
        EXPECT_EQ(icon.Name(), c.icon);
        const std::string& text = texts.back()->Get<Label>()->Text();
        EXPECT_NE(text.find(fmt::format("{}%", c.percent)), std::string::npos) << text;
        EXPECT_NE(text.find(LocalizeExtention::GetFormat("str_minute", c.seconds / 60)), std::string::npos) << text;
        Play("gone PopupToastMarcketing 5");
    }
}

/// The unified cell's two looks: its backgrounds take the bonus colours and its bonus area glows once the bonus use is
/// due; the area's flash shows the bonus mark and the bonus duration through its relay, and the cell's rays spring out
/// and turn while the treat runs.
TEST_F(TreatScenarioTest, TheUnifiedCellTakesTheBonusColoursAndItsAnimationsRelayTheirEvents) {
    Boot();
    UserDataSystem& user = GameRoot::UserData();
    user.mainData->StageData.StageIdx = 7;
    ::TreatSystem& treats = GameRoot::TreatSystem();
    treats.Init();
    const auto row = Morvasta::TreatList::GetData(TreatSystem::UnitiedTreatIdx);
    ASSERT_TRUE(row);
    GameRoot::UISystem().OpenUI<PopupTreatHelicopter>();
    Play("until PopupTreatHelicopter\nwait 1\n" + Shot("unified_normal"));
    UnifiedTreatComponent& cell =
        *GameRoot::UISystem().GetUI<PopupTreatHelicopter>()->Object().GetInChildren<UnifiedTreatComponent>();
    SceneObject& root = cell.Object();
    const auto colour = [](const char* hex) {
        Color value;
        EXPECT_TRUE(ParseField(hex, value));
        return value;
    };
    const auto background = [&root](const char* name) {
        const SceneObject* object = name ? root.FindDescendant(name) : &root;
        return object->Get<Image>()->color;
    };
    Animator& area = *root.FindDescendant("areaAnim")->Get<Animator>();
    SceneObject& bonusMark = *root.FindDescendant("bonusObj");
    const Label& duration = *root.FindDescendant("defaultTime")->Get<Label>();
    EXPECT_EQ(background(nullptr), colour("#FFF6E3"));
    EXPECT_EQ(background("Img_Bg_Color_03"), colour("#FFE9B8"));
    EXPECT_TRUE(area.IsInState("None"));
    EXPECT_FALSE(bonusMark.IsActive());
    EXPECT_EQ(duration.Text(), Morvasta::MvUtility::GetTimeStringFormattingShort(row->active_time));
    EXPECT_TRUE(root.Get<Animator>()->IsInState("Init")) << "the rays are folded while the treat rests";
    EXPECT_LE(root.FindDescendant("activeTimeObj")->LocalScale().x, 0.01f);

    // The flash of a bonus use coming in shows the mark and the bonus use's whole duration.
    area.PlayFromStart("Active");
    Play("wait 0.5");
    EXPECT_TRUE(bonusMark.IsActive());
    EXPECT_EQ(duration.Text(), Morvasta::MvUtility::GetTimeStringFormattingLong(row->bonus_time));
    EXPECT_EQ(root.FindDescendant("defaultTimeBG")->Get<Image>()->color, colour("#DDF3CF"));

    user.AddRecordCount(Config::RecordCountKeys::UnifiedTreatCount, row->bonus_count);
    cell.RefreshBtn();
    Play("wait 0.5\n" + Shot("unified_bonus_due"));
    EXPECT_EQ(background(nullptr), colour("#FFF1C9"));
    EXPECT_EQ(background("Img_Bg_Tile_Color_02"), colour("#FFC84566"));
    EXPECT_EQ(background("Img_Bg_Color_05"), colour("#FFF1C9"));
    EXPECT_TRUE(area.IsInState("Idle")) << "the area glows while the bonus is due";
    EXPECT_TRUE(root.FindDescendant("bonusBtn")->IsActive());

    // Used elsewhere while the treat popup shows, the cell springs out and takes the remaining time up at its end.
    Play("tap bonusBtn\ngone PopupTreatHelicopter\nwait 1");
    GameRoot::UISystem().OpenUI<PopupTreat>();
    Play("until PopupTreat\nwait 1");
    GameRoot::UISystem().OpenUI<PopupTreatHelicopter>();
    Play("until PopupTreatHelicopter\nwait 1");
    UnifiedTreatComponent& running =
        *GameRoot::UISystem().GetUI<PopupTreatHelicopter>()->Object().GetInChildren<UnifiedTreatComponent>();
    Animator& rays = *running.Object().Get<Animator>();
    EXPECT_TRUE(rays.IsInState("Idle")) << "the rays turn while the treat runs";
    const auto unified = treats.Find(TreatSystem::UnitiedTreatIdx);
    running.ActiveAnim(unified->remainTimeProperty.Value());
    Play("wait 0.1");
    EXPECT_TRUE(rays.IsInState("ActiveAfter"));
    Play("wait 1.5\n" + Shot("unified_after"));
    EXPECT_TRUE(rays.IsInState("Idle"));
    const Label& left = *running.Object().FindDescendant("remainTime")->Get<Label>();
    EXPECT_EQ(left.Text(), Morvasta::MvUtility::GetTimeStringFormattingLong(unified->remainTimeProperty.Value()))
        << "the remaining time is followed again";
}

}  // namespace
