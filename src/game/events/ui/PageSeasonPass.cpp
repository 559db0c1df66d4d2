/*
 * Draws the season pass: a ladder of missions, each with a normal and a premium reward, plus the
 * popup that lists what was won. What a row shows comes from three sources: the open theme, the
 * saved mission order and the saved premium flag. SetList rebuilds the ladder and subscribes to
 * the event's clock and the pass; OnShowBefore then sets buttons, ticks and dims, so SetList has
 * to come first for a mission just cleared to be animated. Buying the pass sets the saved flag,
 * pays the premium rewards of missions already cleared and opens the popup. Closing the page after
 * the last mission leads on to the event map.
 */
#include "game/events/ui/PageSeasonPass.h"

#include <algorithm>
#include <cmath>

#include "core/Format.h"
#include "core/Log.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/data/tables/StageTables.h"
#include "game/events/EventSystem.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/events/ui/EventNotices.h"
#include "game/events/ui/PageContinuePackage.h"
#include "game/events/ui/PageEventMap.h"
#include "game/events/ui/PopupEventLastMessage.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/guests/ui/PageUniqueCustomer.h"
#include "game/guests/ui/SeasonalGuestOffer.h"
#include "game/progression/Economy.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/tutorial/TutorialRegister.h"
#include "game/ui/framework/UIBaseAdBanner.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/Toasts.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(ItemSeasonPass);
REGISTER_COMPONENT(PageSeasonPass);
REGISTER_COMPONENT(PopupEventMissionClear);

namespace {

using Morvasta::EventSystem;

/// A change in the bottom banner's room smaller than this leaves the page's foot where it is.
constexpr float kBannerRoomSlack = 0.5f;

EventSystem& Events() {
    return GameRoot::EventSystem();
}

EventData& Saved() {
    return *GameRoot::UserData().userEventData;
}

// The order of the last mission cleared, counted from 1; 0 means none yet. A row counts as cleared
// when its own order is at or below this, so with 3 here rows 1 to 3 are cleared and row 4 is the
// one in play.
int MissionOrder() {
    return Saved().MissionOrderProperty.Value();
}

/// The pause between the page's ticks and the offer of the theme's guest.
constexpr float kUniqueCustomerOfferDelay = 0.7f;
/// The next mission's dim lifts a moment after the page shows a mission just cleared.
constexpr float kDimFadeDelay = 2.0f;
constexpr float kDimFadeSeconds = 0.5f;
// Shared by the tick's pop, the filling segment and both steps of the lock's animation, which
// therefore lasts 0.7 seconds in total.
constexpr float kCheckPopSeconds = 0.35f;
/// The mark of a mission of the whole stage rather than of one machine.
constexpr const char* kWholeStageIcon = "Dynamic_Icon_EventQuest08";

// The tutorial theme sells its pass as a product of its own. Price, discount and purchase all go
// through here, so what is shown and what is charged come from the same shop row.
int PassEtc() {
    return Events().CurOpenedEventTheme == EventSystem::TutorialEventTheme ? PageSeasonPass::kTutorialPassEtc
                                                                           : PageSeasonPass::kPassEtc;
}

// A negative type marks a mission without a reward on that side, and nothing is paid for it.
// ShowRewards applies the same test, which keeps the popup in step with what was granted.
void Grant(int type, int idx, int grade, int count) {
    if (type < 0) return;
    ProjectUtility::SetRewardWithCostume(type, idx, grade, BigInt(count), 0);
}

}  // namespace

void ItemSeasonPass::Describe(Fields& fields) {
    fields.Link("orderText", orderText);
    fields.Link("missionText", missionText);
    fields.Link("targetIcon", targetIcon);
    fields.Link("progressObj", progressObj);
    fields.Link("progressFill", progressFill);
    fields.Link("normalReward", normalReward);
    fields.Link("premiumReward", premiumReward);
    fields.Link("normalCheck", normalCheck);
    fields.Link("premiumCheck", premiumCheck);
    fields.Link("premiumLock", premiumLock);
    fields.Link("dim", dim);
}

// Fills the row from the mission table and puts its marks back to neutral. Rows are reused between
// themes, so ticks and dim left by an earlier mission have to go; Refresh or ShowCleared then sets
// them from the save.
void ItemSeasonPass::Set(int missionOrder) {
    order = missionOrder;
    const auto row = Morvasta::EventMission::GetData(Events().CurOpenedEventTheme, order);
    if (!row) return;
    orderText->SetText(std::to_string(order));
    missionText->SetText(ProjectUtility::GetEventMissionText(row->mission_stage, row->mission_type, row->mission_target,
                                                             row->mission_count, false));
    // The dish of the machine that the mission names, or the whole stage's mark for a mission of every machine.
    const int theme = Events().CurOpenedEventTheme;
    // The theme leads to its stage, the stage and the mission's target to a machine, and the
    // machine to its dish. Each lookup may come back empty and passes null on, in which case the
    // icon falls back to the whole stage's mark.
    const auto stage = Morvasta::StageSet::Find([theme](const auto& set) { return set.region == theme; });
    const auto machine = stage ? Morvasta::StageMachine::GetData(stage->stage, row->mission_target) : nullptr;
    const auto food = machine ? Morvasta::Food::GetData(machine->menu_idx) : nullptr;
    // Compares by range: AllMachineLevel and every mission type numbered after it count as
    // missions of the whole stage. A new type for a single machine has to be numbered below it to
    // get its dish as icon.
    const bool wholeStage = row->mission_type >= static_cast<int>(EventSystem::E_EventMission::AllMachineLevel);
    targetIcon->SetSprite(wholeStage || !food ? Config::GetDynamicImg(kWholeStageIcon)
                                              : Config::GetFoodImage(food->icon));
    targetIcon->Object().SetActive(true);
    normalReward->Set(row->normal_element_type, row->normal_element_idx, row->normal_element_grade,
                      BigInt(row->normal_element_count));
    premiumReward->Set(row->premium_element_type, row->premium_element_idx, row->premium_element_grade,
                       BigInt(row->premium_element_count));
    // The segment joins a row to the one before it, which the first row does not have.
    progressObj->SetActive(order > 1);
    SetDim(false);
    SetNormalCheck(false);
    SetPremiumCheck(false);
    premiumLock->SetActive(false);
    UpdatePremiumPass();
}

void ItemSeasonPass::Refresh() {
    UpdateDim(false);
    UpdateNormalCheck(false);
    UpdatePremiumCheck(false);
    UpdatePremiumPass();
    UpdateProgressCheck(false);
}

// Sets the lock and the tap on the premium reward together. Without the pass a tap explains that
// it has to be bought; with it the empty callback takes that message away again.
void ItemSeasonPass::UpdatePremiumPass() {
    const bool pass = Saved().PremiumPassProperty.Value();
    premiumLock->SetActive(!pass);
    premiumReward->SetClickCB(pass ? Callback<>{} : Callback<>{this, [] { ShowToastMsg(); }});
}

void ItemSeasonPass::ShowToastMsg() {
    GameRoot::UISystem().OpenUI<PopupToastmessage>(
        {GameRoot::Lifetime(), [](PopupToastmessage& toast) { toast.ShowPassBuy(); }});
}

void ItemSeasonPass::SetDim(bool on) {
    dim->SetActive(on);
}

// Chooses the row's dim from the save, or with `ani` shows it first and then lets it fade. In the
// main game no row is dimmed. Otherwise the mission in play stays clear and those after it are
// dark: with 3 cleared, row 4 gives 4 < 4 and is clear, row 5 gives 4 < 5 and is dimmed.
void ItemSeasonPass::UpdateDim(bool ani) {
    // A fade from an earlier call may still be waiting out its delay, and would otherwise run on
    // over the state set here.
    Tweens::Kill(dim);
    if (GameRoot::CurGameType() == GameType::Main) {
        Tweens::Fade(dim, 0, 0);
        return SetDim(false);
    }
    // An earlier fade can have left the dim transparent. Its opacity is restored first, or
    // switching the object on would show nothing.
    Tweens::Fade(dim, 1, 0);
    if (ani) {
        SetDim(true);
        // The wait and the fade add up to 2.5 seconds. The object stays active afterwards and is
        // merely transparent.
        Tweens::Fade(dim, 0, kDimFadeSeconds).SetDelay(kDimFadeDelay);
        return;
    }
    SetDim(MissionOrder() + 1 < order);
}

void ItemSeasonPass::SetNormalCheck(bool on) {
    normalCheck->SetActive(on);
}

void ItemSeasonPass::SetPremiumCheck(bool on) {
    premiumCheck->SetActive(on);
}

// Starts from nothing and overshoots a little before settling at full size. The check must already
// be switched on by the caller, since this changes its scale alone.
void ItemSeasonPass::PopIn(const Ref<SceneObject>& check) {
    check->SetLocalScale({0, 0});
    Tweens::Scale(check, 1.0f, kCheckPopSeconds).SetEase(Ease::OutBack);
}

void ItemSeasonPass::UpdateNormalCheck(bool ani) {
    const bool cleared = MissionOrder() >= order;
    SetNormalCheck(cleared);
    if (ani && cleared) PopIn(normalCheck);
}

// Takes both a cleared mission and the pass, so a purchase can tick several rows at once while a
// mission cleared without the pass leaves this side empty.
void ItemSeasonPass::UpdatePremiumCheck(bool ani) {
    const bool shown = MissionOrder() >= order && Saved().PremiumPassProperty.Value();
    SetPremiumCheck(shown);
    if (ani && shown) PopIn(premiumCheck);
}

void ItemSeasonPass::UpdateProgressCheck(bool ani) {
    const bool cleared = MissionOrder() >= order;
    progressFill->SetActive(cleared);
    if (!cleared || !ani) return;
    // The segment fills up from the row before.
    progressFill->fillAmount = 0;
    Tweens::Value(0, 1, kCheckPopSeconds, {this, [this](float fill) { progressFill->fillAmount = fill; }});
}

// Swells the lock and fades it out after a purchase. By then ApplyPass has already hidden the lock
// through UpdatePremiumPass, so it is switched on again for the length of the animation.
void ItemSeasonPass::PlayUnlockAni() {
    premiumLock->SetActive(true);
    Tweens::Sequence(this)
        .Append(Tweens::Scale(premiumLock, 1.5f, kCheckPopSeconds).SetEase(Ease::OutBack))
        .Append(Tweens::Fade(premiumLock, 0, kCheckPopSeconds))
        .OnComplete({this, [this] {
                         // Scale and opacity go back to normal before the lock is hidden. The same
                         // object is shown again for a theme without the pass, and would otherwise
                         // come up enlarged and invisible.
                         Tweens::Scale(premiumLock, 1.0f, 0);
                         Tweens::Fade(premiumLock, 1, 0);
                         UpdatePremiumPass();
                     }});
}

// The fade belongs to the dim and not to the row, and it can still be waiting when the row goes.
void ItemSeasonPass::OnDestroy() {
    Tweens::Kill(dim);
}

void PageSeasonPass::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("EnterBtn", EnterBtn);
    fields.Link("PurchaseBtn", PurchaseBtn);
    fields.Link("MapBtn", MapBtn);
    // Optional parts can be absent from the page's template, so each use of them is behind a null
    // check. Keep that check in new code that touches them.
    fields.OptionalLink("ContinuityInfoBtn", ContinuityInfoBtn);
    fields.Link("SeasonalName", SeasonalName);
    fields.Link("SeasonalRemainTime", SeasonalRemainTime);
    fields.Link("MissionStatusText", MissionStatusText);
    fields.Link("PassPrice", PassPrice);
    fields.Link("PassSale", PassSale);
    fields.Link("PassObj", PassObj);
    fields.Link("list", list);
    fields.OptionalLink("objUnique", objUnique);
    fields.OptionalLink("objUniquePointComplete", objUniquePointComplete);
    fields.Link("premiumIcon", premiumIcon);
    fields.Link("premiumPassRoot", premiumPassRoot);
    fields.Link("continuityInfoObj", continuityInfoObj);
    fields.Link("continuityDisableImg", continuityDisableImg);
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
    // From here on a change of language reaches the page through RefreshText.
    GameRoot::UISystem().AddLocalizeRefresh(this);
}

// Matches the rows to the theme's missions. The pool grows but does not shrink: after a theme of
// 20 missions, one of 15 leaves the last five rows inactive. That is why the loops over the rows
// elsewhere skip inactive ones.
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

// Runs after ApplyPass has drawn every active row in its final state, and takes back what is to be
// animated. With 3 missions cleared, row 3 pops its ticks and fills its segment, row 4 is dimmed
// again so that the dim can lift, and the others are drawn at rest.
void PageSeasonPass::ShowCleared() {
    // The mission just cleared ticks its rewards and its segment; the next one's dim lifts a moment later.
    const int cleared = MissionOrder();
    ItemSeasonPass* next = nullptr;
    for (const Ref<ItemSeasonPass>& row : rows) {
        if (!row || !row->Object().IsActive()) continue;
        const bool just = row->Order() == cleared;
        if (row->Order() == cleared + 1) {
            row->SetDim(true);
            next = row.Get();
        } else {
            row->UpdateDim(false);
        }
        if (just) {
            row->SetNormalCheck(false);
            row->SetPremiumCheck(false);
        }
        row->UpdateNormalCheck(just);
        row->UpdatePremiumCheck(just);
        row->UpdateProgressCheck(just);
        row->UpdatePremiumPass();
    }
    // Stays null after the theme's last mission, as no row follows it.
    if (next) next->UpdateDim(true);
}

void PageSeasonPass::RefreshRows() {
    for (const Ref<ItemSeasonPass>& row : rows) {
        if (row && row->Object().IsActive()) row->Refresh();
    }
}

// Rebuilds the page for the open theme and renews its subscriptions. `missionClear` is kept for
// OnShowBefore, which plays the clearing animation when it is set. It can be called repeatedly,
// and RefreshText does so while the page is open.
void PageSeasonPass::SetList(bool missionClear) {
    bShowCheckEffect = missionClear;
    DrawLadder();
    const int missions = EventSystem::MissionCount(Events().CurOpenedEventTheme);
    if (missions > 0) {
        // The theme's first mission decides for the whole ladder whether there is a premium side.
        // The count is checked beforehand because front() needs at least one mission.
        const bool premium = Morvasta::ThemeMissions(Events().CurOpenedEventTheme).front()->premium_element_idx > 0;
        premiumIcon->SetActive(premium);
        premiumPassRoot->SetActive(premium);
    }
    // The count is capped at the number of missions: an order of 12 in a theme of 10 reads 10/10.
    MissionStatusText->SetText(Format("{0}/{1}", std::min(MissionOrder(), missions), missions));
    // The theme's own guest: its banner, and once every mission is cleared, its invite a moment later.
    const int theme = Events().CurOpenedEventTheme;
    if (uniqueCustomerBannerNum != theme) {
        LoadUniqueCustomerBanner(theme);
    } else if (objUniqueCustomerBanner) {
        objUniqueCustomerBanner->RedrawEventInfo(true);
    }
    if (objUniquePointComplete) {
        // The theme's guest is looked up under the theme's number plus one, so theme 3 asks for
        // guest 4. The other lookups of the guest on this page use the same offset.
        objUniquePointComplete->SetActive(GameRoot::UserData().UniqueCustomerData.IsUniqueCustomer(theme + 1));
    }
    // With every mission cleared, closing is blocked for the 0.7 seconds until the guest is
    // offered, or the player could leave before the offer. A second call in that time leaves the
    // running wait alone and does not start it over.
    if (missions > 0 && MissionOrder() >= missions && !uniqueCustomerOffer.IsRunning()) {
        closeBtn->SetInteractable(false);
        uniqueCustomerOffer =
            GameRoot::WaitTimeAndCallback(kUniqueCustomerOfferDelay, {this, [this] { ShowUniqueCustomerPopup(); }});
    }
    const auto map = Morvasta::EventMap::GetData(Events().CurOpenedEventTheme);
    SeasonalName->SetText(map ? LocalizeExtention::GetString(map->name) : std::string());
    // Drops the subscriptions of an earlier call first; without this each redraw would add another
    // set and the page would react several times to one change.
    disposables.Clear();
    Events().EventTimeProperty.Subscribe(disposables, [this](int seconds) {
        SeasonalRemainTime->SetText(LocalizeExtention::GetFormat(
            "str_event_remaining_time", Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(std::max(seconds, 0))));
    });
    // Closes the page by itself once the open event changes to one that cannot be entered.
    Events().CurOpenedEventIdx.Subscribe(disposables, [this](int) {
        if (!Events().isEnableEnter()) Hide();
    });
    Saved().PremiumPassProperty.OnChange(disposables, [this](bool pass) {
        // Comes before the lock animations: it redraws the rows with their locks hidden, and
        // PlayUnlockAni then brings each lock back to fade it. The other way round, the redraw
        // would cut the locks off as they start.
        ApplyPass();
        if (!pass) return;
        for (const Ref<ItemSeasonPass>& row : rows) {
            if (row && row->Object().IsActive()) row->PlayUnlockAni();
        }
    });
}

void PageSeasonPass::OnShowBefore() {
    UIBase::OnShowBefore();
    // Draws the rows at rest. ShowCleared has to follow, since this would overwrite the dim and
    // ticks it sets up.
    ApplyPass();
    if (bShowCheckEffect) ShowCleared();
    const bool continued = Saved().buyContinue;
    continuityDisableImg->SetActive(!continued);
    // These are the themes of the event map and hide the member of the same name, which holds the
    // ladder's rows. The note on continuing goes away for the first theme on the map, as long as
    // the continuation is not bought and no failure to continue is on record.
    const auto rows = Morvasta::EventMap::DataList();
    if (!continued && !rows.empty() && rows.front().theme == Events().CurOpenedEventTheme &&
        GameRoot::UserData().GetRecordValue(Config::RecordKeys::EventNonContinuityFailed) <= 0) {
        continuityInfoObj->SetActive(false);
    }
}

void PageSeasonPass::OnFrame() {
    FollowBottomBanner();
}

// Lifts the foot of the page's body by the room the bottom banner takes, checked each frame
// because the banner can come and go while the page is open.
void PageSeasonPass::FollowBottomBanner() {
    if (!body) {
        body = Object().FindDescendant("Body");
        if (!body || !body->Parent()) return;
        // The foot as laid out in the template, taken before any shift. The room is added to this
        // value and not to the current one, so shifts do not pile up: a foot at 20 goes to 120 for
        // a room of 100, and back to 20 when the room is 0.
        bodyFoot = body->OffsetMin();
    }
    const float room = Morvasta::AdBannerChecks::BottomBannerRoom(*body->Parent());
    if (std::abs(room - bottomBannerRoom) < kBannerRoomSlack) return;
    bottomBannerRoom = room;
    body->SetOffsets({bodyFoot.x, bodyFoot.y + room}, body->OffsetMax());
    LayoutElement::RebuildNow(*body);
}

void PageSeasonPass::OnDeactivate() {
    UIBase::OnDeactivate();
    disposables.Clear();
    // Stopping the wait also stops the call that would have freed the close button, so the button
    // is freed here. Otherwise the page could come back with no way to close it.
    uniqueCustomerOffer.Stop();
    closeBtn->SetInteractable(true);
}

void PageSeasonPass::OnDestroy() {
    ReleaseUniqueCustomerBanner();
    UIBase::OnDestroy();
}

// Replaces the guest's banner with the one for `theme`. The number is stored before the template
// is looked up, so a theme without a banner is logged once and not tried again by each redraw of
// the same theme.
void PageSeasonPass::LoadUniqueCustomerBanner(int theme) {
    ReleaseUniqueCustomerBanner();
    uniqueCustomerBannerNum = theme;
    if (objUniquePointComplete) {
        objUniquePointComplete->SetActive(GameRoot::UserData().UniqueCustomerData.IsUniqueCustomer(theme + 1));
    }
    const std::string banner = ItemUniqueCustomerBanner::TemplateOf(theme);
    if (!objUnique || !Templates::Exists(banner)) {
        Log::Error("the season pass has no banner " + banner);
        return;
    }
    objUniqueCustomerBanner = Templates::Instantiate(banner, objUnique.Get()).Get<ItemUniqueCustomerBanner>();
    if (!objUniqueCustomerBanner) return;
    objUniqueCustomerBanner->SetInfo(theme, true, 0);
    if (objUniqueCustomerBanner->Object().ChildCount() > 0) {
        // Marks the banner's first child as a target for the tutorial, which is done here because
        // the banner is created at run time.
        objUniqueCustomerBanner->Object().Child(0).GetOrAdd<TutorialRegister>().AddData(
            TutorialIdent::PageSeasonPass_Customer);
    }
    objUnique->SetActive(true);
}

void PageSeasonPass::ReleaseUniqueCustomerBanner() {
    if (!objUniqueCustomerBanner) return;
    objUniqueCustomerBanner->Object().Destroy();
    objUniqueCustomerBanner = nullptr;
    uniqueCustomerBannerNum = 0;
}

// The end of the wait started in SetList. The close button is freed before anything else, so that
// none of the early ways out leaves it blocked. A guest the player already has is not offered
// again.
void PageSeasonPass::ShowUniqueCustomerPopup() {
    closeBtn->SetInteractable(true);
    if (!Object().IsActiveInHierarchy() || !objUnique || !objUnique->IsActive()) return;
    const int theme = Events().CurOpenedEventTheme;
    if (!GameRoot::UserData().UniqueCustomerData.IsUniqueCustomer(theme + 1)) {
        GameRoot::UISystem().OpenUI<PopupUniqueCustomerAds>(
            {this, [this, theme](PopupUniqueCustomerAds& popup) {
                 popup.Init(PopupUniqueCustomerAds::kFromSeasonPass, theme, {this, [this, theme] {
                                                                                 if (objUniqueCustomerBanner)
                                                                                     objUniqueCustomerBanner->SetInfo(
                                                                                         theme, true, 0);
                                                                             }});
             }});
    }
    if (objUniquePointComplete) objUniquePointComplete->SetActive(true);
}

// Shows the buttons that fit the mode. The main game offers the way into the event; inside the
// event it is either the purchase or, once bought, the mark of the pass. Without a shop row the
// price and discount stay blank.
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

// Does nothing without a shop row or when the pass is already owned, so the offer made on closing
// cannot buy it a second time. `location` tells the shop which of the page's two offers was used.
void PageSeasonPass::Purchase(ShopSystem::InAppPurchaseLocation location) {
    const auto etc = Morvasta::ShopEtc::GetData(PassEtc());
    if (!etc || Saved().PremiumPassProperty.Value()) return;
    // The pass is granted whatever becomes of the page: the grant is bound to the game.
    GameRoot::ShopSystem().InappPurchase(etc->product_id, etc->idx, location, {GameRoot::Lifetime(), [] {
                                                                                   // The flag is set ahead of the rewards, so the page
                                                                                   // has switched to its bought state by the time the
                                                                                   // popup opens over it.
                                                                                   Saved().PremiumPassProperty = true;
                                                                                   GrantClearedPremiumRewards();
                                                                               }});
}

// Pays what the premium side owes for missions cleared before the purchase. With 3 cleared, the
// premium rewards of missions 1 to 3 are paid in one go; with none cleared nothing is owed, and no
// popup opens.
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

// Chooses where closing leads. An unfinished theme just closes, and so does a finished one with no
// next theme, after the farewell. A finished theme with a next one goes on to the stage clear
// popup, directly with the pass or by way of the offer without it.
void PageSeasonPass::OnClickHide() {
    const int missions = EventSystem::MissionCount(Events().CurOpenedEventTheme);
    const bool themeDone = missions > 0 && MissionOrder() >= missions;
    if (!themeDone || !ProjectUtility::CheckNextTheme()) {
        // The season's last theme finished: said once a season.
        if (themeDone) PopupEventLastMessage::ShowOnce();
        return Hide();
    }
    if (Saved().PremiumPassProperty.Value()) {
        Hide();
        return ShowStageClear(true);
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
                     ShowStageClear(false);
                 });
         }});
}

// Needs no page: its callbacks are bound to the game, because the page has been hidden before this
// runs. The map is opened from the stage clear popup's callback rather than along with the popup.
void PageSeasonPass::ShowStageClear(bool withPass) {
    GameRoot::UISystem().OpenUI<PopupEventStageClear>(
        {},
        {GameRoot::Lifetime(), [withPass] {
             GameRoot::UISystem().OpenUI<PageEventMap>({GameRoot::Lifetime(), [withPass](PageEventMap& map) {
                                                            // Without the pass the map keeps the way in it had.
                                                            if (withPass)
                                                                map.Init(ProjectUtility::EventEnterType::event_clear);
                                                            // Comes after Init, so that the way in is already
                                                            // known to the map when it moves on.
                                                            map.OpenNextTheme();
                                                        }});
         }});
}

void PageSeasonPass::OnClickEnter() {
    if (!Events().isEnableEnter()) return;
    InGameSystem& flow = GameRoot::InGameSystem();
    // The pending action is taken out before it is run. It therefore runs once, and a new one set
    // during the call is not wiped afterwards.
    if (flow.NextActionClear) std::exchange(flow.NextActionClear, {})();
    Hide();
    // The callback is bound to the game, since the page is already hidden when the change of mode
    // finishes.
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

// For the mission just cleared: the range is that single order, and its premium reward is listed
// when the pass is owned.
void PopupEventMissionClear::ShowClear() {
    const int order = MissionOrder();
    titleText->SetKey("str_event_mission_clear");
    const auto row = Morvasta::EventMission::GetData(Events().CurOpenedEventTheme, order);
    missionText->SetText(row ? ProjectUtility::GetEventMissionText(row->mission_stage, row->mission_type,
                                                                   row->mission_target, row->mission_count, false)
                             : std::string());
    ShowRewards(order, order, true, Saved().PremiumPassProperty.Value());
}

// Lists the premium rewards of mission 1 up to the last one cleared, the same range that
// GrantClearedPremiumRewards has just paid. The popup itself grants nothing.
void PopupEventMissionClear::ShowBuyPass() {
    titleText->SetKey("str_event_pass_bought");
    missionText->SetKey("str_desc_event_pass_bought");
    ShowRewards(1, MissionOrder(), false, true);
}

// Lists the rewards of the missions from `fromOrder` to `toOrder`, both included, with a mission's
// normal reward ahead of its premium one. Cells of an earlier showing are removed first, or they
// would stand beside the new ones.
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
