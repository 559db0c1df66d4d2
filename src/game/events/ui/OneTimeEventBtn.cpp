/*
 * Decides when the one-time event has a place on the HUD, opens the screen that fits the event's
 * phase on a tap, and keeps the button's picture, lock, level, item count, timer and red dot
 * current. The phases come from the event system's IsLockOpen, IsOpened and IsExchange, and Shows
 * and the tap handler both branch on them. Changes of phase arrive through subscriptions made at
 * creation, which outlive hiding, while each activation picks the clock and follows the item count
 * anew. Redraw sets the pictures and ends in RedrawLevel, which the lock animation also calls when
 * it finishes.
 */
#include "game/events/ui/OneTimeEventBtn.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/collection/ui/StaffSkinPopups.h"
#include "game/data/ConfigSprites.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/CoreTables.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/events/ui/OneTimeEventPopups.h"
#include "game/events/ui/OneTimeEventShops.h"
#include "game/events/ui/PageCatDayEvent.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/minigames/ui/MiniGamePopups.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/OneTimeEventSaveData.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HudParts.h"

REGISTER_COMPONENT(OneTimeEventBtn);
REGISTER_HUD_PART("one-time event", .place = HudPlace::Right, .path = "UI/HUD/OneTimeEventButton",
                  .shows = &OneTimeEventBtn::Shows, .tap = &OneTimeEventBtn::OnClickOneTimeEvent);
// The event's mini game goes under its button in the same column, and only with it.
REGISTER_HUD_PART(
    "one-time mini game", .place = HudPlace::Right, .path = "UI/HUD/MiniGameButton",
    .shows = [] { return OneTimeEventBtn::Shows() && MiniGameBtn::Shows(); });

namespace {

OneTimeEventSystem& Events() {
    return GameRoot::OneTimeEventSystem();
}

/// The event's skin on offer once its goods are gone, or -1.
int UnownedSkin(const Morvasta::OneTimeEventData& row) {
    // A negative index or an index without a row in the skin table counts as no offer, the same as
    // a skin already owned.
    if (row.inapp_staff_skin < 0 || !Morvasta::StaffSkin::GetData(row.inapp_staff_skin)) return -1;
    return GameRoot::UserData().StaffSkinData.IsSkin(row.inapp_staff_skin) ? -1 : row.inapp_staff_skin;
}

}  // namespace

void OneTimeEventBtn::Describe(Fields& fields) {
    fields.Link("reddot", reddot);
    fields.Link("LockObj", LockObj);
    fields.Link("ItemCntText", ItemCntText);
    fields.Link("TimeText", TimeText);
    fields.Link("img_ItemIcon", img_ItemIcon);
    fields.Link("img_Icon", img_Icon);
    fields.Link("img_goods", img_goods);
    fields.Link("itemCounter", itemCounter);
    fields.Link("text_Level", text_Level);
    fields.Link("levelFrame", levelFrame);
}

bool OneTimeEventBtn::CheckGoodsShop() {
    OneTimeEventSystem& events = Events();
    // The cache has to be filled before shopList is read below.
    events.InitGoodsShopCache();
    const auto record = events.ActiveUserData();
    if (events.shopList.empty()) return false;
    return std::ranges::any_of(events.shopList, [&record](const Morvasta::OneTimeEventGoodsShopData* goods) {
        // PurchaseItems holds one entry for each purchase, so counting an index gives the times
        // bought. With a limit of 3, two entries still leave something to buy; at three the goods
        // count only if they have an ad index of 1 or more that is not in the list yet. Without a
        // record nothing counts as bought.
        const int bought = record ? static_cast<int>(std::ranges::count(record->PurchaseItems, goods->idx)) : 0;
        if (bought < goods->limit) return true;
        return goods->ad_idx >= 1 && !(record && record->PurchaseItems.Contains(goods->ad_idx));
    });
}

bool OneTimeEventBtn::Shows() {
    OneTimeEventSystem& events = Events();
    if (!ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::onetimeevent, false)) return false;
    // A locked event shows without a look at the record or the shop.
    if (events.IsLockOpen) return true;
    if (events.IsOpened) {
        const auto& record = events.CurUserData;
        if (!record) return false;
        const int last = record->GetLastLv();
        // The button of an open event goes only when nothing is left in it: the shop is exhausted,
        // the level is past the last one and the last reward is finished. With a last level of 10
        // that means CurLv 11 and a finished level of 10.
        return CheckGoodsShop() || record->CurLv != last + 1 || record->GetFinishedMaxLv() != last;
    }
    // In the exchange phase either leftover goods or the unowned skin is enough, the same two
    // cases the tap handler tries in this order.
    if (events.IsExchange && events.ExchangeData) return CheckGoodsShop() || UnownedSkin(*events.ExchangeData) >= 0;
    return false;
}

void OneTimeEventBtn::OnClickOneTimeEvent() {
    OneTimeEventSystem& events = Events();
    Morvasta::UISystem& ui = GameRoot::UISystem();
    if (events.IsOpened) {
        ui.OpenUI<PageCatDayEvent>();
    } else if (events.IsLockOpen && events.CurEvent) {
        // The index is copied into the callback, so the popup's setup does not depend on CurEvent
        // still being set when it runs.
        ui.OpenUI<PopupOneTimeEventInfo>(
            {GameRoot::Lifetime(), [idx = events.CurEvent->idx](PopupOneTimeEventInfo& popup) { popup.SetInfo(idx); }});
    } else if (events.IsExchange && events.ExchangeData) {
        if (CheckGoodsShop()) {
            ui.OpenUI<PopupOneTimeEventGoodsShop>(
                {GameRoot::Lifetime(), [](PopupOneTimeEventGoodsShop& popup) { popup.Init(Events().ExchangeData); }});
        } else if (const int skin = UnownedSkin(*events.ExchangeData); skin >= 0) {
            ui.OpenUI<PopupIAPStaffSkin>(
                {GameRoot::Lifetime(), [skin](PopupIAPStaffSkin& popup) { popup.Init(skin); }});
        }
    }
}

void OneTimeEventBtn::OnCreate() {
    // Redraw touches these two only when there is active event data, so the button needs a
    // starting look of its own.
    img_goods->Object().SetActive(false);
    itemCounter->SetActive(true);
    OneTimeEventSystem& events = Events();
    // Taken before the subscription, so that a first call with the current state is not mistaken
    // for an unlocking.
    wasLocked = events.IsLockOpen;
    events.IsLockOpen.Subscribe(stateDisposable, [this](bool locked) { OnLockChanged(locked); });
    // The HUD asks `Shows` when it shows; a change of state in between shows or hides the button at once.
    const auto follow = [this](bool) {
        if (Object().IsActive() != Shows()) Object().SetActive(Shows());
        Redraw();
    };
    events.IsOpened.OnChange(stateDisposable, follow);
    events.IsExchange.OnChange(stateDisposable, follow);
}

void OneTimeEventBtn::OnLockChanged(bool locked) {
    OneTimeEventSystem& events = Events();
    // Only the step from locked to unlocked plays the animation; a button created after the
    // unlocking has wasLocked false and takes the other branch.
    if (wasLocked && !locked) {
        // The lock springs open.
        unlocking = true;
        LockObj->SetActive(true);
        Tweens::Sequence(this)
            .Append(Tweens::Scale(LockObj, 1.6f, 0.25f).SetEase(Ease::OutBack))
            .Append(Tweens::Fade(LockObj, 0, 0.2f))
            .OnComplete({this, [this] {
                             // Cleared first, so that the RedrawLevel below may hide the lock.
                             // Scale and alpha go back to 1 for the next time the lock is needed.
                             unlocking = false;
                             Tweens::Scale(LockObj, 1.0f, 0.01f);
                             Tweens::Fade(LockObj, 1, 0.01f);
                             RedrawLevel();
                         }});
    } else {
        LockObj->SetActive(locked && !events.IsExchange);
    }
    wasLocked = locked;
    // This only brings a hidden button back; taking it off is left to the handlers of IsOpened and
    // IsExchange.
    if (!Object().IsActive() && Shows()) Object().SetActive(true);
    Redraw();
}

void OneTimeEventBtn::Redraw() {
    OneTimeEventSystem& events = Events();
    // Without active data the pictures stay as they were, but the level and the lock are still
    // redrawn.
    if (const auto* active = events.ActiveData()) {
        const Sprite item = ProjectUtility::GetItemImg(active->need_item_idx);
        img_ItemIcon->SetSprite(item);
        img_goods->SetSprite(item);
        if (events.IsExchange) {
            img_Icon->SetSprite(Config::GetDynamicImg("Dynamic_Icon_Goods_OneTimeEvent_Shop"));
            itemCounter->SetActive(false);
            img_goods->Object().SetActive(true);
        } else {
            // The icon's name carries the first guest of the event, so a list starting with 7 asks
            // for HUD_Icon_EventStart_Onetime_7; an empty list asks for number 0.
            const int guest = active->unique_customer.empty() ? 0 : active->unique_customer.front();
            img_Icon->SetSprite(Config::GetHUDImage(Format("HUD_Icon_EventStart_Onetime_{0}", guest)));
            itemCounter->SetActive(true);
            img_goods->Object().SetActive(false);
        }
    }
    RedrawLevel();
}

void OneTimeEventBtn::RedrawLevel() {
    OneTimeEventSystem& events = Events();
    const bool locked = events.IsLockOpen;
    levelFrame->SetActive(!locked && !events.IsExchange);
    if (!unlocking) LockObj->SetActive(locked);
    // CurLv is the level being worked on, so the label shows the one before it: a CurLv of 4 reads
    // 3.
    if (events.CurUserData) text_Level->SetText(std::to_string(events.CurUserData->CurLv - 1));
}

void OneTimeEventBtn::RedrawTimer(int seconds) {
    TimeText->SetText(Morvasta::MvUtility::GetTimeStringFormattingShort(seconds));
    // The red dot is checked again with each timer call, so it needs no signal of its own while
    // the button shows.
    CheckReddot();
}

void OneTimeEventBtn::CheckReddot() {
    OneTimeEventSystem& events = Events();
    if (!events.IsLockOpen && !events.IsOpened) return;
    bool on = events.IsAds();
    if (const auto& record = events.CurUserData; !on && record) {
        // An ad to watch lights the dot at once. Otherwise a reward must be waiting and its row
        // must have no product id: with CurLv 5 and a finished level of 3, 3 is below 4, so the
        // row of level 4 decides.
        const int finished = record->GetFinishedMaxLv();
        const auto next = Morvasta::OneTimeEventReward::GetData(record->GetCurTheme(), finished + 1);
        on = finished < record->CurLv - 1 && next && next->product_id.empty();
    }
    reddot->SetActive(on);
}

void OneTimeEventBtn::OnActivate() {
    OneTimeEventSystem& events = Events();
    // OnDeactivate leaves the timer handler in place, so both clocks are cleared here first;
    // otherwise a second showing would add the handler twice.
    events.OnRemindTime.Remove(*this);
    events.OnRemindExchangeTime.Remove(*this);
    if (events.IsExchange) {
        events.OnRemindExchangeTime.Add(this, &OneTimeEventBtn::RedrawTimer);
    } else {
        events.OnRemindTime.Add(this, &OneTimeEventBtn::RedrawTimer);
    }
    Redraw();
    CheckReddot();
    FollowItemCount();
}

void OneTimeEventBtn::FollowItemCount() {
    // Drops the count subscription of the previous showing, since the active event may need
    // another item by now.
    itemCntDisposable.Clear();
    const auto* active = Events().ActiveData();
    if (!active) return;
    const int itemIdx = active->need_item_idx;
    auto& items = GameRoot::UserData().ItemData;
    const auto found = std::ranges::find_if(
        items, [itemIdx](const std::shared_ptr<ItemData>& item) { return item && item->ItemIdx == itemIdx; });
    if (found != items.end()) {
        (*found)->CountProperty.Subscribe(itemCntDisposable,
                                          [this](int count) { ItemCntText->SetText(std::to_string(count)); });
        return;
    }
    // With no entry for the item in the save, the label starts at 0 and the count is picked up
    // when such an entry is added.
    ItemCntText->SetText("0");
    items.added.Add(stateDisposable, [this, itemIdx](const std::shared_ptr<ItemData>& item) {
        if (!item || item->ItemIdx != itemIdx) return;
        item->CountProperty.Subscribe(stateDisposable,
                                      [this](int count) { ItemCntText->SetText(std::to_string(count)); });
    });
}

void OneTimeEventBtn::OnDeactivate() {
    itemCntDisposable.Clear();
}

void OneTimeEventBtn::OnDestroy() {
    // The timers are the event system's and would otherwise keep a handler to a destroyed button.
    Events().OnRemindTime.Remove(*this);
    Events().OnRemindExchangeTime.Remove(*this);
    itemCntDisposable.Clear();
    stateDisposable.Clear();
}
