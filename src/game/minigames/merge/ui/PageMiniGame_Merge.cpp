/*
 * Runs the merge board's screen. MergeController turns pointer input into Press, DragTo and
 * Release on the page, which has the board model lift, drop or merge dishes and then redraws the
 * affected tiles from that model. Init has to come first, since it hands over the game whose
 * record supplies the map, the orders and the bubble times. After a change, SearchOrder works out
 * again which cells serve which order, and Save copies the board's codes into the record. Bubbles,
 * energy and hints run on the frame clock, and OnDeactivate puts a held dish back and stores the
 * bubbles' seconds.
 */
#include "game/minigames/merge/ui/PageMiniGame_Merge.h"

#include <algorithm>

#include "core/Format.h"
#include "core/Random.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/Slider.h"
#include "game/ads/MvMaxProp.h"
#include "game/ads/NoAds.h"
#include "game/data/ConfigEnums.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/MiniGameTables.h"
#include "game/events/ui/PageAnniversaryAttendance.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/TimeSystem.h"
#include "game/minigames/merge/MergeGame.h"
#include "game/minigames/merge/ui/MergePopups.h"
#include "game/progression/Economy.h"
#include "game/save/FindRecord.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/CollectionRecords.h"
#include "game/save/records/MiniGameRecords.h"
#include "game/services/Analytics.h"
#include "game/services/LogCostCashType.h"
#include "game/services/PluginSystem.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/PagePackage.h"
#include "game/shop/ui/PageShop.h"
#include "game/tutorial/TutorialRegister.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

REGISTER_COMPONENT(ItemMiniGameMerge);
REGISTER_COMPONENT(ItemMergeGameBlock);
REGISTER_COMPONENT(ItemMergeGameOrder);
REGISTER_COMPONENT(MergeGameOrder);
REGISTER_COMPONENT(ItemMergeGameBubbleInfo);
REGISTER_COMPONENT(PageMiniGame_Merge);
REGISTER_COMPONENT(MergeController);

namespace {

using Merge::ItemState;
using Reddot = GameNotificationSystem::NotificationCategory;
namespace L = Morvasta::LocalizeExtention;
constexpr int kHeart = static_cast<int>(Config::ItemIdx::MiniGame_24_HalloWeen_Heart);
constexpr int kEnergy = static_cast<int>(Config::ItemIdx::MiniGame_24_HalloWeen_Energy);
constexpr int kItemReward = static_cast<int>(Config::RewardType::Item);
constexpr const char* kMergeTutorial = "33";
// How far ShowHint moves each of the two dishes toward the other, in the units of the scene's
// positions.
constexpr float kHintDistance = 30;
constexpr float kLockInfoBounce = 1.3f;
constexpr float kLockInfoBounceSeconds = 0.12f;
constexpr float kLockInfoSettleSeconds = 0.25f;

// A key without a value gives `fallback`. With the default 0, a missing
// minigame_merge_bubble_ad_cnt hides the bubble's ad button, because a count of 0 is not below 0.
int Define(const char* key, int fallback = 0) {
    return Morvasta::Define::ValueOr(key, fallback);
}

// A type and level without a table row give an empty sprite, so callers need not check the row
// themselves.
Sprite FoodSprite(int type, int level) {
    const auto row = Morvasta::MinigameMergeFood::GetData(type, level);
    return row ? Config::GetSprite("Atlas_UI_MiniGame_Merge_4", row->food_icon) : Sprite{};
}

std::string FoodName(int type, int level) {
    const auto row = Morvasta::MinigameMergeFood::GetData(type, level);
    return row ? L::GetString(row->name) : std::string();
}

// Switches the object off before on, so that an effect still active from its last showing starts
// over. A null reference is skipped.
void Restart(const Ref<SceneObject>& object) {
    if (!object) return;
    object->SetActive(false);
    object->SetActive(true);
}

bool TutorialRunning() {
    return GameRoot::TutorialSystem().IsActive(kMergeTutorial, true);
}

// Tap handlers here refuse to act at two or more touches, so a second finger on the screen cannot
// trigger a button while the first one drags.
int TouchCount() {
    return static_cast<int>(Input::Get().Touches().size());
}

void HeartLog(int count, const char* place) {
    ProjectUtility::GetHeartInMergeGameLog(count, place);
}

}  // namespace

// -------------------------------------------------------------------------------------------------- ItemMiniGameMerge

void ItemMiniGameMerge::Describe(Fields& fields) {
    fields.Link("itemImage", itemImage);
    fields.Link("maxLevelStar", maxLevelStar);
    fields.Link("lockObj", lockObj);
    fields.Link("lockImage", lockImage);
    fields.Link("lockInfo", lockInfo);
    fields.Link("lockInfoText", lockInfoText);
    fields.Link("lockNoti_FX", lockNoti_FX);
    fields.Link("lockNotiText", lockNotiText);
    fields.Link("boxOpen", boxOpen);
    fields.Link("bubble", bubble);
    fields.Link("bubbleTimeText", bubbleTimeText);
}

// Brings every part of the tile in line with `cell`. A hidden tile returns early and keeps its old
// parts, which does no harm because the next shown draw sets them all again. `ordersLeft` is the
// number of orders still to serve before the order-locked boxes open; it matters for BoxLock cells
// alone.
void ItemMiniGameMerge::Draw(const Merge::Cell& cell, bool shown, int ordersLeft) {
    Object().SetActive(shown);
    if (!shown) return;
    const bool box = cell.IsBoxLike();
    const Sprite picture = box ? Config::GetSprite("Atlas_UI_MiniGame_Merge_4", "MiniGame_Merge_Halloween_Box")
                               : FoodSprite(cell.type, cell.level);
    itemImage->SetSprite(picture);
    // A locked dish is shown by lockImage inside lockObj, and any other cell by itemImage. Both
    // get the same picture above, so switching state needs no second sprite lookup.
    itemImage->Object().SetActive(cell.state != ItemState::Lock);
    lockImage->SetSprite(picture);
    lockObj->SetActive(cell.state == ItemState::Lock);
    bubble->SetActive(cell.state == ItemState::Bubble);
    maxLevelStar->SetActive(!box && cell.HasFood() && cell.IsMaxLevel());
    if (cell.state == ItemState::Bubble) UpdateBubbleRemainTimeText(cell.bubbleTime);
    // At 0 or below the box has nothing left to wait for, so the counter goes away instead of
    // showing zero or a negative number.
    const bool counting = cell.state == ItemState::BoxLock && ordersLeft > 0;
    lockInfo->SetActive(counting);
    if (counting) lockInfoText->SetText(L::GetCountFormat("str_merge_box_orders", ordersLeft, ordersLeft));
}

// Negative seconds are shown as zero.
void ItemMiniGameMerge::UpdateBubbleRemainTimeText(int seconds) {
    bubbleTimeText->SetText(Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(std::max(seconds, 0)));
}

// `maxLevel` picks between the notice for a dish that can't go higher and the one for a closed
// box. While a notice is up, further calls are dropped; otherwise the first call's two-second
// timer would cut the later notice short.
void ItemMiniGameMerge::ShowLockNoti(bool maxLevel) {
    if (lockNoti_FX->IsActive()) return;
    lockNotiText->SetKey(maxLevel ? "str_halloween_minigame_max_lv" : "str_halloween_minigame_lock");
    lockNoti_FX->SetActive(true);
    Tweens::DelayedCall(2, {this, [this] { lockNoti_FX->SetActive(false); }});
}

// A tween stopped halfway leaves the object at an odd size, so the scale goes back to 1 before the
// bounce starts. The steps take 0.1, 0.2 and 0.3 seconds and end at 1.05, which is why the
// completion sets 1 again.
void ItemMiniGameMerge::PlayDropTween() {
    Tweens::Kill(Object());
    Object().SetLocalScale(1);
    Tweens::Sequence(this)
        .Append(Tweens::Scale(Object(), 1.15f, 0.1f).SetEase(Ease::OutQuart))
        .Append(Tweens::Scale(Object(), 0.8f, 0.2f).SetEase(Ease::OutQuart))
        .Append(Tweens::Scale(Object(), 1.05f, 0.3f).SetEase(Ease::OutQuart))
        .OnComplete({this, [this] { Object().SetLocalScale(1); }});
}

// Starts enlarged at 1.35 and settles within 0.4 seconds. The last step ends at 0.95, so the
// completion restores the exact size of 1.
void ItemMiniGameMerge::PlayMergeSuccessTween() {
    Tweens::Kill(Object());
    Object().SetLocalScale(1.35f);
    Tweens::Sequence(this)
        .Append(Tweens::Scale(Object(), 0.9f, 0.2f).SetEase(Ease::OutQuart))
        .Append(Tweens::Scale(Object(), 1.05f, 0.1f).SetEase(Ease::OutQuart))
        .Append(Tweens::Scale(Object(), 0.95f, 0.1f).SetEase(Ease::OutQuart))
        .OnComplete({this, [this] { Object().SetLocalScale(1); }});
}

void ItemMiniGameMerge::PlayBoxOpen() {
    Restart(boxOpen);
    Tweens::DelayedCall(1, {this, [this] { boxOpen->SetActive(false); }});
}

// Draws the eye to the remaining count after an order is served. A box without a visible counter
// is left alone, and the scale is reset first so that quick calls in a row don't add up.
void ItemMiniGameMerge::BounceLockInfo() {
    if (!lockInfo->IsActive()) return;
    Tweens::Kill(lockInfo);
    lockInfo->SetLocalScale(1);
    Tweens::Sequence(this)
        .Append(Tweens::Scale(lockInfo, kLockInfoBounce, kLockInfoBounceSeconds).SetEase(Ease::OutQuad))
        .Append(Tweens::Scale(lockInfo, 1.0f, kLockInfoSettleSeconds).SetEase(Ease::OutBack));
}

// ------------------------------------------------------------------------------------------------- ItemMergeGameBlock

void ItemMergeGameBlock::Describe(Fields& fields) {
    fields.Link("item", item);
    fields.Link("areaSelect", areaSelect);
    fields.Link("provideBlock", provideBlock);
    fields.Link("provideCheckObj", provideCheckObj);
    fields.Link("merge_FX", merge_FX);
    fields.Link("bubblePop_FX", bubblePop_FX);
}

// An empty cell hides its food and loses its order mark, even if isCompleteOrder is still set on
// it.
void ItemMergeGameBlock::Draw(const Merge::Cell& cell, int ordersLeft) {
    item->Draw(cell, cell.IsFull(), ordersLeft);
    SetOrderBlock(cell.IsFull() && cell.isCompleteOrder);
}

void ItemMergeGameBlock::ActivateBlockUI(bool on) {
    areaSelect->SetActive(on);
}

void ItemMergeGameBlock::SetOrderBlock(bool on) {
    provideBlock->SetActive(on);
    provideCheckObj->SetActive(on);
}

void ItemMergeGameBlock::PlayHitParticle() {
    Restart(merge_FX);
}

void ItemMergeGameBlock::PlayBubblePop() {
    Restart(bubblePop_FX);
}

// ------------------------------------------------------------------------------------------------- ItemMergeGameOrder

void ItemMergeGameOrder::Describe(Fields& fields) {
    fields.Link("customer", customer);
    fields.Link("completeBtn", completeBtn);
    fields.Link("heartRow", heartRow);
    fields.Link("heartText", heartText);
    fields.Link("change_FX", change_FX);
    fields.Links("orderRoot", orderRoot);
    fields.Links("orderFood", orderFood);
    fields.Links("orderFoodComplete", orderFoodComplete);
    fields.Links("orderBgComplete", orderBgComplete);
    fields.Links("orderBtn", orderBtn);
}

// Each dish button captures its own slot number, and the dish is looked up at the tap, so the
// handlers stay right when SetOrderInfo changes the order. A slot beyond the current order's
// dishes does nothing.
void ItemMergeGameOrder::OnCreate() {
    completeBtn->onClick.Add(this, &ItemMergeGameOrder::OnClickCompleteOrder);
    for (int i = 0; i < std::ssize(orderBtn); ++i) {
        orderBtn[i]->onClick.Add(this, [this, i] {
            if (TouchCount() >= 2 || i >= std::ssize(orderInfos)) return;
            onInfo(orderInfos[i]);
        });
    }
}

// Fills the card from the order at `rowPosition` in the table, a position and not an idx. The
// heart label is the sum over the dishes: heart values of 5 and 8 show 13. `ready` isn't touched
// here, so SearchOrder has to follow, as it does in Init and Serve, to bring the ticks and the
// button up to date.
void ItemMergeGameOrder::SetOrderInfo(int rowPosition) {
    const auto rows = Morvasta::MinigameMergeOrder::DataList();
    orderInfos = Merge::OrderFoods(rowPosition);
    // A position outside the table gives orderIdx 0 instead of reading past the rows.
    orderIdx = rowPosition >= 0 && rowPosition < std::ssize(rows) ? rows[rowPosition].idx : 0;
    int hearts = 0;
    for (int slot = 0; slot < std::ssize(orderRoot); ++slot) {
        const bool used = slot < std::ssize(orderInfos);
        orderRoot[slot]->SetActive(used);
        // Ticks of the previous order are cleared for unused slots too, hence before the `used`
        // check.
        orderFoodComplete[slot]->SetActive(false);
        orderBgComplete[slot]->SetActive(false);
        if (!used) continue;
        orderFood[slot]->SetSprite(FoodSprite(orderInfos[slot].type, orderInfos[slot].level));
        if (const auto row = Morvasta::MinigameMergeFood::GetData(orderInfos[slot].type, orderInfos[slot].level)) {
            hearts += row->heart_value;
        }
    }
    heartText->SetText(std::to_string(hearts));
    completeBtn->Object().SetActive(false);
    heartRow->SetActive(true);
    customer->SetSprite(Config::GetSprite("Atlas_UI_MiniGame_Merge_4",
                                          Format("MiniGame_Merge_Customers_0{0}", Merge::CustomerLook(orderIdx))));
}

// `cells` runs parallel to the order's dishes and holds the board index set aside for each, or a
// negative number for a missing one. With {7, -1} the first dish gets its tick, the second
// doesn't, and `ready` ends false. The complete button and the heart row swap places, so one of
// them is visible at a time.
void ItemMergeGameOrder::ShowReserved(const std::vector<int>& cells) {
    // Starting from "has dishes" keeps an order without any from counting as ready, since the loop
    // below would then find nothing missing.
    ready = !orderInfos.empty();
    for (int slot = 0; slot < std::ssize(orderInfos) && slot < std::ssize(orderRoot); ++slot) {
        const bool has = slot < std::ssize(cells) && cells[slot] >= 0;
        orderFoodComplete[slot]->SetActive(has);
        orderBgComplete[slot]->SetActive(has);
        ready = ready && has;
    }
    completeBtn->Object().SetActive(ready);
    heartRow->SetActive(!ready);
}

void ItemMergeGameOrder::OnClickCompleteOrder() {
    if (TouchCount() >= 2 || !ready) return;
    onServe(*this);
}

// The customer is shrunk to 0.6 and springs back to full size, which covers the moment the card
// changes to its next order.
void ItemMergeGameOrder::PlayChange() {
    Restart(change_FX);
    Tweens::Kill(customer);
    customer->Object().SetLocalScale(0.6f);
    Tweens::Scale(customer, 1.0f, 0.35f).SetEase(Ease::OutBack);
}

void MergeGameOrder::Describe(Fields& fields) {
    fields.Links("orders", orders);
}

// -------------------------------------------------------------------------------------------- ItemMergeGameBubbleInfo

void ItemMergeGameBubbleInfo::Describe(Fields& fields) {
    fields.Link("closeBtn", closeBtn);
    fields.Link("moreInfoBtn", moreInfoBtn);
    fields.Link("title", title);
    fields.Link("desc", desc);
    fields.Link("adsBtn", adsBtn);
    fields.Link("goods", goods);
    fields.Link("goodsText", goodsText);
    fields.Link("gemBtn", gemBtn);
    fields.Link("gemValue", gemValue);
}

void ItemMergeGameBubbleInfo::OnCreate() {
    closeBtn->onClick.Add(this, &ItemMergeGameBubbleInfo::OnClickClose);
    moreInfoBtn->onClick.Add(this, &ItemMergeGameBubbleInfo::OnClickMergeItemInfo);
    adsBtn->onClick.Add(this, &ItemMergeGameBubbleInfo::OnClickBubbleAds);
    gemBtn->onClick.Add(this, &ItemMergeGameBubbleInfo::OnClickBubbleGem);
}

// Points the panel at one bubble and shows it. The page and cell are stored before the checks, so
// an invalid cell leaves the panel unshown while Keep and the ad handler still check the index for
// themselves.
void ItemMergeGameBubbleInfo::Init(PageMiniGame_Merge& owner, int cell) {
    page = owner;
    seletedBlock = cell;
    MergeGame* game = owner.Game();
    if (!game || !game->Record() || !owner.Board().Valid(cell)) return;
    const Merge::Cell& food = owner.Board().At(cell);
    title->SetText(L::GetFormat("str_title_halloween_2024_status_0", FoodName(food.type, food.level), food.level));
    desc->SetKey("str_desc_halloween_2024_status_0");
    const auto row = Morvasta::MinigameMergeFood::GetData(food.type, food.level);
    // The ad is offered if the dish's row allows it and the record's count of bubble ads is below
    // the limit. With a limit of 3 and a count of 3 the button is gone.
    adsBtn->Object().SetActive(row && row->bubble_ad > 0 &&
                               game->Record()->bubbleAdCount < Define("minigame_merge_bubble_ad_cnt"));
    gemBtn->Object().SetActive(row && row->bubble_gem >= 1);
    // Kept for OnClickBubbleGem, so the price charged is the one on the label.
    bubbleGemPrice = row ? row->bubble_gem_cost : 0;
    gemValue->SetText(std::to_string(bubbleGemPrice));
    if (!ProjectUtility::CheckNoAdsLite(goods.Get(), goodsText.Get())) goodsText->SetKey("str_btn_reward_get");
    Object().SetActive(true);
}

// Turns the chosen bubble into an ordinary unlocked dish once it is paid for, by ad or by gems.
// `type` and `usedTicket` go to the analytics alone. The selection is cleared at the end, so a
// repeated call stops at the index check.
void ItemMergeGameBubbleInfo::Keep(const char* type, bool usedTicket) {
    PageMiniGame_Merge* owner = page.Get();
    if (!owner || !owner->Game() || !owner->Board().Valid(seletedBlock)) return;
    Merge::Cell& cell = owner->Board().At(seletedBlock);
    // The bubble may have popped while the ad ran.
    if (cell.state != ItemState::Bubble || !cell.IsFull()) return;
    // Logged before the cell changes, because the timer value is the seconds the bubble had left
    // and is set to 0 just below. is_noads is 2 for a skip ticket, 1 for no-ads and 0 for an ad
    // that was watched.
    MvParameters log{{"bubble_level", cell.level},
                     {"bubble_type", std::string_view(type)},
                     {"is_noads", usedTicket ? 2 : (GameRoot::ShopSystem().NoAds ? 1 : 0)},
                     {"timer", cell.bubbleTime}};
    if (const auto day = MergeGame::FestivalDay()) log.emplace_back("day", *day);
    LogStageEvent("m_merge_bubble", log);
    cell.state = ItemState::Unlock;
    cell.bubbleTime = 0;
    // The record holds bubble seconds apart from the board's codes, so both have to be cleared.
    owner->Game()->Record()->SetBubbleTime(seletedBlock, 0);
    owner->DrawCell(seletedBlock);
    seletedBlock = -1;
    owner->RefreshBubbleItemInfo();
    Object().SetActive(false);
}

// Works in two steps. The first callback changes the saved record and captures two plain numbers,
// so it does not depend on this panel or the board. The second one, bound to the panel, runs Keep
// to change the board in memory and redraw the tile.
void ItemMergeGameBubbleInfo::OnClickBubbleAds() {
    PageMiniGame_Merge* owner = page.Get();
    if (!owner || !owner->Game()) return;
    const MiniGameData* played = owner->Game()->Record();
    // Also guards the grant below, which checks the cell number against the map's upper end but
    // not against negatives.
    if (!played || !owner->Board().Valid(seletedBlock)) return;
    // The kept dish is the ad's reward, whatever became of the board meanwhile: the grant keeps it in the save, where
    // a board that opens again finds it, and the board on the screen keeps its own. A reload while the ad plays reads
    // the save anew, so the record is found again by its id.
    owner->Save();
    const int merge = played->idx;
    const int cell = seletedBlock;
    // The grant spends the ticket before the board hears of it.
    const bool ticket = !GameRoot::ShopSystem().NoAds && GameRoot::ShopSystem().NoAdsLite &&
                        GameRoot::UserData().GetItemData(Config::ItemIdx::AdSkip)->ItemCount() >= 1;
    GameRoot::PluginSystem().ADProp.ShowRewardedGrant(
        MvMaxProp::AdRewardType::MergeGameBubble,
        [merge, cell] {
            const auto record = FindRecord(GameRoot::UserData().MiniGameDatas, &MiniGameData::idx, merge);
            if (!record) return;
            // Counted before the bubble itself is checked, so the ad uses up one of the allowed
            // views even if the bubble is gone by then.
            record->BubbleAddAdsCount();
            if (cell >= std::ssize(record->map)) return;
            int& code = record->map[static_cast<std::size_t>(cell)];
            // Still a bubble on the board, whose time has not run out (it would have popped).
            const bool full = code >= 0 && !(code >= 10000 && code < 20000);
            constexpr int kBubble = static_cast<int>(ItemState::Bubble);
            // The thousands digit of a code is the cell's state: 23105 % 10000 / 1000 gives 3. Any
            // other state, an empty cell or a bubble without time left is not changed.
            if (!full || code % 10000 / 1000 != kBubble || record->GetBubbleTime(cell) < 1) return;
            // Moves the thousands digit from Bubble to Unlock and leaves the other digits, and so
            // the dish, as they were.
            code -= (kBubble - static_cast<int>(ItemState::Unlock)) * 1000;
            record->SetBubbleTime(cell, 0);
        },
        {this, [this, ticket] { Keep("ad", ticket); }});
}

// Checks the balance, charges it and then keeps the dish. If gems are short, the shop prompt gets
// the missing amount: a price of 30 with 12 in hand asks for 18.
void ItemMergeGameBubbleInfo::OnClickBubbleGem() {
    if (!ProjectUtility::CheckCost(1, static_cast<int>(Config::CurrencyID::Cash), bubbleGemPrice)) {
        ProjectUtility::InsufficientGem(bubbleGemPrice - GameRoot::UserData().Cash.Value(),
                                        ShopSystem::InAppPurchaseLocation::minigame);
        return;
    }
    GameRoot::UserData().SetReward(Config::CurrencyID::Cash, BigInt(-bubbleGemPrice));
    ProjectUtility::ConsumeCashLog(bubbleGemPrice, LogCostCashType::MergeGameBubble);
    Keep("gem", false);
}

void ItemMergeGameBubbleInfo::OnClickClose() {
    Object().SetActive(false);
}

void ItemMergeGameBubbleInfo::OnClickMergeItemInfo() {
    GameRoot::UISystem().OpenUI<PopupMiniGameMerge_ItemList>();
}

// ------------------------------------------------------------------------------------------------- PageMiniGame_Merge

void PageMiniGame_Merge::Describe(Fields& fields) {
    UIBaseAdBanner::Describe(fields);
    fields.Link("heartImg", heartImg);
    fields.Link("heartText", heartText);
    fields.Link("gemText", gemText);
    fields.Link("gemPlusBtn", gemPlusBtn);
    fields.Link("heartShopBtn", heartShopBtn);
    fields.Link("attendanceBtn", attendanceBtn);
    fields.Link("shopBtn", shopBtn);
    fields.Link("customerOrder", customerOrder);
    fields.Link("energySlider", energySlider);
    fields.Link("energyBtn", energyBtn);
    fields.Link("energyText", energyText);
    fields.Link("energyNotiFX", energyNotiFX);
    fields.Link("energyShopBtn", energyShopBtn);
    fields.Link("refreshTimeObj", refreshTimeObj);
    fields.Link("refreshTimeText", refreshTimeText);
    fields.Link("potAni", potAni);
    fields.Link("effectTransform", effectTransform);
    fields.Link("touchGuide", touchGuide);
    fields.Link("disableObj", disableObj);
    fields.Link("itemTitle", itemTitle);
    fields.Link("itemDesc", itemDesc);
    fields.Link("saleTextArea", saleTextArea);
    fields.Link("saleBtn", saleBtn);
    fields.Link("saleValue", saleValue);
    fields.Link("bubbleInfo", bubbleInfo);
    fields.Link("mergeInfoBtn", mergeInfoBtn);
    fields.Link("mergeItemInfoBtn", mergeItemInfoBtn);
    fields.Link("energyPackageObj", energyPackageObj);
    fields.Link("energyPackageBtn", energyPackageBtn);
    fields.Link("completeRewardObj", completeRewardObj);
    fields.Link("completeRewardBtn", completeRewardBtn);
    fields.Link("completeReddot", completeReddot);
    fields.Link("completeProgressSlider", completeProgressSlider);
    fields.Link("completeProgressText", completeProgressText);
    fields.Links("itemBlockList", itemBlockList);
    fields.Links("flyer", flyer);
    fields.Link("dragItem", dragItem);
    fields.Link("dragImage", dragImage);
    fields.Link("dragBubble", dragBubble);
}

// Wires the buttons and callbacks that last for the page's whole life. What depends on a
// particular game is set up in Init, which may run again.
void PageMiniGame_Merge::OnCreate() {
    FullScreenUI::OnCreate();
    energyBtn->onClick.Add(this, &PageMiniGame_Merge::OnClickEnergy);
    saleBtn->onClick.Add(this, &PageMiniGame_Merge::OnClickItemSale);
    // CellAt reports a hit by this number, so it has to equal the tile's position in the list and
    // thus the cell's index on the board.
    for (int i = 0; i < std::ssize(itemBlockList); ++i) itemBlockList[i]->blockIndex = i;
    for (const auto& order : customerOrder->orders) {
        order->onServe = {this, [this](ItemMergeGameOrder& served) { Serve(served); }};
        order->onInfo = {this, [](const Merge::OrderFood& food) {
                             // The dish is copied into the popup's callback, because the reference
                             // passed in belongs to the order card, whose dishes are replaced when
                             // the next order comes.
                             GameRoot::UISystem().OpenUI<PopupMiniGameMerge_ItemOneList>(
                                 {GameRoot::Lifetime(), [food](PopupMiniGameMerge_ItemOneList& popup) {
                                      popup.Init(food.type, food.level);
                                  }});
                         }};
    }
    Morvasta::UISystem& ui = GameRoot::UISystem();
    // Wraps a handler so that it runs with fewer than two touches down. OnClickEnergy and
    // OnClickItemSale make the same check themselves and are bound directly.
    const auto guarded = [](auto step) {
        return [step] {
            if (TouchCount() < 2) step();
        };
    };
    heartShopBtn->onClick.Add(this, guarded([&ui] {
                                  ui.OpenUI<PopupBuyHeart>({GameRoot::Lifetime(), [](PopupBuyHeart& p) { p.Init(); }});
                              }));
    energyShopBtn->onClick.Add(
        this, guarded([&ui] {
            ui.OpenUI<PopupMiniGameMergeShop>({GameRoot::Lifetime(), [](PopupMiniGameMergeShop& p) {
                                                   p.Init(PopupMiniGameMergeShop::Place::hud_plus);
                                               }});
        }));
    shopBtn->onClick.Add(this, guarded([this, &ui] {
                             // Goods bought in the shop count toward the collection reward, so its
                             // progress is read again when the shop closes.
                             ui.OpenUI<PopupMiniGameGoodsShop>({}, {this, [this] { CheckCompleteReward(); }});
                         }));
    completeRewardBtn->onClick.Add(this, guarded([this] { OnClickCompleteReward(); }));
    mergeInfoBtn->onClick.Add(this, guarded([&ui] { ui.OpenUI<PopupMergeInfo>(); }));
    mergeItemInfoBtn->onClick.Add(this, guarded([&ui] { ui.OpenUI<PopupMiniGameMerge_ItemList>(); }));
    gemPlusBtn->onClick.Add(this, guarded([&ui] {
                                ui.OpenUI<PageShop>({GameRoot::Lifetime(), [](PageShop& shop) {
                                                         shop.SetFocusContents(PageShop::ShopContentsType::Gem);
                                                     }});
                            }));
    attendanceBtn->onClick.Add(this, guarded([this] { OnClickAttendance(); }));
    energyPackageBtn->onClick.Add(
        this, guarded([this] {
            ProjectUtility::ShowPagePackage(
                ShopSystem::InAppPurchaseLocation::hud, Morvasta::InAppPurchaseManager::MiniGame_Merge_Energy1,
                {this, [this] { CheckEnergyPackage(); }}, false, PagePackage::Place::hud, Ref<Morvasta::UIBase>(this));
        }));
}

void PageMiniGame_Merge::OnClickAttendance() {
    GameRoot::UISystem().OpenUI<PageAnniversaryAttendance>(
        {GameRoot::Lifetime(),
         [](PageAnniversaryAttendance& page) { page.SetLocation(ShopSystem::InAppPurchaseLocation::hud); }});
}

void PageMiniGame_Merge::OnClickCompleteReward() {
    GameRoot::UISystem().OpenUI<PopupMiniGameMerge_CompleteReward>(
        {GameRoot::Lifetime(), [](PopupMiniGameMerge_CompleteReward& popup) { popup.Init(false); }},
        {this, [this] { CheckCompleteReward(); }});
}

// Null for an index outside the tiles. Callers that use the result unchecked have tested the index
// with board.Valid first; LoadMap gives the board as many cells as there are tiles, so a valid
// cell has a tile.
ItemMergeGameBlock* PageMiniGame_Merge::Cell(int index) const {
    return index >= 0 && index < std::ssize(itemBlockList) ? itemBlockList[index].Get() : nullptr;
}

// Ties the page to a game and its record. The map is loaded before the orders are filled in, and
// SearchOrder comes after both because it matches one against the other.
void PageMiniGame_Merge::Init(MergeGame& game) {
    mergeGame = game;
    // Drops the subscriptions of an earlier Init, which would otherwise run alongside the new
    // ones.
    disposables.Clear();
    if (!game.Record()) {
        Hide();
        return;
    }
    LoadMap();
    InitItemInfo();
    UserDataSystem& user = GameRoot::UserData();
    user.GetItemData(kEnergy)->CountProperty.Subscribe(disposables, [this](int energy) { UpdateEnergySlider(energy); });
    user.GetItemData(kHeart)->CountProperty.Subscribe(
        disposables, [this](int hearts) { heartText->SetText(std::to_string(hearts)); });
    user.HUDCash.Subscribe(disposables, [this](int gems) { gemText->SetText(std::to_string(gems)); });
    game.isPlayable.OnChange(disposables, [this](bool playable) {
        if (!playable) Hide();
    });
    // Each served order counts down on the locked boxes, which open once the count runs out.
    game.Record()->clearCount.OnChange(disposables, [this](int served) {
        // The board opens the boxes, then everything is redrawn so that the remaining boxes show
        // the lower count. Those still waiting bounce last, since BounceLockInfo needs their
        // counter to be visible.
        board.UnlockBoxes(served, Define("minigame_merge_open_order_cnt"));
        DrawAll();
        for (int i = 0; i < board.Size(); ++i) {
            if (board.At(i).IsFull() && board.At(i).state == ItemState::BoxLock) Cell(i)->Food().BounceLockInfo();
        }
    });
    heartImg->SetSprite(ProjectUtility::GetItemImg(kHeart));
    SoundPlayer::PlayBGM("bgm_halloween");
    shownItem = -1;
    for (int slot = 0; slot < std::ssize(customerOrder->orders); ++slot) {
        auto& progress = game.Record()->GetProgressOrder();
        ItemMergeGameOrder& order = *customerOrder->orders[slot];
        order.idx = slot;
        // A record with fewer saved orders than there are cards falls back to the card's own
        // number: card 2 without an entry shows the order at position 2.
        order.SetOrderInfo(slot < std::ssize(progress) ? progress[slot] : slot);
    }
    SearchOrder();
    CheckEnergyPackage();
    CheckCompleteReward();
    // The tutorial's merge goes from cell 11 to cell 12. Press accepts no other cell than this one
    // while the tutorial runs, and AfterMerge moves it on to 12.
    tutoBlockIdx = 11;
    for (const auto& [cell, ident] : {std::pair{11, TutorialIdent::MergeItemHorizontalStartPos},
                                      std::pair{12, TutorialIdent::MergeItemHorizontalEndPos}}) {
        // GetOrAdd keeps a second Init from adding another register to the same tile.
        if (ItemMergeGameBlock* block = Cell(cell)) block->Object().GetOrAdd<TutorialRegister>().AddData(ident);
    }
    if (ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::festival, false) &&
        !GameRoot::TutorialSystem().IsClearTuto(kMergeTutorial)) {
        GameRoot::TutorialSystem().StartTutorial(kMergeTutorial);
    } else if (GameRoot::TutorialSystem().IsClearTuto(kMergeTutorial)) {
        // The first visit after the tutorial shows what the board works towards; later ones, the pass's days due.
        if (user.GetRecordValue(Config::RecordKeys::MergeGameShown) < 1) {
            user.SetRecordValue(Config::RecordKeys::MergeGameShown, 1);
            OnClickCompleteReward();
        } else if (GameRoot::GameNotification().IsOn(Reddot::Anniversary_Att)) {
            OnClickAttendance();
        }
    }
    // Board sounds play on this layer, and OnDeactivate takes it off again.
    SoundPlayer::PushLayer(SoundLayer::MiniGame);
    for (const Reddot dot : {Reddot::Anniversary_Att, Reddot::MergeGameShop, Reddot::MergeGameFreeHeart}) {
        GameRoot::GameNotification().UpdateNotification(dot);
    }
}

// Rebuilds the board from the record. Bubble seconds are read separately, because the codes in the
// map don't carry them. Load returns the cells whose bubbles have to pop; they are popped after
// drawing and after bubbleClock has its size, and the closing Save stores the board without them.
void PageMiniGame_Merge::LoadMap() {
    MiniGameData* record = mergeGame ? mergeGame->Record() : nullptr;
    if (!record) return;
    std::vector<int> bubbles(itemBlockList.size(), 0);
    for (int i = 0; i < std::ssize(bubbles); ++i) bubbles[i] = record->GetBubbleTime(i);
    const std::vector<int> popped = board.Load(record->map, static_cast<int>(itemBlockList.size()), bubbles);
    board.UnlockBoxes(record->clearCount.Value(), Define("minigame_merge_open_order_cnt"));
    bubbleClock.assign(itemBlockList.size(), 0);
    DrawAll();
    for (int index : popped) PopBubble(index);
    Save();
}

// Copies the board's codes into the record in memory. Storing the user data is a separate call to
// UserData().Save, and bubble seconds go through SetBubbleTime.
void PageMiniGame_Merge::Save() {
    if (MiniGameData* record = mergeGame ? mergeGame->Record() : nullptr) record->map = board.Codes();
}

void PageMiniGame_Merge::DrawCell(int index) {
    if (ItemMergeGameBlock* cell = Cell(index); cell && board.Valid(index)) cell->Draw(board.At(index), OrdersToOpen());
}

// Counts down to the opening of the order-locked boxes: with 10 needed and 7 served it gives 3.
// Past the goal it turns negative, which the tile treats like 0. Without a record the full number
// is returned.
int PageMiniGame_Merge::OrdersToOpen() const {
    const MiniGameData* record = mergeGame ? mergeGame->Record() : nullptr;
    return Define("minigame_merge_open_order_cnt") - (record ? record->clearCount.Value() : 0);
}

void PageMiniGame_Merge::DrawAll() {
    for (int i = 0; i < board.Size(); ++i) DrawCell(i);
}

// Matches the board against all order cards at once and keeps the result in `reserved`, one list
// of cell indices per card in the order of its dishes. Serve takes the dishes from exactly these
// cells, so the result has to be renewed whenever the board or an order changes.
void PageMiniGame_Merge::SearchOrder() {
    std::vector<std::vector<Merge::OrderFood>> orders;
    for (const auto& order : customerOrder->orders) orders.push_back(order->Foods());
    reserved = board.MatchOrders(orders);
    for (int slot = 0; slot < std::ssize(customerOrder->orders); ++slot) {
        customerOrder->orders[slot]->ShowReserved(reserved[slot]);
    }
    for (int i = 0; i < board.Size(); ++i) {
        if (ItemMergeGameBlock* cell = Cell(i))
            cell->SetOrderBlock(board.At(i).IsFull() && board.At(i).isCompleteOrder);
    }
    int top = 0;
    for (const auto& order : customerOrder->orders) top = std::max(top, order->orderIdx);
    // The highest idx among the orders on show is passed to the game, or 0 if no card has a valid
    // order.
    if (mergeGame) mergeGame->maxOrderIdx = top;
}

// Takes the reserved dishes, pays the hearts and puts the next order on the card. The first loop
// looks at every dish before the second removes any, so an order that can no longer be filled
// leaves the board and the record unchanged.
void PageMiniGame_Merge::Serve(ItemMergeGameOrder& order) {
    MergeGame* game = mergeGame.Get();
    if (!game || !game->Record() || TouchCount() >= 2) return;
    const int slot = order.idx;
    if (slot < 0 || slot >= std::ssize(reserved)) return;
    int hearts = 0;
    for (int i = 0; i < std::ssize(order.Foods()); ++i) {
        const int index = i < std::ssize(reserved[slot]) ? reserved[slot][i] : -1;
        if (!board.Valid(index) || !board.At(index).IsFull()) return;  // the board changed since it was matched
    }
    for (int i = 0; i < std::ssize(order.Foods()); ++i) {
        const int index = reserved[slot][i];
        const auto& food = order.Foods()[i];
        if (const auto row = Morvasta::MinigameMergeFood::GetData(food.type, food.level)) hearts += row->heart_value;
        Cell(index)->PlayHitParticle();
        board.Empty(index);
        DrawCell(index);
    }
    // The info panel or the selection may point at a dish that was just served. Both are cleared
    // here, or a sale would act on an empty cell.
    if (!board.Valid(shownItem) || !board.At(shownItem).IsFull()) InitItemInfo();
    if (board.Valid(seletedBlock) && !board.At(seletedBlock).IsFull()) {
        Cell(seletedBlock)->ActivateBlockUI(false);
        seletedBlock = -1;
    }
    SoundPlayer::PlaySound("effect_merge_clear", SoundLayer::MiniGame);
    MiniGameData& record = *game->Record();
    // The grant comes at the tap; the hearts fly for show.
    GameRoot::UserData().SetReward(Config::RewardType::Item, kHeart, BigInt(hearts));
    ProjectUtility::PlayGoodsEffect(order.Object().Position(), kItemReward, kHeart, -1, BigInt(hearts), false, {}, 0,
                                    {}, false, false);
    HeartLog(hearts, "order");
    // The next order is worked out from the count before this one, so the old value is read ahead
    // of the increase further down.
    const int before = record.clearCount.Value();
    auto& progress = record.GetProgressOrder();
    const int rows = static_cast<int>(Morvasta::MinigameMergeOrder::DataList().size());
    const int next = Merge::NextOrderPosition(static_cast<int>(progress.size()), before, rows);
    if (slot < std::ssize(progress)) progress[slot] = next;
    MvParameters log{{"idx", order.orderIdx}};
    if (const auto day = MergeGame::FestivalDay()) log.emplace_back("day", *day);
    LogStageEvent("m_merge_order", log);
    // Starts again from 1 before the int can overflow: 2147483645 still becomes 2147483646, and
    // the order after that sets 1. The assignment also notifies the handler from Init, which opens
    // boxes and redraws.
    record.clearCount = before >= 2147483646 ? 1 : before + 1;
    order.PlayChange();
    order.SetOrderInfo(next);
    SearchOrder();
    Save();
    GameRoot::UserData().Save(false);
}

// Empties the info panel and saves the map. With shownItem at -1 and the bubble panel closed,
// OnFrame switches on disableObj in its place.
void PageMiniGame_Merge::InitItemInfo() {
    bubbleInfo->Object().SetActive(false);
    saleBtn->Object().SetActive(false);
    saleTextArea->SetActive(false);
    shownItem = -1;
    Save();
}

// seletedBlock is the cell the sale button and the frame work on, while shownItem is the one the
// text describes. They can differ: ShowSelectedItemInfo changes shownItem alone.
void PageMiniGame_Merge::SetSelectedBlock(int index) {
    seletedBlock = index;
    shownItem = index;
}

// Describes the cell in one of three ways: a dish that can be sold, a locked one without a sale
// button, or a bubble, for which the separate bubble panel opens over the text.
void PageMiniGame_Merge::ShowSelectedItemInfo(int index) {
    if (!board.Valid(index)) return;
    bubbleInfo->Object().SetActive(false);
    shownItem = index;
    const Merge::Cell& cell = board.At(index);
    const std::string name = FoodName(cell.type, cell.level);
    if (cell.state != ItemState::Lock && cell.state != ItemState::Bubble) {
        saleBtn->Object().SetActive(true);
        itemTitle->SetText(L::GetFormat("str_title_halloween_2024_status_1", name, cell.level));
        // The description names the dish one level up if the table has it, so a level 3 dish names
        // level 4, and otherwise says that the top is reached.
        if (Merge::HasFood(cell.type, cell.level + 1)) {
            itemDesc->SetText(L::GetFormat("str_desc_halloween_2024_status_1", FoodName(cell.type, cell.level + 1)));
        } else {
            itemDesc->SetKey("str_desc_halloween_2024_status_1_max");
        }
        const auto row = Morvasta::MinigameMergeFood::GetData(cell.type, cell.level);
        salePrice = row ? row->resell_value : 0;
        // A dish worth nothing keeps its sale button but hides the "+0" beside it.
        saleTextArea->SetActive(salePrice > 0);
        saleValue->SetText(Format("+{0}", salePrice));
        return;
    }
    itemTitle->SetText(L::GetFormat("str_title_halloween_2024_status_0", name, cell.level));
    itemDesc->SetKey("str_desc_halloween_2024_status_0");
    saleBtn->Object().SetActive(false);
    saleTextArea->SetActive(false);
    if (cell.state == ItemState::Bubble) {
        bubbleInfo->Init(*this, index);
        // The bubble panel has taken over, so no dish counts as shown. OnFrame still leaves
        // disableObj off because it also asks whether that panel is open.
        shownItem = -1;
    }
}

void PageMiniGame_Merge::RefreshBubbleItemInfo() {
    SearchOrder();
    Save();
}

// Removes the selected dish for its resale value. Unlocked dishes alone can go; locked ones, boxes
// and bubbles are refused. A value of 0 still removes the dish, without a reward or a log entry.
void PageMiniGame_Merge::OnClickItemSale() {
    if (TouchCount() >= 2 || !board.Valid(seletedBlock)) return;
    Merge::Cell& cell = board.At(seletedBlock);
    if (!cell.IsFull() || cell.state != ItemState::Unlock) return;
    const auto row = Morvasta::MinigameMergeFood::GetData(cell.type, cell.level);
    // Read before the cell is emptied, since `cell` refers straight into the board.
    const int price = row ? row->resell_value : 0;
    board.Empty(seletedBlock);
    DrawCell(seletedBlock);
    SearchOrder();
    InitItemInfo();
    seletedBlock = -1;
    if (price > 0) {
        GameRoot::UserData().SetReward(Config::RewardType::Item, kHeart, BigInt(price));
        ProjectUtility::PlayGoodsEffect(saleBtn->Object().Position(), kItemReward, kHeart, -1, BigInt(price), false, {},
                                        0, {}, false, false);
        HeartLog(price, "dump");
    }
    Save();
}

// Makes a new level 1 dish from the pot for some energy. The board is checked before the energy,
// so a full board shows its notice even at zero energy instead of opening the shop.
void PageMiniGame_Merge::OnClickEnergy() {
    MergeGame* game = mergeGame.Get();
    if (TouchCount() >= 2 || !game || !game->Record()) return;
    const auto empty = board.FirstEmpty();
    UserDataSystem& user = GameRoot::UserData();
    auto energy = user.GetItemData(kEnergy);
    if (!empty) {
        // A tap while the notice is up is ignored, so its two-second timer belongs to a single
        // showing.
        if (energyNotiFX->IsActive()) return;
        potAni->SetTrigger("Disable");
        shownItem = -1;
        energyNotiFX->SetActive(true);
        Tweens::DelayedCall(2, {this, [this] { energyNotiFX->SetActive(false); }});
        return;
    }
    if (energy->ItemCount() < 1) {
        GameRoot::UISystem().OpenUI<PopupMiniGameMergeShop>(
            {this, [this](PopupMiniGameMergeShop& popup) {
                 // The inner callback leads to the energy package offer after the shop popup, and
                 // is passed only from this empty-pot case.
                 popup.Init(PopupMiniGameMergeShop::Place::lacking, {this, [this] { ShowEnergyPackage(); }});
             }});
        potAni->SetTrigger("Disable");
        return;
    }
    MiniGameData& record = *game->Record();
    // Energy at its maximum has no refill under way, so the wait starts with this purchase from
    // full. Below the maximum the running wait must not be restarted. It has to be tested before
    // the energy is taken.
    if (energy->ItemCount() == game->minigame_merge_energy_max) record.refreshTime = TimeSystem::GetCurTime();
    const bool mergedOnce = user.GetRecordValue(Config::RecordKeys::CheckFirstMerge) >= 1;
    // The random number is drawn here and handed in, along with whether the player has merged
    // before and how many orders are served.
    const int type =
        Merge::PotFoodType(mergedOnce, Define("minigame_merge_first_food_idx", 1), record.clearCount.Value(),
                           Define("minigame_merge_open_order_cnt"), Define("minigame_merge_open_order_type", 3),
                           static_cast<unsigned>(Random::Range(0, 1 << 30)));
    Merge::Cell& cell = board.At(*empty);
    // The dish is on the board at once and the flight is for show. A second tap during the flight
    // therefore finds this cell taken and picks another.
    cell = Merge::Cell{.block = Merge::BlockState::Full, .state = ItemState::Unlock, .type = type, .level = 1};
    // The max keeps a negative setting from adding energy.
    energy->AddCount(-std::max(game->minigame_merge_energy_decrease, 0));
    potAni->SetTrigger("Show");
    Save();
    SoundPlayer::PlaySound("effect_bubble_sound", SoundLayer::MiniGame);
    FlyFromPot(*empty);
    user.Save(false);
}

// Sends a picture from the pot to the cell, whose own food stays hidden until it lands. The flying
// images are used in turn: with 5 of them, a nextFlyer of 7 takes image 2. An image still in
// flight is stopped and reused.
void PageMiniGame_Merge::FlyFromPot(int index) {
    ItemMergeGameBlock* cell = Cell(index);
    if (!cell || flyer.empty()) return;
    cell->Food().Object().SetActive(false);
    Image& image = *flyer[nextFlyer++ % flyer.size()];
    Tweens::Kill(image);
    image.SetSprite(FoodSprite(board.At(index).type, board.At(index).level));
    image.Object().SetPosition(effectTransform->Position());
    image.Object().SetLocalScale(1);
    image.Object().SetActive(true);
    Tweens::Jump(image, cell->Object().Position(), 160, 1, 0.6f).SetEase(Ease::OutExpo);
    Tweens::Sequence(this)
        .Append(Tweens::Scale(image, 1.5f, 0.2f).SetEase(Ease::OutBack))
        .AppendInterval(0.1f)
        .Append(Tweens::Scale(image, 0.8f, 0.2f).SetEase(Ease::OutBack))
        .OnComplete({this, [this, index, flying = Ref<Image>(image)] {
                         if (flying) flying->Object().SetActive(false);
                         // Draws the cell as the board has it now, so a dish that left the cell
                         // during the flight doesn't reappear. The scaling steps take 0.5 seconds
                         // in all and decide when this runs, not the 0.6-second jump.
                         DrawCell(index);
                         if (ItemMergeGameBlock* landed = Cell(index)) landed->Food().PlayDropTween();
                         SearchOrder();
                     }});
}

// Energy may exceed the cap: 120 of 100 reads "120/100" with the bar held at full. A cap of 0
// gives an empty bar instead of a division by zero. The refill time is shown below the cap only.
void PageMiniGame_Merge::UpdateEnergySlider(int energy) {
    const int cap = mergeGame ? mergeGame->minigame_merge_energy_max : 0;
    energyText->SetText(Format("{0}/{1}", energy, cap));
    energySlider->SetValue(cap > 0 ? std::min(static_cast<float>(energy) / static_cast<float>(cap), 1.0f) : 0.0f);
    refreshTimeObj->SetActive(energy < cap);
}

// The package button appears once the player has run out of energy at some time, and then depends
// on the daily purchase check.
void PageMiniGame_Merge::CheckEnergyPackage() {
    energyPackageObj->SetActive(
        GameRoot::UserData().GetRecordValue(Config::RecordKeys::MiniGameMergeEnergyHaveLacked) >= 1 &&
        ShopSystem::DailyBuyBeforeToday());
}

// The first time energy runs out, an icon flies to the package button, which is switched on when
// it arrives. Later calls, or a failed daily check, just refresh the button. The mark is set first
// because CheckEnergyPackage reads it.
void PageMiniGame_Merge::ShowEnergyPackage() {
    UserDataSystem& user = GameRoot::UserData();
    if (user.GetRecordValue(Config::RecordKeys::MiniGameMergeEnergyHaveLacked) >= 1 ||
        !ShopSystem::DailyBuyBeforeToday()) {
        return CheckEnergyPackage();
    }
    user.SetRecordValue(Config::RecordKeys::MiniGameMergeEnergyHaveLacked, 1);
    ProjectUtility::IconGetEffect(Vec2{0, 0}, energyPackageObj->Position(),
                                  ProjectUtility::GetRewardIconImg(Config::RewardType::Item, kEnergy, -1),
                                  {this, [this] { CheckEnergyPackage(); }}, true, "Show");
}

// Shows progress toward the collection reward while it can still be claimed. Two goods owned give
// a bar at about 0.67 and "2 / 3"; the third one turns on the red dot.
void PageMiniGame_Merge::CheckCompleteReward() {
    const MiniGameData* record = mergeGame ? mergeGame->Record() : nullptr;
    if (!record) return;
    const bool open = MergeShops::CollectionOpen(record->idx);
    completeRewardObj->SetActive(open);
    if (!open) return;
    const int owned = MergeShops::CollectionOwned(record->idx);
    completeReddot->SetActive(owned > 2);
    completeProgressSlider->SetValue(static_cast<float>(owned) / 3);
    completeProgressText->SetText(Format("{0} / 3", owned));
}

Vec2 PageMiniGame_Merge::GetHeartPos() const {
    return heartImg->Object().Position();
}

// Looks at the front hit alone, so a panel or button lying over a tile gives -1 and the tile
// beneath isn't touched.
int PageMiniGame_Merge::CellAt(Vec2 screenPoint) const {
    const auto hits = Pointers::RayCast(screenPoint);
    if (hits.empty()) return -1;
    const auto* cell = hits.front()->Get<ItemMergeGameBlock>();
    return cell ? cell->blockIndex : -1;
}

// Begins a touch: ends the hint, takes off the old frame and then acts on the cell. Empty cells
// clear the info, locked dishes can be selected but not lifted, boxes show a notice, and the rest
// are picked up. What was lifted is kept in `lifted` until Release, a popped bubble or
// OnDeactivate ends the drag.
void PageMiniGame_Merge::Press(Vec2 screenPoint) {
    userTouchDelayTime = 0;
    showHint = false;
    HideHint();
    const int index = CellAt(screenPoint);
    if (Cell(seletedBlock)) Cell(seletedBlock)->ActivateBlockUI(false);
    // A press outside the board removes the frame but leaves seletedBlock and the info text. The
    // sale button needs this, as pressing it comes through here before its click is handled.
    if (!board.Valid(index)) return;
    if (TutorialRunning() && index != tutoBlockIdx) return;
    const Merge::Cell& cell = board.At(index);
    if (!cell.IsFull()) {
        InitItemInfo();
        return;
    }
    if (cell.state == ItemState::Lock) {
        ShowSelectedItemInfo(index);
        Cell(index)->ActivateBlockUI(true);
        seletedBlock = index;
        return;
    }
    if (cell.IsBoxLike()) {
        Cell(index)->Food().ShowLockNoti(false);
        return;
    }
    lifted = board.Lift(index);
    if (!lifted) return;
    mergeBlock = index;
    // A lifted bubble counts its seconds on this clock, apart from the per-cell ones.
    liftedClock = 0;
    DrawCell(index);
    dragImage->SetSprite(FoodSprite(lifted->type, lifted->level));
    dragBubble->SetActive(lifted->state == ItemState::Bubble);
    dragItem->SetPosition(screenPoint);
    dragItem->SetLocalScale(1.2f);
    dragItem->SetActive(true);
    ShowSelectedItemInfo(index);
    board.At(index).state = lifted->state;
}

// Called for each frame the pointer is held, and does nothing unless a dish was lifted. The frame
// of the cell it came from stays off during the drag.
void PageMiniGame_Merge::DragTo(Vec2 screenPoint) {
    if (!lifted) return;
    if (Cell(mergeBlock)) Cell(mergeBlock)->ActivateBlockUI(false);
    dragItem->SetPosition(screenPoint);
}

Vec2 PageMiniGame_Merge::PotPosition() const {
    return energyBtn->Object().Position();
}

Vec2 PageMiniGame_Merge::DragPosition() const {
    return dragItem->Position();
}

// Ends the drag by letting the board decide what the drop means, then redraws both cells. A
// release away from the tiles puts the dish back where it came from. Without a lifted dish there
// is nothing to do, which covers presses on buttons, boxes and locked dishes.
void PageMiniGame_Merge::Release(Vec2 screenPoint) {
    if (!lifted) return;
    const int from = mergeBlock;
    // A copy, because EndDrag clears `lifted`. EndDrag in turn comes before CellAt, so the dragged
    // picture is switched off and can't be the front hit.
    const Merge::Cell dropped = *lifted;
    EndDrag();
    const int to = CellAt(screenPoint);
    if (!board.Valid(to)) {
        board.Return(from, dropped);
        DrawCell(from);
        Cell(from)->ActivateBlockUI(true);
        Save();
        return;
    }
    if (Cell(seletedBlock)) Cell(seletedBlock)->ActivateBlockUI(false);
    const Merge::DropOutcome outcome = board.Drop(from, dropped, to);
    // Told apart from the result, since the notice belongs to the target tile whatever becomes of
    // the dropped dish.
    if (outcome.maxLevelNotice) Cell(to)->Food().ShowLockNoti(true);
    DrawCell(from);
    DrawCell(to);
    switch (outcome.result) {
        case Merge::DropResult::Fail:
            Cell(from)->ActivateBlockUI(true);
            seletedBlock = from;
            break;
        case Merge::DropResult::Move:
            Cell(to)->ActivateBlockUI(true);
            SetSelectedBlock(to);
            Cell(to)->Food().PlayDropTween();
            // Bubble seconds are stored in the record by cell index, so a moved bubble has to be
            // entered under its new cell.
            if (board.At(to).state == ItemState::Bubble)
                mergeGame->Record()->SetBubbleTime(to, board.At(to).bubbleTime);
            break;
        case Merge::DropResult::Merge: AfterMerge(to, outcome.mergedFromLevel); break;
        case Merge::DropResult::Swap:
            Cell(to)->ActivateBlockUI(true);
            SetSelectedBlock(to);
            Cell(to)->Food().PlayDropTween();
            break;
    }
    if (outcome.result != Merge::DropResult::Fail) ShowSelectedItemInfo(to);
    // Positions and contents have changed, so the reserved cells are matched again before the map
    // is stored.
    SearchOrder();
    Save();
}

// Handles what a merge sets off besides the dish itself: sound, tutorial, selection, perhaps a
// bubble, and opened boxes. Release redraws the merged cell before calling this, and matches
// orders and saves after it.
void PageMiniGame_Merge::AfterMerge(int index, int fromLevel) {
    // There are sounds for levels 1 to 7 to pick from here, so a merge from level 9 plays
    // effect_merge07.
    SoundPlayer::PlaySound(Format("effect_merge0{0}", std::clamp(fromLevel, 1, 7)), SoundLayer::MiniGame);
    UserDataSystem& user = GameRoot::UserData();
    if (TutorialRunning()) {
        tutoBlockIdx = 12;
        GameRoot::TutorialSystem().EndAction();
    }
    // Once set, OnClickEnergy passes it to the choice of the pot's dish, which has a separate
    // setting for players who haven't merged yet.
    if (user.GetRecordValue(Config::RecordKeys::CheckFirstMerge) < 1) {
        user.SetRecordValue(Config::RecordKeys::CheckFirstMerge, 1);
    }
    Cell(index)->ActivateBlockUI(true);
    SetSelectedBlock(index);
    Cell(index)->PlayHitParticle();
    Cell(index)->Food().PlayMergeSuccessTween();
    // Copied, since the bubble below is written into another cell of the same board.
    const Merge::Cell merged = board.At(index);
    // The board gets a random roll and the three settings and returns a cell for the bubble, or
    // nothing. The bubble holds a second dish of the merged type and level.
    if (const auto bubbleAt =
            board.BubbleCell(merged.type, merged.level, Random::Range(0, 100), Define("minigame_merge_bubble_open"),
                             Define("minigame_merge_bubble_cnt"), Define("minigame_merge_bubble_rate"))) {
        const int seconds = Define("minigame_merge_bubble_ad_time");
        Merge::Cell& bubble = board.At(*bubbleAt);
        bubble = Merge::Cell{.block = Merge::BlockState::Full,
                             .state = ItemState::Bubble,
                             .type = merged.type,
                             .level = merged.level,
                             .bubbleTime = seconds};
        // The board's own value is what counts down, while the record's is what LoadMap reads
        // back. The clock is reset so that the first second isn't shortened by an earlier bubble
        // in that cell.
        mergeGame->Record()->SetBubbleTime(*bubbleAt, seconds);
        bubbleClock[*bubbleAt] = 0;
        DrawCell(*bubbleAt);
        Cell(*bubbleAt)->Food().PlayDropTween();
        SoundPlayer::PlaySound("effect_bubble", SoundLayer::MiniGame);
    }
    // The board opens the boxes this merge affects and returns their cells; the page has to redraw
    // them and play the opening.
    for (int opened : board.SearchBox(index)) {
        DrawCell(opened);
        Cell(opened)->Food().PlayBoxOpen();
    }
}

void PageMiniGame_Merge::EndDrag() {
    lifted.reset();
    dragItem->SetActive(false);
}

// Ends a bubble whose time is up: the dish is lost and the player gets the fixed heart reward
// instead. Used for bubbles that run out on screen and for those that LoadMap finds expired. The
// time in the record is cleared with it, so the cell starts without leftover seconds.
void PageMiniGame_Merge::PopBubble(int index) {
    ItemMergeGameBlock* cell = Cell(index);
    if (!cell || !mergeGame || !mergeGame->Record()) return;
    cell->PlayBubblePop();
    board.At(index).state = ItemState::Unlock;
    board.At(index).bubbleTime = 0;
    board.Empty(index);
    DrawCell(index);
    const int hearts = Define("minigame_merge_bubble_reward");
    // A reward set to 0 or missing grants nothing and plays no heart effect.
    if (hearts > 0) {
        GameRoot::UserData().SetReward(Config::RewardType::Item, kHeart, BigInt(hearts));
        ProjectUtility::PlayGoodsEffect(cell->Object().Position(), kItemReward, kHeart, -1, BigInt(hearts), false, {},
                                        0, {}, false, false);
    }
    SoundPlayer::PlaySound("effect_bubble_sound", SoundLayer::MiniGame);
    // Closes the bubble panel too, so its ad and gem buttons can't be used on a bubble that is
    // gone.
    InitItemInfo();
    mergeGame->Record()->SetBubbleTime(index, 0);
    HeartLog(hearts, "bubble");
}

void PageMiniGame_Merge::TickBubbles(float seconds) {
    for (int i = 0; i < board.Size() && i < std::ssize(bubbleClock); ++i) {
        Merge::Cell& cell = board.At(i);
        if (!cell.IsFull() || cell.state != ItemState::Bubble) continue;
        bubbleClock[i] += seconds;
        if (bubbleClock[i] < 1) continue;
        bubbleClock[i] = 0;
        cell.bubbleTime -= 1;
        if (cell.bubbleTime < 1) {
            PopBubble(i);
        } else {
            Cell(i)->Food().UpdateBubbleRemainTimeText(cell.bubbleTime);
        }
    }
    // The dish in hand has its own seconds in `lifted`, so a bubble can't be saved from popping by
    // holding it.
    if (lifted && lifted->state == ItemState::Bubble) {
        liftedClock += seconds;
        if (liftedClock >= 1) {
            liftedClock = 0;
            lifted->bubbleTime -= 1;
            if (lifted->bubbleTime < 1) {
                // It pops where it came from, and the drag ends.
                const int from = mergeBlock;
                // The bubble goes back on the board first, so PopBubble acts on its cell. EndDrag
                // then clears `lifted`, which makes the later release of the pointer do nothing.
                board.Return(from, *lifted);
                EndDrag();
                PopBubble(from);
                Save();
            }
        }
    }
}

// Makes two mergeable dishes sway toward each other. If the board finds no pair, the guide to the
// pot is shown instead, provided there is an empty cell and at least one energy.
void PageMiniGame_Merge::ShowHint() {
    itemHintList = board.SearchMergeable();
    if (itemHintList.size() == 2) {
        ItemMergeGameBlock* owner = Cell(itemHintList[0]);
        ItemMergeGameBlock* target = Cell(itemHintList[1]);
        const Vec2 a = owner->Object().Position();
        const Vec2 b = target->Object().Position();
        const Vec2 toward = b - a;
        // Two tiles at the same point would give a length of 0; the minimum of 1 prevents that
        // division. For tiles 120 apart side by side, `step` comes out as 30 along x and 0 along
        // y.
        const float length = std::max(std::hypot(toward.x, toward.y), 1.0f);
        const Vec2 step{toward.x / length * kHintDistance, toward.y / length * kHintDistance};
        const auto nudge = [](ItemMergeGameBlock& cell, Vec2 by) {
            SceneObject& food = cell.Food().Object();
            const Vec2 rest = food.LocalPosition();
            // The sway repeats without end and is stopped through its shared id in HideHint.
            Tweens::LocalMove(food, rest + by, 0.5f)
                .SetEase(Ease::InOutSine)
                .SetLoops(-1, LoopType::Yoyo)
                .SetId("HintAni");
        };
        nudge(*owner, step);
        nudge(*target, Vec2{-step.x, -step.y});
        return;
    }
    const bool energy = GameRoot::UserData().GetItemData(kEnergy)->ItemCount() >= 1;
    touchGuide->SetActive(board.FirstEmpty().has_value() && energy);
}

// Stopping the tweens leaves the dishes wherever the sway had them, so each goes back to its
// resting place at 0, 0. The list is cleared last because it names the dishes to reset.
void PageMiniGame_Merge::HideHint() {
    touchGuide->SetActive(false);
    Tweens::Kill("HintAni");
    for (int index : itemHintList) {
        if (ItemMergeGameBlock* cell = Cell(index)) cell->Food().Object().SetLocalPosition({0, 0});
    }
    itemHintList.clear();
}

// Counts down bubbles, idle time and the energy refill while the page is up. Nothing runs without
// a record.
void PageMiniGame_Merge::OnFrame() {
    FullScreenUI::OnFrame();
    MergeGame* game = mergeGame.Get();
    if (!game || !game->Record()) return;
    const float seconds = Time::Delta();
    TickBubbles(seconds);
    disableObj->SetActive(shownItem < 0 && !bubbleInfo->Object().IsActive());
    if (!lifted) {
        // The idle time grows while no dish is held and no hint has been given. showHint then
        // stays set until the next press, so the board is searched once per idle spell. During the
        // tutorial the flag is set but no hint appears.
        if (!showHint) {
            userTouchDelayTime += seconds;
            if (userTouchDelayTime >= Define("minigame_merge_hint_touch_delay", 5)) {
                showHint = true;
                if (!TutorialRunning()) ShowHint();
            }
        }
    }
    deltaTime += seconds;
    // The label is refreshed about once a second instead of each frame.
    if (deltaTime > 1) {
        deltaTime = 0;
        const auto since =
            static_cast<long long>((TimeSystem::GetCurTime() - game->Record()->refreshTime).TotalSeconds());
        // Seconds until the next refill: a wait of 120 that began 45 seconds ago leaves 75. A wait
        // that is already over reads 0.
        const long long left = std::max<long long>(game->minigame_merge_energy_value_time - since, 0);
        refreshTimeText->SetText(Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(static_cast<int>(left)));
    }
}

// Closing is ignored while two or more fingers are down, as with the page's buttons.
void PageMiniGame_Merge::Hide() {
    if (TouchCount() >= 2) return;
    FullScreenUI::Hide();
}

// Puts the board's running bubble seconds into the record along with the map. During play the
// record has the value from when a bubble appeared or moved, so without this a reload would give
// back seconds already used.
void PageMiniGame_Merge::StoreBubbles() {
    MiniGameData* record = mergeGame ? mergeGame->Record() : nullptr;
    if (!record) return;
    Save();
    for (int i = 0; i < board.Size(); ++i) {
        if (board.At(i).state == ItemState::Bubble) record->SetBubbleTime(i, board.At(i).bubbleTime);
    }
}

void PageMiniGame_Merge::OnPause(bool paused) {
    // Coming back from a pause needs no work here, hence the return when `paused` is false.
    FullScreenUI::OnPause(paused);
    // The bubbles count down only while the board shows: an app sent away or closed keeps their seconds as they are.
    if (!paused || !mergeGame || !mergeGame->Record()) return;
    StoreBubbles();
    GameRoot::UserData().Save(true);
}

// Closes the board in an order that matters: a dish still in hand goes back to its cell first, so
// that the map and the bubble seconds stored next include it. Subscriptions are dropped so that
// later changes to hearts, gems or energy don't reach a closed page.
void PageMiniGame_Merge::OnDeactivate() {
    if (lifted) {
        board.Return(mergeBlock, *lifted);
        EndDrag();
    }
    if (mergeGame && mergeGame->Record()) {
        StoreBubbles();
        GameRoot::UserData().Save(false);
    }
    HideHint();
    disposables.Clear();
    SoundPlayer::PopLayer(SoundLayer::MiniGame);
    SoundPlayer::PlayBGM("bgm");
    FullScreenUI::OnDeactivate();
}

// ---------------------------------------------------------------------------------------------------- MergeController

void MergeController::Describe(Fields& fields) {
    fields.Link("pageMergeGame", pageMergeGame);
}

// A press comes before the drag in the same frame, so a dish lifted now follows the pointer at
// once. A second finger stops the dragged dish from moving, but a release still gets through and
// ends the drag.
void MergeController::OnFrame() {
    PageMiniGame_Merge* page = pageMergeGame.Get();
    if (!page || !page->Game()) return;
    const Input& input = Input::Get();
    if (input.PointerPressed()) page->Press(input.PointerPosition());
    if (input.PointerHeld() && input.Touches().size() < 2) page->DragTo(input.PointerPosition());
    if (input.PointerReleased()) page->Release(input.PointerPosition());
}
