// The red dots of the visitors: a helper to invite or waiting for its extension, a free offer and a fresh pack at the
// seller's, a named guest not yet looked at or a cleared theme's guest to invite, and a one-time guest that its
// tickets can level up.

#include <algorithm>

#include "game/data/tables/Define.h"
#include "game/data/tables/GuestTables.h"
#include "game/events/EventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/guests/HelperSystem.h"
#include "game/guests/SellerSystem.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

namespace {

using Category = GameNotificationSystem::NotificationCategory;

constexpr int kSeasonalCategory = 1;
constexpr int kOneTimeCategory = 2;
constexpr int kCustomerCategories = 3;

void Helper(GameNotificationSystem& system) {
    Scope& watch = system.RuleScope(Category::Helper);
    if (!ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::helper, true)) {
        system.ChangeOnceNotification(Category::Helper, false);
        return;
    }
    const HelperData& helpers = GameRoot::UserData().HelperData;
    helpers.InviteHelperProperty.Subscribe(watch, [&system, &helpers](int invited) {
        bool on = invited < 0 && helpers.ResetTime == DateTime();
        const ::HelperSystem& system_ = GameRoot::HelperSystem();
        if (system_.isInit && !on) on = system_.IsAdsWaitContinue();
        system.ChangeOnceNotification(Category::Helper, on);
    });
}

void HasSellerAd(GameNotificationSystem& system) {
    bool allSold = true;
    bool any = false;
    for (const Morvasta::SellerListData& row : Morvasta::SellerList::DataList()) {
        if (row.price_type != static_cast<int>(SellerSystem::PriceType::Ad)) continue;
        const auto offer = SellerSystem::Offer(row.idx);
        if (!offer || offer->idx != row.idx) continue;
        any = true;
        allSold = allSold && offer->soldOut;
    }
    system.ChangeOnceNotification(Category::HasSellerAd, any && !allSold);
}

void HasSellerOpen(GameNotificationSystem& system) {
    system.ChangeOnceNotification(Category::HasSellerOpen,
                                  GameRoot::UserData().GetRecordValue(Config::RecordKeys::OpenSeller) == 0);
}

void UniqueCustomer(GameNotificationSystem& system) {
    const UniqueCustomerData& customers = GameRoot::UserData().UniqueCustomerData;
    for (int category = 1; category <= kCustomerCategories; ++category) {
        if (!system.GetData(Category::UniqueCustomer, category)) return;
        bool on = false;
        for (const auto& [idx, owned] : customers.CustomerData) {
            const auto row = Morvasta::Customer_Info::GetData(idx);
            if (row && row->category == category && customers.IsReddot(idx)) on = true;
        }
        // A cleared theme's guest still to invite lights the seasonal kind: 9001, then 10000 x j + 1.
        if (category == kSeasonalCategory) {
            for (int j = 0; j < GameRoot::EventSystem().AllClearEventCount; ++j) {
                const int idx = j == 0 ? Morvasta::EventSystem::TutorialEventTheme + 1 : 10000 * j + 1;
                if (!customers.IsUniqueCustomer(idx)) on = true;
            }
        }
        system.ChangeOnceNotification(Category::UniqueCustomer, on, category);
    }
}

void UniqueCustomerUpgradable(GameNotificationSystem& system) {
    const UserDataSystem& user = GameRoot::UserData();
    const int cost = Morvasta::Define::ValueOr("customer_upgrade_ticket_value", 0);
    // Looked up in the list, so that asking adds no empty stack for tickets never held.
    const bool tickets = std::ranges::any_of(user.ItemData, [cost](const auto& item) {
        return item->ItemIdx == static_cast<int>(Config::ItemIdx::CustomerUpgradeTicket) && item->ItemCount() >= cost;
    });
    bool on = false;
    for (const auto& [idx, owned] : user.UniqueCustomerData.CustomerData) {
        const auto row = Morvasta::Customer_Info::GetData(idx);
        if (row && row->category == kOneTimeCategory &&
            user.UniqueCustomerData.GetUniqueCustomerLevel(idx) < row->max_level) {
            on = true;
        }
    }
    system.ChangeOnceNotification(Category::UniqueCustomerUpgradable, on && tickets);
}

const bool kRegistered = [] {
    using Book = GameNotificationSystem::RuleBook;
    Book::Add(Category::Helper, Helper);
    Book::Add(Category::HasSellerAd, HasSellerAd);
    Book::Add(Category::HasSellerOpen, HasSellerOpen);
    Book::Add(Category::UniqueCustomer, UniqueCustomer);
    return Book::Add(Category::UniqueCustomerUpgradable, UniqueCustomerUpgradable);
}();

}  // namespace
