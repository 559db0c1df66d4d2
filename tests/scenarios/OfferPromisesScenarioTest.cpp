#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drive/Names.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/ads/ADSBooster.h"
#include "game/ads/AdSupplySystem.h"
#include "game/ads/EcpmAdsSystem.h"
#include "game/ads/OpenSlotAdSystem.h"
#include "game/collection/ui/PageCostume.h"
#include "game/collection/ui/StaffSkinPopups.h"
#include "game/data/ConfigEnums.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/ui/PageAttendance.h"
#include "game/guests/ui/PopupBadgeList.h"
#include "game/guests/ui/PopupHelperInfo.h"
#include "game/guests/ui/PopupSeller.h"
#include "game/progression/BoostSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/PiggyBankSystem.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/ChapterPass.h"
#include "game/shop/ui/PagePackage.h"
#include "game/shop/ui/PageShop.h"
#include "game/shop/ui/PiggyBank.h"
#include "game/shop/ui/ShopContentsWorld.h"
#include "game/shop/ui/SpecialSale.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/widgets/ItemArticle.h"
#include "support/GameTest.h"

namespace {

/// The whole number a label shows, its signs, separators and words left out; -1 without a digit.
long long NumberIn(std::string_view text) {
    long long value = -1;
    for (const char c : text) {
        if (c < '0' || c > '9') continue;
        value = (value < 0 ? 0 : value * 10) + (c - '0');
    }
    return value;
}

/// The seconds that a duration such as "5M" or "1H 30M" reads.
long long SecondsIn(std::string_view text) {
    long long seconds = 0;
    long long number = -1;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            number = (number < 0 ? 0 : number * 10) + (c - '0');
            continue;
        }
        const long long unit = c == 'D' ? 86400 : c == 'H' ? 3600 : c == 'M' ? 60 : c == 'S' ? 1 : 0;
        if (unit && number >= 0) seconds += number * unit;
        if (unit) number = -1;
    }
    return seconds > 0 ? seconds : -1;
}

std::string TextOf(std::string_view name) {
    const auto found = Names::Find(name);
    return found.empty() ? std::string() : found.front()->Get<Label>()->Text();
}

/// One thing that an offer's screen says the player will get, and where the save keeps it.
struct Promise {
    std::string what;
    long long amount = 0;
    std::function<long long()> held;
    /// How much more than the amount may come: a boost stands still while its ad plays.
    long long slack = 0;
};

constexpr int kJelly = 15;
constexpr int kClocheKeys = 17;

long long Gems() {
    return GameRoot::UserData().Cash.Value();
}
std::function<long long()> ItemsHeld(int item) {
    return [item] { return static_cast<long long>(GameRoot::UserData().GetItemData(item)->ItemCount()); };
}
std::function<long long()> CostumesHeld(int costume, int grade) {
    return [costume, grade] {
        long long count = 0;
        for (const auto& owned : GameRoot::UserData().CostumeData) {
            count += owned->CostumeIdx == costume && owned->CostumeGrade == grade;
        }
        return count;
    };
}

std::function<long long()> PetPiecesHeld(int pet) {
    return [pet] {
        const auto owned = GameRoot::UserData().FindPet(pet);
        return owned ? static_cast<long long>(owned->count) : 0LL;
    };
}

bool Inside(const SceneObject& object, const SceneObject& holder) {
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        if (at == &holder) return true;
    }
    return false;
}

/// The number a cell's label shows, or -1 when it shows none: empty, hidden, or under a control of the screen that
/// lies over the cell.
long long ShownBy(const SceneObject& screen, const ItemArticle& cell, const char* label) {
    const SceneObject* found = cell.Object().FindDescendant(label);
    if (!found || !found->IsActiveInHierarchy()) return -1;
    const Rect at = Canvas::ScreenRect(*found);
    for (const Button* control : screen.GetAllInChildren<Button>(Search::ActiveOnly)) {
        if (!Inside(control->Object(), cell.Object()) && Canvas::ScreenRect(control->Object()).Overlaps(at)) return -1;
    }
    return NumberIn(found->Get<Label>()->Text());
}

/// What the reward cells of a screen promise: the counts their labels show, a costume once.
std::vector<Promise> ArticlesOf(const SceneObject& screen) {
    std::vector<Promise> promises;
    for (ItemArticle* cell : screen.GetAllInChildren<ItemArticle>(Search::ActiveOnly)) {
        const SceneObject* count = cell->Object().FindDescendant("Count");
        const long long shown = count ? NumberIn(count->Get<Label>()->Text()) : -1;
        switch (static_cast<Config::RewardType>(cell->Type)) {
            case Config::RewardType::Currency:
                if (cell->Idx == static_cast<int>(Config::CurrencyID::Cash)) promises.push_back({"gems", shown, Gems});
                break;
            case Config::RewardType::Item:
                promises.push_back({"item " + std::to_string(cell->Idx), shown, ItemsHeld(cell->Idx)});
                break;
            case Config::RewardType::Pet:
                promises.push_back(
                    {"pet " + std::to_string(cell->Idx), ShownBy(screen, *cell, "PetCount"), PetPiecesHeld(cell->Idx)});
                break;
            case Config::RewardType::Costume:
                promises.push_back({"costume " + std::to_string(cell->Idx), 1, CostumesHeld(cell->Idx, cell->Grade)});
                break;
            default: promises.push_back({"reward type " + std::to_string(cell->Type), -1, [] { return 0LL; }});
        }
    }
    return promises;
}

/// The reward cells of the named parts of a screen.
std::vector<Promise> ArticlesOf(const SceneObject& screen, std::initializer_list<const char*> parts) {
    std::vector<Promise> promises;
    for (const char* part : parts) {
        if (const SceneObject* found = screen.FindDescendant(part)) {
            for (Promise& promise : ArticlesOf(*found)) promises.push_back(std::move(promise));
        }
    }
    return promises;
}

/// The taps that take an offer: fixed, or written once its screen shows, for controls with no name of their own.
struct Taps {
    Taps(const char* fixed) : get([fixed] { return std::string(fixed); }) {}
    template <std::invocable F>
    Taps(F written) : get(std::move(written)) {}
    std::function<std::string()> get;
};

ShopContentsWorldMap& WorldGoods() {
    return *static_cast<ShopContentsWorldMap*>(
        GameRoot::UISystem().GetUI<PageShop>()->Contents(PageShop::ShopContentsType::WorldShop));
}
const SceneObject& DayPieces() {
    return GameRoot::UISystem().GetUI<PageShop>()->Contents(PageShop::ShopContentsType::WorldShopDayLimit)->Object();
}
void OpenShopOn(PageShop::ShopContentsType tab) {
    GameRoot::UISystem().OpenUI<PageShop>(
        {GameRoot::Lifetime(), [tab](PageShop& page) { page.SetFocusContents(tab); }});
}

/// A skin sold for one ad, and one sold at the store.
constexpr int kBeeSkin = 5;
constexpr int kDragonSkin = 11;

void OfferSkin(int skin) {
    GameRoot::UISystem().OpenUI<PopupIAPStaffSkin>(
        {GameRoot::Lifetime(), [skin](PopupIAPStaffSkin& popup) { popup.Init(skin); }});
}
/// The skin itself, and the bonus that the offer says it adds to the crew's.
std::vector<Promise> SkinPromises(int skin) {
    const StaffSkinData& skins = GameRoot::UserData().StaffSkinData;
    return {{"skin " + std::to_string(skin), 1, [&skins, skin] { return static_cast<long long>(skins.IsSkin(skin)); }},
            {"skins' bonus", NumberIn(TextOf("PopupIAPStaffSkin/ability")),
             [&skins] { return static_cast<long long>(skins.GetSkinTotalValue()); }}};
}

struct OfferCase {
    const char* name;
    /// Brings the offer's screen up on a booted game, then plays `shows` until it is up.
    std::function<void()> open;
    const char* shows;
    /// Reads off the screen what the offer says it gives.
    std::function<std::vector<Promise>()> promised;
    /// The taps that take it.
    Taps take;
    /// The stage the player is on: the world area opens later than the rest.
    int stage = 12;
    /// The day it plays on, for offers that run on dates of their own.
    std::optional<DateTime> now;
};

/// A player on stage 12, the packages open and every tutorial behind it, with short ads.
class OfferPromisesScenarioTest : public GameTest, public testing::WithParamInterface<OfferCase> {
protected:
    void SetUp() override {
        options.app.settings = {"ads.seconds=2"};
        if (GetParam().now) options.now = *GetParam().now;
        BootOnStageWithUpgrades(GetParam().stage, 7);
    }
};

const OfferCase kOffers[] = {
    {"BadgeMileageAd",
     [] {
         GameRoot::UISystem().OpenUI<PopupBadgeList>({GameRoot::Lifetime(), [](PopupBadgeList& popup) {
                                                          popup.OpenTab = PopupBadgeList::Tab::Critic;
                                                          popup.Init();
                                                      }});
     },
     "until PopupBadgeList 5\nwait 1",
     [] {
         return std::vector<Promise>{
             {"unused mileage", NumberIn(TextOf("PopupBadgeList/adBtnAmount")),
              [] { return static_cast<long long>(GameRoot::UserData().badgeData.unUseMileage.Value()); }}};
     },
     "tap PopupBadgeList/adbtn\nuntil AdStandIn\nwait 3\ntap collectBtn\ngone AdStandIn\nwait 2"},
    {"HelpersFinds", [] { GameRoot::UISystem().OpenUI<PopupHelpedOffline>(); }, "until PopupHelpedOffline\nwait 1",
     [] {
         return std::vector<Promise>{{"gems", NumberIn(TextOf("PopupHelpedOffline/ItemHelpedOffline/value")), Gems}};
     },
     "tap PopupHelpedOffline/ItemHelpedOffline\nwait 2"},
    {"FirstEpicPackage",
     [] {
         auto hat = std::make_shared<CostumeData>();
         hat->CostumeIdx = 105;
         hat->CostumeGrade = 4;
         GameRoot::UserData().AddCostume(hat, 0, true);
         // The wardrobe opens with the offer that this costume started; once closed, its button opens it again.
         GameRoot::UISystem().OpenUI<PageCostume>();
     },
     "until PageCostume 5\nuntil PagePackage 5\nwait 1\ntap PagePackage/closeBtn\ngone PagePackage\nwait 1\n"
     "tap PageCostume/list_btnLimitPack\nuntil PagePackage 5\nwait 1",
     [] {
         const PagePackage* page = GameRoot::UISystem().GetShownUI<PagePackage>();
         return page ? ArticlesOf(page->Object()) : std::vector<Promise>{};
     },
     "tap PagePackage/BuyBtn\nuntil StoreConfirm\nwait 0.5\ntap storeBuyBtn\ngone StoreConfirm\nwait 3"},
    {"GemPack",
     [] {
         GameRoot::UISystem().OpenUI<PageShop>(
             {GameRoot::Lifetime(), [](PageShop& page) { page.SetFocusContents(PageShop::ShopContentsType::Gem); }});
     },
     "until PageShop\nwait 1.5",
     [] {
         // A first purchase shows the doubled count beside the plain one.
         const auto badge = Names::Find("ItemShopCash/PromoBadge");
         const bool doubled = !badge.empty() && badge.front()->IsActiveInHierarchy();
         return std::vector<Promise>{
             {"gems", NumberIn(TextOf(doubled ? "ItemShopCash/PromotionCount" : "ItemShopCash/Count")), Gems}};
     },
     "tap ItemShopCash/Btn\nuntil StoreConfirm\nwait 0.5\ntap storeBuyBtn\ngone LoadingBasic\nwait 3"},
    {"AttendanceDays",
     [] {
         // Three days unlocked, none claimed.
         AttendanceData& track = GameRoot::UserData().AttData;
         track.AttIdx = 3;
         track.RewardIdx.Clear();
         GameRoot::UISystem().OpenUI<PageAttendance>(
             {GameRoot::Lifetime(), [](PageAttendance& page) { page.ShowAtt(0); }});
     },
     "until PageAttendance 5\nwait 1",
     [] {
         return ArticlesOf(GameRoot::UISystem().GetUI<PageAttendance>()->Object(), {"att1", "att2", "att3"});
     },
     "tap att1/claimBtn\nwait 1\ntap att2/claimBtn\nwait 1\ntap att3/claimBtn\nwait 2"},
    {"WorldShopGoods",
     [] {
         GameRoot::UserData().Cash = 1000;
         OpenShopOn(PageShop::ShopContentsType::WorldShop);
     },
     "until PageShop\nwait 1.5", [] { return ArticlesOf(WorldGoods().Items().front()->Object()); },
     [] { return "tap " + Names::Of(*WorldGoods().Items().front()->Object().FindDescendant("buyBtn")) + "\nwait 2"; },
     14},
    {"DayPetPiece",
     [] {
         const auto& pieces = GameRoot::UserData().WorldShopDayLimitDatas;
         if (pieces.empty()) return;
         const auto row = Morvasta::PetInfo::GetData(pieces.front()->itemIdx);
         GameRoot::UserData().SetReward(row->pet_day_limit_type, row->pet_day_limit_idx,
                                        BigInt(row->pet_day_limit_cost));
         OpenShopOn(PageShop::ShopContentsType::WorldShopDayLimit);
     },
     "until PageShop\nwait 1.5", [] { return ArticlesOf(*DayPieces().FindDescendant("card")); },
     [] { return "tap " + Names::Of(*DayPieces().FindDescendant("card")->FindDescendant("buyBtn")) + "\nwait 2"; }, 14},
    {"BoosterAd",
     [] {
         // A boost runs already, so the ad's time adds to what is left of it.
         GameRoot::BoostSystem().AddEndTime(1);
         GameRoot::UISystem().OpenUI<PopupADSBooster>();
     },
     "until PopupADSBooster 5\nwait 1",
     [] {
         // The boost's seconds left count down as the game plays: the clock is added back.
         return std::vector<Promise>{
             {"boost seconds", SecondsIn(TextOf("PopupADSBooster/text_Btn_Ads")),
              [] {
                  const double played = (TimeSystem::GetCurTime() - DateTime{2026, 1, 1}).TotalSeconds();
                  return GameRoot::UserData().BoostRemainTime + static_cast<long long>(played);
              },
              5}};
     },
     "tap PopupADSBooster/btn_Ads\nuntil AdStandIn\nwait 3\ntap collectBtn\ngone AdStandIn\nwait 2"},
    {"BoosterTokenX2",
     [] {
         GameRoot::UserData().Cash = 1000;
         GameRoot::UISystem().OpenUI<PopupADSBooster>();
     },
     "until PopupADSBooster 5\nwait 1",
     [] {
         // No token held: the button shows its price, which the gems pay.
         return std::vector<Promise>{
             {"gems paid", NumberIn(TextOf("PopupADSBooster/text_Boost2_Price")), [] { return -Gems(); }}};
     },
     "tap PopupADSBooster/btn_Boost2\nwait 2"},
    {"PetClocheForJelly",
     [] {
         // The free opening taken, no cloche key: the paid button asks for jelly.
         UserDataSystem& user = GameRoot::UserData();
         user.SetReddot("PetGachaOnce", true);
         user.GetItemData(kClocheKeys)->ResetItemCount(0);
         user.SetReward(static_cast<int>(Config::RewardType::Item), kJelly, BigInt(100), true);
         OpenShopOn(PageShop::ShopContentsType::PetGacha);
     },
     "until PageShop\nwait 1.5",
     [] {
         return std::vector<Promise>{
             {"jelly paid", NumberIn(TextOf("btn_Paid/text_PaidValue")), [] { return -ItemsHeld(kJelly)(); }}};
     },
     "tap btn_Paid\nuntil PagePetGacha 5\nwait 1", 13},
    {"StaffSkinForAnAd", [] { OfferSkin(kBeeSkin); }, "until PopupIAPStaffSkin 5\nwait 1",
     [] { return SkinPromises(kBeeSkin); },
     "tap PopupIAPStaffSkin/btn_Ads\nuntil AdStandIn\nwait 3\ntap collectBtn\ngone AdStandIn\n"
     "until PopupGetCostumeSkin 5\nwait 1",
     13},
    {"StaffSkinAtTheStore", [] { OfferSkin(kDragonSkin); }, "until PopupIAPStaffSkin 5\nwait 1",
     [] { return SkinPromises(kDragonSkin); },
     "tap PopupIAPStaffSkin/btn_Buy\nuntil StoreConfirm\nwait 0.5\ntap storeBuyBtn\nuntil PopupGetCostumeSkin 5\nwait "
     "1",
     13},
    {"SaleGift",
     [] {
         // The second day of a sale, every one of its offers owned.
         auto& bought = GameRoot::UserData().BuyInappIds;
         for (const char* product : {"vriskorn_sale_day_1", "vriskorn_sale_day_2", "vriskorn_sale_day_3",
                                     "vriskorn_sale_day_4", "vriskorn_permanent_revenuex2_blackfriday",
                                     "vriskorn_sale_soft", "vriskorn_sale_chest", "vriskorn_sale_jar"}) {
             if (!bought.Contains(product)) bought.Add(product);
         }
     },
     "until btn_BlackFriday\ntap btn_BlackFriday\nuntil PageSpecialSale\nwait 1",
     [] { return ArticlesOf(GameRoot::UISystem().GetUI<PageSpecialSale>()->Object(), {"allBuyGiftItem"}); },
     "tap allBuyGiftBtn\nwait 3", 12, DateTime{2026, 3, 7, 10, 30}},
    {"AdSupplyLadderStep",
     [] {
         // The offer comes soon, and the next watch is the ladder's first gem step.
         GameRoot::UserData().CurMode->StageData.SlotState.begin().value()->SlotCountProperty = 2;
         Morvasta::Define::SetValue("supply_ad_appear_cooltime", 4);
         GameRoot::UserData().AddRecordCount(Config::RecordCountKeys::AdSupplyRewardCount,
                                             Morvasta::Define::Value("ad_supply_watch_reward_1") - 1);
         GameRoot::AdSupplySystem().Init();
     },
     "until AdSupplyBtn 8\nwait 1\ntap AdSupplyBtn\nuntil PopupAdSupply\nwait 1",
     [] {
         // The coin amount reads rounded; the step's gems are the whole number that the watch adds.
         return std::vector<Promise>{{"step gems", NumberIn(TextOf("PopupAdSupply/gemText#1")), Gems}};
     },
     "tap rewardBtn\nuntil AdStandIn\nwait 3\ntap collectBtn\ngone PopupAdSupply 10\nwait 3"},
    {"SellerForGems",
     [] {
         GameRoot::UserData().Cash = 5000;
         PopupSeller::Open({});
     },
     "until PopupSeller\nwait 1\ndrag 360 800 360 600\nwait 1",
     [] {
         // The fourth offer is sold for gems: its goods, and the price on its button.
         const SceneObject& cell = GameRoot::UISystem().GetUI<PopupSeller>()->Cell(4)->Object();
         std::vector<Promise> promises = ArticlesOf(cell);
         promises.push_back({"gems paid", NumberIn(cell.FindDescendant("gemPriceText")->Get<Label>()->Text()),
                             [] { return -Gems(); }});
         return promises;
     },
     "tap ItemSeller#4/gemButton\nwait 2"},
    {"ChapterPassFreeTrack", [] { GameRoot::UISystem().OpenUI<PopupChapterPass>(); },
     "until PopupChapterPass 5\nwait 1",
     [] {
         // The region being played lists the gems that wait on its free track; one tap on its page takes them all.
         for (const auto& cell : GameRoot::UISystem().GetUI<PopupChapterPass>()->Cells()) {
             if (!cell->IsCurrentPlayRegion()) continue;
             const SceneObject* waiting = cell->Object().FindDescendant("normalRewardText");
             return std::vector<Promise>{{"free track gems",
                                          waiting->IsActiveInHierarchy() ? NumberIn(waiting->Get<Label>()->Text()) : -1,
                                          Gems}};
         }
         return std::vector<Promise>{};
     },
     [] {
         return "tap " + Names::Of(*GameRoot::UISystem().GetUI<PopupChapterPass>()->GetCurrentPlayRegion()) +
                "\nuntil PageChapterPassStage 5\nwait 1\ntap PageChapterPassStage/normalBtn#1\n"
                "until PopupChapterPassRewardReceive 5\nwait 1";
     }},
    {"PiggyBank",
     [] {
         // Enough saved to break the bank, and some over.
         GameRoot::UserData().PiggyCash = GameRoot::PiggyBankSystem().piggybank_purchase_min_count.Value() + 7;
         HudPiggyBank::RedrawOnHud();
         GameRoot::UISystem().OpenUI<PopupPiggyBank>();
     },
     "until PopupPiggyBank 5\nwait 1",
     [] {
         return std::vector<Promise>{{"saved gems", NumberIn(TextOf("PopupPiggyBank/CashText")), Gems}};
     },
     "tap PopupPiggyBank/PurchaseBtn\nuntil StoreConfirm\nwait 0.5\ntap storeBuyBtn\ngone StoreConfirm\nwait 3"},
    {"EcpmAdForANoAdsOwner",
     [] {
         GameRoot::ShopSystem().NoAds = true;
         GameRoot::UserData().mainData->StageData.StageIdx =
             std::max(GameRoot::UserData().mainData->StageData.StageIdx, GameRoot::EcpmAdsSystem().define_StartStage);
     },
     "until btn_EcpmAds 20\nwait 1\ntap btn_EcpmAds\nuntil PageECPMAds 5\nwait 1",
     [] {
         return std::vector<Promise>{{"gems", NumberIn(TextOf("PageECPMAds/text_RewardValue")), Gems}};
     },
     "tap btn_Ads\nuntil AdStandIn\nwait 3\ntap collectBtn\ngone PageECPMAds 10\nwait 3"},
    {"OpenSlotPotPartlyFull",
     [] {
         // Three new machines have banked their gems; the pot is not full.
         GameRoot::UserData().CurMode->StageData.StageIdx = 16;
         for (const int menu : {1, 2, 3}) GameRoot::OpenSlotAdSystem().ShowOpenSlotAd(menu);
     },
     "until hudMachineGem 5\nwait 1\ntap hudMachineGem\nuntil PopupBonusAdsMsg 5\nwait 1",
     [] {
         // It reads "banked / most".
         const std::string text = TextOf("PopupBonusAdsMsg/rewardText");
         return std::vector<Promise>{{"pot gems", NumberIn(text.substr(0, text.find('/'))), Gems}};
     },
     "tap adsBtn\nuntil AdStandIn\nwait 3\ntap collectBtn\nwait 3"},
};

TEST_P(OfferPromisesScenarioTest, TheSaveReceivesWhatTheScreenPromised) {
    const OfferCase& offer = GetParam();
    offer.open();
    Play(offer.shows);
    Play(Shot(offer.name));
    const std::vector<Promise> promises = offer.promised();
    ASSERT_FALSE(promises.empty()) << "the screen promises nothing";
    std::vector<long long> before;
    for (const Promise& promise : promises) {
        ASSERT_GT(promise.amount, 0) << promise.what << " shows no amount";
        before.push_back(promise.held());
    }
    Play(offer.take.get());
    for (std::size_t i = 0; i < promises.size(); ++i) {
        const long long received = promises[i].held() - before[i];
        EXPECT_GE(received, promises[i].amount) << promises[i].what;
        EXPECT_LE(received, promises[i].amount + promises[i].slack) << promises[i].what;
    }
}

INSTANTIATE_TEST_SUITE_P(Offers, OfferPromisesScenarioTest, testing::ValuesIn(kOffers),
                         [](const testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.name); });

}  // namespace
