#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/core.h>

#include "core/BigInt.h"
#include "core/BuildInfo.h"
#include "core/EnumNames.h"
#include "core/Files.h"
#include "core/Format.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIProbe.h"

#include "drive/Driver.h"
#include "drive/Names.h"
#include "engine/ui/Canvas.h"
#include "game/collection/ui/PageCostume.h"
#include "game/collection/ui/StaffSkinPageInfo.h"
#include "game/data/Localization.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/events/ui/OneTimeEventBtn.h"
#include "game/events/ui/OneTimeEventPackages.h"
#include "game/events/ui/OneTimeEventPopups.h"
#include "game/events/ui/OneTimeEventShops.h"
#include "game/events/ui/PageCatDayEvent.h"
#include "game/frame/GameRoot.h"
#include "game/frame/Reload.h"
#include "game/frame/TimeSystem.h"
#include "game/minigames/ui/MiniGamePopups.h"
#include "game/progression/Economy.h"
#include "game/progression/Renovation.h"
#include "game/restaurant/facilities/InGameRestaurantDesk.h"
#include "game/restaurant/facilities/InGameRestaurantFront.h"
#include "game/restaurant/facilities/InGameRestaurantPassSection.h"
#include "game/restaurant/facilities/InGameRestaurantSlot.h"
#include "game/restaurant/facilities/InGameRestaurantSlotGroup.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/ui/InGameUpgradeUI.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/OneTimeEventSaveData.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/PagePackage.h"
#include "game/shop/ui/PageShop.h"
#include "game/shop/ui/PopupPurchaseDone.h"
#include "game/shop/ui/ShopContentsCash.h"
#include "game/shop/ui/ShopContentsPackage.h"
#include "game/shop/ui/ShopOnetimeGoodsPack.h"
#include "game/tutorial/TutorialIdent.h"
#include "game/tutorial/TutorialRegister.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/effects/Effects.h"
#include "game/ui/effects/RewardEffectParts.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "game/ui/widgets/Buttons.h"
#include "game/ui/widgets/ItemArticle.h"
#include "support/GameTest.h"
#include "support/PurchaseDoneView.h"

namespace {

/// A player on stage 14 on the second day of a one-time event of the first theme (2026-03-23 to 2026-04-02).
class OneTimeEventScenarioTest : public GameTest {
protected:
    OneTimeEventScenarioTest() { options.now = DateTime{2026, 3, 24, 10, 30}; }

    /// The player's state before the event's gate: its upgrade bought or not, and every other tutorial behind it.
    void Enter(int ordersBought, int stage = kStage) {
        Boot();
        UserDataSystem& user = GameRoot::UserData();
        user.mainData->StageData.SetStageIdx(stage);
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
        // A player back after a long while (the same folder a year on) is welcomed alone: no offer comes with it.
        if (driver->StepUntil([this] { return driver->IsShown("PopupReturnReward"); }, 2)) {
            Play("wait 1\ntap PopupReturnReward/okBtn\ngone PopupReturnReward");
        } else {
            ClosePackageOffer();
        }
    }

    /// On the event with the items of its goal, its opening notice put away.
    void EnterWithItems() {
        Enter(kGateOrder);
        if (const auto* event = Events().CurEvent) {
            User().SetReward(Config::RewardType::Item, event->need_item_idx, BigInt(event->need_item_value));
        }
        Play("until PopupOneTimeEventInfo\ntap PopupOneTimeEventInfo/closeBtn\ngone PopupOneTimeEventInfo");
    }

    static constexpr int kStage = 14;
    static constexpr int kGateOrder = 3;
    static constexpr int kEventItem = 201;
    /// The skins that the two themes' goods sell.
    static constexpr int kEventSkin = 40;
    static constexpr int kOtherThemeSkin = 41;

    /// The guest package and the visiting guests of the first theme.
    static constexpr int kGuestPackage = 55;
    static constexpr int kFirstGuest = 9991001;
    static constexpr int kSecondGuest = 9991002;

    /// The guest that the guest package's offer shows.
    static std::string OfferedGuest() {
        for (CustomerPackageInfo* info : Scene::Get().FindAll<CustomerPackageInfo>()) {
            if (const SceneObject* image = info->Object().FindDescendant("customer")) {
                return image->Get<Image>()->Sprite().Name();
            }
        }
        return {};
    }

    /// Closes what the unlock opens: the event's own tutorial or its opening notice.
    void CloseOpening() {
        Play("wait 1");
        for (const char* popup : {"PopupOneTimeEventInfo", "PopupOneTimeEventOpen"}) {
            if (driver->IsShown(popup)) Play(std::string("tap ") + popup + "/closeBtn\ngone " + popup);
        }
    }
    /// Taps a button of a level's row on the open event page, the list dragged until the row is in sight.
    void TapRow(int level, const char* button) {
        auto* page = GameRoot::UISystem().GetUI<PageCatDayEvent>();
        ASSERT_TRUE(page);
        // The track's final level has a row of its own.
        SceneObject* row =
            page->GetItem(level) ? &page->GetItem(level)->Object() : page->Object().FindDescendant("lastItem");
        ASSERT_TRUE(row) << level;
        SceneObject* target = row->FindDescendant(button);
        ASSERT_TRUE(target) << button;
        const auto centre = [target] {
            const Rect frame = Canvas::ScreenRect(*target);
            return Driver::ShotPoint((frame.min + frame.max) * 0.5f);
        };
        for (int i = 0; i < 8; ++i) {
            const float y = centre().y, height = Screen::Surface().y;
            if (y > height * 0.6f && y < height * 0.9f) break;
            Play(y >= height * 0.9f ? "drag 300 1100 300 900\nwait 1" : "drag 300 900 300 1100\nwait 1");
        }
        driver->Tap(centre());
        Play("wait 0.5");
    }

    static UserDataSystem& User() { return GameRoot::UserData(); }
    static OneTimeEventSystem& Events() { return GameRoot::OneTimeEventSystem(); }
    static int Held() { return User().GetItemData(kEventItem)->ItemCount(); }
    static void Grant(int count) { User().SetReward(Config::RewardType::Item, kEventItem, BigInt(count)); }

    /// An event whose pictures are missing from the content.
    Morvasta::OneTimeEventData unpictured;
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

TEST_F(OneTimeEventScenarioTest, AMachinesStepLevelsBringTheItemUntilTheGuestComesAndThePageCountsIt) {
    // Stage 15 pays its machines' step levels (its machines top out at level 50); the gate stands behind the player.
    Enter(kGateOrder, 15);
    ASSERT_TRUE(Events().IsLockOpen.Value());
    const int need = Events().CurEvent->need_item_value;
    const int each = Morvasta::Define::Value("event_cat_day_machine_value");
    const int gemsEach = Morvasta::Define::Value("machine_levelup_gem");
    ASSERT_GT(each, 0);
    ASSERT_GT(need, 3 * each) << "the first machine's three steps leave the guest locked";
    User().CurMode->Money = BigInt::Pow(BigInt(10), 15);
    const int gems = User().Cash.Value();

    // Each step level reached by holding a machine's level-up button flies the item to the player, with the step's
    // gems; below the first step nothing comes.
    struct Step {
        int machine, level;
    };
    int steps = 0;
    for (const Step step : {Step{1, 9}, Step{1, 10}, Step{1, 25}, Step{1, 50}, Step{2, 10}}) {
        InGameRestaurantSlotGroup& machine =
            *InGameRestaurant::Current()->CurInGameStage->GetSlotGroup(step.machine - 1);
        if (!machine.GetSlot(0)->isAvailable()) {
            machine.Tutorial_OpenSlot();
            Play("wait 1");
            machine.OpenAllBox();
            ASSERT_TRUE(driver->StepUntil([&machine] { return machine.GetSlot(0)->isAvailable(); }, 10));
            driver->Tap(Driver::ShotPoint(Camera::Main()->WorldToScreenPoint(machine.GetSlot(0)->Object().Position())));
        }
        Play("wait 0.5");
        ASSERT_TRUE(machine.upgradeUI && machine.upgradeUI->Object().IsActiveInHierarchy()) << step.machine;
        const Rect frame = Canvas::ScreenRect(*machine.upgradeUI->Object().FindDescendant("buy"));
        const auto slot = User().CurMode->StageData.FindSlot(step.machine);
        driver->HoldWhile(
            Driver::ShotPoint((frame.min + frame.max) * 0.5f), [&] { return slot->Level() < step.level; }, 60);
        ASSERT_EQ(slot->Level(), step.level) << step.machine;
        if (step.level > 9) ++steps;
        Play("wait 2");
        EXPECT_EQ(User().Cash.Value(), gems + steps * gemsEach) << step.machine << " " << step.level;
        if (each * steps >= need) break;
        EXPECT_EQ(Held(), each * steps) << step.machine << " " << step.level;
        EXPECT_EQ(Events().CurUserData->totalItemCount, each * steps);
        EXPECT_TRUE(Events().IsLockOpen.Value());
    }
    Play(Shot("step_levels"));
    // Enough of them opens the event where the player stands, with its tutorial.
    ASSERT_EQ(steps, 4);
    EXPECT_TRUE(Events().IsOpened.Value());
    EXPECT_EQ(Held(), each * steps);
    EXPECT_TRUE(GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_OneTimeEvent));
    Play("until PopupOneTimeEventInfo\nwait 0.5\ntap PopupOneTimeEventInfo/closeBtn\ngone PopupOneTimeEventInfo");

    // The page counts what the machines brought on its feed button.
    Play("tap OneTimeEventBtn\nuntil PageCatDayEvent\nwait 1\n" + Shot("page_counts"));
    EXPECT_EQ(driver->Until("PageCatDayEvent/givePriceText").Get<Label>()->Text(), fmt::format("{}/1", each * steps));
}

TEST_F(OneTimeEventScenarioTest, HoldingFeedRaisesOneLevelAndItsRewardIsClaimedForGood) {
    Enter(kGateOrder);
    Grant(40);
    Play("until PopupOneTimeEventInfo\ntap PopupOneTimeEventInfo/closeBtn\ngone PopupOneTimeEventInfo");
    Play("tap OneTimeEventBtn\nuntil PageCatDayEvent\nwait 3\n" + Shot("page_level1"));
    const auto& record = Events().CurUserData;
    ASSERT_TRUE(record);
    const int held = Held();
    // The first row's claim is where a tutorial may point.
    const TutorialRegister* firstSlot = GameRoot::TutorialSystem().GetRegister(TutorialIdent::CatDay_FirstSlot);
    ASSERT_TRUE(firstSlot && firstSlot->Target);
    EXPECT_EQ(firstSlot->Target->Name(), "freeBtn");
    EXPECT_EQ(firstSlot->Target.Get(),
              GameRoot::UISystem().GetUI<PageCatDayEvent>()->GetItem(1)->Object().FindDescendant("freeBtn"));
    // A press that completes no level lifts the item over the guest.
    Play("tap GiveBtn\nwait 0.2\n" + Shot("feed_rises"));
    const std::string item = ProjectUtility::GetItemImg(kEventItem).Name();
    EXPECT_TRUE(std::ranges::any_of(Scene::Get().FindAll<MlikFeedEffect>(), [&item](const MlikFeedEffect* effect) {
        const Image* icon = effect->Object().GetInChildren<Image>();
        return effect->Object().IsActiveInHierarchy() && icon && icon->Sprite().Name() == item;
    }));
    // Level 1 needs 3 items: a long hold gives them and stops at the level.
    Play("hold GiveBtn 8\nwait 1\n" + Shot("page_level2"));
    EXPECT_EQ(record->CurLv, 2);
    EXPECT_EQ(record->CurPoint, 0);
    EXPECT_EQ(Held(), held - 3);
    // The goods shop's tutorial follows the first level.
    EXPECT_TRUE(GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_OneTimeEventGoods));
    EXPECT_FALSE(driver->IsShown("PageCatDayEvent/shopBtn2")) << "without a store skin, one material shop button";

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

TEST_F(OneTimeEventScenarioTest, ABoughtLevelIsGrantedEvenWhenThePageWentWhileTheStoreAsked) {
    Enter(kGateOrder);
    Grant(40);
    Play("until PopupOneTimeEventInfo\ntap PopupOneTimeEventInfo/closeBtn\ngone PopupOneTimeEventInfo");
    Play("tap OneTimeEventBtn\nuntil PageCatDayEvent\nwait 3");
    const auto& record = Events().CurUserData;
    ASSERT_TRUE(record);
    // Each hold stops at the next level.
    for (int hold = 0; hold < 6 && record->CurLv < 5; ++hold) Play("hold GiveBtn 8\nwait 2");
    ASSERT_GE(record->CurLv, 5) << "level 4, the first that is sold, is reached";
    // The rows are taken in order: 1 to 3 are free, 4 is sold in the store.
    const auto tapRow = [this](int level, const char* button) {
        for (SceneObject* found : Names::Find(button)) {
            const ItemCatDayEvent* row = found->GetInParents<ItemCatDayEvent>();
            if (!row || !row->GetData() || row->GetData()->level != level || !found->IsActiveInHierarchy()) continue;
            const Vec2 point = Driver::ShotPoint(Canvas::ScreenRect(*found).Center());
            Play(fmt::format("tap {} {}\nwait 2", point.x, point.y));
            return;
        }
        FAIL() << "no " << button << " on level " << level;
    };
    for (int level = 1; level <= 3; ++level) {
        // The next row unlocks once the last one's reward has landed.
        Play("wait 3");
        tapRow(level, "freeBtn");
    }
    ASSERT_TRUE(record->IsFinished(3));
    const int gems = User().Cash.Value();
    Play("wait 3");
    tapRow(4, "paidBtn");
    Play("until StoreConfirm\nwait 0.5");
    // A reload takes every screen with it, the page and its rows too.
    ProjectUtility::ReLoadGame(false);
    Play("wait 1\ntap storeBuyBtn\ngone StoreConfirm\nuntil HUDTotal 20\nwait 2");
    ASSERT_TRUE(Events().CurUserData);
    EXPECT_TRUE(Events().CurUserData->IsFinished(4));
    EXPECT_EQ(User().Cash.Value(), gems + 120) << "its gems, once";
}

TEST_F(OneTimeEventScenarioTest, TheDonePopupShowsWhatALevelOfTheTrackGives) {
    Enter(kGateOrder);
    Grant(40);
    ASSERT_TRUE(Events().CurUserData);
    using PurchaseDoneView::Contents, PurchaseDoneView::Shown;
    const Ref<PopupPurchaseDone> popup = PurchaseDoneView::Open(*driver);
    ASSERT_TRUE(popup);
    // The first theme's level 4: 120 gems and five guest cards; level 1: a silver key; no such level: nothing new.
    popup->SetOneTime(4);
    EXPECT_EQ(Shown(*popup), (Contents{{1, 2}, {2, 21}}));
    popup->SetOneTime(1);
    EXPECT_EQ(Shown(*popup), (Contents{{2, 1}}));
    popup->SetOneTime(999);
    EXPECT_EQ(Shown(*popup), (Contents{{2, 1}}));
}

TEST_F(OneTimeEventScenarioTest, AnEventEndingWithItsPageOpenSaysSoAndItsButtonThenOpensTheExchange) {
    Enter(kGateOrder);
    Grant(10);
    Play("until PopupOneTimeEventInfo\ntap PopupOneTimeEventInfo/closeBtn\ngone PopupOneTimeEventInfo");
    Events().CurUserData->CurLv = 2;
    Play("tap OneTimeEventBtn\nuntil PageCatDayEvent\nwait 1");
    TimeSystem::SetCheatTime(DateTime{2026, 4, 1, 23, 59, 58});
    Play("until PopupOneTimeEventEnd 5\nwait 0.5\n" + Shot("end"));
    EXPECT_FALSE(Events().IsOpened.Value());
    EXPECT_TRUE(Events().IsExchange.Value());
    Play("tap PopupOneTimeEventEnd/closeBtn\ngone PopupOneTimeEventEnd\nwait 1");
    Play("tap OneTimeEventBtn\nuntil PopupOneTimeEventGoodsShop\nwait 1\n" + Shot("exchange"));

    // Short of the item for a row, the exchange sells what is missing for gems, and the row is bought with it.
    User().GetItemData(kEventItem)->CountProperty = 4;
    User().Cash = 5000;
    Play("tap PopupOneTimeEventGoodsShop/costBtn\nuntil PopupOneTimeEventEndShop\nwait 1\n" + Shot("exchange_short"));
    Play("tap PopupOneTimeEventEndShop/btn_Buy\ngone PopupOneTimeEventEndShop\nwait 1");
    EXPECT_LT(User().Cash.Value(), 5000);
    EXPECT_GE(Held(), 10) << "the missing six bought";
    Play("tap PopupOneTimeEventGoodsShop/costBtn\nwait 1.5");
    EXPECT_TRUE(Events().ExchangeUserData && Events().ExchangeUserData->PurchaseItems.Contains(2));

    // The exchange over, the button goes.
    Play("tap PopupOneTimeEventGoodsShop/closeBtn\ngone PopupOneTimeEventGoodsShop");
    TimeSystem::SetCheatTime(DateTime{2026, 4, 5, 0, 0, 2}.AddSeconds(-Time::Real()));
    Play("wait 3");
    EXPECT_FALSE(Events().IsExchange.Value());
    EXPECT_FALSE(driver->IsShown("OneTimeEventBtn"));
}

TEST_F(OneTimeEventScenarioTest, TheHudButtonsCaptionsKeepCountingDownAfterARenovation) {
    Enter(kGateOrder);
    Play("until OneTimeEventBtn\nwait 1.5");
    const auto captions = [] {
        std::vector<Label*> found;
        for (OneTimeEventBtn* button : Scene::Get().FindAll<OneTimeEventBtn>()) {
            if (SceneObject* caption = button->Object().FindDescendant("TimeText"))
                found.push_back(caption->Get<Label>());
        }
        for (MiniGameBtn* button : Scene::Get().FindAll<MiniGameBtn>()) {
            if (SceneObject* caption = button->Object().FindDescendant("Time")) found.push_back(caption->Get<Label>());
        }
        return found;
    };
    ASSERT_FALSE(captions().empty());
    for (const Label* caption : captions()) ASSERT_NE(caption->Text(), "");

    // The next stage is set up under the same HUD, and the events are read again with it.
    Renovation::Advance();
    Play("wait 6");
    // What the new stage opens is closed as a player closes it.
    for (int popups = 0; popups < 6 && GameRoot::UISystem().GetOpenPopupCount() > 0; ++popups) Play("back\nwait 1");
    ASSERT_EQ(User().mainData->StageData.StageIdx, kStage + 1);
    ASSERT_TRUE(driver->IsShown("OneTimeEventBtn"));
    ASSERT_FALSE(captions().empty());
    for (Label* caption : captions()) caption->SetText("");
    Play("wait 1.5\n" + Shot("next_stage"));
    for (const Label* caption : captions()) EXPECT_NE(caption->Text(), "") << caption->Object().Parent()->Name();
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

TEST_F(OneTimeEventScenarioTest, TheEventsSkinSellsForItsItemOnceTheGuestsLevelAllows) {
    Enter(kGateOrder);
    Grant(Events().CurEvent->need_item_value);
    Play("until PopupOneTimeEventInfo\ntap PopupOneTimeEventInfo/closeBtn\ngone PopupOneTimeEventInfo");
    const auto skin = Morvasta::StaffSkin::GetData(kEventSkin);
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->unlock_value, Events().CurEvent->idx) << "the skin follows the event running now";
    ASSERT_GE(Events().SkinOpenLevel(), 1);
    Grant(skin->price_value);
    const auto showSkin = [this](int idx) {
        GameRoot::UISystem().GetUI<PageCostume>()->SkinPageInfo()->ItemCB(idx);
        Play("wait 0.5");
    };
    const std::string openTab = "tap ItemBtn\nuntil PageCostume\nwait 0.5\ntap toggle_Skin\nwait 0.8";

    Play(openTab);
    showSkin(kOtherThemeSkin);
    EXPECT_FALSE(driver->IsShown("onetimeBtn")) << "the other theme's skin is not this event's";
    showSkin(kEventSkin);
    Play(Shot("skin_too_early"));
    EXPECT_TRUE(driver->IsShown("area_HudItem"));
    EXPECT_TRUE(driver->IsShown("area_EventLevel"));
    EXPECT_FALSE(driver->IsShown("obj_EventLevel_On"));
    // Below the level its goods open at, the item buys nothing.
    const int held = Held();
    Play("tap list_Buttons\nuntil PopupToastOnetimeLevel\nwait 0.5\n" + Shot("skin_level_toast"));
    EXPECT_FALSE(User().StaffSkinData.IsSkin(kEventSkin));
    EXPECT_EQ(Held(), held);
    // The tab's way to the event.
    Play("wait 2\ntap onetimeBtn\nuntil PageCatDayEvent\nwait 1\ntap PageCatDayEvent/closeBtn\ngone PageCatDayEvent");

    Events().CurUserData->CurLv = Events().SkinOpenLevel() + 1;
    Play(openTab);
    showSkin(kEventSkin);
    EXPECT_TRUE(driver->IsShown("obj_EventLevel_On"));
    Play(Shot("skin_on_sale") + "\ntap list_Buttons\nuntil PopupGetCostumeSkin\nwait 1");
    EXPECT_TRUE(User().StaffSkinData.IsSkin(kEventSkin));
    EXPECT_EQ(Held(), held - skin->price_value);
}

TEST_F(OneTimeEventScenarioTest, AnEvenEventsPagePreviewsTheNextGuestAndCountsDownToItsStart) {
    options.now = DateTime{2026, 4, 14, 10, 30};
    Enter(kGateOrder);
    ASSERT_TRUE(Events().CurEvent);
    const int idx = Events().CurEvent->idx;
    ASSERT_EQ(idx % 2, 0);
    User().SetReward(Config::RewardType::Item, Events().CurEvent->need_item_idx,
                     BigInt(Events().CurEvent->need_item_value));
    Play("until PopupOneTimeEventInfo\ntap PopupOneTimeEventInfo/closeBtn\ngone PopupOneTimeEventInfo");
    Play(
        "tap OneTimeEventBtn\nuntil PageCatDayEvent\nwait 2\ntap customerInfoBtn\nuntil PopupCustomerComingSoon\nwait "
        "1\n" +
        Shot("coming_soon"));
    const auto next = Morvasta::OneTimeEvent::GetData(idx + 1);
    ASSERT_TRUE(next);
    const std::string guest = OneTimeEventTexts::GuestName(next->unique_customer.front());
    const std::string screen = Play("screen");
    EXPECT_NE(screen.find(Morvasta::LocalizeExtention::GetFormat("str_onetime_comingsoon_time_sale", guest)),
              std::string::npos)
        << screen;
}

TEST_F(OneTimeEventScenarioTest, TheMaterialShopSellsItsPackagesWithinTheirLimitAndTheExchangeRecommendsGems) {
    Enter(kGateOrder);
    Grant(Events().CurEvent->need_item_value);
    Play("until PopupOneTimeEventInfo\ntap PopupOneTimeEventInfo/closeBtn\ngone PopupOneTimeEventInfo");
    GameRoot::UISystem().OpenUI<PopupCatDayEventShop>();
    Play("until PopupCatDayEventShop\nwait 1\n" + Shot("material_shop"));
    EXPECT_TRUE(driver->IsShown("iapRoot"));
    // The gem offer's button shows its price, and a tap buys it once.
    const auto gemOffer = Morvasta::OneTimeEventShop::Find([](const Morvasta::OneTimeEventShopData& row) {
        return row.event_type == Events().CurEvent->idx && row.price_type == 1;
    });
    ASSERT_TRUE(gemOffer);
    const SceneObject& gemButton =
        *GameRoot::UISystem().GetUI<PopupCatDayEventShop>()->Object().FindDescendant("cashBuyBtn");
    EXPECT_EQ(gemButton.Get<ButtonIconText>()->GetText()->Text(), std::to_string(gemOffer->cost));
    User().Cash = gemOffer->cost + 5;
    Play("tap cashBuyBtn\nwait 1");
    EXPECT_EQ(User().Cash.Value(), 5);
    // For a player with no-ads lite the ad offer shows the skip tickets in place of the ad, and one stands in for it.
    const auto adLabel = [] { return Names::Find("PopupCatDayEventShop/adRemainAmountText").front()->Get<Label>(); };
    const auto adIcon = [] { return Names::Find("PopupCatDayEventShop/adBuyBtnIcon").front()->Get<Image>(); };
    EXPECT_EQ(adLabel()->Text(), Morvasta::LocalizeExtention::GetString("str_free"));
    GameRoot::ShopSystem().NoAdsLite = true;
    User().SetReward(Config::ItemIdx::AdSkip, 2);
    Play("tap PopupCatDayEventShop/closeBtn\ngone PopupCatDayEventShop");
    GameRoot::UISystem().OpenUI<PopupCatDayEventShop>();
    Play("until PopupCatDayEventShop\nwait 1\n" + Shot("material_shop_tickets"));
    EXPECT_EQ(adLabel()->Text(), Format("2/{0}", Morvasta::Define::Value("noads_lite_skip_count")));
    const std::string ticket = adIcon()->Sprite().Name();
    const int items = Held();
    Play("tap adBuyBtn\nwait 0.3\n" + Shot("material_ad_flies") + "\nwait 2\n" + Shot("material_ad_paid"));
    EXPECT_EQ(Held(), items + 3);
    EXPECT_EQ(User().GetItemData(Config::ItemIdx::AdSkip)->ItemCount(), 1);
    EXPECT_EQ(Events().CurUserData->adCount, 1);
    // Cooling down, the offer shows its ad look again.
    EXPECT_NE(adIcon()->Sprite().Name(), ticket);
    GameRoot::ShopSystem().NoAdsLite = false;
    // The feast: one per visit, its items, gems and tickets granted with it.
    const int held = Held();
    Play("tap $9.99\nuntil StoreConfirm\nwait 0.5\ntap storeBuyBtn\ngone StoreConfirm\nwait 3\n" +
         Shot("feast_bought"));
    EXPECT_EQ(Held(), held + 400);
    EXPECT_EQ(Events().CurUserData->GetPackageBuyCount(3), 1);
    EXPECT_FALSE(driver->IsShown("$9.99")) << "its one purchase of the visit is made";
    EXPECT_TRUE(driver->IsShown("$2.99"));

    // After the event, a shortfall bought for gems: with too few, a gem pack that covers it.
    struct Case {
        int missing;
        int pack;
    };
    for (const Case& c : {Case{100, 1}, Case{161, 2}, Case{900, 2}, Case{50000, 6}}) {
        EXPECT_EQ(ItemShopCash::RecommendedFor(c.missing), c.pack) << c.missing;
    }
    User().Cash = 10;
    GameRoot::UISystem().OpenUI<PopupOneTimeEventEndShop>(
        {GameRoot::Lifetime(), [](PopupOneTimeEventEndShop& shop) { shop.SetInfo(kEventItem, 30); }});
    Play("until PopupOneTimeEventEndShop\nwait 1\n" + Shot("end_shop_short"));
    EXPECT_TRUE(driver->IsShown("obj_Recommand"));
}

TEST_F(OneTimeEventScenarioTest, AnOwnerOfAVisitingGuestIsOfferedTheGuestPackageOnceInEachVisit) {
    Enter(kGateOrder);
    Grant(40);
    Play("until PopupOneTimeEventInfo\ntap PopupOneTimeEventInfo/closeBtn\ngone PopupOneTimeEventInfo");
    // A guest of an earlier visit, and the goods shop's tutorial behind the player.
    User().UniqueCustomerData.SetUniqueCustomer(kFirstGuest, true);
    User().Tutorial.push_back(TutorialSystem::Tuto_OneTimeEventGoods);
    const auto& record = Events().CurUserData;
    ASSERT_TRUE(record);

    // The first item fed on level 1 opens the goods shop, and the guest package's offer with it.
    Play("tap OneTimeEventBtn\nuntil PageCatDayEvent\nwait 2");
    EXPECT_FALSE(driver->IsShown("customerPackages#2/btn_Pack")) << "the page shows the package once an item is spent";
    Play("tap GiveBtn\nuntil PagePackage 3\nwait 1\n" + Shot("guest_package_offer"));
    EXPECT_TRUE(driver->IsShown("GoodsShopBtn"));
    EXPECT_NE(OfferedGuest().find(std::to_string(kFirstGuest)), std::string::npos) << OfferedGuest();
    EXPECT_TRUE(driver->IsShown("remainTime"));
    Play("tap PagePackage/closeBtn\ngone PagePackage\nwait 0.5\n" + Shot("guest_package_button"));
    EXPECT_TRUE(driver->IsShown("customerPackages#2/btn_Pack"));

    // From level 8 on, the offer works towards the second guest.
    record->SetFinish(8);
    Play("tap customerPackages#2/btn_Pack\nuntil PagePackage\nwait 1");
    EXPECT_NE(OfferedGuest().find(std::to_string(kSecondGuest)), std::string::npos) << OfferedGuest();
    const int cards = User().GetItemData(Config::ItemIdx::CustomerUpgradeTicket)->ItemCount();
    Play("tap $4.99\nuntil StoreConfirm\nwait 0.5\ntap storeBuyBtn\ngone StoreConfirm\nwait 3");
    Play("until PopupPurchaseDone 3\ntap PopupPurchaseDone/closeBtn\ngone PopupPurchaseDone\nwait 1\n" +
         Shot("guest_package_bought"));
    EXPECT_EQ(record->GetPackageBuyCount(kGuestPackage), 1);
    EXPECT_EQ(User().GetItemData(Config::ItemIdx::CustomerUpgradeTicket)->ItemCount(), cards + 30);
    EXPECT_FALSE(driver->IsShown("customerPackages#2/btn_Pack")) << "bought once in this visit";
    // Seen again from the guest's details, the page keeps it away.
    Play(
        "tap btnCustomerInfo\nuntil PopupCustomerDetail\nwait 1\ntap PopupCustomerDetail/closeBtn\n"
        "gone PopupCustomerDetail\nwait 0.5");
    EXPECT_FALSE(driver->IsShown("customerPackages#2/btn_Pack"));
    EXPECT_FALSE(driver->IsShown("PagePackage"));
}

TEST_F(OneTimeEventScenarioTest, TheGuestsTabOffersTheGuestPackageOnceEverAndKeepsItsButton) {
    Enter(kGateOrder);
    Grant(Events().CurEvent->need_item_value);
    Play("until PopupOneTimeEventInfo\ntap PopupOneTimeEventInfo/closeBtn\ngone PopupOneTimeEventInfo");
    User().SetReward(Config::RewardType::UniqueCoustomer, kFirstGuest, BigInt(1));
    ASSERT_TRUE(User().UniqueCustomerData.isGetOneTimeCustomer());

    Play(
        "tap AbilityItemBtn\nuntil PageAbility\nwait 1\ntap customerTab\nwait 0.5\ntap toggleOneTime\nuntil "
        "PagePackage 3\nwait 1\n" +
        Shot("tab_chance_offer"));
    EXPECT_EQ(User().GetRecordValue(Config::RecordKeys::ShowCustomerChancePackage), 1);
    Play("tap PagePackage/closeBtn\ngone PagePackage\nwait 0.5\n" + Shot("tab_package_button"));
    EXPECT_TRUE(driver->IsShown("customerPackages#2/btn_Pack"));
    // The chance offer comes once; the button stays, on this tab only.
    Play("tap toggleSpecial\nwait 0.5");
    EXPECT_FALSE(driver->IsShown("customerPackages#2/btn_Pack"));
    Play("tap toggleOneTime\nwait 1");
    EXPECT_FALSE(driver->IsShown("PagePackage"));
    Play("tap customerPackages#2/btn_Pack\nuntil PagePackage\nwait 1");
    const PagePackage* page = GameRoot::UISystem().GetUI<PagePackage>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->PackageIdx, kGuestPackage);
    EXPECT_EQ(page->Location, ShopSystem::InAppPurchaseLocation::collection);
}

TEST_F(OneTimeEventScenarioTest, TheShopSellsTheEventsLargestPackageLeftUntilItsLastDay) {
    Enter(kGateOrder);
    Grant(Events().CurEvent->need_item_value);
    Play("until PopupOneTimeEventInfo\ntap PopupOneTimeEventInfo/closeBtn\ngone PopupOneTimeEventInfo");
    const auto openTab = [this] {
        GameRoot::UISystem().OpenUI<PageShop>(
            {GameRoot::Lifetime(), [](PageShop& page) { page.FocusContents = PageShop::ShopContentsType::Package; }});
        Play("until PageShop\nwait 0.5");
        return static_cast<ShopContentsPackage*>(
            GameRoot::UISystem().GetUI<PageShop>()->Contents(PageShop::ShopContentsType::Package));
    };
    ShopContentsPackage* tab = openTab();
    ASSERT_TRUE(tab->OneTimePack());
    EXPECT_EQ(tab->OneTimePack()->Order(), 3) << "the feast while its one purchase is left";
    tab->ChangePage(tab->PageCount() - 1);
    Play("wait 1\n" + Shot("shop_onetime_feast"));
    EXPECT_TRUE(User().IsReddot(ItemShopOnetimeGoodsPack::ReddotKey(3))) << "new until its buy button is tapped";

    // Bought from the card: its goods and its count. The feast holds all the items the visit asks for, so the
    // card goes with it.
    const int held = Held();
    Play("tap btn_buy\nuntil StoreConfirm\nwait 0.5\ntap storeBuyBtn\ngone StoreConfirm\nwait 2");
    EXPECT_EQ(Held(), held + 400);
    EXPECT_EQ(Events().CurUserData->GetPackageBuyCount(3), 1);
    EXPECT_FALSE(User().IsReddot(ItemShopOnetimeGoodsPack::ReddotKey(3)));
    ASSERT_GE(Events().CurUserData->totalItemCount, Events().totalNeedItemCount);
    EXPECT_FALSE(tab->OneTimePack());
    // Short of the goal again, the basket takes the feast's place; once the baskets are used up, the handful
    // stays for good.
    Events().CurUserData->totalItemCount = 0;
    tab->DrawPackageInfo();
    ASSERT_TRUE(tab->OneTimePack());
    EXPECT_EQ(tab->OneTimePack()->Order(), 2);
    Events().CurUserData->AddPackageBuyCount(2, 2);
    tab->DrawPackageInfo();
    ASSERT_TRUE(tab->OneTimePack());
    EXPECT_EQ(tab->OneTimePack()->Order(), 1);
    tab->ChangePage(tab->PageCount() - 1);
    Play("wait 1\n" + Shot("shop_onetime_handful"));
    EXPECT_FALSE(driver->IsShown("obj_Limit")) << "the handful has no limit";
    Play("tap PageShop/closeBtn\ngone PageShop");

    // Not on the event's last day.
    TimeSystem::SetCheatTime(DateTime{2026, 4, 1, 10, 0});
    Play("wait 1.5");
    tab = openTab();
    EXPECT_FALSE(tab->OneTimePack());
}

TEST_F(OneTimeEventScenarioTest, TheGoodsShopSellsTheEventsStoreSkinAndPointsDownToItsOwnSkin) {
    options.now = DateTime{2026, 4, 14, 10, 30};
    Enter(kGateOrder);
    const auto* event = Events().CurEvent;
    ASSERT_TRUE(event);
    ASSERT_EQ(event->theme, 2);
    const int storeSkin = event->inapp_staff_skin;
    ASSERT_TRUE(Morvasta::StaffSkin::GetData(storeSkin));
    User().SetReward(Config::RewardType::Item, event->need_item_idx, BigInt(event->need_item_value));
    Play("until PopupOneTimeEventInfo\ntap PopupOneTimeEventInfo/closeBtn\ngone PopupOneTimeEventInfo");
    Events().CurUserData->CurLv = 3;
    Play(
        "tap OneTimeEventBtn\nuntil PageCatDayEvent\nwait 1\ntap GoodsShopBtn\nuntil PopupOneTimeEventGoodsShop\nwait "
        "1\n" +
        Shot("goods_store_skin"));
    EXPECT_TRUE(driver->IsShown("skinPack/btnBuy"));
    EXPECT_FALSE(driver->IsShown("objSoldOut"));
    // The theme's own skin, for event items, waits further down the list: the hint says so until it is in sight.
    EXPECT_TRUE(driver->IsShown("skinIconObj"));
    for (int i = 0; i < 4; ++i) Play("drag 360 1000 360 300\nwait 0.5");
    Play(Shot("goods_scrolled_to_skin"));
    EXPECT_FALSE(driver->IsShown("skinIconObj"));

    Play("drag 360 300 360 1100\nwait 0.3\ndrag 360 300 360 1100\nwait 0.3\ndrag 360 300 360 1100\nwait 0.5");
    Play(
        "tap skinPack/btnBuy\nuntil StoreConfirm\nwait 0.5\ntap storeBuyBtn\ngone StoreConfirm\n"
        "until PopupGetCostumeSkin 3\nwait 1\n" +
        Shot("goods_store_skin_bought"));
    EXPECT_TRUE(User().StaffSkinData.IsSkin(storeSkin));
    EXPECT_EQ(User().StaffSkinData.selectSkin, storeSkin) << "the bought skin is put on";
    Play("tap PopupGetCostumeSkin/okBtn\ngone PopupGetCostumeSkin\nwait 0.5");
    EXPECT_TRUE(driver->IsShown("objSoldOut"));
    EXPECT_FALSE(driver->IsShown("skinPack/btnBuy"));
    // Owned, the card shows the skin's details.
    Play("tap btnSoldOut\nuntil PopupCostumeSkinDetail\nwait 0.5");
}

// The goods shop's title names the event, whose name may be long: it stands within its ribbon, shrunk no further than
// a label may, in the longest languages too.
TEST_F(OneTimeEventScenarioTest, TheGoodsShopsTitleStandsWithinItsRibbonInEveryLanguage) {
    options.now = DateTime{2026, 4, 14, 10, 30};
    EnterWithItems();
    const auto* event = Events().CurEvent;
    ASSERT_TRUE(event);
    for (const Config::Language language : {Config::Language::en, Config::Language::es, Config::Language::ja}) {
        SCOPED_TRACE(EnumName(language));
        User().Language = language;
        Events().CurUserData->CurLv = 3;
        User().Save(true);
        Restart();
        Play("wait 3");
        for (int closed = 0; closed < 6 && Names::OpenUIs().size() > 1; ++closed) Play("back\nwait 1");
        Play(
            "tap OneTimeEventBtn\nuntil PageCatDayEvent\nwait 1\ntap GoodsShopBtn\nuntil "
            "PopupOneTimeEventGoodsShop\nwait 1\n" +
            Shot(fmt::format("goods_title_{}", EnumName(language))));
        const SceneObject& shop = GameRoot::UISystem().GetUI<PopupOneTimeEventGoodsShop>()->Object();
        const SceneObject* title = Names::Find("PopupOneTimeEventGoodsShop/titleText").front();
        bool seen = false;
        for (const UIProbe::VisibleText& text : UIProbe::Texts()) {
            if (!text.object->IsWithin(shop)) continue;
            seen = seen || text.object == title;
            EXPECT_FALSE(text.overflows) << "\"" << text.text << "\" is too long for its place";
        }
        EXPECT_TRUE(seen) << "the title shows";
    }
}

// The shop wears the event's picture of its level track by its title, and the skin's goods row says what the skin
// adds; without its picture the shop opens and sells as ever.
TEST_F(OneTimeEventScenarioTest, TheGoodsShopWearsTheEventsPictureAndTheSkinRowItsBonus) {
    Enter(kGateOrder);
    const auto* event = Events().CurEvent;
    ASSERT_TRUE(event);
    Grant(event->need_item_value);
    Play("until PopupOneTimeEventInfo\ntap PopupOneTimeEventInfo/closeBtn\ngone PopupOneTimeEventInfo");
    Events().CurUserData->CurLv = 3;
    Play(
        "tap OneTimeEventBtn\nuntil PageCatDayEvent\nwait 1\ntap GoodsShopBtn\nuntil PopupOneTimeEventGoodsShop\n"
        "wait 1\n" +
        Shot("goods_picture"));
    const auto picture = Names::Find("PopupOneTimeEventGoodsShop/titleImage");
    ASSERT_EQ(picture.size(), 1U);
    EXPECT_TRUE(picture.front()->IsActiveInHierarchy());
    EXPECT_EQ(picture.front()->Get<Image>()->Sprite().Name(), fmt::format("UI_OnetimeEvent_Popup_{}_02", event->theme))
        << "fourteen levels make the second picture";

    const auto skin = Morvasta::StaffSkin::GetData(kEventSkin);
    ASSERT_TRUE(skin);
    int skinRows = 0;
    for (const ItemOneTimeEventGoods* row : Scene::Get().FindAll<ItemOneTimeEventGoods>()) {
        if (!row->Object().IsActiveInHierarchy()) continue;
        const SceneObject* bonus = row->Object().FindDescendant("revenueText");
        ASSERT_TRUE(bonus);
        if (row->rewardType() == static_cast<int>(Config::RewardType::Skin)) {
            ++skinRows;
            EXPECT_TRUE(bonus->IsActiveInHierarchy());
            EXPECT_EQ(bonus->Get<Label>()->Text(), fmt::format("+{}%", skin->ability_value));
        } else {
            EXPECT_FALSE(bonus->IsActiveInHierarchy()) << "only a skin adds to the revenue";
        }
    }
    EXPECT_EQ(skinRows, 1);

    Play("tap PopupOneTimeEventGoodsShop/closeBtn\ngone PopupOneTimeEventGoodsShop");
    unpictured = *event;
    unpictured.atlas_Idx = 99;
    GameRoot::UISystem().OpenUI<PopupOneTimeEventGoodsShop>(
        {GameRoot::Lifetime(), [this](PopupOneTimeEventGoodsShop& shop) { shop.Init(&unpictured); }});
    Play("until PopupOneTimeEventGoodsShop\nwait 1\n" + Shot("goods_without_picture"));
    EXPECT_FALSE(driver->IsShown("PopupOneTimeEventGoodsShop/titleImage"));
    const int held = Held();
    Play("tap PopupOneTimeEventGoodsShop/costBtn\nwait 1.5");
    EXPECT_LT(Held(), held) << "it sells as ever";
    Play("tap PopupOneTimeEventGoodsShop/closeBtn\ngone PopupOneTimeEventGoodsShop");
}

TEST_F(OneTimeEventScenarioTest, AFreeGoodsRowOfTheMiddleLevelsIsFollowedByAnInterstitial) {
    options.now = DateTime{2026, 4, 14, 10, 30};
    EnterWithItems();
    const auto* event = Events().CurEvent;
    ASSERT_TRUE(event);
    Events().CurUserData->CurLv = 6;
    // The theme's free row, moved into the window of levels that the interstitial follows, and back.
    const auto free = Morvasta::OneTimeEventGoodsShop::Find(
        [event](const auto& row) { return row.event_theme == event->theme && row.cost <= 0; });
    ASSERT_TRUE(free);
    auto& level = const_cast<int&>(free->open_lv);
    const int kept = level;
    for (const int at : {kept, Morvasta::Define::Value("onetime_interstial_start_reward_openlv")}) {
        SCOPED_TRACE(at);
        level = at;
        Events().CurUserData->PurchaseItems.Clear();
        Play(
            "tap OneTimeEventBtn\nuntil PageCatDayEvent\nwait 1\ntap GoodsShopBtn\nuntil "
            "PopupOneTimeEventGoodsShop\nwait 1");
        Play("tap PopupOneTimeEventGoodsShop/freeBtn\nwait 1");
        const bool shown = driver->StepUntil([this] { return driver->IsShown("AdStandIn"); }, 3);
        EXPECT_EQ(shown, at != kept) << "only a free row of the middle levels";
        if (shown) Play("wait 1\n" + Shot("interstitial") + "\ntap AdStandIn/closeBtn\ngone AdStandIn 8");
        Play("wait 1");
        for (const char* popup : {"PopupOneTimeEventGoodsShop", "PageCatDayEvent"}) {
            if (driver->IsShown(popup)) Play(std::string("tap ") + popup + "/closeBtn\ngone " + popup);
        }
    }
    level = kept;
}

TEST_F(OneTimeEventScenarioTest, BesideTheFeedButtonAPlusOpensTheMaterialShopWhileTheEventCanUseMoreItems) {
    // The second theme sells its skin in the store.
    options.now = DateTime{2026, 4, 14, 10, 30};
    EnterWithItems();
    const auto* event = Events().CurEvent;
    ASSERT_TRUE(event && event->theme == 2);
    Play("tap OneTimeEventBtn\nuntil PageCatDayEvent\nwait 1");
    EXPECT_FALSE(driver->IsShown("PageCatDayEvent/shopBtn2")) << "not before the first level";
    Play("tap PageCatDayEvent/closeBtn\ngone PageCatDayEvent");

    Events().CurUserData->CurLv = 3;
    Play("tap OneTimeEventBtn\nuntil PageCatDayEvent\nwait 1\n" + Shot("plus"));
    ASSERT_TRUE(driver->IsShown("PageCatDayEvent/shopBtn2"));
    Play(
        "tap PageCatDayEvent/shopBtn2\nuntil PopupCatDayEventShop\nwait 0.5\ntap PopupCatDayEventShop/closeBtn\n"
        "gone PopupCatDayEventShop\ntap PageCatDayEvent/closeBtn\ngone PageCatDayEvent");

    // Every item that the levels and the goods take collected: the plus goes.
    Events().CurUserData->totalItemCount = Events().totalNeedItemCount;
    Play("tap OneTimeEventBtn\nuntil PageCatDayEvent\nwait 1");
    EXPECT_FALSE(driver->IsShown("PageCatDayEvent/shopBtn2"));
}

TEST_F(OneTimeEventScenarioTest, APaidLevelHoldsBackTheNextUntilBoughtAndTheLastGivesTheGuestOrItsCards) {
    Enter(kGateOrder);
    Grant(Events().CurEvent->need_item_value);
    CloseOpening();
    OneTimeEventSaveData& record = *Events().CurUserData;
    // Fed into the second group with the first one's levels 4 to 7 unclaimed: the page opens on the first group, where
    // the next claim waits. The fourth level is sold in the store.
    record.CurLv = 9;
    record.EndSteps = {1, 2, 3};
    Play("tap OneTimeEventBtn\nuntil PageCatDayEvent\nwait 1.5\n" + Shot("paid_row"));
    EXPECT_EQ(GameRoot::UISystem().GetUI<PageCatDayEvent>()->NowGroup(), 1);
    TapRow(5, "freeBtn");
    EXPECT_FALSE(record.IsFinished(5)) << "the paid level comes first";

    // A purchase given up changes nothing; bought, the level pays and the next one is free to take.
    const int gems = User().Cash.Value();
    TapRow(4, "paidBtn");
    Play("until StoreConfirm\nwait 0.3\ntap storeCancelBtn\ngone StoreConfirm\nwait 1");
    EXPECT_FALSE(record.IsFinished(4));
    EXPECT_EQ(User().Cash.Value(), gems);
    TapRow(4, "paidBtn");
    // Each claim that unlocks the next row holds the page still while its reward flies and the row opens.
    Play("until StoreConfirm\nwait 0.3\ntap storeBuyBtn\ngone StoreConfirm\nwait 5");
    EXPECT_TRUE(record.IsFinished(4));
    EXPECT_EQ(User().Cash.Value(), gems + 120);
    TapRow(5, "freeBtn");
    Play("wait 5");
    TapRow(6, "freeBtn");
    Play("wait 5");
    EXPECT_TRUE(record.IsFinished(5) && record.IsFinished(6));

    // The group's last level brings its guest.
    ASSERT_FALSE(User().UniqueCustomerData.IsUniqueCustomer(kFirstGuest));
    TapRow(7, "freeBtn");
    Play("wait 2\n" + Shot("guest_row_taken"));
    EXPECT_TRUE(record.IsFinished(7));
    EXPECT_TRUE(User().UniqueCustomerData.IsUniqueCustomer(kFirstGuest));

    // The track goes on below the first group's guest: the next reached level is taken without leaving the page.
    Play("wait 2");
    for (const char* popup : {"PopupGetUniqueCustomerMsg", "PopupCustomerDetail"}) {
        if (driver->IsShown(popup)) Play(std::string("tap ") + popup + "/closeBtn\ngone " + popup);
    }
    Play("wait 1");
    TapRow(8, "freeBtn");
    Play("wait 3\n" + Shot("second_group_row_taken"));
    EXPECT_TRUE(record.IsFinished(8));

    // A guest owned already comes as its cards.
    if (driver->IsShown("PageCatDayEvent")) Play("tap PageCatDayEvent/closeBtn\ngone PageCatDayEvent");
    User().UniqueCustomerData.SetUniqueCustomer(kSecondGuest, true);
    record.CurLv = 15;
    record.EndSteps = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    const int cards = User().GetItemData(Config::ItemIdx::CustomerUpgradeTicket)->ItemCount();
    Play("tap OneTimeEventBtn\nuntil PageCatDayEvent\nwait 1.5");
    // Every level reached, the page offers what is left in the goods shop.
    for (const char* popup : {"PopupOneTimeEventGoodsShop", "PagePackage"}) {
        if (driver->IsShown(popup)) Play(std::string("tap ") + popup + "/closeBtn\ngone " + popup + "\nwait 0.5");
    }
    EXPECT_EQ(GameRoot::UISystem().GetUI<PageCatDayEvent>()->NowGroup(), 2);
    TapRow(14, "freeBtn");
    Play("wait 2\n" + Shot("cards_row_taken"));
    EXPECT_TRUE(record.IsFinished(14));
    EXPECT_EQ(User().GetItemData(Config::ItemIdx::CustomerUpgradeTicket)->ItemCount(),
              cards + Morvasta::Define::ValueOr("customer_ticket_item_payments", 5));
}

TEST_F(OneTimeEventScenarioTest, AMonthAYearAndThreeYearsOnAVisitRunsOrIsOnItsWay) {
    for (const DateTime when :
         {DateTime{2026, 4, 24, 10, 30}, DateTime{2027, 3, 24, 10, 30}, DateTime{2029, 3, 24, 10, 30}}) {
        driver.reset();
        options.now = when;
        Enter(kGateOrder);
        const auto* event = Events().CurEvent;
        ASSERT_TRUE(event) << when.ToString();
        const bool running = Events().IsLockOpen.Value() || Events().IsOpened.Value();
        const bool coming = Events().IsSoonOpen.Value() || Events().StartTimeProperty.Value() > 0;
        EXPECT_TRUE(running || coming) << when.ToString();
        // Whichever it is, the calendar's dates around the clock hold it.
        EXPECT_LE(TimeSystem::GetConvertUSTimeFromString(event->start_date), when.AddDays(21)) << when.ToString();
        EXPECT_GE(TimeSystem::GetConvertUSTimeFromString(event->end_date), when) << when.ToString();
        if (running) {
            EXPECT_TRUE(driver->IsShown("OneTimeEventBtn")) << when.ToString();
        }
    }
}

TEST_F(OneTimeEventScenarioTest, TheShopsAdsPayOnceEvenWhenTheGameReloadedWhileTheyPlayed) {
    options.app.settings = {"ads.seconds=2"};
    Enter(kGateOrder);
    Grant(Events().CurEvent->need_item_value + 20);
    CloseOpening();
    Events().CurUserData->CurLv = 2;
    const auto watchAfterReload = [this](const std::string& ad) {
        Play(ad + "\nuntil AdStandIn");
        // A reload takes the shop and the page with it.
        ProjectUtility::ReLoadGame(false);
        Play("wait 3\ntap collectBtn\ngone AdStandIn\nuntil HUDTotal 20\nwait 2");
    };
    // The goods shop's ad, once its row is sold out: ten gems.
    Play(
        "tap OneTimeEventBtn\nuntil PageCatDayEvent\nwait 1\ntap GoodsShopBtn\nuntil PopupOneTimeEventGoodsShop\nwait "
        "1\ntap PopupOneTimeEventGoodsShop/costBtn\nwait 1.5\ntap PopupOneTimeEventGoodsShop/costBtn\nwait 1.5");
    const int gems = User().Cash.Value();
    watchAfterReload("tap PopupOneTimeEventGoodsShop/adsBtn");
    EXPECT_EQ(User().Cash.Value(), gems + 10);
    // The material shop's first ad: three of the item, and its count.
    Play(
        "tap OneTimeEventBtn\nuntil PageCatDayEvent\nwait 1\ntap PageCatDayEvent/shopBtn\nuntil "
        "PopupCatDayEventShop\nwait 1");
    const int held = Held();
    watchAfterReload("tap PopupCatDayEventShop/adBuyBtn");
    EXPECT_EQ(Held(), held + 3);
    EXPECT_EQ(Events().CurUserData->adCount, 1);
}

TEST_F(OneTimeEventScenarioTest, SoldOutGoodsOfferTheirAdOnceAndTheAdsAndDaysOfTheVisitWaitTheirTime) {
    Enter(kGateOrder);
    Grant(Events().CurEvent->need_item_value + 20);
    CloseOpening();
    OneTimeEventSaveData& record = *Events().CurUserData;
    record.CurLv = 2;
    const auto later = [](int seconds) { TimeSystem::SetCheatTime(TimeSystem::TimeUTC().AddSeconds(seconds)); };
    const auto watchAd = [this] { Play("until AdStandIn\nwait 6\ntap collectBtn\ngone AdStandIn\nwait 1"); };

    // Thirty gems for ten of the item, twice; then an ad once for ten more; then the row is gone.
    Play(
        "tap OneTimeEventBtn\nuntil PageCatDayEvent\nwait 1\ntap GoodsShopBtn\nuntil PopupOneTimeEventGoodsShop\nwait "
        "1");
    const int gems = User().Cash.Value();
    Play("tap PopupOneTimeEventGoodsShop/costBtn\nwait 1.5\ntap PopupOneTimeEventGoodsShop/costBtn\nwait 1.5");
    EXPECT_EQ(User().Cash.Value(), gems + 60);
    ASSERT_TRUE(driver->IsShown("PopupOneTimeEventGoodsShop/adsBtn")) << "sold out, it offers its ad";
    Play("tap PopupOneTimeEventGoodsShop/adsBtn");
    watchAd();
    EXPECT_EQ(User().Cash.Value(), gems + 70);
    EXPECT_FALSE(driver->IsShown("PopupOneTimeEventGoodsShop/adsBtn"));
    Play(
        "tap PopupOneTimeEventGoodsShop/closeBtn\ngone PopupOneTimeEventGoodsShop\ntap GoodsShopBtn\n"
        "until PopupOneTimeEventGoodsShop\nwait 1");
    EXPECT_FALSE(driver->IsShown("PopupOneTimeEventGoodsShop/adsBtn")) << "for good";
    Play("tap PopupOneTimeEventGoodsShop/closeBtn\ngone PopupOneTimeEventGoodsShop");

    // The material shop's ads pay 3, 4 and 5 of the item, each after the cool-down of the one before; then none.
    Play("tap PageCatDayEvent/shopBtn\nuntil PopupCatDayEventShop\nwait 1");
    for (const int amount : {3, 4, 5}) {
        const int held = Held();
        Play("tap PopupCatDayEventShop/adBuyBtn");
        watchAd();
        EXPECT_EQ(Held(), held + amount);
        Play("tap PopupCatDayEventShop/adBuyBtn\nwait 0.5");
        EXPECT_FALSE(driver->IsShown("AdStandIn")) << "cooling down";
        later(301);
        Play("wait 2");
    }
    Play(Shot("material_ads_done"));
    EXPECT_NE(Play("screen").find("\"0/3\""), std::string::npos);
    Play("tap PopupCatDayEventShop/adBuyBtn\nwait 0.5");
    EXPECT_FALSE(driver->IsShown("AdStandIn"));
    Play("tap PopupCatDayEventShop/closeBtn\ngone PopupCatDayEventShop");

    // The second day of attendance waits for nine in the morning.
    ASSERT_EQ(record.attendance_Count, 1);
    Play("tap PageCatDayEvent/btnAttendance\nuntil PageOneTimeAttendance\nwait 1\n" + Shot("attendance_day1"));
    EXPECT_FALSE(driver->IsShown("PageOneTimeAttendance/btnReward#2")) << "only the first day offers its button";
    EXPECT_TRUE(driver->IsShown("PageOneTimeAttendance/Tile")) << "the visit's scene heads its days";
    EXPECT_FALSE(record.attendance_Reward.Contains(2));
    Play("tap PageOneTimeAttendance/closeBtn\ngone PageOneTimeAttendance");
    TimeSystem::SetCheatTime(DateTime{2026, 3, 25, 9, 0, 1}.AddSeconds(-Time::Real()));
    Play("wait 2\ntap PageCatDayEvent/btnAttendance\nuntil PageOneTimeAttendance\nwait 1");
    EXPECT_EQ(record.attendance_Count, 2);
    Play("tap PageOneTimeAttendance/btnReward#2\nwait 1\n" + Shot("attendance_day2"));
    EXPECT_TRUE(record.attendance_Reward.Contains(2));
    // The first day's button is what a tutorial points at.
    const SceneObject* first = GameRoot::TutorialSystem().ResolveTarget(TutorialIdent::OneTimeEventAttendanceReward);
    EXPECT_TRUE(first && first->Name() == "btnReward");

    // Left open over the next nine o'clock, the next day's row turns from its countdown to its button in place.
    TimeSystem::SetCheatTime(DateTime{2026, 3, 26, 8, 59, 57}.AddSeconds(-Time::Real()));
    Play("wait 5\n" + Shot("attendance_day3"));
    ASSERT_EQ(record.attendance_Count, 3);
    EXPECT_NE(Play("screen").find("\"Days visited: 3\""), std::string::npos) << "the page counts the day too";
    // Day 1's button, still untaken, comes first; then day 3's, and the third day's accumulated reward.
    Play("tap PageOneTimeAttendance/btnReward#2\nwait 1");
    EXPECT_TRUE(record.attendance_Reward.Contains(3));
    Play("tap PageOneTimeAttendance/btnReward#2\nwait 1");
    EXPECT_TRUE(record.attendance_TotalReward.Contains(3));
}

// The attendance tutorial opens the days; as they close their icon flies to the event page's button, which waits for
// it, or, with the page closed, to the origin.
TEST_F(OneTimeEventScenarioTest, TheAttendanceTutorialsIconFliesToTheEventPagesButtonOrWithThePageClosedToTheOrigin) {
    EnterWithItems();
    ASSERT_TRUE(Events().CurEvent);
    for (const bool pageOpen : {false, true}) {
        SCOPED_TRACE(pageOpen ? "page open" : "page closed");
        if (pageOpen) Play("tap OneTimeEventBtn\nuntil PageCatDayEvent\nwait 1");
        std::erase(User().Tutorial, std::string(TutorialSystem::Tuto_OneTimeEvent_Attendance));
        GameRoot::TutorialSystem().StartTutorial(TutorialSystem::Tuto_OneTimeEvent_Attendance);
        Play("until PageOneTimeAttendance\nwait 1\ntap PageOneTimeAttendance/closeBtn");
        // Other flights may be on their way: the day's reward, say.
        const auto flight = []() -> const GoodEffect* {
            for (const GoodEffect* effect : GameRoot::UISystem().UIRootT->GetAllInChildren<GoodEffect>()) {
                for (const Image* image : effect->Object().GetAllInChildren<Image>()) {
                    if (image->Sprite().Name() == "OneTimeEvent_Icon_Attendance") return effect;
                }
            }
            return nullptr;
        };
        ASSERT_TRUE(driver->StepUntil([&] { return flight() != nullptr; }, 2)) << "the icon flies";
        PageCatDayEvent* page = GameRoot::UISystem().GetShownUI<PageCatDayEvent>();
        ASSERT_EQ(page != nullptr, pageOpen);
        if (page) {
            EXPECT_FALSE(driver->IsShown("PageCatDayEvent/btnAttendance")) << "until the icon lands";
        }
        Vec2 last;
        for (int frame = 0; frame < 600 && flight(); ++frame) {
            last = flight()->Object().Position();
            driver->Step();
        }
        ASSERT_FALSE(flight()) << "it lands";
        const Vec2 end = page ? page->GetAttendanceBtnPos() : Vec2{0, 0};
        EXPECT_LT(Distance(last, end), 2.0f) << last.x << ", " << last.y;
        if (page) {
            EXPECT_TRUE(driver->IsShown("PageCatDayEvent/btnAttendance"));
        }
    }
}

TEST_F(OneTimeEventScenarioTest, EachThemesGuestGrowsThroughItsLooksAsItsLevelsStepUp) {
    // The second theme's visit, then the first's three weeks on: each at its first level, in its third step and fed to
    // the top.
    options.now = DateTime{2026, 4, 14, 10, 30};
    Enter(kGateOrder);
    for (const int theme : {2, 1}) {
        if (theme == 1) {
            TimeSystem::SetCheatTime(DateTime{2026, 5, 5, 10, 30}.AddSeconds(-Time::Real()));
            Events().CheckEvent();
            Play("wait 2");
        }
        const auto* event = Events().CurEvent;
        ASSERT_TRUE(event && event->theme == theme);
        if (!Events().IsOpened.Value()) {
            User().SetReward(Config::RewardType::Item, event->need_item_idx, BigInt(event->need_item_value));
            CloseOpening();
        }
        ASSERT_TRUE(Events().IsOpened.Value());
        std::string before;
        for (const int level : {1, 9, 15}) {
            Events().CurUserData->CurLv = level;
            Play("tap OneTimeEventBtn\nuntil PageCatDayEvent\nwait 1.5");
            for (const char* popup : {"PopupOneTimeEventGoodsShop", "PopupIAPStaffSkin", "PagePackage"}) {
                if (driver->IsShown(popup))
                    Play(std::string("tap ") + popup + "/closeBtn\ngone " + popup + "\nwait 0.5");
            }
            Play(Shot(fmt::format("theme{}_level{}", theme, level)));
            const auto* page = GameRoot::UISystem().GetUI<PageCatDayEvent>();
            ASSERT_TRUE(page);
            // One look of the guest stands on the page, another at each of these levels.
            std::vector<std::string> shown;
            const std::function<void(const SceneObject&)> look = [&](const SceneObject& object) {
                if (object.Name().starts_with("Grade_") && object.IsActiveInHierarchy()) shown.push_back(object.Name());
                for (const SceneObject* child : object.Children()) look(*child);
            };
            look(page->Object());
            ASSERT_EQ(shown.size(), 1u) << theme << " " << level;
            EXPECT_NE(shown.front(), before) << theme << " " << level;
            before = shown.front();
            Play("tap PageCatDayEvent/closeBtn\ngone PageCatDayEvent");
        }
    }
}

TEST_F(OneTimeEventScenarioTest, EachOfTheVisitsRedDotsLightsAndClearsByTaps) {
    using Category = GameNotificationSystem::NotificationCategory;
    Enter(kGateOrder);
    // Only what the guest comes for: level 1 takes three, level 2 four, and level 3 more than are left.
    Grant(Events().CurEvent->need_item_value);
    CloseOpening();
    Play("tap OneTimeEventBtn\nuntil PageCatDayEvent\nwait 1");

    // Each flag and the dot that shows it on the page.
    struct Dot {
        Category category;
        const char* shown;
    };
    const Dot dots[] = {
        {Category::OneTimeLevelUpAvailable, nullptr},
        {Category::CatDayReward, "InstObj/reddots"},
        {Category::OneTimeEventGoodsShop, "PageCatDayEvent/goodsReddot"},
        {Category::OneTimeEventAtt, "PageCatDayEvent/attendanceReddot"},
        {Category::CatDayAd, "PageCatDayEvent/adShopReddot"},
    };
    const auto watchAd = [this] { Play("until AdStandIn\nwait 6\ntap collectBtn\ngone AdStandIn\nwait 1"); };
    // What the player taps, and the dots lit afterwards.
    struct Step {
        const char* what;
        std::function<void()> taps;
        std::vector<Category> lit;
    };
    const Step steps[] = {
        {"at the first level", [] {}, {Category::OneTimeEventAtt, Category::CatDayAd}},
        {"the first day claimed",
         [&] {
             Play(
                 "tap PageCatDayEvent/btnAttendance\nuntil PageOneTimeAttendance\nwait 1\n"
                 "tap PageOneTimeAttendance/btnReward\nwait 1.5\ntap PageOneTimeAttendance/closeBtn\n"
                 "gone PageOneTimeAttendance");
         },
         {Category::CatDayAd}},
        {"level 1 done",
         [&] { Play("hold GiveBtn 6\nwait 1"); },
         {Category::OneTimeLevelUpAvailable, Category::CatDayReward, Category::OneTimeEventGoodsShop,
          Category::CatDayAd}},
        {"its reward claimed",
         [&] { Play("tap InstObj/freeBtn\nwait 2"); },
         {Category::OneTimeLevelUpAvailable, Category::OneTimeEventGoodsShop, Category::CatDayAd}},
        {"the free goods taken",
         [&] {
             Play(
                 "tap GoodsShopBtn\nuntil PopupOneTimeEventGoodsShop\nwait 1\ntap PopupOneTimeEventGoodsShop/freeBtn\n"
                 "wait 1.5\ntap PopupOneTimeEventGoodsShop/closeBtn\ngone PopupOneTimeEventGoodsShop");
         },
         {Category::OneTimeLevelUpAvailable, Category::CatDayAd}},
        {"level 2 done, too few for level 3",
         [&] { Play("hold GiveBtn 6\nwait 1"); },
         {Category::CatDayReward, Category::CatDayAd}},
        // The ad's items are enough for level 3.
        {"the material shop's ad watched",
         [&] {
             Play("tap PageCatDayEvent/shopBtn\nuntil PopupCatDayEventShop\nwait 1\ntap PopupCatDayEventShop/adBuyBtn");
             watchAd();
             Play("tap PopupCatDayEventShop/closeBtn\ngone PopupCatDayEventShop");
         },
         {Category::CatDayReward, Category::OneTimeLevelUpAvailable}},
    };
    auto& flags = GameRoot::GameNotification();
    for (const Step& step : steps) {
        step.taps();
        Play("wait 1");
        for (const Dot& dot : dots) {
            const bool lit = std::ranges::find(step.lit, dot.category) != step.lit.end();
            const auto flag = flags.GetData(dot.category);
            ASSERT_TRUE(flag) << static_cast<int>(dot.category);
            EXPECT_EQ(flag->on.Value(), lit) << step.what << ": flag " << static_cast<int>(dot.category);
            if (dot.shown) {
                EXPECT_EQ(driver->IsShown(dot.shown), lit) << step.what << ": " << dot.shown;
            }
        }
    }
    Play(Shot("dots_end"));
}

TEST_F(OneTimeEventScenarioTest, TheLevelSkipOfferSellsTheReachedLevelsRewardsAtOnceAndMarksThemTaken) {
    Enter(kGateOrder);
    Grant(Events().CurEvent->need_item_value);
    CloseOpening();
    // Levels 1 to 4 reached, only the first taken: the offer covers 2 to 4, whose fourth is sold in the store.
    OneTimeEventSaveData& record = *Events().CurUserData;
    record.CurLv = 5;
    record.EndSteps = {1};
    // Nothing in the game opens it: it is opened by its class.
    GameRoot::UISystem().OpenUI<PopupOneTimeEventAttention>();
    Play("until PopupOneTimeEventAttention\nwait 1.5\n" + Shot("level_skip"));
    auto* popup = GameRoot::UISystem().GetUI<PopupOneTimeEventAttention>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->MinLevel(), 1);
    EXPECT_EQ(popup->MaxLevel(), 4);
    // Equal rewards of several levels come as one: a ticket of level 2, 2 + 5 of the cards, the fourth's gems.
    const auto& rewards = popup->Rewards().GetList();
    ASSERT_EQ(rewards.size(), 3u);
    EXPECT_EQ(rewards[1].idx, 21);
    EXPECT_EQ(rewards[1].value, 7);
    const std::string screen = Play("screen");
    EXPECT_NE(screen.find(ProjectUtility::GetInappPrice("vriskorn_onetime_level_01")), std::string::npos) << screen;

    // A purchase given up changes nothing; bought, the levels are taken and their rewards given.
    const int gems = User().Cash.Value();
    Play("tap PopupOneTimeEventAttention/btn_Buy\nuntil StoreConfirm\nwait 0.3\ntap storeCancelBtn\ngone StoreConfirm");
    EXPECT_TRUE(driver->IsShown("PopupOneTimeEventAttention"));
    EXPECT_FALSE(record.IsFinished(2));
    EXPECT_EQ(User().Cash.Value(), gems);
    const int cards = User().GetItemData(21)->ItemCount();
    Play(
        "tap PopupOneTimeEventAttention/btn_Buy\nuntil StoreConfirm\nwait 0.3\ntap storeBuyBtn\ngone StoreConfirm\n"
        "gone PopupOneTimeEventAttention 3\nwait 2");
    for (int level = 2; level <= 4; ++level) EXPECT_TRUE(record.IsFinished(level)) << level;
    EXPECT_FALSE(record.IsFinished(5));
    EXPECT_EQ(User().Cash.Value(), gems + 120);
    EXPECT_EQ(User().GetItemData(21)->ItemCount(), cards + 7);
}

TEST_F(OneTimeEventScenarioTest, TheSkinPassOpensAGemRewardForEachLevelTheGuestReaches) {
    Enter(kGateOrder);
    Grant(Events().CurEvent->need_item_value);
    Play("until PopupOneTimeEventInfo\ntap PopupOneTimeEventInfo/closeBtn\ngone PopupOneTimeEventInfo");
    Events().CurUserData->CurLv = 3;
    GameRoot::UISystem().OpenUI<PopupOneTimeSkinPass>();
    Play("until PopupOneTimeSkinPass\nwait 1\n" + Shot("skin_pass"));
    const PopupOneTimeSkinPass* pass = GameRoot::UISystem().GetUI<PopupOneTimeSkinPass>();
    ASSERT_TRUE(pass);
    ASSERT_EQ(pass->Items().size(), Morvasta::ChapterPass::DataList().size());
    ASSERT_GE(pass->Items().size(), 3u);

    // Level 3 is not reached yet.
    const int gems = User().Cash.Value();
    Play("tap normalRewardBtn#3\nuntil PopupToastOnetimeLevel\nwait 0.5\n" + Shot("skin_pass_too_early"));
    EXPECT_EQ(User().Cash.Value(), gems);
    // Level 1's free gems, once.
    Play("wait 2\ntap normalRewardBtn#1\nwait 2.5\ntap normalRewardBtn#1\nwait 2.5\n" + Shot("skin_pass_taken"));
    const int first = Morvasta::ChapterPass::DataList().front().normal_reward;
    EXPECT_EQ(User().Cash.Value(), gems + first);
    EXPECT_TRUE(driver->IsShown("receiveNormalReward"));
    // The premium side asks for the pass.
    Play("tap premiumRewardBtn#1\nuntil PopupToastmessage\nwait 0.3");
    EXPECT_NE(Play("screen").find(Morvasta::LocalizeExtention::GetString("str_chapter_pass_req_buy")),
              std::string::npos);
    EXPECT_EQ(User().Cash.Value(), gems + first);

    User().Save(true);
    Restart();
    Play("gone LoadingBasic 10\nwait 2");
    if (driver->IsShown("PagePackage")) Play("tap PagePackage/closeBtn\ngone PagePackage");
    GameRoot::UISystem().OpenUI<PopupOneTimeSkinPass>();
    Play("until PopupOneTimeSkinPass\nwait 1\ntap normalRewardBtn#1\nwait 2");
    EXPECT_TRUE(driver->IsShown("receiveNormalReward")) << "the claim survives a restart";
    EXPECT_EQ(User().Cash.Value(), gems + first);
}

/// Each of the visit's store purchases, the game reloaded while the store asks and every screen gone with it: what
/// it sells comes once, and what it counts lands in the loaded save.
class OneTimeStorePurchaseTest;

struct StorePurchase {
    const char* name;
    /// The player's way to the purchase, its buy button tapped; gives the check to run once it is bought.
    std::function<std::function<void()>(OneTimeStorePurchaseTest&)> ask;
};

class OneTimeStorePurchaseTest : public OneTimeEventScenarioTest, public testing::WithParamInterface<StorePurchase> {
public:
    using GameTest::options;
    using GameTest::Play;
    using OneTimeEventScenarioTest::Enter;
    using OneTimeEventScenarioTest::EnterWithItems;
    using OneTimeEventScenarioTest::Events;
    using OneTimeEventScenarioTest::Held;
    using OneTimeEventScenarioTest::kGateOrder;
    using OneTimeEventScenarioTest::User;
};

/// The feast, the material package sold once a visit: its items and its count.
std::function<void()> FeastBoughtOnce(OneTimeStorePurchaseTest& test) {
    const int held = test.Held();
    return [held] {
        EXPECT_EQ(OneTimeStorePurchaseTest::Held(), held + 400);
        ASSERT_TRUE(OneTimeStorePurchaseTest::Events().CurUserData);
        EXPECT_EQ(OneTimeStorePurchaseTest::Events().CurUserData->GetPackageBuyCount(3), 1);
    };
}

const std::vector<StorePurchase>& StorePurchases() {
    static const std::vector<StorePurchase> cases = {
        {"the level skip",
         [](OneTimeStorePurchaseTest& test) {
             test.EnterWithItems();
             // Levels 1 to 4 reached and only the first taken: the offer sells 2 to 4.
             OneTimeEventSaveData& record = *test.Events().CurUserData;
             record.CurLv = 5;
             record.EndSteps = {1};
             GameRoot::UISystem().OpenUI<PopupOneTimeEventAttention>();
             test.Play("until PopupOneTimeEventAttention\nwait 1.5\ntap PopupOneTimeEventAttention/btn_Buy");
             const int gems = test.User().Cash.Value();
             const int cards = test.User().GetItemData(21)->ItemCount();
             return std::function<void()>([gems, cards] {
                 const auto& loaded = OneTimeStorePurchaseTest::Events().CurUserData;
                 ASSERT_TRUE(loaded);
                 for (int level = 2; level <= 4; ++level) EXPECT_TRUE(loaded->IsFinished(level)) << level;
                 EXPECT_FALSE(loaded->IsFinished(5));
                 EXPECT_EQ(OneTimeStorePurchaseTest::User().Cash.Value(), gems + 120);
                 EXPECT_EQ(OneTimeStorePurchaseTest::User().GetItemData(21)->ItemCount(), cards + 7);
             });
         }},
        {"the goods shop skin",
         [](OneTimeStorePurchaseTest& test) {
             // The second theme's visit, whose goods shop sells a skin in the store.
             test.options.now = DateTime{2026, 4, 14, 10, 30};
             test.EnterWithItems();
             test.Events().CurUserData->CurLv = 3;
             const int skin = test.Events().CurEvent->inapp_staff_skin;
             test.Play(
                 "tap OneTimeEventBtn\nuntil PageCatDayEvent\nwait 1\ntap GoodsShopBtn\n"
                 "until PopupOneTimeEventGoodsShop\nwait 1\ntap skinPack/btnBuy");
             return std::function<void()>([skin] {
                 EXPECT_TRUE(OneTimeStorePurchaseTest::User().StaffSkinData.IsSkin(skin));
                 EXPECT_EQ(OneTimeStorePurchaseTest::User().StaffSkinData.selectSkin, skin) << "and put on";
             });
         }},
        {"the material shop feast",
         [](OneTimeStorePurchaseTest& test) {
             test.EnterWithItems();
             GameRoot::UISystem().OpenUI<PopupCatDayEventShop>();
             test.Play("until PopupCatDayEventShop\nwait 1\ntap $9.99");
             return FeastBoughtOnce(test);
         }},
        {"the shop feast card",
         [](OneTimeStorePurchaseTest& test) {
             test.EnterWithItems();
             GameRoot::UISystem().OpenUI<PageShop>({GameRoot::Lifetime(), [](PageShop& page) {
                                                        page.FocusContents = PageShop::ShopContentsType::Package;
                                                    }});
             test.Play("until PageShop\nwait 0.5");
             auto* tab = static_cast<ShopContentsPackage*>(
                 GameRoot::UISystem().GetUI<PageShop>()->Contents(PageShop::ShopContentsType::Package));
             tab->ChangePage(tab->PageCount() - 1);
             test.Play("wait 1\ntap btn_buy");
             return FeastBoughtOnce(test);
         }},
    };
    return cases;
}

TEST_P(OneTimeStorePurchaseTest, ComesOnceAfterTheGameReloadedWhileTheStoreAsked) {
    const std::function<void()> check = GetParam().ask(*this);
    Play("until StoreConfirm\nwait 0.5");
    ProjectUtility::ReLoadGame(false);
    Play("wait 1\ntap storeBuyBtn\ngone StoreConfirm\nuntil HUDTotal 20\nwait 3");
    check();
}

INSTANTIATE_TEST_SUITE_P(EachPurchase, OneTimeStorePurchaseTest, testing::ValuesIn(StorePurchases()),
                         [](const testing::TestParamInfo<StorePurchase>& info) { return CaseName(info.param.name); });

/// The event's mini game stands under its event's button in the HUD's column, one of the side buttons that guests and
/// cars keep clear of, over nothing that a player plays with: the pass, the drive-through's windows, the showcase and,
/// where the column stands clear of them, the machines and the counter. The plain player's saves of a counter stage
/// and of a stage of cars only, at 9:16 and 9:21.
TEST_F(OneTimeEventScenarioTest, TheMiniGamesButtonStandsUnderItsEventsButtonClearOfTheRestaurant) {
    struct Case {
        int stage;
        int width;
        int height;
        /// At 9:21 the counter and the row of machines run on under the side column, under each of its buttons.
        bool clearColumn;
    };
    for (const Case c : {Case{15, 540, 960, true}, Case{15, 540, 1260, false}, Case{17, 540, 1260, false}}) {
        SCOPED_TRACE(fmt::format("stage {} at {}x{}", c.stage, c.width, c.height));
        driver.reset();
        const Files::Path save =
            Files::Path(BuildInfo::SourceDir()) / fmt::format("tests/fuzz/corpus/save/stage-{}.dat", c.stage);
        ASSERT_TRUE(Files::Copy(save, data / "Master.dat"));
        // The day that the saves were played on: nobody is welcomed back.
        options.now = DateTime{2026, 3, 2, 10, 30};
        options.width = c.width;
        options.height = c.height;
        Boot();
        Play("wait 4");
        for (int offers = 0; offers < 4 && driver->IsShown("PagePackage"); ++offers) {
            Play("tap PagePackage/closeBtn\nwait 1");
        }
        // The save's own tutorial, if one runs, keeps the buttons that it may point at in their columns: here the
        // columns as they stand once it is over.
        GameRoot::TutorialSystem().ClearActiveTutorial();
        Play("wait 2");
        const HUDTotal* hud = GameRoot::UISystem().GetShownUI<HUDTotal>();
        const InGameRestaurant* restaurant = InGameRestaurant::Current();
        const Camera* camera = Camera::Main();
        ASSERT_TRUE(hud && hud->IsAppear() && restaurant && restaurant->CurInGameStage && camera);
        const std::vector<MiniGameBtn*> games = hud->Object().GetAllInChildren<MiniGameBtn>();
        ASSERT_EQ(games.size(), 1u) << "the save's event has its mini game";
        const SceneObject* event = hud->Object().FindDescendant("OneTimeEventButton", Search::ActiveOnly);
        ASSERT_NE(event, nullptr);
        const Rect game = Canvas::ScreenRect(games.front()->Object());
        const Rect button = Canvas::ScreenRect(*event);
        // The screen's y is up.
        EXPECT_NEAR(game.min.x, button.min.x, 1) << "in the event's column";
        EXPECT_LT(game.max.y, button.min.y + 1) << "under the event's button";
        EXPECT_GT(game.max.y, button.min.y - button.Size().y * 0.25f) << "right under it";
        EXPECT_EQ(std::ranges::count(hud->SideButtonAreas(), game), 1) << "kept clear as a side button";

        // What is drawn of the restaurant, on the screen.
        std::vector<std::pair<std::string, Rect>> played;
        const auto add = [&](const char* what, const SceneObject* object, std::string_view sprites = "") {
            if (!object || !object->IsActiveInHierarchy()) return;
            for (const SpriteRenderer* sprite : object->GetAllInChildren<SpriteRenderer>()) {
                if (!sprite->sprite || !sprite->sprite.Name().starts_with(sprites)) continue;
                const Rect world = sprite->Bounds();
                const Vec2 a = camera->WorldToScreenPoint(world.min);
                const Vec2 b = camera->WorldToScreenPoint(world.max);
                played.emplace_back(
                    what, Rect{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}});
            }
        };
        const InGameRestaurantStage& stage = *restaurant->CurInGameStage;
        if (c.clearColumn) {
            for (const auto& machine : stage.GetSlotList()) add("a machine", machine ? &machine->Object() : nullptr);
            // The counter that the guests are served over is drawn with the stage's scenery.
            add("the counter", &stage.Object(), "Counter");
        }
        for (const auto& desk : stage.GetDeskList()) add("a seat", desk.Get() ? &desk->Object() : nullptr);
        for (const auto& pass : stage.GetPassSectionList()) add("the pass", pass.Get() ? &pass->Object() : nullptr);
        if (const InGameRestaurantFront* front = stage.GetFront()) add("a window", &front->Object());
        for (const SceneObject* root : Scene::Get().Roots()) add("the showcase", root->FindDescendant("MannequinRoot"));
        ASSERT_GT(played.size(), 3u);
        // Rounded corners that touch at the column's edge are no cover: the art of both lies a little inside its
        // bounds.
        constexpr float kTouch = 8;
        std::string covered;
        for (const auto& [what, area] : played) {
            const bool apart = game.max.x <= area.min.x + kTouch || area.max.x <= game.min.x + kTouch ||
                               game.max.y <= area.min.y + kTouch || area.max.y <= game.min.y + kTouch;
            if (!apart && covered.find(what) == std::string::npos) {
                covered += fmt::format(" {} at {:.0f},{:.0f} to {:.0f},{:.0f}", what, area.min.x, area.min.y,
                                       area.max.x, area.max.y);
            }
        }
        EXPECT_EQ(covered, "") << "the mini game's button at " << game.min.x << "," << game.min.y << " covers";
        Play(Shot(fmt::format("mini-game-{}-{}x{}", c.stage, c.width, c.height)));
    }
}

}  // namespace
