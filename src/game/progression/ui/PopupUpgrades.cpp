/*
 * Shows the upgrades left in the stage, a quick slot with one suggested upgrade, and a piggy bank
 * that grows with purchases. Showing the popup rebuilds the cells and subscribes to money, gems
 * and buffs, which redraw prices until it hides. A purchase of any kind ends in ApplyAblity, which
 * plays the effects and then rebuilds the list. For the bank, PiggyCashCount is the number on
 * display and the user data's PiggyCash the saved one; the display may trail behind until the
 * flying gems land.
 */
#include "game/progression/ui/PopupUpgrades.h"

#include <algorithm>
#include <utility>

#include "core/Format.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/ContentIntroductions.h"
#include "game/progression/Economy.h"
#include "game/progression/StageUpgrades.h"
#include "game/progression/ui/ItemUpgrades.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/PiggyBankSystem.h"
#include "game/shop/SpecialSaleSystem.h"
#include "game/shop/ui/PageShop.h"
#include "game/shop/ui/PiggyBank.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

REGISTER_COMPONENT(PopupUpgrades);

namespace {
/// The place logged as the shop opens from a gem pill's plus.
constexpr int kGemPlusPlace = 2;
}  // namespace

void PopupUpgrades::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("Scroll", Scroll);
    fields.Link("list", list);
    fields.Link("EmptyObj", EmptyObj);
    fields.Link("quickSlot", quickSlot);
    fields.Link("moneyText", moneyText);
    fields.Link("gemText", gemText);
    fields.Link("gemPlusBtn", gemPlusBtn);
    fields.Link("obj_Discount", obj_Discount);
    fields.Link("text_Discount", text_Discount);
    fields.Link("obj_DisIcon_Solo", obj_DisIcon_Solo);
    fields.Link("PiggyRoot", PiggyRoot);
    fields.Link("PiggyBtn", PiggyBtn);
    fields.Link("Obj_BFPiggy", Obj_BFPiggy);
    fields.Link("PiggyCashText", PiggyCashText);
    fields.Link("PiggyDesc", PiggyDesc);
    fields.Link("PiggyEarnText", PiggyEarnText);
    fields.Link("PiggyEarnObj", PiggyEarnObj);
    fields.OptionalLink("PiggyFullObj", PiggyFullObj);
    fields.Link("PiggySpine", PiggySpine);
    fields.Link("PiggyProgress", PiggyProgress);
    fields.Link("PiggyProgressFill", PiggyProgressFill);
    fields.Link("PiggyProgressEnablePurchaseObj", PiggyProgressEnablePurchaseObj);
    fields.Link("ArrowObj", ArrowObj);
    fields.Link("FullNoti", FullNoti);
    fields.Links("EnablePurchaseObjs", EnablePurchaseObjs);
    fields.Links("FullObjs", FullObjs);
    fields.Links("NotFullObjs", NotFullObjs);
}

void PopupUpgrades::OnCreate() {
    UIBase::OnCreate();
    // The quick cell is made once and kept, unlike the list's cells, which RebuildList destroys
    // and makes again.
    SceneObject& quick = Templates::Instantiate(ItemUpgrades::kTemplate, quickSlot.Get());
    quickUpgrades = quick.Get<ItemUpgrades>();
    quickUpgrades->InitQuick();
    PiggyBtn->onClick.Add(this, &PopupUpgrades::OnClickPiggy);
    PiggySpine->stateExited.Add(this, [this](const AnimatorStateInfo& state) {
        // "Run" and "Run2" are the one-off reactions to gems landing. When either ends, the pig
        // returns to the loop that fits the saved amount.
        if (state.name == "Run" || state.name == "Run2") PlayPiggyLoop();
    });
    gemPlusBtn->onClick.Add(this, [this] {
        GameRoot::UISystem().OpenUI<PageShop>({this, [](PageShop& page) {
                                                   page.FocusContents = PageShop::ShopContentsType::Gem;
                                                   page.logPlace = kGemPlusPlace;
                                               }});
    });
    PiggyBankSystem& piggy = GameRoot::PiggyBankSystem();
    // Placed once by hand, then again whenever either of the two counts it is computed from
    // changes.
    PlacePurchaseMark();
    piggy.piggybank_full_count.OnChange(this, [this](int) { PlacePurchaseMark(); });
    piggy.piggybank_purchase_min_count.OnChange(this, [this](int) { PlacePurchaseMark(); });
    // A bank bought from here grows: the next upgrades drop more in.
    piggy.piggybank_get_count.OnChange(this, [this](int gems) { PiggyEarnText->SetText("+" + std::to_string(gems)); });
    // A full bank left too long empties while the popup is open: the gauge shows it at once.
    piggy.piggybank_remain_reset_time.OnChange(this, [this](int left) {
        // Acts when the time has run out, and just while the bank is on show. The displayed count
        // is taken from the save, as the emptied bank must not go on from the old number.
        if (left >= 1 || !PiggyRoot->IsActive()) return;
        PiggyCashCount = GameRoot::UserData().PiggyCash;
        UpdatePiggyCash(false);
        PlayPiggyLoop();
    });
}

void PopupUpgrades::PlacePurchaseMark() {
    const PiggyBankSystem& piggy = GameRoot::PiggyBankSystem();
    const int full = piggy.piggybank_full_count.Value();
    // The share of the gauge at which the bank can be bought: 30 of 120 gives 0.25. A minimum
    // above the capacity stops at the right end, and a capacity of 0 puts the mark at the start
    // without dividing.
    const float at =
        full > 0 ? std::clamp(static_cast<float>(piggy.piggybank_purchase_min_count.Value()) / full, 0.0f, 1.0f) : 0.0f;
    // Both anchors sit on the same point and the offset is 0, so the mark keeps its place if the
    // gauge's width changes.
    PiggyProgressEnablePurchaseObj->SetAnchors({at, 0.5f}, {at, 0.5f});
    PiggyProgressEnablePurchaseObj->SetAnchoredPosition({0, 0});
}

void PopupUpgrades::HideFullNoti() {
    FullNoti->Object().SetActive(false);
    ArrowObj->SetActive(false);
}

void PopupUpgrades::OnShowBefore() {
    UIBase::OnShowBefore();
    disposables.Clear();
    const bool piggyOpen = ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::shop, false);
    PiggyRoot->SetActive(piggyOpen);
    HideFullNoti();
    // UpdatePiggyCash sets this trigger when the bank fills. One left over from the last showing
    // would act on the next notice.
    FullNoti->ResetTrigger("Hide");
    if (piggyOpen) {
        // The display starts from the saved amount, which drops any difference left by gems still
        // in flight when the popup was last closed.
        PiggyCashCount = GameRoot::UserData().PiggyCash;
        PiggyEarnObj->SetActive(false);
        Obj_BFPiggy->SetActive(GameRoot::SpecialSaleSystem().IsPiggy.Value());
        if (PiggyFullObj) PiggyFullObj->SetActive(false);
        PiggyEarnText->SetText("+" + std::to_string(GameRoot::PiggyBankSystem().piggybank_get_count.Value()));
        UpdatePiggyCash(false);
        PlayPiggyLoop();
    }
    // The cells have to exist before the subscriptions below, whose handlers redraw them through
    // UpdateItems.
    RebuildList();
    Scroll->ScrollToStart();
    UserDataSystem& user = GameRoot::UserData();
    // Money decides which upgrades can be afforded, so a change of balance redraws the buttons
    // along with the number.
    user.CurMode->Money.Subscribe(disposables, [this](const BigInt& money) {
        moneyText->SetText(Morvasta::MvUtility::CalculateMoneyToString(money));
        UpdateItems();
    });
    user.Cash.Subscribe(disposables, [this](int gems) { gemText->SetText(std::to_string(gems)); });
    GameRoot::BuffSystem().helperEndCB.Add(disposables, [this] { UpdateItems(); });
    GameRoot::BuffSystem().BuffList().countChanged.Add(disposables, [this] { UpdateItems(); });
    showing = true;
    // A content opened while the popup was away, whose introduction never ran, is introduced now.
    ContentIntroductions::Run(ContentIntroductions::kPopupOpens);
    quickUpgrades->Quickupgrade = {this,
                                   [this](int order, bool isQuick, int gem) { OnClickUpgrade(order, isQuick, gem); }};
    RefreshQuick();
}

void PopupUpgrades::OnHideBefore() {
    UIBase::OnHideBefore();
    disposables.Clear();
    // Money or upgrades may have changed while the popup was open, so the red dot is worked out
    // anew on leaving.
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::EnableStageUpgrade);
}

// Throws away all cells and makes one for each upgrade still to be bought. References to old cells
// are of no use afterwards, and the new buttons still need UpdateItems to get their prices.
void PopupUpgrades::RebuildList() {
    const auto rows = StageUpgrades::RowsLeft();
    for (const Ref<ItemUpgrades>& cell : cells) {
        if (cell) cell->Object().Destroy();
    }
    cells.clear();
    for (const Morvasta::StageUpgradeData* row : rows) {
        SceneObject& object = Templates::Instantiate(ItemUpgrades::kTemplate, list.Get());
        Ref<ItemUpgrades> cell = object.Get<ItemUpgrades>();
        cell->Set(row->order);
        cell->Clickupgrade = {this, [this](int order, bool isQuick, int gem) { OnClickUpgrade(order, isQuick, gem); }};
        cells.push_back(cell);
    }
    EmptyObj->SetActive(rows.empty());
    Scroll->Object().SetActive(!rows.empty());
}

// Null when the upgrade has no cell, for instance because it has been bought and the list rebuilt.
SceneObject* PopupUpgrades::GetItem(int order) const {
    for (const Ref<ItemUpgrades>& cell : cells) {
        if (cell && cell->Order() == order) return cell->BtnObj();
    }
    return nullptr;
}

// Reads the discount once and hands it to the list's cells, then updates the discount badge and
// the quick slot. Cells do not look for buff changes themselves, so this has to run after any of
// them.
void PopupUpgrades::UpdateItems() {
    const float discount =
        GameRoot::BuffSystem().GetBuffValue(BuffSystem::BuffType::StageUpgradePrice, BuffSystem::BuffTarget::None);
    for (const Ref<ItemUpgrades>& cell : cells) {
        if (cell) cell->RedrawButton(discount);
    }
    const auto sources = GameRoot::BuffSystem().GetStageUpgradeValueType();
    // The badge shows if at least one of the three sources gives a discount; the second source has
    // an icon of its own.
    obj_Discount->SetActive(sources[0] || sources[1] || sources[2]);
    obj_DisIcon_Solo->SetActive(sources[1]);
    // The buff value is a fraction, so 0.15 is shown as 15.
    text_Discount->SetText(
        LocalizeExtention::GetFormat("str_popup_management_costume_applying_ability", discount * 100.0f));
    RefreshQuick();
}

// An order below 1 means there is nothing to suggest, and the slot is hidden. The cell is filled
// again just when the suggestion changes, but its button is redrawn each time, as money or
// discount may have moved.
void PopupUpgrades::RefreshQuick() {
    const int order = StageUpgrades::QuickOrder();
    quickSlot->SetActive(order >= 1);
    if (order < 1) return;
    if (quickUpgrades->Order() != order) quickUpgrades->Set(order);
    quickUpgrades->RedrawButton(
        GameRoot::BuffSystem().GetBuffValue(BuffSystem::BuffType::StageUpgradePrice, BuffSystem::BuffTarget::None));
}

// The three ways of buying meet here: quick, by ad and with money. The money way applies the
// upgrade at once, the ad way in its callback.
void PopupUpgrades::OnClickUpgrade(int order, bool isQuick, int) {
    // The quick cell has bought it already.
    if (isQuick) return ApplyAblity(true, order);
    // Stops a second click on a cell whose upgrade has gone through already, so it is not paid for
    // twice.
    if (StageUpgrades::IsBought(order)) return;
    const auto row = StageUpgrades::Row(order);
    if (!row) return;
    if (StageUpgrades::IsAdPaid(*row)) {
        StageUpgrades::BuyWithAd(order, true, {this, [this, order] {
                                                   // An ad can end after the popup was closed. The
                                                   // upgrade itself is handled by StageUpgrades;
                                                   // skipped here are just the effects and the redraw.
                                                   if (IsShown()) ApplyAblity(false, order);
                                               }});
        return;
    }
    if (!StageUpgrades::BuyWithMoney(order)) return;
    ApplyAblity(false, order);
}

// Runs after the purchase, and leaves at once if the upgrade is not recorded as bought. The cell
// is used for the effects first, because RebuildList destroys it.
void PopupUpgrades::ApplyAblity(bool isQuick, int order) {
    if (!StageUpgrades::IsBought(order)) return;
    Ref<ItemUpgrades> bought;
    for (const Ref<ItemUpgrades>& cell : cells) {
        if (cell && cell->Order() == order) bought = cell;
    }
    if (PiggyRoot->IsActive() && bought) {
        // The gems that the upgrade dropped into the piggy bank fly there, and the gauge rises as they land.
        const Vec2 from = bought->Object().Position();
        const Vec2 to = PiggyBtn->Object().Position();
        const int gems = GameRoot::PiggyBankSystem().piggybank_get_count.Value();
        // The gems fly from the cell by way of the midpoint to the pig. The displayed count goes
        // up in the callback, not here, so the number and the gems arrive together.
        ProjectUtility::PiggyGetEffect(from, (from + to) * 0.5f, to, static_cast<int>(Config::RewardType::Currency),
                                       static_cast<int>(Config::CurrencyID::Cash), -1, gems,
                                       {this, [this] { UpdatePiggyCash(true); }}, 0, {}, false, false,
                                       "Show_PiggyBank");
    }
    if (bought) bought->PlayBought();
    if (isQuick) SoundPlayer::PlaySound("effect_rankup");
    RebuildList();
    // The cells are new after the rebuild, so their buttons are drawn with the current discount
    // here.
    UpdateItems();
}

// With ani the displayed count climbs by one drop and the landing effects play; without it the
// gauge is just redrawn from PiggyCashCount, which the caller has set beforehand.
void PopupUpgrades::UpdatePiggyCash(bool ani) {
    const PiggyBankSystem& piggy = GameRoot::PiggyBankSystem();
    const int full = piggy.piggybank_full_count.Value();
    const int saved = GameRoot::UserData().PiggyCash;
    // The last drop is cut at the capacity: 95 shown plus 10 with a capacity of 100 gives 100. A
    // count already at the capacity is left alone.
    if (ani && PiggyCashCount < full)
        PiggyCashCount = std::min(PiggyCashCount + piggy.piggybank_get_count.Value(), full);
    PiggyCashText->SetText(Format("{0}/{1}", PiggyCashCount, full));
    // Fullness goes by the saved amount, so texts and marks can turn to full while the number is
    // still catching up. A capacity of 0 is never full.
    const bool isFull = full > 0 && saved >= full;
    if (!isFull) {
        PiggyDesc->SetKey("str_piggybank_desc1");
    } else {
        // A full bank speaks of a time limit if one is configured; a missing define counts as 0
        // and gives the plain text.
        PiggyDesc->SetKey(Morvasta::Define::ValueOr("piggybank_limit_time_apply", 0) > 0 ? "str_piggybank_timelimit"
                                                                                         : "str_piggybank_desc2");
    }
    const auto showAll = [](const std::vector<Ref<SceneObject>>& objects, bool shown) {
        for (const Ref<SceneObject>& object : objects) object->SetActive(shown);
    };
    showAll(FullObjs, isFull);
    showAll(NotFullObjs, !isFull);
    showAll(EnablePurchaseObjs, saved >= piggy.piggybank_purchase_min_count.Value());
    // An empty capacity is an empty gauge.
    PiggyProgress->SetValue(full > 0 ? static_cast<float>(PiggyCashCount) / static_cast<float>(full) : 0.0f);
    PiggyProgressFill->SetSprite(Config::GetCommonImg(full > 0 && PiggyCashCount >= full ? "Common_Progress_Gauge_Max"
                                                                                         : "Common_Progress_Gauge"));
    if (!ani) return;
    if (!isFull) {
        PiggyEarnObj->SetActive(true);
        // Gems can land while the last plus is still rising. Its tweens are ended and the position
        // reset first, or two animations would pull at the same object.
        Tweens::Kill("PiggyAni");
        PiggyEarnObj->SetLocalPosition({0, 0});
        // The plus rises and fades out together; each new one starts whole.
        if (CanvasGroup* group = PiggyEarnObj->Get<CanvasGroup>()) group->alpha = 1;
        Tweens::LocalMoveY(*PiggyEarnObj, 100, 0.5f)
            .SetEase(Ease::OutQuad)
            .SetId("PiggyAni")
            .OnComplete({this, [this] { PiggyEarnObj->SetActive(false); }});
        Tweens::Fade(*PiggyEarnObj, 0, 0.5f).SetEase(Ease::InExpo).SetId("PiggyAni");
        // Below the purchase minimum the pig plays "Run", from the minimum on "Run2". Both names
        // are known to the handler in OnCreate that goes back to the loop.
        PiggySpine->Play(PiggyCashCount < piggy.piggybank_purchase_min_count.Value() ? "Run" : "Run2");
    } else {
        if (PiggyFullObj) PiggyFullObj->SetActive(true);
        PiggySpine->Play("Full");
        FullNoti->Object().SetActive(true);
        ArrowObj->SetActive(true);
        FullNoti->SetTrigger("Hide");
        FullNoti->Play("Show");
    }
}

// Picks the resting animation from the saved amount. With a minimum of 30 and a capacity of 100,
// 20 gives "Idle", 40 "Idle2" and 100 "Full"; a capacity of 0 rules out "Full".
void PopupUpgrades::PlayPiggyLoop() {
    const PiggyBankSystem& piggy = GameRoot::PiggyBankSystem();
    const int saved = GameRoot::UserData().PiggyCash;
    const int full = piggy.piggybank_full_count.Value();
    PiggySpine->Play(full > 0 && saved >= full                             ? "Full"
                     : saved >= piggy.piggybank_purchase_min_count.Value() ? "Idle2"
                                                                           : "Idle");
}

void PopupUpgrades::OnClickPiggy() {
    HideFullNoti();
    // The pig is hidden while the bank's own popup is open, and the second callback brings it
    // back.
    PiggyBtn->Object().SetActive(false);
    GameRoot::UISystem().OpenUI<PopupPiggyBank>({this, [](PopupPiggyBank& popup) { popup.SetInfo(false); }},
                                                {this, [this] {
                                                     PiggyBtn->Object().SetActive(true);
                                                     // The gauge shows what is saved, as the bank may have been
                                                     // bought or emptied meanwhile.
                                                     PiggyCashCount = GameRoot::UserData().PiggyCash;
                                                     UpdatePiggyCash(false);
                                                     PlayPiggyLoop();
                                                 }});
}

void PopupUpgrades::OnHideAfter() {
    UIBase::OnHideAfter();
    // Cleared before TakeTurn, because a step that reopens this popup sets it again in
    // OnShowBefore, and clearing it afterwards would wipe that out.
    showing = false;
    // A step may open what shows over the restaurant, or start a tutorial that reopens this popup.
    ContentIntroductions::TakeTurn();
}
