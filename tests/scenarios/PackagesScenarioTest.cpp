#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/BuildInfo.h"
#include "core/Files.h"
#include "core/Text.h"
#include "drive/Names.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/collection/ui/PageCostume.h"
#include "game/collection/ui/PopupCostumeDetailStatPack.h"
#include "game/collection/ui/SuitCaseOpenCountInfo.h"
#include "game/data/Config.h"
#include "game/data/ConfigEnums.h"
#include "game/data/Localization.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/LocalizeTable.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/Reload.h"
#include "game/frame/TimeSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/LimitPackageData.h"
#include "game/services/PopupOption.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/PackageComponent.h"
#include "game/shop/ui/PagePackage.h"
#include "game/shop/ui/PageShop.h"
#include "game/shop/ui/ShopContentsPackage.h"
#include "game/shop/ui/StarterTryout.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "support/GameTest.h"

namespace {

/// The packages open with the seventh upgrade of stage 11.
constexpr int kPackageStage = 11;
constexpr int kPackageUpgrade = 7;

class PackagesScenarioTest : public GameTest {
protected:
    /// A player on the packages' stage, with the upgrades before theirs bought, and theirs when asked.
    void BootAtPackageStage(bool packageUpgradeBought, bool ownsNoAds = false,
                            const std::function<void(UserDataSystem&)>& before = {}) {
        Boot();
        UserDataSystem& user = GameRoot::UserData();
        if (before) before(user);
        user.mainData->StageData.StageIdx = kPackageStage;
        for (int order = 1; order < kPackageUpgrade; ++order) user.mainData->UpdatedData.Add(order);
        if (packageUpgradeBought) user.mainData->UpdatedData.Add(kPackageUpgrade);
        // A player this far has seen the guides of the stages before.
        for (int tutorial = 1; tutorial <= 33; ++tutorial) {
            GameRoot::TutorialSystem().TutoClear(std::to_string(tutorial));
        }
        // An owner of no-ads is offered no limited no-ads discount.
        if (ownsNoAds) user.BuyInappIds.Add(Morvasta::InAppPurchaseManager::NoAds_productID);
        user.Save(true);
        Restart();
        // A stage entry with the packages open brings an offer.
        if (packageUpgradeBought) {
            Play("until PagePackage\nwait 1\ntap PagePackage/closeBtn\ngone PagePackage\nwait 1.5");
        }
    }

    static ShopContentsPackage& PackageTab() {
        auto* tab = GameRoot::UISystem().GetUI<PageShop>()->Contents(PageShop::ShopContentsType::Package);
        return *static_cast<ShopContentsPackage*>(tab);
    }
};

std::vector<int> CardPackages(const ShopContentsPackage& tab) {
    std::vector<int> packages;
    for (const auto& card : tab.Cards()) packages.push_back(card->PackageIdx);
    return packages;
}

TEST_F(PackagesScenarioTest, TheButtonsWaitForTheUpgradeThatOpensThePackages) {
    BootAtPackageStage(false);
    EXPECT_EQ(Play("wait 1\nscreen").find("PackageBtn"), std::string::npos);
    GameRoot::UserData().CurMode->UpdatedData.Add(kPackageUpgrade);
    Play("until PackageBtn 2");
}

TEST_F(PackagesScenarioTest, TheNoAdsDiscountStartsOnceAtAStageEntryAndLeadsTheHudsButtons) {
    BootAtPackageStage(true);
    const ShopData& shop = GameRoot::UserData().ShopData;
    EXPECT_EQ(shop.LoginShowPopupLastIdx, ShopSystem::PremiumDiscount);
    ASSERT_TRUE(GameRoot::UserData().LimitPackageData.IsFindLimitPackage(ShopSystem::PremiumDiscount, true));
    // The HUD's first button shows it before any other offer, with its discount and its time.
    Play("until PackageBtn\nwait 1.5");
    OpenFoldOf("PackageBtn");
    Play(Shot("hud_discount"));
    const std::string shown = Play("screen");
    EXPECT_NE(shown.find("-40%"), std::string::npos);
    EXPECT_NE(shown.find(Morvasta::MvUtility::GetTimeStringFormattingShort(
                             Morvasta::ShopPackage::GetData(ShopSystem::PremiumDiscount)->time - 5)
                             .substr(0, 3)),
              std::string::npos)
        << shown;
    // Started once: entering again, even the next day (00:30, the discount still running), the stage's own offer
    // comes, the first by order.
    Restart(14 * 3600);
    Play("until PopupOfflineReward\nwait 1\ntap PopupOfflineReward/closeBtn\nuntil PagePackage 10\nwait 1");
    EXPECT_EQ(GameRoot::UISystem().GetUI<PagePackage>()->PackageIdx, 1);
    EXPECT_TRUE(GameRoot::UserData().LimitPackageData.IsFindLimitPackage(ShopSystem::PremiumDiscount, true));
}

/// The HUD's first package button: the name it shows and its countdown.
struct HudButton {
    std::string name;
    std::string time;
};
HudButton FirstHudButton() {
    const auto found = Names::Find("PackageBtn#1");
    if (found.empty()) return {};
    const auto text = [&](const char* part) {
        const SceneObject* label = found.front()->FindDescendant(part);
        return label && label->IsActiveInHierarchy() ? label->Get<Label>()->Text() : std::string();
    };
    return {text("PackageName"), text("LimitTime")};
}

TEST_F(PackagesScenarioTest, TheHudsButtonCountsDownTheOfferItShowsAndLeavesItTheMomentItRunsOut) {
    // The first-Epic offer, started by a costume on the day before, runs two more hours when the stage entry starts
    // the no-ads discount, which the button shows before it.
    BootAtPackageStage(true, false, [](UserDataSystem& user) {
        user.LimitPackageData.StartLimitPackage(ShopSystem::FirstEpicPack, {}, E_SHOPPACKAGE_TYPE::MAIN);
        PackageData& timer = *user.LimitPackageData.GetLimitPackage(ShopSystem::FirstEpicPack)->packageData;
        timer.StartTime = TimeSystem::GetCurTime().AddSeconds(-22 * 3600);
        timer.Create();
    });
    while (driver->IsShown("PagePackage")) Play("tap PagePackage/closeBtn\ngone PagePackage\nwait 1");
    LimitPackageData& limited = GameRoot::UserData().LimitPackageData;
    const auto discount = limited.GetLimitPackage(ShopSystem::PremiumDiscount);
    const auto epic = limited.GetLimitPackage(ShopSystem::FirstEpicPack);
    ASSERT_TRUE(discount && discount->IsActive() && epic && epic->IsActive());
    const std::string discountName =
        LocalizeExtention::GetString(Morvasta::ShopPackage::GetData(ShopSystem::PremiumDiscount)->hud_name);
    const std::string epicName =
        LocalizeExtention::GetString(Morvasta::ShopPackage::GetData(ShopSystem::FirstEpicPack)->hud_name);
    // The button comes back once the closed offer's picture has flown to it.
    Play("wait 2");
    OpenFoldOf("PackageBtn");
    Play("until \"" + discountName + "\" 3");
    const auto timeOf = [](const LimitPackageData::Offer& offer) {
        return Morvasta::MvUtility::GetTimeStringFormattingShort(offer->packageData->RemainTimeProperty.Value());
    };
    // Every look, for three seconds, gives the discount's own time, never the other offer's.
    for (int look = 0; look < 12; ++look) {
        Play("wait 0.25");
        const HudButton shown = FirstHudButton();
        ASSERT_EQ(shown.name, discountName);
        EXPECT_EQ(shown.time, timeOf(discount)) << "look " << look << ", the first-Epic offer has " << timeOf(epic);
    }
    Play(Shot("hud_discount_time"));
    // The discount runs out: in that frame the button moves on to the first-Epic offer and its time.
    discount->packageData->EndTime = TimeSystem::GetCurTime().AddSeconds(2);
    ASSERT_TRUE(driver->StepUntil([&] { return discount->packageData->RemainTimeProperty.Value() <= 0; }, 5));
    const HudButton after = FirstHudButton();
    EXPECT_EQ(after.name, epicName);
    EXPECT_EQ(after.time, timeOf(epic));
    Play("wait 1\n" + Shot("hud_after_discount"));
}

/// The no-ads discount pops up once on a calendar day, however the day's offers went: here a stage entry offered the
/// next package by order after it, and then its one resale came before the day was out.
TEST_F(PackagesScenarioTest, TheNoAdsDiscountPopsUpOnceADayEvenWhenItsResaleComesTheSameDay) {
    BootAtPackageStage(true);
    UserDataSystem& user = GameRoot::UserData();
    ASSERT_EQ(user.ShopData.LoginShowPopupLastIdx, ShopSystem::PremiumDiscount);
    // The stage's own offer of the next package, as the entry writes it.
    user.ShopData.LoginShowPopupTime = TimeSystem::GetCurTime();
    user.ShopData.LoginShowPopupLastIdx = 13;
    // Its time and its wait for the resale run out within the day.
    const auto offer = user.LimitPackageData.GetLimitPackage(ShopSystem::PremiumDiscount);
    ASSERT_NE(offer, nullptr);
    const int wait = Morvasta::ShopPackage::GetData(ShopSystem::PremiumDiscount)->time +
                     Morvasta::Define::Value("ads_sale_onemoretime");
    offer->packageData->StartTime = TimeSystem::GetCurTime().AddSeconds(-wait - 60);
    user.Save(true);
    Restart(600);
    ASSERT_EQ(GameRoot::UserData().GetRecordCount(Config::RecordCountKeys::NoAdsReSaleCount), 1) << "resold";
    ASSERT_TRUE(GameRoot::UserData().LimitPackageData.IsFindLimitPackage(ShopSystem::PremiumDiscount, true));
    for (int look = 0; look < 20; ++look) {
        Play("wait 0.5");
        const PagePackage* page = GameRoot::UISystem().GetShownUI<PagePackage>();
        if (!page) continue;
        ASSERT_NE(page->PackageIdx, ShopSystem::PremiumDiscount) << "the discount popped up again the same day";
        Play("tap PagePackage/closeBtn\ngone PagePackage");
    }
}

TEST_F(PackagesScenarioTest, TheHudsTextsFollowAChangeOfLanguage) {
    BootAtPackageStage(true);
    Play("until PackageBtn\nwait 1.5");
    // The discount's button carries the plain offer's short name, beside the sale's tag.
    const std::string english = LocalizeExtention::GetString("str_hud_noads", Config::Language::en);
    OpenFoldOf(english);
    ASSERT_NE(Play("screen").find('"' + english + '"'), std::string::npos) << "the no-ads discount leads the HUD";
    GameRoot::UISystem().OpenUI<PopupOption>();
    Play("until PopupOption\nwait 1\ntap lang#2\nwait 0.5\ntap PopupOption/closeBtn\ngone PopupOption\nwait 1\n" +
         Shot("hud_korean"));
    // No text on the screen is still the English of a text that Korean says otherwise.
    std::set<std::string> left;
    for (const Morvasta::LocalizeData& row : Morvasta::Localize::DataList()) {
        if (row.en.size() > 2 && row.ko != row.en) left.insert('"' + row.en + '"');
    }
    OpenFoldOf("PackageBtn");
    const std::string shown = Play("screen");
    for (const std::string& line : Text::Split(shown, '\n')) {
        if (!line.starts_with("text")) continue;
        const std::size_t quote = line.find('"');
        if (quote == std::string::npos) continue;
        EXPECT_FALSE(left.contains(line.substr(quote))) << line;
    }
    EXPECT_NE(shown.find(LocalizeExtention::GetString("str_hud_noads", Config::Language::ko)), std::string::npos)
        << shown;
}

TEST_F(PackagesScenarioTest, AStageEntryOffersTheNextPackageOnceADay) {
    BootAtPackageStage(true, true);
    ShopData& shop = GameRoot::UserData().ShopData;
    EXPECT_EQ(shop.LoginShowPopupLastIdx, 1) << "the starter basket, first by order";
    const int views = GameRoot::UserData().GetRecordCount(Config::RecordCountKeys::ViewPackagePopup);
    // The offer flew to the HUD's package buttons, which show again.
    Play("until PackageBtn");

    // Entering again the same day: nothing after the basket by order is offered.
    Restart();
    Play("until PackageBtn\nwait 3");
    EXPECT_EQ(GameRoot::UISystem().GetShownUI<PagePackage>(), nullptr);
    EXPECT_EQ(GameRoot::UserData().GetRecordCount(Config::RecordCountKeys::ViewPackagePopup), views);

    // The next day it comes again.
    Restart(24 * 3600);
    Play("until PopupOfflineReward\nwait 1\ntap PopupOfflineReward/closeBtn\nuntil PagePackage 10\nwait 1\n" +
         Shot("entry_offer"));
    EXPECT_EQ(GameRoot::UISystem().GetUI<PagePackage>()->PackageIdx, 1);
    EXPECT_EQ(GameRoot::UserData().GetRecordCount(Config::RecordCountKeys::ViewPackagePopup), views + 1);
}

TEST_F(PackagesScenarioTest, TheCarouselHasACardPerCategoryAndTurnsEveryThreeSeconds) {
    BootAtPackageStage(true);
    Play("until ShopBtn");
    GameRoot::UISystem().OpenUI<PageShop>(
        {GameRoot::Lifetime(), [](PageShop& page) { page.FocusContents = PageShop::ShopContentsType::Package; }});
    Play("until PageShop\nwait 0.5\n" + Shot("shop_packages"));
    ShopContentsPackage& tab = PackageTab();
    ASSERT_TRUE(tab.Object().IsActiveInHierarchy());
    // The starter basket and the day's jar, in category order, after the card of earnings x2.
    EXPECT_EQ(CardPackages(tab), (std::vector<int>{1, 3}));
    EXPECT_EQ(tab.PageCount(), 3);
    EXPECT_EQ(tab.CurrentPage(), 0);
    Play("wait 2.5");
    EXPECT_EQ(tab.CurrentPage(), 0);
    Play("wait 1\n" + Shot("shop_packages_turned"));
    EXPECT_EQ(tab.CurrentPage(), 1);
    Play("wait 6.5");
    EXPECT_EQ(tab.CurrentPage(), 0) << "after the last page the carousel starts again";

    // A dot turns to its page, and the wait starts again from there.
    Play("tap PackageDot#3\nwait 2.5");
    EXPECT_EQ(tab.CurrentPage(), 2);
    // A drag to the left brings the next page in, but not past the last; one to the right goes back.
    Play("drag 650 700 100 700\nwait 1");
    EXPECT_EQ(tab.CurrentPage(), 2);
    Play("drag 100 700 650 700\nwait 1");
    EXPECT_EQ(tab.CurrentPage(), 1);
}

TEST_F(PackagesScenarioTest, ABoughtPackageIsGrantedOnceEvenWhenTheGameReloadedWhileTheStoreAsked) {
    BootAtPackageStage(true, true);
    const auto& starter = *Morvasta::ShopPackage::GetData(1);
    Play("until \"" + LocalizeExtention::GetString(starter.hud_name) +
         "\"\ntap PackageBtn#1\nuntil PagePackage\nwait 1");
    const int gems = GameRoot::UserData().Cash.Value();
    Play("tap PagePackage/btn_Buy#1\nuntil StoreConfirm\nwait 0.5");
    // A reload takes the page with it.
    ProjectUtility::ReLoadGame(false);
    Play("wait 1\ntap storeBuyBtn\ngone StoreConfirm\nuntil HUDTotal 20\nwait 3");
    EXPECT_EQ(GameRoot::UserData().Cash.Value(), gems + starter.element_count1) << "its gems, once";
    EXPECT_TRUE(ProjectUtility::IsBuyInappCheck(starter.product_id));
}

TEST_F(PackagesScenarioTest, ABoughtPackageGivesWayToTheNextOfItsCategory) {
    BootAtPackageStage(true, true);
    // The first-Epic offer, which the closet's costumes would start, came and went before.
    LimitPackageData& limited = GameRoot::UserData().LimitPackageData;
    limited.StartLimitPackage(ShopSystem::FirstEpicPack, {}, E_SHOPPACKAGE_TYPE::MAIN);
    limited.GetLimitPackage(ShopSystem::FirstEpicPack)->packageData->EndTime = TimeSystem::GetCurTime();
    // The HUD's button shows the first offer by order: the starter basket.
    Play("until PackageBtn\nwait 1\n" + Shot("hud_packages"));
    const auto& starter = *Morvasta::ShopPackage::GetData(1);
    const std::string starterName = LocalizeExtention::GetString(starter.name);
    Play("until \"" + LocalizeExtention::GetString(starter.hud_name) +
         "\"\ntap PackageBtn#1\nuntil PagePackage\nwait 1");
    EXPECT_EQ(GameRoot::UISystem().GetUI<PagePackage>()->PackageIdx, 1);
    const int gems = GameRoot::UserData().Cash.Value();
    Play(
        "tap PagePackage/btn_Buy#1\nuntil StoreConfirm\nwait 0.5\ntap storeBuyBtn\nuntil PopupPurchaseDone\nwait 1\n"
        "tap closeBtn\ngone PopupPurchaseDone\nwait 1");
    EXPECT_EQ(GameRoot::UserData().Cash.Value(), gems + starter.element_count1);

    // The closet follows the basket in its category, on the starter card without the basket; the button leaves it
    // for earnings x2 until those are owned.
    Play("wait 1");
    const std::string x2Name = LocalizeExtention::GetString("str_permanent_revenue_short");
    OpenFoldOf("PackageBtn");
    Play("until \"" + x2Name + "\"\ntap PackageBtn#1\nuntil PagePackage\nwait 1");
    EXPECT_EQ(GameRoot::UISystem().GetUI<PagePackage>()->PackageIdx, ShopSystem::MultiRevenue);
    Play("tap PagePackage/BuyBtn\nuntil StoreConfirm\nwait 0.5\ntap storeBuyBtn\ngone PagePackage\nwait 1");
    EXPECT_TRUE(ProjectUtility::IsBuyInappCheck(Morvasta::ShopEtc::GetData(ShopSystem::MultiRevenue)->product_id));
    const auto& closet = *Morvasta::ShopPackage::GetData(Morvasta::InAppPurchaseManager::Starter3_PackageIdx);
    Play("wait 1.5");
    OpenFoldOf("PackageBtn");
    Play("until \"" + LocalizeExtention::GetString(closet.hud_name) +
         "\"\ntap PackageBtn#1\nuntil PagePackage\nwait 1\n" + Shot("closet_after_basket"));
    const std::string card = Play("screen");
    EXPECT_EQ(card.find(starterName), std::string::npos) << "the basket, bought, is not offered again";
    Play(
        "tap PagePackage/btn_Buy\nuntil StoreConfirm\nwait 0.5\ntap storeBuyBtn\nuntil PopupPurchaseDone\nwait 1\n"
        "tap closeBtn\ngone PopupPurchaseDone\nwait 1");
    // Then the day's jar, counting down to midnight (13:30 from 10:30).
    Play("wait 1.5");
    OpenFoldOf("PackageBtn");
    Play(Shot("hud_daily"));
    const std::string toMidnight = Morvasta::MvUtility::GetTimeStringFormattingShort(13 * 3600 + 30 * 60 - 10);
    const std::string shown = Play("screen");
    EXPECT_NE(shown.find(LocalizeExtention::GetString(Morvasta::ShopPackage::GetData(3)->hud_name)), std::string::npos);
    EXPECT_NE(shown.find(toMidnight.substr(0, 4)), std::string::npos) << shown;

    // In the shop the sweet start takes the basket's place; quick reopenings make no second card.
    for (int opening = 0; opening < 3; ++opening) {
        GameRoot::UISystem().OpenUI<PageShop>(
            {GameRoot::Lifetime(), [](PageShop& page) { page.FocusContents = PageShop::ShopContentsType::Package; }});
        Play("until PageShop\nwait 0.2\ntap PageShop/closeBtn\ngone PageShop");
    }
    GameRoot::UISystem().OpenUI<PageShop>(
        {GameRoot::Lifetime(), [](PageShop& page) { page.FocusContents = PageShop::ShopContentsType::Package; }});
    Play("until PageShop\nwait 4\n" + Shot("shop_next_card"));
    EXPECT_EQ(CardPackages(PackageTab()), (std::vector<int>{13, 3}));
}

TEST_F(PackagesScenarioTest, TheStarterPairsLongSpanishNamesStandClearOfTheirDiscountBadges) {
    BootAtPackageStage(true, true);
    GameRoot::UserData().Language = Config::Language::es;
    GameRoot::UserData().Save(true);
    Restart();
    Play("until PackageBtn\ntap PackageBtn#1\nuntil PagePackage\nwait 1\n" + Shot("starter_pair_es"));
    const SceneObject& page = GameRoot::UISystem().GetShownUI<PagePackage>()->Object();
    int cells = 0;
    for (const char* cell : {"itemStarterPack_1", "itemStarterPack_2"}) {
        const SceneObject* item = page.FindDescendant(cell);
        if (!item || !item->IsActiveInHierarchy()) continue;
        ++cells;
        const Rect name = Canvas::ScreenRect(*item->FindDescendant("text_Name"));
        const Rect badge = Canvas::ScreenRect(*item->FindDescendant("text_Promotion")->Parent());
        EXPECT_TRUE(name.max.x <= badge.min.x || name.min.y >= badge.max.y || name.max.y <= badge.min.y)
            << cell << ": its name runs under its badge";
    }
    EXPECT_EQ(cells, 2);
}

TEST_F(PackagesScenarioTest, TheFirstDaysOfferLendsTheClosetOnceWhichItsOfferThenSells) {
    BootAtPackageStage(true, true);
    UserDataSystem& user = GameRoot::UserData();
    const auto& closet = *Morvasta::ShopPackage::GetData(Morvasta::InAppPurchaseManager::Starter3_PackageIdx);
    // No offer yet today: closing the upgrades brings the day's, the two starter baskets side by side.
    user.ShopData.LoginShowPopupTime = DateTime();
    Play(
        "until PackageBtn\ntap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1\ntap PopupUpgrades/closeBtn\n"
        "until PagePackage\nwait 1\n" +
        Shot("starter_pair"));
    const std::string pair = Play("screen");
    EXPECT_NE(pair.find(LocalizeExtention::GetString(closet.name)), std::string::npos);
    EXPECT_NE(pair.find("60%"), std::string::npos) << "the closet's discount, which the design shows on starters";
    EXPECT_NE(pair.find("$12.48"), std::string::npos) << "its price before the discount: 4.99 / 0.4";

    // Closed with nothing bought, the closet is lent: its three costumes, worn at once for the set time.
    Play("tap PagePackage/closeBtn\nuntil PopupStartPackExperience\nwait 1\n" + Shot("tryout"));
    const DateTime lentAt = TimeSystem::GetCurTime();
    Play("tap PopupStartPackExperience/btn\ngone PopupStartPackExperience\nwait 1");
    std::vector<int> lent;
    for (const auto& costume : user.CostumeData) {
        if (!costume->hasExpire) continue;
        lent.push_back(costume->Idx);
        EXPECT_NEAR((costume->expireDate - lentAt).TotalSeconds(),
                    Morvasta::Define::Value("starter_package_tryout_duration"), 2);
        EXPECT_TRUE(user.EquipCostumes.Contains(costume->Idx));
    }
    EXPECT_EQ(lent.size(), 3u);
    EXPECT_EQ(user.GetRecordCount(Config::RecordCountKeys::StarterPackageTrialCount), 1);
    EXPECT_FALSE(PopupStartPackExperience::IsOffered()) << "once for good";

    // A lent costume in the wardrobe opens the closet's offer, which sells it through its page.
    Play("tap ItemBtn\nuntil PageCostume\nwait 1\ntap ItemCostume\nuntil PopupCostumeDetailStatPack\nwait 1\n" +
         Shot("stat_pack"));
    const int gems = user.Cash.Value();
    Play("tap PopupCostumeDetailStatPack/btn_Buy\nuntil PagePackage\nwait 1\n" + Shot("closet_page") +
         "\ntap PagePackage/btn_Buy\nuntil StoreConfirm\nwait 0.5\ntap storeBuyBtn\nuntil PopupPurchaseDone\nwait 1");
    EXPECT_EQ(user.Cash.Value(), gems + closet.element_count4);
    int kept = 0;
    for (const auto& costume : user.CostumeData) {
        EXPECT_FALSE(costume->hasExpire) << "buying the closet ends the loan";
        if (costume->CostumeGrade == closet.element_grade1) ++kept;
    }
    EXPECT_EQ(kept, 3);
}

TEST_F(PackagesScenarioTest, TheDaysJarTellsHowNearItsGoldKeyBringsTheLuxuryBoxsGuarantee) {
    BootAtPackageStage(true, true);
    UserDataSystem& user = GameRoot::UserData();
    constexpr int kLuxury = SuitCaseOpenCountInfo::Luxury;
    const auto& box = *Morvasta::Suitcase::GetData(Morvasta::ShopSuitCase::GetData(kLuxury)->suitcase_idx);
    const int near = Morvasta::Define::Value("package_3_epic_fixed");
    ASSERT_GT(box.fixed_count, near + 1);
    const auto jarSays = [this] {
        ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::hud, 3);
        Play("until PagePackage\nwait 1");
        const SceneObject* said = GameRoot::UISystem().GetUI<PagePackage>()->Object().FindDescendant("descObj");
        const bool shown = said && said->IsActiveInHierarchy();
        const std::string screen = Play("screen");
        return std::pair{shown, screen};
    };
    // Far from it, the jar says nothing; one opening past the mark it does: a few more, then the Epic.
    user.AddRecordCount(Config::RecordCountKeys::OpenSuitCase, box.fixed_count - near - 1, kLuxury);
    EXPECT_FALSE(jarSays().first);
    Play("tap PagePackage/closeBtn\ngone PagePackage");
    user.AddRecordCount(Config::RecordCountKeys::OpenSuitCase, 1, kLuxury);
    const auto [shown, screen] = jarSays();
    Play(Shot("jar_guarantee"));
    EXPECT_TRUE(shown);
    const std::string text = LocalizeExtention::GetFormat(
        "str_popup_name_package_epic_explanation",
        LocalizeExtention::GetString("str_grade" + std::to_string(box.fixed_grade)), std::to_string(near));
    EXPECT_NE(screen.find(text), std::string::npos) << screen;
}

TEST_F(PackagesScenarioTest, TheClosetIsOfferedOnceMoreAsItsUpgradeIsBought) {
    Boot();
    const auto row =
        Morvasta::ContentsOpen::GetData(static_cast<int>(Config::ContentsOpenType::starter_package_additional_appear));
    ASSERT_TRUE(row);
    UserDataSystem& user = GameRoot::UserData();
    user.mainData->StageData.StageIdx = row->open_stage;
    for (int order = 1; order < row->open_upgrade_order; ++order) user.mainData->UpdatedData.Add(order);
    for (int tutorial = 1; tutorial <= 33; ++tutorial) GameRoot::TutorialSystem().TutoClear(std::to_string(tutorial));
    user.BuyInappIds.Add(Morvasta::InAppPurchaseManager::NoAds_productID);
    user.Save(true);
    Restart();
    ClosePackageOffer();
    const int order =
        Morvasta::ContentsOpen::GetData(static_cast<int>(Config::ContentsOpenType::starter_package_additional_appear))
            ->open_upgrade_order;
    GameRoot::UserData().CurMode->Money = BigInt(1000000000);
    Play("tap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1\ntap PopupUpgrades/UpgradeBtn\nwait 1.5");
    ASSERT_TRUE(GameRoot::UserData().CurMode->UpdatedData.Contains(order));
    const PagePackage* page = GameRoot::UISystem().GetShownUI<PagePackage>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->PackageIdx, Morvasta::InAppPurchaseManager::Starter3_PackageIdx);
    Play(Shot("closet_again"));
}

TEST_F(PackagesScenarioTest, TheClosetsScreensHoldOnATallScreenInKorean) {
    options.height = 1680;
    BootAtPackageStage(true, true);
    GameRoot::UserData().Language = Config::Language::ko;
    GameRoot::UserData().Save(true);
    Restart();
    GameRoot::UserData().ShopData.LoginShowPopupTime = DateTime();
    Play(
        "wait 1\ntap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1\ntap PopupUpgrades/closeBtn\n"
        "until PagePackage\nwait 1\n" +
        Shot("starter_pair_ko_1680"));
    const std::string closet = LocalizeExtention::GetString("str_package_starter3_name", Config::Language::ko);
    EXPECT_NE(Play("screen").find(closet), std::string::npos);
    Play("tap PagePackage/closeBtn\nuntil PopupStartPackExperience\nwait 1\n" + Shot("tryout_ko_1680") +
         "\ntap PopupStartPackExperience/btn\ngone PopupStartPackExperience\nwait 1");
    Play("tap ItemBtn\nuntil PageCostume\nwait 1\ntap ItemCostume\nuntil PopupCostumeDetailStatPack\nwait 1\n" +
         Shot("stat_pack_ko_1680") + "\ntap PopupCostumeDetailStatPack/btn_Buy\nuntil PagePackage\nwait 1\n" +
         Shot("closet_page_ko_1680"));
    // On the HUD the closet's offer and the wardrobe read apart.
    Play("tap PagePackage/closeBtn\ngone PagePackage\nwait 1");
    while (GameRoot::UISystem().GetShownUI<PageCostume>()) Play("back\nwait 1");
    GameRoot::UserData().LimitPackageData.StartLimitPackage(ShopSystem::FirstEpicPack, {}, E_SHOPPACKAGE_TYPE::MAIN);
    GameRoot::ShopSystem().AssignPackage();
    Play("wait 1");
    OpenFoldOf("PackageBtn");
    Play(Shot("hud_ko_1680"));
    const std::string hud = Play("screen");
    EXPECT_NE(hud.find('"' + LocalizeExtention::GetString("str_hud_package_closet", Config::Language::ko) + '"'),
              std::string::npos)
        << hud;
    EXPECT_NE(hud.find('"' + LocalizeExtention::GetString("str_hud_costume", Config::Language::ko) + '"'),
              std::string::npos)
        << hud;
}

class PackageCarouselLooksTest : public PackagesScenarioTest, public testing::WithParamInterface<int> {};

// On the plain player's save of stage 17 the carousel offers the starter pair, the day's jar and a sweet pack: each
// card, with its ribbon and its packs, stands whole inside the carousel, on a phone and on a tall one.
TEST_P(PackageCarouselLooksTest, EachCardStaysInsideTheCarouselsFrame) {
    const Files::Path save = Files::Path(BuildInfo::SourceDir()) / "tests/fuzz/corpus/save/stage-17.dat";
    ASSERT_TRUE(Files::Copy(save, data / "Master.dat"));
    options.height = GetParam();
    Boot();
    for (int tutorial = 1; tutorial <= 40; ++tutorial) GameRoot::TutorialSystem().TutoClear(std::to_string(tutorial));
    // The offers and notices that greet a returning player, closed as they come.
    for (int look = 0; look < 12; ++look) {
        Play("wait 1");
        if (Names::OpenUIs().size() > 1) driver->Back();
    }
    GameRoot::UISystem().OpenUI<PageShop>(
        {GameRoot::Lifetime(), [](PageShop& page) { page.FocusContents = PageShop::ShopContentsType::Package; }});
    Play("until PageShop\nwait 1");
    ShopContentsPackage& tab = PackageTab();
    const SceneObject* carousel = tab.Object().FindDescendant("Carousel");
    ASSERT_TRUE(carousel);
    const auto cards = tab.Cards();
    ASSERT_GE(cards.size(), 2u);
    bool starterPair = false;
    for (size_t card = 0; card < cards.size(); ++card) {
        // The first page is the card of earnings x2.
        Play("tap PackageDot#" + std::to_string(card + 2) + "\nwait 1\n" + Shot("card_" + std::to_string(card)));
        const SceneObject& object = cards[card]->Object();
        starterPair = starterPair || object.FindDescendant("itemStarterPack_2", Search::ActiveOnly);
        const Rect frame = Canvas::ScreenRect(*carousel);
        const auto inside = [&frame](const SceneObject& part) {
            const Rect box = Canvas::ScreenRect(part);
            return box.Intersection(frame) == box;
        };
        EXPECT_TRUE(inside(object)) << "card " << cards[card]->PackageIdx;
        for (const SceneObject* part : object.Children()) {
            // A red dot sits on the card's corner.
            if (!part->IsActive() || part->Name() == "Reddot_New") continue;
            EXPECT_TRUE(inside(*part)) << "card " << cards[card]->PackageIdx << ": " << part->Name();
        }
    }
    EXPECT_TRUE(starterPair) << "the save is offered both starter packages";
}

INSTANTIATE_TEST_SUITE_P(Heights, PackageCarouselLooksTest, testing::Values(1280, 1680));

}  // namespace

/// The no-ads offers' pages: that no-ads is bought once, and on the discount its time sale and whether it comes for the
/// first time or once more.
TEST_F(PackagesScenarioTest, TheNoAdsPagesTellOfTheirOfferAndTheDiscountOfItsSaleOrResale) {
    struct Case {
        int package;
        bool resold;
        std::set<std::string> shown;
    };
    const std::set<std::string> parts{"obj_Noads_Title", "obj_TimeSale", "obj_NoAdsSale", "obj_NoAdsReSale",
                                      "obj_NoAdsReSaleText"};
    const std::vector<Case> cases{
        {ShopSystem::Premium, false, {"obj_Noads_Title"}},
        {ShopSystem::NoAdsLiteUpgradePackage, false, {"obj_Noads_Title"}},
        {ShopSystem::PremiumDiscount, false, {"obj_Noads_Title", "obj_TimeSale", "obj_NoAdsSale"}},
        {ShopSystem::PremiumDiscount,
         true,
         {"obj_Noads_Title", "obj_TimeSale", "obj_NoAdsReSale", "obj_NoAdsReSaleText"}},
    };
    BootAtPackageStage(false);
    for (const Case& test : cases) {
        UserDataSystem& user = GameRoot::UserData();
        if (test.resold) user.AddRecordCount(Config::RecordCountKeys::NoAdsReSaleCount, 1);
        if (test.package == ShopSystem::PremiumDiscount && !user.LimitPackageData.GetLimitPackage(test.package))
            user.LimitPackageData.StartLimitPackage(test.package, {}, E_SHOPPACKAGE_TYPE::MAIN);
        for (const auto language : {Config::Language::en, Config::Language::ja}) {
            user.Language = language;
            Config::UpdateFallbackOrder(language);
            GameRoot::UISystem().RefreshTexts();
            ASSERT_TRUE(ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::shop, test.package));
            const std::string name =
                std::string(EnumName(language)) + "_" + std::to_string(test.package) + (test.resold ? "_resold" : "");
            Play("until PagePackage\nwait 1.5\n" + Shot(name));
            for (const std::string& part : parts) {
                EXPECT_EQ(driver->IsShown("PagePackage/" + part), test.shown.contains(part)) << name << ": " << part;
            }
            // No line of the description starts inside a word: "すぐ" stays whole.
            const Label& desc = *Names::Find("PagePackage/PackageDesc").front()->Get<Label>();
            const std::u32string letters = Text::Decode(desc.Text());
            for (const int start : desc.LineStarts()) {
                EXPECT_FALSE(start > 0 && letters.substr(static_cast<std::size_t>(start - 1), 2) == U"すぐ")
                    << name << ": " << desc.Text();
            }
            Play("tap PagePackage/closeBtn\ngone PagePackage\nwait 1");
        }
    }
}
