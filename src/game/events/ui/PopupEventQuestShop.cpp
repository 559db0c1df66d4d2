/*
 * Gives the player quest points for watching ads or spending gems, and lets them pick one costume
 * as a reward. The shop redraws itself from the save and the event system: the day's ad count, the
 * time of the last ad and the QuestAdOn flag together decide the button, the countdown and the
 * size of the next reward. Its subscriptions live in one scope, filled on each show and emptied on
 * deactivation. The costume list must be set up through Init before it is used; a choice then
 * packs its terms by value and hands them to a static grant, so that paying out does not depend on
 * the list still being there.
 */
#include "game/events/ui/PopupEventQuestShop.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/Time.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ads/MvMaxProp.h"
#include "game/ads/NoAds.h"
#include "game/collection/ui/ItemCostume.h"
#include "game/data/ConfigSprites.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/events/EventSystem.h"
#include "game/events/ui/PopupEventQuest.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/ResetTime.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/PluginSystem.h"
#include "game/shop/ShopCash.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/ShopContentsCash.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HudTopComponent.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(PopupEventQuestShop);
REGISTER_COMPONENT(PopupEventQuestRewardList);

namespace {

constexpr int kPoint = static_cast<int>(Config::CurrencyID::EventQuestPoint);
constexpr int kCurrency = static_cast<int>(Config::RewardType::Currency);
constexpr int kCostume = static_cast<int>(Config::RewardType::Costume);
constexpr double kRefreshSeconds = 1;
/// The gem pack offered here: the first of at least this many gems whose double purchases are left.
constexpr int kGemPackLeast = 1400;

// Counts the ads already rewarded today, so the next ad to be paid is this number plus 1.
int AdsToday() {
    return GameRoot::UserData().GetRecordCount(Config::RecordCountKeys::EventQuestShopAdCount);
}

int AdLimit() {
    return Morvasta::Define::Value("event_quest_coin_ad_count");
}

/// The points of the day's n-th ad, from 1.
int AdPoints(int n) {
    // The ad's number is pasted behind a fixed 0, so n = 3 reads event_quest_coin_ad_value_03.
    // Raising the daily limit therefore needs a matching key for each added ad.
    return Morvasta::Define::Value(Format("event_quest_coin_ad_value_0{0}", n));
}

}  // namespace

// The shop

void PopupEventQuestShop::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("hudTopComponent", hudTopComponent);
    fields.Link("pointText", pointText);
    fields.Link("adBtn", adBtn);
    fields.Link("adIcon", adIcon);
    fields.Link("adText", adText);
    fields.Link("adReward", adReward);
    fields.Link("coolObj", coolObj);
    fields.Link("coolText", coolText);
    fields.Link("adReddot", adReddot);
    fields.Link("gemBtn", gemBtn);
    fields.Link("gemReward", gemReward);
    fields.Link("gemCost", gemCost);
    fields.Link("gemPackObj", gemPackObj);
    fields.Link("gemPack", gemPack);
}

void PopupEventQuestShop::OnCreate() {
    UIBase::OnCreate();
    adBtn->onClick.Add(this, &PopupEventQuestShop::OnClickAdBtn);
    gemBtn->onClick.Add(this, &PopupEventQuestShop::OnClickGemBtn);
    gemPack->clickAction = {this, &PopupEventQuestShop::OnClick_BuyPack};
}

// The scope is emptied before anything subscribes, so showing the shop again does not leave two
// handlers on the same property.
void PopupEventQuestShop::OnShowBefore() {
    UIBase::OnShowBefore();
    disposables.Clear();
    hudTopComponent->Binding(false);
    Morvasta::EventSystem& events = GameRoot::EventSystem();
    // The points and prices belong to the running event, so a change of the event index closes the
    // shop.
    events.CurOpenedEventIdx.OnChange(disposables, [this](const int&) {
        disposables.Clear();
        Hide();
    });
    GameRoot::UserData().userEventData->QuestPoint.Subscribe(
        disposables, [this](int points) { pointText->SetText(std::to_string(points)); });
    events.QuestAdOn.Subscribe(disposables, [this](bool on) { SetAdBtn(on); });
    SetRemainText();
    // RefreshAd switches the button off when the day's ads are used up but does not switch it on;
    // that is left to the QuestAdOn subscription above.
    RefreshAd();
    RefreshGem();
    CheckGemPack();
}

void PopupEventQuestShop::OnFrame() {
    UIBase::OnFrame();
    // Gathers unscaled frame time and redraws the countdown once more than a second has built up.
    // The surplus is dropped rather than carried over: with frames of 0.3 s the redraw comes at
    // 1.2 s and counting restarts from 0.
    deltaTime += Time::UnscaledDelta();
    if (deltaTime <= kRefreshSeconds) return;
    deltaTime = 0;
    SetRemainText();
}

void PopupEventQuestShop::OnDeactivate() {
    UIBase::OnDeactivate();
    Clear();
}

void PopupEventQuestShop::OnDestroy() {
    Clear();
    UIBase::OnDestroy();
}

// Runs from both OnDeactivate and OnDestroy, so it may run twice for one popup and must stay
// harmless the second time.
void PopupEventQuestShop::Clear() {
    hudTopComponent->Unbinding();
    disposables.Clear();
}

// Works out when the next ad may come. While ads are left today that is the last ad's time plus
// the cooldown; after the last one it is the reset that follows that ad. With a cooldown of 600 s
// and an ad at 10:00:00, at 10:04:00 the label is given 360 seconds.
void PopupEventQuestShop::SetRemainText() {
    const DateTime last = GameRoot::UserData().userEventData->AdPointTime;
    const DateTime next = AdsToday() < AdLimit()
                              ? last.AddSeconds(Morvasta::Define::Value("event_quest_coin_ad_cooltime"))
                              : ProjectUtility::GetNextResetTime(last);
    const DateTime now = TimeSystem::GetCurTime();
    // Once the moment has come the countdown is hidden, and its text is left alone so that no zero
    // or negative time is formatted.
    coolObj->SetActive(next > now);
    if (next > now) {
        coolText->SetText(
            Morvasta::MvUtility::GetTimeStringFormattingLong(static_cast<int>((next - now).TotalSeconds())));
    }
}

// Shows the ads left and the reward of the next one. With a limit of 3 and 1 ad seen it reads "2 /
// 3" with the points of ad 2; with 3 seen it reads "0 / 3", keeps the points of ad 3, since no
// fourth value is to be looked up, and turns the button off.
void PopupEventQuestShop::RefreshAd() {
    const int count = AdsToday();
    const int limit = AdLimit();
    adText->SetText(Format("{0} / {1}", limit - count, limit));
    if (count < limit) {
        adReward->Set(kCurrency, kPoint, -1, BigInt(AdPoints(count + 1)));
    } else {
        adReward->Set(kCurrency, kPoint, -1, BigInt(AdPoints(limit)));
        SetAdBtn(false);
    }
}

// Reads the same two table values that OnClickGemBtn charges and pays, so the offer on display
// matches the trade. Change the keys in both places together.
void PopupEventQuestShop::RefreshGem() {
    gemReward->Set(kCurrency, kPoint, -1, BigInt(Morvasta::Define::Value("event_quest_coin_reward_value")));
    gemCost->SetText(std::to_string(Morvasta::Define::Value("event_quest_gem_cost")));
}

// Takes the first fitting row in table order, not the smallest or the best. If rows of 500, 1400
// and 3000 gems stand in that order and the 1400 one has no double purchase left, the 3000 one is
// offered; if none fits, the whole cell is hidden.
void PopupEventQuestShop::CheckGemPack() {
    for (const Morvasta::ShopCurrencyData& row : Morvasta::ShopCurrency::DataList()) {
        if (row.gem_count < kGemPackLeast) continue;
        if (ProjectUtility::GetShopCashPromotionCount(row.product_id, row.double_chance_count) < 1) continue;
        gemPackObj->SetActive(true);
        gemPack->Init(row.idx);
        return;
    }
    gemPackObj->SetActive(false);
}

void PopupEventQuestShop::OnClick_BuyPack(int packIdx, Vec2) {
    // CheckGemPack goes along as a callback, so that the cell can move on to another pack or
    // vanish once a double purchase has been used.
    ProjectUtility::PurchaseShopCash(packIdx, ShopSystem::InAppPurchaseLocation::eventquest, Object().Position(),
                                     {this, &PopupEventQuestShop::CheckGemPack}, {}, false);
}

void PopupEventQuestShop::SetAdBtn(bool isOn) {
    // The event system's flag alone is not enough: it may be on while the day's ads are used up,
    // so the limit is tested here again for every caller.
    const bool on = isOn && AdsToday() < AdLimit();
    adBtn->SetInteractable(on);
    adReddot->SetActive(on);
    if (on) {
        ProjectUtility::CheckNoAdsLite(adIcon.Get(), nullptr);
    } else {
        // While no ad can be taken the plain ad icon is put back, replacing whatever
        // CheckNoAdsLite made of it earlier.
        adIcon->SetSprite(Config::GetHUDImage("HUD_Icon_BottomAds"));
    }
}

void PopupEventQuestShop::OnClickAdBtn() {
    // Tests flag and limit at the moment of the tap instead of relying on the button's last drawn
    // state.
    if (!GameRoot::EventSystem().QuestAdOn.Value() || AdsToday() >= AdLimit()) return;
    // The points are the ad's reward: they come even when the shop closed while the ad played.
    const Vec2 from = adBtn->Object().Parent()->Position();
    GameRoot::PluginSystem().ADProp.ShowRewardedGrant(
        MvMaxProp::AdRewardType::EventQuest,
        [from] {
            // The count is read when the reward is granted, not when the button was tapped. With 1
            // ad counted, this one pays the points of ad 2 and stores 2.
            const int count = AdsToday();
            ProjectUtility::PlayGoodsEffect(from, kCurrency, kPoint, -1, BigInt(AdPoints(count + 1)));
            UserDataSystem& user = GameRoot::UserData();
            // SetRemainText measures both the cooldown and the next reset from this time, so it
            // has to be written with every granted ad.
            user.userEventData->AdPointTime = TimeSystem::GetCurTime();
            GameRoot::EventSystem().QuestAdOn = false;
            user.SetRecordCount(Config::RecordCountKeys::EventQuestShopAdCount, count + 1);
            user.Save();
            // Logs the count from before this ad, so the first ad of a day is logged as 0.
            LogStageEvent("m_paw_coin_ads", {{"type", count}});
        },
        {this, [this] {
             // Redrawing touches the popup's widgets, so it is bound to the popup and kept apart
             // from the grant. SetRemainText is called at once so that the countdown need not wait
             // for the next tick of OnFrame.
             RefreshAd();
             SetRemainText();
         }});
}

void PopupEventQuestShop::OnClickGemBtn() {
    const int gems = Morvasta::Define::Value("event_quest_gem_cost");
    const int points = Morvasta::Define::Value("event_quest_coin_reward_value");
    UserDataSystem& user = GameRoot::UserData();
    if (!ProjectUtility::CheckCost(kCurrency, static_cast<int>(Config::CurrencyID::Cash), BigInt(gems))) {
        // Passes on the missing amount, not the price: with a cost of 100 and 30 gems in hand it
        // asks for 70.
        ProjectUtility::InsufficientGem(gems - user.Cash.Value(), ShopSystem::InAppPurchaseLocation::eventquest);
        return;
    }
    // Spending is a reward with a negative amount. The gems leave before the points are played
    // out, and the save at the end covers both.
    user.SetReward(Config::CurrencyID::Cash, BigInt(-gems), true);
    ProjectUtility::PlayGoodsEffect(adBtn->Object().Parent()->Position(), kCurrency, kPoint, -1, BigInt(points), false);
    ProjectUtility::ConsumeCashLog(gems, LogCostCashType::EventQuest);
    ProjectUtility::PlayGemMileageEffect(gemBtn->Object().Position(), gems);
    user.Save();
}

// The costume choice

void PopupEventQuestRewardList::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("closeBtn", closeBtn);
    fields.Link("dimBtn", dimBtn);
    fields.Link("costumeGrid", costumeGrid);
}

void PopupEventQuestRewardList::OnCreate() {
    UIBase::OnCreate();
    // Handlers already on the close button are dropped first; one that hid the popup directly
    // would get round the cantHide test in CheckHide.
    closeBtn->onClick.Clear();
    closeBtn->onClick.Add(this, &PopupEventQuestRewardList::CheckHide);
    dimBtn->onClick.Add(this, &PopupEventQuestRewardList::CheckHide);
    // The cells are made once, one for each costume in the table, and Init refills the same cells
    // for whatever grade is asked for.
    for (std::size_t i = 0; i < Morvasta::CostumeInfo::DataList().size(); ++i) {
        SceneObject& cell = Templates::Instantiate(ItemCostume::kTemplate, costumeGrid.Get());
        costumeList.emplace_back(cell.Get<ItemCostume>());
    }
}

// Sets up the list for one choice and has to run before a cell is tapped, since price, callback
// and closing rule are read from the members it fills. Cell i shows costume i of the table, and
// the loop stops at the shorter of the two lists.
void PopupEventQuestRewardList::Init(int grade, int price, Callback<int> action, bool noClose) {
    cost = price;
    costAction = std::move(action);
    cantHide = noClose;
    DontCloseInteraction = cantHide;
    const auto& costumes = Morvasta::CostumeInfo::DataList();
    for (std::size_t i = 0; i < costumeList.size() && i < costumes.size(); ++i) {
        ItemCostume* cell = costumeList[i].Get();
        if (!cell) continue;
        const int idx = costumes[i].idx;
        cell->Set(idx, grade, 1, false, {});
        cell->IsSufficientMergeIngredient(grade, idx);
        // The raw cell pointer is captured by an action stored in that same cell, so it is used
        // when the cell itself is clicked. Position is asked for at the click, as the grid may
        // have scrolled since.
        cell->clickAction = {this, [this, idx, grade, cell](int) { OnClickChoose(idx, grade, cell->BtnPos()); }};
    }
    closeBtn->Object().SetActive(!cantHide);
}

void PopupEventQuestRewardList::OnClickChoose(int idx, int grade, Vec2 position) {
    // Copies everything the grant needs, since the members may be gone or refilled by the time it
    // runs. A list that may be closed gives recordsClaim = true; one opened with cantHide does not
    // write a claim.
    const auto grant = [idx, grade, position, terms = Terms{cost, !cantHide, costAction}] {
        Grant(idx, grade, position, terms);
    };
    PopupEventQuest* quest = GameRoot::UISystem().GetUI<PopupEventQuest>();
    if (quest && quest->IsShown()) {
        // With the quest popup on screen the grant is handed to it and tied to the game's lifetime
        // rather than to this list; otherwise the costume is granted right away.
        quest->SetRewardPopup(idx, grade, {GameRoot::Lifetime(), grant});
    } else {
        grant();
    }
    // The closing lock is lifted before hiding, and Hide is called directly because CheckHide
    // would refuse while cantHide is set.
    DontCloseInteraction = false;
    Hide();
}

// Works from its arguments and the global systems alone, which is why it is static. A cost of 0
// skips the charge, its log entry and the gem effect.
void PopupEventQuestRewardList::Grant(int idx, int grade, Vec2 position, const Terms& terms) {
    UserDataSystem& user = GameRoot::UserData();
    if (terms.cost > 0) {
        user.SetReward(Config::CurrencyID::Cash, BigInt(-terms.cost), true);
        ProjectUtility::ConsumeCashLog(terms.cost, LogCostCashType::EventQuestEnd);
        ProjectUtility::PlayGemMileageEffect(position, terms.cost);
    }
    ProjectUtility::SetRewardWithCostume(kCostume, idx, grade, BigInt(1), 0);
    ProjectUtility::PlayRewardEffect(GameRoot::GetMainCanvasTR().Position(), kCostume, idx, grade, BigInt(1), {}, 0,
                                     false, false);
    if (terms.recordsClaim) {
        // Finds the first costume row of this grade and notes the chosen costume in its slot. Row
        // numbers start at 1 and slots at 0, so row 3 writes claims[2]; a number outside the saved
        // array is skipped.
        for (const Morvasta::EventQuestRewardData& row : Morvasta::EventQuestReward::DataList()) {
            if (row.reward_grade != grade || row.reward_type != kCostume) continue;
            auto& claims = user.userEventData->QuestReceiveReward;
            if (row.idx >= 1 && row.idx <= static_cast<int>(claims.size()))
                claims[static_cast<std::size_t>(row.idx - 1)] = idx;
            break;
        }
    }
    // The caller's action runs before the save, so what it changes in the user data is stored
    // together with the costume and the claim.
    terms.costAction(idx);
    user.Save();
}

void PopupEventQuestRewardList::CheckHide() {
    if (!cantHide) Hide();
}
