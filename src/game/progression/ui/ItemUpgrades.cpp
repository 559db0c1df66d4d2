/*
 * Draws one stage upgrade as a cell that sells it for money or an ad, or, after InitQuick, for
 * gems. Set stores the order and runs UpdatePriceState, which reads the upgrade's row, picks the
 * button and fills the texts; a row paid with money goes on to RedrawButton for the discount. A
 * plain buy is only passed to the owner through Clickupgrade, while a quick buy is carried out by
 * StageUpgrades first and then reported through Quickupgrade.
 */
#include "game/progression/ui/ItemUpgrades.h"
#include "game/ui/effects/RewardEffects.h"

#include "core/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ads/NoAds.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/Economy.h"
#include "game/progression/StageUpgrades.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/save/UserDataSystem.h"
#include "game/services/LogCostCashType.h"
#include "game/shop/ShopPrices.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(ItemUpgrades);

namespace {

constexpr std::string_view kMachineMarker = "[upgrade_object]";

}  // namespace

void ItemUpgrades::Describe(Fields& fields) {
    fields.Link("UpgradeBtn", UpgradeBtn);
    fields.Link("UpgradeAdsBtn", UpgradeAdsBtn);
    fields.Link("UpgradeAdsIcon", UpgradeAdsIcon);
    fields.Link("UpgradeAdsText", UpgradeAdsText);
    fields.Link("UpgradePrice", UpgradePrice);
    fields.Link("UpgradeIcon", UpgradeIcon);
    fields.Link("BackUpgradeIcon", BackUpgradeIcon);
    fields.Link("UpgradeTitle", UpgradeTitle);
    fields.Link("UpgradeDesc", UpgradeDesc);
    fields.Link("priceIcon", priceIcon);
    fields.Link("quickBtn", quickBtn);
    fields.Link("quickText", quickText);
}

void ItemUpgrades::OnCreate() {
    UpgradeBtn->onClick.Add(this, &ItemUpgrades::OnClickBuy);
    UpgradeAdsBtn->onClick.Add(this, &ItemUpgrades::OnClickBuy);
    quickBtn->onClick.Add(this, &ItemUpgrades::OnClickQuick);
    // The quick row is made inside a popup that is still off, so it may have been set up before this runs.
    quickBtn->Object().SetActive(useQuick);
    GameRoot::UISystem().AddLocalizeRefresh(this);
}

void ItemUpgrades::RefreshText() {
    // The description is built from the machine's name, so a change of language builds it again.
    if (order >= 1) UpdatePriceState();
}

void ItemUpgrades::Set(int upgradeOrder) {
    order = upgradeOrder;
    // The old handler goes with the old order, so an owner has to assign Clickupgrade after Set,
    // not before. Quickupgrade is kept.
    Clickupgrade = nullptr;
    UpdatePriceState();
}

void ItemUpgrades::UpdatePriceState() {
    originPrice = 0;
    // Stays false for a missing row or one paid by ad, which makes a later RedrawButton from
    // outside leave the cell alone.
    isCostCheck = false;
    const auto row = order < 1 ? nullptr : StageUpgrades::Row(order);
    if (!row) {
        UpgradePrice->SetText("");
        UpgradeBtn->SetInteractable(false);
        return;
    }
    const bool byAd = StageUpgrades::IsAdPaid(*row);
    // The quick cell hides both plain buttons on each update, whichever way the row is paid.
    UpgradeBtn->Object().SetActive(!byAd && !useQuick);
    UpgradeAdsBtn->Object().SetActive(byAd && !useQuick);
    UpgradeAdsBtn->SetInteractable(true);
    if (byAd) {
        UpgradeAdsIcon->SetSprite(Config::GetCommonImg("icon_ad"));
        UpgradeAdsText->SetKey("str_upgrade_ad_btn");
        ProjectUtility::CheckNoAdsLite(UpgradeAdsIcon.Get(), UpgradeAdsText.Get());
    }
    originPrice = row->cost;
    UpgradeIcon->SetSprite(Config::GetDynamicImg(row->icon));
    UpgradeTitle->SetKey(row->title);
    UpgradeDesc->SetText(GetFormatingDesc(LocalizeExtention::GetString(row->desc), row->ability_type,
                                          row->ability_target, row->ability_value));
    if (byAd) return;
    isCostCheck = true;
    RedrawButton(
        GameRoot::BuffSystem().GetBuffValue(BuffSystem::BuffType::StageUpgradePrice, BuffSystem::BuffTarget::None));
}

// Fills in the machine's name first and the number second. A text "[upgrade_object] x{0}" with
// value 2 and a machine named Grill becomes "Grill x2". It also switches the small food icon,
// though it is const.
std::string ItemUpgrades::GetFormatingDesc(const std::string& desc, int type, int target, int value) const {
    // An extra desk brings as many guests as it has seats.
    constexpr int kExtraDesk = 302;
    if (type == kExtraDesk) {
        const InGameRestaurant* restaurant = InGameRestaurant::Current();
        // Without a restaurant or a stage in it, the table's own value is shown.
        if (restaurant && restaurant->CurInGameStage) value = restaurant->CurInGameStage->GetSubDeskSeat(target);
    }
    std::string text = desc;
    // Off first, since the cell may have shown a machine before; it comes back only when both the
    // machine and its food have rows.
    BackUpgradeIcon->Object().SetActive(false);
    if (const auto at = text.find(kMachineMarker); at != std::string::npos) {
        const auto machine = Morvasta::StageMachine::GetData(GameRoot::UserData().CurMode->StageData.StageIdx, target);
        if (machine) {
            text.replace(at, kMachineMarker.size(), LocalizeExtention::GetString(machine->name));
            if (const auto food = Morvasta::Food::GetData(machine->menu_idx)) {
                BackUpgradeIcon->SetSprite(Config::GetFoodImage(food->icon));
                BackUpgradeIcon->Object().SetActive(true);
            }
        }
    }
    if (text.find("{0}") != std::string::npos) text = Format(text, value);
    return text;
}

// The buff value only decides whether a discount applies; StageUpgrades::Price works out the
// amount from originPrice, so repeated calls don't stack discounts. Money is read once here and
// not watched, so the button follows it only when this is called again. Money equal to the price
// is enough: 500 buys at 500.
void ItemUpgrades::RedrawButton(float buffvalue) {
    if (!isCostCheck) return;
    price = buffvalue > 0 ? StageUpgrades::Price(originPrice) : originPrice;
    const bool free = price.IsZero();
    priceIcon->Object().SetActive(!free);
    if (free)
        UpgradePrice->SetKey("str_free");
    else
        UpgradePrice->SetText(Morvasta::MvUtility::CalculateMoneyToString(price));
    UpgradeBtn->SetInteractable(GameRoot::UserData().CurMode->Money.Value() >= price);
    // The gem cost is worked out from price, so it comes after the discount.
    if (useQuick) quickText->SetText(std::to_string(CalcQuickCost()));
}

void ItemUpgrades::InitQuick() {
    // Nothing turns this off again: a quick cell stays one.
    useQuick = true;
    quickBtn->Object().SetActive(true);
    UpgradeBtn->Object().SetActive(false);
    UpgradeAdsBtn->Object().SetActive(false);
}

int ItemUpgrades::CalcQuickCost() const {
    if (!useQuick) return 0;
    return StageUpgrades::QuickCost(price);
}

void ItemUpgrades::OnClickBuy() {
    // Nothing is paid here, hence false and 0; the owner's handler has the purchase to do.
    Clickupgrade(order, false, 0);
}

void ItemUpgrades::OnClickQuick() {
    if (order < 1) return;
    int gems = 0;
    switch (StageUpgrades::BuyQuick(order, gems)) {
        case StageUpgrades::QuickResult::GemsShort:
            ProjectUtility::InsufficientGem(gems, ShopSystem::InAppPurchaseLocation::popup);
            Tweens::Shake(quickBtn, 0.4f, 12);
            return;
        // An order bought since the cell was drawn costs nothing more.
        case StageUpgrades::QuickResult::Gone: return;
        case StageUpgrades::QuickResult::Bought: break;
    }
    // The gems are already spent, and the flag and amount tell the owner so. The handler must
    // leave this cell alive, as the effect below still reads the button's position.
    Quickupgrade(order, true, gems);
    ProjectUtility::PlayGemMileageEffect(quickBtn->Object().Position(), gems);
}

void ItemUpgrades::PlayBought() {
    SoundPlayer::PlaySound("effect_rankup");
    Tweens::Scale(*this, 1.06f, 0.08f).SetLoops(2, LoopType::Yoyo);
}

SceneObject* ItemUpgrades::BtnObj() const {
    return useQuick ? &quickBtn->Object() : &UpgradeBtn->Object();
}
