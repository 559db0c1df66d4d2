/*
 * Plays through the collection of unique guests in a booted game, by taps and by reading the text
 * on the screen, and checks user data and the red dot alongside. One scenario follows a granted
 * guest from its new mark through a paid level-up to the abilities it brings on a visit. The other
 * opens the detail popup of two guests not yet owned and follows its shortcut. The steps build on
 * each other: rewards come before the page opens, the dot is read again only after the page
 * closes, and abilities are read from a customer already in the restaurant.
 */
#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/data/Localization.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/GuestTables.h"
#include "game/frame/GameRoot.h"
#include "game/guests/ui/PageUniqueCustomer.h"
#include "game/restaurant/customers/ICustomer.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "support/GameTest.h"

namespace {

class UniqueCustomerScenarioTest : public GameTest {
protected:
    static UserDataSystem& User() { return GameRoot::UserData(); }
    // The scenarios use this guest both ways: granted and levelled in the first, still locked in
    // the second.
    static constexpr int kHedgehog = 7991003;
    /// Taps the card of a guest where the player sees it.
    void TapCard(int customer) {
        // Cells that are switched off are passed over, since a tap at their place would land on
        // something else.
        for (ItemUniqueCustomer* cell : Scene::Get().FindAll<ItemUniqueCustomer>()) {
            if (cell->CustomerIdx() != customer || !cell->Object().IsActiveInHierarchy()) continue;
            const Rect frame = Canvas::ScreenRect(cell->Card()->Object());
            const Vec2 centre = (frame.min + frame.max) * 0.5f;
            // The card's rectangle counts y upwards and the tap counts it downwards, so y is
            // flipped: on a screen 1000 high, a centre at 300 is tapped at 700.
            Play(fmt::format("tap {} {}", centre.x, static_cast<float>(Screen::Height()) - centre.y));
            return;
        }
        // FAIL ends only this helper. The calling test goes on, and its next step then waits for a
        // popup that no tap has opened.
        FAIL() << "no card shows guest " << customer;
    }
};

TEST_F(UniqueCustomerScenarioTest, AGrantedGuestIsNewInItsTabLevelsUpForTicketsAndBringsItsAbilities) {
    Boot();
    // As the piggy bank, an invite or a mini game would: through the reward dispatcher.
    User().SetReward(Config::RewardType::UniqueCoustomer, kHedgehog, BigInt(1));
    // Twice the price of a level is granted, so the one level-up below has to leave exactly one
    // price: at a price of 10, 20 are given and 10 remain.
    const int cost = Morvasta::Define::Value("customer_upgrade_ticket_value");
    User().SetReward(Config::RewardType::Item, static_cast<int>(Config::ItemIdx::CustomerUpgradeTicket),
                     BigInt(2 * cost));
    ASSERT_TRUE(User().UniqueCustomerData.IsUniqueCustomer(kHedgehog));
    EXPECT_TRUE(GameRoot::GameNotification().IsOn(GameNotificationSystem::NotificationCategory::UniqueCustomer, 3));

    // The collection button shows for the guest, and opens on its tab with the new mark.
    Play("wait 1\ntap AbilityItemBtn\nuntil PageAbility\nwait 1\n" + Shot("customer_tab"));
    EXPECT_TRUE(driver->IsShown("imgReddot"));
    // The page's caption tells of the tab shown.
    const std::string abilitiesCaption = LocalizeExtention::GetString("str_ability_page_desc");
    // The caption has to be missing here and present after the switch to the other tab. Either
    // check alone would pass with a caption that never changes.
    EXPECT_EQ(Play("screen").find(abilitiesCaption), std::string::npos);
    Play("tap abilityTab\nwait 0.5");
    EXPECT_NE(Play("screen").find(abilitiesCaption), std::string::npos);
    Play("tap customerTab\nwait 0.5");
    // Guests to be had now lead the tab; the hedgehog's card follows them.
    TapCard(kHedgehog);
    Play("until PopupCustomerDetail\nwait 1\n" + Shot("customer_detail"));
    EXPECT_NE(Play("screen").find("Lv.1/4"), std::string::npos);
    Play("tap upgradeBtn\nwait 2.5\n" + Shot("customer_levelled"));
    EXPECT_EQ(User().UniqueCustomerData.GetUniqueCustomerLevel(kHedgehog), 2);
    // The rest of the tickets shows that the level was charged once, although enough was there for
    // two.
    EXPECT_EQ(User().GetItemData(Config::ItemIdx::CustomerUpgradeTicket)->ItemCount(), cost);
    EXPECT_NE(Play("screen").find("Lv.2/4"), std::string::npos);

    // Leaving the page marks it seen.
    Play("tap PopupCustomerDetail/closeBtn\ngone PopupCustomerDetail\ntap PageAbility/closeBtn\ngone PageAbility");
    // The mark on the guest and the dot of its category are kept apart, so both are checked.
    EXPECT_FALSE(User().UniqueCustomerData.IsReddot(kHedgehog));
    EXPECT_FALSE(GameRoot::GameNotification().IsOn(GameNotificationSystem::NotificationCategory::UniqueCustomer, 3));

    // The news of a guest gained, and a guest's card as a reward slot shows it.
    GameRoot::UISystem().OpenUI<PopupGetUniqueCustomerMsg>(
        {GameRoot::Lifetime(), [](PopupGetUniqueCustomerMsg& popup) { popup.Init(kHedgehog); }});
    Play("until PopupGetUniqueCustomerMsg\nwait 1\n" + Shot("customer_gained"));
    EXPECT_NE(Play("screen").find("Pip the Hedgehog"), std::string::npos);
    Play("tap PopupGetUniqueCustomerMsg/closeBtn\ngone PopupGetUniqueCustomerMsg");
    GameRoot::UISystem().OpenUI<PopupUniqueCustomerInfo>(
        {GameRoot::Lifetime(), [](PopupUniqueCustomerInfo& popup) { popup.Init(0, 8992001); }});
    Play("until PopupUniqueCustomerInfo\nwait 1\n" + Shot("customer_info"));
    EXPECT_NE(Play("screen").find("Invite 5 friends"), std::string::npos);
    Play("tap PopupUniqueCustomerInfo/closeBtn\ngone PopupUniqueCustomerInfo");

    // On a visit it brings each level reached: its payment multiplies twice, and it always tips.
    User().UniqueCustomerData.SetUniqueCustomerLevel(kHedgehog, 3);
    // Gives customers time to come in, as the loop below needs at least one.
    Play("wait 3");
    ICustomer* guest = nullptr;
    // Any customer will do, so the last live one is kept. Entries can be empty references and are
    // tested first.
    for (const Ref<ICustomer>& customer : InGameRestaurant::Current()->activecustomer) {
        if (customer) guest = customer.Get();
    }
    ASSERT_TRUE(guest);
    // An ordinary customer is turned into the hedgehog by its index alone, which spares waiting
    // for a real visit.
    guest->UniqueIdx = kHedgehog;
    // Both levels' values stay separate and in order; a merged figure or a swapped pair would
    // fail.
    EXPECT_EQ(guest->AbilityValues(Config::CustomerAbilityType::FoodValue), (std::vector<int>{150, 120}));
    EXPECT_TRUE(guest->IsUniqueAbilityType(Config::CustomerAbilityType::Tip100));
    EXPECT_TRUE(guest->AbilityValues(Config::CustomerAbilityType::ProductSpeed).empty());
    // The same customer is asked again, so the level has to be read at the time of the call and
    // not kept from its arrival.
    User().UniqueCustomerData.SetUniqueCustomerLevel(kHedgehog, 4);
    EXPECT_EQ(guest->AbilityValues(Config::CustomerAbilityType::ProductSpeed), (std::vector<int>{50}));
}

TEST_F(UniqueCustomerScenarioTest, ALockedGuestsShortcutLeadsToWhereItIsWon) {
    Boot();
    // Each case names the other's target as the popup that must stay shut, so a shortcut that
    // ignored how the guest is won would fail one of them.
    struct Case {
        int customer;
        const char* opens;
        const char* notOpened;
    };
    for (const Case& c :
         {Case{kHedgehog, "PopupPiggyBank", "PopupRecommend"}, Case{8992001, "PopupRecommend", "PopupPiggyBank"}}) {
        const int type = Morvasta::Customer_Info::GetData(c.customer)->unlock_type;
        GameRoot::UISystem().OpenUI<PopupCustomerDetail>(
            {GameRoot::Lifetime(),
             [customer = c.customer, type](PopupCustomerDetail& popup) { popup.Init(customer, type, true); }});
        Play("until PopupCustomerDetail\nwait 1\ntap shortCutSpecialBtn\ngone PopupCustomerDetail\nuntil " +
             std::string(c.opens) + "\nwait 1");
        EXPECT_FALSE(driver->IsShown(c.notOpened)) << c.customer;
        // The first case's popup is the one the second must not see, so everything is closed
        // between them.
        GameRoot::UISystem().ClosePopupAll();
        Play("wait 1");
    }
}

}  // namespace
