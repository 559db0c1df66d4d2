/*
 * Binds the world area's cards to shop rows or to the day's pet offers, and carries out their
 * purchases. A tab's Init shows as many cards as it has goods and hands each card one row; the
 * card keeps a pointer to it, either as a shop row or as a pet row, never both. A tap goes through
 * OnClickBuy, which picks the kind of purchase by which pointer is set. A pet purchase marks a
 * record in the user data, and the card's sold-out look is worked out from that record. The day
 * tab also follows the shop's timer and its new picks until it is deactivated.
 */
#include "game/shop/ui/ShopContentsWorld.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/collection/ui/PetGacha.h"
#include "game/collection/ui/PetPopups.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/LogCostCashType.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/ShopContentsCash.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/Toasts.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(ItemShopWorldMap);
REGISTER_COMPONENT(ShopContentsWorldMap);
REGISTER_COMPONENT(ShopContentsDayLimit);

namespace {

// The table rows are compared by plain numbers, so the enum values are turned into ints once here.
constexpr int kCurrency = static_cast<int>(Config::RewardType::Currency);
constexpr int kItem = static_cast<int>(Config::RewardType::Item);
constexpr int kPet = static_cast<int>(Config::RewardType::Pet);
constexpr int kGems = static_cast<int>(Config::CurrencyID::Cash);
constexpr int kJelly = static_cast<int>(Config::ItemIdx::DailyAdventureReward);

int PiecesPerOffer() {
    return Morvasta::Define::Value("shop_world_day_limit_count");
}

// Gives null for a pet without an entry in the user data, which callers must test before reading
// the count; empty entries are passed over.
std::shared_ptr<PetData> OwnedPet(int idx) {
    for (const auto& pet : GameRoot::UserData().PetData) {
        if (pet && pet->idx == idx) return pet;
    }
    return nullptr;
}

// The pointer is borrowed: the user data's list owns the record, so it holds only as long as the
// list keeps it. Null means that no offer is recorded for this pet.
WorldShopDayLimitData* DayRecord(int idx) {
    for (const auto& piece : GameRoot::UserData().WorldShopDayLimitDatas) {
        if (piece && piece->itemIdx == idx) return piece.get();
    }
    return nullptr;
}

}  // namespace

// A card.

void ItemShopWorldMap::Describe(Fields& fields) {
    fields.Link("title", title);
    fields.Link("normalRoot", normalRoot);
    fields.Link("article", article);
    fields.Link("articleImg", articleImg);
    fields.Link("petRoot", petRoot);
    fields.Link("petPiece", petPiece);
    fields.Link("petArticleImg", petArticleImg);
    fields.Link("buyBtn", buyBtn);
    fields.Link("costImg", costImg);
    fields.Link("costText", costText);
    fields.Link("soldOutObj", soldOutObj);
    fields.Link("getPossibleObj", getPossibleObj);
    fields.Link("infoBtn", infoBtn);
}

void ItemShopWorldMap::OnCreate() {
    // One buy button serves both kinds of card; OnClickBuy sorts them out at the time of the tap,
    // so binding a card again needs no new handler.
    buyBtn->onClick.Add(this, &ItemShopWorldMap::OnClickBuy);
    infoBtn->onClick.Add(this, &ItemShopWorldMap::OnClickPetInfo);
}

// Binds the card to one of the world shop's goods. The pointer to the row is kept, not a copy, so
// the row must outlive the binding. The marks, the info button and the buy button are all reset,
// because the same card type also shows day offers, which may have left it sold out and its button
// disabled.
void ItemShopWorldMap::Init(const Morvasta::ShopWorldData& row, Callback<> refresh) {
    data = &row;
    petInfoData = nullptr;
    refreshAction = std::move(refresh);
    title->SetText(LocalizeExtention::GetString(row.name));
    soldOutObj->SetActive(false);
    getPossibleObj->SetActive(false);
    infoBtn->Object().SetActive(false);
    buyBtn->SetInteractable(true);
    // A shop row can itself sell a pet's pieces. It then uses the pet look but stays a shop row,
    // with no info button and no day limit.
    const bool pet = row.reward_type == kPet;
    petRoot->SetActive(pet);
    normalRoot->SetActive(!pet);
    if (pet) {
        petPiece->Init(row.reward_idx, row.reward_count, false);
    } else {
        article->Set(row.reward_type, row.reward_idx, 0, BigInt(row.reward_count));
        if (!row.icon.empty()) articleImg->SetSprite(Config::GetDynamicShop(row.icon));
    }
    // A price type below 1 means that the goods are sold at the store: there is no cost icon, and
    // the text is the store's price for the product, or blank when the row names no product.
    // OnClickBuy makes the same split, so both tests must change together.
    if (row.price_type < 1) {
        costImg->Object().SetActive(false);
        costText->SetText(row.product_id.empty() ? std::string() : ProjectUtility::GetInappPrice(row.product_id));
    } else {
        costImg->Object().SetActive(true);
        costImg->SetSprite(
            ProjectUtility::GetRewardIconImg(static_cast<Config::RewardType>(row.price_type), row.price_idx, -1));
        costText->SetText(ProjectUtility::GetThousandCommaText(row.price_value));
    }
    Refresh();
}

// Binds the card to a day's pet offer. Clearing the shop row matters, as OnClickBuy looks at that
// one first and would otherwise sell the goods shown before. The callback is not used: a purchase
// redraws this card directly through CheckDayLimitProduct.
void ItemShopWorldMap::Init(const Morvasta::PetInfoData& row, Callback<>) {
    data = nullptr;
    petInfoData = &row;
    petRoot->SetActive(true);
    normalRoot->SetActive(false);
    infoBtn->Object().SetActive(true);
    const int count = PiecesPerOffer();
    petPiece->Init(row.idx, std::max(count, 1), false);
    title->SetText(LocalizeExtention::GetString(row.name));
    costImg->Object().SetActive(true);
    costImg->SetSprite(ProjectUtility::GetRewardIconImg(static_cast<Config::RewardType>(row.pet_day_limit_type),
                                                        row.pet_day_limit_idx, -1));
    // The card shows what a purchase charges: the offer's cost, once for all its pieces.
    costText->SetText(ProjectUtility::GetThousandCommaText(row.pet_day_limit_cost));
    // Runs last, since it sets the buy button and both marks afresh, whatever the card showed
    // before.
    CheckDayLimitProduct(std::max(count, 1));
}

void ItemShopWorldMap::Grant(int type, int idx, int count) {
    ProjectUtility::PlayGoodsEffect(Object().Position(), type, idx, 0, BigInt(count));
}

void ItemShopWorldMap::OnClickBuy() {
    if (!data) {
        if (petInfoData) OnClickPetPiece();
        return;
    }
    // A copy, so that the store's callback below carries its own row even if the card is bound to
    // another one before the purchase ends.
    const Morvasta::ShopWorldData row = *data;
    if (row.price_type < 1) {
        if (row.product_id.empty()) return;
        const Ref<ItemShopWorldMap> self(this);
        // The callback is tied to the game root's lifetime rather than the card's, so goods that
        // were paid for still arrive after the shop is closed. The card is tested inside, and
        // without it the effect starts from the default position.
        GameRoot::ShopSystem().InappPurchase(row.product_id, row.idx, ShopSystem::InAppPurchaseLocation::shop,
                                             {GameRoot::Lifetime(), [self, row] {
                                                  const Vec2 from = self ? self->Object().Position() : Vec2{};
                                                  ProjectUtility::PlayGoodsEffect(from, row.reward_type, row.reward_idx,
                                                                                  0, BigInt(row.reward_count));
                                              }});
        return;
    }
    // The cost is checked before anything is taken; when it can't be met, a toast explains and
    // nothing changes.
    if (!ProjectUtility::CheckCost(row.price_type, row.price_idx, BigInt(row.price_value))) {
        GameRoot::UISystem().OpenUI<PopupToastmessage>(
            {GameRoot::Lifetime(), [](PopupToastmessage& toast) {
                 toast.Show("", LocalizeExtention::GetString("str_shop_world_item_desc"));
             }});
        return;
    }
    // The price is taken as a reward with a negative amount: a price of 300 is passed as -300.
    GameRoot::UserData().SetReward(row.price_type, row.price_idx, BigInt(-row.price_value));
    // Only gems go into the cash log; other currencies and items are spent without an entry there.
    if (row.price_type == kCurrency && row.price_idx == kGems) {
        ProjectUtility::ConsumeCashLog(row.price_value, LogCostCashType::Shop_WorldMap);
    }
    Grant(row.reward_type, row.reward_idx, row.reward_count);
    refreshAction();
}

void ItemShopWorldMap::OnClickPetPiece() {
    if (!petInfoData) return;
    const Morvasta::PetInfoData& pet = *petInfoData;
    // When the cost can't be met, jelly and gems each open their own popup; any other kind of cost
    // ends the tap silently.
    if (!ProjectUtility::CheckCost(pet.pet_day_limit_type, pet.pet_day_limit_idx, BigInt(pet.pet_day_limit_cost))) {
        if (pet.pet_day_limit_type == kItem && pet.pet_day_limit_idx == kJelly) {
            GameRoot::UISystem().OpenUI<PopupInsufficient_Jelly>();
        } else if (pet.pet_day_limit_type == kCurrency && pet.pet_day_limit_idx == kGems) {
            GameRoot::UISystem().OpenUI<PopupBuyGem>();
        }
        return;
    }
    const int n = PiecesPerOffer();
    UserDataSystem& user = GameRoot::UserData();
    user.SetReward(pet.pet_day_limit_type, pet.pet_day_limit_idx, BigInt(-pet.pet_day_limit_cost));
    ProjectUtility::PlayRewardEffect(Object().Position(), kPet, pet.idx, pet.pet_grade, BigInt(n));
    // The record must be marked before CheckDayLimitProduct runs below, because that is where it
    // reads the sold-out state. A pet without a record gets a new one, already sold out.
    if (WorldShopDayLimitData* record = DayRecord(pet.idx)) {
        record->soldOut = true;
    } else {
        auto piece = std::make_shared<WorldShopDayLimitData>();
        piece->itemIdx = pet.idx;
        piece->soldOut = true;
        user.WorldShopDayLimitDatas.push_back(std::move(piece));
    }
    CheckDayLimitProduct(n);
    if (pet.pet_day_limit_type == kCurrency && pet.pet_day_limit_idx == kGems) {
        ProjectUtility::ConsumeCashLog(pet.pet_day_limit_cost, LogCostCashType::Shop_WorldMap);
        ProjectUtility::PlayGemMileageEffect(buyBtn->Object().Position(), pet.pet_day_limit_cost);
    }
    // Looked up after the reward step, so the event reports on the pet as it stands then:
    // recommend is 1 when its count equals the count it needs, and 0 for a pet with no entry.
    const auto owned = OwnedPet(pet.idx);
    LogStageEvent("m_pet_piece",
                  {{"idx", pet.idx}, {"recommend", owned && owned->count == pet.pet_need_count ? 1 : 0}});
}

void ItemShopWorldMap::OnClickPetInfo() {
    if (!petInfoData) return;
    // The index is taken out by value, so the popup's callback doesn't depend on which row the
    // card holds by then.
    const int pet = petInfoData->idx;
    GameRoot::UISystem().OpenUI<PopupPetDetail>({this, [pet](PopupPetDetail& popup) { popup.Init(pet, false); }});
}

// An offer counts as sold out when it was bought or when the pet already has all the pieces it
// needs. The disabled button is what keeps an offer to one purchase, since OnClickPetPiece itself
// tests only the cost. For a pet that needs 50 pieces, owning 40 with an offer of 10 lights the
// completing mark, while owning 50 shows sold out instead.
void ItemShopWorldMap::CheckDayLimitProduct(int pieceCount) {
    if (!petInfoData) return;
    const auto pet = OwnedPet(petInfoData->idx);
    const WorldShopDayLimitData* record = DayRecord(petInfoData->idx);
    const bool soldOut = (record && record->soldOut) || (pet && pet->count >= petInfoData->pet_need_count);
    buyBtn->SetInteractable(!soldOut);
    soldOutObj->SetActive(soldOut);
    // A card bound again for a pet never owned drops the mark of the pet it showed before.
    getPossibleObj->SetActive(pet && !soldOut && pieceCount + pet->count == petInfoData->pet_need_count);
}

// The world shop's goods.

void ShopContentsWorldMap::Describe(Fields& fields) {
    fields.Value("groupIdx", groupIdx);
    fields.Links("items", items);
}

void ShopContentsWorldMap::Init() {
    IShopContents::Init();
    std::vector<const Morvasta::ShopWorldData*> rows;
    for (const Morvasta::ShopWorldData& row : Morvasta::ShopWorld::DataList()) {
        if (row.group == groupIdx) rows.push_back(&row);
    }
    // Every card is switched off first, so those left over from a longer list don't stay visible:
    // with 3 rows and 5 cards, the last two remain hidden.
    for (const Ref<ItemShopWorldMap>& card : items) {
        if (card) card->Object().SetActive(false);
    }
    // Cards and rows are paired by index up to the shorter list, so rows beyond the last card are
    // not shown.
    for (std::size_t i = 0; i < items.size() && i < rows.size(); ++i) {
        if (!items[i]) continue;
        items[i]->Object().SetActive(true);
        items[i]->Init(*rows[i], {this, &ShopContentsWorldMap::Refresh});
    }
}

void ShopContentsWorldMap::Refresh() {
    for (const Ref<ItemShopWorldMap>& card : items) {
        if (card) card->Refresh();
    }
}

// The day's pet pieces.

void ShopContentsDayLimit::Describe(Fields& fields) {
    fields.Links("items", items);
    fields.Link("timeText", timeText);
}

void ShopContentsDayLimit::OnCreate() {
    const int stored = static_cast<int>(GameRoot::UserData().WorldShopDayLimitDatas.size());
    // With no pieces stored yet, all the cards are switched on; passing the zero on would hide the
    // whole tab. Init later applies the real count.
    ActivateItem(stored > 0 ? stored : static_cast<int>(items.size()));
}

void ShopContentsDayLimit::OnDeactivate() {
    // Ends the timer and pick handlers, which hold a bare pointer to this tab. Init must run again
    // before it gets further updates.
    disposables.Clear();
}

void ShopContentsDayLimit::ActivateItem(int activeCount) {
    // Without pieces the tab is hidden; the pets' own pick decides how many cards show.
    Object().SetActive(activeCount != 0);
    if (activeCount == 0) return;
    // The first cards are shown and the rest hidden: a count of 2 with 4 cards leaves cards 0 and
    // 1. A count above the number of cards simply shows them all.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i]) items[i]->Object().SetActive(static_cast<int>(i) < activeCount);
    }
}

// Card i shows record i, in the order of the user data. A record without a pet row leaves its card
// as it was.
void ShopContentsDayLimit::BindCards() {
    const auto& pieces = GameRoot::UserData().WorldShopDayLimitDatas;
    for (std::size_t i = 0; i < pieces.size() && i < items.size(); ++i) {
        if (!pieces[i] || !items[i]) continue;
        if (const auto row = Morvasta::PetInfo::GetData(pieces[i]->itemIdx)) {
            items[i]->Init(*row, {this, &ShopContentsDayLimit::Refresh});
        }
    }
}

void ShopContentsDayLimit::Init() {
    IShopContents::Init();
    ActivateItem(static_cast<int>(GameRoot::UserData().WorldShopDayLimitDatas.size()));
    BindCards();
    // Comes last because ActivateItem may switch the object off, and OnDeactivate drops
    // subscriptions made before that.
    Subscribe();
}

void ShopContentsDayLimit::Subscribe() {
    // Init can run more than once; without this, each run would add another pair of handlers.
    disposables.Clear();
    ShopSystem& shop = GameRoot::ShopSystem();
    shop.WorldShopDayLimitTimeProperty.Subscribe(disposables, [this](int time) { UpdateTime(time); });
    // The shop also raises this signal with false, which leaves the cards alone.
    shop.RefreshWorldShopDayLimitProduct.Subscribe(disposables, [this](bool picked) {
        if (picked) UpdateDayLimitProduct();
    });
}

void ShopContentsDayLimit::UpdateDayLimitProduct() {
    // After a new pick the shop's own count decides how many cards show, whereas Init goes by the
    // number of stored records. The cards are then bound again to the new pets.
    pickableCount = GameRoot::ShopSystem().pickableCount.Value();
    ActivateItem(pickableCount);
    BindCards();
}

void ShopContentsDayLimit::UpdateTime(int time) {
    // A time that has run below zero is shown as zero.
    timeText->SetText(Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(std::max(time, 0)));
}

void ShopContentsDayLimit::Refresh() {
    for (const Ref<ItemShopWorldMap>& card : items) {
        if (card) card->Refresh();
    }
}
