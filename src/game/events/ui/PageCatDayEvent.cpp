/*
 * Runs the one-time event's page: a track of level rewards, the guest that is fed to gain those
 * levels, and the buttons to the event's shops, mini game and attendance. Showing the page sets up
 * the scenery first and then the track, whose rows work out their state from the player's record.
 * Feeding spends one item for one point, and a gained level sends the rows through Set again. A
 * claim goes through GrantLevel, which pays out and saves before the reward effect plays; the
 * row's success callback then refreshes the track so that the next level can open. Store purchases
 * share that grant, but don't need the page to be there when the store answers.
 */
#include "game/events/ui/PageCatDayEvent.h"

#include <algorithm>
#include <optional>

#include "core/Format.h"
#include "core/Log.h"
#include "core/Random.h"
#include "engine/assets/Catalogue.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "game/collection/ui/StaffSkinPopups.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/GuestTables.h"
#include "game/data/tables/MiniGameTables.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/events/ui/OneTimeEventBtn.h"
#include "game/events/ui/OneTimeEventPopups.h"
#include "game/events/ui/OneTimeEventShops.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/guests/UniqueCustomers.h"
#include "game/guests/ui/PageUniqueCustomer.h"
#include "game/minigames/MiniGameSystem.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/OneTimeEventSaveData.h"
#include "game/services/Analytics.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/HudPackage.h"
#include "game/shop/ui/PagePackage.h"
#include "game/tutorial/TutorialRegister.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/effects/EffectSystem.h"
#include "game/ui/effects/Effects.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "game/ui/screens/PopupItemDetail.h"
#include "game/ui/screens/Toasts.h"
#include "game/ui/widgets/ButtonPressed.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(ItemCatDayEvent);
REGISTER_COMPONENT(PageCatDayEvent);

namespace {

using Config::RecordKeys;
using Morvasta::OneTimeEventRewardData;

constexpr int kUniqueCustomerType = static_cast<int>(Config::RewardType::UniqueCoustomer);
// Two days of 86400 seconds. RemindTime swaps to the hurry display below this, not at it.
constexpr int kHurrySeconds = 172800;
// A level whose desc equals this text has no line to show when it is reached.
constexpr const char* kNoLevelLine = "-1";
constexpr float kLevelLineSeconds = 1.2f;
constexpr float kFeedSpread = 30;
constexpr float kFeedEffectSeconds = 1.2f;
constexpr int kCustomerPackage = Morvasta::InAppPurchaseManager::Customer_ChancePackage;
// An index into customerPackages, so the list must hold at least two widgets for the package to
// show; the users check the size first.
constexpr std::size_t kCustomerPackageWidget = 1;

OneTimeEventSystem& Events() {
    return GameRoot::OneTimeEventSystem();
}

void Toast(const std::string& text) {
    // The text is captured by value, because the callback may run after this function's argument
    // is gone. The root's lifetime lets the toast open even if the screen that asked for it
    // closes.
    GameRoot::UISystem().OpenUI<PopupToastmessage>(
        {GameRoot::Lifetime(), [text](PopupToastmessage& toast) { toast.Show("", text); }});
}

std::string NeedItemLack() {
    const auto* row = Events().CurEvent;
    // With no current event there is no item to name, and the line is built with an empty name.
    return LocalizeExtention::GetFormat("str_toast_cat_day_item_lack",
                                        row ? ProjectUtility::GetItemName(row->need_item_idx) : std::string());
}

/// The group that holds a level: levels 1 to 7 are group 1.
int GroupOf(int level) {
    // Levels count from 1, so one comes off before the division: level 7 gives 6 / 7 + 1 = 1, and
    // level 8 gives 7 / 7 + 1 = 2.
    return (level - 1) / PageCatDayEvent::kGroupLevels + 1;
}

int FirstLevelOf(int group) {
    // The inverse of GroupOf: group 2 starts at 7 * 2 - 6 = 8 and group 3 at 15. The 6 is the
    // group size less one, so it has to change together with kGroupLevels. Groups below 1 count as
    // the first.
    return group <= 1 ? 1 : PageCatDayEvent::kGroupLevels * group - 6;
}

void Refresh(NotificationCategory category) {
    GameRoot::GameNotification().UpdateNotification(category);
}

}  // namespace

// The four lists run in parallel, one entry per element granted, in the form PlayRewardEffect
// takes them.
struct ItemCatDayEvent::LevelReward {
    std::vector<int> types, idxs, grades;
    std::vector<BigInt> counts;
};

namespace {

using LevelReward = ItemCatDayEvent::LevelReward;

/// Grants a level's rewards once and saves; none when the level is taken or the event is gone. A guest already owned
/// comes as cards. Holds no screen: a bought level is granted whatever became of the page.
std::optional<LevelReward> GrantLevel(const OneTimeEventRewardData& data, bool isFree) {
    auto& events = Events();
    const auto record = events.CurUserData;
    // The finished mark is what limits a level to one grant. A purchase answered after the level
    // was taken ends here with no reward, and the caller then shows no effect.
    if (!record || record->IsFinished(data.level)) return std::nullopt;
    // Table rows are read-only elsewhere; the cast is there for the swap from guest to cards
    // below. The swap lasts as long as the loaded table does, and the record doesn't store it.
    auto* row = const_cast<OneTimeEventRewardData*>(&data);
    LevelReward reward;
    int customer = 0;
    bool cards = false;
    const int cardCount = Morvasta::Define::ValueOr("customer_ticket_item_payments", 5);
    for (std::size_t i = 0; i < row->element_type.size(); ++i) {
        // An element needs both an index and a count, so the loop stops at the first one lacking
        // either. A missing grade is tolerated and becomes -1.
        if (i >= row->element_idx.size() || i >= row->element_count.size()) break;
        if (row->element_type[i] == kUniqueCustomerType) {
            customer = row->element_idx[i];
            // Ownership is tested before the reward is given. A guest won by this very grant
            // therefore stays a guest in the row, which SetLastComplete relies on to announce it.
            if (GameRoot::UserData().UniqueCustomerData.IsUniqueCustomer(customer)) {
                // The loaded row itself changes, so that what shows it later shows the cards.
                row->element_type[i] = static_cast<int>(Config::RewardType::Item);
                row->element_idx[i] = static_cast<int>(Config::ItemIdx::CustomerUpgradeTicket);
                row->element_count[i] = cardCount;
                cards = true;
            }
        }
        const int grade = i < row->element_grade.size() ? row->element_grade[i] : -1;
        ProjectUtility::SetRewardWithCostume(row->element_type[i], row->element_idx[i], grade,
                                             BigInt(row->element_count[i]), 0);
        reward.types.push_back(row->element_type[i]);
        reward.idxs.push_back(row->element_idx[i]);
        reward.grades.push_back(grade);
        reward.counts.emplace_back(row->element_count[i]);
    }
    // The mark is set after the payout loop and before the save, so that one save holds both the
    // rewards and the mark.
    record->SetFinish(data.level);
    GameRoot::UserData().Save();
    const int theme = events.CurEvent ? events.CurEvent->theme : 0;
    LogStageEvent("m_onetime_mission_clear", {{"event_type", theme}, {"idx", data.level}, {"type", isFree ? 0 : 1}});
    if (record->IsFinished(record->GetLastLv())) LogStageEvent("m_onetime_mission_all_clear", {{"event_type", theme}});
    // A guest turned into cards leaves customer set as well, so cards must be tested first;
    // otherwise the grant would be logged as a new guest.
    if (cards) {
        LogStageEvent("m_customer_card", {{"place", 0}, {"count", cardCount}});
    } else if (customer >= 1) {
        LogStageEvent("m_season_cat", {{"idx", customer}, {"place", "onetime"}});
    }
    return reward;
}

}  // namespace

// The level row

void ItemCatDayEvent::Describe(Fields& fields) {
    fields.Links("itemes", itemes);
    fields.Links("finishObj", finishObj);
    fields.Link("lockObj", lockObj);
    fields.Link("freeBtn", freeBtn);
    fields.Link("paidBtn", paidBtn);
    fields.Link("paidPriceText", paidPriceText);
    fields.Link("lvText", lvText);
    fields.Link("starObj", starObj);
    fields.Links("reddots", reddots);
    fields.Link("slider2", slider2);
    // These four are drawn for the last row alone, so an ordinary row may lack them. Set and
    // CreateUniqueCustomer test them for null before use.
    fields.OptionalLink("lastCustomer", lastCustomer);
    fields.OptionalLink("text_lastCutomer", text_lastCutomer);
    fields.OptionalLink("text_customerName", text_customerName);
    fields.OptionalLink("obj_customerTicket", obj_customerTicket);
}

void ItemCatDayEvent::OnCreate() {
    freeBtn->onClick.Add(this, &ItemCatDayEvent::OnClickFree);
    paidBtn->onClick.Add(this, &ItemCatDayEvent::OnClickPaid);
}

// BuildTrack calls this each time it builds the rows. Testing for the component first keeps the
// same tutorial mark from being added again.
void ItemCatDayEvent::RegisterFirstSlot() {
    if (!freeBtn->Object().Get<TutorialRegister>()) {
        freeBtn->Object().GetOrAdd<TutorialRegister>().AddData(TutorialIdent::CatDay_FirstSlot);
    }
}

void ItemCatDayEvent::OnDestroy() {
    if (objCustomer) objCustomer->Destroy();
}

void ItemCatDayEvent::ShowPrice() {
    // A product id is what makes a level a bought one, so exactly one of the two buttons is on. An
    // empty price leaves the label's earlier text in place rather than blanking it.
    const bool paid = data && !data->product_id.empty();
    freeBtn->Object().SetActive(!paid);
    paidBtn->Object().SetActive(paid);
    if (!paid) return;
    const std::string price = ProjectUtility::GetInappPrice(data->product_id);
    if (!price.empty()) paidPriceText->SetText(price);
}

// Binds the row to a level and derives its state from the record: taken, claimable or locked. It
// is called again after any change, and only the step from locked to claimable calls OnUnlock. A
// null row hides the cell, which is how surplus cells are put away. The init flag marks the first
// build and merely selects an animation key.
void ItemCatDayEvent::Set(int eventIdx, const OneTimeEventRewardData* row, Callback<> OnUnlock, bool init) {
    data = row;
    for (const auto& dot : reddots) dot->SetActive(false);
    Object().SetActive(data != nullptr);
    if (!data) return;
    for (std::size_t i = 0; i < itemes.size(); ++i) {
        // The guest is not drawn as an article; the last row shows it through lastCustomer
        // instead. Slots beyond the level's elements are hidden.
        const bool shown = i < data->element_type.size() && data->element_type[i] != kUniqueCustomerType;
        itemes[i]->Object().SetActive(shown);
        if (shown) {
            itemes[i]->Set(data->element_type[i], data->element_idx[i],
                           i < data->element_grade.size() ? data->element_grade[i] : -1,
                           BigInt(i < data->element_count.size() ? data->element_count[i] : 0));
        }
    }
    lvText->SetText(std::to_string(data->level));
    const auto record = OneTimeEventSystem::FindRecord(eventIdx);
    if (!record) return;
    const int curLv = record->CurLv;
    const int finished = record->GetFinishedMaxLv();
    // CurLv is the level being worked towards, so the levels below it are reached. With CurLv 5,
    // levels 1 to 4 have their star.
    starObj->SetActive(curLv - 1 >= data->level);
    // A row's slider leads from its level to the next one. With CurLv 5, the sliders of levels 1
    // to 3 are full, while that of level 4 shows the running points, which UpdateProgress fills
    // in.
    if (curLv - 2 >= data->level) slider2->SetValue(1);
    if (record->IsFinished(data->level)) {
        bLock = true;
        for (const auto& mark : finishObj) mark->SetActive(true);
        freeBtn->Object().SetActive(false);
        paidBtn->Object().SetActive(false);
        lockObj->SetActive(false);
        if (bLastItem) {
            AnimationEventKey("START_LAST_HIDE");
        } else if (init) {
            AnimationEventKey("HIDE");
        }
        eState = E_STATE::COMPLETE;
        freeBtn->SetInteractable(false);
    } else if (curLv > data->level && (record->IsFinished(data->level - 1) || data->level == finished + 1)) {
        freeBtn->SetInteractable(true);
        for (const auto& mark : finishObj) mark->SetActive(false);
        ShowPrice();
        // Runs before bLock is cleared, so for a row that was locked the lock object stays on at
        // this point, ready for the unlock animation. A later OffLock call, with bLock cleared,
        // turns it off.
        OffLock();
        // The red dot is for free levels; a level that has to be bought shows none.
        if (data->product_id.empty()) {
            for (const auto& dot : reddots) dot->SetActive(true);
        }
        // Clearing the flag before the callback means a refresh of a row that is already open
        // doesn't announce it again.
        if (bLock) {
            bLock = false;
            if (OnUnlock) OnUnlock();
        }
        eState = E_STATE::NORMAL;
    } else {
        // The button stays interactable on a locked level, because a tap there explains with a
        // toast why it can't be claimed.
        freeBtn->SetInteractable(true);
        bLock = true;
        for (const auto& mark : finishObj) mark->SetActive(false);
        ShowPrice();
        eState = E_STATE::LOCK;
        lockObj->SetActive(true);
    }
    // Filled once, in table order. OnClickPaid uses a product's place in this list to number the
    // purchase event.
    if (productIdList.empty()) {
        const int theme = record->GetCurTheme();
        for (const auto& level : Morvasta::OneTimeEventReward::DataList()) {
            if (level.event_theme == theme && !level.product_id.empty()) productIdList.push_back(level.product_id);
        }
    }
    if (!bLastItem) return;
    // Zero means that the level gives no guest. That is also the result once GrantLevel has turned
    // the guest element into cards.
    uniqueCustomerIdx = 0;
    for (std::size_t i = 0; i < data->element_type.size(); ++i) {
        if (data->element_type[i] == kUniqueCustomerType && i < data->element_idx.size()) {
            uniqueCustomerIdx = data->element_idx[i];
            break;
        }
    }
    CreateUniqueCustomer();
    if (!text_lastCutomer || !text_customerName) return;
    if (const auto info = Morvasta::Customer_Info::GetData(uniqueCustomerIdx)) {
        text_lastCutomer->SetText(
            LocalizeExtention::GetFormat(Format("str_desc_customer_ability_info_{0}", info->ability_type),
                                         std::to_string(info->ability_value / 100)));
        text_customerName->SetText(LocalizeExtention::GetString(info->name));
    }
}

// Shows either the guest or the card ticket, by whether there is a guest left to win. The instance
// is kept while the guest stays the same, so repeated Set calls don't build it anew.
void ItemCatDayEvent::CreateUniqueCustomer() {
    if (!lastCustomer) return;
    // The guest was the player's already: the row gives its cards instead.
    const bool cards =
        uniqueCustomerIdx == 0 || GameRoot::UserData().UniqueCustomerData.IsUniqueCustomer(uniqueCustomerIdx);
    if (obj_customerTicket) obj_customerTicket->SetActive(cards);
    if (text_lastCutomer) text_lastCutomer->Object().SetActive(!cards);
    lastCustomer->SetActive(!cards);
    if (cards || createCustomer == uniqueCustomerIdx) return;
    if (objCustomer) objCustomer->Destroy();
    createCustomer = uniqueCustomerIdx;
    objCustomer = &Templates::Instantiate(Format("OneTimeEventCustomer_{0}", uniqueCustomerIdx), lastCustomer.Get());
}

// Both start keys give the same short pulse, 0.24 seconds in all. Other keys, such as the HIDE
// that Set sends on a first build, play nothing.
void ItemCatDayEvent::AnimationEventKey(std::string_view key) {
    if (key == "START_HIDE" || key == "START_LAST_HIDE") {
        Tweens::Sequence(this)
            .Append(Tweens::Scale(this, 1.06f, 0.12f))
            .Append(Tweens::Scale(this, 1.0f, 0.12f))
            .Play();
    }
}

// Sets the lock object from eState, whereas OffLock goes by bLock. The two differ for a taken
// level, which keeps bLock set although its state is COMPLETE.
void ItemCatDayEvent::CheckStateAni() {
    if (!data) return;
    lockObj->SetActive(eState == E_STATE::LOCK);
}

void ItemCatDayEvent::UnlockAni() {
    Tweens::Sequence(this).Append(Tweens::Scale(lockObj, 1.4f, 0.2f)).Append(Tweens::Scale(lockObj, 1.0f, 0.2f)).Play();
}

void ItemCatDayEvent::OffLock() {
    lockObj->SetActive(bLock);
}

// Fills the slider with the points towards CurLv, not towards this row's own level, so the caller
// has to pick the row just below CurLv. A mission_count of zero is skipped, which also avoids
// dividing by it.
void ItemCatDayEvent::UpdateProgress() {
    const auto& record = Events().CurUserData;
    if (!record) return;
    if (const auto level = Morvasta::OneTimeEventReward::GetData(record->GetCurTheme(), record->CurLv);
        level && level->mission_count > 0) {
        slider2->SetValue(static_cast<float>(record->CurPoint) / static_cast<float>(level->mission_count));
    }
}

void ItemCatDayEvent::OnClickFree() {
    if (!data) return;
    const auto& record = Events().CurUserData;
    if (eState == E_STATE::LOCK || !record) {
        // The level next in line for claiming lacks only points, so it gets the level toast. A
        // level further on also waits for those before it and gets the general locked line.
        if (record && data->level == record->GetFinishedMaxLv() + 1) {
            GameRoot::UISystem().OpenUI<PopupToastOnetimeLevel>(
                {GameRoot::Lifetime(), [](PopupToastOnetimeLevel& toast) { toast.ShowToast(); }});
        } else {
            Toast(LocalizeExtention::GetString("str_desc_event_item_lock"));
        }
        return;
    }
    if (eState != E_STATE::NORMAL) return;
    // The button goes off before the grant, so a second tap can't start another claim while the
    // effect plays.
    freeBtn->SetInteractable(false);
    GetReward(true);
}

void ItemCatDayEvent::OnClickPaid() {
    if (!data) return;
    const auto& record = Events().CurUserData;
    if (eState == E_STATE::LOCK || !record) {
        Toast(record && data->level == record->GetFinishedMaxLv() + 1
                  ? NeedItemLack()
                  : LocalizeExtention::GetString("str_desc_event_item_lock"));
        return;
    }
    // A bought level is claimed once; a second tap while the store answers buys nothing more.
    if (eState != E_STATE::NORMAL || data->product_id.empty() || record->IsFinished(data->level)) return;
    // The product id and the row pointer are taken now, since the cell may be bound to another row
    // by the time the store answers. The pointer leads into the loaded table, whose rows must stay
    // where they are until then.
    const std::string product = data->product_id;
    // The place in the list counted from 1, so the second product is logged as
    // m_onetime_purchase_2. A product not in the list would get the list's size plus one.
    const int order = static_cast<int>(std::ranges::find(productIdList, product) - productIdList.begin()) + 1;
    GameRoot::ShopSystem().InappPurchase(product, data->product_id_idx, ShopSystem::InAppPurchaseLocation::popup,
                                         {GameRoot::Lifetime(), [row = data, order, cell = Ref(*this)] {
                                              const std::optional<LevelReward> reward = GrantLevel(*row, false);
                                              LogStageEvent(Format("m_onetime_purchase_{0}", order));
                                              // The effect needs a grant that went through and a
                                              // cell still showing the bought row. Otherwise the
                                              // reward is given without it.
                                              if (reward && cell && cell->data == row) cell->ShowReward(*reward, false);
                                          }});
}

void ItemCatDayEvent::GetReward(bool isFree) {
    if (!data) return;
    if (const std::optional<LevelReward> reward = GrantLevel(*data, isFree)) ShowReward(*reward, isFree);
}

// Plays the effect for a reward that has already been granted and saved, so losing the cell midway
// costs the player nothing but the show and the callback.
void ItemCatDayEvent::ShowReward(const LevelReward& reward, bool isFree) {
    const Vec2 from = (isFree ? freeBtn : paidBtn)->Object().Position();
    const int level = data->level;
    eState = E_STATE::COMPLETE;
    ProjectUtility::PlayRewardEffect(from, reward.types, reward.idxs, reward.grades, reward.counts,
                                     {this,
                                      [this, level] {
                                          // The callback is moved out before it runs and so fires
                                          // once per SetOnSuccess. It can be armed again from
                                          // inside itself, because the member is already empty by
                                          // then.
                                          if (auto success = std::exchange(OnSuccess, {})) success(level);
                                      }},
                                     0, false, false);
}

// The page

void PageCatDayEvent::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("eventTitleText", eventTitleText);
    fields.Link("eventDescText", eventDescText);
    fields.Link("feedCatStateText", feedCatStateText);
    fields.Link("catNameText", catNameText);
    fields.Link("EndDateText", EndDateText);
    fields.Link("nextLvText", nextLvText);
    fields.Link("givePriceText", givePriceText);
    fields.Link("InfoBtn", InfoBtn);
    fields.Link("shopBtn", shopBtn);
    fields.Link("shopBtn2", shopBtn2);
    fields.Link("btnGroup", btnGroup);
    fields.Link("GiveBtn", GiveBtn);
    fields.Link("GoodsShopBtn", GoodsShopBtn);
    fields.Link("btnAttendance", btnAttendance);
    fields.Link("btnMiniGame", btnMiniGame);
    fields.Link("miniGameNewObj", miniGameNewObj);
    fields.Link("btnCustomerInfo", btnCustomerInfo);
    fields.Link("customerInfoBtn", customerInfoBtn);
    fields.Link("giveIconImg", giveIconImg);
    fields.Link("img_ItemIcon", img_ItemIcon);
    fields.Link("img_AttendanceBtn", img_AttendanceBtn);
    fields.Link("img_BtnGoodsShop", img_BtnGoodsShop);
    fields.Link("hudLeft", hudLeft);
    fields.Link("parent_BG", parent_BG);
    fields.Link("parent_CatLeveling", parent_CatLeveling);
    fields.Link("objCatLevel", objCatLevel);
    fields.Link("obj_TimeHurry", obj_TimeHurry);
    fields.Link("text_TimeHurry", text_TimeHurry);
    fields.Link("levelUpReddot", levelUpReddot);
    fields.Link("adShopReddot", adShopReddot);
    fields.Link("groupReddot", groupReddot);
    fields.Link("attendanceReddot", attendanceReddot);
    fields.Link("progressText", progressText);
    fields.Link("progressSlider", progressSlider);
    fields.Link("InstObj", InstObj);
    fields.Link("scrollRect", scrollRect);
    fields.Link("lastItem", lastItem);
    fields.Links("customerPackages", customerPackages);
    fields.Link("touchLockObj", touchLockObj);
}

void PageCatDayEvent::OnCreate() {
    UIBase::OnCreate();
    InfoBtn->onClick.Add(this, &PageCatDayEvent::OnClickInfoBtn);
    shopBtn->onClick.Add(this, &PageCatDayEvent::OnClickShop);
    shopBtn2->onClick.Add(this, &PageCatDayEvent::OnClickShop);
    GoodsShopBtn->onClick.Add(this, &PageCatDayEvent::OnClickGoodsShop);
    btnCustomerInfo->onClick.Add(this, &PageCatDayEvent::OnClickCustomer);
    customerInfoBtn->onClick.Add(this, &PageCatDayEvent::OnClick_CustomerInfo);
    GiveBtn->OnPressed.Add(this, &PageCatDayEvent::OnClickGivePoint);
    btnGroup->onClick.Add(this, &PageCatDayEvent::OnClick_Group);
    btnAttendance->onClick.Add(this, &PageCatDayEvent::OnClick_Attendance);
    btnMiniGame->onClick.Add(this, &PageCatDayEvent::OnClick_MiniGame);
    // The template cell serves as the first row, so insts is never empty once this has run.
    // BuildTrack clones it for the others.
    insts.push_back(InstObj);
    touchLockObj->blocks = false;
    lastItem->SetLastItem();
    Events().OnRemindTime.Add(this, &PageCatDayEvent::RemindTime);
    if (const auto* row = Events().CurEvent) {
        // The page can be created with no event running; OnShowBefore sets the icon and the index
        // again when there is one.
        img_ItemIcon->SetSprite(ProjectUtility::GetItemImg(row->need_item_idx));
        shownEventIdx = row->idx;
    }
    // Keeps the previous value, so that the watcher reacts to the change from open to closed and
    // not to being told of a closed state twice.
    wasOpened = Events().IsOpened;
    Events().IsOpened.OnChange(this, [this](bool opened) {
        if (wasOpened && !opened) {
            // Read before Hide, which takes the page away. A page that wasn't on screen closes
            // without the end popup.
            const bool showing = Object().IsActiveInHierarchy();
            Hide();
            if (showing) {
                // The popup uses the index remembered from the last show, because the current
                // event may already be gone when it closes. The root's lifetime keeps it
                // independent of the hidden page.
                GameRoot::UISystem().OpenUI<PopupOneTimeEventEnd>(
                    {GameRoot::Lifetime(), [idx = shownEventIdx](PopupOneTimeEventEnd& popup) { popup.SetInfo(idx); }});
            }
        }
        wasOpened = opened;
    });
}

// Returns the current theme's levels in table order, and none without an event. The pointers go on
// to be held by the rows, so the table must not move its entries while they are shown. Other
// methods index this list by level, which needs the levels to run from 1 upwards without gaps.
std::vector<const OneTimeEventRewardData*> PageCatDayEvent::ThemeRows() const {
    std::vector<const OneTimeEventRewardData*> rows;
    const auto* row = Events().CurEvent;
    if (!row) return rows;
    for (const auto& level : Morvasta::OneTimeEventReward::DataList()) {
        if (level.event_theme == row->theme) rows.push_back(&level);
    }
    return rows;
}

void PageCatDayEvent::OnShowBefore() {
    UIBase::OnShowBefore();
    OneTimeEventSystem& events = Events();
    const auto* ce = events.CurEvent;
    const auto curData = events.CurUserData;
    if (!ce) return;
    shownEventIdx = ce->idx;
    HidePackage();
    // The button needs an even event index whose next index has a row as well: event 4 shows it
    // when event 5 is in the table.
    customerInfoBtn->Object().SetActive(ce->idx % 2 == 0 && Morvasta::OneTimeEvent::GetData(ce->idx + 1));
    const bool exchanges = ce->idx <= events.event_onetime_exchange_period_end;
    shopBtn->Object().SetActive(exchanges);
    shopBtn2->Object().SetActive(false);
    btnAttendance->Object().SetActive(exchanges);
    // The event's mini game, for one that has its row and is bound to the event.
    btnMiniGame->Object().SetActive(Morvasta::MiniGameList::GetData(ce->minigame) &&
                                    GameRoot::MiniGameSystem().GetMiniGame(MiniGameSystem::InitType::OneTimeEvent));
    miniGameNewObj->SetActive(!GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_Minigame_Treasure));
    // Drops the item watch of an earlier show before a new one is made. Without this the count's
    // callback would be registered twice.
    disposables.Clear();
    const auto& items = GameRoot::UserData().ItemData;
    const auto found =
        std::ranges::find_if(items, [ce](const auto& item) { return item && item->ItemIdx == ce->need_item_idx; });
    if (found != items.end()) {
        (*found)->CountProperty.Subscribe(disposables, [this](int count) {
            // needItemCnt is the count OnClickGivePoint tests before it spends an item, so feeding
            // depends on this watch.
            needItemCnt = count;
            givePriceText->SetText(Format("{0}/1", count));
            levelUpReddot->SetActive(count > 0);
        });
    } else {
        givePriceText->SetText("0/1");
    }
    giveIconImg->SetSprite(ProjectUtility::GetItemImg(ce->need_item_idx));
    img_ItemIcon->SetSprite(ProjectUtility::GetItemImg(ce->need_item_idx));
    SetUpGoodsShop(*ce);
    // Must come before BuildTrack, whose DrawTopUI picks one of the bodies gathered here.
    CreateCatLeveling(*ce);
    spUpEffectIcon = ProjectUtility::GetItemImg(ce->need_item_idx);
    // Rounded down, so levels past the last full group don't make one of their own: 21 levels give
    // 3 groups, 10 give 1. BuildTrack caps its group to match.
    const int rows = static_cast<int>(ThemeRows().size());
    // A theme shorter than a group still has one.
    maxGroup = std::max(rows / kGroupLevels, 1);
    bool complete = false;
    if (curData) {
        BuildTrack();
        // MaxLv is set by BuildTrack, so this has to follow it. It is one above the highest level,
        // which makes equality mean that every level is reached, though not necessarily claimed.
        complete = curData->CurLv == MaxLv;
    }
    btnGroup->Object().SetActive(false);
    eventTitleText->SetText(LocalizeExtention::GetFormat(
        "str_title_onetime_event",
        ce->unique_customer.empty() ? std::string() : OneTimeEventTexts::GuestName(ce->unique_customer.front())));
    eventDescText->SetText(LocalizeExtention::GetString(ce->desc));
    // Once the levels are done, the page opens straight onto what is left to get: the goods if
    // some remain, else the store skin if it isn't owned. Closing either one works out the shop
    // buttons again.
    if (complete) {
        if (CheckGoodsShop()) {
            GameRoot::UISystem().OpenUI<PopupOneTimeEventGoodsShop>(
                {this, [ce](PopupOneTimeEventGoodsShop& shop) { shop.Init(ce); }},
                {this, &PageCatDayEvent::ActivateGoodsShopIcon});
        } else if (ce->inapp_staff_skin >= 0 && Morvasta::StaffSkin::GetData(ce->inapp_staff_skin) &&
                   !GameRoot::UserData().StaffSkinData.IsSkin(ce->inapp_staff_skin)) {
            GameRoot::UISystem().OpenUI<PopupIAPStaffSkin>(
                {this, [skin = ce->inapp_staff_skin](PopupIAPStaffSkin& popup) { popup.Init(skin); }},
                {this, &PageCatDayEvent::ActivateGoodsShopIcon});
        }
    }
    ActivateGoodsShopIcon();
    levelUpReddot->SetActive(needItemCnt > 0);
    if (curData) {
        ++curData->enterCount;
        LogEvent("m_onetime_enter_day", {{"stage", GameRoot::UserData().mainData->StageData.StageIdx},
                                         {"event_type", ce->idx},
                                         {"count", curData->enterCount}});
    }
}

// Binds one cell to each level but the last, which has its own cell, lastItem. Cells from an
// earlier build are reused: missing ones are cloned and surplus ones hidden. MaxLv and nowGroup
// are settled first, because SetLastItem and the drawing calls at the end read them.
void PageCatDayEvent::BuildTrack() {
    OneTimeEventSystem& events = Events();
    const auto& curData = events.CurUserData;
    const auto rows = ThemeRows();
    if (rows.empty() || !curData) return;
    MaxLv = 1;
    for (const auto* row : rows) MaxLv = std::max(MaxLv, row->level + 1);
    // With CurLv 16 and level 5 the highest taken, the next claim is level 6, so the page opens on
    // group 1 rather than group 3.
    const int finished = curData->GetFinishedMaxLv();
    // The page opens on the group that holds the next level to claim. A group left with reached levels unclaimed could
    // not be shown again (the group button stays hidden), and every later claim waits for them.
    nowGroup = std::min(GroupOf(std::min(curData->CurLv, finished + 1)), maxGroup);
    // Can't wrap below zero, since an empty list has returned already. With a single level it is
    // 0, and the template cell is hidden.
    const std::size_t shown = rows.size() - 1;
    while (insts.size() < shown) {
        SceneObject& copy = InstObj->Object().Clone(InstObj->Object().Parent());
        insts.emplace_back(copy.Get<ItemCatDayEvent>());
    }
    // New clones are added after the existing children, so lastItem has to be moved back to the
    // end of the track.
    lastItem->Object().SetAsLastSibling();
    InstObj->RegisterFirstSlot();
    ItemCatDayEvent* focus = nullptr;
    for (std::size_t i = 0; i < insts.size(); ++i) {
        ItemCatDayEvent& row = *insts[i];
        // The callbacks capture the cell itself and not its slot in insts, so they hold even if
        // the vector grows on a later build.
        row.Set(curData->Idx, i < shown ? rows[i] : nullptr, {this, [this, &row] { UnlockAni(row); }}, true);
        row.SetOnSuccess({this, [this, &row](int) { RowSucceeded(row); }});
        if (i < shown && rows[i]->level == finished + 1) focus = &row;
    }
    // With everything taken there is no next level to focus on, so the last ordinary row is used.
    // If shown is 0, shown - 1 wraps to a huge value, fails the test and falls back to the first
    // cell.
    if (curData->GetLastLv() == finished && !insts.empty())
        focus = insts[shown - 1 < insts.size() ? shown - 1 : 0].Get();
    SetLastItem(true);
    lastItem->SetOnSuccess({this, &PageCatDayEvent::LastItemOnSuccess});
    if (focus) scrollRect->ScrollTo(focus->Object(), 5);
    SetShopAdNoti();
    DrawGroupList();
    DrawTopUI();
    UpdateProgress();
    ResetLevelProgressBar(curData->CurLv);
}

// The rows are refreshed first, so that this one counts as taken and the next may open; the pulse
// is played on the refreshed row.
void PageCatDayEvent::RowSucceeded(ItemCatDayEvent& row) {
    RefreshList();
    Refresh(NotificationCategory::CatDayReward);
    row.AnimationEventKey("START_HIDE");
}

// Exactly two days left still shows the ordinary date. Both labels get the text, so whichever of
// them is visible is up to date.
void PageCatDayEvent::RemindTime(int sec) {
    obj_TimeHurry->SetActive(sec < kHurrySeconds);
    EndDateText->Object().Parent()->SetActive(sec >= kHurrySeconds);
    const std::string text = LocalizeExtention::GetFormat("str_event_remaining_time",
                                                          Morvasta::MvUtility::GetTimeStringFormattingShort(sec));
    EndDateText->SetText(text);
    text_TimeHurry->SetText(text);
}

SceneObject& PageCatDayEvent::CreateEventBG(const Morvasta::OneTimeEventData& row, SceneObject& parent,
                                            Component& owner) {
    SceneObject& backdrop = Templates::Instantiate(Format("OneTimeEventBG_{0:D2}", row.theme), &parent);
    if (SceneObject* tile = backdrop.FindChild("Tile")) {
        const int guest = row.unique_customer.empty() ? 0 : row.unique_customer.front();
        const std::string address = ProjectUtility::GetUniqueCustomerTileNum(guest);
        if (Image* image = tile->Get<Image>(); image && Catalogue::Exists(address)) {
            // The sprite arrives later, when the tile may be gone, so the callback holds a checked
            // reference and does nothing if it is empty. An address missing from the catalogue
            // leaves the tile's own picture.
            Ref<Image> target = image;
            Catalogue::LoadSprite(&owner, address).Then([target](const Sprite& sprite) {
                if (target) target->SetSprite(sprite);
            });
        }
    }
    return backdrop;
}

void PageCatDayEvent::CreateCatLeveling(const Morvasta::OneTimeEventData& row) {
    // The scenery is kept while the theme stays the same, so showing the page again doesn't
    // rebuild it.
    if (row.theme == createCatLeveling) return;
    createCatLeveling = row.theme;
    if (obj_EventBG) obj_EventBG->Destroy();
    obj_EventBG = &CreateEventBG(row, *parent_BG, *this);
    if (obj_CatLeveling) obj_CatLeveling->Destroy();
    catBodyes.clear();
    // No step is drawn yet. Since this differs from the step that the next DrawTopUI works out,
    // that call turns the other bodies off and shows the right one.
    catBodyStep = -1;
    obj_CatLeveling =
        &Templates::Instantiate(Format("OneTimeEvent_CatLeveling_{0}", row.theme), parent_CatLeveling.Get());
    // Both belong to the destroyed scenery and are found again among the new children, if the
    // theme has them.
    LevelupObj = {};
    LevelupText = {};
    for (int i = 0; i < obj_CatLeveling->ChildCount(); ++i) {
        SceneObject& child = obj_CatLeveling->Child(i);
        if (child.Name().find("Grade_") != std::string::npos) catBodyes.emplace_back(&child);
        if (child.Name() == "Fx_CatLevelup") {
            LevelupObj = &child;
            if (SceneObject* text = child.FindChild("Text")) LevelupText = text->Get<Label>();
            child.SetActive(false);
        }
    }
    // The place after sorting is the step's index. The order is that of text, so Grade_10 would
    // come before Grade_2; the numbers in the names need equal width.
    std::ranges::sort(catBodyes, {}, [](const Ref<SceneObject>& body) { return body->Name(); });
}

void PageCatDayEvent::OnClickGivePoint() {
    OneTimeEventSystem& events = Events();
    const auto* ce = events.CurEvent;
    const auto curData = events.CurUserData;
    if (!ce || !curData) return;
    if (needItemCnt < 1) {
        // Ends the press as well as showing the toast, so that a held button doesn't go on asking
        // for items that aren't there.
        GiveBtn->OnCancel();
        Toast(NeedItemLack());
    } else {
        // Spending goes through the reward path as a count of -1, and the item is taken before the
        // point is added.
        GameRoot::UserData().SetReward(Config::RewardType::Item, ce->need_item_idx, BigInt(-1));
        if (curData->AddPoint(1)) {
            RefreshList();
            // A gained level ends the press, so the player has to press again before feeding
            // towards the next one.
            GiveBtn->OnCancel();
            DrawTopUI();
            SoundPlayer::PlaySound("effect_catday_lvup");
            // CurLv has already moved on, so the level just reached is one below it: going from 4
            // to 5 shows the line of level 4.
            const auto done = Morvasta::OneTimeEventReward::GetData(ce->theme, curData->CurLv - 1);
            if (done && done->desc != kNoLevelLine && LevelupObj) {
                if (LevelupText)
                    LevelupText->SetText(LocalizeExtention::GetFormat(done->desc, std::to_string(done->level)));
                LevelupObj->SetActive(true);
                GameRoot::WaitTimeAndCallback(kLevelLineSeconds, {this, [this] {
                                                                      if (LevelupObj) LevelupObj->SetActive(false);
                                                                  }});
            }
            Refresh(NotificationCategory::CatDayReward);
            Refresh(NotificationCategory::StaffSkin_Unlock);
            LogStageEvent("m_onetime_lv_up", {{"event_type", ce->theme}, {"idx", curData->CurLv}, {"place", 1}});
            if (curData->CurLv == curData->GetLastLv()) LogStageEvent("m_onetime_lv_max", {{"event_type", ce->theme}});
            // Reached when the last level's points are complete. The popup has the root's lifetime
            // and gets plain numbers, so it doesn't depend on the page.
            if (curData->CurLv == MaxLv) {
                GameRoot::UISystem().OpenUI<PopupOneTimeEventComplete>(
                    {GameRoot::Lifetime(), [idx = ce->idx, group = nowGroup](PopupOneTimeEventComplete& popup) {
                         popup.SetInfo(idx, group);
                     }});
            }
            auto& tutorial = GameRoot::TutorialSystem();
            // The goods tutorial follows the event's first one, and starts at the first gained
            // level at which that one is cleared.
            if (tutorial.IsClearTuto(TutorialSystem::Tuto_OneTimeEvent) &&
                !tutorial.IsClearTuto(TutorialSystem::Tuto_OneTimeEventGoods)) {
                tutorial.StartTutorial(TutorialSystem::Tuto_OneTimeEventGoods);
            }
            Refresh(NotificationCategory::OneTimeEventGoodsShop);
        } else if (!catBodyes.empty()) {
            // The item rises from the guest, a little to one side or the other, as the guest squashes and stretches.
            const SceneObject& body = *catBodyes[std::clamp<std::size_t>(catBodyStep, 0, catBodyes.size() - 1)];
            // A body with a child is measured by the child's rectangle, otherwise by its own; the
            // effect starts from the middle of it.
            const Rect art = body.ChildCount() > 0 ? body.Child(0).WorldRect() : body.WorldRect();
            const Vec2 at = (art.min + art.max) * 0.5f + Vec2{Random::Range(-kFeedSpread, kFeedSpread), 0};
            const Sprite icon = spUpEffectIcon;
            GameRoot::EffectSystem().Play<MlikFeedEffect>(at, {this, [icon](MlikFeedEffect& effect) {
                                                                   effect.SetIcon(icon);
                                                                   effect.SetAutoRemove(true, kFeedEffectSeconds);
                                                               }});
            // Quick feeding would otherwise run several squashes on one object. The new sequence
            // takes over from the current scale and ends at 1, so cutting the old one short leaves
            // no distortion once it finishes.
            aniSeq.Kill();
            aniSeq = Tweens::Sequence(this)
                         .Append(Tweens::Scale(obj_CatLeveling, Vec2{1.2f, 0.8f}, 0.1f))
                         .Append(Tweens::Scale(obj_CatLeveling, Vec2{1, 1}, 0.1f))
                         .Append(Tweens::Scale(obj_CatLeveling, Vec2{1.1f, 0.9f}, 0.1f))
                         .Append(Tweens::Scale(obj_CatLeveling, Vec2{1, 1}, 0.1f))
                         .Play();
        }
        // The item's count was watched before the point was added: what the next level lacks is known only now.
        Refresh(NotificationCategory::OneTimeLevelUpAvailable);
        UpdateProgress();
        // The running points are drawn on the row below CurLv. With CurLv 1 that would be level 0,
        // for which there is no row, so nothing is drawn.
        if (ItemCatDayEvent* row = GetItem(curData->CurLv - 1)) row->UpdateProgress();
    }
    levelUpReddot->SetActive(needItemCnt > 0);
}

// Searches the ordinary cells. The last level sits in lastItem and isn't found here, so callers
// have to expect null.
ItemCatDayEvent* PageCatDayEvent::GetItem(int level) const {
    for (const auto& row : insts) {
        if (row && row->GetData() && row->GetData()->level == level) return row.Get();
    }
    return nullptr;
}

void PageCatDayEvent::UpdateProgress() {
    const auto& curData = Events().CurUserData;
    if (!curData) return;
    if (curData->CurLv < MaxLv) {
        // The label shows levels reached while the bar leads to the next one. With CurLv 5, 3
        // points and a mission_count of 10, it reads 4, the text is 3/10 and the slider stands at
        // 0.3.
        nextLvText->SetText(std::to_string(curData->CurLv - 1));
        const auto level = Morvasta::OneTimeEventReward::GetData(curData->GetCurTheme(), curData->CurLv);
        if (!level || level->mission_count <= 0) return;
        progressText->SetText(Format("{0}/{1}", curData->CurPoint, level->mission_count));
        progressSlider->SetValue(static_cast<float>(curData->CurPoint) / static_cast<float>(level->mission_count));
    } else {
        nextLvText->SetText(std::to_string(MaxLv - 1));
        progressText->SetText(LocalizeExtention::GetString("str_max"));
        progressSlider->SetValue(1);
    }
}

// Does its work before any level is reached, where CurLv is 1: the ordinary rows then take the
// running points of level 1, as UpdateProgress reads them from the record.
void PageCatDayEvent::ResetLevelProgressBar(int level) {
    if (level > 1) return;
    for (int lv = 1; lv <= MaxLv - 2; ++lv) {
        if (ItemCatDayEvent* row = GetItem(lv)) row->UpdateProgress();
    }
}

void PageCatDayEvent::DrawTopUI() {
    const auto* ce = Events().CurEvent;
    const auto& curData = Events().CurUserData;
    if (!ce || !curData) return;
    const auto rows = ThemeRows();
    if (rows.empty()) return;
    int step = 1;
    const std::string maxLine = LocalizeExtention::GetFormat("str_onetime_lv_max", std::to_string(curData->CurLv - 1));
    // The last table row must carry the highest level for this to mean that all are reached. The
    // body then goes one step past that row's, and the feeding controls give way to the finished
    // line.
    if (rows.back()->level < curData->CurLv) {
        step = rows.back()->step + 1;
        catNameText->SetText(maxLine);
        objCatLevel->SetActive(false);
        GiveBtn->Object().SetActive(false);
        progressSlider->Object().SetActive(false);
        catNameText->Object().SetActive(true);
    } else {
        GiveBtn->Object().SetActive(true);
        progressSlider->Object().SetActive(true);
        objCatLevel->SetActive(true);
        catNameText->Object().SetActive(false);
        if (const auto row = Morvasta::OneTimeEventReward::GetData(ce->theme, curData->CurLv)) {
            step = row->step;
            catNameText->SetText(maxLine);
        }
    }
    // The bodies are switched off only when the step changes, so that repeated feeding within one
    // step doesn't touch them.
    if (step != catBodyStep) {
        for (const auto& body : catBodyes) body->SetActive(false);
        catBodyStep = step;
    }
    // A step past the art shows the last body there is.
    if (!catBodyes.empty()) catBodyes[std::clamp<std::size_t>(step, 0, catBodyes.size() - 1)]->SetActive(true);
    groupReddot->SetActive(false);
    const int nowMaxLv = curData->GetFinishedMaxLv();
    if (const auto next = Morvasta::OneTimeEventReward::GetData(ce->theme, nowMaxLv + 1)) {
        // Points to another group when the next claim lies there, is reached and is free. With
        // level 7 the highest taken, 7 / 7 + 1 = 2, so the dot shows on group 1 once level 8 is
        // reached. A product_id_idx of -1 marks a level that isn't sold.
        groupReddot->SetActive(nowMaxLv / kGroupLevels + 1 != nowGroup && curData->CurLv - 1 >= next->level &&
                               next->product_id_idx == -1);
    }
    attendanceReddot->SetActive(curData->IsAttReddot());
    const std::string guest =
        ce->unique_customer.empty()
            ? std::string()
            : OneTimeEventTexts::GuestName(
                  ce->unique_customer[std::clamp<std::size_t>(nowGroup - 1, 0, ce->unique_customer.size() - 1)]);
    // Steps 0 and 5 use the opening line, steps 1 to 4 the first feeding line and the remaining
    // steps the second. The theme is part of the text key in all three.
    if (step == 0 || step == 5) {
        feedCatStateText->SetText(
            LocalizeExtention::GetFormat(Format("str_btn_event_onetime_open_{0}", ce->theme), guest));
    } else {
        feedCatStateText->SetText(LocalizeExtention::GetFormat(
            Format(step <= 4 ? "str_btn_event_onetime1_{0}" : "str_btn_event_onetime2_{0}", ce->theme), guest));
    }
}

void PageCatDayEvent::DrawGroupList() {
    const auto& curData = Events().CurUserData;
    const int first = FirstLevelOf(nowGroup);
    for (const auto& row : insts) {
        if (!row || !row->GetData()) continue;
        const int level = row->GetData()->level;
        // The track reads on from the group's first level, so that a player who claims the group's last reward goes
        // on to the next without leaving the page; rows before it stay as they are.
        if (level < first || level >= MaxLv - 1) continue;
        row->Object().SetActive(true);
        row->CheckStateAni();
    }
    if (!curData) return;
    const int c = (curData->CurLv - 1) / kGroupLevels;
    const int a = curData->GetFinishedMaxLv() + 1;
    int focus = first;
    // In the group of the current level, the view goes to the next claim unless that lies outside
    // the track or before this group. For a group already passed, it goes to the next claim or the
    // group's end, whichever is lower: with CurLv 10 and 3 levels taken, group 1 focuses min(7, 4)
    // = 4. A group still ahead shows its first level.
    if (c + 1 == nowGroup) {
        focus = (a > MaxLv - 1 || a < first) ? first : a;
    } else if (c >= nowGroup) {
        focus = std::min(kGroupLevels * nowGroup, a);
    }
    if (ItemCatDayEvent* row = GetItem(focus)) scrollRect->ScrollTo(row->Object(), 5);
}

void PageCatDayEvent::RefreshList() {
    const auto* ce = Events().CurEvent;
    if (!ce) return;
    const auto rows = ThemeRows();
    // Stops one short of the end, because the last level belongs to lastItem. Writing it as i + 1
    // keeps an empty list from wrapping around.
    for (std::size_t i = 0; i + 1 < rows.size() && i < insts.size(); ++i) {
        ItemCatDayEvent& row = *insts[i];
        row.Set(ce->idx, rows[i], {this, [this, &row] { UnlockAni(row); }}, false);
    }
    SetLastItem(false);
    DrawGroupList();
}

void PageCatDayEvent::SetLastItem(bool isFirst) {
    const auto* ce = Events().CurEvent;
    if (!ce) return;
    const auto rows = ThemeRows();
    // MaxLv is the highest level plus one, so with 21 levels it is 22 and the last row is at index
    // 20. If the table holds too few rows for that, the null hides the last cell.
    const auto* last = MaxLv >= 2 && static_cast<int>(rows.size()) >= MaxLv - 1 ? rows[MaxLv - 2] : nullptr;
    lastItem->Set(ce->idx, last,
                  {this,
                   [this] {
                       lastItem->UnlockAni();
                       // UnlockAni pops the lock at once, and the lock object goes off 2.5 seconds
                       // later. The wait is bound to lastItem, the cell it acts on.
                       GameRoot::WaitTimeAndCallback(2.5f, {lastItem.Get(), [this] { lastItem->OffLock(); }});
                   }},
                  isFirst);
}

void PageCatDayEvent::SetAttentionSuccess() {
    nowGroup = 1;
    SetLastItem(false);
    // The success callback is used up by a claim, so it is set again along with the redraw.
    lastItem->SetOnSuccess({this, &PageCatDayEvent::LastItemOnSuccess});
    DrawGroupList();
    DrawTopUI();
}

void PageCatDayEvent::OnClick_Group() {
    // Steps through the groups and returns to the first after the last: with three groups, 3 leads
    // to 1.
    nowGroup = nowGroup >= maxGroup ? 1 : nowGroup + 1;
    SetLastItem(false);
    lastItem->SetOnSuccess({this, &PageCatDayEvent::LastItemOnSuccess});
    DrawGroupList();
    DrawTopUI();
}

void PageCatDayEvent::TouchLock(bool locked) {
    touchLockObj->blocks = locked;
}

// Plays a row's unlocking on a timeline: scroll to it at 1 second, pop the lock at 1.5, free the
// touch at 2.5 and switch the lock off at 4. Touch is blocked from the start, so that the player
// can't scroll away or claim meanwhile.
void PageCatDayEvent::UnlockAni(ItemCatDayEvent& row) {
    // The lock is released on the root's clock, so that closing the page mid-way cannot leave it on.
    TouchLock(true);
    // The waits hang on the root and can outlive the page and the row, so both are held as checked
    // references and tested in each callback.
    Ref<ItemCatDayEvent> target = &row;
    Ref<PageCatDayEvent> page = this;
    GameRoot::WaitTimeAndCallback(1.0f, {GameRoot::Lifetime(), [page, target] {
                                             if (page && target) page->scrollRect->ScrollTo(target->Object(), 5);
                                         }});
    GameRoot::WaitTimeAndCallback(1.5f, {GameRoot::Lifetime(), [target] {
                                             if (target) target->UnlockAni();
                                         }});
    GameRoot::WaitTimeAndCallback(2.5f, {GameRoot::Lifetime(), [page] {
                                             if (page) page->TouchLock(false);
                                         }});
    GameRoot::WaitTimeAndCallback(4.0f, {GameRoot::Lifetime(), [target] {
                                             if (target) target->OffLock();
                                         }});
}

void PageCatDayEvent::LastItemOnSuccess(int) {
    // Refreshing first puts the last cell into its taken state, so the pulse and the guest's
    // announcement follow on a track that is already up to date.
    RefreshList();
    lastItem->AnimationEventKey("START_LAST_HIDE");
    SetLastComplete();
    Refresh(NotificationCategory::CatDayReward);
}

void PageCatDayEvent::SetLastComplete() {
    const auto* data = lastItem->GetData();
    if (!data) return;
    int customer = 0;
    for (std::size_t i = 0; i < data->element_type.size() && i < data->element_idx.size(); ++i) {
        // Found only if the guest was really won, because GrantLevel rewrites this element as
        // cards for a guest already owned. The flag makes Hide start the guest tutorial later.
        if (data->element_type[i] == kUniqueCustomerType) {
            customer = data->element_idx[i];
            isGetUniqueCustomer = true;
            break;
        }
    }
    const auto completion = [this] {
        const auto& curData = Events().CurUserData;
        const auto rows = ThemeRows();
        const auto* last = lastItem->GetData();
        if (curData && last && last->level < static_cast<int>(rows.size()) && nowGroup != GroupOf(curData->CurLv)) {
            OnClick_Group();
        }
        UserDataSystem& user = GameRoot::UserData();
        // The record value limits the package offer to once per guest won: winning one sets it
        // back to 0 below, and making the offer sets it to 1.
        if (user.GetRecordValue(RecordKeys::ShowCustomerGetPackage) < 1) {
            user.SetRecordValue(RecordKeys::ShowCustomerGetPackage, 1);
            ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::popup, kCustomerPackage, {}, true,
                                            PagePackage::Place::hud, Ref<Morvasta::UIBase>(this));
            ShowCustomerPackage();
        }
    };
    if (customer == 0) {
        completion();
        return;
    }
    GameRoot::UserData().SetRecordValue(RecordKeys::ShowCustomerGetPackage, 0);
    // The completion step waits until the guest's popup has closed, so the package page doesn't
    // open over it. Without a guest it runs straight away.
    GameRoot::UISystem().OpenUI<PopupGetUniqueCustomerMsg>(
        {this, [customer](PopupGetUniqueCustomerMsg& popup) { popup.Init(customer); }}, {this, completion});
}

void PageCatDayEvent::Hide() {
    if (isGetUniqueCustomer) {
        auto& tutorial = GameRoot::TutorialSystem();
        // Tutorial "16" comes first, and the upgrade tutorial takes its place once that is
        // cleared. The flag is reset afterwards, so hiding the page again starts neither.
        tutorial.StartTutorial(tutorial.IsClearTuto("16") ? TutorialSystem::Tuto_UniqueCustomerUpgrade : "16");
    }
    isGetUniqueCustomer = false;
    UIBase::Hide();
    Refresh(NotificationCategory::OneTimeLevelUpAvailable);
}

// The watches end with the page's visibility, and OnShowBefore makes them again. Killing the
// squash also stops it from running on a hidden guest.
void PageCatDayEvent::OnDeactivate() {
    UIBase::OnDeactivate();
    disposables.Clear();
    goodsShopOpenDisposable.Clear();
    aniSeq.Kill();
    Refresh(NotificationCategory::OneTimeEventAtt);
}

void PageCatDayEvent::OnDestroy() {
    Events().OnRemindTime.Remove(*this);
    disposables.Clear();
    goodsShopOpenDisposable.Clear();
    aniSeq.Kill();
    if (obj_EventBG) obj_EventBG->Destroy();
    if (obj_CatLeveling) obj_CatLeveling->Destroy();
    UIBase::OnDestroy();
}

// The ways out

bool PageCatDayEvent::CheckGoodsShop() {
    return Events().IsOpened && OneTimeEventBtn::CheckGoodsShop();
}

// Decides whether the goods button is there yet. From the first gained level on it is. Before
// that, with the goods tutorial cleared and none running, it waits for the first item to be spent.
// An event without goods returns early and leaves the button alone.
void PageCatDayEvent::SetUpGoodsShop(const Morvasta::OneTimeEventData& row) {
    goodsShopOpenDisposable.Clear();
    const bool hasGoods = std::ranges::any_of(Morvasta::OneTimeEventGoodsShop::DataList(),
                                              [&row](const auto& goods) { return goods.event_theme == row.theme; });
    if (!hasGoods) return;
    const auto& curData = Events().CurUserData;
    const bool open = curData && curData->CurLv > 1;
    GoodsShopBtn->Object().SetActive(open);
    if (open) {
        OpenPackage(false);
        return;
    }
    auto& tutorial = GameRoot::TutorialSystem();
    if (tutorial.IsActive() || !tutorial.IsClearTuto(TutorialSystem::Tuto_OneTimeEventGoods)) return;
    const auto& items = GameRoot::UserData().ItemData;
    const auto found =
        std::ranges::find_if(items, [&row](const auto& item) { return item && item->ItemIdx == row.need_item_idx; });
    if (found == items.end()) return;
    // The starting point for spotting a spent item. The watcher raises it as items come in, so
    // going from 5 to 6 and back to 5 counts as spending, although the count is no lower than at
    // the start.
    beforeCount = (*found)->ItemCount();
    (*found)->CountProperty.OnChange(goodsShopOpenDisposable, [this](int count) {
        if (count < beforeCount) {
            goodsShopOpenDisposable.Clear();
            GoodsShopBtn->Object().SetActive(true);
            OpenPackage(true);
            return;
        }
        beforeCount = count;
    });
}

namespace {

/// The event's skin sold in the store, when it has one.
const Morvasta::StaffSkinData* StoreSkin(const Morvasta::OneTimeEventData& event) {
    // A negative index means that the event has no store skin, and an index without a table row is
    // treated the same way.
    if (event.inapp_staff_skin < 0) return nullptr;
    const auto skin = Morvasta::StaffSkin::GetData(event.inapp_staff_skin);
    return skin ? skin.Get() : nullptr;
}

}  // namespace

void PageCatDayEvent::ActivateGoodsShopIcon() {
    OneTimeEventSystem& events = Events();
    const auto& curData = events.CurUserData;
    // Before the first gained level this changes nothing, which leaves the buttons as
    // SetUpGoodsShop and OnShowBefore set them.
    if (!events.IsOpened || !curData || curData->CurLv <= 1 || !events.CurEvent) return;
    const auto* skin = StoreSkin(*events.CurEvent);
    const bool exchanges = events.CurEvent->idx <= events.event_onetime_exchange_period_end;
    if (skin) {
        // While the event's store skin is not owned, the button stays for its offer; while the levels and the goods
        // can take more items, the material shop stands beside the feed button too.
        GoodsShopBtn->Object().SetActive(CheckGoodsShop() || !GameRoot::UserData().StaffSkinData.IsSkin(skin->idx));
        shopBtn2->Object().SetActive(exchanges && curData->totalItemCount < events.totalNeedItemCount);
        return;
    }
    // Without a store skin the button would open nothing once the goods are sold.
    GoodsShopBtn->Object().SetActive(CheckGoodsShop());
}

void PageCatDayEvent::OnClickGoodsShop() {
    OneTimeEventSystem& events = Events();
    if (!events.IsOpened || !events.CurEvent) return;
    // The goods come before the skin. The skin's offer also needs the event to lie within the
    // exchange period, a limit that the goods shop isn't tested for here.
    if (CheckGoodsShop()) {
        GameRoot::UISystem().OpenUI<PopupOneTimeEventGoodsShop>(
            {this, [](PopupOneTimeEventGoodsShop& shop) { shop.Init(Events().CurEvent); }},
            {this, &PageCatDayEvent::ActivateGoodsShopIcon});
        return;
    }
    if (events.CurEvent->idx > events.event_onetime_exchange_period_end) return;
    const auto* skin = StoreSkin(*events.CurEvent);
    if (!skin) return;
    GameRoot::UISystem().OpenUI<PopupIAPStaffSkin>(
        {this, [idx = skin->idx](PopupIAPStaffSkin& popup) { popup.Init(idx); }},
        {this, &PageCatDayEvent::ActivateGoodsShopIcon});
}

void PageCatDayEvent::OnClickShop() {
    GameRoot::UISystem().OpenUI<PopupCatDayEventShop>({}, {this, &PageCatDayEvent::SetShopAdNoti});
}

void PageCatDayEvent::SetShopAdNoti() {
    adShopReddot->SetActive(Events().IsAds());
}

void PageCatDayEvent::OnClick_MiniGame() {
    const auto* event = Events().CurEvent;
    if (!event || !Morvasta::MiniGameList::GetData(event->minigame)) return;
    auto* game = GameRoot::MiniGameSystem().GetMiniGame(MiniGameSystem::InitType::OneTimeEvent);
    if (!game) return;
    game->Play();
    // Read again right after Play, since starting the game may have changed the tutorial's state.
    miniGameNewObj->SetActive(!GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_Minigame_Treasure));
}

void PageCatDayEvent::OnClick_Attendance() {
    GameRoot::UISystem().OpenUI<PageOneTimeAttendance>({}, {this, &PageCatDayEvent::RedrawAttReddot});
}

void PageCatDayEvent::RedrawAttReddot() {
    if (const auto& curData = Events().CurUserData) attendanceReddot->SetActive(curData->IsAttReddot());
}

void PageCatDayEvent::OnClickInfoBtn() {
    if (!Events().CurEvent) return;
    GameRoot::UISystem().OpenUI<PopupOneTimeEventInfo>(
        {GameRoot::Lifetime(), [idx = Events().CurEvent->idx](PopupOneTimeEventInfo& popup) { popup.SetInfo(idx); }});
}

void PageCatDayEvent::OnClick_CustomerInfo() {
    GameRoot::UISystem().OpenUI<PopupCustomerComingSoon>();
}

void PageCatDayEvent::OnClickCustomer() {
    Morvasta::UISystem& ui = GameRoot::UISystem();
    // With this record at 1, the button explains the guest cards instead of a guest.
    if (GameRoot::UserData().GetRecordValue(RecordKeys::IsGetUniqueCustomer) == 1) {
        ui.OpenUI<PopupItemDetail>({this, [](PopupItemDetail& popup) {
                                        popup.Init(static_cast<int>(Config::RewardType::Item),
                                                   static_cast<int>(Config::ItemIdx::CustomerUpgradeTicket),
                                                   Config::GetDynamicImg("Dynamic_Icon_Customer_Ticket"), 0);
                                    }});
        return;
    }
    const int customer = lastItem->GetUniqueCustomerIdx();
    // No guest is left in the last row, so there are no details to open.
    if (customer == 0) return;
    ui.OpenUI<PopupCustomerDetail>({this,
                                    [customer](PopupCustomerDetail& popup) {
                                        popup.Init(customer, static_cast<int>(Config::E_CUSTOMER_UNLOCK_TYPE::ONETIME),
                                                   false);
                                    }},
                                   {this, &PageCatDayEvent::CheckBuyPackage});
}

// The guest package

void PageCatDayEvent::HidePackage() {
    for (const Ref<HudWorldPackageComponent>& widget : customerPackages) widget->Hide();
}

void PageCatDayEvent::ShowCustomerPackage() {
    if (customerPackages.size() > kCustomerPackageWidget) {
        customerPackages[kCustomerPackageWidget]->SetPackage(kCustomerPackage,
                                                             ShopSystem::InAppPurchaseLocation::catday);
    }
}

// The small widget shows for any player who owns a one-time guest. The full page opens in addition
// only if the caller asks for it and the package hasn't been bought yet.
void PageCatDayEvent::OpenPackage(bool packageOpen) {
    if (!GameRoot::UserData().UniqueCustomerData.isGetOneTimeCustomer()) return;
    ShowCustomerPackage();
    const auto& curData = Events().CurUserData;
    if (!packageOpen || !curData || curData->GetPackageBuyCount(kCustomerPackage) >= 1) return;
    ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::onetimepopup, kCustomerPackage, {}, true,
                                    PagePackage::Place::hud, Ref<Morvasta::UIBase>(this));
}

// Runs when the guest's details close, so that a package bought meanwhile loses its widget.
void PageCatDayEvent::CheckBuyPackage() {
    const auto& curData = Events().CurUserData;
    if (!curData || curData->GetPackageBuyCount(kCustomerPackage) < 1) return;
    if (customerPackages.size() > kCustomerPackageWidget) customerPackages[kCustomerPackageWidget]->Hide();
}

Vec2 PageCatDayEvent::GetAttendanceBtnPos() const {
    return btnAttendance->Object().Position();
}

Sprite PageCatDayEvent::GetAttendanceBtnImg() const {
    return img_AttendanceBtn->Sprite();
}

void PageCatDayEvent::ShowAttendanceBtn(bool show) {
    btnAttendance->Object().SetActive(show);
    // The dot is refreshed when the button appears, as the attendance state may have changed while
    // it was hidden.
    if (show) RedrawAttReddot();
}

Vec2 PageCatDayEvent::GetGoodsShopBtnPos() const {
    return GoodsShopBtn->Object().Position();
}

Sprite PageCatDayEvent::GetGoodsShopBtnImg() const {
    return img_BtnGoodsShop->Sprite();
}

void PageCatDayEvent::SetGoodsShopBtn(bool isOn) {
    GoodsShopBtn->Object().SetActive(isOn);
}

void PageCatDayEvent::RedrawGoodsShopBtnPos() {
    // Lays the group out immediately, so that a button position read right after a button was
    // switched on or off is the new one.
    LayoutElement::RebuildNow(*hudLeft);
}
