/*
 * Shows the notices around a one-time event: locked, opening, coming next, completed and closed,
 * plus the level toast and a paid offer for levels not yet taken. They read the event row and the
 * player's record from the shared OneTimeEventSystem and take titles and guest names from the
 * helpers here. Those with SetInfo or ShowToast are filled by their caller; the others fill
 * themselves when shown. Handlers on OnRemindTime are added when shown and removed when hidden or
 * destroyed. The paid offer also writes: it grants rewards and marks levels finished in the
 * record.
 */
#include "game/events/ui/OneTimeEventPopups.h"

#include <algorithm>

#include "core/Format.h"
#include "core/Log.h"
#include "engine/Time.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/GuestTables.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/events/ui/OneTimeEventBtn.h"
#include "game/events/ui/PageCatDayEvent.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/OneTimeEventSaveData.h"
#include "game/services/Analytics.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(PopupOneTimeEventInfo);
REGISTER_COMPONENT(PopupOneTimeEventOpen);
REGISTER_COMPONENT(PopupCustomerComingSoon);
REGISTER_COMPONENT(CustomerPackageInfo);
REGISTER_COMPONENT(PopupOneTimeEventComplete);
REGISTER_COMPONENT(PopupOneTimeEventEnd);
REGISTER_COMPONENT(PopupToastOnetimeLevel);
REGISTER_COMPONENT(PopupOneTimeEventAttention);

namespace {

/// The events up to this idx have a completion picture for each group.
constexpr int kLastPicturedEvent = 8;

OneTimeEventSystem& Events() {
    return GameRoot::OneTimeEventSystem();
}

/// The pictures of up to two of the event's guests; the rest are hidden.
void ShowGuests(const Morvasta::OneTimeEventData& row, const std::vector<Ref<Image>>& icons, int count) {
    // An icon is shown when its position is below `count`, the row has a guest there and that
    // guest has an info row; otherwise its object is switched off. With two icons, one guest and a
    // count of 2, the first shows and the second is hidden, so nothing is left over from an
    // earlier event.
    for (std::size_t i = 0; i < icons.size(); ++i) {
        if (!icons[i]) continue;
        const auto info = i < row.unique_customer.size() && static_cast<int>(i) < count
                              ? Morvasta::Customer_Info::GetData(row.unique_customer[i])
                              : nullptr;
        icons[i]->Object().SetActive(static_cast<bool>(info));
        if (info) icons[i]->SetSprite(Config::GetDynamicImg(info->icon_basic));
    }
}

}  // namespace

// An unknown guest index gives an empty string, so callers can pass the result straight into a
// format without a test of their own.
std::string OneTimeEventTexts::GuestName(int customerIdx) {
    const auto info = Morvasta::Customer_Info::GetData(customerIdx);
    return info ? LocalizeExtention::GetString(info->name) : std::string();
}

// The row's name is a format key that takes a guest's name. The list is tested first because
// `front()` on an empty one is undefined.
std::string OneTimeEventTexts::Title(const Morvasta::OneTimeEventData& row) {
    const std::string guest = row.unique_customer.empty() ? std::string() : GuestName(row.unique_customer.front());
    return LocalizeExtention::GetFormat(row.name, guest);
}

void PopupOneTimeEventInfo::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("text_Title", text_Title);
    fields.Link("text_Step_1", text_Step_1);
    fields.Link("img_Item", img_Item);
}

// An unknown index returns before anything is changed, so the texts and the picture stay as they
// were.
void PopupOneTimeEventInfo::SetInfo(int eventIdx) {
    const auto row = Morvasta::OneTimeEvent::GetData(eventIdx);
    if (!row) return;
    idx = eventIdx;
    // The title always names the current event.
    if (const auto* current = Events().CurEvent) {
        text_Title->SetText(
            LocalizeExtention::GetFormat("str_title_event_onetime_info", OneTimeEventTexts::Title(*current)));
    }
    // Unlike the title, the step text and the picture come from the requested row, so a locked
    // event shows its own item.
    text_Step_1->SetText(
        LocalizeExtention::GetFormat("str_event_onetime_desc01", ProjectUtility::GetItemName(row->need_item_idx)));
    img_Item->SetSprite(ProjectUtility::GetItemImg(row->need_item_idx));
}

void PopupOneTimeEventOpen::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("btn_OK", btn_OK);
    fields.Links("list_ImgIcons", list_ImgIcons);
    fields.Link("text_Title", text_Title);
    fields.Link("text_Desc", text_Desc);
    // Linked as optional, which is why RedrawTimer tests this label before use while the others
    // are used directly.
    fields.OptionalLink("text_Time", text_Time);
    fields.Link("popupParent", popupParent);
}

void PopupOneTimeEventOpen::OnCreate() {
    UIBase::OnCreate();
    btn_OK->onClick.Add(this, &PopupOneTimeEventOpen::OnClick_OK);
}

// Fills the popup from the running event on each show; with no event it hides itself and draws
// nothing.
void PopupOneTimeEventOpen::OnShowBefore() {
    UIBase::OnShowBefore();
    // Removing first keeps a single subscription when the popup is shown again without a hide in
    // between, so the timer is not redrawn twice per tick.
    Events().OnRemindTime.Remove(*this);
    Events().OnRemindTime.Add(this, &PopupOneTimeEventOpen::RedrawTimer);
    const auto* row = Events().CurEvent;
    if (!row) {
        Hide();
        return;
    }
    ShowGuests(*row, list_ImgIcons, 2);
    // The themed object is made anew on each show. The previous one has to go first, or copies
    // would pile up under popupParent and an old theme would remain beside the new one.
    if (popupOpenObj) popupOpenObj->Destroy();
    // The template's name carries the theme: theme 3 loads OneTimeEvent_PopupOpen_3.
    popupOpenObj = &Templates::Instantiate(Format("OneTimeEvent_PopupOpen_{0}", row->theme), popupParent.Get());
    const std::string guest = row->unique_customer.empty() ? "" : OneTimeEventTexts::GuestName(row->unique_customer[0]);
    text_Desc->SetText(LocalizeExtention::GetFormat("str_desc_onetime_start_new",
                                                    ProjectUtility::GetItemName(row->need_item_idx), guest));
    text_Title->SetText(OneTimeEventTexts::Title(*row));
}

void PopupOneTimeEventOpen::RedrawTimer(int seconds) {
    if (text_Time) text_Time->SetText(Morvasta::MvUtility::GetTimeStringFormattingShort(seconds));
}

// Hides this popup and then runs the event button's own click handler, so no opening logic is
// repeated here.
void PopupOneTimeEventOpen::OnClick_OK() {
    Hide();
    OneTimeEventBtn::OnClickOneTimeEvent();
}

void PopupOneTimeEventOpen::OnHideAfter() {
    Events().OnRemindTime.Remove(*this);
    UIBase::OnHideAfter();
}

// Unsubscribes here as well as in OnHideAfter, which covers a popup destroyed while it is still
// shown; a handler left behind would point at a dead object.
void PopupOneTimeEventOpen::OnDestroy() {
    Events().OnRemindTime.Remove(*this);
    UIBase::OnDestroy();
}

void PopupOneTimeEventComplete::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("img_Icon", img_Icon);
    fields.Link("text_Desc", text_Desc);
    fields.Link("btnOK", btnOK);
}

void PopupOneTimeEventComplete::OnCreate() {
    UIBase::OnCreate();
    // The layout's sprite is saved before SetInfo can replace it. SetInfo needs it again when a
    // popup that already showed a group's picture is given a group below 1.
    fallbackIcon = img_Icon->Sprite();
    btnOK->onClick.Add(this, [this] { Hide(); });
}

// `group` counts from 1 and is padded to two digits: theme 4 with group 2 loads
// UI_OnetimeEvent_Popup_4_02. An unknown event returns without a change.
void PopupOneTimeEventComplete::SetInfo(int eventIdx, int group) {
    const auto row = Morvasta::OneTimeEvent::GetData(eventIdx);
    if (!row) return;
    text_Desc->SetText(LocalizeExtention::GetFormat("str_desc_event_onetime_end_2", OneTimeEventTexts::Title(*row)));
    // Early events have a picture of their own for each group; later ones keep the layout's, which suits any theme.
    if (row->idx <= kLastPicturedEvent) {
        img_Icon->SetSprite(group < 1
                                ? fallbackIcon
                                : Config::GetOneTimeEventImage(
                                      row->atlas_Idx, Format("UI_OnetimeEvent_Popup_{0}_{1:D2}", row->theme, group)));
    }
}

void PopupOneTimeEventEnd::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("text_Title", text_Title);
    fields.Link("text_Desc", text_Desc);
    fields.Links("list_ImgIcons", list_ImgIcons);
    fields.Link("img_ItemIcon", img_ItemIcon);
}

// Works from the given index and not from CurEvent, so it does not depend on an event still
// running. An unknown index hides the popup.
void PopupOneTimeEventEnd::SetInfo(int eventIdx) {
    const auto row = Morvasta::OneTimeEvent::GetData(eventIdx);
    if (!row) {
        Hide();
        return;
    }
    // The notice shows the one guest who came first.
    ShowGuests(*row, list_ImgIcons, 1);
    img_ItemIcon->SetSprite(ProjectUtility::GetItemImg(row->need_item_idx));
    const std::string title = OneTimeEventTexts::Title(*row);
    text_Title->SetText(LocalizeExtention::GetFormat("str_title_onetime_end", title));
    text_Desc->SetText(LocalizeExtention::GetFormat("str_desc_onetime_end", title));
}

void PopupToastOnetimeLevel::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("RewardObj", RewardObj);
    fields.Link("text_Level", text_Level);
    fields.Link("text_LevelDesc", text_LevelDesc);
    fields.Link("text_Title", text_Title);
}

// Picks the event that the level belongs to: in the exchange period the ended event with its
// record, otherwise the running one. The toast hides itself when that event is missing. A missing
// record keeps the new title but leaves the level labels as they are.
void PopupToastOnetimeLevel::ShowToast() {
    RewardObj->SetActive(false);
    OneTimeEventSystem& events = Events();
    std::shared_ptr<OneTimeEventSaveData> record;
    if (events.IsExchange) {
        if (!events.ExchangeData) {
            Hide();
            return;
        }
        text_Title->SetText(LocalizeExtention::GetFormat("str_onetime_end_level_toast",
                                                         OneTimeEventTexts::Title(*events.ExchangeData)));
        record = events.ExchangeUserData;
    } else {
        if (!events.CurEvent) {
            Hide();
            return;
        }
        text_Title->SetText(
            LocalizeExtention::GetFormat("str_onetime_level_toast_2", OneTimeEventTexts::Title(*events.CurEvent)));
        record = events.CurUserData;
    }
    if (!record) return;
    // The level reached is one below CurLv, so a CurLv of 4 shows 3. The goods shop tests its rows
    // against the same `CurLv - 1`.
    const int level = record->CurLv - 1;
    text_Level->SetText(std::to_string(level));
    text_LevelDesc->SetText(LocalizeExtention::GetFormat("str_onetime_level_toast_1", std::to_string(level)));
}

void PopupToastOnetimeLevel::OnShowAfter() {
    UIBase::OnShowAfter();
}

// ---- PopupCustomerComingSoon

void PopupCustomerComingSoon::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("curCustomer", curCustomer);
    fields.Link("curCustomerName", curCustomerName);
    fields.Link("nextCustomer", nextCustomer);
    fields.Link("nextCustomerName", nextCustomerName);
    fields.Link("desc", desc);
    fields.Link("remainTime", remainTime);
}

void PopupCustomerComingSoon::OnShowBefore() {
    UIBase::OnShowBefore();
    const auto* current = Events().CurEvent;
    // The next event is found by adding one to the current idx, so events that follow each other
    // need consecutive numbers in the table: after 12 it looks up 13.
    const auto next = current ? Morvasta::OneTimeEvent::GetData(current->idx + 1) : nullptr;
    // Without a next event with a guest there is nothing to look forward to.
    if (!current || current->unique_customer.empty() || !next || next->unique_customer.empty()) {
        Log::Warning("The coming-soon popup has no next event with a guest to show");
        Hide();
        return;
    }
    const auto picture = [](int guest) {
        return Config::GetDynamicImg(Format("Dynamic_Icon_Customers_Event_{0}", guest));
    };
    const int guest = current->unique_customer.front();
    const int coming = next->unique_customer.front();
    curCustomer->SetSprite(picture(guest));
    curCustomerName->SetText(OneTimeEventTexts::GuestName(guest));
    nextCustomer->SetSprite(picture(coming));
    // Kept as a member because UpdateRemainTime puts the name in front of the countdown on each
    // redraw.
    nextName = OneTimeEventTexts::GuestName(coming);
    nextCustomerName->SetText(nextName);
    nextEventStartTime = TimeSystem::GetConvertUSTimeFromString(next->start_date);
    desc->SetText(
        LocalizeExtention::GetFormat("str_desc_onetime_comingsoon", OneTimeEventTexts::GuestName(guest), nextName));
    // The countdown is drawn once here, as OnFrame would first do so a second later. Both nextName
    // and nextEventStartTime have to be set by this point.
    timer = 0;
    UpdateRemainTime();
}

// Adds up unscaled time, so the countdown does not follow the game's time scale, and redraws about
// once a second.
void PopupCustomerComingSoon::OnFrame() {
    timer += Time::UnscaledDelta();
    if (timer < 1) return;
    timer = 0;
    UpdateRemainTime();
}

void PopupCustomerComingSoon::UpdateRemainTime() {
    // A default start time counts as no date, and the label is left alone.
    if (nextEventStartTime == DateTime()) return;
    // Clamped at zero: a start 90 seconds ahead shows 90, and one that passed ten seconds ago
    // shows 0 instead of a negative time.
    const auto seconds =
        static_cast<int>(std::max<std::int64_t>(0, (nextEventStartTime - TimeSystem::GetCurTime()).TotalSeconds()));
    remainTime->SetText(LocalizeExtention::GetFormat("str_onetime_comingsoon_time_sale", nextName) +
                        Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(seconds));
}

// ---- CustomerPackageInfo

void CustomerPackageInfo::Describe(Fields& fields) {
    fields.Link("customer", customer);
    fields.OptionalLink("remainTime", remainTime);
}

// Runs on each activation. The handler is removed before it is added to avoid a double
// subscription, and the picture is chosen again because the player may have finished levels since.
void CustomerPackageInfo::OnActivate() {
    Events().OnRemindTime.Remove(*this);
    Events().OnRemindTime.Add(this, &CustomerPackageInfo::RedrawTimer);
    SetCustomerImage();
}

void CustomerPackageInfo::OnDeactivate() {
    Events().OnRemindTime.Remove(*this);
}

void CustomerPackageInfo::OnDestroy() {
    Events().OnRemindTime.Remove(*this);
}

// Leaves the picture untouched when the image, the event, the record or the guest list is missing.
void CustomerPackageInfo::SetCustomerImage() {
    const OneTimeEventSystem& events = Events();
    const auto* event = events.CurEvent;
    if (!customer || !event || !events.CurUserData || event->unique_customer.empty()) return;
    // The first guest comes at level 7: from then on the offer works towards the second.
    const bool second = events.CurUserData->GetFinishedMaxLv() > 7 && event->unique_customer.size() > 1;
    // `> 7` is first true at level 8, so finished levels up to 7 show the first guest and 8 or
    // more the second. With a single guest, the size test keeps index 1 from reading past the
    // list.
    const int guest = event->unique_customer[second ? 1 : 0];
    customer->SetSprite(Config::GetDynamicImg(Format("Dynamic_Icon_Customers_Event_{0}", guest)));
}

void CustomerPackageInfo::RedrawTimer(int seconds) {
    if (remainTime) remainTime->SetText(Morvasta::MvUtility::GetTimeStringFormattingShort(seconds));
}

// The level-skip offer

namespace {

/// The offer reaches no further than this level.
constexpr int kAttentionTopLevel = 5;
/// The pause between one level's check and the next.
constexpr float kLevelCheckSeconds = 0.15f;

}  // namespace

void PopupOneTimeEventAttention::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("img_Icon", img_Icon);
    fields.Link("btn_Buy", btn_Buy);
    fields.Link("text_Price", text_Price);
    fields.Link("text_Desc", text_Desc);
    fields.Links("list_Levels", list_Levels);
    fields.Links("list_Article", list_Article);
}

void PopupOneTimeEventAttention::OnCreate() {
    UIBase::OnCreate();
    btn_Buy->onClick.Add(this, &PopupOneTimeEventAttention::OnClick_Buy);
}

// Builds the offer afresh on each show from the levels above the highest one taken up to the
// highest reached, but not beyond 5. With level 1 taken, a CurLv of 4 offers levels 2 and 3, and a
// CurLv of 9 offers 2 to 5.
void PopupOneTimeEventAttention::OnShowBefore() {
    UIBase::OnShowBefore();
    // Emptied first because the same popup is filled again on each show, and old rewards would
    // otherwise be sold with the new ones.
    rewardDatas.Clear();
    const OneTimeEventSystem& events = GameRoot::OneTimeEventSystem();
    const auto* event = events.CurEvent;
    const auto& record = events.CurUserData;
    if (!event || !record) {
        Hide();
        return;
    }
    minLevel = record->GetFinishedMaxLv();
    maxLevel = std::min(record->CurLv - 1, kAttentionTopLevel);
    // Points into the reward table and keeps its order, which decides below which row supplies the
    // product.
    std::vector<const Morvasta::OneTimeEventRewardData*> rows;
    for (const auto& row : Morvasta::OneTimeEventReward::DataList()) {
        if (row.event_theme == event->theme && row.level > minLevel && row.level <= maxLevel) rows.push_back(&row);
    }
    for (const Ref<ItemArticle>& cell : list_Article) cell->Object().SetActive(false);
    for (const auto* row : rows) {
        // One reward is spread over the same position of four lists. Stopping at the shortest
        // keeps a row with uneven lists from being read past an end: sizes 3, 3, 2 and 3 give two
        // rewards.
        const std::size_t count = std::min(
            {row->element_type.size(), row->element_idx.size(), row->element_grade.size(), row->element_count.size()});
        for (std::size_t i = 0; i < count; ++i) {
            rewardDatas.AddRewardData(row->element_type[i], row->element_idx[i], row->element_count[i],
                                      row->element_grade[i]);
        }
    }
    const auto& rewards = rewardDatas.GetList();
    // The layout brings some cells, and further ones are cloned from the first under the same
    // parent. If it brings none there is nothing to clone, and the loop must not start, since
    // `front()` would read an empty list.
    while (list_Article.size() < rewards.size() && !list_Article.empty()) {
        SceneObject& copy = list_Article.front()->Object().Clone(list_Article.front()->Object().Parent());
        list_Article.emplace_back(copy.Get<ItemArticle>());
    }
    for (std::size_t i = 0; i < rewards.size() && i < list_Article.size(); ++i) {
        list_Article[i]->Object().SetActive(true);
        list_Article[i]->Set(rewards[i].type, rewards[i].idx, rewards[i].grade, BigInt(rewards[i].value), "");
    }
    img_Icon->SetSprite(
        Config::GetOneTimeEventImage(event->atlas_Idx, Format("UI_OnetimeEvent_Popup_{0}_02", event->theme)));
    text_Desc->SetText(LocalizeExtention::GetFormat("str_desc_onetime_first_step", ""));
    // The first row in range that names a product sells the whole range; its id and index go to
    // the store in OnClick_Buy.
    const auto paid = std::ranges::find_if(rows, [](const auto* row) { return !row->product_id.empty(); });
    if (paid != rows.end()) {
        productId = (*paid)->product_id;
        productIdx = (*paid)->product_id_idx;
    }
    DrawProduct();
    DrawLevels(minLevel, maxLevel);
}

// The price label stays as it is when no product is set or the price comes back empty.
void PopupOneTimeEventAttention::DrawProduct() {
    if (productId.empty()) return;
    if (const std::string price = ProjectUtility::GetInappPrice(productId); !price.empty()) text_Price->SetText(price);
}

// Marks count from 0 and levels from 1, so mark `at` stands for level `at + 1`: from 1 to 3
// switches on marks 1 and 2, for levels 2 and 3. The checks, child 1 of a mark, go off here and
// return one by one in StartLevelEff.
void PopupOneTimeEventAttention::DrawLevels(int from, int to) {
    for (const Ref<SceneObject>& mark : list_Levels) {
        mark->SetActive(false);
        if (mark->ChildCount() > 1) mark->Child(1).SetActive(false);
    }
    for (int at = std::max(from, 0); at < to && at < static_cast<int>(list_Levels.size()); ++at) {
        list_Levels[static_cast<std::size_t>(at)]->SetActive(true);
    }
    // A wait of 0 starts the sequence, since StartLevelEff takes a negative wait as finished.
    nextCheck = 0;
    checkWait = 0;
}

void PopupOneTimeEventAttention::OnFrame() {
    UIBase::OnFrame();
    StartLevelEff();
}

// Does one step per call, with checkWait as its state: below zero is idle, otherwise it is the
// time until the next check. Marks that are off are skipped, and past the last one the wait
// becomes -1, so later frames return at once.
void PopupOneTimeEventAttention::StartLevelEff() {
    if (checkWait < 0) return;
    checkWait -= Time::UnscaledDelta();
    if (checkWait > 0) return;
    // Each shown mark gets its check in turn.
    while (nextCheck < list_Levels.size() && !list_Levels[nextCheck]->IsActive()) ++nextCheck;
    if (nextCheck >= list_Levels.size()) {
        checkWait = -1;
        return;
    }
    // The index moves on here, so the next step begins at the following mark. Three shown marks
    // get their checks on the first frame and then about 0.15 and 0.3 seconds later.
    SceneObject& mark = *list_Levels[nextCheck++];
    if (mark.ChildCount() > 1) mark.Child(1).SetActive(true);
    checkWait = kLevelCheckSeconds;
}

// The rewards and the range are copied into the callback, so showing the popup again, which
// refills the members, cannot change what this purchase grants. The range starts at minLevel + 1
// because minLevel itself is already taken.
void PopupOneTimeEventAttention::OnClick_Buy() {
    if (productId.empty()) return;
    // Paid is paid: the rewards come whatever became of the popup while the store asked.
    GameRoot::ShopSystem().InappPurchase(
        productId, productIdx, ShopSystem::InAppPurchaseLocation::onetimepopup,
        {GameRoot::Lifetime(), [rewards = rewardDatas, from = minLevel + 1, to = maxLevel, self = Ref(*this)] {
             GetReward(rewards, from, to);
             LogStageEvent("m_onetime_purchase_1");
             if (self) self->Hide();
         }});
}

// Static, so it can run after the popup is gone: what it grants comes in as arguments. It gives
// the rewards, marks the levels in the record and then starts the effect, whose callback brings
// the page's rows up to date.
void PopupOneTimeEventAttention::GetReward(const GameRewardDatas& rewards, int from, int to) {
    std::vector<int> types, idxs, grades;
    std::vector<BigInt> counts;
    for (const GameRewardData& reward : rewards.GetList()) {
        ProjectUtility::SetRewardWithCostume(reward.type, reward.idx, reward.grade, BigInt(reward.value), 0);
        types.push_back(reward.type);
        idxs.push_back(reward.idx);
        grades.push_back(reward.grade);
        counts.push_back(BigInt(reward.value));
    }
    PageCatDayEvent* page = GameRoot::UISystem().GetUI<PageCatDayEvent>();
    if (page && page->NowGroup() != 1) page->SetAttentionSuccess();
    const auto& record = GameRoot::OneTimeEventSystem().CurUserData;
    if (record) {
        // Both ends are included: 2 to 3 marks levels 2 and 3. It happens before the effect
        // starts, so the levels count as taken even if the page closes meanwhile.
        for (int level = from; level <= to; ++level) record->SetFinish(level);
    }
    // Just the fact that the page existed is captured. The callback looks the page up again,
    // because a pointer kept across the effect could outlive it.
    const bool pageLoaded = page != nullptr;
    ProjectUtility::PlayRewardEffect(Screen::Size() * 0.5f, types, idxs, grades, counts,
                                     {GameRoot::Lifetime(),
                                      [pageLoaded, from, to] {
                                          PageCatDayEvent* shown = GameRoot::UISystem().GetUI<PageCatDayEvent>();
                                          if (!pageLoaded || !shown) return;
                                          for (int level = from; level <= to; ++level) {
                                              if (ItemCatDayEvent* row = shown->GetItem(level)) {
                                                  row->SetSuccess();
                                                  row->AnimationEventKey("START_HIDE");
                                              }
                                          }
                                          shown->RefreshList();
                                          GameRoot::GameNotification().UpdateNotification(
                                              GameNotificationSystem::NotificationCategory::CatDayReward);
                                      }},
                                     0, false, false);
}
