#include "game/events/ui/PageSeasonPass.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/Localization.h"
#include "game/data/tables/ShopTables.h"
#include "game/events/EventSystem.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/events/ui/EventNotices.h"
#include "game/events/ui/PageContinuePackage.h"
#include "game/events/ui/PageEventMap.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/progression/Economy.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(ItemSeasonPass);
REGISTER_COMPONENT(PageSeasonPass);
REGISTER_COMPONENT(PopupEventMissionClear);

namespace {

using Morvasta::EventSystem;

EventSystem& Events() {
    return GameRoot::EventSystem();
}

EventData& Saved() {
    return *GameRoot::UserData().userEventData;
}

int MissionOrder() {
    return Saved().MissionOrderProperty.Value();
}

int PassEtc() {
    return Events().CurOpenedEventTheme == EventSystem::TutorialEventTheme ? PageSeasonPass::kTutorialPassEtc
                                                                           : PageSeasonPass::kPassEtc;
}

void Grant(int type, int idx, int grade, int count) {
    if (type < 0) return;
    ProjectUtility::SetRewardWithCostume(type, idx, grade, BigInt(count), 0);
}

}  // namespace

void ItemSeasonPass::Describe(Fields& fields) {
    fields.Link("orderText", orderText);
    fields.Link("missionText", missionText);
    fields.Link("normalReward", normalReward);
    fields.Link("premiumReward", premiumReward);
    fields.Link("normalCheck", normalCheck);
    fields.Link("premiumCheck", premiumCheck);
    fields.Link("premiumLock", premiumLock);
    fields.Link("dim", dim);
}

void ItemSeasonPass::Set(int missionOrder) {
    order = missionOrder;
    const auto row = Morvasta::EventMission::GetData(Events().CurOpenedEventTheme, order);
    if (!row) return;
    orderText->SetText(std::to_string(order));
    missionText->SetText(ProjectUtility::GetEventMissionText(row->mission_stage, row->mission_type, row->mission_target,
                                                             row->mission_count, false));
    normalReward->Set(row->normal_element_type, row->normal_element_idx, row->normal_element_grade,
                      BigInt(row->normal_element_count));
    premiumReward->Set(row->premium_element_type, row->premium_element_idx, row->premium_element_grade,
                       BigInt(row->premium_element_count));
    Refresh();
}

void ItemSeasonPass::Refresh() {
    const bool cleared = MissionOrder() >= order;
    const bool pass = Saved().PremiumPassProperty.Value();
    normalCheck->SetActive(cleared);
    premiumCheck->SetActive(cleared && pass);
    premiumLock->SetActive(!pass);
    dim->SetActive(!cleared && order != MissionOrder() + 1);
}

void PageSeasonPass::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("EnterBtn", EnterBtn);
    fields.Link("PurchaseBtn", PurchaseBtn);
    fields.Link("MapBtn", MapBtn);
    fields.OptionalLink("ContinuityInfoBtn", ContinuityInfoBtn);
    fields.Link("SeasonalName", SeasonalName);
    fields.Link("SeasonalRemainTime", SeasonalRemainTime);
    fields.Link("MissionStatusText", MissionStatusText);
    fields.Link("PassPrice", PassPrice);
    fields.Link("PassSale", PassSale);
    fields.Link("PassObj", PassObj);
    fields.Link("list", list);
}

void PageSeasonPass::OnCreate() {
    UIBase::OnCreate();
    // Closing may lead on to the next theme: the page decides, in place of the plain close.
    closeBtn->onClick.Clear();
    closeBtn->onClick.Add(this, &PageSeasonPass::OnClickHide);
    EnterBtn->onClick.Add(this, &PageSeasonPass::OnClickEnter);
    PurchaseBtn->onClick.Add(this, &PageSeasonPass::OnClickPurchase);
    MapBtn->onClick.Add(this, &PageSeasonPass::OnClickMap);
    if (ContinuityInfoBtn) ContinuityInfoBtn->onClick.Add(this, &PageSeasonPass::OnClickContinuityInfo);
    GameRoot::UISystem().AddLocalizeRefresh(this);
}

void PageSeasonPass::DrawLadder() {
    const auto missions = Morvasta::ThemeMissions(Events().CurOpenedEventTheme);
    while (rows.size() < missions.size()) {
        rows.emplace_back(Templates::Instantiate(ItemSeasonPass::kTemplate, list.Get()).Get<ItemSeasonPass>());
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) continue;
        rows[i]->Object().SetActive(i < missions.size());
        if (i < missions.size()) rows[i]->Set(missions[i]->order);
    }
}

void PageSeasonPass::RefreshRows() {
    for (const Ref<ItemSeasonPass>& row : rows) {
        if (row && row->Object().IsActive()) row->Refresh();
    }
}

void PageSeasonPass::SetList(bool missionClear) {
    bShowCheckEffect = missionClear;
    DrawLadder();
    const int missions = EventSystem::MissionCount(Events().CurOpenedEventTheme);
    MissionStatusText->SetText(Format("{0}/{1}", std::min(MissionOrder(), missions), missions));
    const auto map = Morvasta::EventMap::GetData(Events().CurOpenedEventTheme);
    SeasonalName->SetText(map ? LocalizeExtention::GetString(map->name) : std::string());
    disposables.Clear();
    Events().EventTimeProperty.Subscribe(disposables, [this](int seconds) {
        SeasonalRemainTime->SetText(LocalizeExtention::GetFormat(
            "str_event_remaining_time", Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(std::max(seconds, 0))));
    });
    Events().CurOpenedEventIdx.Subscribe(disposables, [this](int) {
        if (!Events().isEnableEnter()) Hide();
    });
    Saved().PremiumPassProperty.OnChange(disposables, [this](bool) { ApplyPass(); });
}

void PageSeasonPass::OnShowBefore() {
    UIBase::OnShowBefore();
    ApplyPass();
}

void PageSeasonPass::OnDeactivate() {
    UIBase::OnDeactivate();
    disposables.Clear();
}

void PageSeasonPass::ApplyPass() {
    const bool eventMode = GameRoot::CurGameType() == GameType::Event;
    const bool pass = Saved().PremiumPassProperty.Value();
    EnterBtn->Object().SetActive(GameRoot::CurGameType() == GameType::Main);
    PurchaseBtn->Object().SetActive(eventMode && !pass);
    PassObj->SetActive(eventMode && pass);
    const auto etc = Morvasta::ShopEtc::GetData(PassEtc());
    PassPrice->SetText(etc ? ProjectUtility::GetInappPrice(etc->product_id) : std::string());
    PassSale->SetText(etc ? Format("{0}%", etc->show_off_value) : std::string());
    RefreshRows();
}

void PageSeasonPass::RefreshText() {
    if (Object().IsActive()) SetList(false);
}

void PageSeasonPass::OnClickPurchase() {
    Purchase(ShopSystem::InAppPurchaseLocation::seasonal);
}

void PageSeasonPass::Purchase(ShopSystem::InAppPurchaseLocation location) {
    const auto etc = Morvasta::ShopEtc::GetData(PassEtc());
    if (!etc || Saved().PremiumPassProperty.Value()) return;
    // The pass is granted whatever becomes of the page: the grant is bound to the game.
    GameRoot::ShopSystem().InappPurchase(etc->product_id, etc->idx, location, {GameRoot::Lifetime(), [] {
                                                                                   Saved().PremiumPassProperty = true;
                                                                                   GrantClearedPremiumRewards();
                                                                               }});
}

void PageSeasonPass::GrantClearedPremiumRewards() {
    const int cleared = MissionOrder();
    if (cleared < 1) return;
    const int theme = Events().CurOpenedEventTheme;
    for (const Morvasta::EventMissionData* row : Morvasta::ThemeMissions(theme)) {
        if (row->order > cleared) continue;
        Grant(row->premium_element_type, row->premium_element_idx, row->premium_element_grade,
              row->premium_element_count);
    }
    UserDataSystem& user = GameRoot::UserData();
    user.Save();
    LogEvent("m_season_pass",
             {{"stage", user.mainData->StageData.StageIdx},
              {"theme", theme},
              {"level", cleared},
              {"count", user.GetRecordCount(Config::RecordCountKeys::EventJoinCnt)},
              {"enter", user.GetRecordCount(Config::RecordCountKeys::EventJoinOnceCnt, theme)},
              {"tuto", user.GetRecordValue(Config::RecordKeys::SeasonalMissionClear, 9000) != -1 ? 1 : 0}});
    GameRoot::UISystem().OpenUI<PopupEventMissionClear>(
        {GameRoot::Lifetime(), [](PopupEventMissionClear& popup) { popup.ShowBuyPass(); }});
}

void PageSeasonPass::OnClickHide() {
    const int missions = EventSystem::MissionCount(Events().CurOpenedEventTheme);
    const bool themeDone = missions > 0 && MissionOrder() >= missions;
    if (!themeDone || !ProjectUtility::CheckNextTheme()) return Hide();
    if (Saved().PremiumPassProperty.Value()) {
        Hide();
        return ShowStageClear();
    }
    // Without the pass, what it would still pay comes first; the page waits beneath.
    GameRoot::UISystem().OpenUI<PopupEventClearPromo>(
        {this, [page = Ref<PageSeasonPass>(this)](PopupEventClearPromo& promo) {
             promo.Init(
                 [page](ShopSystem::InAppPurchaseLocation location) {
                     if (page) page->Purchase(location);
                 },
                 [page] {
                     if (page) page->Hide();
                     ShowStageClear();
                 });
         }});
}

void PageSeasonPass::ShowStageClear() {
    GameRoot::UISystem().OpenUI<PopupEventStageClear>(
        {}, {GameRoot::Lifetime(), [] {
                 GameRoot::UISystem().OpenUI<PageEventMap>(
                     {GameRoot::Lifetime(), [](PageEventMap& map) { map.OpenNextTheme(); }});
             }});
}

void PageSeasonPass::OnClickEnter() {
    if (!Events().isEnableEnter()) return;
    InGameSystem& flow = GameRoot::InGameSystem();
    if (flow.NextActionClear) std::exchange(flow.NextActionClear, {})();
    Hide();
    flow.ChangeInGameMode(GameType::Event, false,
                          {GameRoot::Lifetime(), [] { GameRoot::OneTimeEventSystem().CheckTip(); }});
}

void PageSeasonPass::OnClickMap() {
    GameRoot::UISystem().OpenUI<PageEventMap>();
}

void PageSeasonPass::OnClickContinuityInfo() {
    GameRoot::UISystem().OpenUI<PopupContinueInfo>({this, [](PopupContinueInfo& popup) { popup.Init(); }});
}

void PopupEventMissionClear::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("titleText", titleText);
    fields.Link("missionText", missionText);
    fields.Link("rewardList", rewardList);
    fields.Link("okBtn", okBtn);
}

void PopupEventMissionClear::OnCreate() {
    UIBase::OnCreate();
    okBtn->onClick.Add(this, [this] { Hide(); });
}

void PopupEventMissionClear::ShowClear() {
    const int order = MissionOrder();
    titleText->SetKey("str_event_mission_clear");
    const auto row = Morvasta::EventMission::GetData(Events().CurOpenedEventTheme, order);
    missionText->SetText(row ? ProjectUtility::GetEventMissionText(row->mission_stage, row->mission_type,
                                                                   row->mission_target, row->mission_count, false)
                             : std::string());
    ShowRewards(order, order, true, Saved().PremiumPassProperty.Value());
}

void PopupEventMissionClear::ShowBuyPass() {
    titleText->SetKey("str_event_pass_bought");
    missionText->SetKey("str_desc_event_pass_bought");
    ShowRewards(1, MissionOrder(), false, true);
}

void PopupEventMissionClear::ShowRewards(int fromOrder, int toOrder, bool normal, bool premium) {
    for (SceneObject* child : rewardList->Children()) child->Destroy();
    const auto add = [this](int type, int idx, int grade, int count) {
        if (type < 0) return;
        SceneObject& cell = Templates::Instantiate("Widgets/ItemArticle", rewardList.Get());
        if (auto* article = cell.Get<ItemArticle>()) article->Set(type, idx, grade, BigInt(count));
    };
    for (const Morvasta::EventMissionData* row : Morvasta::ThemeMissions(Events().CurOpenedEventTheme)) {
        if (row->order < fromOrder || row->order > toOrder) continue;
        if (normal)
            add(row->normal_element_type, row->normal_element_idx, row->normal_element_grade,
                row->normal_element_count);
        if (premium)
            add(row->premium_element_type, row->premium_element_idx, row->premium_element_grade,
                row->premium_element_count);
    }
}
