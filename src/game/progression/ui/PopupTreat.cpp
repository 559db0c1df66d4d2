/*
 * Runs the booster popup: a tab of treat cells with the revenue multipliers and a package offer,
 * and a tab that ranks the stage's dishes for the hit menu. Init fills both tabs from the tables
 * and the current mode, and showing the popup refreshes the booster rows and the total. An
 * ItemTreat keeps a pointer to its table row, lets TreatSystem decide on payment and cooling, and
 * redraws itself after a purchase. Whether the list shows at all is read back from the active
 * flags of its rows, so folding has to follow whatever changes them.
 */
#include "game/progression/ui/PopupTreat.h"

#include <algorithm>
#include <climits>

#include "core/Format.h"
#include "core/Numbers.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "game/ads/ADSBooster.h"
#include "game/ads/NoAds.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/Define.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/ui/ItemHelper.h"
#include "game/progression/BoostSystem.h"
#include "game/progression/Economy.h"
#include "game/progression/MainFoodSystem.h"
#include "game/progression/StageMachineExtention.h"
#include "game/progression/TreatSystem.h"
#include "game/progression/ui/AutoTreatPurchase.h"
#include "game/progression/ui/HitMenu.h"
#include "game/progression/ui/UnifiedTreat.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/PagePackage.h"
#include "game/tutorial/TutorialRegister.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/reddot/GameNotificationSystem.h"

REGISTER_COMPONENT(ItemTreat);
REGISTER_COMPONENT(PopupTreat);

namespace {

constexpr const char* kBoosterRow = "UI/Item/ItemADSBooster";
/// The analytics' "types" of the permanent revenue offer.
constexpr int kLogRevenuePackage = 4;

// Null stands both for a cell without a row and for a row TreatSystem has no treat for, so callers
// need a single check.
TreatSystem::TreatPtr TreatOf(const Morvasta::TreatListData* row) {
    return row ? GameRoot::TreatSystem().Find(row->idx) : nullptr;
}

int OpenMachines() {
    int open = 0;
    // The comparison adds 1 for a machine with at least one slot and 0 otherwise: slot counts of
    // 2, 0 and 1 give 2 open machines.
    for (const auto& [machine, slot] : GameRoot::UserData().CurMode->StageData.SlotState) open += slot->SlotCount() > 0;
    return open;
}

}  // namespace

void ItemTreat::Describe(Fields& fields) {
    fields.Link("icon", icon);
    fields.Link("title", title);
    fields.Link("desc", desc);
    fields.Link("remainTime", remainTime);
    fields.Link("adBtn", adBtn);
    fields.Link("itemBtn", itemBtn);
    fields.Link("itemIcon", itemIcon);
    fields.Link("itemText", itemText);
    fields.Link("gemBtn", gemBtn);
    fields.Link("gemText", gemText);
    fields.Link("adCoolTimeBtn", adCoolTimeBtn);
    fields.Link("adCoolTimeText", adCoolTimeText);
    fields.Link("disableDim", disableDim);
    fields.Method("AnimSetRemainTime", [this] { AnimSetRemainTime(); });
}

void ItemTreat::OnCreate() {
    adBtn->onClick.Add(this, &ItemTreat::OnClickAd);
    itemBtn->onClick.Add(this, &ItemTreat::OnClickItem);
    gemBtn->onClick.Add(this, &ItemTreat::OnClickGem);
}

void ItemTreat::OnDestroy() {
    Clear();
}

// Undoes what Init hooked up: the item and time subscriptions, and the tutorial registers on the
// button and on the cell. A cell that never got a register skips that part, as Get returns null
// for it.
void ItemTreat::Clear() {
    disposables.Clear();
    remainTimeDisposables.Clear();
    if (const auto* reg = itemBtn->Object().Get<TutorialRegister>()) {
        GameRoot::TutorialSystem().RemoveRegister(TutorialIdent::TokenItem, *reg);
        GameRoot::TutorialSystem().RemoveRegister(TutorialIdent::TreatItem, *reg);
    }
    if (const auto* reg = Object().Get<TutorialRegister>()) {
        GameRoot::TutorialSystem().RemoveRegister(TutorialIdent::TokenListObj, *reg);
    }
}

// Can run again on the same cell with another row. The row is kept by address, so it has to
// outlive the cell's use of it; InitTreat passes rows of the loaded table. With no treat behind
// the row, the method stops before drawing anything.
void ItemTreat::Init(const Morvasta::TreatListData& row) {
    data = &row;
    const TreatSystem::TreatPtr treat = TreatOf(data);
    if (!treat) return;
    ReadPayments(row);
    icon->SetSprite(Config::GetDynamicImg(row.icon));
    title->SetKey(row.name);
    // From this buff type upwards the treat is described by a sum of money instead of its plain
    // value, and it is dimmed while no machine is open.
    const bool instantMoney = row.buff_type >= TreatSystem::MoneyTimeTravelType;
    if (!instantMoney) {
        desc->SetText(LocalizeExtention::GetFormat(row.desc, static_cast<int>(treat->value)));
    } else {
        // The value goes through GetOfflineValue, so the text names the money that the treat's
        // value comes to at this moment.
        const BigInt money = ProjectUtility::GetOfflineValue(static_cast<int>(treat->value), false);
        desc->SetText(LocalizeExtention::GetFormat(row.desc, Morvasta::MvUtility::CalculateMoneyToString(money)));
    }
    // Marks the cell of the configured token item for the tutorial, with one register on the
    // button and one on the whole cell. Clear removes both again.
    if (row.item_idx == Morvasta::Define::ValueOr("token_give_item", -1)) {
        itemBtn->Object().GetOrAdd<TutorialRegister>().AddData(TutorialIdent::TokenItem);
        Object().GetOrAdd<TutorialRegister>().AddData(TutorialIdent::TokenListObj);
    }
    // A treat paid in gems waits for the shop.
    Object().SetActive(ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::shop, false) || !isGemType);
    // Drops the watches of an earlier Init first; otherwise a refilled cell would still react to
    // the counts of its former item.
    disposables.Clear();
    UserDataSystem& user = GameRoot::UserData();
    // The player may not own the item yet. Its entry is then watched from the moment it is added,
    // and later count changes redraw the buttons.
    user.ItemData.added.Add(disposables, [this](const std::shared_ptr<ItemData>& item) {
        if (data && item->ItemIdx == data->item_idx)
            item->CountProperty.OnChange(disposables, [this] { RefreshBtn(); });
    });
    // Entries already in the inventory raise no added event for this cell, so their counts are
    // hooked up here.
    for (const auto& item : user.ItemData) {
        if (item->ItemIdx == row.item_idx) item->CountProperty.OnChange(disposables, [this] { RefreshBtn(); });
    }
    RefreshBtn();
    if (const auto info = Morvasta::ItemInfo::GetData(row.item_idx))
        itemIcon->SetSprite(Config::GetDynamicImg(info->icon));
    // Without an open machine there is no production to base instant money on, so the dim takes
    // the place of title and description.
    const bool dim = instantMoney && OpenMachines() == 0;
    disableDim->SetActive(dim);
    title->Object().SetActive(!dim);
    desc->Object().SetActive(!dim);
    SetRemainTime(true);
    // Has to follow the description set above, because for the two money boosts it replaces that
    // text with the running multiplier or the total they would reach.
    RefreshText();
}

// The three flags are read once per Init and steer RefreshBtn and OnFrame, so they must be read
// before the first RefreshBtn.
void ItemTreat::ReadPayments(const Morvasta::TreatListData& row) {
    const ::TreatSystem& treats = GameRoot::TreatSystem();
    isItemType = treats.Offers(row.idx, TreatSystem::Payment::Token);
    isGemType = treats.Offers(row.idx, TreatSystem::Payment::Gems);
    isAdType = treats.Offers(row.idx, TreatSystem::Payment::Ad);
}

int ItemTreat::TokenCount() const {
    return GameRoot::TreatSystem().TokenCount(data->idx);
}

bool ItemTreat::IsCooling() const {
    return GameRoot::TreatSystem().IsAdCooling(data->idx);
}

// Hides all four buttons and then shows at most one, chosen from the row's payments, the tokens
// held and the ad's cool time. It runs after Init, after a purchase, on a change of the item count
// and when the cool time ends.
void ItemTreat::RefreshBtn() {
    const auto treat = TreatOf(data);
    if (!treat) return;
    for (Button* button : {adBtn.Get(), itemBtn.Get(), gemBtn.Get(), adCoolTimeBtn.Get()})
        button->Object().SetActive(false);
    // The end of the ad's cool time: an ad used at 12:00:00 with ad_cooltime 300 gives 12:05:00.
    // OnFrame counts down to this moment.
    AvailableTime = treat->treatData->adUseTime + TimeSpan::FromSeconds(data->ad_cooltime);
    const int tokens = TokenCount();
    const bool cooling = IsCooling();
    const auto showGem = [this] {
        gemBtn->Object().SetActive(true);
        gemText->SetText(std::to_string(data->price));
    };
    const auto showToken = [this, tokens] {
        itemBtn->Object().SetActive(true);
        itemText->SetText(std::to_string(tokens) + " / 1");
    };
    // A stackable treat can be bought on top of itself, so cooling blocks just the ad. The order
    // is token, gems, ad: with one token held the token button shows, and with none a gem row
    // shows its price even while the ad cools.
    if (data->stackable == 1) {
        if (isItemType && tokens > 0) {
            showToken();
        } else if (isGemType) {
            showGem();
        } else if (isAdType) {
            (cooling ? adCoolTimeBtn : adBtn)->Object().SetActive(true);
        }
    } else if (cooling) {
        // For a treat that does not stack, cooling comes before any payment, so the countdown
        // shows even to a player who holds tokens or gems.
        adCoolTimeBtn->Object().SetActive(true);
    } else if (isItemType && tokens > 0) {
        showToken();
    } else if (!isGemType) {
        // Reached with no cooling and no usable token: a row without a gem price falls back to the
        // ad, and a gem row shows its price below.
        adBtn->Object().SetActive(true);
    } else {
        showGem();
    }
}

// Costs next to nothing for most cells: it goes on only for an ad row whose countdown button is
// showing, which RefreshBtn decides.
void ItemTreat::OnFrame() {
    if (!data || !isAdType || !adCoolTimeBtn->Object().IsActive()) return;
    const DateTime now = TimeSystem::GetCurTime();
    // Once the time has passed, the choice of button goes back to RefreshBtn, which asks
    // TreatSystem about cooling anew. The return keeps the countdown from being written with a
    // negative time.
    if (now > AvailableTime) return RefreshBtn();
    adCoolTimeText->SetText(
        Morvasta::MvUtility::GetTimeStringFormattingLong(ToInt((AvailableTime - now).TotalSeconds())));
}

// Init passes true and the animation entry false; this base version treats both alike, and the
// method is virtual so that a derived cell can tell them apart.
void ItemTreat::SetRemainTime([[maybe_unused]] bool isInit) {
    // Without this, each call would leave one more handler writing to the same label.
    remainTimeDisposables.Clear();
    const auto treat = TreatOf(data);
    if (!treat) return;
    treat->remainTimeProperty.Subscribe(remainTimeDisposables, [this](int seconds) {
        // The label is hidden as soon as less than one whole second is left, so a treat that is
        // not running shows no time.
        remainTime->Object().SetActive(seconds >= 1);
        remainTime->SetText(Morvasta::MvUtility::GetTimeStringFormattingLong(seconds));
    });
}

// Concerns the two money boosts alone; other treats keep the description from Init. A running
// boost shows its multiplier, an idle one the total revenue that using it would give.
void ItemTreat::RefreshText() {
    if (!data || (data->idx != TreatSystem::MoneyBoost_X2 && data->idx != TreatSystem::MoneyBoost_X5)) return;
    const auto treat = TreatOf(data);
    if (treat && treat->remainTimeProperty.Value() >= 1) {
        // buff_value is a percentage and the division is a whole-number one: 200 reads as x2, and
        // 250 would read as x2 too.
        desc->SetText(LocalizeExtention::GetString("str_ability_revenue") +
                      Format(" <color=#FD6400>x{0}</color>", data->buff_value / 100));
    } else {
        // A large revenue percent times the treat's own would wrap a 32-bit product.
        const std::int64_t product = static_cast<std::int64_t>(ProjectUtility::GetRealTotalValue()) * data->buff_value;
        // With a total of 300 and a buff_value of 500 the product is 150000 and the text shows
        // 1500. The clamp comes before the cast, so a result beyond the int range stops at the
        // limit instead of wrapping.
        const int total = static_cast<int>(std::clamp<std::int64_t>(product / 100, INT_MIN, INT_MAX));
        desc->SetText(
            LocalizeExtention::GetFormat("str_booster_popup_desc_use", ProjectUtility::GetThousandCommaText(total)));
    }
}

// Runs after the purchase has gone through and changes no balance itself. Derived cells can
// override it, and the click handlers reach it whichever way the treat was paid.
void ItemTreat::ShowApplied() {
    if (!data) return;
    if (data->buff_type == TreatSystem::MoneyTimeTravelType) {
        ProjectUtility::PlayGoodsEffect(Object().Position(), static_cast<int>(Config::RewardType::Currency),
                                        static_cast<int>(Config::CurrencyID::Money), -1,
                                        ProjectUtility::GetOfflineValue(data->buff_value, false), false, {}, 0, {},
                                        false, false);
        SoundPlayer::PlaySound("get");
    } else {
        SoundPlayer::PlaySound("effect_getitem");
        // Two yoyo loops are one swing out to 1.3 and one back, so the icon ends at the size it
        // started with.
        Tweens::Scale(icon, 1.3f, 0.15f).SetLoops(2, LoopType::Yoyo);
    }
    // The HUD may not be open, in which case GetUI gives null and the unfolding is skipped.
    if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) hud->SetFold(true);
    RefreshText();
    RefreshBtn();
    // The unified treat is offered in a popup of its own as well, which is closed once the treat
    // has been used here.
    if (data->idx == TreatSystem::UnitiedTreatIdx) GameRoot::UISystem().CloseUI<PopupTreatHelicopter>();
}

// TreatSystem checks and takes the token. Any result other than Bought leaves the cell as it is,
// without a message.
void ItemTreat::OnClickItem() {
    if (!data || GameRoot::TreatSystem().BuyWithToken(data->idx) != TreatSystem::BuyResult::Bought) return;
    ShowApplied();
}

void ItemTreat::OnClickGem() {
    if (!data) return;
    const TreatSystem::BuyResult result = GameRoot::TreatSystem().BuyWithGems(data->idx);
    // A shortage of gems is the one failure the player is told about: the shortage prompt, a sound
    // and a shaking button. Other refusals end silently at the check below.
    if (result == TreatSystem::BuyResult::GemsShort) {
        ProjectUtility::InsufficientGem(data->price, ShopSystem::InAppPurchaseLocation::treat);
        SoundPlayer::PlaySound("btn_back");
        Tweens::Shake(gemBtn, 0.4f, 12);
        return;
    }
    if (result != TreatSystem::BuyResult::Bought) return;
    // Played before ShowApplied, because RefreshBtn in there may hide the gem button whose
    // position the effect starts from.
    ProjectUtility::PlayGemMileageEffect(gemBtn->Object().Position(), data->price);
    ShowApplied();
}

void ItemTreat::OnClickAd() {
    if (!data) return;
    ::TreatSystem& treats = GameRoot::TreatSystem();
    // A bonus use that is due takes the place of the ad. The click ends here even if UseBonus
    // refuses, so it does not go on to start an ad.
    if (treats.IsBonusUseDue(data->idx)) {
        if (treats.UseBonus(data->idx) == TreatSystem::BuyResult::Bought) ShowApplied();
        return;
    }
    // ShowApplied is handed over as the callback, so the cell does not redraw itself as bought at
    // the click.
    treats.BuyWithAd(data->idx, {this, &ItemTreat::ShowApplied});
}

// Returns the token button's object even while another button is the visible one, so a caller that
// needs it on screen has to check that it is active.
SceneObject* ItemTreat::GetBtnPos() const {
    return &itemBtn->Object();
}

void PopupTreat::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("list", list);
    fields.Link("text_TotalValue", text_TotalValue);
    fields.Link("boosterList", boosterList);
    fields.Link("boosterRows", boosterRows);
    fields.Link("packageObj", packageObj);
    fields.Link("packageDesc", packageDesc);
    fields.Link("packagePrice", packagePrice);
    fields.Link("packageBuyBtn", packageBuyBtn);
    fields.Link("treatScroll", treatScroll);
    fields.Link("emptyText", emptyText);
    fields.Link("descText", descText);
    fields.Link("treatTab", treatTab);
    fields.Link("hitmenuTab", hitmenuTab);
    fields.Link("tabsRow", tabsRow);
    fields.Link("treatContent", treatContent);
    fields.Link("hitmenuContent", hitmenuContent);
    fields.Link("hitmenuList", hitmenuList);
    fields.Link("hitmenuEmpty", hitmenuEmpty);
    fields.Link("coolimeResetBtn", coolimeResetBtn);
    fields.Link("coolimeResetIcon", coolimeResetIcon);
    fields.Link("coolimeResetText", coolimeResetText);
    fields.Link("autoTreatPurchase", autoTreatPurchase);
    fields.Link("helper", helper);
    fields.Link("helperTitle", helperTitle);
}

// Makes the hit menu rows once, one for each machine of the stage current at that time. They stay
// hidden until InitMarcketing fills them.
void PopupTreat::OnCreate() {
    UIBase::OnCreate();
    const int stage = GameRoot::UserData().CurMode->StageData.StageIdx;
    for (const auto& machine : Morvasta::StageMachine::DataList()) {
        if (machine.stage != stage) continue;
        Ref<ItemMarcketing> row =
            Templates::Instantiate(ItemMarcketing::kTemplate, hitmenuList.Get()).Get<ItemMarcketing>();
        row->Object().SetActive(false);
        marcketingItemList.push_back(row);
    }
    // A tab switch changes two toggles, one off and one on. Reacting to the one going on keeps
    // ChangeTab from running twice with opposite values.
    treatTab->onValueChanged.Add(this, [this](bool on) {
        if (on) ChangeTab(true);
    });
    hitmenuTab->onValueChanged.Add(this, [this](bool on) {
        if (on) ChangeTab(false);
    });
    coolimeResetBtn->onClick.Add(this, &PopupTreat::OnClickCooltimeReset);
    packageBuyBtn->onClick.Add(this, &PopupTreat::OnClick_MultiRevenuePackage);
    // While the featured dish cools, its cool time can be cut short by an ad.
    GameRoot::UserData().CurMode->MainFoodData.SelectFoodProperty.Subscribe(this, [this](int state) {
        // Ends the countdown watch of the former state first, so a late tick cannot bring the
        // button back after a dish has been chosen.
        resetTimeWatch.Clear();
        coolimeResetBtn->Object().SetActive(false);
        // State -1 is the cooling one. In any other state the button stays hidden and no countdown
        // is watched.
        if (state != -1) return;
        GameRoot::MainFoodSystem().ResetTimeProperty.Subscribe(
            resetTimeWatch, [this](int left) { coolimeResetBtn->Object().SetActive(left > 0); });
        // Relies on Subscribe having called the handler with the current value, so the button is
        // already active here if time is left.
        if (coolimeResetBtn->Object().IsActive()) DrawResetLook();
    });
}

// Fills both tabs and opens on the treats. The folding comes last, because it looks at which cells
// and which package the earlier steps have shown.
void PopupTreat::Init() {
    InitTreat();
    InitMarcketing();
    treatTab->SetOn(true);
    // Called directly as well, so the right content shows even if the toggle was on already and
    // raised no change.
    ChangeTab(true);
    SetMultiRevenuePackage();
    const bool hitmenuOpen = ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::hitmenu, true);
    tabsRow->SetActive(hitmenuOpen);
    FoldTheListWithoutRows();
}

// One visible treat cell, booster row or package offer is enough to keep the list. Null references
// count as not shown.
void PopupTreat::FoldTheListWithoutRows() {
    const auto anyShown = [](const auto& rows) {
        return std::ranges::any_of(rows, [](const auto& row) { return row && row->Object().IsActive(); });
    };
    treatScroll->SetActive(anyShown(itemList) || anyShown(listItem) || packageObj->IsActive());
}

void PopupTreat::ChangeTab(bool isTreat) {
    treatContent->SetActive(isTreat);
    hitmenuContent->SetActive(!isTreat);
    descText->SetKey(isTreat ? "str_popup_treat_desc" : "str_popup_hitmenu_desc_2");
    ShowAutoTreat(isTreat);
    if (!isTreat) {
        // Opening the hit menu tab counts as having seen its notice, so the red dot goes out here
        // and not when the popup opens.
        GameRoot::GameNotification().ChangeOnceNotification(GameNotificationSystem::NotificationCategory::Marcketing,
                                                            false);
        DrawResetLook();
    }
}

void PopupTreat::DrawResetLook() {
    // A no-ads lite player skips the wait with a ticket, and sees his tickets in place of the ad's offer.
    if (!ProjectUtility::CheckNoAdsLite(coolimeResetIcon.Get(), coolimeResetText.Get()))
        coolimeResetText->SetKey("str_free");
}

void PopupTreat::ShowAutoTreat(bool) {
    autoTreatPurchase->Object().SetActive(false);
}

// Rebuilds the order of the hit menu: rates each dish of the stage, puts the featured one first
// and the rest by worth, and fills the ready-made rows in that order. It also serves as the redraw
// after the cool time was reset by an ad.
void PopupTreat::InitMarcketing() {
    for (const Ref<ItemMarcketing>& row : marcketingItemList) {
        row->Clear();
        row->Object().SetActive(false);
    }
    const IUserDataMode& mode = *GameRoot::UserData().CurMode;
    struct Dish {
        int machine;
        int menu;
        BigInt worth;
    };
    std::vector<Dish> dishes;
    for (const auto& machine : Morvasta::StageMachine::DataList()) {
        if (machine.stage != mode.StageData.StageIdx) continue;
        // A machine without slots keeps a worth of 0. It is still listed, behind the dishes that
        // earn.
        BigInt worth = 0;
        const auto slot = mode.StageData.FindSlot(machine.machine_num);
        if (slot && slot->SlotCount() != 0) {
            const auto row = Morvasta::StageMachineExtention::GetUpgradeData(machine.machine_num, slot->Level());
            // Production time in whole hundredths, so that the division below can stay in big
            // integers: 2.5 becomes 250.
            const auto perDish = static_cast<std::int64_t>(slot->ProductionTime * 100.0f);
            // Checks the scaled time too, since a time under 0.01 is cut to 0 and would be a
            // division by zero.
            if (row && slot->ProductionTime > 0 && perDish > 0) {
                // What the dish earns while the hit menu is active. A value of 10, a buff of 3, an
                // active time of 60 and a production time of 2.5 give 10 * 3 * 60 * 100 / 250 =
                // 720, the same as 24 dishes at 30.
                worth = row->ObjectValue * slot->ValueBuff_Big() * GameRoot::MainFoodSystem().hit_menu_activetime *
                        100 / perDish;
            }
        }
        dishes.push_back({machine.machine_num, machine.menu_idx, worth});
    }
    const int featured = mode.MainFoodData.SelectFood();
    // The featured test comes first, so that dish leads even with the lowest worth. Equal worths
    // keep the table's order, which stops rows from swapping places between redraws.
    std::ranges::stable_sort(dishes, [featured](const Dish& a, const Dish& b) {
        if ((a.machine == featured) != (b.machine == featured)) return a.machine == featured;
        return a.worth > b.worth;
    });
    bool any = false;
    // Bounded by both sizes, because the rows were made for the stage at creation while the dishes
    // belong to the current one.
    for (std::size_t i = 0; i < dishes.size() && i < marcketingItemList.size(); ++i) {
        marcketingItemList[i]->Init(dishes[i].machine, dishes[i].menu);
        any = any || marcketingItemList[i]->Object().IsActive();
    }
    // The tutorial points at the first row, so it is registered after the sorting has settled
    // which dish that is.
    if (GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_HitMenu) && !marcketingItemList.empty()) {
        marcketingItemList.front()->AddRegister();
    }
    hitmenuEmpty->SetActive(!any);
}

void PopupTreat::RefreshMarketing() {
    // Comes before the state is read, so the rows are drawn with the featured dish as it stands
    // after this second. Each call moves the clock on, so it must not be used as a plain redraw.
    GameRoot::MainFoodSystem().UpdateOneSeconds();
    const int state = GameRoot::UserData().CurMode->MainFoodData.SelectFood();
    for (const Ref<ItemMarcketing>& row : marcketingItemList) {
        if (row && row->Object().IsActive()) row->Refresh(state);
    }
}

void PopupTreat::UnifiedTreatActiveAnim(int remainTime) {
    for (const Ref<ItemTreat>& cell : itemList) {
        // Cells without a row have not been filled yet and are passed over. The list holds base
        // cells, hence the cast below to reach the unified treat's animation.
        if (!cell || !cell->Row() || cell->Row()->idx != TreatSystem::UnitiedTreatIdx) continue;
        cell->RefreshBtn();
        if (auto* unified = dynamic_cast<UnifiedTreatComponent*>(cell.Get())) unified->ActiveAnim(remainTime);
    }
}

void PopupTreat::OnClickCooltimeReset() {
    GameRoot::PluginSystem().ADProp.ShowRewardedGrant(MvMaxProp::AdRewardType::MarcketingCooltimeReset,
                                                      [] {
                                                          // Setting the remaining time to 0 also hides the
                                                          // reset button through the watch made in OnCreate.
                                                          // InitMarcketing is passed along to draw the rows
                                                          // after the reset.
                                                          GameRoot::MainFoodSystem().ResetTimeProperty = 0;
                                                          GameRoot::MainFoodSystem().ResetMainFood(false);
                                                      },
                                                      {this, &PopupTreat::InitMarcketing});
}

// Shows one cell per usable row, reusing the cells of earlier calls and making just those that are
// missing. Spare cells are hidden, not destroyed.
void PopupTreat::InitTreat() {
    const Morvasta::TreatListData* money = nullptr;
    std::vector<const Morvasta::TreatListData*> rows;
    for (const auto& row : Morvasta::TreatList::DataList()) {
        // The instant money row is set aside and appended after the loop, so it closes the list
        // wherever it stands in the table. It is taken without looking at its enable flag.
        if (row.buff_type == TreatSystem::MoneyTimeTravelType) {
            money = &row;
        } else if (row.enable != 0 && row.idx != TreatSystem::CriticTreatIdx) {
            rows.push_back(&row);
        }
    }
    if (money) rows.push_back(money);
    while (itemList.size() < rows.size()) {
        // The template is picked from the row at the cell's index when the cell is made and stays
        // with it. A change that can shift the unified treat to another index between calls would
        // put it into an ordinary cell.
        const bool unified = rows[itemList.size()]->idx == TreatSystem::UnitiedTreatIdx;
        SceneObject& cell =
            Templates::Instantiate(unified ? UnifiedTreatComponent::kTemplate : ItemTreat::kTemplate, list.Get());
        itemList.emplace_back(cell.Get<ItemTreat>());
    }
    for (std::size_t i = 0; i < itemList.size(); ++i) {
        if (i < rows.size())
            itemList[i]->Init(*rows[i]);
        else
            itemList[i]->Object().SetActive(false);
    }
    // Filling the list counts as having seen the new treats, so both the flag and the red dot are
    // cleared.
    GameRoot::TreatSystem().hasNotOpen = false;
    GameRoot::GameNotification().ChangeOnceNotification(GameNotificationSystem::NotificationCategory::TreatItem, false);
    const bool tokenOpen = ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::token, true);
    const bool shown = tokenOpen || GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_Token);
    // Has to follow the filling above, since Init sets each cell's active flag and would undo the
    // hiding.
    for (const Ref<ItemTreat>& cell : itemList) {
        if (!shown) cell->Object().SetActive(false);
    }
    emptyText->SetActive(!shown);
    // The helpers head the tab while the treats have not opened; their heading goes with a helper to show.
    const bool treatsTitled = shown || ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::treat, true);
    helperTitle->SetActive(!treatsTitled && ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::invite, true) &&
                           helper->Object().IsActive());
}

// Looks for the item that pays for the treat, not for the treat's own idx. Before InitTreat has
// run there are no cells and the answer is null.
ItemTreat* PopupTreat::GetItemTreat(int itemIdx) const {
    // The cell that shows the row, wherever it sits in the list.
    for (const Ref<ItemTreat>& cell : itemList) {
        if (cell && cell->Row() && cell->Row()->item_idx == itemIdx) return cell.Get();
    }
    return nullptr;
}

void PopupTreat::OnShowBefore() {
    UIBase::OnShowBefore();
    // These subscriptions last from one showing to the next hiding; those made in OnCreate stay
    // for the popup's whole life.
    disposables.Clear();
    GameRoot::BoostSystem().BoostIncreamentValueTopUI.OnChange(
        disposables, [this] { RedrawItems(static_cast<int>(ItemADSBooster::E_POPUP_BOOSTER_TYPE::MAX)); });
    RefreshTotalValue();
    CreateItems();
    boosterList->SetAsLastSibling();
    // Repeated after Init's own call, because CreateItems may just have changed which booster rows
    // are visible.
    FoldTheListWithoutRows();
    // The helper is redrawn at the end of the frame, when the rest of the showing has been done.
    Scheduler::Get().AddToEndOfFrame({this, [this] { helper->RedrawAni(); }});
}

void PopupTreat::OnHideBefore() {
    UIBase::OnHideBefore();
    disposables.Clear();
}

// A row's index is its booster type, so the rows are made in type order and never rearranged. All
// are hidden first, and SetInfo settles how each one looks.
void PopupTreat::CreateItems() {
    for (const Ref<ItemADSBooster>& row : listItem) row->Object().SetActive(false);
    const int rows = static_cast<int>(ItemADSBooster::E_POPUP_BOOSTER_TYPE::MAX);
    while (static_cast<int>(listItem.size()) < rows) {
        SceneObject& made = Templates::Instantiate(kBoosterRow, boosterRows.Get());
        listItem.emplace_back(made.Get<ItemADSBooster>());
    }
    for (int index = 0; index < rows; ++index) listItem[index]->SetInfo(index);
}

// MAX stands for all rows, a valid type for that one row. Any other number touches no row, but the
// package, the total and the folding are brought up to date in every case.
void PopupTreat::RedrawItems(int type) {
    if (type == static_cast<int>(ItemADSBooster::E_POPUP_BOOSTER_TYPE::MAX)) {
        for (int index = 0; index < static_cast<int>(listItem.size()); ++index) listItem[index]->SetInfo(index);
        // An idle money boost quotes the total revenue it would lead to, so its text goes stale
        // whenever a multiplier changes.
        for (const Ref<ItemTreat>& cell : itemList) cell->RefreshText();
    } else if (type >= 0 && type < static_cast<int>(listItem.size())) {
        listItem[type]->SetInfo(type);
    }
    SetMultiRevenuePackage();
    RefreshTotalValue();
    FoldTheListWithoutRows();
}

// The offer needs the package content to be open and the product not yet bought. As it is drawn
// again after the purchase page, a completed purchase takes it off the list.
void PopupTreat::SetMultiRevenuePackage() {
    const std::string product = Morvasta::InAppPurchaseManager::MultiRevenue_productID;
    const bool offered = ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::package, true) &&
                         !ProjectUtility::IsBuyInappCheck(product);
    packageObj->SetActive(offered);
    if (!offered) return;
    // The text promises the doubled total: at a revenue of 300 it names 600.
    packageDesc->SetText(LocalizeExtention::GetFormat(
        "str_booster_popup_desc_buy", ProjectUtility::GetThousandCommaText(ProjectUtility::GetRealTotalValue() * 2)));
    packagePrice->SetText(ProjectUtility::GetInappPrice(product));
}

void PopupTreat::OnClick_MultiRevenuePackage() {
    ItemADSBooster::UserActionLog(kLogRevenuePackage);
    ProjectUtility::ShowPagePackage(
        ShopSystem::InAppPurchaseLocation::coin, ShopSystem::MultiRevenue,
        {this, [this] {
             SetMultiRevenuePackage();
             // Redraws the package's own booster row, and through RedrawItems the total and the
             // folding as well.
             RedrawItems(static_cast<int>(ItemADSBooster::E_POPUP_BOOSTER_TYPE::PACKAGE_X2));
         }});
}

void PopupTreat::RefreshTotalValue() {
    text_TotalValue->SetText(LocalizeExtention::GetFormat(
        "str_revenue_final_booster", ProjectUtility::GetThousandCommaText(ProjectUtility::GetRealTotalValue()) + "%"));
}
