/*
 * Runs the pop-ups around the merge board: the notice that leads to it, the shops for energy,
 * hearts and goods, the lists of dishes and the collection's reward. Hearts from PopupBuyHeart pay
 * for goods in PopupMiniGameGoodsShop, and three of those goods complete the collection that
 * PopupMiniGameMerge_CompleteReward pays out. They meet in two places: the game's MiniGameData
 * holds the times and counts of daily offers, and the festival's save lists what was bought.
 * Pop-ups with an Init() need it on opening, since it fills the fields their click handlers read.
 */
#include "game/minigames/merge/ui/MergePopups.h"

#include <algorithm>

#include "core/EnumNames.h"
#include "core/Format.h"
#include "core/Log.h"
#include "engine/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "game/ads/InterstitialAds.h"
#include "game/ads/MvMaxProp.h"
#include "game/ads/NoAds.h"
#include "game/collection/PetRules.h"
#include "game/collection/ui/PetPopups.h"
#include "game/data/ConfigEnums.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/MiniGameTables.h"
#include "game/events/FestivalSystem.h"
#include "game/events/SpecialEventSystem.h"
#include "game/events/ui/PopupEventQuestShop.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/ResetTime.h"
#include "game/frame/TimeSystem.h"
#include "game/minigames/merge/MergeBoard.h"
#include "game/minigames/merge/MergeGame.h"
#include "game/minigames/merge/ui/PageMiniGame_Merge.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/CollectionRecords.h"
#include "game/save/records/EventRecords.h"
#include "game/save/records/MiniGameRecords.h"
#include "game/services/Analytics.h"
#include "game/services/LogCostCashType.h"
#include "game/services/PluginSystem.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/PagePackage.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "game/ui/screens/Toasts.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(PopupMiniGameMerge_Notice);
REGISTER_COMPONENT(PopupMergeInfo);
REGISTER_COMPONENT(PopupMiniGameMergeShop);
REGISTER_COMPONENT(ItemHeartShop);
REGISTER_COMPONENT(PopupBuyHeart);
REGISTER_COMPONENT(MiniGameMerge_LayoutList);
REGISTER_COMPONENT(PopupMiniGameMerge_ItemList);
REGISTER_COMPONENT(PopupMiniGameMerge_ItemOneList);
REGISTER_COMPONENT(ItemMiniGameGoodsShop);
REGISTER_COMPONENT(PopupMiniGameGoodsShop);
REGISTER_COMPONENT(PopupMiniGameMerge_CompleteReward);

namespace {

namespace L = Morvasta::LocalizeExtention;
using Category = GameNotificationSystem::NotificationCategory;
using Festival = Config::E_SPECIAL_EVENT;
constexpr int kFestival = static_cast<int>(Festival::FESTIVAL);
constexpr int kHeart = static_cast<int>(Config::ItemIdx::MiniGame_24_HalloWeen_Heart);
constexpr int kEnergy = static_cast<int>(Config::ItemIdx::MiniGame_24_HalloWeen_Energy);
constexpr int kItem = static_cast<int>(Config::RewardType::Item);
constexpr int kGems = static_cast<int>(Config::CurrencyID::Cash);
constexpr int kChoiceTicket = static_cast<int>(Config::ItemIdx::Costume_Select_Box);
constexpr std::string_view kGoodsRow = "UI/Item/ItemMiniGameGoodsShop";
// Serves both as the number of pieces that complete the collection and as the largest goods idx
// that counts as a piece, so the goods table has to give the pieces its lowest idx values.
constexpr int kCollectionPieces = 3;

/// What the notice shows the board leads to: the festival's two guests, the attendance pass's skin and the goods
/// shop's.
struct NoticeSlot {
    Config::RewardType type;
    int idx;
};
// Paired by index with the notice's itemArticles, so the order here is the order on the screen.
constexpr NoticeSlot kNoticeSlots[] = {{Config::RewardType::UniqueCoustomer, 7991004},
                                       {Config::RewardType::UniqueCoustomer, 7991005},
                                       {Config::RewardType::Skin, 37},
                                       {Config::RewardType::Skin, 38}};

// A key missing from the table gives 0 unless the caller names another fallback, so a missing
// price adds nothing to a cost and a missing amount shows as 0.
int Define(const char* key, int fallback = 0) {
    return Morvasta::Define::ValueOr(key, fallback);
}

MergeGame* Game() {
    return MergeGame::Current();
}

// Null both when no game runs and when the game has no record bound. The pointer is borrowed from
// the game, which drops its hold in End(), so callers ask again each time instead of keeping it.
MiniGameData* Record() {
    MergeGame* game = Game();
    return game ? game->Record() : nullptr;
}

int DayOfFestival() {
    const auto save = GameRoot::FestivalSystem().GetUserData(GameRoot::FestivalSystem().CurActiveIdx());
    return save ? save->AttendanceCount : 0;
}

// Rows come in table order. The callers use get_type 1 for the goods on sale, the collection's
// pieces among them, and -1 for the reward of the finished collection.
std::vector<const Morvasta::MiniGameGoodsShopData*> Goods(int miniGame, int getType) {
    return Morvasta::MiniGameGoodsShop::FindAll([&](const Morvasta::MiniGameGoodsShopData& row) {
        return row.minigame_idx == miniGame && row.get_type == getType;
    });
}

// The first matching row counts and later ones are ignored; null when the mini game has no such
// row.
const Morvasta::MiniGameGoodsShopData* CollectionReward(int miniGame) {
    const auto rows = Goods(miniGame, -1);
    return rows.empty() ? nullptr : rows.front();
}

// A good is listed once per purchase, so the count is the number bought: the list 4, 1, 4 gives 2
// for good 4 and 0 for good 2.
int Bought(const FestivalSaveData& save, int good) {
    return static_cast<int>(std::ranges::count(save.BuyGoodsIdxList, good));
}

}  // namespace

// ------------------------------------------------------------------------------------------------------- MergeShops

void ProjectUtility::GetHeartInMergeGameLog(int count, std::string_view place) {
    const MergeGame* game = Game();
    // Hearts are logged while a festival is running; in the exchange days, or without a game to
    // give the order row, the call does nothing.
    if (!game || GameRoot::FestivalSystem().CurActiveIdx() < 1) return;
    LogStageEvent("m_merge_heart",
                  {{"day", DayOfFestival()}, {"order_idx", game->maxOrderIdx}, {"cnt", count}, {"place", place}});
}

// Looks at the running festival first and then at the one in its exchange days, so the running one
// wins when both name this mini game. Answers 0 when neither does, and the callers then depend on
// finding no save for it.
int MergeShops::FestivalOf(int miniGameIdx) {
    SpecialEventSystem& events = GameRoot::SpecialEventSystem();
    for (const int idx :
         {events.GetActiveEventIdx(Festival::FESTIVAL), events.GetExchangeEventIdx(Festival::FESTIVAL)}) {
        const auto row = Morvasta::SpecialEvent_Info::GetData(kFestival, idx);
        if (idx > 0 && row && row->minigame_idx == miniGameIdx) return idx;
    }
    return 0;
}

// Counts pieces and not purchases: a piece bought twice still adds one, so the result can be held
// against kCollectionPieces.
int MergeShops::CollectionOwned(int miniGameIdx) {
    const auto save = GameRoot::FestivalSystem().GetUserData(FestivalOf(miniGameIdx));
    if (!save) return 0;
    int owned = 0;
    for (const auto* good : Goods(miniGameIdx, 1)) {
        if (good->idx <= kCollectionPieces && Bought(*save, good->idx) > 0) ++owned;
    }
    return owned;
}

// Tells whether the reward is still unclaimed, not whether it is earned: it stays true with no
// pieces at all. The claim writes the reward's idx into the same purchase list, which turns this
// false.
bool MergeShops::CollectionOpen(int miniGameIdx) {
    const auto save = GameRoot::FestivalSystem().GetUserData(FestivalOf(miniGameIdx));
    const auto* reward = CollectionReward(miniGameIdx);
    return save && reward && Bought(*save, reward->idx) == 0;
}

// ------------------------------------------------------------------------------------------ PopupMiniGameMerge_Notice

void PopupMiniGameMerge_Notice::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Links("itemArticles", itemArticles);
    fields.Link("btn", btn);
}

void PopupMiniGameMerge_Notice::OnCreate() {
    UIBase::OnCreate();
    btn->onClick.Add(this, &PopupMiniGameMerge_Notice::OnClickBtn);
}

void PopupMiniGameMerge_Notice::OnShowBefore() {
    UIBase::OnShowBefore();
    // MergeGame::Introduce() reads this after the notice has closed, so an entry from an earlier
    // showing must not linger.
    entered = false;
    for (int i = 0; i < std::ssize(itemArticles); ++i) {
        // An article beyond the table is set to type 0 with a count of 0 instead of reading past
        // the end.
        const NoticeSlot* slot = i < std::ssize(kNoticeSlots) ? &kNoticeSlots[i] : nullptr;
        itemArticles[i]->Set(slot ? static_cast<int>(slot->type) : 0, slot ? slot->idx : 0, 0, BigInt(slot ? 1 : 0));
    }
    if (MiniGameData* record = Record(); record && GameRoot::FestivalSystem().IsOpen()) {
        // Showing the notice counts, not going in: the daily notice compares this time with the
        // reset hour, so one that was closed at once does not come back until the next reset.
        record->dayNoticePopupTime = TimeSystem::GetCurTime();
        GameRoot::UserData().Save(false);
    }
}

void PopupMiniGameMerge_Notice::OnClickBtn() {
    MergeGame* game = Game();
    // Has to be settled before Hide(), because the callback that runs on closing asks Entered() to
    // choose between waiting for the tutorial and going on. The notice closes even when the
    // festival ended while it was open.
    entered = game && GameRoot::FestivalSystem().IsOpen();
    if (entered) game->Play(true);
    Hide();
}

// --------------------------------------------------------------------------------------------- PopupMiniGameMergeShop

void PopupMiniGameMergeShop::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("article1", article1);
    fields.Link("costText1", costText1);
    fields.Link("btn1", btn1);
    fields.Link("timeObj", timeObj);
    fields.Link("resetTime", resetTime);
    fields.Link("energySlider", energySlider);
    fields.Link("energyText", energyText);
    fields.Link("refreshTimeObj", refreshTimeObj);
    fields.Link("refreshTimeText", refreshTimeText);
    fields.Link("energyAdArea", energyAdArea);
    fields.Link("energyAdText", energyAdText);
    fields.Link("energyAdBtn", energyAdBtn);
    fields.Link("goods", goods);
    fields.Link("goodsText", goodsText);
}

void PopupMiniGameMergeShop::OnCreate() {
    UIBase::OnCreate();
    btn1->onClick.Add(this, &PopupMiniGameMergeShop::OnClickBtn);
    energyAdBtn->onClick.Add(this, &PopupMiniGameMergeShop::OnClickAds);
}

// The price climbs with the purchases since the last reset. With a base of 10 and an increase of
// 5, it is 10 at first and 20 after two purchases; MergeGame::Tick() sets adCount back to 0.
// Without a record the base price stands.
int PopupMiniGameMergeShop::Cost() {
    const MiniGameData* record = Record();
    return Define("minigame_merge_energy_add_value_1") +
           Define("minigame_merge_energy_increase_gem") * (record ? record->adCount : 0);
}

// Can run again on an open pop-up: the old subscriptions go first, so the energy count and the end
// of the game are not handled twice. `onPackageHide` is kept for OnHideAfter(), which hands it to
// the package page.
void PopupMiniGameMergeShop::Init(Place where, Callback<> onPackageHide) {
    place = where;
    packageAction = std::move(onPackageHide);
    disposables.Clear();
    MergeGame* game = Game();
    if (!game) return;
    // When the festival ends, End() takes the record away, so the shop closes instead of offering
    // energy for a board that is gone.
    game->isPlayable.OnChange(disposables, [this](bool playable) {
        if (!playable) Hide();
    });
    GameRoot::UserData().GetItemData(kEnergy)->CountProperty.Subscribe(
        disposables, [this](int energy) { UpdateEnergySlider(energy); });
    SetEnergyAds();
    Refresh();
    // Step() draws the timers now, and a full second on the counter makes the next frame draw them
    // once more instead of leaving them for a second.
    deltaTime = 1;
    Step();
}

void PopupMiniGameMergeShop::SetEnergyAds() {
    energyAdText->SetText(Format("+{0}", Define("minigame_merge_energy_add_ad_cnt")));
    // One ad between two resets: the grant sets this record to 1 and MergeGame::Tick() returns it
    // to 0.
    energyAdArea->SetActive(GameRoot::UserData().GetRecordValue(Config::RecordKeys::MergeGameEnergyAd) < 1);
    // When CheckNoAdsLite() answers false, the button gets its usual wording here; otherwise the
    // text is left as that call has it.
    if (!ProjectUtility::CheckNoAdsLite(goods.Get(), goodsText.Get())) goodsText->SetKey("str_btn_reward_get");
}

// Keeps the price in `cost`, and OnClickBtn() charges that same value, so the player pays what is
// on the button. It has to run after a purchase, which raises the next price.
void PopupMiniGameMergeShop::Refresh() {
    cost = Cost();
    article1->Set(kItem, kEnergy, 0, BigInt(Define("minigame_merge_energy_add_cnt_1")));
    costText1->SetText(std::to_string(cost));
}

void PopupMiniGameMergeShop::UpdateEnergySlider(int energy) {
    const MergeGame* game = Game();
    const int cap = game ? game->minigame_merge_energy_max : 0;
    energyText->SetText(Format("{0}/{1}", energy, cap));
    // Bought energy may go over the cap: 130 of 100 shows as "130/100" while the bar stays at 1. A
    // cap of 0, as when no game runs, would divide by zero and gives an empty bar instead.
    energySlider->SetValue(cap > 0 ? std::min(static_cast<float>(energy) / static_cast<float>(cap), 1.0f) : 0.0f);
    // Regeneration leaves energy at or above the cap alone, so there is no next point to count
    // down to.
    refreshTimeObj->SetActive(energy < cap);
}

void PopupMiniGameMergeShop::Step() {
    const MiniGameData* record = Record();
    const MergeGame* game = Game();
    if (!record || !game) return;
    const DateTime now = TimeSystem::GetCurTime();
    const DateTime reset = ProjectUtility::GetNextResetTime(record->adTime, 9);
    // This countdown is for the price, which falls back to its base at the reset after the last
    // purchase. It hides once that reset has passed and the tick has yet to move adTime.
    timeObj->SetActive(reset > now);
    if (reset > now) {
        resetTime->SetText(Morvasta::MvUtility::GetTimeStringFormattingShort(Merge::SecondsBetween(now, reset)));
    }
    // Kept in 64 bits because a refresh time that was not set lies too many seconds back for an
    // int. The limit to 0 comes before the cast for the same reason. With an interval of 300 and
    // 120 seconds gone, 180 are shown.
    const auto since = static_cast<long long>((now - record->refreshTime).TotalSeconds());
    refreshTimeText->SetText(Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(
        static_cast<int>(std::max<long long>(game->minigame_merge_energy_value_time - since, 0))));
}

void PopupMiniGameMergeShop::OnFrame() {
    UIBase::OnFrame();
    // Unscaled time keeps the countdown going whatever the game's time scale is. The texts are
    // rebuilt about once a second and not in each frame.
    deltaTime += Time::UnscaledDelta();
    if (deltaTime < 1) return;
    deltaTime = 0;
    Step();
}

void PopupMiniGameMergeShop::OnClickBtn() {
    MiniGameData* record = Record();
    if (!record) return;
    const int energy = Define("minigame_merge_energy_add_cnt_1");
    UserDataSystem& user = GameRoot::UserData();
    // Comes before anything is changed, so a player short of gems loses nothing and is told the
    // missing amount: a cost of 20 with 15 gems passes 5.
    if (!ProjectUtility::CheckCost(1, kGems, cost)) {
        ProjectUtility::InsufficientGem(cost - user.Cash.Value(), ShopSystem::InAppPurchaseLocation::minigame);
        return;
    }
    // One amount for the payment, the log and the gem mileage; `cost` itself moves on to the next
    // price in Refresh().
    const int paid = cost;
    user.SetReward(Config::CurrencyID::Cash, BigInt(-paid));
    // The bought energy is passed to this call and, apart from the log, to nothing else: there is
    // no SetReward() for it as there is for hearts. Do not take the line for mere decoration.
    ProjectUtility::PlayRewardEffect(btn1->Object().Position(), kItem, kEnergy, -1, BigInt(energy));
    // The count and the time belong together: the count raises the next price, and the time
    // decides when Tick() clears the count and what Step() counts down to.
    record->AddAdsCount();
    record->adTime = TimeSystem::GetCurTime();
    ProjectUtility::ConsumeCashLog(paid, LogCostCashType::MergeGameEnergy);
    ProjectUtility::PlayGemMileageEffect(btn1->Object().Position(), paid);
    user.Save(false);
    Refresh();
    SetLog(energy, "gem");
}

void PopupMiniGameMergeShop::OnClickAds() {
    const int energy = Define("minigame_merge_energy_add_ad_cnt");
    const Vec2 from = energyAdBtn->Object().Position();
    // The ad may outlast the pop-up, so the work is split. The grant holds copies of the amount
    // and the position and needs no screen; the second callback touches the pop-up's own fields
    // and is therefore tied to `this`.
    GameRoot::PluginSystem().ADProp.ShowRewardedGrant(
        MvMaxProp::AdRewardType::EnergyAdReward,
        [energy, from] {
            UserDataSystem& user = GameRoot::UserData();
            // The record guards against a second ad's grant on the same day.
            if (user.GetRecordValue(Config::RecordKeys::MergeGameEnergyAd) >= 1) return;
            // Marked before the energy is given out, so a second grant that arrives later already
            // finds the day used.
            user.SetRecordValue(Config::RecordKeys::MergeGameEnergyAd, 1);
            ProjectUtility::PlayRewardEffect(from, kItem, kEnergy, -1, BigInt(energy));
        },
        {this, [this, energy] {
             energyAdArea->SetActive(false);
             SetLog(energy, "ad");
         }});
}

void PopupMiniGameMergeShop::SetLog(int energy, const char* priceType) {
    // Skips the event when no festival is running, as there is then no day to log it under.
    if (GameRoot::FestivalSystem().CurActiveIdx() < 1) return;
    LogStageEvent("m_merge_energy", {{"day", DayOfFestival()},
                                     {"energy_cnt", energy},
                                     {"place", EnumName(place)},
                                     {"price_type", std::string_view(priceType)}});
}

void PopupMiniGameMergeShop::OnHideAfter() {
    disposables.Clear();
    UIBase::OnHideAfter();
    // The package page follows when the shop was opened for lack of energy and
    // DailyBuyBeforeToday() agrees. In the other cases packageAction is not run, so a caller
    // cannot count on it as a signal that the shop closed.
    if (place != Place::lacking || !ShopSystem::DailyBuyBeforeToday()) return;
    // The place is cast from one enum to another by its number, so the shop's Place and
    // PagePackage::Place have to stay in step. The callback is moved out, as it is meant for one
    // package page.
    ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::popup,
                                    Morvasta::InAppPurchaseManager::MiniGame_Merge_Energy1, std::move(packageAction),
                                    false, static_cast<PagePackage::Place>(place),
                                    Ref<Morvasta::UIBase>(GameRoot::UISystem().GetUI<PageMiniGame_Merge>()));
}

// ------------------------------------------------------------------------------------------------------ PopupBuyHeart

void ItemHeartShop::Describe(Fields& fields) {
    fields.Link("icon", icon);
    fields.Link("countText", countText);
    fields.Link("offObj", offObj);
    fields.Link("offText", offText);
    fields.Link("priceText", priceText);
    fields.Link("buyBtn", buyBtn);
}

void ItemHeartShop::OnCreate() {
    buyBtn->onClick.Add(this, &ItemHeartShop::OnClickBuy);
}

void ItemHeartShop::Init(const Morvasta::MinigameCurrencyData& row) {
    // Keeps the address of the row for the click handler, so the caller has to pass a row of the
    // table and not a temporary copy.
    data = &row;
    icon->SetSprite(Config::GetDynamicImg(row.icon));
    countText->SetText(Format("x{0}", row.heart_count));
    offObj->SetActive(row.sale >= 1);
    offText->SetText(Format("{0}%", row.sale));
    const std::string product = row.product_id;
    // Asks for a price only when the row names a product and the purchase manager knows it;
    // otherwise the price stays blank while the pack is still shown.
    const bool known = !product.empty() && GameRoot::InAppPurchaseManager().GetProduct(product);
    priceText->SetText(known ? ProjectUtility::GetInappPrice(product) : std::string());
    Object().SetActive(true);
}

void ItemHeartShop::OnClickBuy() {
    if (!data) return;
    const int hearts = data->heart_count;
    const Vec2 from = Object().Position();
    // A store purchase can finish after the pop-up has closed. The callback is therefore tied to
    // the game's lifetime and holds the heart count and position by value, so that paid hearts
    // arrive without this row.
    GameRoot::ShopSystem().InappPurchase(
        data->product_id, data->idx, ShopSystem::InAppPurchaseLocation::special,
        {GameRoot::Lifetime(), [hearts, from] {
             // The hearts are added here, before the effect, so the count does not wait for the
             // animation.
             GameRoot::UserData().SetReward(Config::RewardType::Item, kHeart, BigInt(hearts));
             ProjectUtility::PlayGoodsEffect(from, kItem, kHeart, -1, BigInt(hearts), false, {}, 0, {}, false, false);
             ProjectUtility::GetHeartInMergeGameLog(hearts, "shop");
         }});
}

void PopupBuyHeart::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("heartCount", heartCount);
    fields.Links("items", items);
    fields.Link("freeHeart", freeHeart);
    fields.Link("freeHeartCnt", freeHeartCnt);
    fields.Link("enableHeart", enableHeart);
    fields.Link("disableHeart", disableHeart);
    fields.Link("refreshTimeText", refreshTimeText);
}

void PopupBuyHeart::OnCreate() {
    UIBase::OnCreate();
    // Tied to the pop-up itself and not to `disposables`, which Init() and Hide() clear, so the
    // count stays current across several openings.
    GameRoot::UserData().GetItemData(kHeart)->CountProperty.Subscribe(
        this, [this](int hearts) { heartCount->SetText(std::to_string(hearts)); });
    freeHeart->onClick.Add(this, &PopupBuyHeart::OnClickFreeHeart);
}

// The free heart has no counter, just the time of the last claim: it is ready once the reset after
// that time has passed. Without a record it is not ready.
bool PopupBuyHeart::FreeHeartReady() {
    const MiniGameData* record = Record();
    return record && TimeSystem::GetCurTime() > ProjectUtility::GetNextResetTime(record->adCoolTime, 9);
}

void PopupBuyHeart::Init() {
    std::vector<const Morvasta::MinigameCurrencyData*> packs;
    for (const auto& row : Morvasta::MinigameCurrency::DataList()) {
        if (row.type == kHeart) packs.push_back(&row);
    }
    // Layout rows and packs are paired by index. With three packs and four rows the fourth row is
    // hidden; packs beyond the last row are not shown.
    for (int i = 0; i < std::ssize(items); ++i) {
        if (i < std::ssize(packs)) {
            items[i]->Init(*packs[i]);
        } else {
            items[i]->Object().SetActive(false);
        }
    }
    freeHeartCnt->SetText(Format("x{0}", Define("halloween_free_heart")));
    RefreshHeartBtn();
    disposables.Clear();
    // Without a running game there is no end to wait for, and the pop-up simply stays open.
    if (MergeGame* game = Game()) {
        game->isPlayable.OnChange(disposables, [this](bool playable) {
            if (!playable) Hide();
        });
    }
}

void PopupBuyHeart::RefreshHeartBtn() {
    const bool ready = FreeHeartReady();
    // Set before the record is tested, so that with no record the button ends up disabled instead
    // of keeping its last state.
    enableHeart->SetActive(ready);
    disableHeart->SetActive(!ready);
    freeHeart->SetInteractable(ready);
    const MiniGameData* record = Record();
    if (!record) return;
    const DateTime next = ProjectUtility::GetNextResetTime(record->adCoolTime, 9);
    const int seconds = Merge::SecondsBetween(TimeSystem::GetCurTime(), next);
    refreshTimeText->SetText(L::GetString("str_halloween_energy_reset") + " " +
                             Morvasta::MvUtility::GetTimeStringFormattingShort(seconds));
}

void PopupBuyHeart::OnFrame() {
    UIBase::OnFrame();
    deltaTime += Time::UnscaledDelta();
    if (deltaTime < 1) return;
    deltaTime = 0;
    // Asks again about once a second, so the free heart turns on by itself when the reset passes
    // while the pop-up is open.
    RefreshHeartBtn();
}

void PopupBuyHeart::OnClickFreeHeart() {
    MiniGameData* record = Record();
    // The button may still be pressed in the frame it turns off: the claim checks for itself.
    if (!record || !FreeHeartReady()) return;
    const int hearts = Define("halloween_free_heart");
    // Starts the wait before the hearts are given: a further press then finds FreeHeartReady()
    // false, and the refresh below draws the button as used. The save afterwards stores the claim
    // and the hearts together.
    record->adCoolTime = TimeSystem::GetCurTime();
    GameRoot::UserData().SetReward(Config::RewardType::Item, kHeart, BigInt(hearts));
    GameRoot::UserData().Save(false);
    ProjectUtility::PlayGoodsEffect(freeHeart->Object().Position(), kItem, kHeart, -1, BigInt(hearts), false, {}, 0, {},
                                    false, false);
    RefreshHeartBtn();
    ProjectUtility::GetHeartInMergeGameLog(hearts, "shop_free");
}

// Lets go of the subscriptions before the base closes, so a game that ends at that moment does not
// call Hide() a second time. The red dot is worked out last, as a claim may have used up the free
// heart.
void PopupBuyHeart::Hide() {
    disposables.Clear();
    UIBase::Hide();
    GameRoot::GameNotification().UpdateNotification(Category::MergeGameFreeHeart);
}

// ------------------------------------------------------------------------------------------------ the dishes' lists

void MiniGameMerge_LayoutList::Describe(Fields& fields) {
    fields.Link("text", text);
    fields.Links("imgs", imgs);
    fields.Links("targets", targets);
}

// A type without food rows leaves the list as it was drawn before. Otherwise icons beyond the
// type's rows are hidden.
void MiniGameMerge_LayoutList::Init(int mergeFoodType, int level) {
    const auto rows = Morvasta::MinigameMergeFood::FindAll(
        [mergeFoodType](const Morvasta::MinigameMergeFoodData& row) { return row.type == mergeFoodType; });
    if (rows.empty()) return;
    text->SetText(L::GetString(Format("str_halloween_2024_food_type_{0}", mergeFoodType)));
    for (int i = 0; i < std::ssize(imgs); ++i) {
        const bool used = i < std::ssize(rows);
        imgs[i]->Object().SetActive(used);
        if (used) imgs[i]->SetSprite(Config::GetSprite("Atlas_UI_MiniGame_Merge_4", rows[i]->food_icon));
    }
    // Marks the food of the given level: level 3 lights targets[2], and level 0 lights none, which
    // is how the full list uses it. The icons follow table order, so the mark fits its icon as
    // long as the table lists a type's levels upwards from 1.
    for (int i = 0; i < std::ssize(targets); ++i) targets[i]->SetActive(i == level - 1);
}

void PopupMiniGameMerge_ItemList::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Links("list_Item", list_Item);
}

void PopupMiniGameMerge_ItemList::OnShowBefore() {
    UIBase::OnShowBefore();
    std::vector<int> types;
    for (const auto& row : Morvasta::MinigameMergeFood::DataList()) {
        // Collects the types in the order they first appear, so rows of types 1, 1, 2, 1, 3 give
        // 1, 2, 3 and the table decides the order of the lists.
        if (std::ranges::find(types, static_cast<int>(row.type)) == types.end()) types.push_back(row.type);
    }
    for (int i = 0; i < std::ssize(list_Item); ++i) {
        list_Item[i]->Object().SetActive(i < std::ssize(types));
        if (i < std::ssize(types)) list_Item[i]->Init(types[i], 0);
    }
}

void PopupMiniGameMerge_ItemOneList::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("row", row);
}

// Level 1 marks the first icon; see MiniGameMerge_LayoutList::Init() for a type without rows.
void PopupMiniGameMerge_ItemOneList::Init(int mergeFoodType, int targetLevel) {
    row->Init(mergeFoodType, targetLevel);
}

// ----------------------------------------------------------------------------------------------- the festival's goods

void ItemMiniGameGoodsShop::Describe(Fields& fields) {
    fields.Link("article", article);
    fields.Link("limitRoot", limitRoot);
    fields.Link("limitText", limitText);
    fields.Link("revenueText", revenueText);
    fields.Link("freeBtn", freeBtn);
    fields.Link("costBtn", costBtn);
    fields.Link("costIcon", costIcon);
    fields.Link("costText", costText);
}

void ItemMiniGameGoodsShop::OnCreate() {
    freeBtn->onClick.Add(this, &ItemMiniGameGoodsShop::OnClickBuy);
    costBtn->onClick.Add(this, &ItemMiniGameGoodsShop::OnClickBuy);
}

// Draws the row from scratch and is used again after a purchase. A null good is stored as well,
// which makes a click do nothing. `good` has to point into the table, since rewardData keeps the
// address.
void ItemMiniGameGoodsShop::Init(const Morvasta::MiniGameGoodsShopData* good, Callback<> refresh) {
    rewardData = good;
    refreshAction = std::move(refresh);
    if (!good) return;
    article->Set(good->reward_type, good->reward_idx, good->reward_grade, BigInt(good->reward_value));
    // Both buttons start hidden and one returns further down, so a reused row does not show the
    // button of its previous good.
    freeBtn->Object().SetActive(false);
    costBtn->Object().SetActive(false);
    const auto save = GameRoot::FestivalSystem().GetUserData(MergeShops::FestivalOf(good->minigame_idx));
    if (!save) {
        Object().SetActive(false);
        return;
    }
    const int bought = Bought(*save, good->idx);
    // A limit below 1 means no limit: such a good does not sell out, and its limit text is hidden.
    const bool limited = good->limit_count >= 1;
    const bool skin = limited && good->reward_type == static_cast<int>(Config::RewardType::Skin);
    // A skin is sold once: one the player already wears, from another festival of this game, is not offered again.
    const bool soldOut = (limited && bought >= good->limit_count) ||
                         (skin && GameRoot::UserData().StaffSkinData.IsSkin(good->reward_idx));
    Object().SetActive(!soldOut);
    revenueText->Object().SetActive(skin);
    if (skin) {
        const auto row = Morvasta::StaffSkin::GetData(good->reward_idx);
        revenueText->SetText(L::GetFormat("str_name_skin_ability", row ? row->ability_value : 0));
    }
    // A cost type below 1 marks a free good, so the free and the paid button exclude each other.
    freeBtn->Object().SetActive(!soldOut && good->cost_type < 1);
    costBtn->Object().SetActive(!soldOut && good->cost_type >= 1);
    limitRoot->SetActive(limited);
    // Shows what is left, not what was bought: a limit of 3 with one bought reads "2 / 3". The
    // lower bound keeps the text from going negative if the table's limit is lowered after a
    // purchase.
    limitText->SetText(Format("{0} / {1}", std::max(good->limit_count - bought, 0), good->limit_count));
    costIcon->SetSprite(
        ProjectUtility::GetRewardIconImg(static_cast<Config::RewardType>(good->cost_type), good->cost_idx, -1));
    costText->SetText(std::to_string(good->cost_value));
}

// Decides which of four ways a press goes: ignored when sold out, to a message or the heart shop
// when the cost is not covered, to the costume list for a choice ticket, or straight to
// Purchased(). Nothing is paid before Purchased().
void ItemMiniGameGoodsShop::OnClickBuy() {
    const auto* good = rewardData;
    if (!good) return;
    const int festival = MergeShops::FestivalOf(good->minigame_idx);
    const auto save = GameRoot::FestivalSystem().GetUserData(festival);
    if (!save) return;
    // Init() hides a row that reached its limit, but the press reads the save itself, because the
    // row may have been drawn before the last purchase.
    if (good->limit_count >= 1 && Bought(*save, good->idx) >= good->limit_count) return;
    const bool free = good->cost_type < 1;
    if (!free && !ProjectUtility::CheckCost(good->cost_type, good->cost_idx, good->cost_value)) {
        // Hearts are sold while the festival runs. In its exchange days the player gets a message
        // instead of a heart shop that would no longer be of use.
        if (GameRoot::SpecialEventSystem().GetActiveEventIdx(Festival::FESTIVAL) != festival) {
            GameRoot::UISystem().OpenUI<PopupToastmessage>(
                {GameRoot::Lifetime(),
                 [](PopupToastmessage& toast) { toast.Show("", L::GetString("str_toast_end_heart_shop_item")); }});
        } else {
            GameRoot::UISystem().OpenUI<PopupBuyHeart>(
                {GameRoot::Lifetime(), [](PopupBuyHeart& popup) { popup.Init(); }});
        }
        return;
    }
    if (good->reward_type == kItem && good->reward_idx == kChoiceTicket) {
        // The ticket is the choice itself: the player picks a costume of its grade, which the list grants, and only a
        // pick closes it.
        GameRoot::UISystem().OpenUI<PopupEventQuestRewardList>(
            {GameRoot::Lifetime(), [good, self = Ref(*this)](PopupEventQuestRewardList& list) {
                 // The pick may come after this row is gone, so the callback carries a reference
                 // to it that is resolved on arrival, and the good by its table address. The cost
                 // is charged on the pick, not on opening the list.
                 list.Init(good->reward_grade, 0,
                           {GameRoot::Lifetime(), [good, self](int costume) { Purchased(*good, self.Get(), costume); }},
                           true);
             }});
        return;
    }
    // -1 stands for no costume picked, which tells Purchased() to grant the reward itself.
    Purchased(*good, this, -1);
}

// Takes the row as a pointer that may be null, because a costume pick can outlive it: paying,
// granting and recording work without a row, and the redraw at the end is skipped.
void ItemMiniGameGoodsShop::Purchased(const Morvasta::MiniGameGoodsShopData& good, ItemMiniGameGoodsShop* row,
                                      int ret) {
    // Looked up again instead of handed over, as the festival may have ended while the costume
    // list was open. Without a save it returns before the cost is taken.
    const auto save = GameRoot::FestivalSystem().GetUserData(MergeShops::FestivalOf(good.minigame_idx));
    if (!save) return;
    UserDataSystem& user = GameRoot::UserData();
    // Payment is a reward of a negative amount. A free good has no cost type to charge and skips
    // it.
    if (good.cost_type >= 1) user.SetReward(good.cost_type, good.cost_idx, BigInt(-good.cost_value));
    // A costume picked from the choice was granted by the list.
    if (ret < 1) {
        ProjectUtility::SetRewardWithCostume(good.reward_type, good.reward_idx, good.reward_grade,
                                             BigInt(good.reward_value), 0);
        ProjectUtility::PlayRewardEffect(row ? row->costBtn->Object().Position() : Vec2{}, good.reward_type,
                                         good.reward_idx, -1, BigInt(good.reward_value), {}, 0, false, false);
    }
    // Recorded before the save, so the cost and the purchase are stored together, and before the
    // log, whose count then includes this purchase.
    save->AddBuy(good.idx);
    user.Save(false);
    // What was bought is told while the festival runs; in its exchange days there is no day to tell it by.
    if (GameRoot::FestivalSystem().CurActiveIdx() > 0) {
        LogStageEvent("m_merge_store", {{"day", DayOfFestival()}, {"idx", good.idx}, {"cnt", Bought(*save, good.idx)}});
    } else {
        LogStageEvent("m_merge_store");
    }
    GameRoot::GameNotification().UpdateNotification(Category::Festival);
    if (!row) return;
    // Redraws the row, which hides it if this purchase reached the limit. Init() takes the action
    // by value, so the row's own copy can be passed back to it.
    row->Init(&good, row->refreshAction);
    if (row->refreshAction) row->refreshAction();
}

void PopupMiniGameGoodsShop::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("materialImage", materialImage);
    fields.Link("materialText", materialText);
    fields.Link("exchangePeriodText", exchangePeriodText);
    fields.Link("scroll", scroll);
    fields.Links("itemList", itemList);
    fields.Link("heartShopObj", heartShopObj);
    fields.Link("heartShopBtn", heartShopBtn);
    fields.Link("exchangeCompleteObj", exchangeCompleteObj);
    fields.Link("exchangeCompleteBtn", exchangeCompleteBtn);
}

void PopupMiniGameGoodsShop::OnCreate() {
    UIBase::OnCreate();
    heartShopBtn->onClick.Add(this, [] {
        GameRoot::UISystem().OpenUI<PopupBuyHeart>({GameRoot::Lifetime(), [](PopupBuyHeart& popup) { popup.Init(); }});
    });
    // The shop refreshes when the reward pop-up closes, which removes this button if the reward
    // was claimed there.
    exchangeCompleteBtn->onClick.Add(this, [this] {
        GameRoot::UISystem().OpenUI<PopupMiniGameMerge_CompleteReward>(
            {GameRoot::Lifetime(), [](PopupMiniGameMerge_CompleteReward& popup) { popup.Init(true); }},
            {this, [this] { Refresh(); }});
    });
}

void PopupMiniGameGoodsShop::OnShowBefore() {
    UIBase::OnShowBefore();
    Refresh();
}

// Rebuilds the whole shop, for the running festival or else for the one in its exchange days. It
// runs on each showing and after the collection pop-up, so the subscriptions are dropped first.
void PopupMiniGameGoodsShop::Refresh() {
    disposables.Clear();
    SpecialEventSystem& events = GameRoot::SpecialEventSystem();
    int idx = events.GetActiveEventIdx(Festival::FESTIVAL);
    isExchange = false;
    if (idx == 0) {
        idx = events.GetExchangeEventIdx(Festival::FESTIVAL);
        isExchange = true;
    }
    const auto sei = Morvasta::SpecialEvent_Info::GetData(kFestival, idx);
    // With neither a running nor an exchanging festival there is nothing to sell, and the shop
    // closes before touching its rows.
    if (idx == 0 || !sei) {
        Hide();
        return;
    }
    // Starts a new count of purchases, which OnHideAfter() reads. What was bought before this
    // refresh no longer matters to it.
    isBuyGoods = false;
    // An exchange period below 1 means the goods go off sale with the festival; otherwise the shop
    // counts down to the end of the exchange, even while the festival still runs.
    endDate =
        sei->exchange_period < 1 ? events.GetEventEndDate(kFestival, idx) : events.GetEventExchangeDate(kFestival, idx);
    // Marks the shop as visited; the board's daily reset sets the record back to 0.
    GameRoot::UserData().SetRecordValue(Config::RecordKeys::MergeGameShopReddot, 1);
    GameRoot::GameNotification().UpdateNotification(Category::MergeGameFreeHeart);
    const auto goods = Goods(sei->minigame_idx, 1);
    // The layout's rows, and more of them for a table that sells more.
    while (std::ssize(itemList) < std::ssize(goods)) {
        SceneObject& made = Templates::Instantiate(kGoodsRow, &scroll->Content());
        itemList.emplace_back(made.GetInChildren<ItemMiniGameGoodsShop>(Search::IncludeInactive));
        // Ends the loop when the template lacks the row component. Dropping the null entry alone
        // would leave the list as short as before and the loop would not finish.
        if (!itemList.back()) {
            itemList.pop_back();
            break;
        }
    }
    for (int i = 0; i < std::ssize(itemList); ++i) {
        if (i < std::ssize(goods)) {
            // The row calls this after a completed purchase, and it is tied to the shop because
            // the row's costume pick may return later.
            itemList[i]->Init(goods[i], {this, [this] { isBuyGoods = true; }});
        } else {
            itemList[i]->Object().SetActive(false);
        }
    }
    if (MergeGame* game = Game()) {
        game->isPlayable.OnChange(disposables, [this](bool playable) {
            if (!playable) Hide();
        });
    }
    materialImage->SetSprite(ProjectUtility::GetItemImg(kHeart));
    GameRoot::UserData().GetItemData(kHeart)->CountProperty.Subscribe(
        disposables, [this](int hearts) { materialText->SetText(std::to_string(hearts)); });
    scroll->ScrollToStart();
    RefreshTime();
    // The two offers belong to different phases: hearts are on sale during the festival, and the
    // collection's reward can be claimed from here in the exchange days as long as it is
    // unclaimed.
    heartShopObj->SetActive(!isExchange);
    exchangeCompleteObj->SetActive(isExchange && MergeShops::CollectionOpen(sei->minigame_idx));
}

void PopupMiniGameGoodsShop::RefreshTime() {
    // A default date means that no end is known: the text stays as it is, and OnFrame() does not
    // close the shop.
    if (endDate == DateTime{}) return;
    const int seconds = Merge::SecondsBetween(TimeSystem::GetCurTime(), endDate);
    exchangePeriodText->SetText(L::GetString("str_halloween_heart_exchange_desc") + " " +
                                Morvasta::MvUtility::GetTimeStringFormattingShort(seconds));
}

void PopupMiniGameGoodsShop::OnFrame() {
    UIBase::OnFrame();
    deltaTime += Time::UnscaledDelta();
    if (deltaTime < 1) return;
    deltaTime = 0;
    // Tested before the text is redrawn, so an expired shop closes instead of counting at 0.
    if (endDate != DateTime{} && TimeSystem::GetCurTime() > endDate) {
        Hide();
        return;
    }
    RefreshTime();
}

void PopupMiniGameGoodsShop::OnHideAfter() {
    disposables.Clear();
    UIBase::OnHideAfter();
    GameRoot::GameNotification().UpdateNotification(Category::MergeGameShop);
    GameRoot::GameNotification().UpdateNotification(Category::MergeGameFreeHeart);
    // The ad page comes after a visit with a purchase in the running festival; browsing without
    // buying, or buying in the exchange days, does not bring it up.
    if (isBuyGoods && !isExchange) ProjectUtility::ShowInterAdPage(MvMaxProp::AdInterType::MiniGame);
}

// ---------------------------------------------------------------------------------- PopupMiniGameMerge_CompleteReward

void PopupMiniGameMerge_CompleteReward::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("mainArticle", mainArticle);
    fields.Link("progress", progress);
    fields.Link("progressText", progressText);
    fields.Link("getBtn", getBtn);
    fields.Links("subArticles", subArticles);
    fields.Links("checks", checks);
    fields.Links("checkTexts", checkTexts);
    fields.Link("heartShopRoot", heartShopRoot);
    fields.Link("heartShopBtn", heartShopBtn);
}

void PopupMiniGameMerge_CompleteReward::OnCreate() {
    UIBase::OnCreate();
    getBtn->onClick.Add(this, &PopupMiniGameMerge_CompleteReward::OnClickGetReward);
    heartShopBtn->onClick.Add(this, [this] {
        // Pieces may have been bought in the goods shop, so the collection is counted anew when it
        // closes.
        GameRoot::UISystem().OpenUI<PopupMiniGameGoodsShop>({}, {this, [this] { Init(isExchange); }});
    });
}

// Finds the mini game in one of two ways: from the event table in the exchange days, when it does
// not rely on a bound game, and from the game's record otherwise. miniGame and festival are kept
// for the claim.
void PopupMiniGameMerge_CompleteReward::Init(bool exchange) {
    isExchange = exchange;
    disposables.Clear();
    // Cleared first, so if neither way finds a game the claim does not go by the one from the last
    // opening.
    miniGame = 0;
    if (exchange) {
        const int idx = GameRoot::SpecialEventSystem().GetExchangeEventIdx(Festival::FESTIVAL);
        if (const auto sei = Morvasta::SpecialEvent_Info::GetData(kFestival, idx); idx >= 1 && sei) {
            miniGame = sei->minigame_idx;
        }
    } else if (MergeGame* game = Game(); game && game->Record()) {
        miniGame = game->Record()->idx;
        game->isPlayable.OnChange(disposables, [this](bool playable) {
            if (!playable) Hide();
        });
    }
    festival = MergeShops::FestivalOf(miniGame);
    const auto save = GameRoot::FestivalSystem().GetUserData(festival);
    const auto* reward = CollectionReward(miniGame);
    if (miniGame <= 0 || !save || !reward) return;
    mainArticle->Set(reward->reward_type, reward->reward_idx, reward->reward_grade, BigInt(reward->reward_value));
    std::vector<const Morvasta::MiniGameGoodsShopData*> pieces;
    for (const auto* good : Goods(miniGame, 1)) {
        // Takes as many pieces as the layout has articles, while completion below asks for
        // kCollectionPieces, so the layout needs at least that many articles for the button to
        // appear.
        if (good->idx <= std::ssize(subArticles)) pieces.push_back(good);
    }
    int owned = 0;
    for (int i = 0; i < std::ssize(subArticles); ++i) {
        const bool used = i < std::ssize(pieces);
        subArticles[i]->Object().SetActive(used);
        if (!used) continue;
        subArticles[i]->Set(pieces[i]->reward_type, pieces[i]->reward_idx, pieces[i]->reward_grade,
                            BigInt(pieces[i]->reward_value));
        const bool has = Bought(*save, pieces[i]->idx) > 0;
        owned += has ? 1 : 0;
        if (i < std::ssize(checks)) checks[i]->SetActive(has);
        // A piece is either there or not, so it reads "1 / 1" or "0 / 1" however often it was
        // bought.
        if (i < std::ssize(checkTexts)) checkTexts[i]->SetText(Format("{0} / {1}", has ? 1 : 0, 1));
    }
    const bool complete = owned >= kCollectionPieces;
    getBtn->Object().SetActive(complete);
    progress->Object().SetActive(!complete);
    // At least 1, so a layout without articles does not divide by zero. Two pieces of three fill
    // the bar to about 0.67.
    const int slots = std::max<int>(std::ssize(subArticles), 1);
    progress->SetValue(static_cast<float>(owned) / static_cast<float>(slots));
    progressText->SetText(Format("{0} / {1}", owned, slots));
    heartShopRoot->SetActive(!isExchange);
}

void PopupMiniGameMerge_CompleteReward::OnClickGetReward() {
    const auto save = GameRoot::FestivalSystem().GetUserData(festival);
    const auto* reward = CollectionReward(miniGame);
    // The button follows the layout: the claim checks the collection and the claim once more.
    if (!save || !reward || Bought(*save, reward->idx) > 0 ||
        MergeShops::CollectionOwned(miniGame) < kCollectionPieces) {
        return;
    }
    if (reward->reward_type == static_cast<int>(Config::RewardType::Pet)) {
        const auto pet = Morvasta::PetInfo::GetData(reward->reward_idx);
        if (!pet) {
            Log::Warning(Format("The merge collection's pet {0} is not in the pet table", reward->reward_idx));
            // Leaves before AddBuy(), so the claim is not used up and stays open until the pet is
            // in the table.
            return;
        }
        // An owned pet is not given again; one held only in pieces is completed and unlocked.
        UserDataSystem& user = GameRoot::UserData();
        const auto owned = user.FindPet(reward->reward_idx);
        // A level below 1 means the pet is held in pieces and not yet unlocked. A pet already
        // unlocked skips the block, yet the claim is still recorded below.
        if (!owned || owned->level.Value() < 1) {
            // Adds the full number needed and not the difference: with 10 needed and 4 held, 10
            // are added. With 10 or more held, none are, and the unlock uses what is there.
            if (!owned || owned->count < pet->pet_need_count) user.AddPet(reward->reward_idx, pet->pet_need_count);
            ProjectUtility::PetGetUnlock(reward->reward_idx);
            GameRoot::UISystem().OpenUI<PopupGetPet>(
                {GameRoot::Lifetime(),
                 [petIdx = reward->reward_idx](PopupGetPet& popup) { popup.Init(petIdx, {}, false); }});
        }
    } else {
        ProjectUtility::SetRewardWithCostume(reward->reward_type, reward->reward_idx, reward->reward_grade,
                                             BigInt(reward->reward_value), 0);
        ProjectUtility::PlayRewardEffect(getBtn->Object().Position(), reward->reward_type, reward->reward_idx, -1,
                                         BigInt(reward->reward_value), {}, 0, false, false);
    }
    // Writes the claim into the purchase list, where the test at the top and CollectionOpen() look
    // for it. Without this line the reward could be taken again.
    save->AddBuy(reward->idx);
    GameRoot::UserData().Save(false);
    LogStageEvent("m_merge_collection_complete", {{"day", DayOfFestival()}});
    Hide();
}
