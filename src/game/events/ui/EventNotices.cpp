/*
 * Fills the seasonal event's notices from the event system's state, the stage being played and the
 * table rows. Parts are linked and buttons wired once, while the content is mostly set again on
 * each show, so a popup must also undo what an earlier show left behind. Two countdowns are
 * redrawn every frame from a stored date, where an empty date means nothing to count; the season's
 * countdown follows a subscription instead. The clear promotion and the quest toast also carry
 * callbacks from their opener, which they run on a click or after hiding.
 */
#include "game/events/ui/EventNotices.h"

#include <algorithm>
#include <string>

#include "core/Format.h"
#include "core/Log.h"
#include "engine/Time.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/GuestTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/events/EventSystem.h"
#include "game/events/ui/HudSeasonal.h"
#include "game/events/ui/PageSeasonPass.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/TimeSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/ShopPrices.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(PopupEventTeaser);
REGISTER_COMPONENT(PopupEventClose);
REGISTER_COMPONENT(PopupEventStageOpen);
REGISTER_COMPONENT(PopupEventStageClear);
REGISTER_COMPONENT(PopupEventSeasonOpen);
REGISTER_COMPONENT(PopupEventClearPromo);
REGISTER_COMPONENT(PopupToastEventQuestOpen);
REGISTER_COMPONENT(PopupToastEventOpen);

namespace {

using Morvasta::EventSystem;
using Type = Config::EventType;

/// The unique customers are a reward type of their own.
constexpr int kUniqueCustomerReward = 4;
/// The stage-open popup's headline rewards: the last three missions', after the customer.
constexpr std::size_t kHeadlineRewards = 3;

EventSystem& Events() {
    return GameRoot::EventSystem();
}

int CurrentStage() {
    return GameRoot::UserData().CurMode->StageData.StageIdx;
}

/// The theme whose stage is being played: the stage's number less one.
const Morvasta::EventMapData* StageTheme() {
    // Stage 6 reads theme 5. Callers get null when there is no such row, and then leave their
    // layout unfilled.
    const auto row = Morvasta::EventMap::GetData(CurrentStage() - 1);
    if (!row) Log::Warning(Format("No event map row for the stage {0}", CurrentStage()));
    return row.Get();
}

/// The theme to play next, in the map's order, or none once every theme is cleared.
const Morvasta::EventMapData* NextThemeToPlay() {
    const auto& themes = Morvasta::EventMap::DataList();
    const int cleared = Events().AllClearEventCount;
    // The number of cleared themes doubles as the index of the next: with 2 cleared, themes[2] is
    // the third. The range is tested first, so that a count equal to the size never reaches the
    // lookup.
    if (cleared < 0 || cleared >= static_cast<int>(themes.size()) || themes[cleared].theme < 1) return nullptr;
    return &themes[cleared];
}

}  // namespace

// The teaser

void PopupEventTeaser::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("okBtn", okBtn);
    // The names stay with the fields: they are the template's own ids, for the period now and the next.
    static constexpr std::string_view kNames[2][5] = {{"nowRoot", "nowIcon", "nowName", "nowTime", "nowAllClear"},
                                                      {"nextRoot", "nextIcon", "nextName", "nextTime", "nextAllClear"}};
    // The name table has two rows of five, so EventObjs may not hold more than two periods unless
    // names are added.
    for (std::size_t i = 0; i < EventObjs.size(); ++i) {
        EventObj& period = EventObjs[i];
        fields.Link(kNames[i][0], period.Root);
        fields.Link(kNames[i][1], period.Icon);
        fields.Link(kNames[i][2], period.Name);
        fields.Link(kNames[i][3], period.Time);
        fields.Link(kNames[i][4], period.AllClearObj);
    }
}

void PopupEventTeaser::OnCreate() {
    UIBase::OnCreate();
    okBtn->onClick.Add(this, [this] { Hide(); });
}

void PopupEventTeaser::OnShowBefore() {
    UIBase::OnShowBefore();
    // Emptied before the early return, so that no start date from an earlier show keeps counting.
    Event2StartTime = DateTime();
    const int key = Events().CurOpenedEventIdx.Value();
    if (key < 1) return Hide();
    const auto now = Morvasta::EventInfo::GetData(key);
    // The coming period is found by adding one to the key, which relies on the keys of successive
    // periods following each other without a gap.
    const auto next = Morvasta::EventInfo::GetData(key + 1);
    if (now) FillPeriod(0, now->type);
    EventObjs[1].Root->SetActive(next.Get() != nullptr);
    if (next) {
        Event2StartTime = TimeSystem::GetConvertUSTimeFromString(next->start_date);
        FillPeriod(1, next->type);
    }
    // Writes the countdown now, so that the popup does not appear with an old text.
    OnFrame();
}

void PopupEventTeaser::FillPeriod(std::size_t slot, int type) {
    EventObj& period = EventObjs[slot];
    period.Root->SetActive(true);
    if (static_cast<Type>(type) == Type::Sewing) {
        // Slot 0, the period now, takes the renovation icon; slot 1, the next, takes the preview
        // picture. The themes below follow the same rule.
        period.Icon->SetSprite(slot == 0 ? Config::GetRenovateImg("Renovate_Icon_Event_Sewing")
                                         : Config::GetEventPreviewImage("Event_Preview_Sewing"));
        period.Name->SetKey("str_sewing_eventname");
        period.AllClearObj->SetActive(false);
        return;
    }
    // The theme depends on the player's progress and not on the slot, so both slots get the same
    // answer here.
    const Morvasta::EventMapData* theme = NextThemeToPlay();
    if (!theme) {
        // With every theme cleared there is no icon or name to set, and the all-clear mark stands
        // in for them.
        period.AllClearObj->SetActive(true);
        return;
    }
    period.Icon->SetSprite(slot == 0 ? Config::GetRenovateImg(Format("Renovate_Icon_Event_{0}", theme->theme))
                                     : Config::GetEventPreviewImage(Format("Event_Preview_{0}", theme->theme)));
    period.Name->SetText(LocalizeExtention::GetString(theme->name));
    // Switched off explicitly, since an earlier fill may have switched it on.
    period.AllClearObj->SetActive(false);
}

void PopupEventTeaser::OnFrame() {
    UIBase::OnFrame();
    if (Event2StartTime == DateTime()) return;
    const TimeSpan left = Event2StartTime - TimeSystem::GetCurTime();
    // Whole seconds, rounded down: 1.9 seconds left shows as 1. Once the start has passed the
    // difference is negative, and the text stays at zero.
    const int seconds = std::max(0, static_cast<int>(left.Ticks() / TimeSpan::kTicksPerSecond));
    EventObjs[1].Time->SetText(LocalizeExtention::GetFormat(
        "str_event_start_time", Morvasta::MvUtility::GetTimeStringFormattingShort(seconds)));
}

void PopupEventTeaser::OnDeactivate() {
    UIBase::OnDeactivate();
    // An empty date makes OnFrame return early until the next show sets one.
    Event2StartTime = DateTime();
}

void PopupEventTeaser::OnDestroy() {
    Event2StartTime = DateTime();
    UIBase::OnDestroy();
}

// The close

void PopupEventClose::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("okBtn", okBtn);
    fields.Link("RemainTime", RemainTime);
}

void PopupEventClose::OnCreate() {
    UIBase::OnCreate();
    okBtn->onClick.Add(this, [this] { Hide(); });
}

void PopupEventClose::OnShowBefore() {
    UIBase::OnShowBefore();
    EndTime = DateTime();
    for (const Morvasta::EventInfoData& row : Morvasta::EventInfo::DataList()) {
        // The loop does not stop at a match, so with several sewing rows the last in the table
        // sets the end. With none the date stays empty and the label is left alone.
        if (static_cast<Type>(row.type) == Type::Sewing) EndTime = TimeSystem::GetConvertUSTimeFromString(row.end_date);
    }
    OnFrame();
}

void PopupEventClose::OnFrame() {
    UIBase::OnFrame();
    if (EndTime == DateTime()) return;
    const TimeSpan left = EndTime - TimeSystem::GetCurTime();
    const int seconds = std::max(0, static_cast<int>(left.Ticks() / TimeSpan::kTicksPerSecond));
    RemainTime->SetText(LocalizeExtention::GetFormat("str_event_remaining_time",
                                                     Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(seconds)));
}

void PopupEventClose::OnDeactivate() {
    UIBase::OnDeactivate();
    EndTime = DateTime();
}

void PopupEventClose::OnDestroy() {
    EndTime = DateTime();
    UIBase::OnDestroy();
}

// The stage open

void PopupEventStageOpen::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("newStageIcon", newStageIcon);
    fields.Link("newStageIconWhite", newStageIconWhite);
    fields.Link("newStageName", newStageName);
    fields.Link("okBtn", okBtn);
    fields.Links("listItem", listItem);
}

void PopupEventStageOpen::OnCreate() {
    UIBase::OnCreate();
    okBtn->onClick.Add(this, &PopupEventStageOpen::OnClickOK);
}

void PopupEventStageOpen::OnShowBefore() {
    UIBase::OnShowBefore();
    // Stands before the row check, so the record is reset on every show, even for a stage without
    // a theme row.
    GameRoot::UserData().SetRecordValue(Config::RecordKeys::SeasonalEventToastPopup, 0);
    const Morvasta::EventMapData* row = StageTheme();
    if (!row) return;
    newStageIcon->SetSprite(Config::GetRenovateImg(row->map_icon));
    newStageIconWhite->SetSprite(Config::GetRenovateImg(row->map_icon));
    newStageName->SetText(LocalizeExtention::GetString(row->name));
    if (listItem.empty()) return;
    // The theme's own customer first, when it has one.
    const int customer = CurrentStage();
    // The customer is looked up by the stage number, which is one above the theme: on stage 6,
    // theme 5 is shown with customer 6.
    const bool hasCustomer = Morvasta::Customer_Info::GetData(customer).Get() != nullptr;
    listItem[0]->Object().SetActive(hasCustomer);
    if (hasCustomer) listItem[0]->Set(kUniqueCustomerReward, customer, 0, BigInt(0));
    const auto missions = Morvasta::ThemeMissions(row->theme);
    // The tutorial theme shows the rewards of the normal track, the other themes those of the
    // premium track.
    const bool tutorial = row->theme == EventSystem::TutorialEventTheme;
    for (std::size_t slot = 1; slot < listItem.size(); ++slot) {
        // Slots 1 to 3 hold the last mission, the one before it, and the one before that.
        const bool shown = slot <= kHeadlineRewards && slot <= missions.size();
        listItem[slot]->Object().SetActive(shown);
        if (!shown) continue;
        // With 12 missions, slots 1, 2 and 3 read indices 11, 10 and 9.
        const Morvasta::EventMissionData& mission = *missions[missions.size() - slot];
        if (tutorial) {
            listItem[slot]->Set(mission.normal_element_type, mission.normal_element_idx, mission.normal_element_grade,
                                BigInt(mission.normal_element_count));
        } else {
            listItem[slot]->Set(mission.premium_element_type, mission.premium_element_idx,
                                mission.premium_element_grade, BigInt(mission.premium_element_count));
        }
    }
}

void PopupEventStageOpen::OnClickOK() {
    Hide();
}

// The stage clear

void PopupEventStageClear::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("img_Icon", img_Icon);
    fields.Link("img_IconWhite", img_IconWhite);
    fields.Link("okBtn", okBtn);
    fields.Link("desc", desc);
}

void PopupEventStageClear::OnCreate() {
    UIBase::OnCreate();
    okBtn->onClick.Add(this, &PopupEventStageClear::OnClickOK);
}

void PopupEventStageClear::OnShowBefore() {
    UIBase::OnShowBefore();
    // The theme comes from the stage being played, so the popup has to be shown before the game
    // moves on to the next stage.
    const Morvasta::EventMapData* row = StageTheme();
    if (!row) return;
    img_Icon->SetSprite(Config::GetRenovateImg(row->map_icon));
    img_IconWhite->SetSprite(Config::GetRenovateImg(row->map_icon));
    desc->SetText(LocalizeExtention::GetFormat("str_desc_event_stage_end", LocalizeExtention::GetString(row->name)));
}

void PopupEventStageClear::OnClickOK() {
    Hide();
}

// The season open

void PopupEventSeasonOpen::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("text_RemainTime", text_RemainTime);
    fields.Link("okBtn", okBtn);
}

void PopupEventSeasonOpen::OnCreate() {
    UIBase::OnCreate();
    okBtn->onClick.Add(this, [this] { Hide(); });
}

void PopupEventSeasonOpen::OnShowBefore() {
    UIBase::OnShowBefore();
    // Drops the subscription of an earlier show, so that two never write the label together.
    disposables.Clear();
    Events().EventTimeProperty.Subscribe(disposables, [this](int seconds) {
        // While no event is open the label keeps its last text instead of counting on.
        if (Events().CurOpenedEventIdx.Value() <= 0) return;
        text_RemainTime->SetText(Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(std::max(seconds, 0)));
    });
}

void PopupEventSeasonOpen::OnDeactivate() {
    UIBase::OnDeactivate();
    disposables.Clear();
}

void PopupEventSeasonOpen::OnDestroy() {
    // The handler holds a bare pointer to this popup, so the subscription must be gone before the
    // popup is.
    disposables.Clear();
    UIBase::OnDestroy();
}

// The clear promotion

void PopupEventClearPromo::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("scrollRect", scrollRect);
    fields.Link("leaveBtn", leaveBtn);
    fields.Link("purchaseBtn", purchaseBtn);
    fields.Link("priceText", priceText);
    fields.Link("descText", descText);
}

void PopupEventClearPromo::OnCreate() {
    UIBase::OnCreate();
    leaveBtn->onClick.Add(this, &PopupEventClearPromo::OnClickLeave);
    purchaseBtn->onClick.Add(this, &PopupEventClearPromo::OnClickPurchase);
}

void PopupEventClearPromo::Init(std::function<void(ShopSystem::InAppPurchaseLocation)> purchase,
                                std::function<void()> leave) {
    // The callbacks replace those of an earlier opening, and either may be empty, as both click
    // handlers test before calling.
    purchaseAction = std::move(purchase);
    leaveAction = std::move(leave);
    const int theme = Events().CurOpenedEventTheme;
    // The tutorial theme sells a pass of its own. A missing row or an empty product id leaves the
    // price blank.
    const auto etc = Morvasta::ShopEtc::GetData(
        theme == EventSystem::TutorialEventTheme ? PageSeasonPass::kTutorialPassEtc : PageSeasonPass::kPassEtc);
    priceText->SetText(etc && !etc->product_id.empty() ? ProjectUtility::GetInappPrice(etc->product_id)
                                                       : std::string());
    const auto missions = Morvasta::ThemeMissions(theme);
    std::vector<ItemArticle*> cells;
    for (SceneObject* child : scrollRect->Children()) {
        // Cells added by an earlier call are found here again, so repeated calls do not pile up
        // more; children of other kinds are passed over.
        if (auto* cell = child->Get<ItemArticle>()) cells.push_back(cell);
    }
    // The layout holds a row of cells; a longer theme gets more, so that none of its rewards goes unlisted.
    while (cells.size() < missions.size()) {
        // The template has to carry an ItemArticle, since the fill below uses the pointer
        // directly.
        cells.push_back(Templates::Instantiate("Widgets/ItemArticle", scrollRect.Get()).Get<ItemArticle>());
    }
    for (std::size_t i = 0; i < missions.size(); ++i) {
        // The last mission comes first: with 15 missions, cell 0 shows index 14 and cell 14 shows
        // index 0.
        const Morvasta::EventMissionData& mission = *missions[missions.size() - 1 - i];
        cells[i]->Set(mission.premium_element_type, mission.premium_element_idx, mission.premium_element_grade,
                      BigInt(mission.premium_element_count));
        cells[i]->Object().SetActive(true);
    }
    const auto map = Morvasta::EventMap::GetData(theme);
    // A theme without a map row still gets its sentence, with an empty name in it.
    descText->SetText(
        LocalizeExtention::GetFormat("str_desc_event_last_02", map ? LocalizeExtention::GetString(map->name) : ""));
}

void PopupEventClearPromo::OnClickLeave() {
    Hide();
    // Runs after the hide request, the reverse of the purchase button.
    if (leaveAction) leaveAction();
}

void PopupEventClearPromo::OnClickPurchase() {
    // The location tells the action that the purchase began in a popup. The hide follows once the
    // action returns, and nothing here looks at how the purchase went.
    if (purchaseAction) purchaseAction(ShopSystem::InAppPurchaseLocation::popup);
    Hide();
}

// The quest week's toast

void PopupToastEventQuestOpen::ShowToast(Callback<> callback) {
    // Only stores the callback; OnHideAfter runs it once the toast has gone and any icon flight is
    // over.
    endCB = std::move(callback);
}

void PopupToastEventQuestOpen::OnShowBefore() {
    UIBase::OnShowBefore();
    // The seasonal button stays hidden while the toast is up, and comes back when the flying icon
    // lands on its place.
    HudSeasonalButton::ShowSeasonalBtn(false);
}

void PopupToastEventQuestOpen::OnHideAfter() {
    SelfLeavingToast::OnHideAfter();
    HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>();
    if (!hud) {
        // Without a HUD the icon has no target, so the callback runs at once. It is taken out of
        // the field before the call, so it cannot run twice, and one set during the call is kept.
        if (Callback<> done = std::exchange(endCB, {})) done();
        return;
    }
    // The landing is tied to the game's lifetime and not to the toast's, so the toast may be
    // destroyed while the icon is still in flight.
    ProjectUtility::IconGetEffect(Object().Position(), hud->GetEventPos(), Config::GetHUDImage(FlyingIcon()),
                                  {GameRoot::Lifetime(), [this_ = Ref<PopupToastEventQuestOpen>(this)] {
                                       // Stands before the check on the toast, so the button
                                       // returns even when the toast no longer exists.
                                       HudSeasonalButton::ShowSeasonalBtn(true);
                                       // The waiting callback belongs to the toast, so when the
                                       // toast is gone there is none left to run.
                                       if (!this_) return;
                                       if (Callback<> done = std::exchange(this_->endCB, {})) done();
                                   }});
}
